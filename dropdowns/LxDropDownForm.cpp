// LxDropDownForm.cpp - the popup form (placement parameters, background, activation and closing, bars) and
// the drop-down button with its inner speed button.
#include "dropdowns/LxDropDownForm.h"

#include "celltext/LxStyleIF.h"
#include "celltext/LxXPVS.h"
#include "dropdowns/LxDropDown.h"
#include "dropdowns/LxInherited.h"
#include "platform/ui/Services.h"

HX_COMPONENT_IMPL(TDropDownForm)
HX_COMPONENT_IMPL(TLxDropDownSpeedButton)
HX_COMPONENT_IMPL(TDropDownEditButton)

// --- the popup form

const TMessageMap& TDropDownForm::StaticMessageMap() {
    static const TMessageMap map{&TForm::StaticMessageMap(),
                                 {HX_ON(WM_ACTIVATE, TDropDownForm, WMActivate), HX_ON(WM_SIZE, TDropDownForm, WMSize),
                                  HX_ON(WM_SIZING, TDropDownForm, WMSizing),
                                  HX_ON(WM_NCHITTEST, TDropDownForm, WMNCHitTest),
                                  HX_ON(WM_GETDLGCODE, TDropDownForm, WMGetDlgCode)}};
    return map;
}

TDropDownForm::TDropDownForm(TComponent* owner) : TForm(owner) {}

void TDropDownForm::CreateParams(TCreateParams& params) {
    TForm::CreateParams(params);
    params.ExStyle |= WS_EX_TOPMOST;
    if (FDropDown)
        if (TCustomForm* form = FDropDown->GetParentForm()) params.WndParent = form->Handle();
}

void TDropDownForm::AdjustClientRect(RECT& rect) const {
    TForm::AdjustClientRect(rect);
    if (!FDropDown) return;
    const Integer inset = FDropDown->DropDownBorderWidth();
    InflateRect(&rect, -inset, -inset);
}

void TDropDownForm::PaintWindow(HDC dc) {
    TForm::PaintWindow(dc);
    TCanvas* canvas = Canvas();
    canvas->Lock();
    canvas->SetHandle(dc);
    PaintBackground();
    canvas->SetHandle(nullptr);
    canvas->Unlock();
}

void TDropDownForm::PaintBackground() {
    if (!FDropDown) return;
    TCanvas* canvas = Canvas();
    const Integer border = FDropDown->DropDownBorderWidth();
    const TRect client = ClientRect();
    const TRect inner{client.left + border, client.top + border, client.right - border, client.bottom - border};
    const TColor color = FDropDown->DropDownColor(), gradientTo = FDropDown->PopupGradientColor();
    if (color != clNone && gradientTo != clNone) {
        DrawGradient(canvas, color, gradientTo, 80, inner, true);
    } else if (color != clNone) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->FillRect(inner);
    }
    if (border <= 0) return;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(border);
    canvas->Pen()->SetColor(FDropDown->DropDownBorderColor());
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(client.left + border / 2, client.top + border / 2, client.right, client.bottom);
}

void TDropDownForm::WMSize(TMessage& message) {
    InheritedMessage<TForm>(this, message);
    Invalidate();
}

void TDropDownForm::WMSizing(TMessage& message) {
    DefaultHandler(&message);
    if (OnSizing) OnSizing(this);
}

// The popup has no frame of its own to size by: its surface answers "nowhere"; the footer's grip sizes it.
void TDropDownForm::WMNCHitTest(TMessage& message) { message.Result = HTNOWHERE; }

void TDropDownForm::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

HWND TDropDownForm::TopLevelOwnerWindow() {
    auto* owner = dynamic_cast<TWinControl*>(Owner());
    if (!owner) return nullptr;
    HWND wnd = owner->Handle();
    while (HWND parent = GetParent(wnd)) wnd = parent;
    return wnd;
}

void TDropDownForm::WMActivate(TMessage& message) {
    InheritedMessage<TForm>(this, message);
    if (FBlockActivate) return;
    if (MsgActive(message)) {
        if (HWND top = TopLevelOwnerWindow()) SendMessageW(top, WM_NCACTIVATE, TRUE, 0);
        return;
    }
    if (!Visible()) return;
    FDeactivateTick = Services().TickCount();
    // A window the popup opened itself keeps it open.
    for (HWND wnd = GetParent(reinterpret_cast<HWND>(message.LParam)); wnd; wnd = GetParent(wnd))
        if (wnd == FHandle) return;
    if (FDropDown)
        FDropDown->HideDropDown(FCancelOnDeactivate);
    else
        Hide();
}

