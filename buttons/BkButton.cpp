// BkButton.cpp - the push buttons: mouse, keys and focus, groups, the caption's text styles and the three
// looks of the face.
#include "buttons/BkButton.h"

#include "platform/rtl/Reader.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Themes.h"

HX_CLASS_IMPL_DESCRIBED(TBkCustomButton)
HX_COMPONENT_IMPL(TBkButton)

namespace {

bool NoShiftCtrlAlt(const TMessage& message) {
    return (KeyDataToShiftState(MsgKeyData(message)) & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt))) == 0;
}

TRect Inflated(const TRect& r, Integer dx, Integer dy) {
    return TRect{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

TRect Offset(const TRect& r, Integer dx, Integer dy) {
    return TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Sets a field and repaints when it changed.
template <class T>
void Change(TControl* control, T& field, const T& value) {
    if (field == value) return;
    field = value;
    control->Invalidate();
}

}  // namespace

// --- TBkCustomButton

const TMessageMap& TBkCustomButton::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(CM_MOUSEENTER, TBkCustomButton, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TBkCustomButton, CMMouseLeave)}};
    return map;
}

void TBkCustomButton::Describe(TClassInfoBuilder& b) {
    b.Property("About", &TBkCustomButton::About, &TBkCustomButton::SetAbout).Stored(false);
    b.Property("AlignmentVertical", &TBkCustomButton::AlignmentVertical, &TBkCustomButton::SetAlignmentVertical)
        .Default(avCenter);
    b.Property("HighlightColor", &TBkCustomButton::HighlightColor, &TBkCustomButton::SetHighlightColor)
        .Default(clHighlight);
    b.Property("HotTrack", &TBkCustomButton::HotTrack, &TBkCustomButton::SetHotTrack).Default(0);
    b.Property("HotTrackColor", &TBkCustomButton::HotTrackColor, &TBkCustomButton::SetHotTrackColor)
        .Default(RGBColor(240, 155, 20));
    b.Property("HotTrackColorType", &TBkCustomButton::HotTrackColorType, &TBkCustomButton::SetHotTrackColorType)
        .Default(htctActual);
    b.Property("LightTextStyle", &TBkCustomButton::LightTextStyle, &TBkCustomButton::SetLightTextStyle).Default(0);
    b.Property("TextHighlightColor", &TBkCustomButton::TextHighlightColor, &TBkCustomButton::SetTextHighlightColor)
        .Default(clBtnHighlight);
    b.Property("TextShadowColor", &TBkCustomButton::TextShadowColor, &TBkCustomButton::SetTextShadowColor)
        .Default(clBtnShadow);
    b.Property("TextShadowDepth", &TBkCustomButton::TextShadowDepth, &TBkCustomButton::SetTextShadowDepth).Default(2);
    b.Property("TextStyle", &TBkCustomButton::TextStyle, &TBkCustomButton::SetTextStyle).Default(tsNormal);
    b.Property("ThemeAware", &TBkCustomButton::ThemeAware, &TBkCustomButton::SetThemeAware).Default(1);
    b.Property("OnMouseEnter", &TBkCustomButton::OnMouseEnter, &TBkCustomButton::OnMouseEnter);
    b.Property("OnMouseLeave", &TBkCustomButton::OnMouseLeave, &TBkCustomButton::OnMouseLeave);
}

// Clicks come from the button's own release and key handling, so the framework's click style is off.
TBkCustomButton::TBkCustomButton(TComponent* owner) : TCustomControl(owner) {
    FControlStyle =
        Bit(csCaptureMouse) | Bit(csSetCaption) | Bit(csDoubleClicks) | Bit(csReplicatable) | Bit(csReflector);
    FWidth = 115;
    FHeight = 17;
    FTabStop = true;
}

TBkCustomButton::~TBkCustomButton() = default;

