// kvControlCompanions.cpp - what stands beside TkvControl: the settings controller, mouse-tracking timers,
// the own scroll bar and size grip, drag objects, the child-component base, popup-menu and window routines,
// and the unit's start (the library's cursors) and end.
#include <algorithm>
#include <memory>

#include "editors/kvControls.h"
#include "editors/kvMessageUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/BroadcastWindow.h"
#include "platform/ui/Services.h"
#include "platform/ui/Timer.h"

// --- Settings controller ---

HX_CLASS_IMPL(TkvSettingsController)

namespace {

TkvSettingsController* gSettingsController = nullptr;

}  // namespace

TkvSettingsController* SettingsController() {
    if (!gSettingsController) gSettingsController = new TkvSettingsController;
    return gSettingsController;
}

// The controller listens while it has controls to tell.
TkvSettingsController::~TkvSettingsController() {
    if (!FControls.empty()) RemoveBroadcastListener(TWndMethod::Of<&TkvSettingsController::WndProc>(this));
}

void TkvSettingsController::AddControl(TkvControl* control) {
    if (std::find(FControls.begin(), FControls.end(), control) != FControls.end()) return;
    if (FControls.empty()) AddBroadcastListener(TWndMethod::Of<&TkvSettingsController::WndProc>(this));
    FControls.push_back(control);
}

void TkvSettingsController::RemoveControl(TkvControl* control) {
    if (std::erase(FControls, control) && FControls.empty())
        RemoveBroadcastListener(TWndMethod::Of<&TkvSettingsController::WndProc>(this));
}

HWND TkvSettingsController::Window() const { return FControls.empty() ? nullptr : BroadcastWindow(); }

void TkvSettingsController::NotifyControls() {
    for (TkvControl* control : FControls)
        if (control->HandleAllocated()) SendNotifyMessageW(control->Handle(), KVM_METRICSCHANGED, 0, 0);
}

void TkvSettingsController::WndProc(TMessage& message) {
    if (message.Msg == WM_SETTINGCHANGE && message.WParam == SPI_SETNONCLIENTMETRICS) NotifyControls();
}

// --- Mouse tracking ---
// One timer per caller; it ends itself at the first tick that finds the mouse outside.

namespace {

class TMouseTrackingTimer : public TTimer {
public:
    TMouseTrackingTimer(TWinControl* control, const TRect& area, IkvMouseTrackingCaller* caller)
        : TTimer(nullptr), Caller(caller), Control(control), Area(area) {
        SetInterval(10);
        SetOnTimer(TNotifyEvent::Of<&TMouseTrackingTimer::Tick>(this));
        if (Control) Control->FreeNotification(this);
    }
    IkvMouseTrackingCaller* Caller;
    TWinControl* Control;
    TRect Area;  // screen coordinates

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TTimer::Notification(component, operation);
        if (operation == opRemove && component == Control) Control = nullptr;
    }

private:
    void Tick(TObject*);
};

std::vector<TMouseTrackingTimer*>* gTrackingTimers = nullptr;

TMouseTrackingTimer* FindTimer(IkvMouseTrackingCaller* caller) {
    if (!gTrackingTimers) return nullptr;
    for (TMouseTrackingTimer* timer : *gTrackingTimers)
        if (timer->Caller == caller) return timer;
    return nullptr;
}

void TMouseTrackingTimer::Tick(TObject*) {
    POINT cursor;
    GetCursorPos(&cursor);
    bool inside;
    if (auto* hitTest = dynamic_cast<IkvMouseTrackingHitTest*>(Caller))
        inside = Control && Control->HandleAllocated() && hitTest->ContainsPoint(Control->ScreenToClient(cursor));
    else
        inside = PointInRect(Area, cursor);
    if (inside) return;
    if (Control && Control->HandleAllocated() && !PointInRect(Control->ClientRect(), Control->ScreenToClient(cursor)))
        Control->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<intptr_t>(Control));
    IkvMouseTrackingCaller* caller = Caller;
    caller->MouseLeft();
    RemoveMouseTrackingControl(caller);
}

}  // namespace

void BeginMouseTracking(TWinControl* control, const TRect& area, IkvMouseTrackingCaller* caller) {
    if (FindTimer(caller)) return;
    TRect screen = area;
    if (control) {
        const POINT topLeft = control->ClientToScreen({area.left, area.top});
        screen = OffsetRectBy(area, topLeft.x - area.left, topLeft.y - area.top);
    }
    if (!gTrackingTimers) gTrackingTimers = new std::vector<TMouseTrackingTimer*>;
    auto* timer = new TMouseTrackingTimer(control, screen, caller);
    gTrackingTimers->push_back(timer);
    timer->SetEnabled(true);
}

void RemoveMouseTrackingControl(IkvMouseTrackingCaller* caller) {
    TMouseTrackingTimer* timer = FindTimer(caller);
    if (!timer) return;
    std::erase(*gTrackingTimers, timer);
    delete timer;
}

