// ThreadState.h - state a thread keeps for itself (caches, spare devices), made at its first use on the thread
// and freed as the thread ends, by the system's fibre-local storage and its clean-up. A thread_local object with
// a destructor is not safe with this toolchain: its run-time may free a thread's variables before their
// destructors run, and a thread that used two such objects crashed as it ended.
#pragma once

#include <memory>

#include "platform/ui/Win32.h"

namespace thread_state {

// A slot of the fibre-local storage whose value the system hands to release as each thread ends; raises
// EOutOfResources when the system has none left.
DWORD AllocateSlot(PFLS_CALLBACK_FUNCTION release);
// The process is ending: its last thread's state is left to the system, the libraries it uses may be gone.
bool ProcessEnding();

template <typename T>
void WINAPI Release(void* state) {
    if (!ProcessEnding()) delete static_cast<T*>(state);
}

}  // namespace thread_state

// The calling thread's T, made (default-constructed) at the first call on the thread.
template <typename T>
T& ThreadState() {
    static const DWORD slot = thread_state::AllocateSlot(&thread_state::Release<T>);
    if (void* state = FlsGetValue(slot)) return *static_cast<T*>(state);
    auto made = std::make_unique<T>();
    FlsSetValue(slot, made.get());
    return *made.release();
}
