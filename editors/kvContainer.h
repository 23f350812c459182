// kvContainer.h - the base of every editor: a control that hosts one inner windowed control inside a border
// it paints itself, chooses one of four state styles (disabled, focused, hot, normal) from its state, and
// recomputes its view info whenever state, style, size or system colours change. It clips its window to
// the visible border shape (transparent margin, shadow), tracks the mouse to switch the hot state on and
// off, keeps the keyboard focus in the inner control and passes keyboard messages to it.
#pragma once

#include <memory>

#include "editors/kvContainerStyles.h"
#include "editors/kvControls.h"

class TkvContainer;

// A control that lives inside a container (inner edits and list boxes).
class IkvContainerInnerControl {
public:
    virtual TWinControl* GetControl() = 0;
    virtual TkvContainer* GetControlContainer() = 0;

protected:
    ~IkvContainerInnerControl() = default;
};

// What a container class makes its styles and view info of (the class operations of the container).
struct TkvContainerClasses {
    TkvStyleFactory Style;
    TkvStyleFactory StyleEx;
    TkvViewInfoFactory ViewInfo;
};
const TkvContainerClasses& ContainerClasses();

class TkvContainer : public TkvControl, public IkvMouseTrackingCaller {
    HX_CLASS(TkvContainer, TkvControl)
    HX_MESSAGE_MAP()
public:
    explicit TkvContainer(TComponent* owner) : TkvContainer(owner, ContainerClasses()) {}
    ~TkvContainer() override;
    static void Describe(TClassInfoBuilder& builder);
    void BeforeDestruction() override;
    void Loaded() override;

    TWinControl* InnerControl() const { return FInnerControl; }
    void SetInnerControl(TWinControl* control) { FInnerControl = control; }
    TkvContainerStyles* Styles() const { return FStyles.get(); }
    TkvCustomContainerStyle* NormalStyle() const { return FStyles->Normal(); }
    // The style of the current view-info state (cached until the state changes).
    TkvCustomContainerStyle* ActiveStyle();
    TkvContainerViewInfo* ViewInfo() const { return FViewInfo.get(); }
    bool InnerMouseDown() const { return FInnerMouseDown; }
    void SetInnerMouseDown(bool value) { FInnerMouseDown = value; }
    bool IsDestroyingOrClosing() const { return InState(csDestroying) || FClosing; }
    void LockAlignControls(bool lock);
    void UpdateMouseStateAtCursor(bool isMouseEvent);
    void RefreshWindowRegion();
    // The mouse's place in client coordinates and the keys held, for a refresh of the control's state.
    struct TMouseAtCursor {
        TPoint Pos;
        TShiftState Shift;
    };
    TMouseAtCursor MouseAtCursor();

    // IkvMouseTrackingCaller
    void MouseLeft() override;

