// BkButton.h - the push buttons of the button controls. TBkCustomButton owns the mouse, focus and
// hot-tracking behaviour of a button and draws its caption with raised, recessed or shadowed text;
// TBkButton adds default and cancel keys, the modal result, grouped (toggle) buttons and the face in three
// looks: themed, hot-track (flat, rounded frame, gradient face) and classic 3-D. The bitmap button is
// BkBitBtn's.
//
//   up --mouse down with focus, or Space down--> pressed --release inside: PerformClick--> up
//   pressed --release outside, or focus lost--> up (no click)          [MouseUp, KeyUp, WMKillFocus]
//   grouped: PerformClick toggles Down; a button going down raises the others of its group
#pragma once

#include "buttons/BkCommon.h"
#include "platform/rtl/Alignment.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WinControl.h"

// Sent by a grouped button to its parent's controls when it goes down or its group settings change:
// wParam the group index, lParam the sender.
constexpr Cardinal CM_BKBUTTONPRESSED = 0x2421;

class TBkCustomButton : public TCustomControl {
    HX_CLASS(TBkCustomButton, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TBkCustomButton(TComponent* owner);
    ~TBkCustomButton() override;
    static void Describe(TClassInfoBuilder& builder);

    TAlignmentVertical AlignmentVertical() const { return FAlignmentVertical; }
    virtual void SetAlignmentVertical(TAlignmentVertical value);
    TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(TColor value);
    TBkHotTrackColorType HotTrackColorType() const { return FHotTrackColorType; }
    void SetHotTrackColorType(TBkHotTrackColorType value);
    TColor HighlightColor() const { return FHighlightColor; }
    virtual void SetHighlightColor(TColor value);
    bool LightTextStyle() const { return FLightTextStyle; }
    virtual void SetLightTextStyle(bool value);
    TTextStyle TextStyle() const { return FTextStyle; }
    virtual void SetTextStyle(TTextStyle value);
    TColor TextHighlightColor() const { return FTextHighlightColor; }
    virtual void SetTextHighlightColor(TColor value);
    TColor TextShadowColor() const { return FTextShadowColor; }
    virtual void SetTextShadowColor(TColor value);
    Integer TextShadowDepth() const { return FTextShadowDepth; }
    virtual void SetTextShadowDepth(Integer value);
    bool HotTrack() const { return FHotTrack; }
    virtual void SetHotTrack(bool value);
    bool ThemeAware() const { return FThemeAware; }
    virtual void SetThemeAware(bool value);
    TBkAboutInfo About() const { return FAbout; }
    void SetAbout(TBkAboutInfo value) { FAbout = value; }

    // The mouse is over the button; the face is drawn pushed in (mouse or Space holding it).
    bool MouseOver() const { return FMouseOver; }
    bool Pressed() const { return FPressed; }
    // ThemeAware and the system's visual styles are on.
    virtual bool IsThemed() const;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // Paints the parent's image behind the button into dc; nothing here.
    virtual void DrawTransparentBackground(HDC dc) {}
    virtual void RedrawButton() {}
    // Repaints now.
    virtual void FocusChanged() { Repaint(); }
    // The rectangle mouse entry and exit repaint: the client rectangle.
    virtual TRect GetHotTrackRect() { return ClientRect(); }
    // Draws the caption in rect with DrawText flags, placed by AlignmentVertical and styled by TextStyle.
    virtual void DrawCaption(TCanvas* canvas, const TRect& rect, UINT flags);
    virtual void PerformClick() = 0;
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);

    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

    bool FTracking = false;  // the left button went down here and the mouse is captured
    bool FHotTrack = false;
    bool FMouseOver = false;
    bool FPressed = false;

private:
    void RedrawHotTrackRect();
    void DrawStyledText(TCanvas* canvas, const String& text, TRect rect, UINT flags);

