// Threads.cpp - TThread on std::thread, and the queue of calls for the UI thread.
//
// One process-wide lock guards the queue, the start gate and the end flag of every thread object; one
// condition variable announces every change (a call queued or served, a thread released or ended), so
// the UI thread waiting in WaitFor wakes for either the thread's end or a call it must serve.
#include "platform/rtl/Threads.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"

HX_CLASS_IMPL(TThread)

namespace {

HX_RESOURCESTRING(SThreadCreateError, "Thread creation error")
HX_RESOURCESTRING(SThreadStartError, "Cannot call Start on a running or finished thread")
HX_RESOURCESTRING(SThreadNotStarted, "Cannot wait for a thread that was never started")
HX_RESOURCESTRING(SThreadWaitSelf, "A thread cannot wait for itself")
HX_RESOURCESTRING(SCheckSynchronizeError, "CheckSynchronize called from a thread which is NOT the main thread")

struct TSyncRequest {
    TThread* Owner;
    TThreadMethod Method;
    bool Synchronous;
    bool Done = false;
    std::exception_ptr Error;
};
using TRequestPtr = std::shared_ptr<TSyncRequest>;

struct TSyncState {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<TRequestPtr> Queue;
};

// Never destroyed: a thread freeing itself may still touch it while the program exits.
TSyncState& Sync() {
    static TSyncState* state = new TSyncState;
    return *state;
}

std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
std::atomic<TWakeMainThreadHook> gWakeMainThread{nullptr};
std::atomic<LongWord> gLastThreadID{0};

void Post(TRequestPtr request) {
    TSyncState& sync = Sync();
    {
        std::lock_guard<std::mutex> lock(sync.Mutex);
        sync.Queue.push_back(std::move(request));
    }
    sync.Changed.notify_all();
    if (TWakeMainThreadHook wake = gWakeMainThread.load()) wake();
}

TRequestPtr TakeNext() {
    TSyncState& sync = Sync();
    std::lock_guard<std::mutex> lock(sync.Mutex);
    if (sync.Queue.empty()) return nullptr;
    TRequestPtr request = std::move(sync.Queue.front());
    sync.Queue.pop_front();
    return request;
}

// A synchronous call's exception goes back to its waiting worker; a queued call's leaves to the caller.
void Serve(TSyncRequest& request) {
    if (!request.Synchronous) {
        request.Method();
        return;
    }
    std::exception_ptr error;
    try {
        request.Method();
    } catch (...) {
        error = std::current_exception();
    }
    TSyncState& sync = Sync();
    {
        std::lock_guard<std::mutex> lock(sync.Mutex);
        request.Error = error;
        request.Done = true;
    }
    sync.Changed.notify_all();
}

}  // namespace

std::thread::id MainThreadID() { return gMainThread.load(); }
void SetMainThreadID(std::thread::id id) { gMainThread = id; }
bool IsMainThread() { return std::this_thread::get_id() == gMainThread.load(); }

TWakeMainThreadHook SetWakeMainThreadHook(TWakeMainThreadHook hook) { return gWakeMainThread.exchange(hook); }

bool CheckSynchronize(Cardinal timeout) {
    if (!IsMainThread()) throw EThread(LoadResString(SCheckSynchronizeError));
    TSyncState& sync = Sync();
    size_t waiting;
    {
        std::unique_lock<std::mutex> lock(sync.Mutex);
        if (timeout > 0) {
            sync.Changed.wait_for(lock, std::chrono::milliseconds(timeout), [&] { return !sync.Queue.empty(); });
        }
        waiting = sync.Queue.size();
    }
    // Only the calls present now: a queued call that queues another must not keep us here for ever.
    bool served = false;
    for (; waiting > 0; --waiting) {
        TRequestPtr request = TakeNext();
        if (!request) break;
        served = true;
        Serve(*request);
    }
    return served;
}

TThread::TThread(bool createSuspended) : FCreateSuspended(createSuspended), FThreadID(++gLastThreadID) {
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        throw EThread(LoadResString(SThreadCreateError));
    }
    FHandle = (NativeUInt)FThread.native_handle();
}

