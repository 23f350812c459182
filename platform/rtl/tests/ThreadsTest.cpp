#include "platform/rtl/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SyncObjs.h"

namespace {

class TTestThread : public TThread {
public:
    using TBody = std::function<void(TTestThread&)>;
    explicit TTestThread(TBody body, bool createSuspended = true) : TThread(createSuspended), FBody(std::move(body)) {}
    ~TTestThread() override {
        TerminateAndWait();
        if (FDestroyed) FDestroyed->SetEvent();
    }
    using TThread::Queue;
    using TThread::SetReturnValue;
    using TThread::Synchronize;
    TEvent* FDestroyed = nullptr;

protected:
    void Execute() override { FBody(*this); }

private:
    TBody FBody;
};

// Serves the UI queue until done() holds; false when it never does (a hang would otherwise stop the run).
template <class Predicate>
bool PumpUntil(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        CheckSynchronize(5);
    }
    return true;
}

// Counts wake-ups and lets a test wait until a worker has posted a call.
class ThreadsTest : public testing::Test {
protected:
    void SetUp() override {
        gPosted = &FPosted;
        gWakes = 0;
        FPrevious = SetWakeMainThreadHook([] {
            ++gWakes;
            gPosted->SetEvent();
        });
    }
    void TearDown() override {
        SetWakeMainThreadHook(FPrevious);
        while (CheckSynchronize(0)) {
        }
    }

    static inline TEvent* gPosted = nullptr;
    static inline std::atomic<int> gWakes{0};
    TEvent FPosted{false, false};
    TWakeMainThreadHook FPrevious = nullptr;
};

