// GridCheckBox.cpp - the grid library's check box: clicks and keys, and its themed or system painting.
#include "grid/dropdown/GridCheckBox.h"

#include <vssym32.h>

#include "celltext/LxStyleIF.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TLxCheckBox)

const TMessageMap& TLxCheckBox::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(CM_MOUSEENTER, TLxCheckBox, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TLxCheckBox, CMMouseLeave),
         HX_ON(CM_DIALOGCHAR, TLxCheckBox, CMDialogChar), HX_ON(CM_TEXTCHANGED, TLxCheckBox, CMTextChanged),
         HX_ON(WM_ERASEBKGND, TLxCheckBox, WMEraseBkgnd)}};
    return map;
}

TLxCheckBox::TLxCheckBox(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() & ~Bit(csClickEvents));
    SetBounds(0, 0, 98, 20);
    SetCaption("TLxCheckBox");
    FWinXP = IsWinXPOrLater();
}

void TLxCheckBox::Describe(TClassInfoBuilder& b) {
    using C = TLxCheckBox;
    b.Property("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);
    b.Property("ButtonVertAlign", &C::ButtonVertAlign, &C::SetButtonVertAlign).Default(tlTop);
    b.Property("Checked", &C::Checked, &C::SetChecked).Default(false);
    b.Property("Ellipsis", &C::Ellipsis, &C::SetEllipsis).Default(false);
    b.Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
    b.Property("ReturnIsTab", &C::ReturnIsTab, &C::SetReturnIsTab).Default(false);
    b.Property("State", &C::State, &C::SetState).Default(cbUnchecked);
    b.Property("Transparent", &C::Transparent, &C::SetTransparent).Default(false);
}

// --- properties

RECT TLxCheckBox::BoxArea() const {
    return FAlignment == taRightJustify ? RECT{Width() - 20, 0, Width(), Height()} : RECT{0, 0, 20, Height()};
}

void TLxCheckBox::SetState(TCheckBoxState value) {
    if (value == FState) return;
    FState = value;
    if (!HandleAllocated()) return;
    const RECT box = BoxArea();
    ::InvalidateRect(Handle(), &box, TRUE);
}

void TLxCheckBox::SetChecked(bool value) {
    if (value == Checked()) return;
    FState = value ? cbChecked : cbUnchecked;
    Invalidate();
}

void TLxCheckBox::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TLxCheckBox::SetButtonVertAlign(TTextLayout value) {
    if (value == FButtonVertAlign) return;
    FButtonVertAlign = value;
    Invalidate();
}

void TLxCheckBox::SetEllipsis(bool value) {
    if (value == FEllipsis) return;
    FEllipsis = value;
    Invalidate();
}

void TLxCheckBox::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

void TLxCheckBox::Toggle() {
    if (!FReadOnly) SetChecked(!Checked());
}

// --- the mouse and keys

void TLxCheckBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FMouseDown = true;
    if (CanFocus()) SetFocus();
    SetCapture(Handle());
    FPressed = true;
    Invalidate();
}

void TLxCheckBox::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    if (GetCapture() != Handle()) return;
    const bool inside = x >= 0 && x < Width() && y >= 0 && y < Height();
    if (inside == FPressed) return;
    FPressed = inside;
    Invalidate();
}

void TLxCheckBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (!FMouseDown) return;
    FMouseDown = false;
    ReleaseCapture();
    const bool wasPressed = FPressed;
    FPressed = false;
    const bool inside = x >= 0 && x < Width() && y >= 0 && y < Height();
    if (inside && wasPressed && (Focused() || !CanFocus())) {
        Toggle();
        if (OnClick) OnClick(this);
    }
    Invalidate();
}

void TLxCheckBox::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_RETURN && FReturnIsTab && Parent() && Parent()->HandleAllocated()) {
        PostMessageW(Parent()->Handle(), WM_KEYDOWN, VK_TAB, 0);
        key = 0;
    }
    if (key == VK_SPACE) {
        FPressed = true;
        Invalidate();
    }
    TCustomControl::KeyDown(key, shift);
}

void TLxCheckBox::KeyUp(Word& key, TShiftState shift) {
    if (key == VK_SPACE) {
        FPressed = false;
        Toggle();
        if (OnClick) OnClick(this);
    }
    TCustomControl::KeyUp(key, shift);
}

void TLxCheckBox::CMDialogChar(TMessage& message) {
    if (!IsAccel(MsgCharCode(message), Caption()) || !CanFocus()) return;
    Toggle();
    if (TabStop()) SetFocus();
    message.Result = 1;
}

