// UtilWindow.cpp - the hidden utility window class (its method kept in a handle-to-method map) and the
// chains of hooks placed in front of other windows' procedures (kept in a handle-to-chain map).
#include "platform/ui/UtilWindow.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/ExceptionHook.h"

HX_RESOURCESTRING(SWindowCreate, "Error creating window")
HX_RESOURCESTRING(SCannotSubclass, "Cannot subclass an invalid window")

namespace {

const wchar_t kUtilWindowClass[] = L"HxUtilWindow";

// The methods of the utility windows. A window property would cost a request to the window server for
// every message (a timer's tick among them).
std::mutex gMethodLock;
std::map<HWND, std::unique_ptr<TWndMethod>> gMethods;

TWndMethod* MethodOf(HWND wnd) {
    std::lock_guard lock(gMethodLock);
    auto found = gMethods.find(wnd);
    return found == gMethods.end() ? nullptr : found->second.get();
}

void ForgetMethod(HWND wnd) {
    std::unique_ptr<TWndMethod> method;
    std::lock_guard lock(gMethodLock);
    auto found = gMethods.find(wnd);
    if (found == gMethods.end()) return;
    method = std::move(found->second);
    gMethods.erase(found);
}

LRESULT CALLBACK UtilWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWndMethod* method = MethodOf(wnd);
    if (!method) return DefWindowProcW(wnd, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    GuardedCall([&] { (*method)(message); });
    if (msg == WM_NCDESTROY) ForgetMethod(wnd);  // destroyed without DeallocateHWnd, e.g. when its thread ended
    return message.Result;
}

ATOM RegisterUtilWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = UtilWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kUtilWindowClass;
    return RegisterClassW(&windowClass);
}

struct THookChain {
    WNDPROC Original;
    std::vector<TWndHook*> Hooks;  // oldest first
};

std::mutex gChainLock;
std::map<HWND, THookChain> gChains;

LRESULT CALLBACK HookedWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The hook below hook on its window (null: the window's own procedure comes next), and that procedure.
TWndHook* HookBelow(HWND wnd, const TWndHook* hook, WNDPROC& original) {
    std::lock_guard lock(gChainLock);
    auto chain = gChains.find(wnd);
    if (chain == gChains.end()) return original = nullptr, nullptr;
    original = chain->second.Original;
    auto& hooks = chain->second.Hooks;
    auto at = hook ? std::find(hooks.begin(), hooks.end(), hook) : hooks.end();
    if (at == hooks.begin() || (hook && at == hooks.end())) return nullptr;
    return *(at - 1);
}

// Puts the window's own procedure back, unless someone has subclassed it after us.
void Unhook(HWND wnd, THookChain& chain) {
    if (GetWindowLongPtrW(wnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&HookedWindowProc))
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.Original));
}

void DetachAll(HWND wnd) {
    std::lock_guard lock(gChainLock);
    auto chain = gChains.find(wnd);
    if (chain == gChains.end()) return;
    for (TWndHook* hook : chain->second.Hooks)
        hook->Detach();
    Unhook(wnd, chain->second);
    gChains.erase(chain);
}

LRESULT Pass(TWndHook* hook, WNDPROC original, HWND wnd, TMessage& message) {
    if (hook) {
        hook->Dispatch(message);
        return message.Result;
    }
    if (!original) return DefWindowProcW(wnd, message.Msg, message.WParam, message.LParam);
    return CallWindowProcW(original, wnd, message.Msg, message.WParam, message.LParam);
}

LRESULT CALLBACK HookedWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC original;
    TWndHook* top = HookBelow(wnd, nullptr, original);
    TMessage message{msg, wParam, lParam, 0};
    LRESULT result = Pass(top, original, wnd, message);
    if (msg == WM_NCDESTROY) DetachAll(wnd);
    return result;
}

}  // namespace

HWND AllocateHWnd(TWndMethod method) {
    static const ATOM windowClass = RegisterUtilWindowClass();
    HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, MAKEINTATOM(windowClass), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!wnd) throw EOutOfResources(LoadResString(SWindowCreate));
    std::lock_guard lock(gMethodLock);
    gMethods[wnd] = std::make_unique<TWndMethod>(method);
    return wnd;
}

void DeallocateHWnd(HWND wnd) {
    if (!wnd) return;
    ForgetMethod(wnd);
    DestroyWindow(wnd);
}

TWndHook::TWndHook(HWND wnd, TWndMethod method) : FHandle(wnd), FMethod(method) {
    if (!IsWindow(wnd)) throw EInvalidOperation(LoadResString(SCannotSubclass));
    std::lock_guard lock(gChainLock);
    auto [chain, added] = gChains.try_emplace(wnd);
    if (added) {
        chain->second.Original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookedWindowProc)));
        if (!chain->second.Original) {  // e.g. a window of another process
            gChains.erase(chain);
            throw EInvalidOperation(LoadResString(SCannotSubclass));
        }
    }
    chain->second.Hooks.push_back(this);
}

TWndHook::~TWndHook() {
    if (!FHandle) return;
    std::lock_guard lock(gChainLock);
    auto chain = gChains.find(FHandle);
    if (chain == gChains.end()) return;
    auto& hooks = chain->second.Hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
    // A window subclassed again after us keeps an empty chain that passes everything to its procedure.
    if (hooks.empty() && GetWindowLongPtrW(FHandle, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&HookedWindowProc)) {
        Unhook(FHandle, chain->second);
        gChains.erase(chain);
    }
}

void TWndHook::CallPrevious(TMessage& message) {
    if (!FHandle) return;
    WNDPROC original;
    TWndHook* below = HookBelow(FHandle, this, original);
    message.Result = Pass(below, original, FHandle, message);
}

void TWndHook::Dispatch(TMessage& message) {
    GuardedCall([&] { FMethod(message); });
}
