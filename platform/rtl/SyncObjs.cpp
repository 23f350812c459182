// SyncObjs.cpp - events and the many-readers/one-writer lock on standard mutexes and condition variables.
#include "platform/rtl/SyncObjs.h"

HX_CLASS_IMPL(TSynchroObject)
HX_CLASS_IMPL(TCriticalSection)
HX_CLASS_IMPL(TEvent)
HX_CLASS_IMPL(TSimpleEvent)
HX_CLASS_IMPL(TMultiReadExclusiveWriteSynchronizer)

TEvent::TEvent(bool manualReset, bool initialState) : FManualReset(manualReset), FSignaled(initialState) {}

void TEvent::SetEvent() {
    // Notified under the lock: a waiter may free the event as soon as it returns.
    std::lock_guard<std::mutex> lock(FMutex);
    FSignaled = true;
    if (FManualReset) {
        FChanged.notify_all();
    } else {
        FChanged.notify_one();
    }
}

void TEvent::ResetEvent() {
    std::lock_guard<std::mutex> lock(FMutex);
    FSignaled = false;
}

TWaitResult TEvent::WaitFor(Cardinal timeout) {
    std::unique_lock<std::mutex> lock(FMutex);
    auto signaled = [this] { return FSignaled; };
    if (timeout == InfiniteTimeout) {
        FChanged.wait(lock, signaled);
    } else if (!FChanged.wait_for(lock, std::chrono::milliseconds(timeout), signaled)) {
        return wrTimeout;
    }
    if (!FManualReset) FSignaled = false;
    return wrSignaled;
}

void TMultiReadExclusiveWriteSynchronizer::BeginRead() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(FMutex);
    const bool reentering = FWriter == self || FReaders.count(self) != 0;
    if (!reentering) {
        FChanged.wait(lock, [this] { return FWriter == std::thread::id() && FWaitingWriters == 0; });
    }
    ++FReaders[self];
}

void TMultiReadExclusiveWriteSynchronizer::EndRead() {
    const std::thread::id self = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(FMutex);
    auto reader = FReaders.find(self);
    if (reader == FReaders.end()) return;  // unbalanced: nothing of ours to release
    if (--reader->second == 0) {
        FReaders.erase(reader);
        FChanged.notify_all();
    }
}

bool TMultiReadExclusiveWriteSynchronizer::BeginWrite() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(FMutex);
    if (FWriter == self) {
        ++FWriteDepth;
        return true;
    }
    // Our own read locks are set aside while we wait: two readers that both ask to write would otherwise
    // wait for each other for ever.
    Integer ownReads = 0;
    if (auto reader = FReaders.find(self); reader != FReaders.end()) {
        ownReads = reader->second;
        FReaders.erase(reader);
        FChanged.notify_all();
    }
    const UInt64 seen = FWriteCount;
    ++FWaitingWriters;
    FChanged.wait(lock, [this] { return FWriter == std::thread::id() && FReaders.empty(); });
    --FWaitingWriters;
    FWriter = self;
    FWriteDepth = 1;
    ++FWriteCount;
    if (ownReads > 0) FReaders[self] = ownReads;
    return FWriteCount == seen + 1;
}

void TMultiReadExclusiveWriteSynchronizer::EndWrite() {
    std::lock_guard<std::mutex> lock(FMutex);
    if (FWriter != std::this_thread::get_id()) return;  // unbalanced: not ours to release
    if (--FWriteDepth > 0) return;
    FWriter = std::thread::id();
    FChanged.notify_all();
}
