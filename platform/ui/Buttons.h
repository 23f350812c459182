// Buttons.h - the speed button (a graphic control with up to four glyph images, groups of exclusive
// buttons, the flat hot look) and the bit button (an owner-drawn push button with a glyph and preset kinds),
// with the glyph-and-caption layout both share. The push button itself is the standard controls'.
#pragma once

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Controls.h"

// The glyph images in order: up, disabled, down, exclusive (held down in a group).
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
HX_ENUM_INFO(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)

struct TButtonPlacement {
    POINT Glyph;
    RECT Text;
};

// Places a glyph and a caption of the given sizes in client: the glyph on the layout's side, margin from
// the edge and spacing to the caption (-1 centres: both -1 spread the free room in three equal parts);
// the other axis centres both. Without a glyph or a caption the spacing is 0.
TButtonPlacement CalcButtonLayout(const RECT& client,
                                  SIZE glyph,
                                  SIZE text,
                                  TButtonLayout layout,
                                  Integer margin,
                                  Integer spacing);

// What a button shows: the glyph strip with its image count, the caption and how they are placed.
struct TButtonFace {
    TBitmap* Glyph;
    Integer NumGlyphs;
    String Caption;
    TButtonLayout Layout;
    Integer Margin;
    Integer Spacing;
};

// Draws the face's glyph image for state and its caption inside client (shifted by offset when pressed);
// a disabled button without a disabled image gets an embossed copy of the up image.
void DrawButtonFace(TCanvas* canvas, const RECT& client, const TButtonFace& face, TButtonState state, Integer offset);

class TSpeedButton : public TGraphicControl {
    HX_CLASS(TSpeedButton, TGraphicControl)
    HX_MESSAGE_MAP()
public:
    explicit TSpeedButton(TComponent* owner);
    ~TSpeedButton() override;
    static void Describe(TClassInfoBuilder& builder);

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    // Buttons of one non-zero group index under one parent: at most one is down.
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The look painted now: up, disabled, pressed or held down.
    TButtonState State() const { return FState; }
    // True while the mouse is over the button (the flat look raises it).
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void CMButtonPressed(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMRepaint(TMessage& message);

    // Descendants that draw their own face read and set these.
    TButtonState FState = bsUp;
    bool FDragging = false;  // the left button went down on the button and is still down
    bool FMouseInControl = false;

private:
    bool IsGlyphStored() const { return !FGlyph->Empty(); }
    void GlyphChanged(TObject* sender);
    void UpdateExclusive();
    void PaintFrame(RECT& r, bool pushed);

    std::unique_ptr<TBitmap> FGlyph;
    Integer FNumGlyphs = 1;
    Integer FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FFlat = false;
    bool FTransparent = true;
    TButtonLayout FLayout = blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
HX_ENUM_INFO(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)

// A push button drawn by the control itself: glyph and caption placed as on a speed button. A kind other
// than custom brings its caption (a resource string), glyph and modal result; OK and Yes are default
// buttons, Cancel and No cancel buttons, Close closes the form.
class TBitBtn : public TButton {
    HX_CLASS(TBitBtn, TButton)
    HX_MESSAGE_MAP()
public:
    explicit TBitBtn(TComponent* owner);
    ~TBitBtn() override;
    static void Describe(TClassInfoBuilder& builder);

    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    // A glyph of one's own makes the kind custom.
    void SetGlyph(TBitmap* value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);

    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void SetButtonStyle(bool isDefault) override;
    void CNDrawItem(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void CMRepaint(TMessage& message);

private:
    bool IsGlyphStored() const { return FKind == bkCustom && !FGlyph->Empty(); }
    bool IsCaptionStored() const;
    void GlyphChanged(TObject* sender);
    void DrawItem(const DRAWITEMSTRUCT& item);

    TBitBtnKind FKind = bkCustom;
    std::unique_ptr<TBitmap> FGlyph;
    bool FKindGlyph = false;  // the glyph is the kind's own drawing, not the user's
    Integer FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    bool FShowDefault = false;  // drawn with the default button's frame
};
