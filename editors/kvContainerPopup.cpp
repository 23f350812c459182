// kvContainerPopup.cpp - the container popup window, the list of open popups and the three thread hooks
// that close them from outside; also the container unit's start and end.
#include "editors/kvContainerPopup.h"

#include <algorithm>
#include <map>
#include <vector>

#include "editors/kvContainer.h"
#include "editors/kvMessageUtils.h"
#include "platform/ui/Application.h"

namespace {

std::vector<TkvCustomPopupWindow*>* gOpenPopups = nullptr;
bool gHookClosingPopup = false;
HHOOK gMouseHook = nullptr, gMessageHook = nullptr, gWndProcHook = nullptr;
DWORD gHookThread = 0;  // the thread that started the unit, whose messages the hooks watch
Integer gContainerPopupStartCount = 0;

using TGetScrollBarInfo = BOOL(WINAPI*)(HWND, LONG, SCROLLBARINFO*);
TGetScrollBarInfo gGetScrollBarInfo = nullptr;

std::vector<TkvCustomPopupWindow*>& Open() { return *gOpenPopups; }

LRESULT CALLBACK WndProcHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);

// The hooks act only while a popup is open, and are in place only then: every message that passes a hook
// costs the system extra work (a round trip to Wine's server each), thousands of them while a form's
// windows are made.
void InstallHooks() {
    gWndProcHook = SetWindowsHookExW(WH_CALLWNDPROC, &WndProcHook, nullptr, gHookThread);
    gMessageHook = SetWindowsHookExW(WH_GETMESSAGE, &MessageHook, nullptr, gHookThread);
    gMouseHook = SetWindowsHookExW(WH_MOUSE, &MouseHook, nullptr, gHookThread);
}

void RemoveHooks() {
    for (HHOOK* hook : {&gMouseHook, &gMessageHook, &gWndProcHook}) {
        if (*hook) UnhookWindowsHookEx(*hook);
        *hook = nullptr;
    }
}

void AddOpen(TkvCustomPopupWindow* popup) {
    if (!gOpenPopups || std::find(Open().begin(), Open().end(), popup) != Open().end()) return;
    Open().push_back(popup);
    if (Open().size() == 1) InstallHooks();
}

void RemoveOpen(TkvCustomPopupWindow* popup) {
    if (gOpenPopups && std::erase(Open(), popup) > 0 && Open().empty()) RemoveHooks();
}

bool Destroying(TControl* control) { return !control || control->InState(csDestroying); }

HWND WindowOf(TControl* control) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    return windowed ? windowed->Handle() : nullptr;
}

HWND FormWindow(TControl* control) {
    TCustomForm* form = control ? control->GetParentForm() : nullptr;
    return form && form->HandleAllocated() ? form->Handle() : nullptr;
}

// --- HoldMessage: the next message to a window is answered TRUE without reaching it ---

std::map<HWND, WNDPROC> gHeldWindows;

LRESULT CALLBACK HoldingProc(HWND wnd, UINT, WPARAM, LPARAM) {
    auto held = gHeldWindows.find(wnd);
    if (held != gHeldWindows.end()) {
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(held->second));
        gHeldWindows.erase(held);
    }
    return TRUE;
}

void HoldMessage(HWND wnd) {
    if (gHeldWindows.count(wnd)) return;
    gHeldWindows[wnd] = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd, GWLP_WNDPROC));
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HoldingProc));
}

// --- The window-procedure hook ---

void ClosePopupsOfHiddenOwner(HWND wnd) {
    for (Integer i = Integer(Open().size()) - 1; i >= 0; --i) {
        TkvCustomPopupWindow* popup = Open()[i];
        TControl* owner = popup->OwnerControl();
        if (Destroying(popup) || Destroying(owner)) continue;
        auto* windowed = dynamic_cast<TWinControl*>(owner);
        if (!windowed || !windowed->HandleAllocated() || windowed->Handle() != wnd) continue;
        for (Integer j = Integer(Open().size()) - 1; j >= i && j < Integer(Open().size()); --j)
            Open()[j]->ClosePopup(false);
        return;
    }
}

