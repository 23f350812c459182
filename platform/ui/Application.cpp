// Application.cpp - TApplication's message loop and its pre-processing order (key messages to the focused
// control first, then TranslateMessage and DispatchMessageW), idle work (mouse enter/leave tracking,
// OnIdle, CheckSynchronize), exceptions and message boxes; TScreen, TMouse and the control units' start
// and finish steps.
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FormResources.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/ControlActions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/FontQuality.h"
#include "platform/ui/NotifyWindow.h"
#include "platform/ui/Services.h"
#include "platform/ui/UtilWindow.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TApplication)
HX_CLASS_IMPL_DESCRIBED(TScreen)

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TMouse* Mouse = nullptr;

namespace {

void ApplicationExceptionHandler(std::exception_ptr error) {
    if (Application) Application->HandleException(error);
}

bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

bool IsClickMessage(UINT msg) {
    return (msg >= WM_LBUTTONDOWN && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL) ||
           (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCMBUTTONDBLCLK);
}

constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner), FIcon(std::make_unique<TIcon>()) {
    SetTitle(FileNameOf(PathOf(ExeName()).stem()));
    FIcon->OnChange = TNotifyEvent::Of<&TApplication::IconChanged>(this);
}

void TApplication::SetTitle(const String& value) {
    FTitle = value;
    SetApplicationTitle(value);
}

String GetShortHint(const String& hint) { return hint.substr(0, hint.find('|')); }

String GetLongHint(const String& hint) {
    const size_t bar = hint.find('|');
    return bar == String::npos ? hint : hint.substr(bar + 1);
}

TApplication::~TApplication() {
    SetExceptionHandler(nullptr);
    CancelHint();
    FreeAndNil(FHintWindow);
    // The forms go before the window that owns theirs.
    DestroyComponents();
    DeallocateHWnd(FHandle);
    IconChanged(nullptr);
}

void TApplication::Initialize() {
    if (!FHandle) FHandle = AllocateHWnd(TWndMethod::Of<&TApplication::WndProc>(this));
    SetExceptionHandler(&ApplicationExceptionHandler);
    if (!FIcon->Empty()) return;  // the program gave one already
    const HINSTANCE program = GetModuleHandleW(nullptr);
    if (const auto icon = static_cast<HICON>(LoadImageW(program, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)))
        FIcon->SetHandle(icon);
}

HICON TApplication::SmallIcon() {
    if (FSmallIcon || FIcon->Empty()) return FSmallIcon;
    // From the resource the icon was read from, its own small image; otherwise the icon scaled down.
    FSmallIcon = static_cast<HICON>(CopyImage(FIcon->Handle(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), LR_COPYFROMRESOURCE));
    return FSmallIcon;
}

void TApplication::IconChanged(TObject*) {
    if (FSmallIcon) DestroyIcon(FSmallIcon);
    FSmallIcon = nullptr;
}

String TApplication::ExeName() const { return Services().ProgramFileName(); }

void TApplication::WndProc(TMessage& message) {
    if (message.Msg == WM_TIMER && message.WParam == kHintShowTimer) {
        KillTimer(FHandle, kHintShowTimer);
        ShowHintNow();
        return;
    }
    if (message.Msg == WM_TIMER && message.WParam == kHintHideTimer) {
        CancelHint();
        return;
    }
    if (message.Msg == WM_SETTINGCHANGE) {
        ForgetSystemFontQuality();
        if (Screen) Screen->ResetSystemFonts();
    }
    if (message.Msg == WM_ACTIVATEAPP) {
        FActive = message.WParam != 0;
        const TNotifyEvent& event = FActive ? OnActivate : OnDeactivate;
        if (event) event(this);
    }
    message.Result = DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FMainForm) FMainForm = nullptr;
    if (component == FMouseControl) FMouseControl = nullptr;
    if (component == FHintControl) CancelHint();
}

