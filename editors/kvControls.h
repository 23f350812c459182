// kvControls.h - the custom-control base of the library and what stands beside it. TkvControl adds to the
// class library's TCustomControl: a library canvas, an owned look and feel whose painter draws the optional
// border, own scroll bars and a size grip that a descendant describes (kvControlScrolling.cpp), wheel and
// middle-button scrolling, mouse enter/leave and focus-changed events, focus on click, font listeners, an
// in-control drag-and-drop beside the class library's, and a popup menu that may be any component
// implementing IkvPopupMenu. Every message is handled under an object link, so nothing touches a control
// that a handler destroyed.
//
// Companions (kvControlCompanions.cpp): the settings controller (system metrics -> message 0x8131), the
// mouse-tracking timers, the own scroll bar and size grip, the drag objects, the child-component base, the
// popup-menu routines and small window routines. The popup form base is kvPopupWindow.h.
#pragma once

#include <memory>
#include <vector>

#include "editors/kvClasses.h"
#include "editors/kvGraphics.h"
#include "editors/kvLookAndFeels.h"
#include "editors/kvScrollBar.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/WinControl.h"

class TkvControl;

// The library's private messages.
constexpr Cardinal KVM_METRICSCHANGED = 0x8131;  // the system's scroll-bar sizes may have changed

// Cursors the control unit registers in the screen's cursor table.
constexpr TCursor crkvDragCopy = 2100, crkvFullScroll = 2101, crkvHorScroll = 2102, crkvVerScroll = 2103,
                  crkvUpScroll = 2104, crkvRightScroll = 2105, crkvDownScroll = 2106, crkvLeftScroll = 2107,
                  crkvRemove = 2108, crkvVertSize = 2109, crkvHorzSize = 2110, crkvMultiDrag = 2111,
                  crkvNoDrop = 2112, crkvDrag = 2113;

// --- Interfaces ---

class IkvMouseTrackingCaller {
public:
    virtual void MouseLeft() = 0;

protected:
    ~IkvMouseTrackingCaller() = default;
};

// A tracked object that decides itself whether a point (client coordinates of the control) is inside.
class IkvMouseTrackingHitTest {
public:
    virtual bool ContainsPoint(TPoint p) = 0;

protected:
    ~IkvMouseTrackingHitTest() = default;
};

// A popup menu of the library's own kind.
class IkvPopupMenu {
public:
    virtual bool IsShortCut(TMessage& message) = 0;
    virtual void Popup(Integer x, Integer y) = 0;

protected:
    ~IkvPopupMenu() = default;
};

// An object that owns the mouse capture of a control and must be told when it loses it.
class IkvMouseCaptureObject {
public:
    virtual void CancelMode() = 0;

protected:
    ~IkvMouseCaptureObject() = default;
};

// Told when the control's font changed.
class IkvFontListener {
public:
    virtual void FontChanged(TObject* sender, TFont* font) = 0;

protected:
    ~IkvFontListener() = default;
};

// --- Companions ---

// What a descendant says of one own scroll bar.
struct TkvScrollBarInfo {
    Integer Min = 0, Max = 0, Position = 0, PageSize = 0;
    SmallInt SmallChange = 1, LargeChange = 1;
    bool Enabled = false, Visible = false, ShowAllowed = true, HideAllowed = true;
};

class TkvControlScrollBar : public TkvScrollBar {
    HX_CLASS(TkvControlScrollBar, TkvScrollBar)
    HX_MESSAGE_MAP()
public:
    explicit TkvControlScrollBar(TComponent* owner);
    TkvScrollBarInfo Info;
    // Takes the description: range, page and steps when visible; Enabled and Visible in every case.
    void ApplyInfo();
    virtual void FocusParent();
    void WndProc(TMessage& message) override;

protected:
    void CMDesignHitTest(TMessage& message) { message.Result = 1; }
};

class TkvSizeGrip : public TCustomControl {
    HX_CLASS(TkvSizeGrip, TCustomControl)
public:
    explicit TkvSizeGrip(TComponent* owner);

protected:
    void Paint() override;
};

// One in-control drag-and-drop operation.
class TkvDragAndDropObject : public TObject {
    HX_CLASS(TkvDragAndDropObject, TObject)
public:
    explicit TkvDragAndDropObject(TkvControl* control);
    TkvControl* Control() const { return FControl; }
    TkvCanvas* Canvas() const;
    bool NeedsRedraw() const { return FNeedsRedraw; }
    void SetNeedsRedraw(bool value);
    TPoint CurrentMousePos() const { return FCurrentMousePos; }
    TPoint PreviousMousePos() const { return FPreviousMousePos; }

