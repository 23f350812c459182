// Forms.cpp - TCustomForm: creation from the form resource, the form's side of focus, key preview,
// activation, showing, closing and the modal loop; TDataModule; the form resource lookup.
#include "platform/ui/Forms.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormResources.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Resources.h"
#include "platform/ui/PopupTie.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomForm)
HX_COMPONENT_IMPL(TForm)
HX_COMPONENT_IMPL(TDataModule)

namespace {

bool FindFormResource(const String& className, std::string& bytes) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, ToWin(className).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!info) return false;
    HGLOBAL data = LoadResource(module, info);
    const void* bits = data ? LockResource(data) : nullptr;
    if (!bits) return false;
    bytes.assign(static_cast<const char*>(bits), SizeofResource(module, info));
    return true;
}

// The resource of the class or of an ancestor below base; a class without one cannot be made by New.
void ReadFormResource(TComponent* instance, TClass base) {
    if (InitInheritedComponent(instance, base)) return;
    if (instance->ClassType() == base) return;
    throw EResNotFound("Resource " + instance->ClassName() + " not found");
}

}  // namespace

void InstallFormResourceLookup() { SetFormResourceLookup(&FindFormResource); }

const TMessageMap& TCustomForm::StaticMessageMap() {
    static const TMessageMap map{
        &TScrollingWinControl::StaticMessageMap(),
        {HX_ON(WM_ACTIVATE, TCustomForm, WMActivate), HX_ON(WM_CLOSE, TCustomForm, WMClose),
         HX_ON(CM_SHOWINGCHANGED, TCustomForm, CMShowingChanged), HX_ON(CM_DIALOGKEY, TCustomForm, CMDialogKey),
         HX_ON(CM_RELEASE, TCustomForm, CMRelease), HX_ON(WM_COMMAND, TCustomForm, WMCommand),
         HX_ON(WM_INITMENUPOPUP, TCustomForm, WMInitMenuPopup), HX_ON(WM_MEASUREITEM, TCustomForm, WMMeasureItem),
         HX_ON(WM_DRAWITEM, TCustomForm, WMDrawItem), HX_ON(CM_MENUCHANGED, TCustomForm, CMMenuChanged),
         HX_ON(WM_SIZE, TCustomForm, WMSize)}};
    return map;
}

void TCustomForm::Describe(TClassInfoBuilder& b) {
    b.Property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth);
    b.Property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight);
    b.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
    b.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .SetOf<TBorderIcon>()
        .Default(Bit(biSystemMenu) | Bit(biMinimize) | Bit(biMaximize));
    b.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
    b.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
    b.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
    b.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(0);
    b.Property("DefaultMonitor", &TCustomForm::DefaultMonitor, &TCustomForm::SetDefaultMonitor).Default(dmActiveForm);
    b.Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon);
    b.Property("AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend).Default(0);
    b.Property("AlphaBlendValue", &TCustomForm::AlphaBlendValue, &TCustomForm::SetAlphaBlendValue).Default(255);
    b.Property("TransparentColor", &TCustomForm::TransparentColor, &TCustomForm::SetTransparentColor).Default(0);
    b.Property("TransparentColorValue", &TCustomForm::TransparentColorValue, &TCustomForm::SetTransparentColorValue)
        .Default(clBlack);
    b.Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
    b.Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(1);
    b.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    b.Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
    b.Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::OnCreate);
    b.Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::OnDestroy);
    b.Property("OnShow", &TCustomForm::OnShow, &TCustomForm::OnShow);
    b.Property("OnHide", &TCustomForm::OnHide, &TCustomForm::OnHide);
    b.Property("OnActivate", &TCustomForm::OnActivate, &TCustomForm::OnActivate);
    b.Property("OnDeactivate", &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate);
    b.Property("OnClose", &TCustomForm::OnClose, &TCustomForm::OnClose);
    b.Property("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery);
    b.Property("OnPaint", &TCustomForm::OnPaint, &TCustomForm::OnPaint);
    b.Property("OnShortCut", &TCustomForm::OnShortCut, &TCustomForm::OnShortCut);
}