void OnWindowMessage(const CWPSTRUCT& call) {
    const HWND wnd = call.hwnd;
    switch (call.message) {
        case WM_DESTROY:
            for (TkvCustomPopupWindow* popup : Open())
                if (!Destroying(popup) && popup->HandleAllocated() && popup->Handle() == wnd) return popup->Close();
            return;
        case WM_CLOSE:
            for (TkvCustomPopupWindow* popup : std::vector<TkvCustomPopupWindow*>(Open())) {
                if (Destroying(popup)) continue;
                if (popup->HandleAllocated() && popup->Handle() == wnd) {
                    popup->Close();
                    if (!IsOpenPopupWindow(popup) && popup->CaptureFocus() && !Destroying(popup->OwnerControl()))
                        if (HWND form = FormWindow(popup->OwnerControl())) SendMessageW(form, WM_CLOSE, 0, 0);
                    return;
                }
                if (!popup->CaptureFocus() && !Destroying(popup->OwnerControl())) {
                    HWND form = FormWindow(popup->OwnerControl());
                    if (!form || wnd == form) popup->ClosePopup(false);
                    return;
                }
            }
            return;
        case WM_SHOWWINDOW:
            if (call.wParam == 0) ClosePopupsOfHiddenOwner(wnd);
            return;
        case WM_WINDOWPOSCHANGED:
            for (size_t i = 0; i < Open().size();) {
                TkvCustomPopupWindow* popup = Open()[i];
                auto* owner = dynamic_cast<TWinControl*>(popup->OwnerControl());
                if (popup->HandleAllocated() && !Destroying(popup) && owner && !Destroying(owner) &&
                    owner->HandleAllocated() && owner->Handle() == wnd && !IsWindowVisible(wnd)) {
                    popup->ClosePopup(false);
                    i = 0;
                    continue;
                }
                ++i;
            }
            return;
        case WM_ACTIVATEAPP:
            if (call.wParam != 0) return;
            for (size_t i = 0; i < Open().size();) {
                TkvCustomPopupWindow* popup = Open()[i];
                if (HWND form = FormWindow(popup->OwnerControl())) PostMessageW(form, WM_NCACTIVATE, FALSE, 0);
                if (popup->CaptureFocus() && popup->Active()) {
                    ++i;
                    continue;
                }
                popup->ClosePopup(false);
                if (auto* control = dynamic_cast<TkvControl*>(popup->OwnerControl())) control->FocusChanged();
                i = 0;
            }
            return;
        case WM_NCACTIVATE:
            if (call.wParam != 0) return;
            if (gHookClosingPopup) return HoldMessage(wnd);
            for (TkvCustomPopupWindow* popup : Open())
                if (!Destroying(popup->OwnerControl()) && FormWindow(popup->OwnerControl()) == wnd)
                    return HoldMessage(wnd);
            return;
        default:
            return;
    }
}

LRESULT CALLBACK WndProcHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gOpenPopups && !gOpenPopups->empty()) {
        try {
            OnWindowMessage(*reinterpret_cast<const CWPSTRUCT*>(lParam));
        } catch (...) {
            Application->HandleException(std::current_exception());
        }
    }
    return CallNextHookEx(gWndProcHook, code, wParam, lParam);
}

// --- The message hook ---

LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && gOpenPopups && !gOpenPopups->empty()) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        TkvCustomPopupWindow* newest = Open().back();
        if (msg->message == WM_SYSKEYDOWN && !(newest->CaptureFocus() && newest->ModalLoop) &&
            !newest->AcceptsSysKey(Word(msg->wParam)))
            msg->message = WM_NULL;
    }
    return CallNextHookEx(gMessageHook, code, wParam, lParam);
}

// --- The mouse hook ---

bool IsWindowOrInside(HWND window, HWND wnd) { return window && (wnd == window || IsChild(window, wnd)); }

