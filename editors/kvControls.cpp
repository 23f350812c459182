// kvControls.cpp - TkvControl: window procedure under an object link, mouse presses with focus and
// in-control drag start, context menus, key shortcuts of popup menus, border painting and notifications.
//
//   in-control drag:  none --left press where DragOperationAllowedAt--> starting
//                     starting --move out of the drag threshold--> in process    [BeginDragOperation]
//                     any --mouse up, Escape, WM_CANCELMODE--> none             [FinishDragOperation]
#include "editors/kvControls.h"

#include <algorithm>

#include "editors/kvMessageUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

TDragObject* gCurrentDragObject = nullptr;

TShiftState ShiftOfKeys(uintptr_t keys) { return KeysToShiftState(keys); }

}  // namespace

TDragObject* GetCurrentDragObject() { return gCurrentDragObject; }

HX_CLASS_IMPL_DESCRIBED(TkvControl)

const TMessageMap& TkvControl::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(WM_CANCELMODE, TkvControl, WMCancelMode), HX_ON(WM_CONTEXTMENU, TkvControl, WMContextMenu),
         HX_ON(WM_ERASEBKGND, TkvControl, WMEraseBkgnd), HX_ON(WM_GETDLGCODE, TkvControl, WMGetDlgCode),
         HX_ON(WM_NCCALCSIZE, TkvControl, WMNCCalcSize), HX_ON(WM_PAINT, TkvControl, WMPaint),
         HX_ON(WM_SETCURSOR, TkvControl, WMSetCursor), HX_ON(CM_COLORCHANGED, TkvControl, CMColorChanged),
         HX_ON(CM_CURSORCHANGED, TkvControl, CMCursorChanged), HX_ON(CM_DESIGNHITTEST, TkvControl, CMDesignHitTest),
         HX_ON(CM_FONTCHANGED, TkvControl, CMFontChanged), HX_ON(CM_MOUSEENTER, TkvControl, CMMouseEnter),
         HX_ON(CM_MOUSELEAVE, TkvControl, CMMouseLeave), HX_ON(CM_TEXTCHANGED, TkvControl, CMTextChanged),
         HX_ON(CM_VISIBLECHANGED, TkvControl, CMVisibleChanged), HX_ON(CN_KEYDOWN, TkvControl, CNKeyDown),
         HX_ON(CN_SYSKEYDOWN, TkvControl, CNKeyDown), HX_ON(KVM_METRICSCHANGED, TkvControl, KVMMetricsChanged)}};
    return map;
}

void TkvControl::Describe(TClassInfoBuilder& b) {
    b.Property("PopupMenu", &TkvControl::PopupMenuComponent, &TkvControl::SetPopupMenuComponent);
    b.Property("LookAndFeel", &TkvControl::LookAndFeel, &TkvControl::SetLookAndFeel);
    b.Property("ParentBackground", &TkvControl::ParentBackground, &TkvControl::SetParentBackground).Default(1);
    b.Property("OnFocusChanged", &TkvControl::OnFocusChanged, &TkvControl::OnFocusChanged);
    b.Property("OnMouseEnter", &TkvControl::OnMouseEnter, &TkvControl::OnMouseEnter);
    b.Property("OnMouseLeave", &TkvControl::OnMouseLeave, &TkvControl::OnMouseLeave);
}

TkvControl::TkvControl(TComponent* owner) : TCustomControl(owner) {
    FKvCanvas = std::make_unique<TkvCanvas>(Canvas());
    FNormalCursor = Cursor();
    FLookAndFeel = std::make_unique<TkvLookAndFeel>(this);
    FLookAndFeel->OnChanged = TkvLookAndFeelChangedEvent::Of<&TkvControl::LookAndFeelUpdated>(this);
    SetTabStop(true);
    SetParentBackground(true);
}

void TkvControl::AfterConstruction() {
    TCustomControl::AfterConstruction();
    CompleteConstruction();
}