void TBkCustomButton::SetAlignmentVertical(TAlignmentVertical value) { Change(this, FAlignmentVertical, value); }
void TBkCustomButton::SetHotTrackColor(TColor value) { Change(this, FHotTrackColor, value); }
void TBkCustomButton::SetHotTrackColorType(TBkHotTrackColorType value) { Change(this, FHotTrackColorType, value); }
void TBkCustomButton::SetHighlightColor(TColor value) { Change(this, FHighlightColor, value); }
void TBkCustomButton::SetLightTextStyle(bool value) { Change(this, FLightTextStyle, value); }
void TBkCustomButton::SetTextStyle(TTextStyle value) { Change(this, FTextStyle, value); }
void TBkCustomButton::SetTextHighlightColor(TColor value) { Change(this, FTextHighlightColor, value); }
void TBkCustomButton::SetTextShadowColor(TColor value) { Change(this, FTextShadowColor, value); }
void TBkCustomButton::SetTextShadowDepth(Integer value) { Change(this, FTextShadowDepth, value); }
void TBkCustomButton::SetHotTrack(bool value) { Change(this, FHotTrack, value); }
void TBkCustomButton::SetThemeAware(bool value) { Change(this, FThemeAware, value); }
void TBkCustomButton::SetTransparent(bool value) { Change(this, FTransparent, value); }

bool TBkCustomButton::IsThemed() const { return FThemeAware && ThemeServices().ThemesEnabled(); }

void TBkCustomButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !FEnabled) return;
    ::SetFocus(Handle());
    if (!Focused()) return;  // something refused the focus (an OnExit elsewhere): no press
    FPressed = true;
    RedrawButton();
    FTracking = true;
}

// While tracking, the face follows whether the pointer is over the button.
void TBkCustomButton::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    if (!FTracking) return;
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y < ClientHeight();
    if (inside == FPressed) return;
    FPressed = inside;
    RedrawButton();
}

void TBkCustomButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (!FTracking) return;
    FTracking = false;
    FPressed = false;
    const RECT client = ClientRect();
    const POINT point{x, y};
    if (PtInRect(&client, point)) PerformClick();
    RedrawButton();
}

void TBkCustomButton::RedrawHotTrackRect() {
    if (!(FHotTrack || IsThemed()) || !HandleAllocated()) return;
    const RECT r = GetHotTrackRect();
    InvalidateRect(Handle(), &r, FALSE);
}

void TBkCustomButton::CMMouseEnter(TMessage&) {
    if (InState(csDesigning)) return;
    FMouseOver = true;
    if (OnMouseEnter) OnMouseEnter(this);
    RedrawHotTrackRect();
}

void TBkCustomButton::CMMouseLeave(TMessage&) {
    FMouseOver = false;
    if (OnMouseLeave) OnMouseLeave(this);
    RedrawHotTrackRect();
}

