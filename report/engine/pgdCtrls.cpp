// pgdCtrls.cpp - the scroll window, the flat combo box and the toolbar panel.
#include "report/engine/pgdCtrls.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/ui/ControlMessages.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TpgdScrollWin)
HX_CLASS_IMPL(TpgdCustomComboBox)
HX_COMPONENT_IMPL(TpgdComboBox)
HX_COMPONENT_IMPL(TpgdTBPanel)

// --- scroll window ---

void TpgdScrollWin::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL;
    if (FBorderStyle != bsSingle) return;
    if (Ctl3D())
        params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        params.Style |= WS_BORDER;
}

void TpgdScrollWin::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

void TpgdScrollWin::Paint() {
    Canvas()->Brush()->SetColor(Color());
    const RECT r = ClientRect();
    Canvas()->FillRect(r);
}

void TpgdScrollWin::UpdateBar(int bar, const TBar& values) {
    if (!HandleAllocated()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = values.Range < values.Page ? 0 : values.Range;
    info.nPage = UINT(std::max(values.Page, 0));
    info.nPos = values.Position;
    info.nTrackPos = values.Position;
    FlatSB_SetScrollInfo(Handle(), bar, &info, TRUE);
}

void TpgdScrollWin::SetPosition(int bar, Integer value) {
    TBar& values = bar == SB_HORZ ? FHorz : FVert;
    value = std::max(std::min(value, values.Range - values.Page), 0);
    if (value == values.Position) return;
    values.Position = value;
    if (HandleAllocated()) FlatSB_SetScrollPos(Handle(), bar, value, TRUE);
    if (bar == SB_HORZ)
        HorzPositionChanged();
    else
        VertPositionChanged();
}

void TpgdScrollWin::SetHorzPosition(Integer value) { SetPosition(SB_HORZ, value); }
void TpgdScrollWin::SetVertPosition(Integer value) { SetPosition(SB_VERT, value); }

void TpgdScrollWin::SetHorzRange(Integer value) {
    FHorz.Range = value;
    UpdateBar(SB_HORZ, FHorz);
}

void TpgdScrollWin::SetVertRange(Integer value) {
    FVert.Range = value;
    UpdateBar(SB_VERT, FVert);
}

void TpgdScrollWin::SetHorzPage(Integer value) {
    FHorz.Page = value;
    SetHorzRange(FHorz.Range);
}

void TpgdScrollWin::SetVertPage(Integer value) {
    FVert.Page = value;
    SetVertRange(FVert.Range);
}

void TpgdScrollWin::Scroll(int bar, TMessage& message) {
    const TBar& values = bar == SB_HORZ ? FHorz : FVert;
    Integer position = values.Position;
    switch (LOWORD(message.WParam)) {
        case SB_LINELEFT: position -= SmallChange; break;
        case SB_LINERIGHT: position += SmallChange; break;
        case SB_PAGELEFT: position -= LargeChange; break;
        case SB_PAGERIGHT: position += LargeChange; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            position = FlatSB_GetScrollInfo(Handle(), bar, &info) ? info.nTrackPos : Integer(HIWORD(message.WParam));
            break;
        }
        case SB_LEFT: position = 0; break;
        case SB_RIGHT: position = values.Range; break;
        default: return;
    }
    SetPosition(bar, position);
}

void TpgdScrollWin::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_ERASEBKGND: message.Result = 1; return;
        case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; return;
        case WM_HSCROLL: Scroll(SB_HORZ, message); return;
        case WM_VSCROLL: Scroll(SB_VERT, message); return;
        default: TCustomControl::WndProc(message);
    }
}

// --- combo box ---

TColor pgdCtrls::MixColors(TColor c1, TColor c2, Integer w) {
    auto rgb = [](TColor c) -> COLORREF { return c < 0 ? GetSysColor(c & 0xFF) : COLORREF(c); };
    const COLORREF a = rgb(c1), b = rgb(c2);
    const Integer base = w < 100 ? 100 : 1000;
    auto mix = [&](Integer x, Integer y) { return (x * w + y * (base - w) + base / 2) / base; };
    return TColor(RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b))));
}

