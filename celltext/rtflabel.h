// rtflabel.h - TRTFLabel, a label without a window that shows formatted text given as RTF: it loads the
// text into a hidden rich-edit control and has that control render it into the label's area on each paint.
// RTF parsing and layout are the rich-edit library's.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/RichEdit.h"

class TRTFLabel : public TCustomLabel {
    HX_CLASS(TRTFLabel, TCustomLabel)
public:
    explicit TRTFLabel(TComponent* owner);
    ~TRTFLabel() override;
    static void Describe(TClassInfoBuilder& builder);

    const String& RichText() const { return FRichText; }
    void SetRichText(const String& value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    String Version() const { return "1.3.0.0"; }
    void SetVersion(const String&) {}

    // While above 0 the label paints only its background.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

protected:
    void Loaded() override;
    void Paint() override;
    // Renders the rich text into r (label coordinates) on the label's canvas.
    void Render(const RECT& r);
    // Draws the rich text into r through the windowless text services, inside the same 1-pixel margin.
    void DrawThroughServices(const RECT& r);
    // Copies RichText into a stream and loads the rich edit from it as rich text; answers false, with the
    // rich edit emptied, when there is nothing to draw: no text, or a text the rich edit refuses to read.
    bool LoadRichText();
    // The rich edit's change event, bound so that nothing else takes it; it does nothing.
    void RichEditChange(TObject*) {}

private:
    TRichEdit* FRichEdit;  // owned by this label; parented only while painting
    String FRichText;
    bool FWordWrap = false;
    Integer FUpdateCount = 0;
    bool FPainting = false;
};

// Registers the label's class for form resources.
void RegisterRTFLabel();

// Finds out, with a hidden rich edit of its own, whether the platform's rich edit draws through the
// format-range message, which the labels' first paint would otherwise find out with a window made for it;
// answers true when it does not, and the labels then draw through the text services from their first paint.
// Any thread, the rich-edit library loaded: a program asks on the thread that loads the library at its start.
bool LearnRichEditDrawing();
