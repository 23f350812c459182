// DropDownWindowsGx.cpp - placing drop-downs, the size grip, the drop-down and MRU list boxes and the
// drop-down calendar.
#include "dbgrid/tools/DropDownWindowsGx.h"

#include <algorithm>

#include "dbgrid/tools/ButtonFacesGx.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TSizeGripGx)
HX_CLASS_IMPL(TPopupListboxGx)
HX_CLASS_IMPL(TMRUListboxGx)
HX_CLASS_IMPL(TPopupMonthCalendarGx)

// ---- placing

POINT PlaceDropDownRect(const RECT& host, TWinControl* dropDown, Integer alignment) {
    const RECT work = Services().WorkArea(POINT{(host.left + host.right) / 2, (host.top + host.bottom) / 2});
    Integer width = dropDown->Width();
    Integer height = dropDown->Height();
    const Integer below = work.bottom - host.bottom;
    const Integer above = host.top - work.top;
    const bool fitsBelow = height <= below;
    const bool fitsAbove = height <= above;
    POINT point{};
    if ((!fitsBelow && fitsAbove) || (!fitsBelow && !fitsAbove && above > below)) {
        height = std::min(height, above);
        point.y = host.top - height;
        dropDown->Perform(WM_MOVEGRIPGX, 2);
    } else {
        height = std::min(height, below);
        point.y = host.bottom;
        dropDown->Perform(WM_MOVEGRIPGX, 3);
    }
    width = std::min<Integer>(width, work.right - work.left);
    switch (alignment) {
        case 1:
            point.x = host.right - width;
            break;
        case 2:
            point.x = host.left + (host.right - host.left - width) / 2;
            break;
        default:
            point.x = host.left;
            break;
    }
    if (point.x + width > work.right) {
        point.x = work.right - width;
        dropDown->Perform(WM_MOVEGRIPGX, 0);
    } else if (point.x < work.left) {
        point.x = work.left;
        dropDown->Perform(WM_MOVEGRIPGX, 1);
    } else {
        dropDown->Perform(WM_MOVEGRIPGX, alignment == 1 ? 0 : 1);
    }
    if (width != dropDown->Width() || height != dropDown->Height())
        dropDown->SetBounds(dropDown->Left(), dropDown->Top(), width, height);
    return point;
}

POINT PlaceDropDownWindow(TControl* host, TWinControl* dropDown, Integer alignment) {
    const POINT topLeft = host->ClientToScreen(POINT{0, 0});
    const RECT hostRect{topLeft.x, topLeft.y, topLeft.x + host->Width(), topLeft.y + host->Height()};
    return PlaceDropDownRect(hostRect, dropDown, alignment);
}