void TBkCustomButton::DrawCaption(TCanvas* canvas, const TRect& rect, UINT flags) {
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetFont(Font());
    TRect measured = rect;
    const Integer h = DrawCaptionText(canvas, Caption(), measured,
                                      DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
    TRect r = rect;
    switch (FAlignmentVertical) {
        case avTop:
            r.bottom = r.top + h;
            break;
        case avCenter:
            r.top = (r.top + r.bottom - h) / 2;
            r.bottom = r.top + h;
            break;
        case avBottom:
            r.top = r.bottom - h - 1;
            break;
    }
    if (UseRightToLeftReading()) flags |= DT_RTLREADING;
    DrawStyledText(canvas, Caption(), r, flags);
    canvas->Brush()->SetStyle(bsSolid);
}

void TBkCustomButton::DrawStyledText(TCanvas* canvas, const String& text, TRect r, UINT flags) {
    const TColor fontColor = canvas->Font()->Color();
    auto drawAt = [&](Integer dx, Integer dy, TColor color) {
        canvas->Font()->SetColor(color);
        TRect moved = Offset(r, dx, dy);
        DrawCaptionText(canvas, text, moved, flags);
    };
    if (!FEnabled) {
        canvas->Font()->SetColor(ColorsNearlyEqual(FColor, clGrayText) ? cl3DDkShadow : clGrayText);
        DrawCaptionText(canvas, text, r, flags);
        return;
    }
    const bool right = flags & DT_RIGHT;
    switch (FTextStyle) {
        case tsRaised:
            if (!FLightTextStyle) drawAt(1, 1, FTextShadowColor);
            drawAt(-1, -1, FTextHighlightColor);
            break;
        case tsRecessed:
            drawAt(1, 1, FTextHighlightColor);
            if (!FLightTextStyle) drawAt(-1, -1, FTextShadowColor);
            break;
        case tsShadow:
            drawAt(right ? 0 : FTextShadowDepth, FTextShadowDepth, FTextShadowColor);
            break;
        case tsNormal:
            break;
    }
    canvas->Font()->SetColor(fontColor);
    if (right) r = Offset(r, -FTextShadowDepth, 0);
    DrawCaptionText(canvas, text, r, flags);
}

// --- TBkButton

const TMessageMap& TBkButton::StaticMessageMap() {
    static const TMessageMap map{
        &TBkCustomButton::StaticMessageMap(),
        {HX_ON(CM_DIALOGKEY, TBkButton, CMDialogKey), HX_ON(CM_DIALOGCHAR, TBkButton, CMDialogChar),
         HX_ON(CM_FOCUSCHANGED, TBkButton, CMFocusChanged), HX_ON(CM_BKBUTTONPRESSED, TBkButton, CMButtonPressed),
         HX_ON(CM_ENABLEDCHANGED, TBkButton, CMEnabledChanged), HX_ON(CM_TEXTCHANGED, TBkButton, CMTextChanged),
         HX_ON(WM_SETFOCUS, TBkButton, WMSetFocus), HX_ON(WM_KILLFOCUS, TBkButton, WMKillFocus),
         HX_ON(WM_ERASEBKGND, TBkButton, WMEraseBkgnd), HX_ON(WM_PRINTCLIENT, TBkButton, WMPrintClient)}};
    return map;
}

void TBkButton::Describe(TClassInfoBuilder& b) {
    b.Property("Width", &TBkButton::Width, &TBkButton::SetWidth).Default(75);
    b.Property("Height", &TBkButton::Height, &TBkButton::SetHeight).Default(25);
    b.Property("Color", &TBkButton::Color, &TBkButton::SetColor).Default(clBtnFace);
    b.Property("ParentColor", &TBkButton::ParentColor, &TBkButton::SetParentColor).Default(0);
    b.Property("TabStop", &TBkButton::TabStop, &TBkButton::SetTabStop).Default(1);
    b.Property("Alignment", &TBkButton::Alignment, &TBkButton::SetAlignment).Default(taCenter);
    b.Property("AllowAllUp", &TBkButton::AllowAllUp, &TBkButton::SetAllowAllUp).Default(0);
    b.Property("Cancel", &TBkButton::Cancel, &TBkButton::SetCancel).Default(0);
    b.Property("Default", &TBkButton::Default, &TBkButton::SetDefault).Default(0);
    b.Property("DropDownOnEnter", &TBkButton::DropDownOnEnter, &TBkButton::SetDropDownOnEnter).Default(1);
    b.Property("GroupIndex", &TBkButton::GroupIndex, &TBkButton::SetGroupIndex).Default(0);
    b.Property("Down", &TBkButton::Down, &TBkButton::SetDown).Default(0);
    b.Property("FrameColor", &TBkButton::FrameColor, &TBkButton::SetFrameColor).Default(cl3DDkShadow);
    b.Property("ModalResult", &TBkButton::ModalResult, &TBkButton::SetModalResult).Default(mrNone);
    b.Property("ShowDownPattern", &TBkButton::ShowDownPattern, &TBkButton::SetShowDownPattern).Default(1);
    b.Property("ShowFocusRect", &TBkButton::ShowFocusRect, &TBkButton::SetShowFocusRect).Default(1);
}

TBkButton::TBkButton(TComponent* owner) : TBkCustomButton(owner) {
    FWidth = 75;
    FHeight = 25;
    FColor = clBtnFace;
    FParentColor = false;
}

TBkButton::~TBkButton() = default;

// Older forms stored the hot-track look as "FrameFlat"; it is read into HotTrack and never written.
void TBkButton::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineProperty(
        "FrameFlat", [this](TReader* reader) { SetHotTrack(reader->ReadBoolean()); }, nullptr, false);
}

void TBkButton::SetAlignment(TAlignment value) { Change(this, FAlignment, value); }
void TBkButton::SetShowDownPattern(bool value) { Change(this, FShowDownPattern, value); }
void TBkButton::SetShowFocusRect(bool value) { Change(this, FShowFocusRect, value); }
void TBkButton::SetFrameColor(TColor value) { Change(this, FFrameColor, value); }

// The hot-track face leaves the corners to the parent, so the background is erased afresh.
void TBkButton::SetHotTrack(bool value) {
    TBkCustomButton::SetHotTrack(value);
    SetTransparent(value);
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TBkButton::SetDefault(bool value) {
    FDefault = value;
    if (!HandleAllocated()) return;
    if (TCustomForm* form = GetParentForm())
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(form->ActiveControl()));
}

