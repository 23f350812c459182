// DragDrop.cpp - the drag loop, drag objects, the drag-image list and TControl's drag members. The loop is
// not modal: a hidden window takes the capture and the application's message loop brings it the mouse
// and, through DragKeyMessage, the keys.
#include "platform/ui/DragDrop.h"

#include <cstdlib>

#include "platform/ui/Application.h"
#include "platform/ui/Docking.h"
#include "platform/ui/UtilWindow.h"

HX_COMPONENT_IMPL(TDragImageList)
HX_CLASS_IMPL(TDragObject)
HX_CLASS_IMPL(TDragControlObject)

// The one drag of the thread. A component, so it hears when the source or the target is freed.
class TDragLoop : public TComponent {
public:
    TDragLoop() : TComponent(nullptr) {}
    ~TDragLoop() override { DeallocateHWnd(FWindow); }

    bool Active() const { return FObject != nullptr; }
    TDragObject* Object() const { return FObject; }
    TControl* Source() const { return FSource; }
    HWND Window() const { return FWindow; }
    void Begin(TControl* source, TDragObject* object, bool ownsObject, bool immediate, Integer threshold);
    void Done(bool drop);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void WndProc(TMessage& message);
    void Start(POINT pos);
    void DragTo(POINT pos);
    bool Ask(TDragMessage kind);
    void Watch(TControl* target);
    void ReleaseMouse();
    void ForwardRelease(const TMessage& message);

    HWND FWindow = nullptr;
    TDragObject* FObject = nullptr;
    bool FOwnsObject = false;
    TControl* FSource = nullptr;
    bool FStarted = false;
    bool FAutomatic = false;
    bool FAccepted = false;
    bool FReleasing = false;
    POINT FStart{};
    Integer FThreshold = 0;
};

