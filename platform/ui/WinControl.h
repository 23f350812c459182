// WinControl.h - TWinControl, a control with a real window: window class and creation (own classes named
// after the class, system classes subclassed), the handle map the one window procedure uses, children
// and their alignment, painting with graphic children and double buffering, reflection of child
// notifications, the tab order, focus moves and the keyboard order. TCustomControl adds a canvas on its
// own window. Forms add activation and the modal loop (Forms.h).
#pragma once

#include <vector>

#include "platform/ui/Bevels.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Ime.h"

struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    Integer X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSW WindowClass{};
    std::wstring WinClassName;
};

// The control owning a window, or null; foreign windows have none.
TWinControl* FindControl(HWND wnd);
// The system classes track the mouse themselves (pressing a button, placing the caret): a button or move
// message goes to the class before the control's own mouse events. Answers true when the message is
// done with: the control is gone (the click it reported freed it). The wheel stays with the framework.
bool MouseToSystemClassFirst(TWinControl* control, TMessage& message);
// The control holding the mouse capture, or null.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

class TWinControl : public TControl {
    HX_CLASS(TWinControl, TControl)
    HX_MESSAGE_MAP()
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    static void Describe(TClassInfoBuilder& builder);

    // --- window
    // Made on first use, with the parents' windows.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    void RecreateWnd();
    bool Showing() const { return FShowing; }
    void DefWndProc(TMessage& message);
    void DefaultHandler(void* message) override;
    void WndProc(TMessage& message) override;
    // The window procedure's entry: exceptions go to the exception hook, never through system frames.
    void MainWndProc(TMessage& message);

    // --- children
    Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
    TControl* Controls(Integer index) const { return FControls.at(static_cast<size_t>(index)); }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The topmost visible child at a client point; windowed children only when allowWinControls.
    TControl* ControlAtPos(POINT pos, bool allowDisabled, bool allowWinControls = false) const;
    TControl* FindChildControl(const String& name) const;
    // Hands message to each child until one answers non-zero.
    void Broadcast(TMessage& message);
    void NotifyControls(Cardinal msg);
    void SetZOrder(TControl* control, bool topMost);

    // --- painting
    void PaintTo(HDC dc, Integer x, Integer y);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    void Invalidate() override;
    void Update() override;
    // The frame around the client area, in the non-client area: a border of the control's colour and a bevel.
    Integer BorderWidth() const { return FFrame.BorderWidth; }
    void SetBorderWidth(Integer value);
    TBevelEdges BevelEdges() const { return FFrame.Edges; }
    void SetBevelEdges(TBevelEdges value);
    TBevelCut BevelInner() const { return FFrame.Inner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FFrame.Outer; }
    void SetBevelOuter(TBevelCut value);
    TBevelKind BevelKind() const { return FFrame.Kind; }
    void SetBevelKind(TBevelKind value);
    Integer BevelWidth() const { return FFrame.Width; }
    void SetBevelWidth(Integer value);
    // Sunken client edge (rather than a flat line) for a single border, and 3-D bevels.
    bool Ctl3D() const { return FFrame.Ctl3D; }
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool value);

    // --- layout
    RECT ClientRect() const override;
    POINT ClientOrigin() const override;
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    void ChangeScale(Integer m, Integer d) override;
    void Realign();
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    bool AlignDisabled() const { return FAlignLevel > 0; }

    // --- focus and keys
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    Integer TabOrder() const;
    void SetTabOrder(Integer value);
    // Every windowed control below this one, in tab order, depth first. A control may reshape its own part
    // of the list (the parent has added it before asking it for its children).
    virtual void GetTabOrderList(std::vector<TWinControl*>& list) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    void SelectFirst();
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // The input method this control switches to when it takes the focus (empty: the screen's default).
    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode value) { FImeMode = value; }
    const String& ImeName() const { return FImeName; }
    void SetImeName(const String& value) { FImeName = value; }

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // A component image holds the child controls the root owns, in z-order.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    // --- docking (Docking.cpp): a dock site takes the controls a dock drag drops on it
    bool DockSite() const { return FDockSite; }
    void SetDockSite(bool value);
    // Where a dock drag of client counts as over this site (screen; by default the window 10 pixels larger
    // all round) and whether the site takes the client; OnGetSiteInfo may change both.
    virtual void GetSiteInfo(TControl* client, RECT& influenceRect, POINT mousePos, bool& canDock);
    // A dock drag over the site: accepted unless OnDockOver refuses.
    virtual void DockOver(TDragDockObject* source, Integer x, Integer y, TDragState state, bool& accept);
    // The drop: the client moves into the site at the dragged rectangle, then OnDockDrop runs.
    virtual void DockDrop(TDragDockObject* source, Integer x, Integer y);
    // Asks this site whether client may leave it for newTarget; OnUnDock may refuse.
    virtual bool DoUnDock(TWinControl* newTarget, TControl* client);

    TDockOverEvent OnDockOver;
    TDockDropEvent OnDockDrop;
    TGetSiteInfoEvent OnGetSiteInfo;
    TUnDockEvent OnUnDock;