TpgdCustomComboBox::TpgdCustomComboBox(TComponent* owner) : TCustomComboBox(owner) {
    SetWidth(100);
    MeasureItemHeight();
}

void TpgdCustomComboBox::MeasureItemHeight() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    SetItemHeight(metrics.tmHeight);
}

void TpgdCustomComboBox::CreateParams(TCreateParams& params) {
    TCustomComboBox::CreateParams(params);
    params.Style &= ~DWORD(CBS_SIMPLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE);
    params.Style |= CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
}

void TpgdCustomComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    if (EditHandle()) SendMessageW(EditHandle(), EM_SETREADONLY, FReadOnly, 0);
}

void TpgdCustomComboBox::SetReadOnly(bool value) {
    FReadOnly = value;
    if (HandleAllocated() && EditHandle()) SendMessageW(EditHandle(), EM_SETREADONLY, value, 0);
}

Integer TpgdCustomComboBox::ListHeight() const {
    const Integer count = Items()->Count();
    if (ItemHeight() > 0 && DropDownCount() > 0 && count > 0) return ItemHeight() * std::min(DropDownCount(), count) + 2;
    return ItemHeight() + 2;
}

Integer TpgdCustomComboBox::WidthForItems() const {
    const HDC dc = ThreadMeasuringDC();
    const HGDIOBJ previous = SelectObject(dc, Font()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    Integer widest = 0;
    for (Integer i = 0; i < Items()->Count(); ++i) {
        const std::wstring text = ToWin(Items()->Get(i));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest = std::max<Integer>(widest, size.cx);
    }
    SelectObject(dc, previous);
    // Two average letters hold the edit's margins and its frame, a few pixels each, whatever the font.
    return widest + 2 * metrics.tmAveCharWidth + EditRoom();
}

void TpgdCustomComboBox::ListWndProc(TMessage& message) {
    if (message.Msg == WM_WINDOWPOSCHANGING) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(message.LParam);
        pos->cx = FListWidth > 0 ? FListWidth : Width();
        pos->cy = ListHeight();
        message.Result = 0;
        return;
    }
    if (message.Msg == LB_SETTOPINDEX && ItemIndex() <= DropDownCount()) return;
    TCustomComboBox::ListWndProc(message);
}

bool TpgdCustomComboBox::IsHot() const {
    return InState(csDesigning) || DroppedDown() || (EditHandle() && GetFocus() == EditHandle()) || FMouseInside;
}