namespace {

TDragLoop* gLoop = nullptr;

TDragLoop& Loop() {
    if (!gLoop) gLoop = new TDragLoop;
    return *gLoop;
}

// An arrow with pages under it (one, or two for a multiple drag); the system has no drag cursor of its own.
HCURSOR MakeDragCursor(int pages) {
    ICONINFO info{};
    if (!GetIconInfo(LoadCursorW(nullptr, IDC_ARROW), &info)) return nullptr;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof(mask), &mask);
    // A monochrome cursor keeps its AND mask above its XOR mask in one bitmap.
    const int height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmMask);
    for (int page = 0; page < pages; ++page) {
        const int x = height / 2 + 3 * page, y = height / 2 + 2 + 3 * page;
        const RECT outline{x, y, x + 9, y + 11};
        const RECT inside{x + 1, y + 1, x + 8, y + 10};
        RECT lowerOutline = outline, lowerInside = inside;
        OffsetRect(&lowerOutline, 0, height);
        OffsetRect(&lowerInside, 0, height);
        SelectObject(dc, info.hbmMask);
        FillRect(dc, &outline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        if (!info.hbmColor) {
            FillRect(dc, &lowerOutline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            FillRect(dc, &lowerInside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            continue;
        }
        SelectObject(dc, info.hbmColor);
        FillRect(dc, &outline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    info.fIcon = FALSE;
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return cursor;
}

void ShowCursorOf(TCursor cursor) {
    if (Screen) ::SetCursor(Screen->Cursors(cursor));
}

}  // namespace

// --- the drag loop

void TDragLoop::Begin(TControl* source, TDragObject* object, bool ownsObject, bool immediate, Integer threshold) {
    FObject = object;
    FOwnsObject = ownsObject;
    FSource = source;
    FStarted = false;
    FAccepted = false;
    FAutomatic = source->DragMode() == dmAutomatic;
    FThreshold = threshold;
    source->FreeNotification(this);
    if (!FWindow) FWindow = AllocateHWnd(TWndMethod::Of<&TDragLoop::WndProc>(this));
    // The drag window takes the mouse from the control that held it.
    SetCaptureControl(nullptr);
    FReleasing = false;
    SetCapture(FWindow);
    FStart = Mouse ? Mouse->CursorPos() : POINT{};
    if (immediate) Start(FStart);
}

void TDragLoop::Start(POINT pos) {
    FStarted = true;
    if (Application) Application->CancelHint();
    // A press that became a drag is no click.
    if (FSource) FSource->SetControlState(FSource->ControlState() & ~Bit(csClicked));
    if (TDragImageList* images = FObject->GetDragImages()) images->BeginDrag(nullptr, pos.x, pos.y);
    DragTo(pos);
}

void TDragLoop::Watch(TControl* target) {
    if (FObject->FDragTarget && FObject->FDragTarget != FSource) FObject->FDragTarget->RemoveFreeNotification(this);
    FObject->FDragTarget = target;
    if (target) target->FreeNotification(this);
}

bool TDragLoop::Ask(TDragMessage kind) {
    TControl* target = FObject->FDragTarget;
    if (!target) return false;
    TDragRec rec{FObject->FDragPos, FObject, target};
    return target->Perform(CM_DRAG, kind, reinterpret_cast<intptr_t>(&rec)) != 0;
}

// The target under the cursor hears enter, move and leave; its answer to the move decides the cursor.
void TDragLoop::DragTo(POINT pos) {
    TControl* target = FObject->FindTarget(pos);
    if (target != FObject->FDragTarget) {
        Ask(dmDragLeave);
        if (!Active()) return;
        Watch(target);
        FObject->FDragPos = pos;
        Ask(dmDragEnter);
        if (!Active()) return;
    }
    FObject->FDragPos = pos;
    FAccepted = Ask(dmDragMove);
    if (!Active()) return;
    if (TDragImageList* images = FObject->GetDragImages()) {
        const bool shown = !FObject->FDragTarget || FObject->FDragTarget->HasStyle(csDisplayDragImage);
        shown ? images->ShowDragImage() : images->HideDragImage();
        images->DragMove(pos.x, pos.y);
    }
    FObject->DragMoved(pos, FAccepted);
    ShowCursorOf(FObject->GetDragCursor(FAccepted, pos.x, pos.y));
}

void TDragLoop::ReleaseMouse() {
    FReleasing = true;
    if (GetCapture() == FWindow) ReleaseCapture();
    FReleasing = false;
}

// A drop goes to the target that accepted it; otherwise the target hears the drag leave. The drag object
// (and through it the source control, unless it was freed on the way) learns the outcome last.
void TDragLoop::Done(bool drop) {
    if (!Active()) return;
    ReleaseMouse();
    TDragObject* object = FObject;
    const bool owns = FOwnsObject;
    const bool started = FStarted;
    TControl* source = FSource;
    FObject = nullptr;
    FSource = nullptr;
    if (source) source->RemoveFreeNotification(this);
    TControl* target = object->FDragTarget;
    if (target && target != source) target->RemoveFreeNotification(this);
    if (started) {
        if (TDragImageList* images = object->GetDragImages()) images->EndDrag();
        object->DragEnding();
    }
    const bool accepted = drop && started && target && FAccepted && object->AllowDrop(target);
    object->FDropped = accepted;
    const POINT at = accepted ? target->ScreenToClient(object->FDragPos) : POINT{0, 0};
    struct TFree {
        TDragObject* Object;
        bool Owns;
        ~TFree() {
            if (Owns) delete Object;
        }
    } release{object, owns};
    if (target) {
        TDragRec rec{object->FDragPos, object, target};
        target->Perform(CM_DRAG, accepted ? dmDragDrop : dmDragLeave, reinterpret_cast<intptr_t>(&rec));
    }
    object->Finished(accepted ? target : nullptr, at.x, at.y, accepted);
}

void TDragLoop::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove || !FObject) return;
    if (component == FObject->FDragTarget) FObject->FDragTarget = nullptr;
    if (component == FSource) {
        FSource = nullptr;
        if (auto* control = dynamic_cast<TDragControlObject*>(FObject); control && control->FControl == component)
            control->FControl = nullptr;
        Done(false);
    }
}

// A release before the drag started was a plain click: a control that began the drag by hand gets its release.
void TDragLoop::ForwardRelease(const TMessage& message) {
    POINT p = MsgPoint(message);
    ::ClientToScreen(FWindow, &p);
    TControl* source = FSource;
    Done(false);
    if (!source || FAutomatic) return;
    source->Perform(message.Msg, message.WParam, PointToLParam(source->ScreenToClient(p)));
}

void TDragLoop::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEMOVE: {
            if (!Active()) break;
            POINT p = MsgPoint(message);
            ::ClientToScreen(FWindow, &p);
            const bool beyond = std::abs(p.x - FStart.x) >= FThreshold || std::abs(p.y - FStart.y) >= FThreshold;
            if (FStarted)
                DragTo(p);
            else if (beyond)
                Start(p);
            return;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (FStarted)
                Done(true);
            else
                ForwardRelease(message);
            return;
        case CN_KEYDOWN:
            if (message.WParam != VK_ESCAPE) break;
            message.Result = 1;
            Done(false);
            return;
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            if (!FReleasing) Done(false);
            return;
    }
    message.Result = DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
}

// --- the unit's functions

TControl* FindDragTarget(POINT pos, bool allowDisabled) {
    TWinControl* window = FindControl(WindowFromPoint(pos));
    if (!window) return nullptr;
    if (TControl* child = window->ControlAtPos(window->ScreenToClient(pos), allowDisabled)) return child;
    return window;
}

TDragObject* ActiveDragObject() { return gLoop ? gLoop->Object() : nullptr; }

void CancelDrag() {
    if (gLoop) gLoop->Done(false);
}