TThread::~TThread() {
    if (FStarted) {
        TerminateAndWait();
    } else {
        Release(false);  // the parked system thread ends without running the body
    }
    RemoveQueuedEvents(this);
    if (FThread.get_id() == std::this_thread::get_id()) {
        FThread.detach();  // freed on terminate, by the thread itself
    } else {
        FThread.join();
    }
}

void TThread::AfterConstruction() {
    if (!FCreateSuspended && !FStarted) Release(true);
}

void TThread::Start() {
    if (FStarted) throw EThread(LoadResString(SThreadStartError));
    Release(true);
}

void TThread::Resume() {
    if (!FStarted) Release(true);
}

void TThread::Release(bool runBody) {
    TSyncState& sync = Sync();
    {
        std::lock_guard<std::mutex> lock(sync.Mutex);
        FStarted = true;
        FRunBody = runBody;
    }
    sync.Changed.notify_all();
}

void TThread::Run() {
    TSyncState& sync = Sync();
    bool runBody;
    {
        std::unique_lock<std::mutex> lock(sync.Mutex);
        sync.Changed.wait(lock, [this] { return FStarted; });
        runBody = FRunBody;
    }
    if (runBody && !FTerminated) {
        try {
            Execute();
        } catch (...) {
            FFatalException = std::current_exception();
        }
    }
    FFinished = true;
    if (runBody) {
        try {
            DoTerminate();
        } catch (...) {
            if (!FFatalException) FFatalException = std::current_exception();
        }
    }
    // Once FEnded is set a waiting owner may free us: decide before, touch nothing after.
    const bool freeSelf = runBody && FFreeOnTerminate;
    {
        std::lock_guard<std::mutex> lock(sync.Mutex);
        FEnded = true;
    }
    sync.Changed.notify_all();
    if (freeSelf) delete this;
}

void TThread::DoTerminate() {
    if (FOnTerminate) Synchronize([this] { FOnTerminate(this); });
}

LongWord TThread::WaitFor() {
    if (!FStarted) throw EThread(LoadResString(SThreadNotStarted));
    if (FThread.get_id() == std::this_thread::get_id()) throw EThread(LoadResString(SThreadWaitSelf));
    TSyncState& sync = Sync();
    std::exception_ptr queuedError;  // from a queued call served meanwhile; raised once the thread ended
    std::unique_lock<std::mutex> lock(sync.Mutex);
    while (!FEnded) {
        if (!IsMainThread() || sync.Queue.empty()) {
            sync.Changed.wait(lock);
            continue;
        }
        lock.unlock();
        try {
            CheckSynchronize(0);
        } catch (...) {
            if (!queuedError) queuedError = std::current_exception();
        }
        lock.lock();
    }
    lock.unlock();
    if (queuedError) std::rethrow_exception(queuedError);
    return LongWord(FReturnValue);
}

void TThread::TerminateAndWait() {
    if (!FStarted || FThread.get_id() == std::this_thread::get_id()) return;
    Terminate();
    try {
        WaitFor();
    } catch (...) {
        // A queued call's failure has no one to go to during destruction.
    }
}

void TThread::Synchronize(TThread* thread, const TThreadMethod& method) {
    if (IsMainThread()) {
        method();
        return;
    }
    auto request = std::make_shared<TSyncRequest>(TSyncRequest{thread, method, true, false, nullptr});
    Post(request);
    TSyncState& sync = Sync();
    {
        std::unique_lock<std::mutex> lock(sync.Mutex);
        sync.Changed.wait(lock, [&] { return request->Done; });
    }
    if (request->Error) std::rethrow_exception(request->Error);
}

void TThread::Queue(TThread* thread, TThreadMethod method) {
    if (IsMainThread()) {
        method();
        return;
    }
    Post(std::make_shared<TSyncRequest>(TSyncRequest{thread, std::move(method), false, false, nullptr}));
}

void TThread::RemoveQueuedEvents(TThread* thread) {
    TSyncState& sync = Sync();
    std::lock_guard<std::mutex> lock(sync.Mutex);
    std::erase_if(sync.Queue, [thread](const TRequestPtr& r) { return !r->Synchronous && r->Owner == thread; });
}
