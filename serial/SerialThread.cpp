// SerialThread.cpp - the event thread's wait loop and the three ways of delivering a batch of events.
#include "serial/SerialThread.h"

#include <thread>

#include "platform/rtl/ScopeExit.h"

HX_CLASS_IMPL(TSerialThread)

namespace {

// The order a batch runs in, whatever the order of the bits.
using THandle = void (TCustomSerialPort::*)();
struct TDispatch {
    TSerialEvent Event;
    DWORD MaskBit;
};
constexpr TDispatch kDispatchOrder[] = {
    {evError, EV_ERR}, {evRxChar, EV_RXCHAR}, {evTxEmpty, EV_TXEMPTY}, {evBreak, EV_BREAK}, {evRing, EV_RING},
    {evCTS, EV_CTS},   {evDSR, EV_DSR},       {evRxFlag, EV_RXFLAG},   {evRLSD, EV_RLSD},   {evRx80Full, EV_RX80FULL}};

constexpr DWORD kCancelWaitMs = 1000;

}  // namespace

TSerialThread::TSerialThread(TCustomSerialPort* port)
    : TThread(true), FPort(port), FStopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    SetPriority(port->FThreadPriority);
    SerialApi().SetCommMask(port->Handle(), SerialEventsToMask(port->Events()));
    Resume();
}

TSerialThread::~TSerialThread() {
    SignalStop();
    TerminateAndWait();
    // Closed here rather than by the body: SignalStop may still run after the body has ended.
    CloseHandle(FStopEvent);
}

void TSerialThread::SignalStop() {
    SetEvent(FStopEvent);
    std::this_thread::yield();
}

void TSerialThread::Execute() {
    const TSerialApi& api = SerialApi();
    const HANDLE device = FPort->Handle();
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    // Also when a delivery's exception ends the thread; no wait is pending then.
    TScopeExit closeEvent([&] { CloseHandle(overlapped.hEvent); });
    const HANDLE handles[] = {FStopEvent, overlapped.hEvent};
    DWORD mask = 0;  // written when a wait completes, so it lives as long as the overlapped structure
    for (;;) {
        api.WaitCommEvent(device, &mask, &overlapped);
        if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) break;
        DWORD unused = 0;
        if (!api.GetOverlappedResult(device, &overlapped, &unused, FALSE)) continue;
        FEvents = MaskToSerialEvents(mask);
        DeliverEvents();
    }
    api.SetCommMask(device, 0);
    // The wait that was left pending must end before its overlapped structure goes out of scope.
    api.CancelIo(device);
    WaitForSingleObject(overlapped.hEvent, kCancelWaitMs);
    api.PurgeComm(device, PURGE_TXCLEAR | PURGE_RXCLEAR);
}

// An exception of a handler, or of the port's own reading of the device, leaves the body and ends the
// thread, which keeps it as its fatal exception: nothing is shown, and no event comes until the port is
// opened again. Only the hidden window hands it to the application's handler (EventWindowProc).
void TSerialThread::DeliverEvents() {
    switch (FPort->SyncMethod()) {
        case smThreadSync:
            Synchronize([this] { RaiseEvents(); });
            break;
        case smWindowSync:
            SendEventMessages();
            break;
        case smNone:
            RaiseEvents();
            break;
    }
}

void TSerialThread::RaiseEvents() {
    static constexpr THandle kHandles[] = {&TCustomSerialPort::HandleError,      &TCustomSerialPort::HandleRxChar,
                                           &TCustomSerialPort::HandleTxEmpty,    &TCustomSerialPort::HandleBreak,
                                           &TCustomSerialPort::HandleRing,       &TCustomSerialPort::HandleCTSChange,
                                           &TCustomSerialPort::HandleDSRChange,  &TCustomSerialPort::HandleRxFlag,
                                           &TCustomSerialPort::HandleRLSDChange, &TCustomSerialPort::HandleRx80Full};
    for (size_t i = 0; i < std::size(kDispatchOrder); ++i)
        if (FEvents & SerialEventBit(kDispatchOrder[i].Event)) (FPort->*kHandles[i])();
}

void TSerialThread::SendEventMessages() {
    for (const TDispatch& entry : kDispatchOrder)
        if (FEvents & SerialEventBit(entry.Event)) SendMessageW(FPort->FWindow, kSerialEventMessage, entry.MaskBit, 0);
}
