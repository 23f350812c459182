// NotifyWindow.cpp - the hidden window that serves CheckSynchronize when a worker posts its wake-up.
#include "platform/ui/NotifyWindow.h"

#include <atomic>

#include "platform/rtl/Threads.h"
#include "platform/ui/UtilWindow.h"

namespace {

const UINT kWakeMessage = WM_APP + 1;

std::atomic<HWND> gWindow{nullptr};
// One wake-up message at a time is enough: it serves every call queued until then.
std::atomic<bool> gWakePending{false};

void Wake() {
    HWND wnd = gWindow.load();
    if (wnd && !gWakePending.exchange(true)) PostMessageW(wnd, kWakeMessage, 0, 0);
}

void Serve(void*, TMessage& message) {
    if (message.Msg != kWakeMessage) {
        message.Result = DefWindowProcW(gWindow.load(), message.Msg, message.WParam, message.LParam);
        return;
    }
    gWakePending = false;
    try {
        CheckSynchronize();
    } catch (...) {
        Wake();  // the calls behind the failed one are still queued
        throw;
    }
}

}  // namespace

void StartNotifyWindow() {
    if (gWindow.load()) return;
    gWindow = AllocateHWnd(TWndMethod(&Serve, nullptr));
    SetWakeMainThreadHook(&Wake);
    Wake();  // calls queued before the window existed
}

void FinishNotifyWindow() {
    SetWakeMainThreadHook(nullptr);
    DeallocateHWnd(gWindow.exchange(nullptr));
    gWakePending = false;
}

HWND NotifyWindow() { return gWindow.load(); }