void TBkButton::SetDown(bool value) {
    if (FGroupIndex == 0) value = false;
    if (value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = value;
    Invalidate();
    if (value) UpdateExclusive();
}

void TBkButton::SetGroupIndex(Integer value) {
    FGroupIndex = value;
    UpdateExclusive();
}

void TBkButton::SetAllowAllUp(bool value) {
    FAllowAllUp = value;
    UpdateExclusive();
}

void TBkButton::UpdateExclusive() {
    if (FGroupIndex == 0 || !FParent) return;
    TMessage message =
        MakeMessage(CM_BKBUTTONPRESSED, static_cast<uintptr_t>(FGroupIndex), reinterpret_cast<intptr_t>(this));
    FParent->Broadcast(message);
}

void TBkButton::CMButtonPressed(TMessage& message) {
    auto* sender = MsgObject<TBkButton>(message);
    if (static_cast<Integer>(message.WParam) != FGroupIndex || sender == this || !sender) return;
    if (sender->FDown && FDown) {
        FDown = false;
        Invalidate();
    }
    FAllowAllUp = sender->FAllowAllUp;
}

void TBkButton::Click() {
    if (TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
    TBkCustomButton::Click();
}

void TBkButton::PerformClick() {
    if (FGroupIndex != 0)
        SetDown(!FDown);
    else
        RedrawButton();
    FClicking = true;
    TScopeExit restore([&] { FClicking = false; });
    Click();
}

void TBkButton::CreateWnd() {
    TBkCustomButton::CreateWnd();
    FActive = FDefault;
}

void TBkButton::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    Invalidate();
}

void TBkButton::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_SPACE && !(shift & ShiftBit(ssAlt))) {
        FKeyToggle = true;
        FPressed = true;
        RedrawButton();
    }
    TBkCustomButton::KeyDown(key, shift);
}

void TBkButton::KeyUp(Word& key, TShiftState shift) {
    if (key == VK_SPACE) {
        FPressed = false;
        if (FKeyToggle) PerformClick();
        RedrawButton();
    }
    TBkCustomButton::KeyUp(key, shift);
}

void TBkButton::CMDialogKey(TMessage& message) {
    const Word key = MsgCharCode(message);
    const bool mine = (key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel);
    if (!mine || !NoShiftCtrlAlt(message) || !CanFocus()) return TBkCustomButton::CMDialogKey(message);
    FEnterClick = key == VK_RETURN && !FDropDownOnEnter;
    {
        TScopeExit restore([&] { FEnterClick = false; });
        Click();
    }
    message.Result = 1;
}

void TBkButton::CMDialogChar(TMessage& message) {
    if (!IsAccel(MsgCharCode(message), Caption()) || !CanFocus()) return;
    Click();
    message.Result = 1;
}

// Every button of the form learns which control has the focus: a focused button answers Enter, otherwise
// the default button does.
void TBkButton::CMFocusChanged(TMessage& message) {
    if (InState(csDestroying)) return;
    auto* focused = MsgObject<TWinControl>(message);
    const bool isButton = focused && (focused->Is<TBkButton>() || focused->Is<TButton>());
    SetActive(isButton ? focused == this : FDefault);
}

void TBkButton::WMSetFocus(TMessage& message) {
    TBkCustomButton::WMSetFocus(message);
    FocusChanged();
}

void TBkButton::WMKillFocus(TMessage& message) {
    if (InState(csDestroying)) return TBkCustomButton::WMKillFocus(message);
    TBkCustomButton::WMKillFocus(message);
    FocusChanged();
    FKeyToggle = false;
    FPressed = false;
    RedrawButton();
}

// A disabled button gives the focus on to the next control of its form.
void TBkButton::CMEnabledChanged(TMessage& message) {
    if (!FEnabled && FParent && Focused())
        if (TCustomForm* form = GetParentForm()) form->SelectNext(this, true, true);
    if (HandleAllocated() && !InState(csDesigning)) EnableWindow(Handle(), FEnabled);
    Invalidate();
}

void TBkButton::CMTextChanged(TMessage&) { Repaint(); }

void TBkButton::WMEraseBkgnd(TMessage& message) {
    if (!Transparent()) return TBkCustomButton::WMEraseBkgnd(message);
    DrawTransparentBackground(MsgDC(message));
    message.Result = 1;
}