bool IsMouseTracking(IkvMouseTrackingCaller* caller) { return FindTimer(caller) != nullptr; }

// --- Own scroll bar and size grip ---

HX_CLASS_IMPL(TkvControlScrollBar)

const TMessageMap& TkvControlScrollBar::StaticMessageMap() {
    static const TMessageMap map{&TkvScrollBar::StaticMessageMap(),
                                 {HX_ON(CM_DESIGNHITTEST, TkvControlScrollBar, CMDesignHitTest)}};
    return map;
}

TkvControlScrollBar::TkvControlScrollBar(TComponent* owner) : TkvScrollBar(owner) {
    SetColor(clBtnFace);
    FControlStyle = (FControlStyle & ~Bit(csFramed)) | Bit(csNoDesignVisible);
    SetTabStop(false);
    SetVisible(false);
    if (auto* control = dynamic_cast<TkvControl*>(owner)) LookAndFeel()->SetMasterLookAndFeel(control->LookAndFeel());
}

void TkvControlScrollBar::FocusParent() {
    TWinControl* parent = Parent();
    if (!parent) return;
    if (auto* control = dynamic_cast<TkvControl*>(parent)) {
        if (control->TakesFocusOnChildPress(this)) control->SetFocus();
    } else if (parent->CanFocus()) {
        parent->SetFocus();
    }
}

void TkvControlScrollBar::WndProc(TMessage& message) {
    if (message.Msg == WM_LBUTTONDOWN) FocusParent();
    TkvScrollBar::WndProc(message);
}

void TkvControlScrollBar::ApplyInfo() {
    if (Info.Visible) {
        SetScrollParams(Info.Min, Info.Max, Info.Position, Info.PageSize, true);
        SetSmallChange(Info.SmallChange);
        SetLargeChange(Info.LargeChange);
    }
    SetEnabled(Info.Enabled);
    SetVisible(Info.Visible);
}

HX_CLASS_IMPL(TkvSizeGrip)

TkvSizeGrip::TkvSizeGrip(TComponent* owner) : TCustomControl(owner) {
    SetColor(clBtnFace);
    FControlStyle |= Bit(csNoDesignVisible);
    SetVisible(false);
}

void TkvSizeGrip::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

// --- Drag objects ---

HX_CLASS_IMPL(TkvDragAndDropObject)

TkvDragAndDropObject::TkvDragAndDropObject(TkvControl* control) : FControl(control) {}

TkvCanvas* TkvDragAndDropObject::Canvas() const { return FControl->kvCanvas(); }

void TkvDragAndDropObject::SetNeedsRedraw(bool value) {
    if (value == FNeedsRedraw) return;
    FNeedsRedraw = value;
    NeedsRedrawChanged();
}

void TkvDragAndDropObject::UpdateMousePos(TPoint p) {
    FPreviousMousePos = FCurrentMousePos;
    FCurrentMousePos = p;
}

void TkvDragAndDropObject::DoBeginOperation() {
    POINT cursor;
    GetCursorPos(&cursor);
    FCurrentMousePos = FPreviousMousePos = FControl->ScreenToClient(cursor);
    BeginOperation();
}

void TkvDragAndDropObject::DoMoveOperation(TPoint p, bool& accepted) {
    UpdateMousePos(p);
    MoveOperation(p, accepted);
}

void TkvDragAndDropObject::MoveOperation(TPoint, bool& accepted) {
    SetNeedsRedraw(false);
    Screen->SetCursor(GetDropCursor(accepted));
}

void TkvDragAndDropObject::DoEndOperation(bool accepted) {
    BeforeEndOperation();
    EndOperation(accepted);
}

HX_CLASS_IMPL(TkvDragControlObject)

TCursor TkvDragControlObject::GetDragCursor(bool accepted, Integer x, Integer y) {
    if (accepted && TkvControl::CopyKeyDown()) return crkvDragCopy;
    return TDragControlObject::GetDragCursor(accepted, x, y);
}

void TkvDragControlObject::Finished(TObject* target, Integer x, Integer y, bool accepted) {
    TDragControlObject::Finished(target, x, y, accepted);
    delete this;
}

HX_CLASS_IMPL(TkvDragImageList)

// --- Child component ---

HX_CLASS_IMPL(TkvControlChildComponent)

TkvControlChildComponent::~TkvControlChildComponent() {
    if (FControl) FControl->DetachChild(this);
}

TComponent* TkvControlChildComponent::GetParentComponent() const { return FControl; }

void TkvControlChildComponent::SetParentComponent(TComponent* parent) {
    TkvComponent::SetParentComponent(parent);
    if (auto* control = dynamic_cast<TkvControl*>(parent)) control->AttachChild(this);
}

// --- Popup menus ---

bool IsPopupMenuShortCut(TComponent* menu, TMessage& message) {
    if (!menu) return false;
    if (auto* own = dynamic_cast<IkvPopupMenu*>(menu)) return own->IsShortCut(message);
    if (auto* popup = dynamic_cast<TPopupMenu*>(menu)) return popup->IsShortCut(message);
    return false;
}

