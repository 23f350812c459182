// Threads.h - TThread and the hand-over of calls from worker threads to the UI (main) thread.
// Synchronize and Queue put a call in one process-wide queue and wake the UI thread through a replaceable
// waker; the UI thread serves the queue in CheckSynchronize, which the application calls from its message,
// idle and modal loops. The Win32 waker (a message to the application's hidden window) lives in the UI
// layer; this unit only calls the hook.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "platform/rtl/System.h"

// A call handed to the UI thread. (Stands in for the library's method-pointer type until they meet.)
using TThreadMethod = std::function<void()>;
using TThreadNotifyEvent = std::function<void(TObject* sender)>;
// Wakes the UI thread so that it calls CheckSynchronize soon; called on the worker thread.
using TWakeMainThreadHook = void (*)();

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The UI thread is the thread that started the program (the one that ran this unit's start-up), unless
// set otherwise, e.g. by a test that pumps from a thread of its own.
std::thread::id MainThreadID();
void SetMainThreadID(std::thread::id id);
bool IsMainThread();

// Installs the waker and answers the previous one (null: nobody is woken; the UI thread finds the calls
// the next time it polls).
TWakeMainThreadHook SetWakeMainThreadHook(TWakeMainThreadHook hook);

// Serves the calls waiting for the UI thread, first waiting up to timeout milliseconds for one to arrive.
// Answers whether any call ran. Only the UI thread may call it (EThread otherwise). An exception from a
// Queue'd call leaves through here, for the caller's loop to hand to the application's handler; the calls
// behind it stay queued.
bool CheckSynchronize(Cardinal timeout = 0);

class TThread : public TObject {
    HX_CLASS(TThread, TObject)
public:
    // A thread created running starts once AfterConstruction has run (C++ gives a base class no later
    // hook); classes in this system create suspended and call Start at the end of their constructor.
    explicit TThread(bool createSuspended);
    // Terminates, and waits (serving Synchronize on the UI thread) while the body runs. C++ destroys the
    // derived part first: a class whose Execute uses its own members calls TerminateAndWait in its own
    // destructor.
    ~TThread() override;

    void AfterConstruction() override;
    void Start();
    // The same as Start; nothing happens for a thread that already runs.
    void Resume();
    void Terminate() { FTerminated = true; }
    // Waits until the body and OnTerminate have ended and answers ReturnValue. On the UI thread it keeps
    // serving Synchronize and Queue calls, so a worker waiting in Synchronize can finish; a failing queued
    // call's exception is raised once the thread has ended. EThread for a thread that was never started
    // (it would wait for ever) and for a thread waiting for itself.
    LongWord WaitFor();

    bool Terminated() const { return FTerminated; }
    bool Finished() const { return FFinished; }
    bool Suspended() const { return !FStarted; }
    bool FreeOnTerminate() const { return FFreeOnTerminate; }
    void SetFreeOnTerminate(bool value) { FFreeOnTerminate = value; }
    // Kept only; the Win32 layer applies it to the system thread.
    TThreadPriority Priority() const { return FPriority; }
    void SetPriority(TThreadPriority value) { FPriority = value; }
    // Fixed at construction: the threads library's handle of the system thread (the Win32 layer derives
    // the system handle from it) and a number unique in the process.
    NativeUInt Handle() const { return FHandle; }
    LongWord ThreadID() const { return FThreadID; }
    Integer ReturnValue() const { return FReturnValue; }
    // The exception that ended Execute, or null.
    std::exception_ptr FatalException() const { return FFatalException; }
    // Runs on the UI thread once the body has ended, with this thread as the sender.
    void SetOnTerminate(TThreadNotifyEvent handler) { FOnTerminate = std::move(handler); }

    // Runs method on the UI thread and waits until it has run; its exception is raised again here. On the
    // UI thread the method runs at once. thread may be null (a call that belongs to no thread object).
    static void Synchronize(TThread* thread, const TThreadMethod& method);
    // Hands method to the UI thread without waiting (runs at once on the UI thread). Calls still queued
    // for a thread object are dropped when it is destroyed.
    static void Queue(TThread* thread, TThreadMethod method);
    static void RemoveQueuedEvents(TThread* thread);

protected:
    virtual void Execute() = 0;
    virtual void DoTerminate();
    void Synchronize(const TThreadMethod& method) { Synchronize(this, method); }
    void Queue(TThreadMethod method) { Queue(this, std::move(method)); }
    void SetReturnValue(Integer value) { FReturnValue = value; }
    void TerminateAndWait();

private:
    void Run();
    void Release(bool runBody);

    std::thread FThread;
    bool FCreateSuspended;
    bool FStarted = false;  // the body was released (Start, or destruction of an idle thread)
    bool FRunBody = false;  // false when released only to end
    bool FEnded = false;    // the body and OnTerminate have finished (guarded by the queue lock)
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FFreeOnTerminate{false};
    TThreadPriority FPriority = tpNormal;
    NativeUInt FHandle = 0;
    LongWord FThreadID = 0;
    Integer FReturnValue = 0;
    std::exception_ptr FFatalException;
    TThreadNotifyEvent FOnTerminate;
};