// Printing (PaintTo, WM_PRINTCLIENT) shows the parent in the corners as the screen does.
void TBkButton::WMPrintClient(TMessage& message) {
    if (!Transparent()) return TBkCustomButton::WMPrintClient(message);
    DrawTransparentBackground(MsgDC(message));
    PaintHandler(message);
}

// The parent shows only in the notches of the rounded corners (and in the outer ring when disabled).
void TBkButton::DrawTransparentBackground(HDC dc) {
    if (!Transparent()) return;
    const TRect client = ClientRect();
    const TRect r = Inflated(client, FEnabled ? -1 : -2, FEnabled ? -1 : -2);
    // The context may be shared (printing a whole form): keep its clip and stay inside the button.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    const TRect wide{r.left - 1, r.top + 1, r.right + 1, r.bottom - 1};
    ExcludeClipRect(dc, wide.left, wide.top, wide.right, wide.bottom);
    const TRect tall{wide.left + 2, wide.top - 2, wide.right - 2, wide.bottom + 2};
    ExcludeClipRect(dc, tall.left, tall.top, tall.right, tall.bottom);
    CopyParentBackground(this, dc, true);
    RestoreDC(dc, saved);
}

void TBkButton::Paint() {
    const bool themed = IsThemed();
    TRect focus = Inflated(ClientRect(), FHotTrack || themed ? -3 : -4, FHotTrack || themed ? -3 : -4);
    if (FGroupIndex != 0 && ShownDown()) focus = Offset(focus, 1, 1);
    TRect r = ClientRect();
    if (themed)
        PaintThemed(r);
    else if (FHotTrack)
        PaintHotTrackFrames(r, FEnabled);
    else
        PaintClassic(r);
    if (FGroupIndex != 0 && FDown && FShowDownPattern) {
        TBitmap pattern;
        BuildDownPattern(&pattern);
        HBRUSH brush = CreatePatternBrush(pattern.Handle());
        FillRect(Canvas()->Handle(), &r, brush);
        DeleteObject(brush);
    }
    Canvas()->SetFont(Font());
    Canvas()->Brush()->SetColor(FColor);
    DrawContent();
    if (Focused() && FShowFocusRect) {
        TRect unused;
        DrawDottedFocus(Canvas(), focus, unused);
    }
}

void TBkButton::PaintThemed(TRect& r) {
    constexpr int kPushButton = 1, kNormal = 1, kHot = 2, kPressed = 3, kDisabled = 4, kDefaulted = 5;
    int state = kDefaulted;
    if (!FEnabled)
        state = kDisabled;
    else if (ShownDown())
        state = kPressed;
    else if (FMouseOver)
        state = kHot;
    else if (!ShowsDefault())
        state = kNormal;
    const TThemedElementDetails details{teButton, kPushButton, state};
    HDC dc = Canvas()->Handle();
    if (ThemeServices().HasTransparentParts(details)) ThemeServices().DrawParentBackground(Handle(), dc, &r);
    ThemeServices().DrawElement(dc, details, r);
}

