// SerialThread.h - TSerialThread: waits for a port's events with an overlapped wait and hands every batch
// to the port in a fixed order, on the UI thread (synchronise call or hidden-window message) or on itself,
// as the port's SyncMethod says. The handlers are the port's (SerialPort). An exception from one ends the
// thread silently (its FatalException) when the synchronise call or the thread itself ran it; from the hidden
// window it goes to the application's exception handler and the thread goes on.
#pragma once

#include "platform/rtl/Threads.h"
#include "serial/SerialPort.h"

class TSerialThread : public TThread {
    HX_CLASS(TSerialThread, TThread)
public:
    // Sets the device's event mask from the port's Events and starts waiting.
    explicit TSerialThread(TCustomSerialPort* port);
    // Signals the stop and waits for the body to end (serving synchronise calls meanwhile).
    ~TSerialThread() override;

    void SignalStop();
    // The events of the last completed wait.
    TSerialEvents RaisedEvents() const { return FEvents; }

protected:
    void Execute() override;

private:
    void DeliverEvents();
    void RaiseEvents();
    void SendEventMessages();

    TCustomSerialPort* FPort;
    HANDLE FStopEvent;
    TSerialEvents FEvents = 0;
};
