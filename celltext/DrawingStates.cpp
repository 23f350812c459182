// DrawingStates.cpp - the pool of sets of the painters' states, and the set each thread holds while it draws.
#include "celltext/DrawingStates.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/Win32.h"

namespace {

HX_RESOURCESTRING(SNoDrawingStates, "Cell text drawn without a set of drawing states held")

std::atomic<unsigned> gSerials{0};

// The sets of the calling thread: plain pointers, as a thread_local object with a destructor is not safe with
// this toolchain (ThreadState.h).
struct TThreadSets {
    TDrawingStates* Held = nullptr;
    TDrawingStates* LastBorrowed = nullptr;  // the pool's sets live as long as the program
};
thread_local TThreadSets gSets;

// A thread takes the set it drew with last without a lock while it is free, as the one thread that paints does
// call after call; the lock guards the list of sets and the waiting for one.
class TPool {
public:
    TDrawingStates& Borrow() {
        TDrawingStates* last = gSets.LastBorrowed;
        if (last && last->TryLend()) return *last;
        std::unique_lock<std::mutex> lock(FLock);
        ++FWaiting;  // before looking: a set given back after the look wakes this thread
        TDrawingStates* free = nullptr;
        FGivenBack.wait(lock, [&] { return (free = LendFree()) != nullptr; });
        --FWaiting;
        gSets.LastBorrowed = free;
        return *free;
    }

    void GiveBack(TDrawingStates& states) {
        states.GiveBack();
        if (FWaiting == 0) return;
        std::lock_guard<std::mutex> guard(FLock);
        FGivenBack.notify_one();
    }

    size_t Made() {
        std::lock_guard<std::mutex> guard(FLock);
        return FAll.size();
    }

private:
    // A free set, or a new one while there is room, lent; null when every set is lent.
    TDrawingStates* LendFree() {
        for (const std::unique_ptr<TDrawingStates>& states : FAll)
            if (states->TryLend()) return states.get();
        if (FAll.size() >= MostDrawingStateSets()) return nullptr;
        FAll.push_back(std::make_unique<TDrawingStates>());
        FAll.back()->TryLend();
        return FAll.back().get();
    }

    std::mutex FLock;
    std::condition_variable FGivenBack;
    std::vector<std::unique_ptr<TDrawingStates>> FAll;
    std::atomic<int> FWaiting{0};
};

// Never destroyed: the sets' states are left to the system as the program ends (TDrawingStates).
TPool& Pool() {
    static TPool* const pool = new TPool;
    return *pool;
}

}  // namespace

TDrawingStates::TDrawingStates() : FSerial(++gSerials) {}

TDrawingStates::~TDrawingStates() {
    for (auto state = FStates.rbegin(); state != FStates.rend(); ++state)
        state->Kind->Destroy(state->State);
}

void* TDrawingStates::StateOf(const drawing_states::TKind& kind) {
    for (const TState& state : FStates)
        if (state.Kind == &kind) return state.State;
    FStates.reserve(FStates.size() + 1);  // before making: keeping the state raises nothing
    void* state = kind.Make();
    FStates.push_back({&kind, state});
    return state;
}

TDrawingStatesScope::TDrawingStatesScope() : FPrevious(gSets.Held), FFromPool(!FPrevious) {
    if (FFromPool) gSets.Held = &Pool().Borrow();
}

TDrawingStatesScope::TDrawingStatesScope(TDrawingStates& own) : FPrevious(gSets.Held), FFromPool(false) {
    gSets.Held = &own;
}

TDrawingStatesScope::~TDrawingStatesScope() {
    TDrawingStates* held = std::exchange(gSets.Held, FPrevious);
    if (!FFromPool) return;
    GdiFlush();  // what this thread drew through the set's devices, before another thread draws through them
    Pool().GiveBack(*held);
}

TDrawingStates& HeldDrawingStates() {
    TDrawingStates* held = gSets.Held;
    if (!held) throw EInvalidOperation(LoadResString(SNoDrawingStates));
    return *held;
}

size_t MostDrawingStateSets() {
    static const size_t most = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4);
    return most;
}

size_t DrawingStateSets() { return Pool().Made(); }