TCustomForm::TCustomForm(TComponent* owner)
    : TScrollingWinControl(owner), FCanvas(std::make_unique<TCanvas>()), FIcon(std::make_unique<TIcon>()) {
    FIcon->OnChange = TNotifyEvent::Of<&TCustomForm::IconChanged>(this);
    FPixelsPerInch = Screen ? Screen->PixelsPerInch() : 96;
    if (Application) FBiDiMode = Application->BiDiMode();
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clBtnFace;
    FControlStyle |= Bit(csAcceptsControls);
    FControlState |= Bit(csCustomPaint);
    FLeft = FTop = 0;
    FWidth = 320;
    FHeight = 240;
    if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
    // The window would destroy the bar's menu handle with it; the menu keeps its handle.
    if (FMenu) FMenu->SetWindowHandle(nullptr);
    if (Screen) Screen->RemoveForm(this);
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
}

void TCustomForm::AfterConstruction() {
    if (!FCreateNew) ReadFormResource(this, TForm::StaticClass());
    ScaleToScreen();
    DoCreate();
    UpdateShowing();
}

void TCustomForm::BeforeDestruction() {
    GuardedCall([this] { DoDestroy(); });
    TWinControl::BeforeDestruction();
}

namespace {

// The components of owner that no parent component writes: action lists, menus, timers, data sets.
void GetParentlessComponents(TComponent* owner, const TGetChildProc& proc) {
    for (Integer i = 0; i < owner->ComponentCount(); ++i)
        if (!owner->Components(i)->HasParent()) proc(owner->Components(i));
}

}  // namespace

void TCustomForm::GetChildren(const TGetChildProc& proc, TComponent* root) {
    TScrollingWinControl::GetChildren(proc, root);
    if (root == this) GetParentlessComponents(this, proc);
}

void TCustomForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

// --- window