// The steps that ask the descendant (its class answers once the object is whole). Controls made by a plain
// new or read from a form resource get no AfterConstruction, so the window's creation completes them too.
void TkvControl::CompleteConstruction() {
    if (FConstructionCompleted) return;
    FConstructionCompleted = true;
    if (UsesDragImages()) FControlStyle |= Bit(csDisplayDragImage);
    CreateScrollBars();
}

void TkvControl::BeforeDestruction() {
    if (!InState(csDestroying)) Destroying();
    TCustomControl::BeforeDestruction();
}

TkvControl::~TkvControl() {
    DestroyScrollBars();
    FFontListeners.clear();
    FDragOperation.reset();
    FExtraCanvas.reset();
    FKvCanvas.reset();
    FLookAndFeel.reset();
    ClearObjectLinks(this);
}

void TkvControl::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenuComponent) FPopupMenuComponent = nullptr;
}

void TkvControl::SetPopupMenuComponent(TComponent* value) {
    if (value && !value->Is<TPopupMenu>() && !dynamic_cast<IkvPopupMenu*>(value)) value = nullptr;
    if (value == FPopupMenuComponent) return;
    if (FPopupMenuComponent) FPopupMenuComponent->RemoveFreeNotification(this);
    FPopupMenuComponent = value;
    if (value) value->FreeNotification(this);
}

void TkvControl::SetBorderKind(Byte value) {
    if (value == FBorderKind) return;
    FBorderKind = value;
    Invalidate();
    GeometryChanged();
}

void TkvControl::SetParentBackground(bool value) {
    const TControlStyle own = Bit(csOpaque), parent = Bit(csParentBackground);
    FControlStyle = value ? (FControlStyle | parent) & ~own : (FControlStyle | own) & ~parent;
    Invalidate();
}

void TkvControl::AddFontListener(IkvFontListener* listener) {
    if (std::find(FFontListeners.begin(), FFontListeners.end(), listener) == FFontListeners.end())
        FFontListeners.push_back(listener);
}

void TkvControl::RemoveFontListener(IkvFontListener* listener) { std::erase(FFontListeners, listener); }

void TkvControl::InvalidateArea(const TRect& r, bool erase) {
    if (HandleAllocated()) InvalidateRect(FHandle, &r, erase);
}

bool TkvControl::CopyKeyDown() { return GetAsyncKeyState(VK_CONTROL) < 0; }

// --- Window procedure ---

void TkvControl::WndProc(TMessage& message) {
    TkvObjectLinkGuard link(this);
    const bool isPress = message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK;
    POINT point = MsgPoint(message);
    if ((message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) && (Width() > 0x8000 || Height() > 0x8000)) {
        GetCursorPos(&point);
        point = ScreenToClient(point);
    }
    const bool designing = InState(csDesigning);
    if (isPress && !ActiveDragObject() &&
        ((designing && DesignMouseWanted(point.x, point.y, Bit(ssLeft))) ||
         (!designing && DragMode() == dmAutomatic))) {
        // The class library's automatic drag start is bypassed: the control decides in PostButtonDown.
        FControlState |= Bit(csLButtonDown);
        Dispatch(&message);
        FControlState &= ~Bit(csLButtonDown);
    } else {
        TCustomControl::WndProc(message);
    }
    if (!link.Alive()) return;
    switch (message.Msg) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusChanged();
            break;
        case WM_PAINT:
            if (ParentBackground() != FSeenParentBackground) {
                FSeenParentBackground = ParentBackground();
                ParentBackgroundSwitched();
            }
            break;
        case WM_LBUTTONDOWN:
            PostButtonDown(mbLeft, point.x, point.y);
            break;
        case WM_RBUTTONDOWN:
            PostButtonDown(mbRight, point.x, point.y);
            break;
        case WM_MBUTTONDOWN:
            PostButtonDown(mbMiddle, point.x, point.y);
            break;
        default:
            break;
    }
}

void TkvControl::PostButtonDown(TMouseButton button, Integer x, Integer y) {
    if (DragMode() == dmAutomatic && button == mbLeft && MouseCapture() &&
        (!InState(csDesigning) || DesignDragAllowed(x, y, 0)) && CanBeginAutomaticDrag() &&
        WaitForDragStart(Handle()) == kvddDrag)
        BeginDrag(true, -1);
    if (button == mbMiddle) RunMiddleButtonScrolling();
}

