// HTMLHintWindow.h - THTMLHintWindow, the hint window of the string grid: it paints a mini-HTML hint as the
// cell shows it, and a wide-encoded cell text as wide text, in a flat window with a thin 3-D edge. The grid
// names it as the hint's window class (CM_HINTSHOW) and uses one of its own for scroll and sizing hints.
#pragma once

#include "platform/ui/HintWindow.h"

// The font a wide hint is measured and painted in; the grid sets it to its own font's name before each hint.
extern String HTMLHintFontName;

class THTMLHintWindow : public THintWindow {
    HX_CLASS(THTMLHintWindow, THintWindow)
    HX_MESSAGE_MAP()
public:
    explicit THTMLHintWindow(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}

    // The measured text alone (no margins), at (0, 0), within maxWidth.
    RECT CalcHintRect(Integer maxWidth, const String& text, void* data) override;
    // Sizes the window to the text plus its margins, keeps it inside the monitor and shows it.
    void ActivateHint(RECT rect, const String& text) override;

    Integer TextWidth() const { return FTextWidth; }
    Integer TextHeight() const { return FTextHeight; }
    const WideString& WideCaption() const { return FWideCaption; }

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void CMTextChanged(TMessage& message);

private:
    bool IsWideHint(const String& text) const;
    // The extent of text as it paints: wide text in HTMLHintFontName, anything else as mini-HTML.
    SIZE MeasureText(Integer maxWidth, const String& text);

    Integer FTextWidth = 0;
    Integer FTextHeight = 0;
    WideString FWideCaption;
};
