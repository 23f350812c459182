// NotifyWindow.cpp - a listener of the shared broadcast window that serves CheckSynchronize when a worker
// posts its wake-up there, and puts the locale's format settings in force again when the regional settings
// change.
#include "platform/ui/NotifyWindow.h"

#include <atomic>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/BroadcastWindow.h"
#include "platform/ui/Services.h"

namespace {

const UINT kWakeMessage = WM_APP + 1;

std::atomic<HWND> gListenedWindow{nullptr};
// One wake-up message at a time is enough: it serves every call queued until then.
std::atomic<bool> gWakePending{false};
std::atomic<bool> gUpdateFormatSettings{true};

void Wake() {
    HWND wnd = gListenedWindow.load();
    if (wnd && !gWakePending.exchange(true)) PostMessageW(wnd, kWakeMessage, 0, 0);
}

bool IsRegionalSettingsChange(const TMessage& message) {
    const auto* area = reinterpret_cast<const wchar_t*>(message.LParam);
    return message.Msg == WM_SETTINGCHANGE && area && wcscmp(area, L"intl") == 0;
}

void Serve(void*, TMessage& message) {
    if (IsRegionalSettingsChange(message) && gUpdateFormatSettings)
        SetFormatSettings(Services().LocaleFormatSettings());
    if (message.Msg != kWakeMessage) return;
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
    if (gListenedWindow.load()) return;
    AddBroadcastListener(TWndMethod(&Serve, nullptr));
    gListenedWindow = BroadcastWindow();
    SetWakeMainThreadHook(&Wake);
    Wake();  // calls queued before the window existed
}

void FinishNotifyWindow() {
    SetWakeMainThreadHook(nullptr);
    if (gListenedWindow.exchange(nullptr)) RemoveBroadcastListener(TWndMethod(&Serve, nullptr));
    gWakePending = false;
}

HWND NotifyWindow() { return gListenedWindow.load(); }

bool UpdateFormatSettings() { return gUpdateFormatSettings; }

void SetUpdateFormatSettings(bool value) { gUpdateFormatSettings = value; }