template <class Bar>
void TDropDownForm::UpdateBar(Bar*& bar, TBarAppearance* settings, TAlign align) {
    if (bar) {
        bar->SetDropDown(FDropDown);
        bar->BuildButtons();
        bar->SetVisible(settings->Visible());
    } else if (settings->Visible()) {
        bar = new Bar(this);
        bar->SetParent(this);
        bar->SetHeight(settings->Height());
        bar->SetDropDown(FDropDown);
        bar->BuildButtons();
        bar->SetAlign(align);
    }
}

void TDropDownForm::UpdateHeaderFooter() {
    if (!FDropDown) return;
    UpdateBar(FHeader, FDropDown->DropDownHeader(), alTop);
    if (FHeader) {
        FHeader->OnDrawBackGround = FDropDown->OnDrawHeader;
        FHeader->OnGetText = FDropDown->OnGetHeaderText;
    }
    UpdateBar(FFooter, FDropDown->DropDownFooter(), alBottom);
    if (FFooter) {
        FFooter->OnDrawBackGround = FDropDown->OnDrawFooter;
        FFooter->OnGetText = FDropDown->OnGetFooterText;
    }
}

// --- the inner speed button

const TMessageMap& TLxDropDownSpeedButton::StaticMessageMap() {
    static const TMessageMap map{&TSpeedButton::StaticMessageMap(),
                                 {HX_ON(CM_MOUSEENTER, TLxDropDownSpeedButton, CMMouseEnter),
                                  HX_ON(CM_MOUSELEAVE, TLxDropDownSpeedButton, CMMouseLeave)}};
    return map;
}

TLxDropDownSpeedButton::TLxDropDownSpeedButton(TComponent* owner)
    : TSpeedButton(owner), FHasThemedComCtl(IsComCtl32V6()) {}

void TLxDropDownSpeedButton::Describe(TClassInfoBuilder& b) {
    b.Property("ButtonStyle", &TLxDropDownSpeedButton::ButtonStyle, &TLxDropDownSpeedButton::SetButtonStyle)
        .Default(bsDropDown);
    b.Property("Etched", &TLxDropDownSpeedButton::Etched, &TLxDropDownSpeedButton::SetEtched).Default(0);
    b.Property("Focused", &TLxDropDownSpeedButton::Focused, &TLxDropDownSpeedButton::SetFocused).Default(0);
}

void TLxDropDownSpeedButton::SetButtonStyle(TButtonStyle value) {
    FButtonStyle = value;
    Invalidate();
}

void TLxDropDownSpeedButton::SetEtched(bool value) {
    if (FEtched == value) return;
    FEtched = value;
    Invalidate();
}

void TLxDropDownSpeedButton::SetFocused(bool value) {
    if (FFocused == value) return;
    FFocused = value;
    Invalidate();
}

void TLxDropDownSpeedButton::CMMouseEnter(TMessage& message) {
    InheritedMessage<TSpeedButton>(this, message);
    FHot = true;
    Invalidate();
}

void TLxDropDownSpeedButton::CMMouseLeave(TMessage& message) {
    InheritedMessage<TSpeedButton>(this, message);
    FHot = false;
    Invalidate();
}

TLxCustomDropDown* TLxDropDownSpeedButton::Edit() const {
    auto* holder = dynamic_cast<TDropDownEditButton*>(Owner());
    return holder ? dynamic_cast<TLxCustomDropDown*>(holder->Owner()) : nullptr;
}

bool TLxDropDownSpeedButton::EditAccepts() const {
    TLxCustomDropDown* edit = Edit();
    return edit && edit->Enabled() && !edit->ReadOnly();
}

void TLxDropDownSpeedButton::Paint() {
    if (FButtonStyle == bsDropDown) {
        PaintDropDownStyle();
        return;
    }
    TSpeedButton::Paint();
}