void TCustomForm::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.Style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // The reading-order bits the base class set stay; a form aligning right to left right-aligns its caption.
    if (UseRightToLeftAlignment()) params.ExStyle |= WS_EX_RIGHT;
    params.WndParent = Application ? Application->Handle() : nullptr;
    switch (FBorderStyle) {
        case bsNone:
            params.Style |= WS_POPUP;
            break;
        case bsSingle:
            params.Style |= WS_CAPTION | WS_BORDER;
            break;
        case bsSizeable:
            params.Style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case bsDialog:
            params.Style |= WS_POPUP | WS_CAPTION | DS_MODALFRAME;
            params.ExStyle |= WS_EX_DLGMODALFRAME;
            break;
        case bsToolWindow:
            params.Style |= WS_CAPTION | WS_BORDER;
            params.ExStyle |= WS_EX_TOOLWINDOW;
            break;
        case bsSizeToolWin:
            params.Style |= WS_CAPTION | WS_THICKFRAME;
            params.ExStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    if (FBorderStyle != bsNone && (FBorderIcons & Bit(biSystemMenu))) {
        params.Style |= WS_SYSMENU;
        const bool resizable = FBorderStyle == bsSingle || FBorderStyle == bsSizeable;
        if (resizable && (FBorderIcons & Bit(biMinimize))) params.Style |= WS_MINIMIZEBOX;
        if (resizable && (FBorderIcons & Bit(biMaximize))) params.Style |= WS_MAXIMIZEBOX;
        if (FBorderIcons & Bit(biHelp)) params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (FFormStyle == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
    if (FAlphaBlend || FTransparentColor) params.ExStyle |= WS_EX_LAYERED;
    MdiCreateParams(params);
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    if (FFormStyle == fsMDIForm) CreateMdiClient();
    if (FFormStyle == fsMDIChild) MdiChildCreated();
    if (FMenu) FMenu->SetWindowHandle(FHandle);
    UpdateLayered();
    IconChanged(nullptr);
}

// --- appearance: layered window, icon, scaling

void TCustomForm::UpdateLayered() {
    if (!FHandle) return;
    const LONG exStyle = GetWindowLongW(FHandle, GWL_EXSTYLE);
    if (!FAlphaBlend && !FTransparentColor) {
        if (exStyle & WS_EX_LAYERED) SetWindowLongW(FHandle, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
        return;
    }
    if (!(exStyle & WS_EX_LAYERED)) SetWindowLongW(FHandle, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    const DWORD flags = (FAlphaBlend ? LWA_ALPHA : 0) | (FTransparentColor ? LWA_COLORKEY : 0);
    SetLayeredWindowAttributes(FHandle, static_cast<COLORREF>(ColorToRGB(FTransparentColorValue)),
                               FAlphaBlend ? FAlphaBlendValue : 255, flags);
}

void TCustomForm::SetAlphaBlend(bool value) {
    if (FAlphaBlend == value) return;
    FAlphaBlend = value;
    UpdateLayered();
}

void TCustomForm::SetAlphaBlendValue(Byte value) {
    if (FAlphaBlendValue == value) return;
    FAlphaBlendValue = value;
    UpdateLayered();
}

void TCustomForm::SetTransparentColor(bool value) {
    if (FTransparentColor == value) return;
    FTransparentColor = value;
    UpdateLayered();
}

void TCustomForm::SetTransparentColorValue(TColor value) {
    if (FTransparentColorValue == value) return;
    FTransparentColorValue = value;
    UpdateLayered();
}

// A form without an icon of its own shows the application's.
void TCustomForm::IconChanged(TObject*) {
    if (!FHandle) return;
    HICON big = nullptr, small = nullptr;
    if (!FIcon->Empty()) {
        big = small = FIcon->Handle();
    } else if (Application && !Application->Icon()->Empty()) {
        big = Application->Icon()->Handle();
        small = Application->SmallIcon();
    }
    SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void TCustomForm::ScaleToScreen() {
    const Integer screenPpi = Screen ? Screen->PixelsPerInch() : FPixelsPerInch;
    if (!FScaled || FPixelsPerInch <= 0 || FPixelsPerInch == screenPpi) return;
    ChangeScale(screenPpi, FPixelsPerInch);
    FPixelsPerInch = screenPpi;
}

void TCustomForm::ChangeScale(Integer m, Integer d) {
    if (m == d || d == 0) return;
    const Integer left = FLeft, top = FTop;
    const RECT client = ClientRect();
    DisableAlign();
    try {
        TScrollingWinControl::ChangeScale(m, d);
        SetBounds(left, top, FWidth, FHeight);
        SetClientSize(MulDiv(client.right, m, d), MulDiv(client.bottom, m, d));
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TCustomForm::WMSize(TMessage& message) {
    DefaultHandler(&message);
    if (!FShowing) return;
    switch (message.WParam) {
        case SIZE_MINIMIZED:
            FWindowState = wsMinimized;
            break;
        case SIZE_MAXIMIZED:
            FWindowState = wsMaximized;
            break;
        case SIZE_RESTORED:
            FWindowState = wsNormal;
            break;
        default:
            break;
    }
}

RECT TCustomForm::ClientRect() const {
    if (FHandle) return TWinControl::ClientRect();
    // Before the window exists: the frame its styles will give it.
    TCreateParams params;
    const_cast<TCustomForm*>(this)->CreateParams(params);
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, params.Style, FMenu != nullptr, params.ExStyle);
    return ClientRectWithout(frame);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
    if (FBorderIcons == value) return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value) {
    if (FFormStyle == value) return;
    const bool mdiChanged =
        value == fsMDIForm || value == fsMDIChild || FFormStyle == fsMDIForm || FFormStyle == fsMDIChild;
    FFormStyle = value;
    if (!FHandle) return;
    if (mdiChanged) return RecreateWnd();
    SetWindowPos(FHandle, value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState value) {
    if (FWindowState == value) return;
    FWindowState = value;
    if (!FHandle || !FShowing) return;
    ShowWindow(FHandle, value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

bool TCustomForm::ShouldBeShowing() const { return FVisible && !InState(csLoading) && !InState(csDestroying); }

void TCustomForm::ApplyPosition() {
    if (FPositioned) return;
    FPositioned = true;
    RECT area{};
    switch (FPosition) {
        case poScreenCenter:
            area = CentringArea();
            break;
        case poDesktopCenter:
            area = Services().WorkArea(POINT{FLeft, FTop});
            break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            auto* owner = dynamic_cast<TCustomForm*>(Owner());
            TCustomForm* centre = FPosition == poOwnerFormCenter && owner ? owner : Application->MainForm();
            if (!centre || centre == this) {
                area = Services().WorkArea(POINT{FLeft, FTop});
                break;
            }
            area = centre->BoundsRect();
            break;
        }
        default:
            return;
    }
    SetBounds(area.left + (area.right - area.left - FWidth) / 2, area.top + (area.bottom - area.top - FHeight) / 2,
              FWidth, FHeight);
}

RECT TCustomForm::CentringArea() const {
    const TCustomForm* basis = nullptr;
    switch (FDefaultMonitor) {
        case dmPrimary:
            // The primary monitor holds the desktop's origin.
            return Services().WorkArea(POINT{0, 0});
        case dmMainForm:
            basis = Application ? Application->MainForm() : nullptr;
            break;
        case dmActiveForm:
            basis = Screen ? Screen->ActiveForm() : nullptr;
            break;
        default:
            break;
    }
    if (!basis || basis == this) return Services().WorkArea(POINT{FLeft, FTop});
    const RECT r = basis->BoundsRect();
    return Services().WorkArea(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// OnShow comes before the window appears, OnHide before it goes.
void TCustomForm::CMShowingChanged(TMessage&) {
    if (!FShowing) {
        DoHide();
        if (FHandle) ShowWindow(FHandle, SW_HIDE);
        return;
    }
    DoShow();
    HandleNeeded();
    ApplyPosition();
    const int show = FWindowState == wsMinimized   ? SW_SHOWMINIMIZED
                     : FWindowState == wsMaximized ? SW_SHOWMAXIMIZED
                                                   : SW_SHOWNORMAL;
    ShowWindow(FHandle, show);
    SetForegroundWindow(FHandle);
}

void TCustomForm::PaintWindow(HDC dc) {
    if (!OnPaint) {
        TWinControl::PaintWindow(dc);
        return;
    }
    FCanvas->Lock();
    FCanvas->SetHandle(dc);
    struct TRelease {
        TCanvas* Canvas;
        ~TRelease() {
            Canvas->SetHandle(nullptr);
            Canvas->Unlock();
        }
    } release{FCanvas.get()};
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    OnPaint(this);
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
    if (FHandle) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// --- activation and focus

void TCustomForm::WMActivate(TMessage& message) {
    const bool active = MsgActive(message);
    if (active == FActive) return;
    FActive = active;
    if (!active) {
        Deactivate();
        DefaultHandler(&message);
        return;
    }
    if (Screen) Screen->SetActiveForm(this);
    Activate();
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
    if (FActiveControl && FActiveControl->CanFocus()) {
        ChangeFocus(FActiveControl);
        ::SetFocus(FActiveControl->Handle());
        return;
    }
    DefaultHandler(&message);
}

namespace {

// The control, or a parent of it, is being freed.
bool BeingFreed(const TWinControl* control) {
    for (const TWinControl* c = control; c; c = c->Parent())
        if (c->InState(csDestroying)) return true;
    return false;
}

}  // namespace

// A control being freed never becomes the focused control: its window may take the focus on the way out (a
// popup closing, the system passing the focus to the parent), and the form would keep a freed control.
void TCustomForm::ChangeFocus(TWinControl* target) {
    if (BeingFreed(target)) return;
    TWinControl* previous = FFocusedControl;
    FActiveControl = target;
    if (previous == target) return;
    // Exit from the old control outwards to the common parent; an exception leaves the focus where it was.
    for (TWinControl* c = previous; c && c != this && !c->ContainsControl(target); c = c->FParent)
        c->Perform(CM_EXIT);
    FFocusedControl = target;
    std::vector<TWinControl*> entering;
    for (TWinControl* c = target; c && c != this && !(previous && c->ContainsControl(previous)); c = c->FParent)
        entering.push_back(c);
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        (*it)->Perform(CM_ENTER);
    AutoScrollInView(target);
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(target));
}

void TCustomForm::FocusControl(TWinControl* control) {
    if (!control->CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    try {
        ChangeFocus(control);
    } catch (...) {
        FActiveControl = FFocusedControl;
        throw;
    }
    if (FActive && control->HandleAllocated() && GetFocus() != control->FHandle) ::SetFocus(control->FHandle);
    // While a popup is the active window the move reaches no window: the popups' ties judge it.
    if (!FActive) CheckPopupTiesSoon();
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == FFocusedControl) return true;
    try {
        ChangeFocus(control);
    } catch (...) {
        FActiveControl = FFocusedControl;
        if (FFocusedControl && FFocusedControl->HandleAllocated()) ::SetFocus(FFocusedControl->FHandle);
        throw;
    }
    return true;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (InState(csLoading) || !FShowing) {
        FActiveControl = control;
        return;
    }
    if (control) FocusControl(control);
}

void TCustomForm::ControlRemoved(TControl* control) {
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win) return;
    if (win->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    if (win->ContainsControl(FFocusedControl)) FFocusedControl = nullptr;
}

bool TCustomForm::IsShortCut(TMessage& message) {
    bool handled = false;
    if (OnShortCut) OnShortCut(message, handled);
    if (handled) return true;
    if (FMenu && FMenu->IsShortCut(message)) return true;
    const TShortCut shortCut = ShortCutFromMessage(message);
    // A list's action may free components of the form; the count is read again each time.
    for (Integer i = 0; i < ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TCustomActionList*>(Components(i)); list && list->IsShortCut(shortCut))
            return true;
    return false;
}

void TCustomForm::CMDialogKey(TMessage& message) {
    const bool control = KeyDataToShiftState(message.LParam) & ShiftBit(ssCtrl);
    if (MsgCharCode(message) == VK_TAB && !control) {
        const bool backwards = KeyDataToShiftState(message.LParam) & ShiftBit(ssShift);
        SelectNext(FActiveControl, !backwards, true);
        message.Result = 1;
        return;
    }
    TWinControl::CMDialogKey(message);
}

// --- closing

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = FFormStyle == fsMDIChild ? MdiChildCloseAction() : caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
        case caHide:
            Hide();
            break;
        case caMinimize:
            SetWindowState(wsMinimized);
            break;
        default:
            Release();
            break;
    }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::Release() { PostMessageW(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::CMRelease(TMessage&) {
    TCustomForm* self = this;
    FreeAndNil(self);
}

// --- the modal loop

Integer TCustomForm::ShowModal() {
    if (FVisible || !FEnabled || FModal) throw EInvalidOperation("Cannot make a visible window modal");
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    return Services().ExecuteModal(this, [this] { return RunModal(); });
}

namespace {

struct TDisabledWindows {
    HWND Keep;
    std::vector<HWND> Windows;
};

BOOL CALLBACK DisableWindow(HWND wnd, LPARAM data) {
    auto* disabled = reinterpret_cast<TDisabledWindows*>(data);
    if (wnd == disabled->Keep || !IsWindowVisible(wnd) || !IsWindowEnabled(wnd)) return TRUE;
    disabled->Windows.push_back(wnd);
    EnableWindow(wnd, FALSE);
    return TRUE;
}

}  // namespace

Integer TCustomForm::RunModal() {
    const HWND previous = GetActiveWindow();
    TDisabledWindows disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    struct TRestore {
        TCustomForm* Form;
        TDisabledWindows& Disabled;
        HWND Previous;
        ~TRestore() {
            for (HWND wnd : Disabled.Windows)
                if (IsWindow(wnd)) EnableWindow(wnd, TRUE);
            Form->FModal = false;
            GuardedCall([this] { Form->Hide(); });
            if (Previous && IsWindow(Previous)) SetActiveWindow(Previous);
        }
    } restore{this, disabled, previous};
    FModal = true;
    Show();
    FModalResult = mrNone;
    do {
        Application->HandleMessage();
        if (Application->Terminated()) FModalResult = mrCancel;
        if (FModalResult != mrNone) CloseModal();
    } while (FModalResult == mrNone);
    return FModalResult;
}

namespace {

// The focused control and its parents hear of the modal result before the form closes; one that answers
// CM_QUERYMODALCLOSE with a non-zero result (an editor holding an entry it cannot accept) keeps it open.
bool FocusedControlsAllowClose(TCustomForm* form) {
    for (TWinControl* control = form->ActiveControl(); control && control != form; control = control->Parent())
        if (control->Perform(CM_QUERYMODALCLOSE, 0, 0) != 0) return false;
    return true;
}

}  // namespace

void TCustomForm::CloseModal() {
    TCloseAction action = FocusedControlsAllowClose(this) && CloseQuery() ? caHide : caNone;
    if (action != caNone) DoClose(action);
    if (action == caNone) FModalResult = mrNone;
}

// --- TDataModule

void TDataModule::Describe(TClassInfoBuilder& b) {
    b.Property("OnCreate", &TDataModule::OnCreate, &TDataModule::OnCreate);
    b.Property("OnDestroy", &TDataModule::OnDestroy, &TDataModule::OnDestroy);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {
    if (Screen) Screen->AddDataModule(this);
}

TDataModule::~TDataModule() {
    if (Screen) Screen->RemoveDataModule(this);
}

void TDataModule::AfterConstruction() {
    if (!FCreateNew) ReadFormResource(this, TDataModule::StaticClass());
    if (OnCreate) OnCreate(this);
}

void TDataModule::BeforeDestruction() {
    GuardedCall([this] {
        if (OnDestroy) OnDestroy(this);
    });
    TComponent::BeforeDestruction();
}

void TDataModule::GetChildren(const TGetChildProc& proc, TComponent*) { GetParentlessComponents(this, proc); }

// --- the menu bar

void TCustomForm::SetMenu(TMainMenu* menu) {
    if (FMenu == menu) return;
    if (FMenu) {
        FMenu->RemoveFreeNotification(this);
        FMenu->SetWindowHandle(nullptr);
    }
    FMenu = menu;
    if (menu) menu->FreeNotification(this);
    if (menu && FHandle) menu->SetWindowHandle(FHandle);
    // The bar takes its height from the client area without the window's size changing.
    if (FHandle) Realign();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FMenu) FMenu = nullptr;
}

void TCustomForm::DestroyWnd() {
    DestroyMdiClient();
    if (FMenu) FMenu->SetWindowHandle(nullptr);
    TScrollingWinControl::DestroyWnd();
}

// A menu command carries no control window; everything else is a child's notification.
void TCustomForm::WMCommand(TMessage& message) {
    const bool fromMenu = message.LParam == 0 && HIWORD(message.WParam) == 0;
    if (fromMenu && FMenu && FMenu->DispatchCommand(LOWORD(message.WParam))) return;
    WMReflect(message);
}

void TCustomForm::WMInitMenuPopup(TMessage& message) {
    if (FMenu && FMenu->DispatchPopup(reinterpret_cast<HMENU>(message.WParam))) return;
    DefaultHandler(&message);
}

void TCustomForm::WMMeasureItem(TMessage& message) {
    auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    if (measure.CtlType == ODT_MENU && FMenu && FMenu->DispatchMeasureItem(measure)) {
        message.Result = TRUE;
        return;
    }
    WMReflect(message);
}

void TCustomForm::WMDrawItem(TMessage& message) {
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    if (draw.CtlType == ODT_MENU && FMenu && FMenu->DispatchDrawItem(draw)) {
        message.Result = TRUE;
        return;
    }
    WMReflect(message);
}

// The menu tells of every change; a bar whose handle the window no longer shows is attached again, and a
// bar that wrapped onto another line changed the client area.
void TCustomForm::CMMenuChanged(TMessage&) {
    if (!FMenu || !FHandle) return;
    if (GetMenu(FHandle) != FMenu->Handle()) FMenu->SetWindowHandle(FHandle);
    Realign();
}
