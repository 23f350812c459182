// FakeSerialApi.h - a scriptable stand-in for the serial calls: a fake device whose calls succeed or
// fail as a test says, and which records what the port asked of it. Installed for one test's lifetime.
#pragma once

#include "serial/SerialPort.h"

#include <atomic>
#include <string>
#include <vector>

struct TFakeSerialDevice {
    // Failures to inject: the Windows error the named call fails with (0: it succeeds).
    DWORD CreateFileError = 0;
    DWORD SetCommStateError = 0;
    DWORD SetCommTimeoutsError = 0;
    DWORD SetupCommError = 0;
    DWORD ModemStatusError = 0;
    DWORD PurgeError = 0;
    DWORD ClearErrorError = 0;
    // A device gone under the event thread: every wait for events ends at once in this error, as does every
    // overlapped result asked for.
    std::atomic<DWORD> WaitError{0};
    std::atomic<size_t> WaitCalls{0};
    // What the device reports.
    DWORD InputQueue = 0;
    DWORD LineErrors = 0;
    DWORD ModemStatus = MS_CTS_ON | MS_DSR_ON | MS_RLSD_ON;
    // The event mask the next WaitCommEvent completes with (once); later waits stay pending.
    std::atomic<DWORD> PendingEvents{0};
    std::atomic<OVERLAPPED*> PendingWait{nullptr};
    DWORD* PendingMask = nullptr;
    // Completes the pending wait with events, or, when no wait is pending yet, makes them the next wait's.
    void Raise(DWORD events);

    // What the port did.
    std::vector<std::string> Calls;
    DCB LastDcb{};
    COMMTIMEOUTS LastTimeouts{};
    DWORD CommMask = 0;
    HANDLE Handle = nullptr;
    bool HandleOpen = false;
};

// Installs the fake calls over SerialApi() for its lifetime and puts the system's back afterwards.
class TFakeSerialApi {
public:
    TFakeSerialApi();
    ~TFakeSerialApi();
    TFakeSerialDevice& Device() { return *FDevice; }

private:
    TFakeSerialDevice* FDevice;
};