// False swallows the press.
bool CheckPopupsForPress(UINT message, HWND wnd) {
    bool result = true;
    for (size_t i = 0; i < Open().size();) {
        TkvCustomPopupWindow* popup = Open()[i];
        if ((popup->CaptureFocus() && !popup->Active()) || (popup->HandleAllocated() && popup->Handle() == wnd) ||
            IsDescendantWindow(popup, wnd)) {
            ++i;
            continue;
        }
        TControl* owner = popup->OwnerControl();
        auto* ownerForm = dynamic_cast<TkvCustomPopupWindow*>(owner ? owner->GetParentForm() : nullptr);
        if (IsRelatedWindow(owner, wnd) || (ownerForm && !ownerForm->IsOpen())) {
            bool onOwner = false;
            auto* windowed = dynamic_cast<TWinControl*>(owner);
            if (windowed && (WindowOf(windowed) == wnd || IsDescendantWindow(windowed, wnd)) &&
                (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
                POINT cursor;
                GetCursorPos(&cursor);
                const POINT topLeft = owner->ClientToScreen({popup->OwnerRect.left, popup->OwnerRect.top});
                const POINT bottomRight = owner->ClientToScreen({popup->OwnerRect.right, popup->OwnerRect.bottom});
                onOwner = PointInRect({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, cursor);
            }
            {
                gHookClosingPopup = true;
                TkvFinally hookClosed([] { gHookClosingPopup = false; });
                popup->ClosePopup(false);
            }
            if (onOwner && (Destroying(owner) || !owner->Visible())) result = false;
            i = 0;
            continue;
        }
        if (owner && owner->GetParentForm() && owner->GetParentForm()->FormStyle() == fsMDIChild &&
            IsInOwnerMDIFrame(popup, wnd)) {
            popup->ClosePopup(false);
            i = 0;
            continue;
        }
        ++i;
    }
    return result;
}

LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gOpenPopups && !gOpenPopups->empty() &&
        (wParam == WM_NCLBUTTONDOWN || wParam == WM_NCLBUTTONDBLCLK || wParam == WM_LBUTTONDOWN ||
         wParam == WM_LBUTTONDBLCLK)) {
        bool pass = true;
        try {
            pass = CheckPopupsForPress(UINT(wParam), reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->hwnd);
        } catch (...) {
            Application->HandleException(std::current_exception());
        }
        if (!pass) return 1;
    }
    return CallNextHookEx(gMouseHook, code, wParam, lParam);
}

}  // namespace

// A press in the frame around an MDI child, or in another of its children, closes the child's popups.
bool IsInOwnerMDIFrame(TkvCustomPopupWindow* popup, HWND wnd) {
    TCustomForm* ownForm = popup->OwnerControl() ? popup->OwnerControl()->GetParentForm() : nullptr;
    if (!ownForm || !ownForm->HandleAllocated()) return false;
    const HWND client = GetParent(ownForm->Handle());
    if (wnd == client) return true;
    for (Integer i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* frame = Screen->Forms(i);
        if (frame->FormStyle() != fsMDIForm || frame->ClientHandle() != client) continue;
        if (IsWindowOrInside(frame->Handle(), wnd)) return true;
        for (Integer c = 0; c < frame->MDIChildCount(); ++c) {
            TCustomForm* child = frame->MDIChildren(c);
            if (child != ownForm && child->HandleAllocated() && IsWindowOrInside(child->Handle(), wnd)) return true;
        }
        return false;
    }
    return false;
}

// --- Window relationships ---

bool IsChildWindow(TControl* control, HWND wnd) {
    HWND own = WindowOf(control);
    return own && wnd && IsChild(own, wnd);
}

bool IsInPopupTree(TControl* control, HWND wnd) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) return false;
    for (Integer i = 0; i < windowed->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
        if (child && child->HandleAllocated() && (child->Handle() == wnd || IsChild(child->Handle(), wnd))) return true;
        if (child && IsInPopupTree(child, wnd)) return true;
    }
    auto* popup = dynamic_cast<TkvCustomPopupWindow*>(control);
    if (!popup || !gOpenPopups) return false;
    for (TkvCustomPopupWindow* other : Open()) {
        if (other == popup || !other->OwnerControl()) continue;
        if (other->OwnerControl()->GetParentForm() != popup) continue;
        if ((other->HandleAllocated() && other->Handle() == wnd) || IsChildWindow(other, wnd) ||
            IsInPopupTree(other, wnd))
            return true;
    }
    return false;
}

bool IsDescendantWindow(TControl* control, HWND wnd) {
    if (!control || !wnd || WindowOf(control) == wnd) return false;
    return IsChildWindow(control, wnd) || IsInPopupTree(control, wnd);
}

bool IsRelatedWindow(TControl* control, HWND wnd) {
    TCustomForm* form = control ? control->GetParentForm() : nullptr;
    if (!form || !form->HandleAllocated()) return false;
    if (form->Handle() == wnd || IsDescendantWindow(form, wnd)) return true;
    if (form->Parent()) return false;
    HWND top = GetAncestor(form->Handle(), GA_ROOT);
    return top == wnd || IsChild(top, wnd);
}