// The flat look: a rounded outer frame shaded from the parent's colour, an inner frame, then the face.
void TBkButton::PaintHotTrackFrames(TRect& r, bool enabled) {
    TCanvas* canvas = Canvas();
    const TColor parentColor = FParent ? FParent->Color() : clBtnFace;
    const TColor shade = enabled ? ShadeColor(parentColor, 20) : parentColor;
    const TColor tint = enabled ? TintColor(parentColor, 20) : parentColor;
    DrawColorLine(canvas, shade, r.left, r.top + 2, r.left, r.bottom - 2);
    DrawColorLine(canvas, shade, r.left + 2, r.top, r.right - 2, r.top);
    DrawColorLine(canvas, tint, r.right - 1, r.top + 2, r.right - 1, r.bottom - 2);
    DrawColorLine(canvas, tint, r.left + 2, r.bottom - 1, r.right - 2, r.bottom - 1);
    canvas->SetPixel(r.left + 1, r.top + 1, shade);
    canvas->SetPixel(r.right - 2, r.top + 1, shade);
    canvas->SetPixel(r.left + 1, r.bottom - 2, shade);
    canvas->SetPixel(r.right - 2, r.bottom - 2, tint);
    r = Inflated(r, -1, -1);

    const TColor frame = enabled               ? FFrameColor
                         : FColor == clBtnFace ? TintColor(clBtnShadow, 30)
                                               : ShadeColor(FColor, 80);
    DrawColorLine(canvas, frame, r.left, r.top + 1, r.left, r.bottom - 1);
    DrawColorLine(canvas, frame, r.left + 1, r.top, r.right - 1, r.top);
    DrawColorLine(canvas, frame, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
    DrawColorLine(canvas, frame, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
    r = Inflated(r, -1, -1);

    if (!enabled) {
        canvas->Brush()->SetColor(FColor);
        canvas->FillRect(r);
        return;
    }
    PaintHotTrackFace(r);
}

void TBkButton::PaintHotTrackFace(TRect& r) {
    TCanvas* canvas = Canvas();
    if (ShownDown()) {
        canvas->Brush()->SetColor(ShadeColor(FColor, 10));
        canvas->FillRect(r);
        return;
    }
    PaintHotFace(r);
    if (FMouseOver) {
        const bool actual = HotTrackColorType() == htctActual;
        const TColor c1 = actual ? MixColors(clWhite, HotTrackColor(), 190) : OppositeHueColor(HotTrackColor(), 180);
        const TColor c2 = actual ? HotTrackColor() : ShadeColor(c1, 30);
        PaintRampRing(canvas, r, rdTopToBottom, c1, c2);
        return;
    }
    if (!ShowsDefault()) return;
    const TColor h =
        ColorsNearlyEqual(HighlightColor(), clBtnFace) ? ShadeColor(HighlightColor(), 30) : HighlightColor();
    const TColor b = TintColor(FColor, 30);
    PaintRampRing(canvas, r, rdTopToBottom, MixColors(h, b, 60), MixColors(h, b, 160));
}

// Two shaded lines at the bottom and a gradient (or the plain colour) above them.
void TBkButton::PaintHotFace(TRect& r) {
    TCanvas* canvas = Canvas();
    DrawColorLine(canvas, ShadeColor(FColor, 20), r.left, r.bottom - 2, r.right, r.bottom - 2);
    DrawColorLine(canvas, ShadeColor(FColor, 30), r.left, r.bottom - 1, r.right, r.bottom - 1);
    r.bottom -= 2;
    if (TrueColorScreen) {
        PaintColorRamp(canvas, r, rdTopToBottom, TintColor(FColor, 30), ShadeColor(FColor, 10), 1);
        return;
    }
    canvas->Brush()->SetColor(FColor);
    canvas->FillRect(r);
}

void TBkButton::PaintClassic(TRect& r) {
    TCanvas* canvas = Canvas();
    if (ShowsDefault() || (FGroupIndex == 0 && FClicking))
        DrawEdgeLines(canvas, r, clWindowFrame, clWindowFrame, sdAll, r);
    TRect inner;
    if (FColor == clBtnFace) {
        if (FGroupIndex != 0)
            DrawFrameKind(canvas, r, ShownDown() ? fkSunken3D : fkPushedOut, inner);
        else
            DrawPushBorder(canvas, r, FPressed, inner);
    } else if (FGroupIndex == 0) {
        DrawTintedPushBorder(canvas, r, FColor, inner, FPressed);
    } else if (ShownDown()) {
        DrawTintedFrameKind(canvas, r, FColor, inner, fkSunken3D);
    } else {
        DrawTintedPushBorder(canvas, r, FColor, inner, false);
    }
    r = inner;
    canvas->Brush()->SetColor(FColor);
    canvas->FillRect(r);
}

void TBkButton::BuildDownPattern(TBitmap* bitmap) {
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(8, 8);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(FColor);
    canvas->FillRect(TRect{0, 0, 8, 8});
    const TColor silver = RGBColor(192, 192, 192);
    const TColor dot = ColorToRGB(FColor) == silver ? RGBColor(128, 128, 128) : silver;
    for (Integer y = 0; y < 8; ++y)
        for (Integer x = y % 2; x < 8; x += 2)
            canvas->SetPixel(x, y, dot);
}

void TBkButton::GetCaptionRect(TRect& rect) {
    rect = Inflated(ClientRect(), -5, -5);
    if (!FHotTrack && !IsThemed() && ((FGroupIndex != 0 && FDown) || FPressed)) rect = Offset(rect, 1, 1);
}

void TBkButton::DrawContent() {
    TAlignment alignment = FAlignment;
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    const UINT horizontal = alignment == taLeftJustify ? DT_LEFT : alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
    TRect rect;
    GetCaptionRect(rect);
    DrawCaption(Canvas(), rect, horizontal | DT_WORDBREAK | DT_EXPANDTABS);
}
