// kvInnerListBox.cpp - the inner list box: forwarding to the container and the library scroll bars laid
// over the system ones.
#include "editors/kvInnerListBox.h"

#include "editors/kvContainerPopup.h"
#include "editors/kvMessageUtils.h"

HX_CLASS_IMPL(TkvCustomInnerListBox)

const TMessageMap& TkvCustomInnerListBox::StaticMessageMap() {
    static const TMessageMap map{
        &TListBox::StaticMessageMap(),
        {HX_ON(WM_GETDLGCODE, TkvCustomInnerListBox, WMGetDlgCode),
         HX_ON(WM_KILLFOCUS, TkvCustomInnerListBox, WMKillFocus), HX_ON(WM_SETFOCUS, TkvCustomInnerListBox, WMSetFocus),
         HX_ON(WM_LBUTTONDOWN, TkvCustomInnerListBox, WMLButtonDown),
         HX_ON(WM_NCCALCSIZE, TkvCustomInnerListBox, WMNCCalcSize), HX_ON(WM_NCPAINT, TkvCustomInnerListBox, WMNCPaint),
         HX_ON(WM_WINDOWPOSCHANGED, TkvCustomInnerListBox, WMWindowPosChanged),
         HX_ON(CN_DRAWITEM, TkvCustomInnerListBox, CNDrawItem),
         HX_ON(CM_MOUSEENTER, TkvCustomInnerListBox, CMMouseEnter),
         HX_ON(CM_MOUSELEAVE, TkvCustomInnerListBox, CMMouseLeave)}};
    return map;
}

TkvCustomInnerListBox::TkvCustomInnerListBox(TComponent* owner) : TListBox(owner) {
    FListCanvas = std::make_unique<TkvCanvas>(Canvas());
    FLookAndFeel = std::make_unique<TkvLookAndFeel>(this);
    FLookAndFeel->OnChanged = TkvLookAndFeelChangedEvent::Of<&TkvCustomInnerListBox::LookAndFeelUpdated>(this);
    FHorzBar = new TkvScrollBar(this);
    FVertBar = new TkvScrollBar(this);
    FVertBar->SetKind(sbVertical);
    for (TkvScrollBar* bar : {FHorzBar, FVertBar}) {
        bar->FreeNotification(this);
        bar->SetSmallChange(1);
        bar->SetVisible(false);
        bar->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel.get());
    }
    FHorzBar->OnScroll = TScrollEvent::Of<&TkvCustomInnerListBox::HorzScrolled>(this);
    FVertBar->OnScroll = TScrollEvent::Of<&TkvCustomInnerListBox::VertScrolled>(this);
    SetBorderStyle(bsNone);
    FControlStyle = (FControlStyle & ~Bit(csOpaque)) | Bit(csDoubleClicks);
    SetParentColor(false);
    SetParentFont(true);
}

TkvCustomInnerListBox::~TkvCustomInnerListBox() {
    for (TkvScrollBar* bar : {FHorzBar, FVertBar})
        if (bar) bar->LookAndFeel()->SetMasterLookAndFeel(nullptr);
    FLookAndFeel.reset();
    FListCanvas.reset();
}

void TkvCustomInnerListBox::Notification(TComponent* component, TOperation operation) {
    TListBox::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FHorzBar) FHorzBar = nullptr;
    if (component == FVertBar) FVertBar = nullptr;
}

void TkvCustomInnerListBox::LookAndFeelUpdated(TkvLookAndFeel*, TkvLookAndFeelValues) {
    if (HandleAllocated()) Invalidate();
}

// --- Forwarding to the container ---

void TkvCustomInnerListBox::Click() {
    TListBox::Click();
    if (!FContainer) return;
    if (FVertBar) FVertBar->SetPosition(TopIndex());
    FContainer->InnerClick();
}

void TkvCustomInnerListBox::DblClick() {
    TListBox::DblClick();
    if (FContainer) FContainer->InnerDblClick();
}

bool TkvCustomInnerListBox::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (FContainer && FContainer->InnerMouseWheel(shift, wheelDelta, mousePos)) return true;
    return TListBox::DoMouseWheel(shift, wheelDelta, mousePos);
}

void TkvCustomInnerListBox::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
    if (FContainer)
        FContainer->InnerDragOver(source, x + Left(), y + Top(), state, accept);
    else
        TListBox::DragOver(source, x, y, state, accept);
}

void TkvCustomInnerListBox::DragDrop(TObject* source, Integer x, Integer y) {
    if (FContainer)
        FContainer->InnerDragDrop(source, x + Left(), y + Top());
    else
        TListBox::DragDrop(source, x, y);
}

void TkvCustomInnerListBox::KeyDown(Word& key, TShiftState shift) {
    if (FContainer) FContainer->InnerKeyDown(key, shift);
    if (key != 0) TListBox::KeyDown(key, shift);
}

void TkvCustomInnerListBox::KeyPress(char& key) {
    if (FContainer) {
        if (key == '\t') key = 0;
        FContainer->InnerKeyPress(key);
        if (key == '\r') key = 0;
    }
    if (key != 0) TListBox::KeyPress(key);
}