void TLxCheckBox::DoEnter() {
    FFocused = true;
    Invalidate();
    TCustomControl::DoEnter();
}

void TLxCheckBox::DoExit() {
    FFocused = false;
    Invalidate();
    TCustomControl::DoExit();
}

void TLxCheckBox::CMMouseEnter(TMessage& message) {
    FHot = true;
    Invalidate();
    message.Result = 0;
}

void TLxCheckBox::CMMouseLeave(TMessage& message) {
    FHot = false;
    Invalidate();
    message.Result = 0;
}

void TLxCheckBox::CMTextChanged(TMessage& message) {
    Invalidate();
    message.Result = 0;
}

void TLxCheckBox::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

// --- painting

// The parent paints its own client area under a transparent box.
void TLxCheckBox::PaintBackground() {
    TCanvas* canvas = Canvas();
    if (!FTransparent || !Parent() || !Parent()->HandleAllocated()) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ClientRect());
        return;
    }
    const HDC dc = canvas->Handle();
    const int saved = SaveDC(dc);
    POINT origin{};
    SetWindowOrgEx(dc, Left(), Top(), &origin);
    SendMessageW(Parent()->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(Parent()->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    RestoreDC(dc, saved);
}

void TLxCheckBox::PaintBox() {
    TCanvas* canvas = Canvas();
    const TThemeApi& theme = Services().ThemeApi();
    const TSystemFacts facts = Services().SystemFacts();
    const bool themed = FWinXP && facts.VisualStyles && facts.ComCtlMajor >= 6 && theme.OpenThemeData;
    const bool right = FAlignment == taRightJustify;
    const Integer h = ClientHeight();
    if (HTHEME data = themed ? theme.OpenThemeData(Handle(), L"button") : nullptr) {
        const Integer x = right ? ClientWidth() - 15 : 0;
        const Integer y = FButtonVertAlign == tlTop ? 4 : FButtonVertAlign == tlCenter ? h / 2 - 6 : h - 14;
        const int base = FState == cbChecked ? CBS_CHECKEDNORMAL : FState == cbGrayed ? CBS_MIXEDNORMAL : CBS_UNCHECKEDNORMAL;
        const int offset = !Enabled() ? 3 : FPressed ? 2 : FHot ? 1 : 0;
        RECT box{x, y, x + 14, y + 14};
        theme.DrawThemeBackground(data, canvas->Handle(), BP_CHECKBOX, base + offset, &box, nullptr);
        theme.CloseThemeData(data);
        return;
    }
    const Integer x = right ? ClientWidth() - 13 : 0;
    const Integer y = FButtonVertAlign == tlTop ? 4 : FButtonVertAlign == tlCenter ? h / 2 - 6 : h - 17;
    RECT box{x, y, x + 13, y + 13};
    UINT state = DFCS_BUTTONCHECK;
    if (FState != cbUnchecked) state |= DFCS_CHECKED;
    if (FState == cbGrayed || !Enabled()) state |= DFCS_INACTIVE;
    DrawFrameControl(canvas->Handle(), &box, DFC_BUTTON, state);
}

void TLxCheckBox::PaintCaption() {
    TCanvas* canvas = Canvas();
    RECT r = ClientRect();
    if (FAlignment == taRightJustify) {
        r.left = 6;
        r.right -= 9;
    } else {
        r.left += 9 + 6;
    }
    r.top += 4;
    const std::wstring caption = ToWin(Caption());
    const UINT flags = DT_LEFT | DT_TOP | DT_SINGLELINE | (FEllipsis ? DT_END_ELLIPSIS : 0);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    if (!Enabled()) {
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(canvas->Handle(), RGB(255, 255, 255));
        DrawTextW(canvas->Handle(), caption.c_str(), Integer(caption.size()), &shadow, flags);
        SetTextColor(canvas->Handle(), RGB(128, 128, 128));
    } else {
        SetTextColor(canvas->Handle(), ColorToRGB(Font()->Color()));
    }
    DrawTextW(canvas->Handle(), caption.c_str(), Integer(caption.size()), &r, flags);
    if (!FFocused) return;
    RECT text = r;
    DrawTextW(canvas->Handle(), caption.c_str(), Integer(caption.size()), &text, flags | DT_CALCRECT);
    RECT focus{text.left - 2, text.top, text.right + 1, text.bottom + 1};
    canvas->DrawFocusRect(focus);
}

void TLxCheckBox::Paint() {
    Canvas()->Font()->Assign(Font());
    PaintBackground();
    PaintBox();
    PaintCaption();
}
