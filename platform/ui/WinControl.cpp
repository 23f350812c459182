// WinControl.cpp - TWinControl and TCustomControl: window creation and the one window procedure with its
// handle map, children, alignment and anchors, painting, reflection, focus moves, tab order and the
// keyboard order. The form's part of focus (exit and enter events) is Forms.cpp's.
#include "platform/ui/WinControl.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionHook.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TWinControl)

namespace {

// The system's shared arrow: loading it again for every window costs a round of system requests.
HCURSOR ArrowCursor() {
    static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    return arrow;
}

// The double buffer of a paint: a 32-bit section like every bitmap of the class library. A device bitmap
// would ask the display driver for the screen's depth when made and again when selected, a round of system
// requests each under Wine.
HBITMAP MakePaintBuffer(Integer width, Integer height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = std::max<Integer>(width, 1);
    info.bmiHeader.biHeight = std::max<Integer>(height, 1);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// Window to object, for every window the class library created on this thread.
std::unordered_map<HWND, TWinControl*>& HandleMap() {
    static std::unordered_map<HWND, TWinControl*> map;
    return map;
}

// The control whose CreateWindowExW is running: messages sent before WM_NCCREATE (WM_GETMINMAXINFO for
// top-level windows) already find their object through it.
TWinControl* gCreatingControl = nullptr;

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && msg != WM_MOUSEWHEEL; }

bool IsOwnMessage(Cardinal msg) { return msg >= 0xB000 && msg < 0xC000; }

// Set while a control's input method replaced the screen's default, so the next control without one of
// its own puts the default back.
bool gImeChanged = false;

// Hands a message to the object. Text crosses the window boundary as UTF-16; objects see code-page-936 bytes, as an
// 8-bit window would.
LRESULT SendTextMessage(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTEXT) {
        const String text = FromWin(reinterpret_cast<const wchar_t*>(lParam));
        TMessage m{msg, wParam, reinterpret_cast<intptr_t>(text.c_str()), 0};
        control->MainWndProc(m);
        return m.Result;
    }
    if (msg == WM_GETTEXT) {
        if (wParam == 0) return 0;
        const String text = control->Text();
        const std::wstring wide = ToWin(text);
        const size_t count = std::min<size_t>(wide.size(), wParam - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        std::copy_n(wide.data(), count, buffer);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    TMessage m{msg, wParam, lParam, 0};
    control->MainWndProc(m);
    return m.Result;
}

// A character beyond ASCII reaches the object as its code-page-936 bytes, lead byte first.
LRESULT SendCharMessage(HWND wnd, TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    const wchar_t wide[2] = {static_cast<wchar_t>(wParam), 0};
    const String bytes = FromWin(wide, 1);
    LRESULT result = 0;
    for (unsigned char byte : bytes) {
        TMessage m{msg, byte, lParam, 0};
        control->MainWndProc(m);
        result = m.Result;
        if (FindControl(wnd) != control) break;  // the first byte's handler destroyed the window
    }
    return result;
}

}  // namespace

// The one place that ties windows and objects together.
struct TWindowBinding {
    static TWinControl* Bind(HWND wnd, UINT msg, LPARAM lParam);
    static void Unbind(HWND wnd, TWinControl* control);
    static void NoteFocus(TWinControl* control, UINT msg, WPARAM wParam);
};

TWinControl* TWindowBinding::Bind(HWND wnd, UINT msg, LPARAM lParam) {
    auto it = HandleMap().find(wnd);
    if (it != HandleMap().end()) return it->second;
    TWinControl* control = gCreatingControl;
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // An MDI child's creation data is the MDI client's record, which carries the object in turn.
        const void* param = create->lpCreateParams;
        if (param && (create->dwExStyle & WS_EX_MDICHILD))
            param = reinterpret_cast<const void*>(static_cast<const MDICREATESTRUCTW*>(param)->lParam);
        if (param) control = static_cast<TWinControl*>(const_cast<void*>(param));
    }
    if (!control) return nullptr;
    HandleMap()[wnd] = control;
    control->FHandle = wnd;
    control->FMayHaveFocus = false;
    return control;
}

// Noted before the control sees the message. The window that gains the focus is marked already when the one
// losing it hears of it: the system has moved the focus by then, and the loser's handler may ask.
void TWindowBinding::NoteFocus(TWinControl* control, UINT msg, WPARAM wParam) {
    if (msg == WM_SETFOCUS) {
        control->FMayHaveFocus = true;
    } else if (msg == WM_KILLFOCUS) {
        control->FMayHaveFocus = false;
        if (TWinControl* gaining = FindControl(reinterpret_cast<HWND>(wParam))) gaining->FMayHaveFocus = true;
    }
}

void TWindowBinding::Unbind(HWND wnd, TWinControl* control) {
    HandleMap().erase(wnd);
    control->FHandle = nullptr;
}

TWinControl* FindControl(HWND wnd) {
    if (!wnd) return nullptr;
    auto it = HandleMap().find(wnd);
    return it == HandleMap().end() ? nullptr : it->second;
}

void TWinControl::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (Integer i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Owner() == root) proc(Controls(i));
}

bool MouseToSystemClassFirst(TWinControl* control, TMessage& message) {
    if (message.Msg < WM_MOUSEFIRST || message.Msg > WM_MBUTTONDBLCLK) return false;
    const HWND wnd = control->Handle();
    control->DefaultHandler(&message);
    return FindControl(wnd) != control;
}

namespace {

LRESULT CALLBACK StdWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = TWindowBinding::Bind(wnd, msg, lParam);
    if (!control) return DefWindowProcW(wnd, msg, wParam, lParam);
    TWindowBinding::NoteFocus(control, msg, wParam);
    const bool wideChar = (msg == WM_CHAR || msg == WM_SYSCHAR) && wParam >= 0x80;
    const LRESULT result =
        wideChar ? SendCharMessage(wnd, control, msg, wParam, lParam) : SendTextMessage(control, msg, wParam, lParam);
    // The object may be gone (CM_RELEASE); only the window's last message still needs it, and it is alive
    // then because its destructor is what destroys the window.
    if (msg == WM_NCDESTROY && FindControl(wnd) == control) TWindowBinding::Unbind(wnd, control);
    return result;
}

}  // namespace