void TkvCustomInnerListBox::KeyUp(Word& key, TShiftState shift) {
    if (FContainer) {
        if (key == VK_TAB) key = 0;
        FContainer->InnerKeyUp(key, shift);
    }
    if (key != 0) TListBox::KeyUp(key, shift);
}

void TkvCustomInnerListBox::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TListBox::MouseDown(button, shift, x, y);
    if (FContainer) FContainer->InnerMouseDownAt(button, shift, x + Left(), y + Top());
}

void TkvCustomInnerListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
    TListBox::MouseMove(shift, x, y);
    if (FContainer) FContainer->InnerMouseMove(shift, x + Left(), y + Top());
}

void TkvCustomInnerListBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TListBox::MouseUp(button, shift, x, y);
    if (FContainer) FContainer->InnerMouseUp(button, shift, x + Left(), y + Top());
}

void TkvCustomInnerListBox::DefaultHandler(void* message) {
    if (FContainer && FContainer->InnerControlDefaultHandler(*static_cast<TMessage*>(message))) return;
    TListBox::DefaultHandler(message);
}

void TkvCustomInnerListBox::WndProc(TMessage& message) {
    if (FContainer && FContainer->HandleInnerControlMessage(message)) return;
    TListBox::WndProc(message);
    switch (message.Msg) {
        case WM_SETREDRAW:
            if (message.WParam == 0) break;
            [[fallthrough]];
        case WM_WINDOWPOSCHANGED:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_DELETESTRING:
        case LB_RESETCONTENT:
        case LB_SETCURSEL:
        case LB_SETHORIZONTALEXTENT:
        case LB_SETTOPINDEX:
        case LB_SETCARETINDEX:
        case WM_MOUSEWHEEL:
        case CM_WININICHANGE:
            SyncScrollBars();
            break;
        default:
            break;
    }
}

void TkvCustomInnerListBox::InnerMouseLeave(TControl*) {
    if (FContainer) FContainer->UpdateMouseStateAtCursor(true);
}

// --- Messages ---

void TkvCustomInnerListBox::WMGetDlgCode(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (!FContainer) return;
    message.Result |= DLGC_WANTCHARS;
    if (GetAsyncKeyState(VK_CONTROL) >= 0) message.Result |= DLGC_WANTTAB;
}

void TkvCustomInnerListBox::WMKillFocus(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (FContainer && !FContainer->IsDestroyingOrClosing()) FContainer->FocusChanged();
}

void TkvCustomInnerListBox::WMSetFocus(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (!FContainer || FContainer->IsDestroyingOrClosing() || InState(csDestroying)) return;
    if (!FContainer->HandleAllocated() || MsgOtherWindow(message) != FContainer->Handle()) FContainer->FocusChanged();
}

void TkvCustomInnerListBox::WMLButtonDown(TMessage& message) {
    if (!FContainer || FContainer->DragMode() != dmAutomatic || FContainer->InState(csDesigning))
        return InheritedMessage(TListBox::StaticMessageMap(), this, message);
    const TDragMode saved = DragMode();
    SetDragMode(dmManual);
    TkvFinally restore([this, saved] { SetDragMode(saved); });
    const TShiftState shift = KeysToShiftState(MsgMouseKeys(message));
    const Integer item = ItemAtPos(MsgPoint(message), true);
    const bool multi = MultiSelect();
    if (multi && !(shift == Bit(ssShift)) && item >= 0 && Selected(item)) {
        FContainer->BeginDrag(false, -1);
        return;
    }
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (!(multi && (shift & (Bit(ssCtrl) | Bit(ssShift))))) FContainer->BeginDrag(false, -1);
}

void TkvCustomInnerListBox::WMNCCalcSize(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (!FBarsSyncing) SyncScrollBars();
}

void TkvCustomInnerListBox::WMNCPaint(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (!ScrollBarInfoAvailable() || !FHorzBar || !FVertBar || !FHorzBar->Visible() || !FVertBar->Visible()) return;
    const TRect corner = GetScrollBarCornerRect();
    HDC dc = GetWindowDC(Handle());
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(clBtnFace)));
    FillRect(dc, &corner, brush);
    DeleteObject(brush);
    ReleaseDC(Handle(), dc);
}

void TkvCustomInnerListBox::WMWindowPosChanged(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    if (InState(csDestroying) || !FHorzBar || !FVertBar || !FHorzBar->Visible() || !FVertBar->Visible()) return;
    const TRect corner = GetScrollBarCornerRect();
    HRGN region = CreateRectRgnIndirect(&corner);
    SendMessageW(Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    DeleteObject(region);
}

void TkvCustomInnerListBox::CNDrawItem(TMessage& message) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    TCanvas* canvas = Canvas();
    TkvCanvasOnDC onDC(canvas, draw->hDC);
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    if (draw->itemState & ODS_SELECTED) {
        canvas->Brush()->SetColor(clHighlight);
        canvas->Font()->SetColor(clHighlightText);
    }
    if (Integer(draw->itemID) < 0)
        canvas->FillRect(draw->rcItem);
    else
        DrawItem(Integer(draw->itemID), draw->rcItem, TOwnerDrawState(draw->itemState));
    if ((draw->itemState & ODS_FOCUS) && !OnDrawItem) canvas->DrawFocusRect(draw->rcItem);
}