    // The overridable operations of the container.
    virtual void ApplyToInnerControl();
    virtual void ComputeViewInfo(TPoint p, bool hotAllowed);
    virtual bool AcceptsContextPopupAt(TPoint p) { return true; }
    virtual void ForgetInnerControlRect() { FInnerControlRectSet = false; }
    virtual void StyleChanged(TObject* sender);
    virtual bool UsesParentColor() const { return false; }
    virtual void TrackedMouseLeft();
    virtual TRect GetBorderExtent();
    virtual bool CalcControlVisibleRect(const TRect& bounds, TControl* control, TRect& visible);
    virtual TRect VisibleAreaRect();
    virtual TRect HotTrackArea();
    virtual bool ShowsShadow();
    virtual TkvCustomContainerStyle* StyleForState() const;
    virtual bool InnerControlRectChanged(TControl* control, const TRect* r) const;
    virtual bool UsesDefaultTabOrder() const { return false; }
    virtual bool IsInplace() const { return false; }
    virtual bool RedrawOnMove() const { return false; }
    virtual bool UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent);
    virtual void StoreInnerControlRect(TControl* control, const TRect* r);
    virtual void UpdateLayout();
    virtual bool KeepsTabKey() const { return false; }
    virtual Integer ThemeClassIndex() const { return 3; }
    virtual Integer ThemePart() const { return 1; }
    virtual Integer ThemeState() const;
    virtual bool InnerControlDefaultHandler(TMessage& message) { return false; }
    virtual bool HandleInnerControlMessage(TMessage& message);
    virtual bool UseNativeStyle() const;
    virtual void FocusInnerControl();
    // The style values this container class does not store (a class operation).
    virtual TkvContainerStyleValues GetHiddenStyleValues() const { return 0; }
    virtual void EnabledSwitched();

    // The inner control hands its input on through these (the handlers themselves are protected).
    void InnerKeyDown(Word& key, TShiftState shift) { KeyDown(key, shift); }
    void InnerKeyPress(char& key) { KeyPress(key); }
    void InnerKeyUp(Word& key, TShiftState shift) { KeyUp(key, shift); }
    void InnerMouseDownAt(TMouseButton button, TShiftState shift, Integer x, Integer y);
    void InnerMouseMove(TShiftState shift, Integer x, Integer y) { MouseMove(shift, x, y); }
    void InnerMouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) { MouseUp(button, shift, x, y); }
    void InnerClick() { Click(); }
    void InnerDblClick() { DblClick(); }
    bool InnerMouseWheel(TShiftState shift, Integer delta, POINT p) { return DoMouseWheel(shift, delta, p); }
    void InnerDragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept) {
        DragOver(source, x, y, state, accept);
    }
    void InnerDragDrop(TObject* source, Integer x, Integer y) { DragDrop(source, x, y); }

    bool Focused() const;
    void SetFocus() override;
    void GetTabOrderList(std::vector<TWinControl*>& list) const override;

    // Overrides of the control base.
    bool DesignDragAllowed(Integer, Integer, TShiftState) override { return false; }
    bool TakesFocusOnPress() override;
    TRect ContentBounds() const override { return FViewInfo->ClientRect; }
    bool UsesOwnScrollBars() const override { return false; }
    bool FocusAllowed() const override;
    void ColorSwitched() override;
    void NotifyFontListeners() override;
    void CursorSwitched() override;
    void FocusChanged() override;
    void DoMouseEnter(TControl* control) override;
    void DoMouseLeave(TControl* control) override;
    void WndProc(TMessage& message) override;

protected:
    TkvContainer(TComponent* owner, const TkvContainerClasses& classes);
    void AdjustClientRect(RECT& rect) const override;
    void AlignControls(TControl* control, RECT& rect) override;
    void CreateHandle() override;
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void DoContextPopup(POINT mousePos, bool& handled) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void Resize() override;

    void WMKillFocus(TMessage& message);
    void WMNCPaint(TMessage& message) { message.Result = 0; }
    void WMSetCursor(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMWindowPosChanged(TMessage& message);
    void WMWindowPosChanging(TMessage& message);
    void CMCtl3DChanged(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMParentColorChanged(TMessage& message);
    void CMParentFontChanged(TMessage& message);
    void CMSysColorChange(TMessage& message);

    bool Creating() const { return FCreating; }
    TRect BorderExtentWithoutShadow();
    bool PlacingInnerControl() const { return FPlacingInnerControl; }

private:
    void ForgetWindowRegion();

    TkvContainerState FCachedState = cstNormal;
    TkvCustomContainerStyle* FCachedActiveStyle = nullptr;
    TWinControl* FInnerControl = nullptr;  // not owned here (the descendant owns it)
    bool FInnerMouseDown = false;
    TRect FInnerControlRect{};
    bool FInnerControlRectSet = false;
    bool FClosing = false;
    bool FPlacingInnerControl = false;
    Integer FAlignLock = 0;
    bool FApplyingStyle = false;
    bool FCreating = false;
    // The window region last given to FRegionWindow (null: none): only RefreshWindowRegion sets the
    // container's region, and asking the system for it is a request to the window server each time.
    HWND FRegionWindow = nullptr;
    HRGN FWindowRegion = nullptr;
    std::unique_ptr<TkvContainerStyles> FStyles;
    std::unique_ptr<TkvContainerViewInfo> FViewInfo;
};

// The container of a control: the control itself, or the container its inner-control interface names.
TkvContainer* GetContainerOfControl(TControl* control);
Integer MouseButtonIndex(TMouseButton button);
TShiftState GetCurrentShiftState();
// Gives the control the font's face (all but the colour) unless it has it already and its own font:
// assigning a font tells a window even when nothing changed, and it redraws.
void AssignFontFace(TControl* control, TFont* font);
// Invalidates outer except inner.
void InvalidateRectExcept(HWND wnd, const TRect& outer, const TRect& inner, bool erase);