void ShowDropDownAt(TWinControl* dropDown, POINT point) {
    // A window made while it is to be visible is shown activated: made hidden, it never takes the focus.
    dropDown->HandleNeeded();
    dropDown->SetBounds(point.x, point.y, dropDown->Width(), dropDown->Height());
    dropDown->SetVisible(true);
    SetWindowPos(dropDown->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void HideDropDown(TWinControl* dropDown) { dropDown->SetVisible(false); }

bool DropDownShowing(TWinControl* dropDown) {
    return dropDown->HandleAllocated() && IsWindowVisible(dropDown->Handle());
}

bool KeyDownWaiting() {
    MSG message;
    return PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) != 0;
}

// ---- TSizeGripGx

const TMessageMap& TSizeGripGx::StaticMessageMap() {
    static const TMessageMap map(&TCustomControl::StaticMessageMap(),
                                 {HX_ON(WM_WINDOWPOSCHANGED, TSizeGripGx, WMWindowPosChanged)});
    return map;
}

TSizeGripGx::TSizeGripGx(TComponent* owner) : TCustomControl(owner) {
    FWidth = GetSystemMetrics(SM_CXVSCROLL);
    FHeight = GetSystemMetrics(SM_CYVSCROLL);
    FColor = clBtnFace;
    FParentColor = false;
    FCursor = crSizeNWSE;
    FControlStyle |= Bit(csOpaque);
}

void TSizeGripGx::CreateWnd() {
    TCustomControl::CreateWnd();
    ApplyRegion();
}

void TSizeGripGx::SetPosition(TGripPositionGx value) {
    if (value == FPosition) return;
    FPosition = value;
    SetCursor(value == gpBottomRightGx || value == gpTopLeftGx ? crSizeNWSE : crSizeNESW);
    if (HandleAllocated()) RecreateWnd();
    UpdateGripPlace();
}

void TSizeGripGx::SetTriangleWindow(bool value) {
    if (value == FTriangleWindow) return;
    FTriangleWindow = value;
    if (HandleAllocated()) ApplyRegion();
}

void TSizeGripGx::ShowGrip(bool visible) {
    SetVisible(visible);
    if (visible) UpdateGripPlace();
}

void TSizeGripGx::UpdateGripPlace() {
    if (!FParent) return;
    const RECT client = FParent->ClientRect();
    const Integer left = RightSide() ? client.right - FWidth : 0;
    const Integer top = BottomSide() ? client.bottom - FHeight : 0;
    FInternalMove = true;
    SetBounds(left, top, FWidth, FHeight);
    FInternalMove = false;
}

void TSizeGripGx::MoveGripCorner(Integer direction) {
    static const TGripPositionGx kMoves[4][4] = {
        // from TL, TR, BR, BL
        {gpTopLeftGx, gpTopLeftGx, gpBottomLeftGx, gpBottomLeftGx},       // to the left
        {gpTopRightGx, gpTopRightGx, gpBottomRightGx, gpBottomRightGx},   // to the right
        {gpTopLeftGx, gpTopRightGx, gpTopRightGx, gpTopLeftGx},           // to the top
        {gpBottomLeftGx, gpBottomRightGx, gpBottomRightGx, gpBottomLeftGx},  // to the bottom
    };
    if (direction < 0 || direction > 3) return;
    SetPosition(kMoves[direction][FPosition]);
}

void TSizeGripGx::WMWindowPosChanged(TMessage& message) {
    TCustomControl::WMWindowPosChanged(message);
    if (!FInternalMove && !FDragging) UpdateGripPlace();
}

// The right triangle in the corner, its hypotenuse facing the parent's inside.
void TSizeGripGx::ApplyRegion() {
    if (!FTriangleWindow) {
        SetWindowRgn(Handle(), nullptr, TRUE);
        return;
    }
    const Integer w = FWidth, h = FHeight;
    POINT points[3];
    switch (FPosition) {
        case gpTopLeftGx:
            points[0] = {0, 0}, points[1] = {w, 0}, points[2] = {0, h};
            break;
        case gpTopRightGx:
            points[0] = {0, 0}, points[1] = {w, 0}, points[2] = {w, h};
            break;
        case gpBottomLeftGx:
            points[0] = {0, 0}, points[1] = {w, h}, points[2] = {0, h};
            break;
        default:
            points[0] = {w, 0}, points[1] = {w, h}, points[2] = {0, h};
            break;
    }
    SetWindowRgn(Handle(), CreatePolygonRgn(points, 3, WINDING), TRUE);
}

void TSizeGripGx::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(ClientRect());
    const Integer w = FWidth, h = FHeight;
    static const TColor kColors[4] = {clBtnHighlight, clBtnShadow, clBtnShadow, clBtnFace};
    const bool mirrorX = !RightSide(), mirrorY = !BottomSide();
    for (Integer offset = 0; offset < w + h; offset += 4)
        for (Integer line = 0; line < 4; ++line) {
            canvas->Pen()->SetColor(kColors[line]);
            const Integer d = offset + line;
            POINT a{w - 1 - d, h - 1}, b{w - 1, h - 1 - d};
            if (mirrorX) a.x = w - 1 - a.x, b.x = w - 1 - b.x;
            if (mirrorY) a.y = h - 1 - a.y, b.y = h - 1 - b.y;
            canvas->MoveTo(a.x, a.y);
            canvas->LineTo(b.x, b.y);
        }
}

void TSizeGripGx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !FParent) return;
    FDragging = true;
    FStart = ClientToScreen(POINT{x, y});
    FParentRect = FParent->BoundsRect();
    FParentClient = SIZE{FParent->ClientWidth(), FParent->ClientHeight()};
}