bool ShowPopupMenu(TControl* control, TComponent* menu, Integer x, Integer y) {
    if (!menu) return false;
    if (auto* own = dynamic_cast<IkvPopupMenu*>(menu)) {
        own->Popup(x, y);
        return true;
    }
    auto* popup = dynamic_cast<TPopupMenu*>(menu);
    if (!popup || !popup->AutoPopup()) return false;
    popup->SetPopupComponent(control);
    popup->Popup(x, y);
    return true;
}

Integer GetPopupMenuHeight(TPopupMenu* menu) {
    TkvScreenCanvas canvas;
    canvas.SetFont(Screen->MenuFont());
    const Integer itemHeight = canvas.TextHeight("Qg") + 4;
    Integer height = 4;
    for (Integer i = 0; i < menu->Items()->Count(); ++i) {
        TMenuItem* item = menu->Items()->Items(i);
        if (!item->Visible()) continue;
        Integer h = itemHeight;
        if (menu->OwnerDraw() || menu->Images() || (item->Bitmap() && !item->Bitmap()->Empty())) {
            Integer w = 0;
            item->MeasureItem(canvas.Canvas(), w, h);
        }
        height += h;
    }
    return height;
}

// --- Window and mouse routines ---

TkvDragDetect WaitForDragStart(HWND wnd) {
    POINT cursor;
    GetCursorPos(&cursor);
    const Integer side = 2 * Mouse->DragThreshold;
    const TRect square{cursor.x - side / 2, cursor.y - side / 2, cursor.x - side / 2 + side,
                       cursor.y - side / 2 + side};
    SetCapture(wnd);
    TkvDragDetect result = kvddCancel;
    TkvFinally release([wnd] {
        if (GetCapture() == wnd) ReleaseCapture();
    });
    MSG msg;
    while (GetCapture() == wnd) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            if (msg.message == WM_QUIT) PostQuitMessage(int(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        if ((msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && msg.wParam == VK_ESCAPE) break;
        if (msg.message == WM_MOUSEMOVE) {
            POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            ClientToScreen(msg.hwnd, &p);
            if (!PointInRect(square, p)) {
                result = kvddDrag;
                break;
            }
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_MBUTTONUP) {
            result = kvddNone;
            break;
        }
    }
    return result;
}

bool IsWithinDragThreshold(TPoint origin, Integer x, Integer y) {
    return std::abs(x - origin.x) < Mouse->DragThreshold && std::abs(y - origin.y) < Mouse->DragThreshold;
}

TRect GetMonitorWorkArea(TPoint p) { return Services().WorkArea(p); }

void MapPointBetweenWindows(HWND from, HWND to, TPoint& p) { MapWindowPoints(from, to, &p, 1); }

void MapRectBetweenWindows(HWND from, HWND to, TRect& r) {
    TPoint topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    MapPointBetweenWindows(from, to, topLeft);
    MapPointBetweenWindows(from, to, bottomRight);
    r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool CtrlKeyDown() { return GetAsyncKeyState(VK_CONTROL) < 0; }

TPoint CursorPosition() {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

// --- Unit start and end ---

namespace {

Integer gControlCompanionsStartCount = 0;

const char* const kCursorNames[] = {
    "KV_DRAGCOPYCURSOR",    "KV_FULLSCROLLCURSOR", "KV_HORSCROLLCURSOR",  "KV_VERSCROLLCURSOR", "KV_UPSCROLLCURSOR",
    "KV_RIGHTSCROLLCURSOR", "KV_DOWNSCROLLCURSOR", "KV_LEFTSCROLLCURSOR", "KV_REMOVECURSOR",    "KV_VERTSIZECURSOR",
    "KV_HORZSIZECURSOR",    "KV_MULTIDRAGCURSOR",  "KV_NODROPCURSOR",     "KV_DRAGCURSOR"};
const Integer kCursorCount = sizeof(kCursorNames) / sizeof(kCursorNames[0]);

HCURSOR LoadLibraryCursor(TCursor id) {
    return LoadCursorA(GetModuleHandleW(nullptr), kCursorNames[id - crkvDragCopy]);
}

}  // namespace

// The cursors are loaded when first shown.
void StartKvControls() {
    if (gControlCompanionsStartCount++ > 0) return;
    for (Integer i = 0; i < kCursorCount; ++i)
        Screen->SetCursorMaker(TCursor(crkvDragCopy + i), &LoadLibraryCursor);
}

void FinishKvControls() {
    if (--gControlCompanionsStartCount > 0) return;
    // A watch still running at the end (a control left while the program closed) is simply dropped:
    // nothing is left to tell.
    if (gTrackingTimers)
        for (TMouseTrackingTimer* timer : *gTrackingTimers)
            delete timer;
    delete gTrackingTimers;
    gTrackingTimers = nullptr;
    FreeAndNil(gSettingsController);
}
