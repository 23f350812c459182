// lsgcombo.cpp - the flat combo look: the client is filled and the button face drawn before the system
// paints the rest (the button area clipped away), then the frame and the button edge go on the window DC.
#include "celltext/editors/lsgcombo.h"

#include "celltext/LxStyleIF.h"
#include "celltext/LxXPVS.h"
#include "platform/rtl/FormatText.h"
#include "platform/ui/Forms.h"

HX_COMPONENT_IMPL(TLSGCustomCombo)
HX_COMPONENT_IMPL(TLSGComboBox)

namespace {

void FrameIn(HDC dc, const RECT& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(color)));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

bool MouseButtonDown() { return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0; }

}  // namespace

String PackedVersionText(Cardinal version) {
    return Format("%d.%d.%d.%d", {version >> 24, (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF});
}

// --- TFlatComboLook

TFlatComboLook::TFlatComboLook(TCustomComboBox* combo, bool wide)
    : FCombo(combo),
      FWide(wide),
      FSavedColor(combo->Color()),
      FSavedParentColor(combo->ParentColor()),
      FButtonWidth(GetSystemMetrics(SM_CXVSCROLL) + 4) {}

void TFlatComboLook::SetFlat(bool value) {
    if (FFlat == value) return;
    FFlat = value;
    FCombo->SetCtl3D(!value);
    FCombo->Invalidate();
}

void TFlatComboLook::SetEtched(bool value) {
    if (FEtched == value) return;
    FEtched = value;
    FCombo->Invalidate();
}

void TFlatComboLook::SetButtonWidth(Integer value) {
    if (value < 14 || value > 32) return;
    FButtonWidth = value;
    FCombo->Invalidate();
}

void TFlatComboLook::SetDropWidth(Integer value) {
    FDropWidth = value;
    if (value > 0 && FCombo->HandleAllocated()) SendMessageW(FCombo->Handle(), CB_SETDROPPEDWIDTH, WPARAM(value), 0);
}

bool TFlatComboLook::ButtonPainted() const {
    return FCombo->Style() != csSimple && (FWide || !FCombo->UseRightToLeftAlignment());
}

RECT TFlatComboLook::WindowBox() const {
    RECT r;
    GetWindowRect(FCombo->Handle(), &r);
    OffsetRect(&r, -r.left, -r.top);
    return r;
}

bool TFlatComboLook::Before(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            if (!Painting()) return false;
            Paint(message);
            return true;
        case CM_ENABLEDCHANGED:
            if (FFlat) EnabledChanging();
            return false;
        case CM_MOUSEENTER:
            if (!FMouseOver && FCombo->Enabled()) {
                FMouseOver = true;
                if (Painting()) DrawBorder();
            }
            return false;
        case CM_MOUSELEAVE:
            if (FMouseOver && FCombo->Enabled()) {
                FMouseOver = false;
                if (Painting()) DrawBorder();
            }
            return false;
        default:
            return false;
    }
}

void TFlatComboLook::After(const TMessage& message) {
    switch (message.Msg) {
        case WM_NCPAINT:
        case CM_ENTER:
        case CM_EXIT:
            if (Painting() && !FCombo->InState(csDesigning) && FCombo->HandleAllocated()) DrawBorder();
            break;
        case CN_COMMAND:
            if (HIWORD(message.WParam) == CBN_DROPDOWN || HIWORD(message.WParam) == CBN_CLOSEUP) InvalidateButton();
            break;
        default:
            break;
    }
}

void TFlatComboLook::EnabledChanging() {
    if (!FCombo->Enabled()) {
        FSavedColor = FCombo->Color();
        FSavedParentColor = FCombo->ParentColor();
        FCombo->SetParentColor(true);
    } else {
        FCombo->SetParentColor(FSavedParentColor);
        FCombo->SetColor(FSavedColor);
    }
}

void TFlatComboLook::InvalidateButton() {
    if (!FCombo->HandleAllocated()) return;
    RECT r;
    GetClientRect(FCombo->Handle(), &r);
    r.left = r.right - FButtonWidth;
    InvalidateRect(FCombo->Handle(), &r, FALSE);
}