void TSizeGripGx::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    if (!FDragging || !FParent) return;
    const POINT now = ClientToScreen(POINT{x, y});
    const RECT work = Services().WorkArea(now);
    RECT bounds = FParentRect;
    const Integer dx = now.x - FStart.x;
    const Integer dy = now.y - FStart.y;
    if (RightSide())
        bounds.right = std::min<Integer>(work.right, bounds.right + dx);
    else
        bounds.left = std::max<Integer>(work.left, bounds.left + dx);
    if (BottomSide())
        bounds.bottom = std::min<Integer>(work.bottom, bounds.bottom + dy);
    else
        bounds.top = std::max<Integer>(work.top, bounds.top + dy);
    const SIZE before{FParent->ClientWidth(), FParent->ClientHeight()};
    FParent->SetBoundsRect(bounds);
    // A parent that keeps whole rows may have refused part of the move: keep the edge that stayed.
    if (!RightSide() || !BottomSide()) {
        RECT actual = FParent->BoundsRect();
        if (!RightSide()) OffsetRect(&actual, FParentRect.right - actual.right, 0);
        if (!BottomSide()) OffsetRect(&actual, 0, FParentRect.bottom - actual.bottom);
        FParent->SetBoundsRect(actual);
    }
    if ((before.cx != FParent->ClientWidth() || before.cy != FParent->ClientHeight()) && OnHostResized)
        OnHostResized(this);
    UpdateGripPlace();
}

void TSizeGripGx::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseUp(button, shift, x, y);
    FDragging = false;
}

// ---- TPopupListboxGx

const TMessageMap& TPopupListboxGx::StaticMessageMap() {
    static const TMessageMap map(&TCustomListBox::StaticMessageMap(),
                                 {HX_ON(WM_MOUSEACTIVATE, TPopupListboxGx, WMMouseActivate),
                                  HX_ON(WM_MOVEGRIPGX, TPopupListboxGx, WMMoveGrip),
                                  HX_ON(WM_SIZE, TPopupListboxGx, WMSize)});
    return map;
}

TPopupListboxGx::TPopupListboxGx(TComponent* owner) : TCustomListBox(owner) {
    SetStyle(lbOwnerDrawFixed);
    SetBorderStyle(bsNone);
    SetIntegralHeight(false);
    FVisible = false;
    FSizeGrip = new TSizeGripGx(this);
    FSizeGrip->SetParent(this);
    FSizeGrip->SetVisible(false);
    FSizeGrip->OnHostResized = TNotifyEvent::Of<&TPopupListboxGx::GripResized>(this);
    SetBevelOuter(bvRaised);
    SetBevelInner(bvRaised);
    SetBevelKind(bkTile);
    SetBevelWidth(1);
}

TPopupListboxGx::~TPopupListboxGx() = default;

void TPopupListboxGx::CreateParams(TCreateParams& params) {
    TCustomListBox::CreateParams(params);
    params.Style = (params.Style & ~(WS_CHILD | WS_HSCROLL)) | WS_POPUP | WS_CLIPCHILDREN;
    if (!Ctl3D()) params.Style |= WS_BORDER;
    params.ExStyle = (params.ExStyle & ~WS_EX_CLIENTEDGE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
}

void TPopupListboxGx::CreateWnd() {
    FBorderWidth = Ctl3D() ? 2 : 0;
    TCustomListBox::CreateWnd();
}

bool TPopupListboxGx::ShouldBeShowing() const { return FVisible && !InState(csDestroying); }

void TPopupListboxGx::GripResized(TObject*) { FResized = true; }

Integer TPopupListboxGx::FontLineHeightOf(TControl* control) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, control->Font()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

Integer TPopupListboxGx::ListBorderHeight(TPopupListboxGx* list) {
    const Integer frame = list->Ctl3D() ? 0 : 2 * GetSystemMetrics(SM_CYBORDER);
    return frame + 2 * (list->Ctl3D() ? 2 : 0);
}

Integer TPopupListboxGx::EffectiveItemHeight() const {
    const Integer height = ItemHeight();
    return height > 0 ? height : FontLineHeightOf(const_cast<TPopupListboxGx*>(this));
}

void TPopupListboxGx::FitListboxToRows(TPopupListboxGx* list, Integer rows) {
    rows = std::max(1, rows);
    list->SetBounds(list->Left(), list->Top(), list->Width(),
                    ListBorderHeight(list) + rows * list->EffectiveItemHeight());
}

void TPopupListboxGx::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    const Integer border = ListBorderHeight(this);
    const Integer itemHeight = std::max(1, EffectiveItemHeight());
    FRowCount = std::max(1, (height - border) / itemHeight);
    height = border + FRowCount * itemHeight;
    width = std::max<Integer>(width, GetSystemMetrics(SM_CXVSCROLL));
    height = std::max<Integer>(height, GetSystemMetrics(SM_CYVSCROLL));
    TCustomListBox::SetBounds(left, top, width, height);
}

