// FakeSerialApi.cpp - the fake serial calls; see the header.
#include "serial/tests/FakeSerialApi.h"

#include <mutex>

namespace {

TFakeSerialDevice* gDevice = nullptr;
std::mutex gCallsLock;  // the event thread records calls too
std::mutex gWaitLock;   // a wait starting on the event thread against events raised by the test

BOOL Record(const char* call, DWORD error) {
    {
        std::lock_guard<std::mutex> guard(gCallsLock);
        gDevice->Calls.push_back(call);
    }
    if (error == 0) return TRUE;
    SetLastError(error);
    return FALSE;
}

HANDLE WINAPI FakeCreateFile(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    if (!Record("CreateFile", gDevice->CreateFileError)) return INVALID_HANDLE_VALUE;
    gDevice->Handle = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gDevice->HandleOpen = true;
    return gDevice->Handle;
}

BOOL WINAPI FakeCloseHandle(HANDLE handle) {
    Record("CloseHandle", 0);
    gDevice->HandleOpen = false;
    return CloseHandle(handle);
}

BOOL WINAPI FakeSetCommState(HANDLE, LPDCB dcb) {
    gDevice->LastDcb = *dcb;
    return Record("SetCommState", gDevice->SetCommStateError);
}

BOOL WINAPI FakeSetCommTimeouts(HANDLE, LPCOMMTIMEOUTS timeouts) {
    gDevice->LastTimeouts = *timeouts;
    return Record("SetCommTimeouts", gDevice->SetCommTimeoutsError);
}

BOOL WINAPI FakeSetupComm(HANDLE, DWORD, DWORD) { return Record("SetupComm", gDevice->SetupCommError); }

BOOL WINAPI FakeSetCommMask(HANDLE, DWORD mask) {
    gDevice->CommMask = mask;
    return Record("SetCommMask", 0);
}

BOOL WINAPI FakeWaitCommEvent(HANDLE, LPDWORD mask, LPOVERLAPPED overlapped) {
    std::lock_guard<std::mutex> guard(gWaitLock);
    ++gDevice->WaitCalls;
    if (const DWORD error = gDevice->WaitError) {
        // As a driver completes a wait on a device that is gone: at once, in failure; what was raised is lost.
        gDevice->PendingEvents = 0;
        SetEvent(overlapped->hEvent);
        SetLastError(error);
        return FALSE;
    }
    const DWORD events = gDevice->PendingEvents.exchange(0);
    if (events) {
        *mask = events;
        SetEvent(overlapped->hEvent);
        return TRUE;
    }
    ResetEvent(overlapped->hEvent);  // pending until cancelled
    gDevice->PendingWait = overlapped;
    gDevice->PendingMask = mask;
    SetLastError(ERROR_IO_PENDING);
    return FALSE;
}

BOOL WINAPI FakeGetOverlappedResult(HANDLE, LPOVERLAPPED, LPDWORD transferred, BOOL) {
    *transferred = 0;
    if (const DWORD error = gDevice->WaitError) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI FakeWriteFile(HANDLE, LPCVOID, DWORD count, LPDWORD written, LPOVERLAPPED) {
    *written = count;
    return Record("WriteFile", 0);
}

BOOL WINAPI FakeReadFile(HANDLE, LPVOID, DWORD, LPDWORD read, LPOVERLAPPED) {
    *read = 0;
    return Record("ReadFile", 0);
}

BOOL WINAPI FakeClearCommError(HANDLE, LPDWORD errors, LPCOMSTAT status) {
    *errors = gDevice->LineErrors;
    status->cbInQue = gDevice->InputQueue;
    return Record("ClearCommError", gDevice->ClearErrorError);
}

BOOL WINAPI FakeGetCommModemStatus(HANDLE, LPDWORD status) {
    *status = gDevice->ModemStatus;
    return Record("GetCommModemStatus", gDevice->ModemStatusError);
}

BOOL WINAPI FakePurgeComm(HANDLE, DWORD flags) {
    return Record(flags & PURGE_TXABORT ? "PurgeComm(abort)" : "PurgeComm(clear)",
                  flags & PURGE_TXABORT ? gDevice->PurgeError : 0);
}

BOOL WINAPI FakeCancelIo(HANDLE) {
    std::lock_guard<std::mutex> guard(gWaitLock);
    if (gDevice->PendingWait) SetEvent(gDevice->PendingWait.exchange(nullptr)->hEvent);
    return TRUE;
}

}  // namespace

TFakeSerialApi::TFakeSerialApi() : FDevice(new TFakeSerialDevice) {
    gDevice = FDevice;
    SerialApi() = TSerialApi{&FakeCreateFile, &FakeCloseHandle, &FakeSetCommState,   &FakeSetCommTimeouts,
                             &FakeSetupComm,  &FakeSetCommMask, &FakeWaitCommEvent,  &FakeGetOverlappedResult,
                             &FakeWriteFile,  &FakeReadFile,    &FakeClearCommError, &FakeGetCommModemStatus,
                             &FakePurgeComm,  &FakeCancelIo};
}

void TFakeSerialDevice::Raise(DWORD events) {
    std::lock_guard<std::mutex> guard(gWaitLock);
    if (OVERLAPPED* wait = PendingWait.exchange(nullptr)) {
        *PendingMask = events;
        SetEvent(wait->hEvent);
    } else {
        PendingEvents |= events;
    }
}

TFakeSerialApi::~TFakeSerialApi() {
    ResetSerialApi();
    gDevice = nullptr;
    delete FDevice;
}