bool ScrollBarInfoAvailable() { return gGetScrollBarInfo != nullptr; }

BOOL GetScrollBarInfoSafe(HWND wnd, LONG object, SCROLLBARINFO* info) {
    if (!gGetScrollBarInfo) return FALSE;
    info->cbSize = sizeof(SCROLLBARINFO);
    return gGetScrollBarInfo(wnd, object, info);
}

Integer OpenPopupCount() { return gOpenPopups ? Integer(gOpenPopups->size()) : 0; }
TkvCustomPopupWindow* OpenPopup(Integer index) { return Open().at(size_t(index)); }

bool IsOpenPopupWindow(TkvCustomPopupWindow* popup) {
    return gOpenPopups && std::find(Open().begin(), Open().end(), popup) != Open().end();
}

// --- TkvCustomPopupWindow ---

HX_CLASS_IMPL(TkvCustomPopupWindow)

const TMessageMap& TkvCustomPopupWindow::StaticMessageMap() {
    static const TMessageMap map{&TkvPopupWindow::StaticMessageMap(),
                                 {HX_ON(WM_ACTIVATEAPP, TkvCustomPopupWindow, WMActivateApp),
                                  HX_ON(WM_ERASEBKGND, TkvCustomPopupWindow, WMEraseBkgnd),
                                  HX_ON(KVM_CLOSEPOPUP, TkvCustomPopupWindow, KVMClosePopup),
                                  HX_ON(KVM_SHOWPOPUP, TkvCustomPopupWindow, KVMShowPopup),
                                  HX_ON(CM_MOUSEENTER, TkvCustomPopupWindow, CMMouseEnter),
                                  HX_ON(CM_MOUSELEAVE, TkvCustomPopupWindow, CMMouseLeave)}};
    return map;
}

TkvCustomPopupWindow::TkvCustomPopupWindow(TControl* ownerControl) : FOwnerControl(ownerControl) {
    if (FOwnerControl)
        FOwnerTie = std::make_unique<TPopupTie>(
            FOwnerControl, [this](TComponent* freed) { OwnerTieBroken(freed); }, [this] { return OwnerWantsPopup(); });
    SetFormStyle(fsNormal);
    SetVisible(false);
    FPopupStyle = std::make_unique<TkvContainerStyle>(this, false);
    FPopupViewInfo = std::make_unique<TkvContainerViewInfo>();
    FPopupStyle->OnChanged = TNotifyEvent::Of<&TkvCustomPopupWindow::PopupStyleChanged>(this);
    SetKeyPreview(true);
}

TkvCustomPopupWindow::~TkvCustomPopupWindow() {
    // A local loop still running (the popup freed from inside it) sees the popup gone and ends.
    ClearObjectLinks(this);
    WakeLoop();
    FOwnerTie.reset();
    RemoveOpen(this);
    FPopupViewInfo.reset();
    FPopupStyle->OnChanged = nullptr;
    FPopupStyle.reset();
}

bool TkvCustomPopupWindow::IsOpen() const { return IsOpenPopupWindow(const_cast<TkvCustomPopupWindow*>(this)); }

bool TkvCustomPopupWindow::HoldsCapture() const { return HandleAllocated() && GetCapture() == FHandle; }

void TkvCustomPopupWindow::PostClosePopupMessage() {
    if (HandleAllocated()) PostMessageW(FHandle, KVM_CLOSEPOPUP, 0, 0);
}

void TkvCustomPopupWindow::Reopen() {
    if (HandleAllocated()) RecreateWnd();
    if (!IsOpen()) return;
    TWinControl* focus = FFocusedControl;
    ClosePopup(false);
    Popup(focus);
}

void TkvCustomPopupWindow::SetCaptureFocus(bool value) {
    if (value == FCaptureFocus) return;
    FCaptureFocus = value;
    Reopen();
}

void TkvCustomPopupWindow::SetTopMost(bool value) {
    if (value == FFollowTopMost) return;
    FFollowTopMost = value;
    Reopen();
}