void TApplication::Run() {
    if (FMainForm && !FTerminated) FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::ProcessMessages() {
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage() {
    MSG msg;
    if (!ProcessMessage(msg)) Idle(msg);
}

// Pre-processing order: OnMessage, key messages to the focused control (CN_*), then translation and
// dispatch. Answers false when no message was waiting.
bool TApplication::ProcessMessage(MSG& msg) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    if (OnMessage) GuardedCall([&] { OnMessage(msg, handled); });
    if (handled) return true;
    if (IsKeyMessage(msg.message) || IsClickMessage(msg.message)) CancelHint();
    if (msg.message == WM_MOUSEMOVE) {
        POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ::ClientToScreen(msg.hwnd, &p);
        UpdateMouseControl(msg.hwnd, p);
    }
    if (IsKeyMessage(msg.message) && IsKeyMsg(msg)) return true;
    if (IsKeyMessage(msg.message) && TranslateMdiAccelerator(msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

bool TApplication::IsKeyMsg(MSG& msg) {
    if (DragKeyMessage(msg)) return true;
    // Keys of a child window the library does not own (an inner edit of a combo box) go to the control it lies
    // in; those of a popup it does not own (a date picker's calendar, which takes the keyboard) to the control
    // of its owner form that dropped it, the form's active one, rather than to the form itself, where Escape
    // and Enter would reach its Cancel and default buttons.
    HWND wnd = msg.hwnd;
    TWinControl* control = FindControl(wnd);
    while (!control && wnd && (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD)) {
        wnd = GetParent(wnd);
        control = FindControl(wnd);
    }
    if (!control && wnd) {
        control = FindControl(GetWindow(wnd, GW_OWNER));
        auto* form = dynamic_cast<TCustomForm*>(control);
        if (form && form->ActiveControl()) control = form->ActiveControl();
    }
    if (!control) return false;
    return SendMessageW(control->Handle(), CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

void TApplication::Idle(const MSG& msg) {
    POINT p;
    if (GetCursorPos(&p)) UpdateMouseControl(WindowFromPoint(p), p);
    bool done = true;
    if (OnIdle) GuardedCall([&] { OnIdle(this, done); });
    if (done) GuardedCall([this] { DoActionIdle(); });
    GuardedCall([] { CheckSynchronize(); });
    if (done && !FTerminated) WaitMessage();
}

void TApplication::DoActionIdle() {
    if (!Screen) return;
    std::vector<TCustomForm*> forms;
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        forms.push_back(Screen->Forms(i));
    for (TCustomForm* form : forms) {
        // A form's update handler may free forms; each is looked up again before its turn.
        bool alive = false;
        for (Integer i = 0; i < Screen->FormCount() && !alive; ++i)
            alive = Screen->Forms(i) == form;
        if (alive && form->HandleAllocated() && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle()))
            UpdateActions(form);
    }
}

TControl* TApplication::ControlAt(HWND wnd, POINT screenPoint) {
    TControl* control = FindControl(wnd);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        if (TControl* graphic = win->ControlAtPos(win->ScreenToClient(screenPoint), false)) control = graphic;
    }
    return control;
}

// CM_MOUSELEAVE to the control the mouse left and CM_MOUSEENTER to the one it is over now: the system
// tells graphic controls nothing, and windows nothing unless asked.
void TApplication::UpdateMouseControl(HWND wnd, POINT screenPoint) {
    TControl* control = ControlAt(wnd, screenPoint);
    const bool hintShowing = FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->Handle());
    if (hintShowing && !PtInRect(&FHintCursorRect, screenPoint)) CancelHint();
    if (control != FHintControl) StartHint(control, screenPoint, hintShowing);
    if (control == FMouseControl) return;
    TControl* previous = FMouseControl;
    FMouseControl = control;
    if (control) control->FreeNotification(this);
    Unwatch(previous);
    if (previous) previous->Perform(CM_MOUSELEAVE);
    if (FMouseControl) FMouseControl->Perform(CM_MOUSEENTER);
}

// --- hints: a pause over a control with a hint shows it; keys, clicks and leaving the control hide it.

void TApplication::CancelHint() {
    // Every key and click comes here; a timer call is a round trip to the window server under Wine.
    if (FHandle && FHintTimersSet) {
        KillTimer(FHandle, kHintShowTimer);
        KillTimer(FHandle, kHintHideTimer);
        FHintTimersSet = false;
    }
    if (FHintWindow && FHintWindow->HandleAllocated()) FHintWindow->ReleaseHandle();
    TControl* previous = FHintControl;
    FHintControl = nullptr;
    Unwatch(previous);
}

// One registration serves both the mouse control and the hint control: it goes only when neither is control.
void TApplication::Unwatch(TControl* control) {
    if (control && control != FMouseControl && control != FHintControl) control->RemoveFreeNotification(this);
}

// A control without a hint text of its own may still give one for the point under the mouse (CM_HINTSHOW).
bool TApplication::WatchHintControl(TControl* control, POINT screenPoint) {
    CancelHint();
    if (!control || !FShowHint || !control->ShowHint()) return false;
    FHintControl = control;
    control->FreeNotification(this);
    FHintCursor = screenPoint;
    return true;
}

void TApplication::StartHint(TControl* control, POINT screenPoint, bool wasShowing) {
    if (!WatchHintControl(control, screenPoint)) return;
    Integer pause = wasShowing ? HintShortPause : HintPause;
    control->Perform(CM_HINTSHOWPAUSE, wasShowing, reinterpret_cast<intptr_t>(&pause));
    SetHintTimer(kHintShowTimer, std::max(pause, 1));
}

void TApplication::ActivateHint(POINT cursorPos) {
    if (WatchHintControl(ControlAt(WindowFromPoint(cursorPos), cursorPos), cursorPos)) ShowHintNow();
}

// CM_HINTSHOW lets the control change the record or refuse; OnShowHint has the last say.
void TApplication::ShowHintNow() {
    TControl* control = FHintControl;
    if (!control) return;
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = THintWindow::StaticClass();
    info.HintPos = POINT{FHintCursor.x, FHintCursor.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4};
    info.HintMaxWidth = Screen ? Screen->Width() : 640;
    info.HintColor = FHintColor;
    // The control sees its cursor rectangle in its own client coordinates (a grid narrows it to a cell).
    info.CursorRect = RECT{0, 0, control->Width(), control->Height()};
    info.CursorPos = control->ScreenToClient(FHintCursor);
    info.HideTimeout = HintHidePause;
    info.HintStr = GetShortHint(control->Hint());
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) != 0) return;
    bool canShow = true;
    if (OnShowHint) OnShowHint(info.HintStr, canShow, info);
    if (!canShow || info.HintStr.empty()) return;
    if (!FHintWindow || FHintWindow->ClassType() != info.HintWindowClass) {
        FreeAndNil(FHintWindow);
        FHintWindow = static_cast<THintWindow*>(CreateInstance(info.HintWindowClass, nullptr));
    }
    FHintWindow->SetColor(info.HintColor);
    RECT r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(&r, info.HintPos.x, info.HintPos.y);
    FHintWindow->ActivateHintData(r, info.HintStr, info.HintData);
    const POINT origin = control->ClientOrigin();
    FHintCursorRect = info.CursorRect;
    OffsetRect(&FHintCursorRect, origin.x, origin.y);
    if (info.HideTimeout > 0) SetHintTimer(kHintHideTimer, info.HideTimeout);
    // A control whose hint depends on the cursor (a grid cell) asks to be asked again.
    if (info.ReshowTimeout > 0) SetHintTimer(kHintShowTimer, info.ReshowTimeout);
}

void TApplication::SetHintTimer(UINT_PTR timer, Integer milliseconds) {
    SetTimer(FHandle, timer, static_cast<UINT>(milliseconds), nullptr);
    FHintTimersSet = true;
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (OnException)
            OnException(this, e);
        else
            ShowException(e);
    } catch (const std::exception& e) {
        ShowException(Exception(Utf8ToAnsi(e.what())));
    }
}