TEST_F(ThreadsTest, SynchronizeRunsOnTheUiThreadServedByCheckSynchronize) {
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    TTestThread thread([&](TTestThread& self) {
        self.Synchronize([&] { ranOn = std::this_thread::get_id(); });
        returned = true;
    });
    thread.Start();
    ASSERT_TRUE(PumpUntil([&] { return returned.load(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_GE(gWakes, 1);
    thread.WaitFor();
}

TEST_F(ThreadsTest, ClosingWhileTheWorkerSitsInSynchronizeEndsWithoutDeadlock) {
    std::atomic<bool> served{false};
    auto thread = std::make_unique<TTestThread>([&](TTestThread& self) {
        while (!self.Terminated())
            self.Synchronize([&] { served = true; });
    });
    thread->Start();
    ASSERT_EQ(FPosted.WaitFor(10000), wrSignaled);  // the worker now waits in Synchronize
    thread.reset();                                 // terminates and waits, serving the call
    EXPECT_TRUE(served);
}

TEST_F(ThreadsTest, WaitForServesPendingCallsAndAnswersTheReturnValue) {
    int order = 0, synchronizedAt = 0, queuedAt = 0;
    TTestThread thread([&](TTestThread& self) {
        self.Synchronize([&] { synchronizedAt = ++order; });
        self.Queue([&] { queuedAt = ++order; });  // still pending when the thread ends
        self.SetReturnValue(42);
    });
    thread.Start();
    EXPECT_EQ(thread.WaitFor(), 42u);
    EXPECT_EQ(synchronizedAt, 1);
    CheckSynchronize(0);
    EXPECT_EQ(queuedAt, 2);
}

TEST_F(ThreadsTest, ExceptionsEndTheBodyAndAreKept) {
    struct Case {
        const char* name;
        bool raiseInSynchronizedMethod;
    };
    for (const Case& c : {Case{"in Execute", false}, Case{"in a synchronised method", true}}) {
        SCOPED_TRACE(c.name);
        std::thread::id raisedOn;
        bool continued = false;
        TTestThread thread([&](TTestThread& self) {
            auto fail = [&] {
                raisedOn = std::this_thread::get_id();
                throw EConvertError("bad value");
            };
            if (c.raiseInSynchronizedMethod) {
                self.Synchronize(fail);
            } else {
                fail();
            }
            continued = true;
        });
        thread.Start();
        thread.WaitFor();
        EXPECT_FALSE(continued);
        EXPECT_EQ(raisedOn == std::this_thread::get_id(), c.raiseInSynchronizedMethod);
        ASSERT_TRUE(thread.FatalException());
        try {
            std::rethrow_exception(thread.FatalException());
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "bad value");
        }
    }
}

TEST_F(ThreadsTest, QueueReturnsBeforeTheCallRuns) {
    TSimpleEvent queued;
    bool ran = false;
    TTestThread thread([&](TTestThread& self) {
        self.Queue([&] { ran = true; });
        queued.SetEvent();
    });
    thread.Start();
    ASSERT_EQ(queued.WaitFor(10000), wrSignaled);  // nobody has served the queue yet
    EXPECT_FALSE(ran);
    ASSERT_TRUE(PumpUntil([&] { return ran; }));
}

TEST_F(ThreadsTest, QueuedFailureLeavesCheckSynchronizeAndKeepsTheCallsBehindIt) {
    bool secondRan = false;
    std::thread worker([&] {
        TThread::Queue(nullptr, [] { throw EConvertError("queued"); });
        TThread::Queue(nullptr, [&] { secondRan = true; });
    });
    worker.join();
    EXPECT_THROW(CheckSynchronize(0), EConvertError);
    EXPECT_FALSE(secondRan);
    EXPECT_TRUE(CheckSynchronize(0));
    EXPECT_TRUE(secondRan);

    bool synchronized = false;
    TTestThread thread([&](TTestThread& self) {
        self.Queue([] { throw EConvertError("queued"); });
        self.Synchronize([&] { synchronized = true; });  // served behind the failing call
    });
    thread.Start();
    EXPECT_THROW(thread.WaitFor(), EConvertError);  // raised only once the thread has ended
    EXPECT_TRUE(synchronized);
    EXPECT_TRUE(thread.Finished());
}

TEST_F(ThreadsTest, QueuedCallsOfADestroyedThreadAreDropped) {
    bool ran = false;
    auto owner = std::make_unique<TTestThread>([](TTestThread&) {});
    std::thread worker([&] { TThread::Queue(owner.get(), [&] { ran = true; }); });
    worker.join();
    owner.reset();
    EXPECT_FALSE(CheckSynchronize(0));
    EXPECT_FALSE(ran);
}

TEST_F(ThreadsTest, OnTerminateRunsOnTheUiThreadWithTheThreadAsSender) {
    TObject* sender = nullptr;
    std::thread::id ranOn;
    TTestThread thread([](TTestThread&) {});
    thread.SetOnTerminate([&](TObject* s) {
        sender = s;
        ranOn = std::this_thread::get_id();
    });
    thread.Start();
    thread.WaitFor();
    EXPECT_EQ(sender, &thread);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ThreadsTest, StartingAndEnding) {
    std::atomic<int> runs{0};
    auto count = [&](TTestThread&) { ++runs; };
    {
        TTestThread suspended(count);
        EXPECT_TRUE(suspended.Suspended());
        EXPECT_THROW(suspended.WaitFor(), EThread);
        EXPECT_NE(suspended.ThreadID(), 0u);
    }  // destroyed without ever running
    EXPECT_EQ(runs, 0);

    TTestThread running(count, false);
    running.AfterConstruction();
    running.WaitFor();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(running.Finished());
    EXPECT_THROW(running.Start(), EThread);
    running.Resume();  // harmless on a thread that already ran

    TTestThread terminatedFirst(count);
    terminatedFirst.Terminate();
    terminatedFirst.Start();
    terminatedFirst.WaitFor();
    EXPECT_EQ(runs, 1);  // terminated before it started: the body is skipped

    TTestThread looping([](TTestThread& self) {
        while (!self.Terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    looping.Start();
}  // looping's destruction terminates and waits

TEST_F(ThreadsTest, FreeOnTerminateFreesTheThreadWhenItEnds) {
    TEvent destroyed(true, false);
    auto* thread = new TTestThread([](TTestThread&) {});
    thread->FDestroyed = &destroyed;
    thread->SetFreeOnTerminate(true);
    thread->Start();
    EXPECT_EQ(destroyed.WaitFor(10000), wrSignaled);
}

TEST_F(ThreadsTest, OnlyTheUiThreadServesTheQueue) {
    bool raised = false;
    std::thread other([&] {
        try {
            CheckSynchronize(0);
        } catch (const EThread&) {
            raised = true;
        }
    });
    other.join();
    EXPECT_TRUE(raised);
}

}  // namespace
