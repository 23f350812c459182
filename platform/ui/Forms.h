// Forms.h - TCustomForm and TForm: a top-level window read from its class's form resource, with the form's
// side of focus (exit and enter events, the active control), key preview, activation, showing and hiding,
// closing with its close actions, and the modal loop; TDataModule, a form resource without a window.
// The application object, the screen and the message loop are Application.h's.
//
// A form's life (each step names the method that performs it):
//
//   New<T>(owner) --AfterConstruction: resource read, Loaded, OnCreate--> hidden
//   hidden --Show / Visible := true: OnShow, window shown, WM_ACTIVATE: OnActivate--> showing
//   hidden --ShowModal: others disabled, shown, loop until ModalResult <> 0 and CloseModal agrees--> hidden
//   showing --Close: OnCloseQuery, OnClose(action)--> hidden | minimised | released | application ends
//   any --Release: CM_RELEASE posted--> freed when it arrives (OnDestroy, then the components)
#pragma once

#include "platform/ui/Icon.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/ScrollingWinControl.h"

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
HX_ENUM_INFO(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = Cardinal;  // bit per TBorderIcon
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
HX_ENUM_INFO(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
HX_ENUM_INFO(TWindowState, wsNormal, wsMinimized, wsMaximized)
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
HX_ENUM_INFO(TPosition,
             poDesigned,
             poDefault,
             poDefaultPosOnly,
             poDefaultSizeOnly,
             poScreenCenter,
             poDesktopCenter,
             poMainFormCenter,
             poOwnerFormCenter)
// The monitor a centred form appears on.
enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
HX_ENUM_INFO(TDefaultMonitor, dmDesktop, dmPrimary, dmMainForm, dmActiveForm)
enum TCloseAction { caNone, caHide, caFree, caMinimize };
HX_ENUM_INFO(TCloseAction, caNone, caHide, caFree, caMinimize)

using TCloseEvent = TDelegate<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TDelegate<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = TDelegate<void(TMessage& Msg, bool& Handled)>;

// The MDI system keys (Ctrl+F4, Ctrl+F6) for the children of the application's MDI form; answers whether
// msg was one and has been handled.
bool TranslateMdiAccelerator(MSG& msg);

class TCustomForm : public TScrollingWinControl {
    HX_CLASS(TCustomForm, TScrollingWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    static void Describe(TClassInfoBuilder& builder);
    // Reads the class's form resource (unless made by CreateNew) and fires OnCreate: both need the whole
    // object, so New<T> and the application's CreateForm call this after the constructor.
    void AfterConstruction() override;
    // OnDestroy while the components still exist.
    void BeforeDestruction() override;
    // Its image holds its controls, then the components it owns that live in no parent (lists, menus).
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    void Show();
    Integer ShowModal();
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages already queued are handled; safe from the form's own handlers.
    void Release();

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool value) { FKeyPreview = value; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    bool Active() const { return FActive; }
    bool Modal() const { return FModal; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TCanvas* Canvas() const { return FCanvas.get(); }
    TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
    void SetDefaultMonitor(TDefaultMonitor value) { FDefaultMonitor = value; }
    // The big and small window icon; an empty icon leaves the class's.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(TIcon* value) { FIcon->Assign(value); }

    // A layered window: the whole form at AlphaBlendValue's opacity, and/or TransparentColorValue's pixels
    // see-through.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool value);
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(Byte value);
    bool TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(bool value);
    TColor TransparentColorValue() const { return FTransparentColorValue; }
    void SetTransparentColorValue(TColor value);

    // The screen resolution the form was designed at; with Scaled, a form read at another resolution is
    // scaled to the screen's (children, fonts, client size) before OnCreate.
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer value) { FPixelsPerInch = value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool value) { FScaled = value; }
    // Keeps the form's position and scales its client area rather than its frame.
    void ChangeScale(Integer m, Integer d) override;
    // The menu bar: its commands, sub-menu openings and owner drawing come through this form's window.
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);

    // Moves the focus to control: exit events up to the common parent, the new active control, enter
    // events down to it, CM_FOCUSCHANGED; the window focus follows when the form is active. Raises
    // EInvalidOperation for a control that cannot take the focus.
    void FocusControl(TWinControl* control);
    // The system focus arrived at control: the same events as FocusControl. An exception from an exit
    // handler puts the focus back where it was.
    bool SetFocusedControl(TWinControl* control);
    // A key that is a shortcut: OnShortCut first, then the menu bar, then the form's action lists.
    virtual bool IsShortCut(TMessage& message);
    bool CanFocus() const override { return FVisible && FEnabled; }
    RECT ClientRect() const override;

    // --- MDI (MdiForms.cpp): an fsMDIForm form holds an MDI client window beside its aligned controls; an
    // fsMDIChild form lives in the client of the application's MDI form (the main form, else the first
    // MDI form on the screen). The style takes effect with the next window.
    HWND ClientHandle() const { return FClientHandle; }
    Integer MDIChildCount() const;
    TCustomForm* MDIChildren(Integer index) const;
    TCustomForm* ActiveMDIChild() const;
    void Cascade();
    void Tile();
    void ArrangeIcons();
    void Next();
    void Previous();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnPaint;
    TShortCutEvent OnShortCut;

    // For CreateNew: an empty form that reads no resource.
    bool FCreateNew = false;

protected:
    friend class TWinControl;

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    HWND CreateWindowHandle(const TCreateParams& params) override;
    void DestroyWnd() override;
    void AlignControls(TControl* control, RECT& rect) override;
    void Notification(TComponent* component, TOperation operation) override;
    bool ShouldBeShowing() const override;
    void PaintWindow(HDC dc) override;
    void ControlRemoved(TControl* control);
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& action);
    virtual void Activate();
    virtual void Deactivate();

    void WMActivate(TMessage& message);
    void WMClose(TMessage& message);
    void CMShowingChanged(TMessage& message);
    void CMDialogKey(TMessage& message);
    void CMRelease(TMessage& message);
    void WMSize(TMessage& message);
    void WMCommand(TMessage& message);
    void WMInitMenuPopup(TMessage& message);
    void WMMeasureItem(TMessage& message);
    void WMDrawItem(TMessage& message);
    void CMMenuChanged(TMessage& message);

private:
    void ChangeFocus(TWinControl* target);
    void ApplyPosition();
    // The modal loop's end: the focused control (CM_QUERYMODALCLOSE), OnCloseQuery, then OnClose; each may
    // keep the form open.
    void CloseModal();
    Integer RunModal();
    void ScaleToScreen();
    void UpdateLayered();
    void IconChanged(TObject* sender);
    // The work area a centred form uses, after DefaultMonitor.
    RECT CentringArea() const;
    // MDI (MdiForms.cpp)
    void MdiCreateParams(TCreateParams& params);
    void CreateMdiClient();
    void DestroyMdiClient();
    void MdiChildCreated();
    TCloseAction MdiChildCloseAction() const;

    TWinControl* FActiveControl = nullptr;   // a control of this form; cleared when it goes
    TWinControl* FFocusedControl = nullptr;  // the control the enter events were last sent to
    bool FKeyPreview = false;
    bool FActive = false;
    bool FModal = false;
    bool FPositioned = false;
    TModalResult FModalResult = mrNone;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons = Bit(biSystemMenu) | Bit(biMinimize) | Bit(biMaximize);
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    TPosition FPosition = poDesigned;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TIcon> FIcon;
    TDefaultMonitor FDefaultMonitor = dmActiveForm;
    bool FAlphaBlend = false;
    Byte FAlphaBlendValue = 255;
    bool FTransparentColor = false;
    TColor FTransparentColorValue = clBlack;
    Integer FPixelsPerInch = 0;  // 0 until the form resource or the constructor sets it
    bool FScaled = true;
    TMainMenu* FMenu = nullptr;  // watched through FreeNotification
    HWND FClientHandle = nullptr;  // the MDI client: a child of the form's window, destroyed before it
};

class TForm : public TCustomForm {
    HX_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
    static void Describe(TClassInfoBuilder& builder) {}
};

// A container of non-visual components read from its resource; no window.
class TDataModule : public TComponent {
    HX_CLASS(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* owner);
    ~TDataModule() override;
    static void Describe(TClassInfoBuilder& builder);
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    bool FCreateNew = false;
};

// Creates a form or data module of class T: constructs it, then reads its resource and fires OnCreate.
template <class T>
T* New(TComponent* owner) {
    T* instance = new T(owner);
    try {
        instance->AfterConstruction();
    } catch (...) {
        FreeAndNil(instance);
        throw;
    }
    return instance;
}

// An empty form or data module of class T, without reading a resource.
template <class T>
T* CreateNew(TComponent* owner) {
    T* instance = new T(owner);
    instance->FCreateNew = true;
    try {
        instance->AfterConstruction();
    } catch (...) {
        FreeAndNil(instance);
        throw;
    }
    return instance;
}

// Installs the lookup that finds form resources as RCDATA named after the class in the program's module.
void InstallFormResourceLookup();