void TApplication::ShowException(const Exception& error) {
    String text = error.Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, FTitle, MB_OK | MB_ICONSTOP);
}

Integer TApplication::MessageBox(const String& text, const String& caption, UINT flags) {
    HWND owner = Screen && Screen->ActiveForm() ? Screen->ActiveForm()->Handle() : FHandle;
    return Services().MessageBox(TMessageBoxRequest{owner, text, caption, flags});
}

void TApplication::SetBiDiMode(TBiDiMode value) {
    if (FBiDiMode == value) return;
    FBiDiMode = value;
    if (!Screen) return;
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        Screen->Forms(i)->Perform(CM_PARENTBIDIMODECHANGED);
}

// The notify window does the re-reading; the switch is kept there.
bool TApplication::UpdateFormatSettings() const { return ::UpdateFormatSettings(); }
void TApplication::SetUpdateFormatSettings(bool value) { ::SetUpdateFormatSettings(value); }

void TApplication::Minimize() {
    if (FMainForm && FMainForm->HandleAllocated()) ShowWindow(FMainForm->Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
    if (FMainForm && FMainForm->HandleAllocated()) ShowWindow(FMainForm->Handle(), SW_RESTORE);
}

// --- TScreen

TScreen::TScreen(TComponent* owner) : TComponent(owner) { FDefaultKbLayout = GetKeyboardLayout(0); }

TScreen::~TScreen() {
    for (auto& [id, cursor] : FCursors)
        DestroyCursor(cursor);
}

void TScreen::AddForm(TCustomForm* form) { FForms.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form) {
    std::erase(FForms, form);
    if (FActiveForm == form) FActiveForm = nullptr;
}

void TScreen::AddDataModule(TDataModule* module) { FDataModules.push_back(module); }
void TScreen::RemoveDataModule(TDataModule* module) { std::erase(FDataModules, module); }

void TScreen::SetActiveForm(TCustomForm* form) {
    FActiveForm = form;
    std::erase(FForms, form);
    FForms.insert(FForms.begin(), form);
}

void TScreen::SetCursor(TCursor value) {
    if (FCursor == value) return;
    FCursor = value;
    POINT p;
    GetCursorPos(&p);
    // The new cursor shows at once, not at the next mouse move.
    if (value != crDefault) {
        ::SetCursor(Cursors(value));
        return;
    }
    SetCursorPos(p.x, p.y);
}

HCURSOR TScreen::Cursors(TCursor id) const {
    struct TSystemCursor {
        TCursor Id;
        const wchar_t* Name;
    };
    static const TSystemCursor kSystem[] = {{crArrow, IDC_ARROW},          {crCross, IDC_CROSS},
                                            {crIBeam, IDC_IBEAM},          {crSizeNESW, IDC_SIZENESW},
                                            {crSizeNS, IDC_SIZENS},        {crSizeNWSE, IDC_SIZENWSE},
                                            {crSizeWE, IDC_SIZEWE},        {crUpArrow, IDC_UPARROW},
                                            {crHourGlass, IDC_WAIT},       {crNo, IDC_NO},
                                            {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
                                            {crHandPoint, IDC_HAND},       {crSizeAll, IDC_SIZEALL}};
    if (id == crNone) return nullptr;
    if (auto it = FCursors.find(id); it != FCursors.end()) return it->second;
    if (auto maker = FCursorMakers.find(id); maker != FCursorMakers.end()) {
        const TCursorMaker make = maker->second;
        FCursorMakers.erase(maker);
        if (HCURSOR cursor = make(id)) return FCursors[id] = cursor;
    }
    for (const TSystemCursor& cursor : kSystem)
        if (cursor.Id == id) return LoadCursorW(nullptr, cursor.Name);
    return LoadCursorW(nullptr, IDC_ARROW);
}

void TScreen::SetCursors(TCursor id, HCURSOR cursor) {
    FCursorMakers.erase(id);
    if (auto it = FCursors.find(id); it != FCursors.end()) DestroyCursor(it->second);
    FCursors[id] = cursor;
}

void TScreen::SetCursorMaker(TCursor id, TCursorMaker maker) {
    if (auto it = FCursors.find(id); it != FCursors.end()) {
        DestroyCursor(it->second);
        FCursors.erase(it);
    }
    FCursorMakers[id] = maker;
}

// Asking the input method for its name is slow on some systems, and only a few controls want it.
const String& TScreen::DefaultIme() const {
    if (!FDefaultIme) FDefaultIme = ImeDescription(FDefaultKbLayout);
    return *FDefaultIme;
}

Integer TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
Integer TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

// The system's resolution holds for the process's life (a change takes a new logon).
Integer TScreen::PixelsPerInch() const {
    static const Integer ppi = [] {
        HDC dc = GetDC(nullptr);
        const Integer value = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        return value;
    }();
    return ppi;
}

RECT TScreen::WorkAreaRect() const { return Services().WorkArea(POINT{0, 0}); }

namespace {

int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    // Vertical variants ("@name") are not families of their own.
    if (font->lfFaceName[0] != L'@') reinterpret_cast<TStrings*>(data)->Add(FromWin(font->lfFaceName));
    return 1;
}

// A font read from the system: the LOGFONT becomes the font's data.
void AssignLogFont(TFont& font, const LOGFONTW& logFont) {
    if (HFONT handle = CreateFontIndirectW(&logFont)) font.SetHandle(handle);
}

}  // namespace

TStrings* TScreen::Fonts() {
    if (FFonts) return FFonts.get();
    FFonts = std::make_unique<TStringList>();
    FFonts->SetSorted(true);
    FFonts->SetDuplicates(dupIgnore);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &all, &AddFontFamily, reinterpret_cast<LPARAM>(FFonts.get()), 0);
    ReleaseDC(nullptr, dc);
    return FFonts.get();
}

