// UtilWindow.h - hidden utility windows that hand every message to a method (timers, notifications,
// wake-ups), and subclassing of windows created by others. Both find their method through the window's
// handle (a handle-to-method or handle-to-chain map) rather than through generated code.
#pragma once

#include "platform/ui/Messages.h"
#include "platform/ui/Win32.h"

// Creates a hidden top-level window (so broadcasts such as WM_SETTINGCHANGE reach it) owned by the calling
// thread. Every message after creation reaches method, which answers through Message.Result and calls
// DefWindowProcW itself for what it does not handle. An exception leaving method goes to HandleException.
HWND AllocateHWnd(TWndMethod method);
// Destroys a window made by AllocateHWnd; the method sees no further message. Null does nothing.
void DeallocateHWnd(HWND wnd);

// A handler placed in front of another window's procedure. Several hooks may sit on one window and go in
// any order: each message reaches the newest hook first, and a hook passes it on with CallPrevious. When
// the window is destroyed the hooks are detached and the window's own procedure is put back.
// Hooks are made, used and freed on the thread that owns the window. An exception leaving the method goes
// to HandleException.
class TWndHook {
public:
    TWndHook(HWND wnd, TWndMethod method);
    ~TWndHook();
    TWndHook(const TWndHook&) = delete;
    TWndHook& operator=(const TWndHook&) = delete;

    // Null once the window has been destroyed.
    HWND Handle() const { return FHandle; }
    // Hands the message to the hook below this one, or to the window's own procedure.
    void CallPrevious(TMessage& message);

    // Called by the window procedure that serves every hook.
    void Dispatch(TMessage& message);
    void Detach() { FHandle = nullptr; }

private:
    HWND FHandle;
    TWndMethod FMethod;
};
