// GridButton.h - TLxGridButton, the grid library's windowless push or toggle button: a glyph per state
// (hot, pressed, disabled, with a grey shade under a hot glyph), flat hot-tracking colours with gradients,
// a system or themed face when not flat, buttons of one group that exclude each other, and an optional
// drop-down part. The search footer's buttons are of this class.
//
//   up --press--> down --release inside--> up (OnClick) | tasCheck: Down toggled
//   A group button held down shows exclusive; disabled shows disabled.
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ControlActions.h"
#include "platform/ui/Controls.h"

class TPopupMenu;

enum TLxGridButtonStyle { tasButton, tasCheck };
HX_ENUM_INFO(TLxGridButtonStyle, tasButton, tasCheck)

class TLxGridButton;

// Caption, checked state and group index follow the action while the button shows what the action has.
class TLxGridButtonActionLink : public TControlActionLink {
    HX_CLASS(TLxGridButtonActionLink, TControlActionLink)
public:
    explicit TLxGridButtonActionLink(TLxGridButton* client);
    void SetCaption(const String& value) override;
    void SetChecked(bool value) override;
    void SetGroupIndex(Integer value);

private:
    TLxGridButton* FButton;
};

class TLxGridButton : public TGraphicControl {
    HX_CLASS(TLxGridButton, TGraphicControl)
    HX_MESSAGE_MAP()
public:
    enum TState { bsUp, bsDisabled, bsDown, bsExclusive };

    explicit TLxGridButton(TComponent* owner);
    ~TLxGridButton() override;
    static void Describe(TClassInfoBuilder& b);

    TLxGridButtonStyle Style() const { return FStyle; }
    void SetStyle(TLxGridButtonStyle value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool Shaded() const { return FShaded; }
    void SetShaded(bool value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value);
    bool Rounded() const { return FRounded; }
    void SetRounded(bool value);
    bool DropDownButton() const { return FDropDownButton; }
    void SetDropDownButton(bool value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    // -1 centres; values below -1 are refused.
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);
    // -1 spreads glyph and caption evenly.
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
    void SetAutoThemeAdapt(bool value);
    // Colours whose setters repaint.
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value);
    TColor ColorChecked() const { return FColorChecked; }
    void SetColorChecked(TColor value);
    TColor ColorCheckedTo() const { return FColorCheckedTo; }
    void SetColorCheckedTo(TColor value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    // The glyph also makes the disabled glyph when none is set.
    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* value);
    TBitmap* GlyphHot() const { return FGlyphHot; }
    void SetGlyphHot(TBitmap* value) { FGlyphHot->Assign(value); }
    TBitmap* GlyphDown() const { return FGlyphDown; }
    void SetGlyphDown(TBitmap* value) { FGlyphDown->Assign(value); }
    TBitmap* GlyphDisabled() const { return FGlyphDisabled; }
    void SetGlyphDisabled(TBitmap* value) { FGlyphDisabled->Assign(value); }
    TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* value);
    TState ButtonState() const { return FState; }
    bool Hot() const { return FHot; }

    // Plain colour fields (no repaint of their own).
    TColor ColorHot = 0xCAC7C7;
    TColor ColorHotTo = clNone;
    TColor ColorDown = 0xD8D3D2;
    TColor ColorDownTo = clNone;
    TColor BorderHotColor = clNone;
    TColor BorderDownColor = clNone;
    bool AutoXPStyle = false;

    TNotifyEvent OnDropDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Where glyph and caption go in a client rectangle, as painting places them.
    void CalcButtonLayout(const RECT& client, const String& caption, POINT& glyphPos, RECT& textBounds, POINT offset);
    // The colour set of the visual-style colour scheme (AutoThemeAdapt).
    void ApplyThemeColors();

protected:
    void Paint() override;
    void Loaded() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void Notification(TComponent* component, TOperation operation) override;
    TControlActionLink* CreateActionLink() override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMButtonPressed(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMRepaint(TMessage& message);
    void WMLButtonDblClk(TMessage& message);

private:
    friend class TLxGridButtonActionLink;
    void Repaint(bool changed = true);
    void UpdateExclusive();
    void UpdateTracking();
    void MakeGlyphShade();
    void MakeDisabledGlyph();
    void GlyphChanged(TObject* sender);
    bool Inside(Integer x, Integer y) const;
    void DrawGlyphAndCaption(const RECT& client, POINT offset, bool pressed);
    void DrawFace(RECT& r, bool pressed);

    TLxGridButtonStyle FStyle = tasButton;
    bool FDown = false;
    Integer FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FFlat = true;
    bool FShaded = true;
    bool FShowCaption = true;
    bool FRounded = false;
    bool FDropDownButton = false;
    TButtonLayout FLayout = blGlyphLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    bool FAutoThemeAdapt = false;
    TColor FColorTo = clNone;
    TColor FColorChecked = clGray;
    TColor FColorCheckedTo = clNone;
    TColor FBorderColor = clNone;
    TBitmap* FGlyph;
    TBitmap* FGlyphHot;
    TBitmap* FGlyphDown;
    TBitmap* FGlyphDisabled;
    TBitmap* FShade;
    TPopupMenu* FDropDownMenu = nullptr;  // linked; cleared when it goes
    TState FState = bsUp;
    bool FDragging = false;
    bool FHot = false;
    bool FComCtl6 = false;
};

// Steps bands from from to to (each channel interpolated, rounded), each one pixel longer than its step,
// then a frame unless frame is clNone.
void DrawFramedGradient(TCanvas* canvas, TColor from, TColor to, TColor frame, Integer steps, const RECT& rect, bool horizontal);
