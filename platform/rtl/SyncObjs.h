// SyncObjs.h - the class library's locks and events: a re-entrant critical section, manual- and
// auto-reset events with timed waits, and a many-readers/one-writer lock. Portable (standard mutexes and
// condition variables); named and overlapped system events stay with the Win32 code that needs them.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/rtl/System.h"

// A wait without a time limit (the value the system uses for it).
inline constexpr Cardinal InfiniteTimeout = 0xFFFFFFFF;

// These events answer signalled or timeout; abandoned and error come only from system objects.
enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

class TSynchroObject : public TObject {
    HX_CLASS(TSynchroObject, TObject)
public:
    virtual void Acquire() {}
    virtual void Release() {}
};

// Re-entrant: the owning thread may enter again and leaves as often as it entered.
class TCriticalSection : public TSynchroObject {
    HX_CLASS(TCriticalSection, TSynchroObject)
public:
    void Acquire() override { FMutex.lock(); }
    void Release() override { FMutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};

class TEvent : public TSynchroObject {
    HX_CLASS(TEvent, TSynchroObject)
public:
    // A manual-reset event stays signalled until reset; an auto-reset one releases one waiter and resets.
    explicit TEvent(bool manualReset = true, bool initialState = false);

    void SetEvent();
    void ResetEvent();
    // Timeout in milliseconds, or InfiniteTimeout.
    TWaitResult WaitFor(Cardinal timeout = InfiniteTimeout);
    void Acquire() override { WaitFor(InfiniteTimeout); }
    void Release() override { SetEvent(); }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    const bool FManualReset;
    bool FSignaled;
};

// A manual-reset event created non-signalled.
class TSimpleEvent : public TEvent {
    HX_CLASS(TSimpleEvent, TEvent)
public:
    TSimpleEvent() : TEvent(true, false) {}
};

// Many readers or one writer. Both sides are re-entrant; the writer may also read. Waiting writers go
// before new readers, so a steady stream of readers cannot starve a writer; a thread that already reads
// may read again at once (waiting would deadlock it behind the writer that waits for it).
class TMultiReadExclusiveWriteSynchronizer : public TObject {
    HX_CLASS(TMultiReadExclusiveWriteSynchronizer, TObject)
public:
    void BeginRead();
    void EndRead();
    // A reader that asks to write gives up its read locks while it waits and gets them back with the
    // write lock. The result is false when another writer got in first, so what was read may have changed.
    bool BeginWrite();
    void EndWrite();

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::map<std::thread::id, Integer> FReaders;  // read depth of each reading thread
    std::thread::id FWriter;                      // default id when nobody writes
    Integer FWriteDepth = 0;
    Integer FWaitingWriters = 0;
    UInt64 FWriteCount = 0;  // writers admitted so far; tells BeginWrite whether one got in first
};