protected:
    friend class TCustomForm;
    friend struct TWindowBinding;

    virtual void CreateParams(TCreateParams& params);
    // Makes params a subclass of a system window class; the class's own procedure becomes DefWndProc.
    void CreateSubClass(TCreateParams& params, const wchar_t* className);
    virtual void CreateWnd();
    // Makes the window CreateWnd asks for; this object must reach it as its creation data.
    virtual HWND CreateWindowHandle(const TCreateParams& params);
    virtual void CreateHandle();
    virtual void DestroyWnd();
    void DestroyHandle();
    void UpdateShowing();
    virtual bool ShouldBeShowing() const;
    String GetTextValue() const override;
    void SetTextValue(const String& value) override;
    virtual void AlignControls(TControl* control, RECT& rect);
    virtual void AdjustClientRect(RECT& rect) const {}
    bool CanAutoSize(Integer& width, Integer& height) override;
    // The client rectangle for a size, before the window exists: the frame and bevels taken off.
    RECT ClientRectWithout(const RECT& windowFrame) const;
    // A single border: the sunken client edge with Ctl3D, else a line.
    void AddSingleBorder(TCreateParams& params) const;
    // The frame's thickness changed: the system recomputes the client area, the children follow.
    void FrameChanged();
    // Puts the input method this control asks for in force.
    void SetIme();
    bool IsCtl3DStored() const { return !FParentCtl3D; }
    void UpdateBounds();
    virtual void PaintWindow(HDC dc);
    void PaintControls(HDC dc, TControl* first);
    void PaintHandler(TMessage& message);
    void EraseBackground(HDC dc);
    bool IsControlMouseMsg(TMessage& message);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void KeyUp(Word& key, TShiftState shift);
    bool DoKeyDown(TMessage& message);
    bool DoKeyPress(TMessage& message);
    bool DoKeyUp(TMessage& message);
    bool WantsKey(Word key);
    // A shortcut of a popup menu of this control or a parent, or of the form: runs it, answers whether one ran.
    bool IsMenuKey(TMessage& message);
    void Loaded() override;

    void WMPaint(TMessage& message);
    void WMPrintClient(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMWindowPosChanged(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMKeyDown(TMessage& message);
    void WMKeyUp(TMessage& message);
    void WMChar(TMessage& message);
    void WMReflect(TMessage& message);
    void WMSysColorChange(TMessage& message);
    void WMSettingChange(TMessage& message);
    void WMSetCursor(TMessage& message);
    void WMContextMenu(TMessage& message);
    void CNKeyDown(TMessage& message);
    void CNChar(TMessage& message);
    void CNSysChar(TMessage& message);
    void CMEnter(TMessage& message);
    void CMExit(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);
    void CMFocusChanged(TMessage& message);
    void CMVisibleChanged(TMessage& message);
    void CMShowingChanged(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMColorChanged(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMBroadcastToChildren(TMessage& message);
    void CMRecreateWnd(TMessage& message);
    void CMCtl3DChanged(TMessage& message);
    void CMParentCtl3DChanged(TMessage& message);
    void CMBiDiModeChanged(TMessage& message);
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    void WMGetMinMaxInfo(TMessage& message);

    HWND FHandle = nullptr;              // destroyed with the control
    WNDPROC FDefWndProc = nullptr;       // the class's own procedure, or DefWindowProcW
    // Set when the window is told it receives the focus, cleared when told it loses it: a window without it
    // cannot have the focus, and Focused() spares such a window the system's round trip.
    bool FMayHaveFocus = false;
    std::vector<TControl*> FControls;    // children in z-order, bottom first; not owned
    std::vector<TWinControl*> FTabList;  // windowed children in tab order
    bool FShowing = false;
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    Integer FAlignLevel = 0;
    SIZE FAnchorClient{-1, -1};  // the client size the anchored children were last placed for
    Byte FLeadByte = 0;          // the first byte of a double-byte character on its way to the system class
    TBevelFrame FFrame;
    bool FParentCtl3D = true;
    TImeMode FImeMode = imDontCare;
    String FImeName;
    bool FDockSite = false;

private:
    bool HasGraphicChildren() const;
    void ApplyAnchors(TControl* control, Integer dx, Integer dy);
};

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
    HX_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};