void TFlatComboLook::Paint(TMessage& message) {
    HWND wnd = FCombo->Handle();
    PAINTSTRUCT paint{};
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    const bool begun = !dc;
    if (begun) dc = BeginPaint(wnd, &paint);
    if (FCombo->Style() != csSimple) {
        RECT client;
        GetClientRect(wnd, &client);
        HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(FCombo->Color())));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        if (ButtonPainted()) PaintButtonFace(dc);
    }
    TMessage rest = MakeMessage(WM_PAINT, reinterpret_cast<uintptr_t>(dc));
    FCombo->DefaultHandler(&rest);
    if (begun) EndPaint(wnd, &paint);
    DrawBorder();
}

void TFlatComboLook::PaintButtonFace(HDC dc) {
    const Integer clientWidth = FCombo->ClientWidth(), clientHeight = FCombo->ClientHeight();
    RECT r = WindowBox();
    r.left = clientWidth - FButtonWidth;
    if (FIsWinXP && XPVSCanDraw()) {
        InflateRect(&r, -1, -1);
        const TXPVisualStyles& vs = XPVS();
        if (HTHEME theme = vs.OpenThemeData(FCombo->Handle(), L"combobox")) {
            vs.DrawThemeBackground(theme, dc, 1, MouseButtonDown() ? 3 : 1, &r, nullptr);
            vs.CloseThemeData(theme);
        }
        return;
    }
    if (FWide) {
        InflateRect(&r, -1, -1);
    } else {
        InflateRect(&r, 0, -1);
        OffsetRect(&r, -2, 1);
    }
    DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
    ExcludeClipRect(dc, clientWidth - FButtonWidth - 4, 0, clientWidth + 2, clientHeight);
}

void TFlatComboLook::DrawBorder() {
    HDC dc = GetWindowDC(FCombo->Handle());
    RECT r = WindowBox();
    const TColor parentColor = FCombo->Parent() ? FCombo->Parent()->Color() : clBtnFace;
    FrameIn(dc, r, parentColor);
    if (FWide) {
        InflateRect(&r, -1, -1);
        FrameIn(dc, r, parentColor);
        InflateRect(&r, -1, -1);
        FrameIn(dc, r, FCombo->Color());
    } else if (!(FIsWinXP && IsComCtl32V6())) {
        InflateRect(&r, -1, -1);
        FrameIn(dc, r, parentColor);
    }
    if (ButtonPainted() && (FWide || !FIsWinXP)) PaintButtonEdge(dc);
    ReleaseDC(FCombo->Handle(), dc);
}

void TFlatComboLook::PaintButtonEdge(HDC dc) {
    const Integer clientWidth = FCombo->ClientWidth(), clientHeight = FCombo->ClientHeight();
    ExcludeClipRect(dc, clientWidth - FButtonWidth + 4, 4, clientWidth - 4, clientHeight - 4);
    RECT r = WindowBox();
    r.left = clientWidth - FButtonWidth - (FWide ? 2 : 4);
    InflateRect(&r, -2, -2);
    r.bottom += 2;
    r.right += 1;
    const UINT edge = FEtched ? EDGE_ETCHED : EDGE_RAISED;
    if (!FWide) {
        DrawEdge(dc, &r, edge, BF_RECT);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
        return;
    }
    TCustomForm* form = FCombo->GetParentForm();
    const bool hot =
        FMouseOver || (form && form->ActiveControl() == FCombo) || (FCombo->InState(csDesigning) && FCombo->Enabled());
    if (hot) {
        DrawEdge(dc, &r, edge, BF_RECT | (FCombo->DroppedDown() ? BF_FLAT : 0));
        return;
    }
    InflateRect(&r, 0, -1);
    r.right -= 1;
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(dc, &r, face);
}

// --- TLSGCustomCombo

String TLSGCustomCombo::Version() const { return PackedVersionText(VersionNumber()); }

void TLSGComboBox::Describe(TClassInfoBuilder& b) {
    DescribeLook<TLSGComboBox>(b);
    b.Property("Version", &TLSGCustomCombo::Version, &TLSGCustomCombo::SetVersion);
}
