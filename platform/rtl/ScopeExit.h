// ScopeExit.h - runs an action when a scope ends, also when an exception leaves it: the way to undo a
// temporary change (a flag, a counter, a borrowed state) without a hand-written catch-and-rethrow.
//   TScopeExit restore([&] { busy = false; });
#pragma once

#include <utility>

template <typename TAction>
class TScopeExit {
public:
    explicit TScopeExit(TAction action) : FAction(std::move(action)) {}
    ~TScopeExit() { FAction(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    TAction FAction;
};