// The extra items are read where they are, through the virtual list's requests; the own items wait apart
// until the extra ones are dropped again.
void TPopupListboxGx::SetExtraItems(TStrings* items) {
    FExtraItems = items;
    SetStyle(items ? lbVirtualOwnerDraw : lbOwnerDrawFixed);
    if (items) SetCount(items->Count());
}

String TPopupListboxGx::DoGetData(Integer index) {
    return FExtraItems ? FExtraItems->Get(index) : TCustomListBox::DoGetData(index);
}

TObject* TPopupListboxGx::DoGetDataObject(Integer index) {
    return FExtraItems ? FExtraItems->GetObject(index) : TCustomListBox::DoGetDataObject(index);
}

// The list box's own prefix search (first item beginning with the text, ignoring case); the extra items
// are searched one by one, as a virtual window holds no texts.
Integer TPopupListboxGx::FindItemStartingWith(const String& prefix) const {
    if (!IsVirtual())
        return HandleAllocated() ? Integer(Send(LB_FINDSTRING, WPARAM(-1), LPARAM(ToWin(prefix).c_str()))) : -1;
    for (Integer i = 0; i < Count(); ++i)
        if (AnsiSameText(Items()->Get(i).substr(0, prefix.size()), prefix)) return i;
    return -1;
}

void TPopupListboxGx::DrawItem(Integer index, const RECT& rect, TOwnerDrawState state) {
    if (!FImages || OnDrawItem) return TCustomListBox::DrawItem(index, rect, state);
    TCanvas* canvas = Canvas();
    const bool rightToLeft = UseRightToLeftReading();
    const Integer area = FImages->Width() + 4;
    Integer image = index;
    if (OnGetImageIndex) OnGetImageIndex(this, index, image);
    RECT imageRect = rect;
    RECT textRect = rect;
    if (rightToLeft) {
        imageRect.left = rect.right - area;
        textRect.right = imageRect.left - 1;
    } else {
        imageRect.right = rect.left + area;
        textRect.left = rect.left + FImages->Width() + 5;
    }
    const bool selected = state & Bit(odSelected);
    canvas->Brush()->SetColor(FColor);
    canvas->FillRect(imageRect);
    DrawImageInRect(canvas->Handle(), imageRect, FImages, selected, image);
    canvas->Brush()->SetColor(selected ? clHighlight : FColor);
    canvas->Font()->SetColor(selected ? clHighlightText : Font()->Color());
    const String text = Items()->Get(index);
    const Integer x = rightToLeft ? textRect.right - canvas->TextWidth(text) - 2 : textRect.left + 2;
    canvas->TextRect(textRect, x, textRect.top, text);
    if (state & Bit(odFocused)) canvas->DrawFocusRect(textRect);
}

void TPopupListboxGx::KeyPress(char& key) {
    if (key == VK_BACK || key == VK_ESCAPE) {
        FSearchText.clear();
        return TCustomListBox::KeyPress(key);
    }
    if (static_cast<unsigned char>(key) < ' ') return TCustomListBox::KeyPress(key);
    const Cardinal now = Services().TickCount();
    if (now - FLastKeyTime > 2000) FSearchText.clear();
    FLastKeyTime = now;
    if (FSearchText.size() < 32) FSearchText += key;
    const Integer found = FindItemStartingWith(FSearchText);
    if (found >= 0) SetItemIndex(found);
    key = 0;
}