    virtual TCursor GetDropCursor(bool accepted) { return accepted ? crDrag : crNoDrop; }
    virtual bool StartsImmediately() { return false; }
    void DoBeginOperation();
    void DoMoveOperation(TPoint p, bool& accepted);
    void DoEndOperation(bool accepted);

protected:
    virtual void NeedsRedrawChanged() {}
    virtual void EndOperation(bool accepted) {}
    virtual void BeginOperation() { NeedsRedrawChanged(); }
    virtual void MoveOperation(TPoint p, bool& accepted);
    virtual void BeforeEndOperation() { SetNeedsRedraw(true); }

private:
    void UpdateMousePos(TPoint p);
    TkvControl* FControl;
    bool FNeedsRedraw = false;
    TPoint FCurrentMousePos{-1, -1}, FPreviousMousePos{-1, -1};
};
using TkvDragAndDropObjectFactory = TkvDragAndDropObject* (*)(TkvControl* control);

// The class library's drag object of the library's controls: frees itself when the drag is over, and shows
// the copy cursor while Ctrl is held over a target that accepts.
class TkvDragControlObject : public TDragControlObject {
    HX_CLASS(TkvDragControlObject, TDragControlObject)
public:
    using TDragControlObject::TDragControlObject;
    TCursor GetDragCursor(bool accepted, Integer x, Integer y) override;
    void Finished(TObject* target, Integer x, Integer y, bool accepted) override;
};

class TkvDragImageList : public TDragImageList {
    HX_CLASS(TkvDragImageList, TDragImageList)
public:
    using TDragImageList::TDragImageList;
};

// A non-visual part of a control (streamed as the control's child).
class TkvControlChildComponent : public TkvComponent {
    HX_CLASS(TkvControlChildComponent, TkvComponent)
public:
    explicit TkvControlChildComponent(TComponent* owner) : TkvComponent(owner) {}
    ~TkvControlChildComponent() override;
    TkvControl* Control() const { return FControl; }
    virtual void SetControl(TkvControl* control) { FControl = control; }
    virtual bool IsBeingDestroyed() const { return InState(csDestroying); }
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FControl != nullptr; }
    void SetParentComponent(TComponent* parent) override;

private:
    TkvControl* FControl = nullptr;
};

// --- TkvControl ---

enum TkvDragState { kvdsNone, kvdsStarting, kvdsInProcess };
enum TkvWheelScrollKind { kvwsNone, kvwsHorizontal, kvwsVertical };
enum TkvScrollDirection { kvsdNone, kvsdLeft, kvsdRight, kvsdUp, kvsdDown };
enum TkvWantedKey { kvkAll, kvkArrows, kvkChars, kvkTab };
using TkvWantedKeys = Byte;
constexpr TkvWantedKeys kvKey(TkvWantedKey key) { return TkvWantedKeys(1u << key); }

