// ThreadState.cpp - the slots of the threads' states, and the end of the process they watch for.
#include "platform/ui/ThreadState.h"

#include <atomic>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"

namespace thread_state {
namespace {

HX_RESOURCESTRING(SOutOfResources, "Out of system resources")

std::atomic<bool> gProcessEnding{false};

// Made with the first slot, so destroyed with the process's static objects: after them the system frees the
// last thread's state, when the libraries a state holds objects of may have been told the process ends.
struct TEndWatch {
    ~TEndWatch() { gProcessEnding = true; }
};

}  // namespace

DWORD AllocateSlot(PFLS_CALLBACK_FUNCTION release) {
    static TEndWatch watch;
    const DWORD slot = FlsAlloc(release);
    if (slot == FLS_OUT_OF_INDEXES) throw EOutOfResources(LoadResString(SOutOfResources));
    return slot;
}

bool ProcessEnding() { return gProcessEnding; }

}  // namespace thread_state