void TpgdCustomComboBox::DrawImage(HDC dc, RECT area, Integer) {
    if (EditOffset <= 0) return;
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

namespace {

void FrameColor(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

void FillColor(HDC dc, RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Line(HDC dc, Integer x0, Integer y0, Integer x1, Integer y1, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

void TpgdCustomComboBox::PaintButton(HDC dc, TButtonState state) {
    const RECT button{Width() - ButtonWidth - 3, 1, Width() - 1, Height() - 1};
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    COLORREF arrow = GetSysColor(COLOR_BTNTEXT), separator = highlight;
    if (state == bsNormal) {
        FillColor(dc, button, GetSysColor(COLOR_BTNFACE));
        FrameColor(dc, button, GetSysColor(COLOR_WINDOW));
        separator = GetSysColor(COLOR_WINDOW);
    } else {
        FillColor(dc, button, COLORREF(MixColors(clHighlight, clWindow, state == bsHot ? 30 : 50)));
        if (state == bsPressed) arrow = GetSysColor(COLOR_CAPTIONTEXT);
    }
    Line(dc, Width() - ButtonWidth - 4, 1, Width() - ButtonWidth - 4, Height() - 1, separator);
    const Integer x = ButtonWidth / 2 + Width() - ButtonWidth - 4, y = (Height() - 4) / 2 + 1;
    for (Integer i = 0; i < 3; ++i) Line(dc, x + i, y + i, x + 5 - i, y + i, arrow);
}

void TpgdCustomComboBox::PaintFrameAndButton(bool hot) {
    if (!HandleAllocated()) return;
    HDC dc = GetWindowDC(Handle());
    RECT r;
    GetWindowRect(Handle(), &r);
    OffsetRect(&r, -r.left, -r.top);
    FrameColor(dc, r, GetSysColor(hot ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    InflateRect(&r, -1, -1);
    FrameColor(dc, r, GetSysColor(COLOR_WINDOW));
    InflateRect(&r, -1, -1);
    r.right -= ButtonWidth + 2;
    FrameColor(dc, r, GetSysColor(COLOR_WINDOW));
    PaintButton(dc, !hot ? bsNormal : DroppedDown() ? bsPressed : bsHot);
    ReleaseDC(Handle(), dc);
}

void TpgdCustomComboBox::PaintDisabled(HDC dc) {
    RECT client = ClientRect();
    FillColor(dc, client, GetSysColor(COLOR_BTNFACE));
    FrameColor(dc, client, GetSysColor(COLOR_BTNSHADOW));
    const Integer x = ButtonWidth / 2 + Width() - ButtonWidth - 4, y = (Height() - 4) / 2 + 1;
    for (Integer i = 0; i < 3; ++i) Line(dc, x + i, y + i, x + 5 - i, y + i, GetSysColor(COLOR_GRAYTEXT));
}

void TpgdCustomComboBox::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_WINDOWPOSCHANGING:
            if (EditHandle())
                MoveWindow(EditHandle(), EditOffset + 3, 3, Width() - EditRoom(), Height() - 6, TRUE);
            break;
        case WM_SETTEXT: Invalidate(); break;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            FMouseInside = message.Msg == CM_MOUSEENTER;
            if (Enabled() && !DroppedDown() && GetFocus() != EditHandle()) PaintFrameAndButton(FMouseInside);
            break;
        case CM_ENABLEDCHANGED: Invalidate(); break;
        case CM_FONTCHANGED:
            TCustomComboBox::WndProc(message);
            MeasureItemHeight();
            if (HandleAllocated()) RecreateWnd();
            return;
        default: break;
    }
    TCustomComboBox::WndProc(message);
    if (message.Msg == WM_PAINT && HandleAllocated()) {
        if (Enabled()) {
            HDC dc = GetDC(Handle());
            DrawImage(dc, RECT{3, 3, EditOffset + 3, Height() - 3}, ItemIndex());
            ReleaseDC(Handle(), dc);
            PaintFrameAndButton(IsHot());
        } else {
            HDC dc = GetDC(Handle());
            PaintDisabled(dc);
            ReleaseDC(Handle(), dc);
        }
    }
    if (message.Msg == WM_COMMAND && HIWORD(message.WParam) == CBN_CLOSEUP) PaintFrameAndButton(true);
}

void TpgdComboBox::Describe(TClassInfoBuilder& b) {
    b.Property("ListWidth", &TpgdComboBox::ListWidth, &TpgdComboBox::SetListWidth).Default(0);
    b.Property("ReadOnly", &TpgdComboBox::ReadOnly, &TpgdComboBox::SetReadOnly).Default(false);
}

// --- toolbar panel ---

TpgdTBPanel::TpgdTBPanel(TComponent* owner) : TPanel(owner) {
    SetAlign(alLeft);
    SetWidth(8);
    SetHeight(8);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
}

void TpgdTBPanel::SetParent(TWinControl* parent) {
    TPanel::SetParent(parent);
    if (InState(csDestroying) || !parent || !parent->Is<TPanel>()) return;
    TWinControl* outer = parent->Parent();
    SetAlign(outer && (outer->Align() == alLeft || outer->Align() == alRight) ? alTop : alLeft);
}

void TpgdTBPanel::Paint() {
    Canvas()->Brush()->SetColor(clBtnFace);
    Canvas()->FillRect(ClientRect());
    if (!InState(csDesigning)) return;
    Canvas()->Pen()->SetColor(clBtnShadow);
    Canvas()->Pen()->SetStyle(psDot);
    Canvas()->Brush()->SetStyle(bsClear);
    const RECT r = ClientRect();
    Canvas()->Rectangle(r.left, r.top, r.right, r.bottom);
}