class TkvControl : public TCustomControl {
    HX_CLASS(TkvControl, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TkvControl(TComponent* owner);
    ~TkvControl() override;
    static void Describe(TClassInfoBuilder& builder);
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TkvCanvas* kvCanvas() const { return FKvCanvas.get(); }
    TkvLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
    void SetLookAndFeel(TkvLookAndFeel* value) { FLookAndFeel->Assign(value); }
    // nil, a TPopupMenu or a component implementing IkvPopupMenu; anything else is replaced by nil.
    TComponent* PopupMenuComponent() const { return FPopupMenuComponent; }
    void SetPopupMenuComponent(TComponent* value);
    // 0 no border, 1 a border drawn by the painter.
    Byte BorderKind() const { return FBorderKind; }
    void SetBorderKind(Byte value);
    bool FocusOnPress() const { return FFocusOnPress; }
    void SetFocusOnPress(bool value) { FFocusOnPress = value; }
    TkvWantedKeys WantedKeys() const { return FWantedKeys; }
    void SetKeys(TkvWantedKeys value) { FWantedKeys = value; }
    TScrollStyle AllowedScrollBars() const { return FAllowedScrollBars; }
    void SetAllowedScrollBars(TScrollStyle value);
    bool ParentBackground() const { return HasStyle(csParentBackground); }
    void SetParentBackground(bool value);
    TRect BoundsOverride() const { return FBoundsOverride; }
    void SetBoundsOverride(const TRect& r) { FBoundsOverride = r; }
    TkvDragState DragState() const { return FDragState; }
    void SetDragState(TkvDragState value);
    TObject* CaptureOwner() const { return FCaptureOwner; }
    void SetCaptureOwner(TObject* value);
    bool PressInProgress() const { return FPressInProgress; }
    TPoint PressPoint() const { return FPressPoint; }
    TkvDragAndDropObjectFactory DragOperationFactory() const { return FDragOperationFactory; }
    void SetDragOperationFactory(TkvDragAndDropObjectFactory value) { FDragOperationFactory = value; }
    TkvDragAndDropObject* DragOperationObject();
    void AddFontListener(IkvFontListener* listener);
    void RemoveFontListener(IkvFontListener* listener);

    // Own scroll bars (kvControlScrolling.cpp).
    TkvControlScrollBar* HorzScrollBar() const { return FHorzScrollBar; }
    TkvControlScrollBar* VertScrollBar() const { return FVertScrollBar; }
    TkvSizeGrip* SizeGrip() const { return FGrip; }
    bool HorzBarShown() const;
    bool VertBarShown() const;
    bool MiddleButtonScrolling() const { return FMiddleButtonScrolling; }
    void DescribeScrollBar(TScrollBarKind kind, Integer min, Integer max, Integer smallChange, Integer pageSize,
                           Integer position, bool showAllowed, bool hideAllowed);
    void ScrollByStep(TkvScrollDirection direction);
    virtual void RefreshScrollBars();

    bool IsLoading() const { return InState(csLoading); }
    void InvalidateArea(const TRect& r, bool erase);
    static bool CopyKeyDown();
    void FinishDragOperation(bool accepted);

    // The overridable operations, in the order of the control base.
    virtual bool PopupMenuAt(TComponent* menu, Integer x, Integer y);
    virtual void ParentBackgroundSwitched() {}
    virtual void PostButtonDown(TMouseButton button, Integer x, Integer y);
    virtual bool DesignDragAllowed(Integer x, Integer y, TShiftState shift) { return true; }
    virtual void PreMouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {}
    virtual void ReleaseMousePress();
    virtual bool TakesFocusOnPress();
    virtual bool TakesFocusOnChildPress(TControl* child) { return TakesFocusOnPress(); }
    virtual Integer FrameThickness() const;
    virtual TRect LayoutBounds() const;
    virtual TRect ContentBounds() const;
    virtual TCursor CursorAt(Integer x, Integer y) { return FNormalCursor; }
    virtual bool InDesigner() const { return InState(csDesigning); }
    virtual bool HasFocusNow() const { return Focused(); }
    virtual TkvWheelScrollKind WheelScrollKind() const;
    virtual bool IsNativeStyle() const { return false; }
    virtual void InitScrollBars();
    virtual bool IsOwnPart(const TControl* control) const;
    virtual TkvLookAndFeelPainterClass CurrentPainter() const { return FLookAndFeel->GetPainterClass(); }
    virtual void LookAndFeelUpdated(TkvLookAndFeel* sender, TkvLookAndFeelValues changed) {}
    virtual TRect HorzBarRect() const;
    virtual TRect GripRect() const;
    virtual TRect VertBarRect() const;
    virtual void DescribeScrollBars() {}
    virtual bool BarsMayVanishTogether(TScrollBarKind kind) const { return false; }
    virtual bool UsesOwnScrollBars() const { return true; }
    virtual void ScrollRequested(TScrollBarKind kind, TScrollCode code, Integer& scrollPos) {}
    virtual void PlaceScrollBars();
    virtual void PaintDragImage(TkvCanvas* canvas, const TRect& r) {}
    virtual TSize DragImageSize() const { return TSize{0, 0}; }
    virtual bool UsesDragImages() const { return false; }
    virtual void FillDragImages(TDragImageList* list);
    virtual bool FocusableWithForm() const;
    virtual bool IsPressedPointUnmoved(Integer x, Integer y) const;
    // The dynamic operations.
    virtual void ColorSwitched() {}
    virtual void VisibilitySwitched() {}
    virtual void AttachChild(TkvControlChildComponent* child) { child->SetControl(this); }
    virtual void DetachChild(TkvControlChildComponent* child) { child->SetControl(nullptr); }
    virtual bool AllowUnfocusedMouseDown() const { return false; }
    virtual void GeometryChanged() { RefreshScrollBars(); }
    virtual bool CanBeginAutomaticDrag() const { return FDragState == kvdsNone; }
    virtual void CursorSwitched() { FNormalCursor = Cursor(); }
    virtual void CancelMouseOperations();
    virtual void FocusChanged();
    virtual void NotifyFontListeners();
    virtual bool DesignMouseWanted(Integer x, Integer y, TShiftState shift) const;
    virtual bool FocusAllowed() const { return true; }
    virtual void DoMouseEnter(TControl* control);
    virtual void DoMouseLeave(TControl* control);
    virtual void TextChanged() {}
    virtual void MoveDragOperation(TPoint p, bool& accepted);
    virtual void EndDragOperation(bool accepted);
    virtual bool DragOperationAllowedAt(TPoint p) { return false; }
    virtual bool CanStartDrag(TDragObject* dragObject) { return true; }
    virtual void BeginDragOperation();

    TNotifyEvent OnFocusChanged;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void WndProc(TMessage& message) override;
    TDragImageList* GetDragImages() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;
    void Resize() override;
    void DoContextPopup(POINT mousePos, bool& handled) override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;
    void DoStartDrag(TDragObject*& dragObject) override;
    void DoEndDrag(TObject* target, Integer x, Integer y) override;
    void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

    void WMCancelMode(TMessage& message);
    void WMContextMenu(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMGetDlgCode(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void WMPaint(TMessage& message);
    void WMSetCursor(TMessage& message);
    void CMColorChanged(TMessage& message);
    void CMCursorChanged(TMessage& message);
    void CMDesignHitTest(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMTextChanged(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void CNKeyDown(TMessage& message);
    void KVMMetricsChanged(TMessage& message);

    std::unique_ptr<TkvCanvas> FExtraCanvas;  // a descendant's second canvas, if it makes one

private:
    void CompleteConstruction();
    void CreateScrollBars();
    void DestroyScrollBars();
    void ScrollBarScrolled(TObject* sender, TScrollCode code, Integer& pos);
    void RecalcScrollBarDescriptions();
    void RunMiddleButtonScrolling();
    void BeginAutomaticDrag();

    std::unique_ptr<TkvCanvas> FKvCanvas;
    Byte FBorderKind = 0;
    bool FScrollBarsCalculating = false;
    TCursor FNormalCursor = crDefault;
    std::unique_ptr<TkvDragAndDropObject> FDragOperation;
    TkvDragAndDropObjectFactory FDragOperationFactory = nullptr;
    TCursor FCursorBeforeDrag = crDefault;
    TkvDragState FDragState = kvdsNone;
    std::unique_ptr<TDragImageList> FDragImageList;
    bool FFinishingDrag = false;
    bool FFocusOnPress = true;
    std::vector<IkvFontListener*> FFontListeners;
    TkvControlScrollBar* FHorzScrollBar = nullptr;  // owned through the component tree
    TkvControlScrollBar* FVertScrollBar = nullptr;
    bool FHorzBarWasVisible = false, FVertBarWasVisible = false;
    bool FScrollBarsParamsStable = false;
    TkvWantedKeys FWantedKeys = 0;
    bool FConstructionCompleted = false;
    std::unique_ptr<TkvLookAndFeel> FLookAndFeel;
    bool FPressInProgress = false;
    TObject* FCaptureOwner = nullptr;
    TPoint FPressPoint{};
    TComponent* FPopupMenuComponent = nullptr;  // watched through FreeNotification
    TScrollStyle FAllowedScrollBars = ssBoth;
    TkvSizeGrip* FGrip = nullptr;  // owned through the component tree
    bool FInScrollBarUpdate = false;
    bool FMiddleButtonScrolling = false;
    bool FSeenParentBackground = true;
    TRect FBoundsOverride{};
};

// --- Routines ---

// The settings controller: every control with own scroll bars is told (0x8131) when the non-client
// metrics change.
class TkvSettingsController : public TObject {
    HX_CLASS(TkvSettingsController, TObject)
public:
    ~TkvSettingsController() override;
    void AddControl(TkvControl* control);
    void RemoveControl(TkvControl* control);
    void NotifyControls();
    // The window it hears settings changes on while any control is registered, else null.
    HWND Window() const;

private:
    void WndProc(TMessage& message);
    std::vector<TkvControl*> FControls;
};
TkvSettingsController* SettingsController();

// Watches the mouse (every 10 ms) until it leaves area (client coordinates of control, which may be nil:
// then area is in screen coordinates); then tells caller once. One watch per caller.
void BeginMouseTracking(TWinControl* control, const TRect& area, IkvMouseTrackingCaller* caller);
void RemoveMouseTrackingControl(IkvMouseTrackingCaller* caller);
bool IsMouseTracking(IkvMouseTrackingCaller* caller);

bool IsPopupMenuShortCut(TComponent* menu, TMessage& message);
bool ShowPopupMenu(TControl* control, TComponent* menu, Integer x, Integer y);
Integer GetPopupMenuHeight(TPopupMenu* menu);

enum TkvDragDetect { kvddNone, kvddDrag, kvddCancel };
// Captures the mouse and waits until it moves out of the drag square (drag), a button is released (none)
// or Escape is pressed (cancel); every message met is dispatched.
TkvDragDetect WaitForDragStart(HWND wnd);
bool IsWithinDragThreshold(TPoint origin, Integer x, Integer y);
TRect GetMonitorWorkArea(TPoint p);
void MapPointBetweenWindows(HWND from, HWND to, TPoint& p);
void MapRectBetweenWindows(HWND from, HWND to, TRect& r);
bool CtrlKeyDown();
TPoint CursorPosition();
TDragObject* GetCurrentDragObject();

void StartKvControls();
void FinishKvControls();