void TScreen::ReadSystemFonts() {
    if (FSystemFontsRead) return;
    FSystemFontsRead = true;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        AssignLogFont(FMenuFont, metrics.lfMenuFont);
        AssignLogFont(FHintFont, metrics.lfStatusFont);
    }
    LOGFONTW icon{};
    if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0)) AssignLogFont(FIconFont, icon);
}

TFont* TScreen::MenuFont() {
    ReadSystemFonts();
    return &FMenuFont;
}

TFont* TScreen::HintFont() {
    ReadSystemFonts();
    return &FHintFont;
}

TFont* TScreen::IconFont() {
    ReadSystemFonts();
    return &FIconFont;
}

// --- TMouse

POINT TMouse::CursorPos() const { return Services().CursorPos(); }
void TMouse::SetCursorPos(POINT point) const { ::SetCursorPos(point.x, point.y); }
bool TMouse::WheelPresent() const { return GetSystemMetrics(SM_MOUSEWHEELPRESENT) != 0; }

Integer TMouse::WheelScrollLines() const {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return static_cast<Integer>(lines);
}

// --- unit steps

void StartControls() {
    InstallFormResourceLookup();
    InstallControlActionHooks();
    Mouse = new TMouse;
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
    Application->Initialize();
    StartDragDrop();
}

void FinishControls() {
    FinishDragDrop();
    FreeAndNil(Application);
    FreeAndNil(Screen);
    delete Mouse;
    Mouse = nullptr;
    SetFormResourceLookup(nullptr);
    RemoveControlActionHooks();
}

void AddControlUnits(TUnitList& units) { units.Add("Controls", &StartControls, &FinishControls); }
