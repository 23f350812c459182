// Tests of the threads' own states: made once a thread, apart from other threads', freed as each thread ends,
// several of them on one thread (two thread_local objects with destructors crashed a thread's end).
#include "platform/ui/ThreadState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<int> gLiving{0};

// Holds memory of its own, as the caches kept per thread do.
template <int Kind>
struct TCountedState {
    TCountedState() { ++gLiving; }
    ~TCountedState() { --gLiving; }
    std::map<std::string, std::vector<int>> Held{{"kept", std::vector<int>(1000, Kind)}};
};
using TFirstState = TCountedState<1>;
using TSecondState = TCountedState<2>;

TEST(ThreadStateTest, EachThreadHasItsOwnUntilItEnds) {
    TFirstState* mine = &ThreadState<TFirstState>();
    EXPECT_EQ(&ThreadState<TFirstState>(), mine) << "made once a thread";
    const int living = gLiving;
    constexpr int kThreads = 200, kAtOnce = 4;
    for (int round = 0; round < kThreads / kAtOnce; ++round) {
        std::vector<TFirstState*> theirs(kAtOnce);
        std::vector<std::thread> threads;
        for (TFirstState*& state : theirs)
            threads.emplace_back([&state] {
                state = &ThreadState<TFirstState>();
                ThreadState<TSecondState>().Held["more"].push_back(3);
                if (&ThreadState<TFirstState>() != state) state = nullptr;
            });
        for (std::thread& thread : threads)
            thread.join();
        for (TFirstState* state : theirs) {
            EXPECT_NE(state, nullptr) << "made again on its thread";
            EXPECT_NE(state, mine);
        }
        EXPECT_EQ(gLiving, living) << "round " << round << ": the ended threads' states are freed";
    }
    EXPECT_EQ(&ThreadState<TFirstState>(), mine);
    EXPECT_EQ(mine->Held.at("kept").size(), 1000u);
}

}  // namespace
