// DrawingStates.h - what the cell-text painters keep between calls (run fonts, each selected in a device of
// its own on a shared surface, layouts, text services objects), in sets the threads share in turn. A set holds
// dozens of GDI objects and megabytes of views and caches: kept per thread, a pool of a few hundred threads
// that each drew a cell passed the system's quota of GDI objects. A thread holds a set only while it draws
// (TDrawingStatesScope) and gives it back after: the process keeps as many sets as threads drew at once, at
// most MostDrawingStateSets(), whatever the number of threads, and a thread that finds them all lent waits for
// one (drawing cell text holds a set for one call and waits on no other thread meanwhile).
//
// The painters' devices are memory devices, which any thread may use, one at a time. What a set holds stays
// in it: a state found through DrawingState is used only while its thread holds that set.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace drawing_states {

// How a kind of state is made and found in a set.
struct TKind {
    void* (*Make)();
    void (*Destroy)(void*);
};

}  // namespace drawing_states

// One set of states, each made at its first use in the set. The pool's sets live as long as the program: their
// states hold objects of libraries that may be gone when it ends.
class TDrawingStates {
public:
    TDrawingStates();
    ~TDrawingStates();
    TDrawingStates(const TDrawingStates&) = delete;
    TDrawingStates& operator=(const TDrawingStates&) = delete;

    // Tells the set apart from every other: what was made with one set is drawn with only while it is held.
    unsigned Serial() const { return FSerial; }
    void* StateOf(const drawing_states::TKind& kind);
    // Marks the set lent; false when it is lent already.
    bool TryLend() { return !FLent.exchange(true); }
    void GiveBack() { FLent = false; }

private:
    struct TState {
        const drawing_states::TKind* Kind;
        void* State;
    };
    unsigned FSerial;
    std::vector<TState> FStates;
    std::atomic<bool> FLent{false};
};

// Holds a set for the calling thread while it lives: the one the thread holds already (a call inside a call),
// else the one this thread drew with last where it is free (its caches hold this thread's texts), else another
// free one, else a new one while the pool has room, else the first one given back. The outermost scope gives the set
// back, what the thread drew with it flushed.
class TDrawingStatesScope {
public:
    TDrawingStatesScope();
    // Draws with the given set (not the pool's), which no other thread holds meanwhile: for a test that needs a
    // set that drew nothing before.
    explicit TDrawingStatesScope(TDrawingStates& own);
    ~TDrawingStatesScope();
    TDrawingStatesScope(const TDrawingStatesScope&) = delete;
    TDrawingStatesScope& operator=(const TDrawingStatesScope&) = delete;

private:
    TDrawingStates* FPrevious;
    bool FFromPool;
};

// The set the calling thread holds; raises EInvalidOperation when it holds none.
TDrawingStates& HeldDrawingStates();

// The held set's T, made (default-constructed) at its first use in the set.
template <typename T>
T& DrawingState() {
    static const drawing_states::TKind kind{[]() -> void* { return new T(); },
                                            [](void* state) { delete static_cast<T*>(state); }};
    return *static_cast<T*>(HeldDrawingStates().StateOf(kind));
}

// The most sets the pool makes: the processors, at least 2, at most 4.
size_t MostDrawingStateSets();
// How many sets the pool made so far.
size_t DrawingStateSets();