void TkvCustomPopupWindow::CreateParams(TCreateParams& params) {
    TkvPopupWindow::CreateParams(params);
    if (FCaptureFocus) {
        if (HWND form = FormWindow(FOwnerControl)) params.WndParent = form;
        params.Style = (params.Style & ~DWORD(WS_CHILD)) | WS_POPUP;
        HWND formWindow = FormWindow(FOwnerControl);
        if (FFollowTopMost && (!formWindow || (GetWindowLongW(formWindow, GWL_EXSTYLE) & WS_EX_TOPMOST)))
            params.ExStyle |= WS_EX_TOPMOST;
    } else {
        params.Style = WS_CHILD;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        if (!params.WndParent && FOwnerControl) params.WndParent = WindowOf(FOwnerControl);
    }
    params.Style |= WS_CLIPCHILDREN;
}

void TkvCustomPopupWindow::CreateWnd() {
    TkvPopupWindow::CreateWnd();
    if (!FCaptureFocus) ::SetParent(FHandle, nullptr);  // a child of the desktop, placed in screen coordinates
}

void TkvCustomPopupWindow::CreateHandle() {
    const bool wasOpen = IsOpen();
    if (!wasOpen) AddOpen(this);
    TkvFinally removeOpen([this, wasOpen] {
        if (!wasOpen) RemoveOpen(this);
    });
    TkvPopupWindow::CreateHandle();
}

void TkvCustomPopupWindow::FitIntoWorkArea(TPoint& p) {
    if (!KeepInsideWorkArea()) return;
    const TRect work = GetMonitorWorkArea(p);
    Integer width = Width(), height = Height();
    if (p.x < work.left) width -= work.left - p.x, p.x = work.left;
    if (p.y < work.top) height -= work.top - p.y, p.y = work.top;
    width = std::min<Integer>(width, work.right - p.x);
    const Integer wanted = std::min<Integer>(height, work.bottom - p.y);
    SetBounds(Left(), Top(), width, wanted);
    if (Height() != wanted && p.y == work.top) p.y += wanted - Height();
}