void TPopupListboxGx::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomListBox::MouseMove(shift, x, y);
    if (x == FLastMouse.x && y == FLastMouse.y) return;
    FLastMouse = POINT{x, y};
    if (shift & (ShiftBit(ssLeft) | ShiftBit(ssRight) | ShiftBit(ssMiddle))) return;
    const Integer index = ItemAtPos(POINT{x, y}, true);
    if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

bool TPopupListboxGx::DoMouseWheelDown(TShiftState, POINT) {
    SetTopIndex(TopIndex() + 1);
    return true;
}

bool TPopupListboxGx::DoMouseWheelUp(TShiftState, POINT) {
    SetTopIndex(std::max(0, TopIndex() - 1));
    return true;
}

void TPopupListboxGx::WMMouseActivate(TMessage& message) { message.Result = MA_NOACTIVATE; }

void TPopupListboxGx::WMMoveGrip(TMessage& message) { FSizeGrip->MoveGripCorner(Integer(message.WParam)); }

void TPopupListboxGx::WMSize(TMessage& message) {
    DefaultHandler(&message);
    FSizeGrip->UpdateGripPlace();
}

// ---- TMRUListboxGx

const TMessageMap& TMRUListboxGx::StaticMessageMap() {
    static const TMessageMap map(&TPopupListboxGx::StaticMessageMap(), {HX_ON(WM_SIZE, TMRUListboxGx, WMSize)});
    return map;
}

TMRUListboxGx::TMRUListboxGx(TComponent* owner) : TPopupListboxGx(owner) {
    FScrollBar = new TScrollBar(this);
    FScrollBar->SetKind(sbVertical);
    FScrollBar->SetTabStop(false);
    FScrollBar->SetVisible(false);
    FScrollBar->SetWidth(GetSystemMetrics(SM_CXVSCROLL));
    FScrollBar->SetParent(this);
    FScrollBar->OnChange = TNotifyEvent::Of<&TMRUListboxGx::ScrollBarScroll>(this);
}

void TMRUListboxGx::CreateParams(TCreateParams& params) {
    TPopupListboxGx::CreateParams(params);
    params.Style &= ~(WS_VSCROLL | WS_HSCROLL);
}

void TMRUListboxGx::UpdateScrollBar() {
    if (FLock || !HandleAllocated()) return;
    FLock = true;
    const RECT client = ClientRect();
    const Integer rows = std::max(1, Integer((client.bottom - client.top) / std::max(1, ItemHeight())));
    const bool show = Count() > rows;
    const Integer barWidth = FScrollBar->Width();
    Integer top = 0, bottom = client.bottom;
    const TGripPositionGx grip = FSizeGrip->Position();
    if (FSizeGrip->Visible() && grip == gpBottomRightGx) bottom -= FSizeGrip->Height();
    if (FSizeGrip->Visible() && grip == gpTopRightGx) top = FSizeGrip->Height();
    FScrollBar->SetBounds(client.right - barWidth, top, barWidth, std::max<Integer>(0, bottom - top));
    if (show) {
        FScrollBar->SetMax(std::max(0, Count() - 1));
        FScrollBar->SetPageSize(rows);
        FScrollBar->SetPosition(TopIndex());
    }
    FScrollBar->SetVisible(show);
    FSizeGrip->SetTriangleWindow(!(show && (grip == gpBottomRightGx || grip == gpTopRightGx)));
    FLock = false;
}

void TMRUListboxGx::ScrollBarScroll(TObject*) {
    if (FLock) return;
    SetTopIndex(FScrollBar->Position());
}

bool TMRUListboxGx::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    TPopupListboxGx::DoMouseWheelDown(shift, mousePos);
    UpdateScrollBar();
    return true;
}

bool TMRUListboxGx::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    TPopupListboxGx::DoMouseWheelUp(shift, mousePos);
    UpdateScrollBar();
    return true;
}

void TMRUListboxGx::WMSize(TMessage& message) {
    TPopupListboxGx::WMSize(message);
    UpdateScrollBar();
}

