// PopupTie.cpp - the ties of the open popups, the thread hooks that check them, and the free notices that
// break them.
#include "platform/ui/PopupTie.h"

#include <algorithm>

#include "platform/rtl/Component.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

class TPopupTieNotices : public TComponent {
public:
    explicit TPopupTieNotices(TPopupTie* tie) : TComponent(nullptr), FTie(tie) {}

protected:
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        if (operation == opRemove) FTie->Freed(component);
    }

private:
    TPopupTie* FTie;
};

namespace {

std::vector<TPopupTie*> gTies;  // the ties watching, oldest first
HHOOK gAfterCallHook = nullptr, gMessageHook = nullptr;
bool gChecking = false;
bool gFocusCheckPosted = false;
bool gSettlePending = false;                    // a popup closed: the focus is looked at once more
constexpr WPARAM kSettleMark = 0x50545345;      // the WM_NULL that asks for it

void UpdateHooks();
void LeaveHiddenFocus();

bool IsWatching(TPopupTie* tie) { return std::find(gTies.begin(), gTies.end(), tie) != gTies.end(); }

// Checks every tie; with focus, also where the focus went. True when one broke.
bool CheckTies(bool focus) {
    if (gChecking) return false;
    gChecking = true;
    const TScopeExit checked([] { gChecking = false; });
    bool broke = false;
    for (TPopupTie* tie : std::vector<TPopupTie*>(gTies)) {
        if (!IsWatching(tie) || (tie->Holds() && !(focus && tie->FocusOutside()))) continue;
        broke = true;
        tie->Break(nullptr);
    }
    return broke;
}

bool ChangesWhatTiesWatch(UINT message) {
    return message == WM_SHOWWINDOW || message == WM_WINDOWPOSCHANGED || message == WM_ENABLE ||
           message == EM_SETREADONLY || message == WM_STYLECHANGED;
}

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// The window shows and neither it nor a window it lies in is disabled (the system still hands keys to the
// focused child of a disabled window).
bool TakesKeys(HWND wnd) {
    if (!IsWindowVisible(wnd)) return false;
    for (HWND w = wnd; w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        if (!IsWindowEnabled(w)) return false;
    return true;
}

// After a window handled a message that may hide, disable or re-parent what a popup belongs to.
LRESULT CALLBACK AfterCallHook(int code, WPARAM wParam, LPARAM lParam) {
    const UINT message = reinterpret_cast<const CWPRETSTRUCT*>(lParam)->message;
    if (code == HC_ACTION && message == WM_SETFOCUS) CheckPopupTiesSoon();
    if (code == HC_ACTION && ChangesWhatTiesWatch(message)) {
        try {
            CheckTies(false);
        } catch (...) {
            Application->HandleException(std::current_exception());
        }
    }
    return CallNextHookEx(gAfterCallHook, code, wParam, lParam);
}

// Before the loop hands on the next message: the program has had its say (focus moves included). A key for a
// window that can no longer take it is dropped.
LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        gFocusCheckPosted = false;
        try {
            if (msg->message == WM_NULL && !msg->hwnd && msg->wParam == kSettleMark && gSettlePending) {
                gSettlePending = false;
                LeaveHiddenFocus();
                UpdateHooks();
            }
            if (CheckTies(true) && IsKeyboardMessage(msg->message) && !TakesKeys(msg->hwnd)) msg->message = WM_NULL;
        } catch (...) {
            Application->HandleException(std::current_exception());
        }
    }
    return CallNextHookEx(gMessageHook, code, wParam, lParam);
}

// The hooks are in place while a popup is tied or a closed one's focus is still to be looked at.
void UpdateHooks() {
    const bool wanted = !gTies.empty() || gSettlePending;
    if (wanted == (gMessageHook != nullptr)) return;
    if (wanted) {
        gAfterCallHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterCallHook, nullptr, GetCurrentThreadId());
        gMessageHook = SetWindowsHookExW(WH_GETMESSAGE, &MessageHook, nullptr, GetCurrentThreadId());
        return;
    }
    for (HHOOK* hook : {&gAfterCallHook, &gMessageHook}) {
        if (*hook) UnhookWindowsHookEx(*hook);
        *hook = nullptr;
    }
}

void AddTie(TPopupTie* tie) {
    if (IsWatching(tie)) return;
    gTies.push_back(tie);
    UpdateHooks();
}

void RemoveTie(TPopupTie* tie) {
    if (std::erase(gTies, tie) > 0) UpdateHooks();
}

