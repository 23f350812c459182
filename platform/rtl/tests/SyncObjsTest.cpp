#include "platform/rtl/SyncObjs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Polls until done() holds; the limit only keeps a broken build from hanging the run.
template <class Predicate>
bool Eventually(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(EventTest, ResetModesAndInitialState) {
    struct Case {
        bool manualReset, initialState;
        TWaitResult first, second;
    };
    const Case cases[] = {
        {true, true, wrSignaled, wrSignaled},  // stays signalled
        {false, true, wrSignaled, wrTimeout},  // one wait consumes it
        {true, false, wrTimeout, wrTimeout},
        {false, false, wrTimeout, wrTimeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "manual " << c.manualReset << ", initial " << c.initialState);
        TEvent event(c.manualReset, c.initialState);
        EXPECT_EQ(event.WaitFor(0), c.first);
        EXPECT_EQ(event.WaitFor(10), c.second);
        event.SetEvent();
        event.ResetEvent();
        EXPECT_EQ(event.WaitFor(0), wrTimeout);
    }
    TSimpleEvent simple;
    EXPECT_EQ(simple.WaitFor(0), wrTimeout);
    simple.SetEvent();
    EXPECT_EQ(simple.WaitFor(0), wrSignaled);
    EXPECT_EQ(simple.WaitFor(0), wrSignaled);
}

TEST(EventTest, SetFromAnotherThreadEndsAnEndlessWait) {
    TEvent event(true, false);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event.SetEvent();
    });
    EXPECT_EQ(event.WaitFor(InfiniteTimeout), wrSignaled);
    setter.join();
}

TEST(EventTest, AutoResetReleasesOneWaiterPerSet) {
    TEvent event(false, false);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) {
        waiters.emplace_back([&] {
            if (event.WaitFor(InfiniteTimeout) == wrSignaled) ++released;
        });
    }
    event.SetEvent();
    ASSERT_TRUE(Eventually([&] { return released == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(released, 1);
    event.SetEvent();
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(released, 2);
}

TEST(CriticalSectionTest, ReentrantForItsOwnerExclusiveForOthers) {
    TCriticalSection section;
    section.Enter();
    section.Enter();
    auto tryFromOtherThread = [&] {
        bool entered = false;
        std::thread other([&] {
            entered = section.TryEnter();
            if (entered) section.Leave();
        });
        other.join();
        return entered;
    };
    EXPECT_FALSE(tryFromOtherThread());
    section.Leave();
    EXPECT_FALSE(tryFromOtherThread());  // entered twice, left once
    section.Leave();
    EXPECT_TRUE(tryFromOtherThread());
}

TEST(ReadWriteLockTest, WritersExclusiveUnderContention) {
    TMultiReadExclusiveWriteSynchronizer lock;
    std::atomic<int> readersInside{0}, writersInside{0}, faults{0};
    long first = 0, second = 0;  // a writer changes both; a reader must never see them differ
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        const bool writer = t % 3 == 0;
        threads.emplace_back([&, writer] {
            for (int i = 0; i < 2000; ++i) {
                if (writer) {
                    lock.BeginWrite();
                    if (++writersInside != 1 || readersInside != 0) ++faults;
                    ++first;
                    ++second;
                    lock.BeginRead();  // a writer may also read
                    lock.EndRead();
                    --writersInside;
                    lock.EndWrite();
                } else {
                    lock.BeginRead();
                    ++readersInside;
                    if (writersInside != 0 || first != second) ++faults;
                    --readersInside;
                    lock.EndRead();
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(faults, 0);
    EXPECT_EQ(first, 2 * 2000);
    EXPECT_EQ(second, first);
}

TEST(ReadWriteLockTest, NestedReadPassesAWaitingWriter) {
    TMultiReadExclusiveWriteSynchronizer lock;
    TSimpleEvent writerWaiting;
    std::atomic<bool> wrote{false};
    lock.BeginRead();
    std::thread writer([&] {
        writerWaiting.SetEvent();
        lock.BeginWrite();
        wrote = true;
        lock.EndWrite();
    });
    writerWaiting.WaitFor(InfiniteTimeout);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it queue behind our read
    lock.BeginRead();  // would deadlock if it queued behind the writer that waits for us
    EXPECT_FALSE(wrote);
    lock.EndRead();
    lock.EndRead();
    writer.join();
    EXPECT_TRUE(wrote);
}

TEST(ReadWriteLockTest, TwoReadersAskingToWriteBothGetIt) {
    TMultiReadExclusiveWriteSynchronizer lock;
    std::atomic<int> reading{0};
    bool firstWon[2] = {false, false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) {
        readers.emplace_back([&, i] {
            lock.BeginRead();
            ++reading;
            while (reading < 2)
                std::this_thread::yield();
            firstWon[i] = lock.BeginWrite();  // each waits for the other's read: must not deadlock
            lock.EndWrite();
            lock.EndRead();
        });
    }
    for (auto& reader : readers)
        reader.join();
    // The one admitted second is told that another writer got in first.
    EXPECT_NE(firstWon[0], firstWon[1]);
}

}  // namespace
