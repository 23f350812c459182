// Controls.h - TControl, the root of everything placed on a form, and TGraphicControl, a control drawn on
// its parent's window. A control keeps its bounds, alignment, anchors, visibility, enabled state, text,
// colour and font, sends a notification for every change, and receives its messages through WindowProc ->
// WndProc -> Dispatch (its class's message map) -> DefaultHandler. Windows, focus and keys are
// TWinControl's (WinControl.h); forms and the application live in Forms.h and Application.h.
#pragma once

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/Menus.h"
#include "platform/ui/SizeConstraints.h"

class TWinControl;
class TCustomForm;
class TControlActionLink;
class TDragObject;
class TDragDockObject;
class TDragImageList;

using TCursor = SmallInt;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
                  crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crNo = -18, crAppStart = -19,
                  crDrag = -12, crNoDrop = -13, crMultiDrag = -16, crHelp = -20, crHandPoint = -21, crSizeAll = -22;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
HX_ENUM_INFO(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
HX_ENUM_INFO(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = Cardinal;  // bit per TAnchorKind
constexpr TAnchors kDefaultAnchors = (1u << akLeft) | (1u << akTop);

HX_ENUM_INFO(TMouseButton, mbLeft, mbRight, mbMiddle)

// Reading order and alignment; anything but left to right takes effect on right-to-left systems only.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
HX_ENUM_INFO(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csParentBackground
};
using TControlStyle = Cardinal;  // bit per TControlStyleFlag

enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
using TControlState = Cardinal;  // bit per TControlStateFlag

template <class Flag>
constexpr Cardinal Bit(Flag flag) {
    return Cardinal{1} << flag;
}

using TMouseEvent = TDelegate<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TDelegate<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = TDelegate<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TDelegate<void(TObject* Sender, char& Key)>;
using TMouseWheelEvent =
    TDelegate<void(TObject* Sender, TShiftState Shift, Integer WheelDelta, POINT MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = TDelegate<void(TObject* Sender, TShiftState Shift, POINT MousePos, bool& Handled)>;
using TContextPopupEvent = TDelegate<void(TObject* Sender, POINT MousePos, bool& Handled)>;
using TCanResizeEvent = TDelegate<void(TObject* Sender, Integer& NewWidth, Integer& NewHeight, bool& Resize)>;

enum TDragMode { dmManual, dmAutomatic };
HX_ENUM_INFO(TDragMode, dmManual, dmAutomatic)
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
HX_ENUM_INFO(TDragState, dsDragEnter, dsDragLeave, dsDragMove)
// Source is the dragged control for a control drag, else the drag object itself.
using TDragOverEvent =
    TDelegate<void(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TDelegate<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
// Target is null when the drag was cancelled or nobody accepted the drop.
using TEndDragEvent = TDelegate<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TStartDragEvent = TDelegate<void(TObject* Sender, TDragObject*& DragObject)>;

// Whether dragging the control drags it for a drop (dkDrag) or carries it into a dock site (dkDock).
enum TDragKind { dkDrag, dkDock };
HX_ENUM_INFO(TDragKind, dkDrag, dkDock)
using TStartDockEvent = TDelegate<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TDockOverEvent =
    TDelegate<void(TObject* Sender, TDragDockObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)>;
using TDockDropEvent = TDelegate<void(TObject* Sender, TDragDockObject* Source, Integer X, Integer Y)>;
// InfluenceRect (screen) is where a dock drag counts as over the site; CanDock false refuses the client.
using TGetSiteInfoEvent =
    TDelegate<void(TObject* Sender, TControl* DockClient, RECT& InfluenceRect, POINT MousePos, bool& CanDock)>;
// NewTarget is the site the client is about to move to; Allow false keeps it where it is.
using TUnDockEvent = TDelegate<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
using TConstrainedResizeEvent =
    TDelegate<void(TObject* Sender, Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight)>;

// What CM_HINTSHOW carries: the control may change any field, or answer non-zero to show nothing.
struct THintInfo {
    class TControl* HintControl = nullptr;
    TClass HintWindowClass = nullptr;
    POINT HintPos{};  // screen coordinates
    Integer HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    RECT CursorRect{};  // client coordinates: leaving it hides the hint
    POINT CursorPos{};  // client coordinates
    Integer ReshowTimeout = 0;
    Integer HideTimeout = 0;
    String HintStr;
    void* HintData = nullptr;
};

class TControl : public TComponent {
    HX_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    static void Describe(TClassInfoBuilder& builder);
    static const TMessageMap& StaticMessageMap();
    virtual const TMessageMap& MessageMap() const { return StaticMessageMap(); }

    // --- messages
    // The replaceable entry every message goes through; by default WndProc.
    TWndMethod WindowProc;
    intptr_t Perform(Cardinal msg, uintptr_t wParam = 0, intptr_t lParam = 0);
    void Dispatch(void* message) override;
    void DefaultHandler(void* message) override;
    virtual void WndProc(TMessage& message);

    // --- position and size
    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(Integer value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(Integer value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(Integer value) { SetBounds(FLeft, FTop, FWidth, value); }
    RECT BoundsRect() const { return RECT{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
    virtual void SetBounds(Integer left, Integer top, Integer width, Integer height);
    virtual RECT ClientRect() const { return RECT{0, 0, FWidth, FHeight}; }
    Integer ClientWidth() const { return ClientRect().right; }
    Integer ClientHeight() const { return ClientRect().bottom; }
    void SetClientWidth(Integer value) { SetClientSize(value, ClientHeight()); }
    void SetClientHeight(Integer value) { SetClientSize(ClientWidth(), value); }
    // The client area's top-left corner in screen coordinates.
    virtual POINT ClientOrigin() const;
    POINT ClientToScreen(POINT point) const;
    POINT ScreenToClient(POINT point) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors value) { FAnchors = value; }
    void BringToFront();
    void SendToBack();
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool value);
    // Multiplies position, size, font and constraints by m / d; a windowed control scales its children too.
    virtual void ChangeScale(Integer m, Integer d);
    // ChangeScale that keeps this control where it is.
    void ScaleBy(Integer m, Integer d);

    // --- appearance
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    // Text and Caption are one value, read and written through WM_GETTEXT/WM_SETTEXT.
    String Text() const;
    void SetText(const String& value);
    String Caption() const { return Text(); }
    void SetCaption(const String& value) { SetText(value); }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle value) { FControlStyle = value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState value) { FControlState = value; }
    bool HasStyle(TControlStyleFlag flag) const { return FControlStyle & Bit(flag); }
    bool HasState(TControlStateFlag flag) const { return FControlState & Bit(flag); }

    // --- reading order
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool value);
    bool IsRightToLeft() const;
    bool UseRightToLeftAlignment() const;
    bool UseRightToLeftReading() const;
    // The vertical scroll bar stands at the left: right to left, with or without the alignment.
    bool UseRightToLeftScrollBar() const;
    // flags for DrawText with DT_LEFT and DT_RIGHT swapped when aligning right to left, and DT_RTLREADING
    // when reading right to left.
    Cardinal DrawTextBiDiModeFlags(Cardinal flags) const;
    Cardinal DrawTextBiDiModeFlagsReadingOnly() const;

    // --- behaviour
    virtual void Invalidate();
    virtual void Update();
    void Repaint();
    void Refresh() { Repaint(); }
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    TCustomForm* GetParentForm() const;
    // True when the window of this control or of a parent is showing.
    Integer GetTextLen() const { return static_cast<Integer>(Text().size()); }
    // Copies at most bufSize - 1 bytes and a terminating zero; answers the bytes copied.
    Integer GetTextBuf(char* buffer, Integer bufSize) const;
    void SetTextBuf(const char* buffer) { SetText(buffer); }
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    // --- events
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;
    TContextPopupEvent OnContextPopup;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;

    virtual void Click();
    virtual void DblClick();

    // --- actions: the control shows its action's caption, state and hint, and Click runs it
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    TControlActionLink* ActionLink() const { return FActionLink; }
    // Brings the control up to its action (the action's update handlers run); the idle pass calls it.
    virtual void InitiateAction();

    // --- context menu: WM_CONTEXTMENU shows it unless OnContextPopup handled the request
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);

    // --- drag and drop (DragDrop.cpp)
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor value) { FDragCursor = value; }
    // Starts dragging this control: at once, or once the mouse has moved threshold pixels (negative: the
    // system's threshold) with the button still down. OnStartDrag runs here either way.
    void BeginDrag(bool immediate, Integer threshold = -1);
    bool Dragging() const;
    // Ends this control's drag: drop on the control under the cursor, or cancel.
    void EndDrag(bool drop);
    // Runs OnDragDrop; the drag loop calls it on the target that accepted.
    virtual void DragDrop(TObject* source, Integer x, Integer y);
    // The images shown under the cursor while this control is dragged; null for none.
    virtual TDragImageList* GetDragImages() { return nullptr; }

    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    // --- docking (Docking.cpp): with dkDock, BeginDrag carries the control to a dock site instead
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind value) { FDragKind = value; }

    TStartDockEvent OnStartDock;
    // Target is the dock site that took the control, or null when the dock drag was cancelled or refused.
    TEndDragEvent OnEndDock;
    // Runs before each resize with the constraints' limits, which the handler may change for that resize.
    TConstrainedResizeEvent OnConstrainedResize;

protected:
    friend class TWinControl;
    friend class TApplication;
    friend class TDragControlObject;
    friend class TDragDockObject;

    void SetClientSize(Integer width, Integer height);
    virtual void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y);
    virtual void MouseMove(TShiftState shift, Integer x, Integer y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y);
    virtual bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos);
    virtual bool DoMouseWheelDown(TShiftState shift, POINT mousePos);
    virtual bool DoMouseWheelUp(TShiftState shift, POINT mousePos);
    virtual void DoContextPopup(POINT mousePos, bool& handled);
    virtual void Resize();
    virtual bool CanResize(Integer& width, Integer& height);
    // With AutoSize: the size the control wants; false refuses the change. By default anything goes.
    virtual bool CanAutoSize(Integer& width, Integer& height) { return true; }
    // The size SetBounds may apply: OnCanResize, the control's own size with AutoSize, the constraints.
    // False keeps the old size.
    bool CheckNewSize(Integer& width, Integer& height);
    // Applies AutoSize and the constraints to the present bounds.
    void AdjustSize();
    void ConstraintsChanged(TObject* sender) { AdjustSize(); }
    virtual void Changed() { Perform(CM_CHANGED, 0, reinterpret_cast<intptr_t>(this)); }
    // Asks the parent to place the aligned and anchored controls again.
    void RequestAlign();
    // Stores new bounds and tells the parent; windowed controls move their window first.
    void UpdateBoundsRect(const RECT& r);
    virtual void VisibleChanging() {}
    void Loaded() override;
    // The text as stored while there is no window.
    virtual String GetTextValue() const { return FText; }
    virtual void SetTextValue(const String& value) { FText = value; }
    void FontChanged(TObject* sender);
    bool IsColorStored() const { return !FParentColor; }
    bool IsFontStored() const { return !FParentFont; }
    bool IsShowHintStored() const { return !FParentShowHint; }
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }

    // message handlers
    void WMSetText(TMessage& message);
    void WMGetText(TMessage& message);
    void WMGetTextLength(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMRButtonDown(TMessage& message);
    void WMMButtonDown(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void WMRButtonDblClk(TMessage& message);
    void WMLButtonUp(TMessage& message);
    void WMRButtonUp(TMessage& message);
    void WMMButtonUp(TMessage& message);
    void WMMouseMove(TMessage& message);
    void WMMouseWheel(TMessage& message);
    void WMContextMenu(TMessage& message);
    void WMCancelMode(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMColorChanged(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMParentColorChanged(TMessage& message);
    void CMParentFontChanged(TMessage& message);
    void CMParentShowHintChanged(TMessage& message);
    void CMParentBiDiModeChanged(TMessage& message);
    void Notification(TComponent* component, TOperation operation) override;

    // The link a new action gets. Controls that show a check mark or an image return a link of their own
    // that follows Checked and ImageIndex too.
    virtual TControlActionLink* CreateActionLink();
    // Takes the action's caption, state and hint; with checkDefaults (form reading) only over values still
    // at their defaults.
    virtual void ActionChange(TBasicAction* sender, bool checkDefaults);

    // Drag and drop (DragDrop.cpp): OnStartDrag; OnDragOver (no handler refuses the drop); OnEndDrag.
    virtual void DoStartDrag(TDragObject*& dragObject);
    virtual void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept);
    virtual void DoEndDrag(TObject* target, Integer x, Integer y);
    void CMDrag(TMessage& message);
    // Docking (Docking.cpp): OnStartDock, which may make the drag object; OnEndDock.
    virtual void DoStartDock(TDragDockObject*& dragObject);
    virtual void DoEndDock(TObject* target, Integer x, Integer y);
    // The limits a resize must respect: the constraints, then OnConstrainedResize.
    virtual void ConstrainedResize(Integer& minWidth, Integer& minHeight, Integer& maxWidth, Integer& maxHeight);
    TSizeLimits SizeLimits();

    TWinControl* FParent = nullptr;  // the parent lists this control; not owned
    Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors = kDefaultAnchors;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FUpdatingParentFont = false;  // a parent's font is being copied: not a change of our own
    String FText;
    TCursor FCursor = crDefault;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TControlStyle FControlStyle = Bit(csCaptureMouse) | Bit(csClickEvents) | Bit(csSetCaption) | Bit(csDoubleClicks);
    TControlState FControlState = 0;
    Integer FWheelAccumulator = 0;
    std::unique_ptr<TSizeConstraints> FConstraints;
    bool FAutoSize = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TControlActionLink* FActionLink = nullptr;  // owned
    TPopupMenu* FPopupMenu = nullptr;           // watched through FreeNotification
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
    TDragKind FDragKind = dkDrag;

private:
    void DoMouseDown(TMessage& message, TMouseButton button, TShiftState extra);
    void DoMouseUp(TMessage& message, TMouseButton button);
};

// A control without a window of its own: its parent paints it (PaintControls) and hands it mouse messages.
class TGraphicControl : public TControl {
    HX_CLASS(TGraphicControl, TControl)
    HX_MESSAGE_MAP()
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    // Inside Paint it draws on the parent's paint context; elsewhere on the parent's window at this place.
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void WMPaint(TMessage& message);

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};
