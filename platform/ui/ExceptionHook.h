// ExceptionHook.h - where exceptions go that reach a window procedure, a timer or a synchronised call:
// they must not unwind through the system's frames. The application object installs its handler; until
// then the message is shown in a message box (EAbort stays silent).
#pragma once

#include <exception>

using TExceptionHandler = void (*)(std::exception_ptr error);

// Installs a handler (null: the message box) and answers the previous one.
TExceptionHandler SetExceptionHandler(TExceptionHandler handler);
// Hands the exception to the handler; never throws.
void HandleException(std::exception_ptr error);
// Runs call and hands whatever it throws to HandleException.
template <class F>
void GuardedCall(F&& call) noexcept {
    try {
        call();
    } catch (...) {
        HandleException(std::current_exception());
    }
}