bool DragKeyMessage(const MSG& msg) {
    if (!gLoop || !gLoop->Active() || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return false;
    return SendMessageW(gLoop->Window(), CN_KEYDOWN, msg.wParam, msg.lParam) != 0;
}

// The screen frees the cursors it is given, so the shared no-entry cursor goes in as a copy.
HCURSOR MakeDragDropCursor(TCursor id) {
    if (id == crNoDrop) return CopyIcon(LoadCursorW(nullptr, IDC_NO));
    return MakeDragCursor(id == crMultiDrag ? 2 : 1);
}

void StartDragDrop() {
    if (!Screen) return;
    for (TCursor id : {crNoDrop, crDrag, crMultiDrag})
        Screen->SetCursorMaker(id, &MakeDragDropCursor);
}

void FinishDragDrop() {
    CancelDrag();
    delete gLoop;
    gLoop = nullptr;
}

// --- TControl's drag members

void TControl::BeginDrag(bool immediate, Integer threshold) {
    TDragLoop& loop = Loop();
    if (loop.Active()) return;
    if (threshold < 0) threshold = Mouse ? Mouse->DragThreshold : 5;
    TDragObject* object = nullptr;
    if (FDragKind == dkDock) {
        TDragDockObject* dock = nullptr;
        DoStartDock(dock);
        object = dock;
    } else {
        DoStartDrag(object);
    }
    const bool owns = object == nullptr;
    if (owns) object = FDragKind == dkDock ? new TDragDockObject(this) : new TDragControlObject(this);
    loop.Begin(this, object, owns, immediate, threshold);
}

bool TControl::Dragging() const { return gLoop && gLoop->Active() && gLoop->Source() == this; }

void TControl::EndDrag(bool drop) {
    if (Dragging()) gLoop->Done(drop);
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
    if (OnStartDrag) OnStartDrag(this, dragObject);
}

void TControl::DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, Integer x, Integer y) {
    if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, Integer x, Integer y) {
    if (OnEndDrag) OnEndDrag(this, target, x, y);
}

void TControl::CMDrag(TMessage& message) {
    const auto& rec = *reinterpret_cast<const TDragRec*>(message.LParam);
    const POINT p = ScreenToClient(rec.Pos);
    TObject* source = rec.Source->SourceObject();
    const auto kind = static_cast<TDragMessage>(message.WParam);
    if (auto* dock = dynamic_cast<TDragDockObject*>(rec.Source)) {
        message.Result = DockSiteMessage(this, kind, dock, p);
        return;
    }
    if (kind == dmDragDrop) {
        DragDrop(source, p.x, p.y);
        return;
    }
    const TDragState state = kind == dmDragEnter ? dsDragEnter : kind == dmDragLeave ? dsDragLeave : dsDragMove;
    bool accept = false;
    DragOver(source, p.x, p.y, state, accept);
    message.Result = accept;
}

// --- drag objects

TControl* TDragObject::FindTarget(POINT pos) { return FindDragTarget(pos, false); }

POINT TDragObject::DragTargetPos() const { return FDragTarget ? FDragTarget->ScreenToClient(FDragPos) : FDragPos; }

void TDragObject::HideDragImage() {
    if (TDragImageList* images = GetDragImages()) images->HideDragImage();
}

void TDragObject::ShowDragImage() {
    if (TDragImageList* images = GetDragImages()) images->ShowDragImage();
}

TCursor TDragControlObject::GetDragCursor(bool accepted, Integer, Integer) {
    return accepted && FControl ? FControl->DragCursor() : crNoDrop;
}

void TDragControlObject::Finished(TObject* target, Integer x, Integer y, bool) {
    if (FControl) FControl->DoEndDrag(target, x, y);
}

// --- TDragImageList

TDragImageList::~TDragImageList() {
    if (FDragging) EndDrag();
}

bool TDragImageList::SetDragImage(Integer index, Integer hotSpotX, Integer hotSpotY) {
    if (index < 0 || index >= Count()) return false;
    FDragIndex = index;
    FHotSpot = POINT{hotSpotX, hotSpotY};
    return true;
}

bool TDragImageList::BeginDrag(HWND window, Integer x, Integer y) {
    if (FDragging || Count() == 0) return false;
    if (!ImageList_BeginDrag(Handle(), FDragIndex, FHotSpot.x, FHotSpot.y)) return false;
    FLockWindow = window ? window : GetDesktopWindow();
    FDragging = ImageList_DragEnter(FLockWindow, x, y) != FALSE;
    if (!FDragging) ImageList_EndDrag();
    return FDragging;
}

bool TDragImageList::DragMove(Integer x, Integer y) { return FDragging && ImageList_DragMove(x, y); }

bool TDragImageList::EndDrag() {
    if (!FDragging) return false;
    ImageList_DragLeave(FLockWindow);
    ImageList_EndDrag();
    FDragging = false;
    FLockWindow = nullptr;
    return true;
}

void TDragImageList::HideDragImage() {
    if (FDragging) ImageList_DragShowNolock(FALSE);
}

void TDragImageList::ShowDragImage() {
    if (FDragging) ImageList_DragShowNolock(TRUE);
}