// A window that can no longer take keys keeps none: its form takes the keyboard, or nothing does (a system
// window may take the focus back into its hidden self as its list closes, and a hidden control keeps it).
void LeaveHiddenFocus() {
    const HWND focus = GetFocus();
    if (!focus || TakesKeys(focus)) return;
    const HWND root = GetAncestor(focus, GA_ROOT);
    ::SetFocus(root && root != focus && TakesKeys(root) ? root : nullptr);
}

// Once the closing is over and the program is back in its loop.
void RequestSettle() {
    if (!gSettlePending) gSettlePending = PostThreadMessageW(GetCurrentThreadId(), WM_NULL, kSettleMark, 0);
    UpdateHooks();
}

HWND WindowOf(TControl* control) {
    for (TControl* c = control; c; c = c->Parent()) {
        auto* windowed = dynamic_cast<TWinControl*>(c);
        if (windowed && windowed->HandleAllocated()) return windowed->Handle();
        if (windowed) return nullptr;
    }
    return nullptr;
}

bool IsWindowOrInside(HWND window, HWND wnd) { return window && (wnd == window || IsChild(window, wnd)); }

}  // namespace

// A focus move is judged once the program is done with it, when the loop takes its next message: one is
// posted so that there is a next message.
void CheckPopupTiesSoon() {
    if (gTies.empty() || gFocusCheckPosted) return;
    gFocusCheckPosted = PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

TPopupTie::TPopupTie(TControl* owner, TCloseHandler close, TWantedCheck wanted)
    : FOwner(owner), FClose(std::move(close)), FWanted(std::move(wanted)),
      FNotices(std::make_unique<TPopupTieNotices>(this)) {}

TPopupTie::~TPopupTie() { Unwatch(); }

void TPopupTie::Open(HWND popup) {
    Unwatch();
    FPopup = popup;
    FOwnerParent = FOwner->Parent();
    FWantedAtOpen = !FWanted || FWanted();
    for (TControl* c = FOwner; c; c = c->Parent())
        Depend(c);
    FWatching = true;
    AddTie(this);
}

void TPopupTie::Depend(TControl* control) {
    if (!control || std::find(FWatched.begin(), FWatched.end(), control) != FWatched.end()) return;
    FWatched.push_back(control);
    control->FreeNotification(FNotices.get());
}

void TPopupTie::Close() {
    if (FWatching) RequestSettle();
    Unwatch();
}

void TPopupTie::Unwatch() {
    for (TControl* control : FWatched)
        control->RemoveFreeNotification(FNotices.get());
    FWatched.clear();
    FWatching = false;
    FPopup = nullptr;
    RemoveTie(this);
}

void TPopupTie::Break(TComponent* freed) {
    if (!FWatching) return;
    RequestSettle();
    Unwatch();
    FClose(freed);
}

void TPopupTie::Freed(TComponent* component) {
    if (std::erase(FWatched, static_cast<TControl*>(component)) > 0) Break(component);
}

bool TPopupTie::OwnerChanged() const { return FOwner->Parent() != FOwnerParent; }

bool TPopupTie::Holds() const {
    if (FOwner->InState(csDestroying) || OwnerChanged()) return false;
    for (TControl* c = FOwner; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled() || c->InState(csDestroying)) return false;
    if (HWND own = WindowOf(FOwner); own && (!IsWindowVisible(own) || !IsWindowEnabled(own))) return false;
    return !FWanted || !FWantedAtOpen || FWanted();
}

bool TPopupTie::OwnsWindow(HWND wnd) const {
    if (IsWindowOrInside(WindowOf(FOwner), wnd)) return true;
    for (HWND w = wnd; w; w = GetWindow(w, GW_OWNER))
        if (IsWindowOrInside(FPopup, w)) return true;
    return false;
}

bool TPopupTie::Contains(TControl* control) const {
    for (TControl* c = control; c; c = c->Parent())
        if (c == FOwner) return true;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    return windowed && windowed->HandleAllocated() && OwnsWindow(windowed->Handle());
}

// The program moved the focus to another control of the form: the form's active control says so also while
// the popup is the active window and the keyboard stays with it. Only moves inside the form count: another
// window taking the keyboard is the application's deactivation, which each popup handles as it always has.
bool TPopupTie::FocusOutside() const {
    TCustomForm* form = FOwner->GetParentForm();
    if (form && form->ActiveControl() && !Contains(form->ActiveControl())) return true;
    const HWND focus = GetFocus(), own = WindowOf(FOwner);
    if (!focus || !own || OwnsWindow(focus)) return false;
    return GetAncestor(focus, GA_ROOT) == GetAncestor(own, GA_ROOT);
}