void TLxDropDownSpeedButton::PaintDropDownStyle() {
    TCanvas* canvas = Canvas();
    RECT r{0, 0, Width(), Height()};
    if (!Glyph()->Empty()) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->Pen()->SetColor(0x808080);
        canvas->Rectangle(r);
        Glyph()->SetTransparentMode(tmAuto);
        Glyph()->SetTransparent(true);
        canvas->Draw(0, 0, Glyph());
        return;
    }
    const bool enabled = EditAccepts();
    const TXPVisualStyles& vs = XPVS();
    if (FHasThemedComCtl && XPVSLoaded() && vs.IsThemeActive && vs.IsThemeActive()) {
        if (HTHEME theme = vs.OpenThemeData(Parent() ? Parent()->Handle() : nullptr, L"combobox")) {
            if (HasGetLocaleInfoEx()) {
                r.left += 1;
            } else {
                InflateRect(&r, 1, 1);
                r.left += 2;
            }
            const bool pressed = FState == bsDown || FState == bsExclusive;
            const int state = !enabled ? 4 : pressed ? 3 : FHot ? 2 : 1;
            vs.DrawThemeBackground(theme, canvas->Handle(), 1 /* drop-down button */, state, &r, nullptr);
            vs.CloseThemeData(theme);
            return;
        }
    }
    const TButtonState saved = FState;
    if (!enabled) FState = bsDisabled;
    TSpeedButton::Paint();
    FState = saved;
    // Without a glyph the plain face would be blank: the combo box's arrow marks the button, as large as the
    // edit's font is beside the system's.
    const Integer cx = Width() / 2 + (FState == bsDown ? 1 : 0), cy = Height() / 2 + (FState == bsDown ? 1 : 0);
    const Integer half = Edit() ? Edit()->ScaledToFont(3) : 3;
    const TColor arrow = enabled ? clBtnText : clGrayText;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(arrow);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(arrow);
    canvas->Polygon({{cx - half, cy - 1}, {cx + half, cy - 1}, {cx, cy - 1 + half}});
    canvas->Pen()->SetColor(clBtnFace);
    canvas->MoveTo(Width() - 2, 0);
    canvas->LineTo(0, 0);
    canvas->LineTo(0, Height() - 1);
    canvas->Pen()->SetColor(clWhite);
    canvas->MoveTo(Width() - 3, 1);
    canvas->LineTo(1, 1);
    canvas->LineTo(1, Height() - 2);
}

// --- the drop-down button

const TMessageMap& TDropDownEditButton::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(),
                                 {HX_ON(WM_SIZE, TDropDownEditButton, WMSize),
                                  HX_ON(CM_ENABLEDCHANGED, TDropDownEditButton, CMEnabledChanged)}};
    return map;
}

TDropDownEditButton::TDropDownEditButton(TComponent* owner)
    : TWinControl(owner), FInnerButton(new TLxDropDownSpeedButton(this)) {
    FControlStyle = (FControlStyle & ~(Bit(csAcceptsControls) | Bit(csSetCaption))) | Bit(csOpaque);
    FInnerButton->SetParent(this);
    FInnerButton->OnClick = TNotifyEvent::Of<&TDropDownEditButton::InnerButtonClick>(this);
    FInnerButton->OnMouseUp = TMouseEvent::Of<&TDropDownEditButton::InnerButtonMouseUp>(this);
    FInnerButton->SetVisible(true);
    FInnerButton->SetEnabled(Enabled());
    FInnerButton->SetCaption("");
    FInnerButton->SetButtonStyle(bsDropDown);
    FInnerButton->SetBounds(0, 0, 16, 25);
}

void TDropDownEditButton::Describe(TClassInfoBuilder& b) {
    b.Property("Glyph", &TDropDownEditButton::Glyph, &TDropDownEditButton::SetGlyph);
    b.Property("ButtonCaption", &TDropDownEditButton::ButtonCaption, &TDropDownEditButton::SetButtonCaption);
    b.Property("NumGlyphs", &TDropDownEditButton::NumGlyphs, &TDropDownEditButton::SetNumGlyphs).Default(1);
    b.Property("FocusControl", &TDropDownEditButton::FocusControl, &TDropDownEditButton::SetFocusControl);
    b.Property("OnClick", &TDropDownEditButton::OnClick, &TDropDownEditButton::OnClick);
}

void TDropDownEditButton::SetFocusControl(TWinControl* value) {
    if (FFocusControl == value) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (value) value->FreeNotification(this);
}

void TDropDownEditButton::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
    if (operation == opRemove && component == FInnerButton) FInnerButton = nullptr;
}

void TDropDownEditButton::InnerButtonMouseUp(TObject* sender, TMouseButton button, TShiftState, Integer, Integer) {
    if (button == mbLeft && sender == FInnerButton && OnClick) OnClick(this);
}

void TDropDownEditButton::FitSize(Integer& width, Integer& height) {
    if (!FInnerButton || (InState(csLoading) && !InState(csDesigning))) return;
    width = FButtonWidth;
    FInnerButton->SetBounds(0, 0, FButtonWidth, height);
}

void TDropDownEditButton::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    FitSize(width, height);
    TWinControl::SetBounds(left, top, width, height);
}

void TDropDownEditButton::WMSize(TMessage& message) {
    InheritedMessage<TWinControl>(this, message);
    Integer width = Width(), height = Height();
    FitSize(width, height);
    if (width != Width() || height != Height()) TWinControl::SetBounds(Left(), Top(), width, height);
    message.Result = 0;
}

void TDropDownEditButton::Loaded() {
    TWinControl::Loaded();
    Integer width = Width(), height = Height();
    FitSize(width, height);
    if (width != Width() || height != Height()) TWinControl::SetBounds(Left(), Top(), width, height);
}

void TDropDownEditButton::CMEnabledChanged(TMessage& message) {
    InheritedMessage<TWinControl>(this, message);
    if (FInnerButton && !InState(csDesigning)) FInnerButton->SetEnabled(Enabled());
}