const TMessageMap& TWinControl::StaticMessageMap() {
    static const TMessageMap map{&TControl::StaticMessageMap(),
                                 {HX_ON(WM_PAINT, TWinControl, WMPaint),
                                  HX_ON(WM_PRINTCLIENT, TWinControl, WMPrintClient),
                                  HX_ON(WM_ERASEBKGND, TWinControl, WMEraseBkgnd),
                                  HX_ON(WM_WINDOWPOSCHANGED, TWinControl, WMWindowPosChanged),
                                  HX_ON(WM_SETFOCUS, TWinControl, WMSetFocus),
                                  HX_ON(WM_KILLFOCUS, TWinControl, WMKillFocus),
                                  HX_ON(WM_KEYDOWN, TWinControl, WMKeyDown),
                                  HX_ON(WM_SYSKEYDOWN, TWinControl, WMKeyDown),
                                  HX_ON(WM_KEYUP, TWinControl, WMKeyUp),
                                  HX_ON(WM_SYSKEYUP, TWinControl, WMKeyUp),
                                  HX_ON(WM_CHAR, TWinControl, WMChar),
                                  HX_ON(WM_COMMAND, TWinControl, WMReflect),
                                  HX_ON(WM_NOTIFY, TWinControl, WMReflect),
                                  HX_ON(WM_DRAWITEM, TWinControl, WMReflect),
                                  HX_ON(WM_MEASUREITEM, TWinControl, WMReflect),
                                  HX_ON(WM_DELETEITEM, TWinControl, WMReflect),
                                  HX_ON(WM_COMPAREITEM, TWinControl, WMReflect),
                                  HX_ON(WM_HSCROLL, TWinControl, WMReflect),
                                  HX_ON(WM_VSCROLL, TWinControl, WMReflect),
                                  HX_ON(WM_CTLCOLORBTN, TWinControl, WMReflect),
                                  HX_ON(WM_CTLCOLOREDIT, TWinControl, WMReflect),
                                  HX_ON(WM_CTLCOLORLISTBOX, TWinControl, WMReflect),
                                  HX_ON(WM_CTLCOLORSCROLLBAR, TWinControl, WMReflect),
                                  HX_ON(WM_CTLCOLORSTATIC, TWinControl, WMReflect),
                                  HX_ON(WM_CHARTOITEM, TWinControl, WMReflect),
                                  HX_ON(WM_VKEYTOITEM, TWinControl, WMReflect),
                                  HX_ON(WM_SYSCOLORCHANGE, TWinControl, WMSysColorChange),
                                  HX_ON(WM_SETTINGCHANGE, TWinControl, WMSettingChange),
                                  HX_ON(WM_SETCURSOR, TWinControl, WMSetCursor),
                                  HX_ON(WM_CONTEXTMENU, TWinControl, WMContextMenu),
                                  HX_ON(CN_KEYDOWN, TWinControl, CNKeyDown),
                                  HX_ON(CN_SYSKEYDOWN, TWinControl, CNKeyDown),
                                  HX_ON(CN_CHAR, TWinControl, CNChar),
                                  HX_ON(CN_SYSCHAR, TWinControl, CNSysChar),
                                  HX_ON(CM_ENTER, TWinControl, CMEnter),
                                  HX_ON(CM_EXIT, TWinControl, CMExit),
                                  HX_ON(CM_DIALOGKEY, TWinControl, CMDialogKey),
                                  HX_ON(CM_DIALOGCHAR, TWinControl, CMDialogChar),
                                  HX_ON(CM_FOCUSCHANGED, TWinControl, CMFocusChanged),
                                  HX_ON(CM_VISIBLECHANGED, TWinControl, CMVisibleChanged),
                                  HX_ON(CM_SHOWINGCHANGED, TWinControl, CMShowingChanged),
                                  HX_ON(CM_ENABLEDCHANGED, TWinControl, CMEnabledChanged),
                                  HX_ON(CM_COLORCHANGED, TWinControl, CMColorChanged),
                                  HX_ON(CM_FONTCHANGED, TWinControl, CMFontChanged),
                                  HX_ON(CM_SYSCOLORCHANGE, TWinControl, CMBroadcastToChildren),
                                  HX_ON(CM_WININICHANGE, TWinControl, CMBroadcastToChildren),
                                  HX_ON(CM_RECREATEWND, TWinControl, CMRecreateWnd),
                                  HX_ON(CM_CTL3DCHANGED, TWinControl, CMCtl3DChanged),
                                  HX_ON(CM_PARENTCTL3DCHANGED, TWinControl, CMParentCtl3DChanged),
                                  HX_ON(CM_BIDIMODECHANGED, TWinControl, CMBiDiModeChanged),
                                  HX_ON(WM_NCCALCSIZE, TWinControl, WMNCCalcSize),
                                  HX_ON(WM_NCPAINT, TWinControl, WMNCPaint),
                                  HX_ON(WM_GETMINMAXINFO, TWinControl, WMGetMinMaxInfo)}};
    return map;
}