    TAlignmentVertical FAlignmentVertical = avCenter;
    TColor FHotTrackColor = RGBColor(240, 155, 20);
    TBkHotTrackColorType FHotTrackColorType = htctActual;
    TColor FHighlightColor = clHighlight;
    bool FLightTextStyle = false;
    TTextStyle FTextStyle = tsNormal;
    TColor FTextHighlightColor = clBtnHighlight;
    TColor FTextShadowColor = clBtnShadow;
    Integer FTextShadowDepth = 2;
    TBkAboutInfo FAbout = aiBriskComponents;
    bool FTransparent = false;
    bool FThemeAware = true;
};

class TBkButton : public TBkCustomButton {
    HX_CLASS(TBkButton, TBkCustomButton)
    HX_MESSAGE_MAP()
public:
    explicit TBkButton(TComponent* owner);
    ~TBkButton() override;
    static void Describe(TClassInfoBuilder& builder);
    void DefineProperties(TFiler* filer) override;

    TAlignment Alignment() const { return FAlignment; }
    virtual void SetAlignment(TAlignment value);
    bool Default() const { return FDefault; }
    // Makes the form work out again which button answers Enter; no repaint of its own.
    virtual void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    virtual void SetAllowAllUp(bool value);
    // Only a grouped button goes down; with AllowAllUp off it comes up only when another of its group goes
    // down.
    bool Down() const { return FDown; }
    virtual void SetDown(bool value);
    Integer GroupIndex() const { return FGroupIndex; }
    virtual void SetGroupIndex(Integer value);
    bool ShowDownPattern() const { return FShowDownPattern; }
    virtual void SetShowDownPattern(bool value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    virtual void SetShowFocusRect(bool value);
    bool DropDownOnEnter() const { return FDropDownOnEnter; }
    void SetDropDownOnEnter(bool value) { FDropDownOnEnter = value; }
    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor value);
    void SetHotTrack(bool value) override;

    // This button answers Enter now: it has the focus, or it is the default button and no button has it.
    bool Active() const { return FActive; }
    // Hands ModalResult to the parent form (0 too), then runs the action and OnClick.
    void Click() override;

protected:
    void CreateWnd() override;
    void Paint() override;
    void RedrawButton() override { Invalidate(); }
    void PerformClick() override;
    void DrawTransparentBackground(HDC dc) override;
    // The caption's rectangle: the client area less 5, pushed in by a pixel on a classic pressed face.
    virtual void GetCaptionRect(TRect& rect);
    virtual void DrawContent();
    // An 8 x 8 dot pattern in the face colour for a grouped button held down.
    virtual void BuildDownPattern(TBitmap* bitmap);
    // Shown down: Down, or held by the mouse or Space.
    bool ShownDown() const { return FDown || FPressed; }
    bool Clicking() const { return FClicking; }
    // During a click that Enter caused while DropDownOnEnter is off.
    bool EnterClick() const { return FEnterClick; }

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMFocusChanged(TMessage& message);
    void CMButtonPressed(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMTextChanged(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMPrintClient(TMessage& message);

private:
    void UpdateExclusive();
    void SetActive(bool value);
    // Drawn as the button Enter clicks: ungrouped, active or focused, and not held down.
    bool ShowsDefault() const { return FGroupIndex == 0 && (FActive || Focused()) && !FPressed; }
    void PaintThemed(TRect& r);
    void PaintHotTrackFrames(TRect& r, bool enabled);
    void PaintHotTrackFace(TRect& r);
    void PaintHotFace(TRect& r);
    void PaintClassic(TRect& r);

    TAlignment FAlignment = taCenter;
    bool FClicking = false;
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    TModalResult FModalResult = mrNone;
    bool FKeyToggle = false;  // Space went down on this button
    bool FAllowAllUp = false;
    bool FDown = false;
    Integer FGroupIndex = 0;
    bool FShowDownPattern = true;
    bool FShowFocusRect = true;
    bool FDropDownOnEnter = true;
    TColor FFrameColor = cl3DDkShadow;
    bool FEnterClick = false;
};