// --- Mouse ---

bool TkvControl::TakesFocusOnPress() { return !InState(csDesigning) && FFocusOnPress && FocusAllowed() && CanFocus(); }

void TkvControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    FPressPoint = {x, y};
    TkvObjectLinkGuard link(this);
    const bool dbl = shift & Bit(ssDouble);
    if (TakesFocusOnPress() && !dbl) {
        SetFocus();
        if (!link.Alive()) return;
        TCustomForm* form = GetParentForm();
        if (form && form->ActiveControl() == this && !HasFocusNow()) ::SetFocus(Handle());
        if (!HasFocusNow() && !AllowUnfocusedMouseDown()) {
            SetMouseCapture(false);
            return;
        }
    }
    if (button == mbLeft && !dbl && DragOperationAllowedAt({x, y})) {
        if (DragOperationObject()->StartsImmediately())
            BeginDragOperation();
        else
            SetDragState(kvdsStarting);
    } else {
        FinishDragOperation(false);
    }
    if (!link.Alive()) return;
    PreMouseDown(button, shift, x, y);
    if (!link.Alive()) return;
    TCustomControl::MouseDown(button, shift, x, y);
    if (link.Alive() && MouseCapture()) FPressInProgress = true;
}

void TkvControl::MouseMove(TShiftState shift, Integer x, Integer y) {
    const TCursor normal = FNormalCursor;
    SetCursor(CursorAt(x, y));
    FNormalCursor = normal;
    TCustomControl::MouseMove(shift, x, y);
    if (FDragState == kvdsStarting && !IsWithinDragThreshold(FPressPoint, x, y)) BeginDragOperation();
    if (FDragState == kvdsInProcess) {
        bool accepted = false;
        MoveDragOperation({x, y}, accepted);
    }
}

void TkvControl::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    FPressInProgress = false;
    ReleaseMousePress();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TkvControl::ReleaseMousePress() {
    FinishDragOperation(true);
    SetCaptureOwner(nullptr);
}

void TkvControl::CancelMouseOperations() {
    FPressInProgress = false;
    SetCaptureOwner(nullptr);
}

bool TkvControl::IsPressedPointUnmoved(Integer x, Integer y) const {
    return DragMode() == dmManual || IsWithinDragThreshold(FPressPoint, x, y);
}

bool TkvControl::DesignMouseWanted(Integer, Integer, TShiftState) const {
    return FDragState != kvdsNone || FPressInProgress;
}

void TkvControl::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_ESCAPE) FinishDragOperation(false);
    TCustomControl::KeyDown(key, shift);
}

void TkvControl::WMCancelMode(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    FinishDragOperation(false);
    CancelMouseOperations();
}

// --- In-control drag and drop ---

TkvDragAndDropObject* TkvControl::DragOperationObject() {
    if (!FDragOperation)
        FDragOperation.reset(FDragOperationFactory ? FDragOperationFactory(this) : new TkvDragAndDropObject(this));
    return FDragOperation.get();
}

void TkvControl::SetDragState(TkvDragState value) {
    if (value == FDragState) return;
    FDragState = value;
    if (value == kvdsNone && !FFinishingDrag) CancelMouseOperations();
}

void TkvControl::BeginDragOperation() {
    DragOperationObject()->DoBeginOperation();
    SetMouseCapture(true);
    FCursorBeforeDrag = Screen->Cursor();
    SetDragState(kvdsInProcess);
}

void TkvControl::MoveDragOperation(TPoint p, bool& accepted) { DragOperationObject()->DoMoveOperation(p, accepted); }

void TkvControl::EndDragOperation(bool accepted) {
    SetDragState(kvdsNone);
    Screen->SetCursor(FCursorBeforeDrag);
    SetMouseCapture(false);
    SetCaptureOwner(nullptr);
    DragOperationObject()->DoEndOperation(accepted);
}