void TkvCustomPopupWindow::Popup(TWinControl* focusControl) {
    if (IsOpen()) return;
    PreparePopup();
    FitToChildren();
    TPoint p = CalculatePosition();
    FitIntoWorkArea(p);
    SetBounds(p.x, p.y, Width(), Height());
    AddOpen(this);
    if (OnBeforeShow) OnBeforeShow(this);
    Show();
    if (FOwnerTie) FOwnerTie->Open(Handle());
    if (!FCaptureFocus) {
        FFocusedControl = focusControl;
    } else if (!focusControl) {
        FFocusedControl = this;
    } else if (focusControl->CanFocus() && focusControl->TabStop()) {
        FFocusedControl = focusControl;
    } else {
        TWinControl* first = FindNextControl(nullptr, true, true, false);
        FFocusedControl = first ? first : this;
    }
    if (FFocusedControl)
        FFocusedControl->SetFocus();
    else
        SetFocus();
    HWND formWindow = FormWindow(FOwnerControl);
    bool topMost = !formWindow || (GetWindowLongW(formWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (!FCaptureFocus)
        for (Integer i = 0; i < Screen->FormCount() && !topMost; ++i)
            topMost = Screen->Forms(i)->FormStyle() == fsStayOnTop && !Screen->Forms(i)->Visible();
    SetWindowPos(Handle(), topMost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    SetModalResult(mrNone);
    DoShown();
    if (!FCaptureFocus || !ModalLoop) return;
    TkvObjectLinkGuard link(this);
    // Not a scope guard: the popup may be freed inside the loop.
    FLooping = true;
    while (link.Alive() && Visible() && !Application->Terminated()) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
            (msg.wParam == VK_RETURN || msg.wParam == VK_MENU || msg.wParam == VK_SPACE))
            PeekMessageW(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
        if (ModalResult() != mrNone) ClosePopup(true);
        if (!link.Alive() || !Visible()) break;
        Application->HandleMessage();
    }
    if (link.Alive()) FLooping = false;
}

void TkvCustomPopupWindow::ClosePopup(bool checkCloseQuery) {
    if (!IsOpen()) return;
    if (checkCloseQuery && !CloseQuery()) {
        SetModalResult(mrNone);
        return;
    }
    RemoveOpen(this);
    WakeLoop();
    if (FOwnerTie) FOwnerTie->Close();
    DoClosing();
    if (HandleAllocated()) ShowWindow(FHandle, SW_HIDE);
    Hide();
    DoClosed();
    if (HoldsCapture()) SetCaptureControl(nullptr);
}

// The local loop waits for the next message before it looks again: a popup closed or freed from outside
// gives it one.
void TkvCustomPopupWindow::WakeLoop() {
    if (FLooping) PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void TkvCustomPopupWindow::OwnerTieBroken(TComponent*) {
    FClosingExternally = true;
    FClosingByTie = true;
    TkvFinally closed([this] { FClosingExternally = FClosingByTie = false; });
    ClosePopup(false);
}

void TkvCustomPopupWindow::DoClosed() {
    if (OnAfterClose) OnAfterClose(this);
}
void TkvCustomPopupWindow::DoClosing() {
    if (OnBeforeClose) OnBeforeClose(this);
}
void TkvCustomPopupWindow::DoShown() {
    if (OnAfterShow) OnAfterShow(this);
}

void TkvCustomPopupWindow::Deactivate() {
    if (FClosingExternally) return;
    if (gOpenPopups && !Open().empty()) {
        const HWND active = GetActiveWindow();
        for (Integer i = Integer(Open().size()) - 1; i >= 0 && i < Integer(Open().size()); --i) {
            TkvCustomPopupWindow* popup = Open()[i];
            if (popup->HandleAllocated() && popup->Handle() == active) break;
            if (popup->Enabled()) popup->ClosePopup(false);
        }
    }
    if (gOpenPopups && !Open().empty()) ClosePopup(false);
}

void TkvCustomPopupWindow::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_ESCAPE && IsOpen() && HoldsCapture()) {
        SetCaptureControl(nullptr);
        key = 0;
        return;
    }
    TWinControl::KeyDown(key, shift);
}

void TkvCustomPopupWindow::PaintWindow(HDC dc) {
    TkvCanvasOnDC onDC(Canvas(), dc);
    FPopupViewInfo->Draw(PopupCanvas());
}

void TkvCustomPopupWindow::PopupVisibleChanged() {
    if (!HandleAllocated() || IsWindowVisible(FHandle) || !FOwnerControl || FClosingByTie) return;
    TCustomForm* form = FOwnerControl->GetParentForm();
    auto* owner = dynamic_cast<TWinControl*>(FOwnerControl);
    if (form && form->HandleAllocated() && GetFocus() == form->Handle() && owner && owner->CanFocus() &&
        !form->InState(csDesigning))
        owner->SetFocus();
}

bool TkvCustomPopupWindow::Focused() const {
    if (!IsOpen() || !FCaptureFocus) return false;
    HWND focus = GetFocus();
    return focus == FHandle || IsDescendantWindow(const_cast<TkvCustomPopupWindow*>(this), focus);
}

void TkvCustomPopupWindow::WMEraseBkgnd(TMessage& message) {
    if (ErasesBackground())
        InheritedMessage(TkvPopupWindow::StaticMessageMap(), this, message);
    else
        message.Result = 1;
}

void TkvCustomPopupWindow::KVMClosePopup(TMessage&) {
    {
        FClosingExternally = true;
        TkvFinally closed([this] { FClosingExternally = false; });
        ClosePopup(false);
    }
    if (HWND owner = WindowOf(FOwnerControl)) SendMessageW(owner, WM_SETFOCUS, 0, 0);
}

void TkvCustomPopupWindow::KVMShowPopup(TMessage& message) { Popup(reinterpret_cast<TWinControl*>(message.WParam)); }

void TkvCustomPopupWindow::CMMouseEnter(TMessage& message) {
    InheritedMessage(TkvPopupWindow::StaticMessageMap(), this, message);
    PopupMouseEnter(message.LParam ? MsgObject<TControl>(message) : this);
}

void TkvCustomPopupWindow::CMMouseLeave(TMessage& message) {
    InheritedMessage(TkvPopupWindow::StaticMessageMap(), this, message);
    PopupMouseLeave(message.LParam ? MsgObject<TControl>(message) : this);
}

// --- The container unit's start and end ---

void StartKvContainer() {
    if (gContainerPopupStartCount++ > 0) return;
    if (HMODULE user32 = GetModuleHandleW(L"user32.dll"))
        gGetScrollBarInfo =
            reinterpret_cast<TGetScrollBarInfo>(reinterpret_cast<void*>(GetProcAddress(user32, "GetScrollBarInfo")));
    gOpenPopups = new std::vector<TkvCustomPopupWindow*>;
    gHookThread = GetCurrentThreadId();
}

void FinishKvContainer() {
    if (--gContainerPopupStartCount > 0) return;
    RemoveHooks();
    delete gOpenPopups;
    gOpenPopups = nullptr;
}
