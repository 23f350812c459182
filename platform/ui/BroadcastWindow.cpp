// BroadcastWindow.cpp - the shared hidden window and its listeners, each with a number so that one removed
// while a message is handed round is skipped.
#include "platform/ui/BroadcastWindow.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/ui/ExceptionHook.h"
#include "platform/ui/UtilWindow.h"

namespace {

struct TListener {
    unsigned Number;
    TWndMethod Method;
};

std::vector<TListener> gListeners;  // in the order they were added
unsigned gLastNumber = 0;
std::atomic<HWND> gBroadcastWindow{nullptr};

void HandRound(void*, TMessage& message) {
    std::vector<unsigned> numbers;
    for (const TListener& listener : gListeners)
        numbers.push_back(listener.Number);
    for (unsigned number : numbers) {
        auto listener = std::find_if(gListeners.begin(), gListeners.end(),
                                     [number](const TListener& l) { return l.Number == number; });
        if (listener == gListeners.end()) continue;  // removed by a listener before it
        const TWndMethod method = listener->Method;
        GuardedCall([&] { method(message); });
    }
    message.Result = DefWindowProcW(gBroadcastWindow.load(), message.Msg, message.WParam, message.LParam);
    if (message.Msg == WM_NCDESTROY)
        gBroadcastWindow = nullptr;  // destroyed by someone else; the next listener makes one
}

}  // namespace

void AddBroadcastListener(TWndMethod listener) {
    if (!gBroadcastWindow.load()) gBroadcastWindow = AllocateHWnd(TWndMethod(&HandRound, nullptr));
    gListeners.push_back({++gLastNumber, listener});
}

void RemoveBroadcastListener(TWndMethod listener) {
    auto found = std::find_if(gListeners.begin(), gListeners.end(),
                              [&listener](const TListener& l) { return l.Method == listener; });
    if (found == gListeners.end()) return;
    gListeners.erase(found);
    if (gListeners.empty()) DeallocateHWnd(gBroadcastWindow.exchange(nullptr));
}

HWND BroadcastWindow() { return gBroadcastWindow.load(); }