void TkvControl::FinishDragOperation(bool accepted) {
    if (FFinishingDrag) return;
    FFinishingDrag = true;
    TkvFinally finished([this] { FFinishingDrag = false; });
    if (FDragState == kvdsInProcess)
        EndDragOperation(accepted);
    else
        SetDragState(kvdsNone);
    FDragOperation.reset();
}

void TkvControl::SetCaptureOwner(TObject* value) {
    if (value == FCaptureOwner) return;
    if (auto* old = dynamic_cast<IkvMouseCaptureObject*>(FCaptureOwner)) old->CancelMode();
    const bool hadCapture = MouseCapture();
    FCaptureOwner = value;
    SetMouseCapture(value != nullptr);
    if (hadCapture && !MouseCapture() && FDragState == kvdsStarting) Perform(WM_CANCELMODE);
}

// --- Class-library dragging ---

void TkvControl::DoStartDrag(TDragObject*& dragObject) {
    TCustomControl::DoStartDrag(dragObject);
    if (dragObject) return;
    dragObject = new TkvDragControlObject(this);
    if (!CanStartDrag(dragObject)) {
        FreeAndNil(dragObject);
        CancelDrag();
    }
}

void TkvControl::DoEndDrag(TObject* target, Integer x, Integer y) {
    TCustomControl::DoEndDrag(target, x, y);
    FDragImageList.reset();
}

void TkvControl::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
    if (auto* drag = dynamic_cast<TDragObject*>(source)) gCurrentDragObject = state == dsDragLeave ? nullptr : drag;
    TCustomControl::DragOver(source, x, y, state, accept);
}

TDragImageList* TkvControl::GetDragImages() {
    if (!UsesDragImages()) return nullptr;
    if (!FDragImageList) {
        FDragImageList = std::make_unique<TkvDragImageList>(nullptr);
        FillDragImages(FDragImageList.get());
    }
    return FDragImageList.get();
}

void TkvControl::FillDragImages(TDragImageList* list) {
    const TSize size = DragImageSize();
    list->SetWidth(size.cx);
    list->SetHeight(size.cy);
    TBitmap bitmap;
    bitmap.SetSize(size.cx, size.cy);
    TkvCanvas canvas(bitmap.Canvas());
    PaintDragImage(&canvas, TRect{0, 0, size.cx, size.cy});
    list->AddMasked(&bitmap, bitmap.TransparentColor());
}

// --- Context menus and shortcuts ---

bool TkvControl::PopupMenuAt(TComponent* menu, Integer x, Integer y) { return ShowPopupMenu(this, menu, x, y); }