void TkvCustomInnerListBox::CMMouseEnter(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    InnerMouseEnter(message.LParam ? MsgObject<TControl>(message) : this);
}

void TkvCustomInnerListBox::CMMouseLeave(TMessage& message) {
    InheritedMessage(TListBox::StaticMessageMap(), this, message);
    InnerMouseLeave(message.LParam ? MsgObject<TControl>(message) : this);
}

// --- The library scroll bars ---

TRect TkvCustomInnerListBox::GetScrollBarCornerRect() const {
    if (!FHorzBar || !FVertBar || !FHorzBar->Visible() || !FVertBar->Visible() || !Parent()) return TRect{};
    TPoint corner{FVertBar->Left(), FHorzBar->Top()};
    MapWindowPoints(Parent()->HandleAllocated() ? const_cast<TWinControl*>(Parent())->Handle() : nullptr,
                    const_cast<TkvCustomInnerListBox*>(this)->Handle(), &corner, 1);
    RECT window;
    GetWindowRect(const_cast<TkvCustomInnerListBox*>(this)->Handle(), &window);
    POINT client{0, 0};
    ::ClientToScreen(const_cast<TkvCustomInnerListBox*>(this)->Handle(), &client);
    corner.x += client.x - window.left;
    corner.y += client.y - window.top;
    return TRect{corner.x, corner.y, corner.x + FVertBar->Width(), corner.y + FHorzBar->Height()};
}

void TkvCustomInnerListBox::SyncScrollBars() {
    if (InState(csDestroying) || FBarsLockCount > 0 || !ScrollBarInfoAvailable() || !HandleAllocated()) return;
    FBarsSyncing = true;
    TkvFinally synced([this] { FBarsSyncing = false; });
    if (FHorzBar) SyncBar(FHorzBar, OBJID_HSCROLL, SB_HORZ);
    if (FVertBar) SyncBar(FVertBar, OBJID_VSCROLL, SB_VERT);
}

void TkvCustomInnerListBox::SyncBar(TkvScrollBar* bar, LONG object, Integer barKind) {
    if (Parent()) {
        SCROLLBARINFO info{};
        bool visible = false;
        TRect bounds{};
        if (GetScrollBarInfoSafe(Handle(), object, &info) &&
            !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN))) {
            TWinControl* parent = Parent();
            bar->SetEnabled(!(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) && parent->Enabled());
            const POINT topLeft = parent->ScreenToClient({info.rcScrollBar.left, info.rcScrollBar.top});
            bounds = {topLeft.x, topLeft.y, topLeft.x + RectWidth(info.rcScrollBar),
                      topLeft.y + RectHeight(info.rcScrollBar)};
            visible =
                bounds.left >= 0 && bounds.top >= 0 && RectWidth(bounds) <= Width() && RectHeight(bounds) <= Height();
        }
        if (visible) {
            bar->SetBoundsRect(bounds);
            if (bar->Parent() != Parent()) {
                TkvCountScope locked(FBarsLockCount);
                bar->SetParent(Parent());
            }
            bar->SetCtl3D(false);
            bar->BringToFront();
        } else {
            bar->SetBoundsRect({0, 0, 0, 0});
        }
        bar->SetVisible(visible);
    }
    if (!bar->Visible()) return;
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_ALL & ~SIF_TRACKPOS;
    GetScrollInfo(Handle(), barKind, &scroll);
    const Integer page = std::min<Integer>(Integer(scroll.nPage), scroll.nMax);
    bar->SetScrollParams(scroll.nMin, scroll.nMax, scroll.nPos, page, true);
}

void TkvCustomInnerListBox::HorzScrolled(TObject*, TScrollCode code, Integer& pos) {
    if (!FHorzBar || !FHorzBar->HandleAllocated()) return;
    TMessage message =
        MakeMessage(WM_HSCROLL, MAKEWPARAM(Word(code), Word(pos)), reinterpret_cast<intptr_t>(FHorzBar->Handle()));
    DefWndProc(message);
    pos = GetScrollPos(Handle(), SB_HORZ);
}

void TkvCustomInnerListBox::VertScrolled(TObject*, TScrollCode code, Integer& pos) {
    if (code == scLineUp || code == scLineDown) {
        SetTopIndex(pos);
        return;
    }
    if (!FVertBar || !FVertBar->HandleAllocated()) return;
    TMessage message =
        MakeMessage(WM_VSCROLL, MAKEWPARAM(Word(code), Word(pos)), reinterpret_cast<intptr_t>(FVertBar->Handle()));
    DefWndProc(message);
    pos = GetScrollPos(Handle(), SB_VERT);
}