void TWinControl::Describe(TClassInfoBuilder& b) {
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(0);
    b.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    b.Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).Default(0);
    b.Property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).Default(0);
    b.Property("BevelEdges", &TWinControl::BevelEdges, &TWinControl::SetBevelEdges)
        .SetOf<TBevelEdge>()
        .Default(kAllBevelEdges);
    b.Property("BevelInner", &TWinControl::BevelInner, &TWinControl::SetBevelInner).Default(bvRaised);
    b.Property("BevelOuter", &TWinControl::BevelOuter, &TWinControl::SetBevelOuter).Default(bvLowered);
    b.Property("BevelKind", &TWinControl::BevelKind, &TWinControl::SetBevelKind).Default(bkNone);
    b.Property("BevelWidth", &TWinControl::BevelWidth, &TWinControl::SetBevelWidth).Default(1);
    b.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored);
    b.Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(1);
    b.Property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).Default(imDontCare);
    b.Property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName);
    b.Property("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter);
    b.Property("OnExit", &TWinControl::OnExit, &TWinControl::OnExit);
    b.Property("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
    b.Property("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
    b.Property("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
    b.Property("OnMouseWheel", &TWinControl::OnMouseWheel, &TWinControl::OnMouseWheel);
    b.Property("OnMouseWheelDown", &TWinControl::OnMouseWheelDown, &TWinControl::OnMouseWheelDown);
    b.Property("OnMouseWheelUp", &TWinControl::OnMouseWheelUp, &TWinControl::OnMouseWheelUp);
    b.Property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(0);
    b.Property("OnDockDrop", &TWinControl::OnDockDrop, &TWinControl::OnDockDrop);
    b.Property("OnDockOver", &TWinControl::OnDockOver, &TWinControl::OnDockOver);
    b.Property("OnGetSiteInfo", &TWinControl::OnGetSiteInfo, &TWinControl::OnGetSiteInfo);
    b.Property("OnUnDock", &TWinControl::OnUnDock, &TWinControl::OnUnDock);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    Destroying();
    SetDockSite(false);
    // Leave the parent while still a TWinControl, so it drops us from its tab order too.
    if (FParent) FParent->RemoveControl(this);
    DestroyHandle();
    // Children outlive the link to us only as orphans; their owner frees them.
    while (!FControls.empty())
        RemoveControl(FControls.back());
}

// --- window

void TWinControl::CreateParams(TCreateParams& params) {
    params.Caption = FText;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FVisible) params.Style |= WS_VISIBLE;
    if (FTabStop) params.Style |= WS_TABSTOP;
    if (!FEnabled) params.Style |= WS_DISABLED;
    if (HasStyle(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = FHeight;
    params.WndParent = FParent ? FParent->Handle() : nullptr;
    if (UseRightToLeftReading()) params.ExStyle |= WS_EX_RTLREADING;
    if (UseRightToLeftScrollBar()) params.ExStyle |= WS_EX_LEFTSCROLLBAR;
    params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | (HasStyle(csDoubleClicks) ? CS_DBLCLKS : 0);
    params.WindowClass.lpfnWndProc = DefWindowProcW;
    params.WindowClass.hCursor = ArrowCursor();
    params.WindowClass.hInstance = GetModuleHandleW(nullptr);
    params.WinClassName = ToWin(ClassName());
}

void TWinControl::AddSingleBorder(TCreateParams& params) const {
    if (FFrame.Ctl3D)
        params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        params.Style |= WS_BORDER;
}

void TWinControl::CreateSubClass(TCreateParams& params, const wchar_t* className) {
    WNDCLASSW system{};
    if (!GetClassInfoW(nullptr, className, &system))
        throw EInvalidOperation("Cannot subclass the window class " + FromWin(className));
    const UINT keep = params.WindowClass.style & CS_DBLCLKS;
    params.WindowClass = system;
    params.WindowClass.style = (system.style & ~CS_GLOBALCLASS) | keep;
    params.WindowClass.hInstance = GetModuleHandleW(nullptr);
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    FDefWndProc = params.WindowClass.lpfnWndProc;
    WNDCLASSW existing{};
    if (!GetClassInfoW(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing)) {
        WNDCLASSW wc = params.WindowClass;
        wc.lpfnWndProc = StdWndProc;
        wc.lpszClassName = params.WinClassName.c_str();
        if (!RegisterClassW(&wc)) throw EInvalidOperation("Cannot register the window class of " + ClassName());
    }
    HWND wnd = nullptr;
    {
        TWinControl* previous = std::exchange(gCreatingControl, this);
        TScopeExit restore([&] { gCreatingControl = previous; });
        wnd = CreateWindowHandle(params);
    }
    if (!wnd) throw EInvalidOperation("Error creating window for " + ClassName());
    if (FHandle) return;
    HandleMap()[wnd] = this;
    FHandle = wnd;
}

namespace {

// The system puts a new child window at the bottom of its siblings, so the first one made would lie over
// every later one; the parent's list decides instead: below the next sibling that has a window, else on top.
// A window already there is not moved (a move costs a round of window messages).
void TakeZOrderPlace(TWinControl* control) {
    TWinControl* parent = control->Parent();
    if (!parent) return;
    HWND above = nullptr;
    bool later = false;
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TWinControl*>(parent->Controls(i));
        if (sibling == control) later = true;
        if (!later || sibling == control || !sibling || !sibling->HandleAllocated()) continue;
        above = sibling->Handle();
        break;
    }
    if (GetWindow(control->Handle(), GW_HWNDPREV) == above) return;
    SetWindowPos(control->Handle(), above ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

}  // namespace

HWND TWinControl::CreateWindowHandle(const TCreateParams& params) {
    return CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), ToWin(params.Caption).c_str(), params.Style,
                           params.X, params.Y, params.Width, params.Height, params.WndParent, nullptr,
                           params.WindowClass.hInstance, this);
}

void TWinControl::CreateHandle() {
    if (FHandle) return;
    CreateWnd();
    TakeZOrderPlace(this);
    Perform(WM_SETFONT, reinterpret_cast<uintptr_t>(FFont->Handle()), 0);
    // The last child first: each new one then lies below those made before it, which is its place. A child's
    // window may add or remove children: the list is read by index, and a child it passed is made after.
    for (size_t i = FControls.size(); i-- > 0;)
        if (i < FControls.size())
            if (auto* win = dynamic_cast<TWinControl*>(FControls[i])) win->CreateHandle();
    for (size_t i = 0; i < FControls.size(); ++i)
        if (auto* win = dynamic_cast<TWinControl*>(FControls[i]); win && !win->HandleAllocated()) win->CreateHandle();
    Realign();
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    if (FParent) FParent->HandleNeeded();
    CreateHandle();
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return FHandle;
}

void TWinControl::DestroyWnd() {
    FText = GetTextValue();
    DestroyWindow(FHandle);
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->DestroyHandle();
    FControlState |= Bit(csDestroyingHandle);
    DestroyWnd();
    FControlState &= ~Bit(csDestroyingHandle);
    FHandle = nullptr;
}

// Window styles that only take effect at creation: the window is made again with the saved text.
void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    DestroyHandle();
    HandleNeeded();
    if (FShowing) Perform(CM_SHOWINGCHANGED);
}

void TWinControl::CMRecreateWnd(TMessage&) { RecreateWnd(); }

bool TWinControl::ShouldBeShowing() const { return FVisible && FParent && FParent->FShowing && !InState(csDestroying); }

void TWinControl::UpdateShowing() {
    const bool showing = ShouldBeShowing();
    if (showing == FShowing) return;
    FShowing = showing;
    if (showing) HandleNeeded();
    Perform(CM_SHOWINGCHANGED);
    for (TControl* child : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(child)) win->UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {
    if (!FHandle) return;
    // A window made while its parent was hidden took WS_VISIBLE already and appears with its parent: telling
    // it again is a round of position messages (and system calls) per window for nothing.
    const bool visible = GetWindowLongW(FHandle, GWL_STYLE) & WS_VISIBLE;
    if (visible == FShowing) return;
    SetWindowPos(
        FHandle, nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage& message) {
    TControl::CMVisibleChanged(message);
    // A window made while its parent was hidden took WS_VISIBLE from Visible; hidden before it ever showed, it
    // must lose the style too, or it appears with its parent.
    if (!FVisible && !FShowing && FHandle)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    UpdateShowing();
}

String TWinControl::GetTextValue() const {
    if (!FHandle) return FText;
    const auto length = CallWindowProcW(FDefWndProc, FHandle, WM_GETTEXTLENGTH, 0, 0);
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    const auto copied =
        CallWindowProcW(FDefWndProc, FHandle, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()));
    return FromWin(wide.data(), static_cast<size_t>(copied));
}

void TWinControl::SetTextValue(const String& value) {
    FText = value;
    if (!FHandle) return;
    const std::wstring wide = ToWin(value);
    CallWindowProcW(FDefWndProc, FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

// --- message route

void TWinControl::MainWndProc(TMessage& message) {
    GuardedCall([&] { WindowProc(message); });
}

void TWinControl::WndProc(TMessage& message) {
    if (IsMouseMessage(message.Msg) && IsControlMouseMsg(message)) return;
    TControl::WndProc(message);
}

void TWinControl::DefaultHandler(void* message) {
    auto& m = *static_cast<TMessage*>(message);
    if (!FHandle) return;
    if (m.Msg >= CN_CTLCOLORMSGBOX && m.Msg <= CN_CTLCOLORSTATIC) {
        // An unhandled colour question gets the parent window's default answer.
        m.Result = DefWindowProcW(GetParent(FHandle), m.Msg - CN_BASE, m.WParam, m.LParam);
        return;
    }
    if (IsOwnMessage(m.Msg)) return;
    DefWndProc(m);
}

void TWinControl::DefWndProc(TMessage& message) {
    if (message.Msg == WM_CHAR && message.WParam >= 0x80) {
        // Objects saw the character as code-page-936 bytes; the system class takes it back as one character.
        if (!FLeadByte && IsDBCSLeadByteEx(936, static_cast<BYTE>(message.WParam))) {
            FLeadByte = static_cast<Byte>(message.WParam);
            return;
        }
        const char bytes[3] = {static_cast<char>(FLeadByte ? FLeadByte : message.WParam),
                               static_cast<char>(FLeadByte ? message.WParam : 0), 0};
        FLeadByte = 0;
        const std::wstring wide = ToWin(bytes);
        for (wchar_t c : wide)
            message.Result = CallWindowProcW(FDefWndProc, FHandle, message.Msg, c, message.LParam);
        return;
    }
    message.Result = CallWindowProcW(FDefWndProc ? FDefWndProc : DefWindowProcW, FHandle, message.Msg, message.WParam,
                                     message.LParam);
}

// --- children

void TWinControl::InsertControl(TControl* control) {
    if (control->FParent) control->FParent->RemoveControl(control);
    FControls.push_back(control);
    control->FParent = this;
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win) FTabList.push_back(win);
    // The parent's own layout (a tool bar's) hears of each child that arrives or leaves.
    Perform(CM_CONTROLLISTCHANGE, true, reinterpret_cast<intptr_t>(control));
    if (!control->InState(csReading)) {
        control->Perform(CM_PARENTCOLORCHANGED);
        control->Perform(CM_PARENTFONTCHANGED);
        control->Perform(CM_SHOWHINTCHANGED);
        control->Perform(CM_PARENTBIDIMODECHANGED);
        control->Perform(CM_PARENTCTL3DCHANGED);
    }
    if (win && FHandle) win->CreateHandle();
    if (win) win->UpdateShowing();
    control->Invalidate();
    if (control->FAlign != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* control) {
    if (control->FParent != this) return;
    if (TCustomForm* form = GetParentForm()) form->ControlRemoved(control);
    // A parent being destroyed has no layout left to keep (and its window procedure may be gone with it).
    if (!InState(csDestroying)) Perform(CM_CONTROLLISTCHANGE, false, reinterpret_cast<intptr_t>(control));
    control->Invalidate();
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        win->DestroyHandle();
        win->FShowing = false;
        std::erase(FTabList, win);
    }
    std::erase(FControls, control);
    control->FParent = nullptr;
    if (control->FAlign != alNone && !InState(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (; control; control = control->FParent)
        if (control == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(POINT pos, bool allowDisabled, bool allowWinControls) const {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* control = *it;
        if (!allowWinControls && dynamic_cast<TWinControl*>(control)) continue;
        if (!control->FVisible || (!control->FEnabled && !allowDisabled)) continue;
        const RECT bounds = control->BoundsRect();
        if (PtInRect(&bounds, pos)) return control;
    }
    return nullptr;
}

TControl* TWinControl::FindChildControl(const String& name) const {
    for (TControl* control : FControls)
        if (SameText(control->Name(), name)) return control;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    for (size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->WindowProc(message);
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(Cardinal msg) {
    TMessage message = MakeMessage(msg);
    for (size_t i = 0; i < FControls.size(); ++i)
        FControls[i]->WindowProc(message);
}

void TWinControl::CMBroadcastToChildren(TMessage& message) { NotifyControls(message.Msg); }

void TWinControl::WMSysColorChange(TMessage& message) {
    NotifyControls(CM_SYSCOLORCHANGE);
    DefaultHandler(&message);
}

void TWinControl::WMSettingChange(TMessage& message) {
    NotifyControls(CM_WININICHANGE);
    DefaultHandler(&message);
}

void TWinControl::SetZOrder(TControl* control, bool topMost) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    FControls.erase(it);
    FControls.insert(topMost ? FControls.end() : FControls.begin(), control);
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win && win->FHandle)
        SetWindowPos(win->FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    control->Invalidate();
}

// --- layout

RECT TWinControl::ClientRect() const {
    RECT r{0, 0, FWidth, FHeight};
    if (!FHandle) return ClientRectWithout(RECT{0, 0, 0, 0});
    GetClientRect(FHandle, &r);
    return r;
}

RECT TWinControl::ClientRectWithout(const RECT& windowFrame) const {
    const RECT insets = FFrame.Insets();
    const Integer width = FWidth - (windowFrame.right - windowFrame.left) - insets.left - insets.right;
    const Integer height = FHeight - (windowFrame.bottom - windowFrame.top) - insets.top - insets.bottom;
    return RECT{0, 0, std::max(width, 0), std::max(height, 0)};
}

POINT TWinControl::ClientOrigin() const {
    if (!FHandle) return TControl::ClientOrigin();
    POINT origin{0, 0};
    ::ClientToScreen(FHandle, &origin);
    return origin;
}

void TWinControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (!CheckNewSize(width, height)) return;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    if (FHandle) {
        // WM_WINDOWPOSCHANGED brings the window's bounds back through UpdateBounds; they may differ from the
        // request (the system's limits, or a layout that moved the control again meanwhile) and they win.
        SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!IsIconic(FHandle)) return;
    }
    UpdateBoundsRect(RECT{left, top, left + width, top + height});
    Realign();
    Resize();
    RequestAlign();
}

void TWinControl::UpdateBounds() {
    RECT r;
    GetWindowRect(FHandle, &r);
    if (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(FHandle), reinterpret_cast<POINT*>(&r), 2);
    if (r.left == FLeft && r.top == FTop && r.right - r.left == FWidth && r.bottom - r.top == FHeight) return;
    UpdateBoundsRect(r);
    Realign();
    Resize();
    RequestAlign();
}

void TWinControl::WMWindowPosChanged(TMessage& message) {
    DefaultHandler(&message);
    if (!IsIconic(FHandle)) UpdateBounds();
}

void TWinControl::EnableAlign() {
    if (--FAlignLevel == 0 && HasState(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    if (FAlignLevel > 0 || InState(csLoading) || InState(csDestroying)) {
        FControlState |= Bit(csAlignmentNeeded);
        return;
    }
    FControlState &= ~Bit(csAlignmentNeeded);
    RECT r = ClientRect();
    AdjustClientRect(r);
    DisableAlign();
    {
        TScopeExit restore([&] { --FAlignLevel; });
        AlignControls(nullptr, r);
    }
    if (FAutoSize) AdjustSize();
}

void TWinControl::ApplyAnchors(TControl* control, Integer dx, Integer dy) {
    const TAnchors a = control->FAnchors;
    RECT r = control->BoundsRect();
    if (a & Bit(akRight)) {
        if (!(a & Bit(akLeft))) r.left += dx;
        r.right += dx;
    }
    if (a & Bit(akBottom)) {
        if (!(a & Bit(akTop))) r.top += dy;
        r.bottom += dy;
    }
    control->SetBoundsRect(r);
}

// Aligned children take their edge in the order top, bottom, left, right, client; anchored ones keep their
// distance to the right and bottom edges.
void TWinControl::AlignControls(TControl*, RECT& r) {
    const SIZE client{r.right - r.left, r.bottom - r.top};
    const bool anchorsKnown = FAnchorClient.cx >= 0;
    const Integer dx = client.cx - FAnchorClient.cx, dy = client.cy - FAnchorClient.cy;
    FAnchorClient = client;
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            if (c->FAlign != align || !c->FVisible) continue;
            const Integer w = r.right - r.left, h = r.bottom - r.top;
            switch (align) {
                case alTop:
                    c->SetBounds(r.left, r.top, w, c->FHeight);
                    r.top += c->FHeight;
                    break;
                case alBottom:
                    c->SetBounds(r.left, r.bottom - c->FHeight, w, c->FHeight);
                    r.bottom -= c->FHeight;
                    break;
                case alLeft:
                    c->SetBounds(r.left, r.top, c->FWidth, h);
                    r.left += c->FWidth;
                    break;
                case alRight:
                    c->SetBounds(r.right - c->FWidth, r.top, c->FWidth, h);
                    r.right -= c->FWidth;
                    break;
                default:
                    c->SetBounds(r.left, r.top, w, h);
                    break;
            }
        }
    }
    if (!anchorsKnown || (dx == 0 && dy == 0)) return;
    for (TControl* c : FControls)
        if (c->FAlign == alNone && c->FAnchors != kDefaultAnchors) ApplyAnchors(c, dx, dy);
}

// --- sizing: auto size, scaling, constraints for the user's resizing

// The size that shows every visible child, with the frame around the client area kept.
bool TWinControl::CanAutoSize(Integer& width, Integer& height) {
    Integer right = -1, bottom = -1;
    for (TControl* c : FControls) {
        if (!c->FVisible) continue;
        right = std::max(right, c->FLeft + c->FWidth);
        bottom = std::max(bottom, c->FTop + c->FHeight);
    }
    if (right < 0) return true;
    const RECT client = ClientRect();
    width = right + FWidth - (client.right - client.left);
    height = bottom + FHeight - (client.bottom - client.top);
    return true;
}

void TWinControl::ChangeScale(Integer m, Integer d) {
    if (m == d || d == 0) return;
    DisableAlign();
    try {
        for (size_t i = 0; i < FControls.size(); ++i)
            FControls[i]->ChangeScale(m, d);
        // The anchored children are scaled already: the next layout must not move them for the new size.
        if (FAnchorClient.cx >= 0) FAnchorClient = SIZE{MulDiv(FAnchorClient.cx, m, d), MulDiv(FAnchorClient.cy, m, d)};
        TControl::ChangeScale(m, d);
    } catch (...) {
        EnableAlign();
        throw;
    }
    EnableAlign();
}

void TWinControl::WMGetMinMaxInfo(TMessage& message) {
    DefaultHandler(&message);
    auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
    const TSizeLimits limits = SizeLimits();
    if (limits.MinWidth > 0) info->ptMinTrackSize.x = limits.MinWidth;
    if (limits.MinHeight > 0) info->ptMinTrackSize.y = limits.MinHeight;
    if (limits.MaxWidth > 0) info->ptMaxTrackSize.x = limits.MaxWidth;
    if (limits.MaxHeight > 0) info->ptMaxTrackSize.y = limits.MaxHeight;
}

// --- the frame in the non-client area: border width and bevels, inside the system's own frame

void TWinControl::FrameChanged() {
    if (FHandle)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Realign();
}

void TWinControl::SetBorderWidth(Integer value) {
    if (FFrame.BorderWidth == value) return;
    FFrame.BorderWidth = std::max(value, 0);
    FrameChanged();
}

void TWinControl::SetBevelEdges(TBevelEdges value) {
    if (FFrame.Edges == value) return;
    FFrame.Edges = value;
    FrameChanged();
}

void TWinControl::SetBevelInner(TBevelCut value) {
    if (FFrame.Inner == value) return;
    FFrame.Inner = value;
    FrameChanged();
}

void TWinControl::SetBevelOuter(TBevelCut value) {
    if (FFrame.Outer == value) return;
    FFrame.Outer = value;
    FrameChanged();
}

void TWinControl::SetBevelKind(TBevelKind value) {
    if (FFrame.Kind == value) return;
    FFrame.Kind = value;
    FrameChanged();
}

void TWinControl::SetBevelWidth(Integer value) {
    if (FFrame.Width == value || value < 1) return;
    FFrame.Width = value;
    FrameChanged();
}

// The frame is taken first, so the system's border and scroll bars lie inside it, next to the client area.
void TWinControl::WMNCCalcSize(TMessage& message) {
    if (!FFrame.Empty()) {
        // Both forms of the message start with the rectangle to take the non-client parts from.
        auto* r = reinterpret_cast<RECT*>(message.LParam);
        const RECT insets = FFrame.Insets();
        r->left = std::min(r->left + insets.left, r->right);
        r->top = std::min(r->top + insets.top, r->bottom);
        r->right = std::max(r->right - insets.right, r->left);
        r->bottom = std::max(r->bottom - insets.bottom, r->top);
    }
    DefaultHandler(&message);
}

void TWinControl::WMNCPaint(TMessage& message) {
    DefaultHandler(&message);
    if (FFrame.Empty()) return;
    RECT window, inner;
    GetWindowRect(FHandle, &window);
    GetClientRect(FHandle, &inner);
    MapWindowPoints(FHandle, nullptr, reinterpret_cast<POINT*>(&inner), 2);
    OffsetRect(&inner, -window.left, -window.top);
    const LONG style = GetWindowLongW(FHandle, GWL_STYLE);
    const bool leftBar = GetWindowLongW(FHandle, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR;
    if (style & WS_VSCROLL) {
        const Integer bar = GetSystemMetrics(SM_CXVSCROLL);
        if (leftBar)
            inner.left -= bar;
        else
            inner.right += bar;
    }
    if (style & WS_HSCROLL) inner.bottom += GetSystemMetrics(SM_CYHSCROLL);
    HDC dc = GetWindowDC(FHandle);
    PaintBevelFrame(dc, inner, FFrame, FColor);
    ReleaseDC(FHandle, dc);
}

void TWinControl::SetCtl3D(bool value) {
    FParentCtl3D = false;
    if (FFrame.Ctl3D == value) return;
    FFrame.Ctl3D = value;
    Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value) {
    if (FParentCtl3D == value) return;
    FParentCtl3D = value;
    if (value && FParent && !InState(csReading)) Perform(CM_PARENTCTL3DCHANGED);
}

// Framed controls draw their single border from Ctl3D, which only a new window shows.
void TWinControl::CMCtl3DChanged(TMessage&) {
    if (HasStyle(csFramed) && FHandle) RecreateWnd();
    if (FHandle && !FFrame.Empty()) FrameChanged();
    NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
    if (!FParentCtl3D || !FParent) return;
    SetCtl3D(FParent->Ctl3D());
    FParentCtl3D = true;
}

// The window's reading order is a creation style; children with ParentBiDiMode follow.
void TWinControl::CMBiDiModeChanged(TMessage&) {
    if (FHandle && Services().SystemFacts().MiddleEast) RecreateWnd();
    NotifyControls(CM_PARENTBIDIMODECHANGED);
}

// --- input method: the control's own, or the screen's default when an earlier control changed it

void TWinControl::SetIme() {
    if (!FImeName.empty()) {
        if (ActivateIme(FImeName)) gImeChanged = true;
    } else if (gImeChanged && Screen && Screen->DefaultKbLayout()) {
        ActivateKeyboardLayout(Screen->DefaultKbLayout(), 0);
        gImeChanged = false;
    }
    ApplyImeMode(FHandle, FImeMode);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    if (HasState(csAlignmentNeeded)) Realign();
}

// --- painting

// A hidden window keeps no update region and is painted whole when it shows: invalidating it would only
// cost a system request (many, while a form's windows are made before it shows).
void TWinControl::Invalidate() {
    if (FHandle && IsWindowVisible(FHandle)) InvalidateRect(FHandle, nullptr, !HasStyle(csOpaque));
}

void TWinControl::Update() {
    if (FHandle) UpdateWindow(FHandle);
}

bool TWinControl::HasGraphicChildren() const {
    return std::any_of(FControls.begin(), FControls.end(),
                       [](TControl* c) { return !dynamic_cast<TWinControl*>(c) && c->FVisible; });
}

void TWinControl::EraseBackground(HDC dc) {
    RECT r = ClientRect();
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(FColor)));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
    if (!HasStyle(csOpaque) && !FDoubleBuffered) EraseBackground(MsgDC(message));
    message.Result = 1;
}

void TWinControl::PaintWindow(HDC dc) {
    TMessage paint = MakeMessage(WM_PAINT, reinterpret_cast<uintptr_t>(dc));
    DefaultHandler(&paint);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    auto it = first ? std::find(FControls.begin(), FControls.end(), first) : FControls.begin();
    for (; it != FControls.end(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->FVisible) continue;
        const RECT bounds = c->BoundsRect();
        if (!RectVisible(dc, &bounds)) continue;
        const int saved = SaveDC(dc);
        OffsetViewportOrgEx(dc, c->FLeft, c->FTop, nullptr);
        IntersectClipRect(dc, 0, 0, c->FWidth, c->FHeight);
        c->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(dc));
        RestoreDC(dc, saved);
    }
}

// Paints the window, then the graphic children over it; opaque children are left out of the window's
// own painting so they do not flicker.
void TWinControl::PaintHandler(TMessage& message) {
    const TSystemColorScope colors;
    PAINTSTRUCT ps{};
    HDC dc = MsgDC(message);
    if (!dc) dc = BeginPaint(FHandle, &ps);
    const int saved = SaveDC(dc);
    for (TControl* c : FControls)
        if (!dynamic_cast<TWinControl*>(c) && c->FVisible && c->HasStyle(csOpaque))
            ExcludeClipRect(dc, c->FLeft, c->FTop, c->FLeft + c->FWidth, c->FTop + c->FHeight);
    PaintWindow(dc);
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
    if (!MsgDC(message)) EndPaint(FHandle, &ps);
}

void TWinControl::WMPaint(TMessage& message) {
    if (!MsgDC(message) && !FDoubleBuffered && !HasGraphicChildren() && !HasState(csCustomPaint)) {
        DefaultHandler(&message);
        return;
    }
    if (MsgDC(message) || !FDoubleBuffered) {
        PaintHandler(message);
        return;
    }
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(FHandle, &ps);
    const RECT client = ClientRect();
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = MakePaintBuffer(client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    struct TCleanup {
        HWND Wnd;
        PAINTSTRUCT* Ps;
        HDC Memory;
        HBITMAP Bitmap;
        HGDIOBJ Old;
        ~TCleanup() {
            SelectObject(Memory, Old);
            DeleteObject(Bitmap);
            DeleteDC(Memory);
            EndPaint(Wnd, Ps);
        }
    } cleanup{FHandle, &ps, memory, bitmap, old};
    if (!HasStyle(csOpaque)) EraseBackground(memory);
    TMessage paint = MakeMessage(WM_PAINT, reinterpret_cast<uintptr_t>(memory));
    PaintHandler(paint);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
}

// Renders into a context someone else owns (a parent's background copy, a test's bitmap).
void TWinControl::WMPrintClient(TMessage& message) {
    if (!HasStyle(csOpaque)) EraseBackground(MsgDC(message));
    PaintHandler(message);
}

void TWinControl::PaintTo(HDC dc, Integer x, Integer y) {
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, x, y, nullptr);
    Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    for (TControl* c : FControls)
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->FVisible) win->PaintTo(dc, win->FLeft, win->FTop);
    RestoreDC(dc, saved);
}

// --- mouse: graphic children get the messages of their rectangle, or all of them while they capture

bool TWinControl::IsControlMouseMsg(TMessage& message) {
    TControl* target = GetCaptureControl();
    if (!target || target->FParent != this || dynamic_cast<TWinControl*>(target))
        target = ControlAtPos(MsgPoint(message), false);
    if (!target) return false;
    POINT p = MsgPoint(message);
    p.x -= target->FLeft;
    p.y -= target->FTop;
    message.Result = target->Perform(message.Msg, message.WParam, PointToLParam(p));
    return true;
}

void TWinControl::WMSetCursor(TMessage& message) {
    if (LOWORD(message.LParam) == HTCLIENT && reinterpret_cast<HWND>(message.WParam) == FHandle) {
        POINT p;
        GetCursorPos(&p);
        TControl* control = ControlAtPos(ScreenToClient(p), false);
        const TCursor cursor = control ? control->FCursor : FCursor;
        if (cursor != crDefault) {
            ::SetCursor(Screen->Cursors(cursor));
            message.Result = 1;
            return;
        }
    }
    DefaultHandler(&message);
}

// A graphic child under the mouse gets the first say over its context menu.
void TWinControl::WMContextMenu(TMessage& message) {
    const POINT screen = MsgPoint(message);
    const bool fromKeyboard = screen.x == -1 && screen.y == -1;
    if (TControl* child = fromKeyboard ? nullptr : ControlAtPos(ScreenToClient(screen), false)) {
        message.Result = child->Perform(message.Msg, message.WParam, message.LParam);
        if (message.Result != 0) return;
    }
    TControl::WMContextMenu(message);
}

// --- reflection: a child's notification goes back to the child as CN_BASE + message

void TWinControl::WMReflect(TMessage& message) {
    TWinControl* child = FindControl(ReflectionTarget(message));
    if (child && child != this) {
        message.Result = child->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
        return;
    }
    DefaultHandler(&message);
}

// --- focus

void TWinControl::SetTabStop(bool value) {
    if (FTabStop == value) return;
    FTabStop = value;
    if (FHandle) {
        const LONG style = GetWindowLongW(FHandle, GWL_STYLE);
        SetWindowLongW(FHandle, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

Integer TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer value) {
    if (!FParent) return;
    auto& list = FParent->FTabList;
    std::erase(list, this);
    const auto index = std::clamp<Integer>(value, 0, static_cast<Integer>(list.size()));
    list.insert(list.begin() + index, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* child : FTabList) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current,
                                          bool goForward,
                                          bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    if (!goForward) std::reverse(list.begin(), list.end());
    auto start = std::find(list.begin(), list.end(), current);
    const size_t count = list.size();
    size_t index = start == list.end() ? count - 1 : static_cast<size_t>(start - list.begin());
    for (size_t step = 0; step < count; ++step) {
        index = (index + 1) % count;
        TWinControl* candidate = list[index];
        if (candidate == current) return nullptr;
        if (checkTabStop && !candidate->FTabStop) continue;
        if (checkParent && candidate->FParent != this) continue;
        if (candidate->CanFocus()) return candidate;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::SelectFirst() {
    TCustomForm* form = GetParentForm();
    TWinControl* first = FindNextControl(nullptr, true, true, false);
    if (!first) first = FindNextControl(nullptr, true, false, false);
    if (!first) return;
    if (form)
        form->SetActiveControl(first);
    else
        first->SetFocus();
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm();
    if (!form) return false;
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible || !c->FEnabled) return false;
    return true;
}

bool TWinControl::Focused() const { return FHandle && FMayHaveFocus && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
    if (TCustomForm* form = GetParentForm()) {
        form->FocusControl(this);
        return;
    }
    if (FParent) throw EInvalidOperation("Cannot focus a control outside a form");
    ::SetFocus(Handle());
}

void TWinControl::WMSetFocus(TMessage& message) {
    if (TCustomForm* form = GetParentForm(); form && form != this && !form->SetFocusedControl(this)) return;
    DefaultHandler(&message);
}

void TWinControl::WMKillFocus(TMessage& message) { DefaultHandler(&message); }

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TWinControl::CMEnter(TMessage&) {
    SetIme();
    DoEnter();
}
void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::CMEnabledChanged(TMessage& message) {
    if (FHandle) EnableWindow(FHandle, FEnabled);
    TControl::CMEnabledChanged(message);
}

void TWinControl::CMColorChanged(TMessage& message) {
    TControl::CMColorChanged(message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& message) {
    if (FHandle) Perform(WM_SETFONT, reinterpret_cast<uintptr_t>(FFont->Handle()), 1);
    TControl::CMFontChanged(message);
    NotifyControls(CM_PARENTFONTCHANGED);
}

// --- keys: CN_* first (shortcuts, dialog keys, accelerators), then WM_KEYDOWN/WM_CHAR/WM_KEYUP with the
// form's key preview before the control's own events.

bool TWinControl::WantsKey(Word key) {
    const auto code = static_cast<UINT>(Perform(WM_GETDLGCODE, key));
    if (code & DLGC_WANTALLKEYS) return true;
    if (Perform(CM_WANTSPECIALKEY, key) != 0) return true;
    switch (key) {
        case VK_TAB:
            return code & DLGC_WANTTAB;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            return code & DLGC_WANTARROWS;
        default:
            return false;
    }
}

bool TWinControl::IsMenuKey(TMessage& message) {
    for (TControl* c = this; c; c = c->FParent)
        if (c->FPopupMenu && c->FPopupMenu->IsShortCut(message)) return true;
    TCustomForm* form = GetParentForm();
    return form && form->IsShortCut(message);
}

void TWinControl::CNKeyDown(TMessage& message) {
    message.Result = 1;
    if (IsMenuKey(message)) return;
    TCustomForm* form = GetParentForm();
    const Word key = MsgCharCode(message);
    const bool special = key == VK_TAB || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
                         key == VK_RETURN || key == VK_EXECUTE || key == VK_ESCAPE || key == VK_CANCEL;
    if (special && !WantsKey(key)) {
        TControl* target = form ? static_cast<TControl*>(form) : this;
        if (target->Perform(CM_DIALOGKEY, key, message.LParam) != 0) return;
    }
    message.Result = 0;
}

void TWinControl::CNChar(TMessage& message) {
    message.Result = 1;
    const auto code = static_cast<UINT>(Perform(WM_GETDLGCODE, MsgCharCode(message)));
    TCustomForm* form = GetParentForm();
    if (!(code & DLGC_WANTCHARS) && form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
    message.Result = 0;
}

void TWinControl::CNSysChar(TMessage& message) {
    TCustomForm* form = GetParentForm();
    message.Result = form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0;
}

void TWinControl::CMDialogKey(TMessage& message) { Broadcast(message); }
void TWinControl::CMDialogChar(TMessage& message) { Broadcast(message); }
// Every control below the form hears of the new focus (buttons update their default look).
void TWinControl::CMFocusChanged(TMessage& message) { Broadcast(message); }

void TWinControl::KeyDown(Word& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::KeyUp(Word& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

bool TWinControl::DoKeyDown(TMessage& message) {
    TCustomForm* form = GetParentForm();
    if (form && form != this && form->KeyPreview() && form->DoKeyDown(message)) return true;
    Word key = MsgCharCode(message);
    if (!HasStyle(csNoStdEvents)) KeyDown(key, KeyDataToShiftState(MsgKeyData(message)));
    SetMsgCharCode(message, key);
    return key == 0;
}

bool TWinControl::DoKeyPress(TMessage& message) {
    TCustomForm* form = GetParentForm();
    if (form && form != this && form->KeyPreview() && form->DoKeyPress(message)) return true;
    char key = static_cast<char>(MsgCharCode(message));
    if (!HasStyle(csNoStdEvents)) KeyPress(key);
    SetMsgCharCode(message, static_cast<Byte>(key));
    return key == 0;
}

bool TWinControl::DoKeyUp(TMessage& message) {
    TCustomForm* form = GetParentForm();
    if (form && form != this && form->KeyPreview() && form->DoKeyUp(message)) return true;
    Word key = MsgCharCode(message);
    if (!HasStyle(csNoStdEvents)) KeyUp(key, KeyDataToShiftState(MsgKeyData(message)));
    SetMsgCharCode(message, key);
    return key == 0;
}

void TWinControl::WMKeyDown(TMessage& message) {
    if (!DoKeyDown(message)) DefaultHandler(&message);
}

void TWinControl::WMKeyUp(TMessage& message) {
    if (!DoKeyUp(message)) DefaultHandler(&message);
}

void TWinControl::WMChar(TMessage& message) {
    if (!DoKeyPress(message)) DefaultHandler(&message);
}

// --- TCustomControl

HX_CLASS_IMPL(TCustomControl)

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>(this)) {
    FControlState |= Bit(csCustomPaint);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
    TCanvasPaintScope scope(FCanvas.get(), dc);
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetColor(Color());
    Paint();
}