void TkvControl::WMContextMenu(TMessage& message) {
    if (message.Result != 0) return;
    if (InState(csDesigning)) return InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    POINT p = MsgPoint(message);
    if (p.x != -1 || p.y != -1) {
        p = ScreenToClient(p);
        if (!PointInRect(ClientRect(), p)) return InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    }
    bool handled = false;
    DoContextPopup(p, handled);
    message.Result = handled;
    if (!handled) InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvControl::DoContextPopup(POINT mousePos, bool& handled) {
    if (OnContextPopup) OnContextPopup(this, mousePos, handled);
    if (handled) return;
    const POINT at = (mousePos.x == -1 && mousePos.y == -1) ? POINT{0, 0} : mousePos;
    const POINT screen = ClientToScreen(at);
    handled = PopupMenuAt(FPopupMenuComponent, screen.x, screen.y);
}

void TkvControl::CNKeyDown(TMessage& message) {
    if (!InState(csDesigning)) {
        for (TWinControl* control = this; control; control = control->Parent()) {
            auto* kv = dynamic_cast<TkvControl*>(control);
            if (kv && IsPopupMenuShortCut(kv->FPopupMenuComponent, message)) {
                message.Result = 1;
                return;
            }
        }
    }
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvControl::WMGetDlgCode(TMessage& message) {
    intptr_t code = 0;
    if (FWantedKeys & kvKey(kvkAll)) code |= DLGC_WANTALLKEYS;
    if (FWantedKeys & kvKey(kvkArrows)) code |= DLGC_WANTARROWS;
    if (FWantedKeys & kvKey(kvkChars)) code |= DLGC_WANTCHARS;
    if (FWantedKeys & kvKey(kvkTab)) code |= DLGC_WANTTAB;
    message.Result = code;
}

// --- Painting and geometry ---

Integer TkvControl::FrameThickness() const { return FBorderKind == 0 ? 0 : CurrentPainter()->FrameWidth(); }

TRect TkvControl::LayoutBounds() const {
    if (!IsRectEmptyEx(FBoundsOverride)) return FBoundsOverride;
    if (HandleAllocated()) return ClientRect();
    return TRect{0, 0, Width(), Height()};
}

TRect TkvControl::ContentBounds() const {
    TRect r = InflatedRect(LayoutBounds(), -FrameThickness(), -FrameThickness());
    if (HorzBarShown()) r.bottom -= FHorzScrollBar->Height();
    if (VertBarShown()) r.right -= FVertScrollBar->Width();
    return r;
}

void TkvControl::Paint() {
    if (FBorderKind == 1) {
        CurrentPainter()->PaintFrame(FKvCanvas.get(), LayoutBounds());
        FKvCanvas->IntersectClipArea(ContentBounds());
    }
    TCustomControl::Paint();
}

void TkvControl::WMEraseBkgnd(TMessage& message) {
    if (IsNativeStyle())
        InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    else
        message.Result = 1;
}

void TkvControl::WMPaint(TMessage& message) {
    TDragObject* drag = gCurrentDragObject;
    if (drag) drag->HideDragImage();
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    if (drag) drag->ShowDragImage();
}

void TkvControl::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
}

void TkvControl::CreateWnd() {
    CompleteConstruction();
    TCustomControl::CreateWnd();
    InitScrollBars();
}

void TkvControl::Resize() {
    TCustomControl::Resize();
    GeometryChanged();
}

bool TkvControl::FocusableWithForm() const {
    if (!CanFocus()) return false;
    TCustomForm* form = GetParentForm();
    return !form || (form->CanFocus() && form->Enabled() && form->Visible());
}

// --- Cursor, design time and notifications ---

void TkvControl::WMSetCursor(TMessage& message) {
    if (InState(csDesigning) && FDragState == kvdsNone) {
        POINT p;
        GetCursorPos(&p);
        p = ScreenToClient(p);
        if (DesignMouseWanted(p.x, p.y, Bit(ssLeft))) {
            ::SetCursor(Screen->Cursors(CursorAt(p.x, p.y)));
            message.Result = 1;
            return;
        }
    }
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvControl::CMDesignHitTest(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    if (message.Result == 0) {
        const POINT p = MsgPoint(message);
        message.Result = DesignMouseWanted(p.x, p.y, ShiftOfKeys(message.WParam));
    }
}

void TkvControl::CMColorChanged(TMessage& message) {
    ColorSwitched();
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvControl::CMCursorChanged(TMessage& message) {
    CursorSwitched();
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
}

void TkvControl::CMFontChanged(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    NotifyFontListeners();
}

void TkvControl::NotifyFontListeners() {
    std::vector<IkvFontListener*> listeners = FFontListeners;
    for (IkvFontListener* listener : listeners)
        listener->FontChanged(this, Font());
    Invalidate();
}

void TkvControl::CMVisibleChanged(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    VisibilitySwitched();
}

void TkvControl::CMTextChanged(TMessage& message) {
    DefaultHandler(&message);
    TextChanged();
}

void TkvControl::CMMouseEnter(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    DoMouseEnter(message.LParam ? MsgObject<TControl>(message) : this);
}

void TkvControl::CMMouseLeave(TMessage& message) {
    InheritedMessage(TCustomControl::StaticMessageMap(), this, message);
    DoMouseLeave(message.LParam ? MsgObject<TControl>(message) : this);
}

void TkvControl::DoMouseEnter(TControl*) {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TkvControl::DoMouseLeave(TControl*) {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TkvControl::FocusChanged() {
    if (OnFocusChanged) OnFocusChanged(this);
}