void TMRUListboxGx::WndProc(TMessage& message) {
    TPopupListboxGx::WndProc(message);
    if (message.Msg == LB_ADDSTRING || message.Msg == LB_DELETESTRING || message.Msg == LB_RESETCONTENT ||
        message.Msg == LB_SETTOPINDEX)
        UpdateScrollBar();
}

// ---- TPopupMonthCalendarGx

const TMessageMap& TPopupMonthCalendarGx::StaticMessageMap() {
    static const TMessageMap map(&TMonthCalendar::StaticMessageMap(),
                                 {HX_ON(WM_GETDLGCODE, TPopupMonthCalendarGx, WMGetDlgCode),
                                  HX_ON(WM_KILLFOCUS, TPopupMonthCalendarGx, WMKillFocus),
                                  HX_ON(WM_CLOSEUPGX, TPopupMonthCalendarGx, WMCloseUp),
                                  HX_ON(WM_MOUSEACTIVATE, TPopupMonthCalendarGx, WMMouseActivate)});
    return map;
}

TPopupMonthCalendarGx::TPopupMonthCalendarGx(TComponent* owner) : TMonthCalendar(owner) {
    FVisible = false;
    SetParentCtl3D(false);
    SetCtl3D(true);
}

void TPopupMonthCalendarGx::CreateParams(TCreateParams& params) {
    TMonthCalendar::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | (Ctl3D() ? WS_DLGFRAME : WS_BORDER);
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
}

bool TPopupMonthCalendarGx::ShouldBeShowing() const { return FVisible && !InState(csDestroying); }

SIZE TPopupMonthCalendarGx::PopupSize() {
    FBorderWidth = Ctl3D() ? 2 : 0;
    const SIZE size = MinimumSize();
    return SIZE{size.cx + 2 * FBorderWidth, size.cy + 2 * FBorderWidth};
}

void TPopupMonthCalendarGx::CloseUp(bool accept) {
    if (auto* owner = dynamic_cast<IComboEditGx*>(Owner())) owner->CloseDropDown(accept);
}

void TPopupMonthCalendarGx::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_RETURN || key == VK_ESCAPE) {
        CloseUp(key == VK_RETURN);
        key = 0;
        return;
    }
    TMonthCalendar::KeyDown(key, shift);
}

void TPopupMonthCalendarGx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const RECT client = ClientRect();
    if (x < client.left || y < client.top || x >= client.right || y >= client.bottom) return CloseUp(false);
    TMonthCalendar::MouseDown(button, shift, x, y);
}

void TPopupMonthCalendarGx::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TMonthCalendar::MouseUp(button, shift, x, y);
    const RECT client = ClientRect();
    if (x < client.left || y < client.top || x >= client.right || y >= client.bottom) return CloseUp(false);
    if (CalendarHitAccepts(HitTest(POINT{x, y}))) CloseUp(true);
}

bool CalendarHitAccepts(UINT hitCode) {
    const bool accepting = (hitCode & 1) || (hitCode & (1u << 17));
    const bool header = hitCode == MCHT_CALENDARDAY || hitCode == MCHT_TITLEBTNNEXT || hitCode == MCHT_TITLEBTNPREV ||
                        hitCode == MCHT_TITLEYEAR || hitCode == MCHT_TITLEBK;
    return accepting && !header;
}

// At an end of the range the wheel stays there.
bool TPopupMonthCalendarGx::DoMouseWheelDown(TShiftState, POINT) {
    SetDate(Clamped(Date() + 1));
    return true;
}

bool TPopupMonthCalendarGx::DoMouseWheelUp(TShiftState, POINT) {
    SetDate(Clamped(Date() - 1));
    return true;
}

void TPopupMonthCalendarGx::WMGetDlgCode(TMessage& message) {
    message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void TPopupMonthCalendarGx::WMKillFocus(TMessage& message) {
    TMonthCalendar::WMKillFocus(message);
    const HWND to = MsgOtherWindow(message);
    if (!to || !IsChild(Handle(), to)) PostMessageW(Handle(), WM_CLOSEUPGX, 0, 0);
}

void TPopupMonthCalendarGx::WMCloseUp(TMessage&) { CloseUp(false); }

void TPopupMonthCalendarGx::WMMouseActivate(TMessage& message) { message.Result = MA_NOACTIVATE; }
