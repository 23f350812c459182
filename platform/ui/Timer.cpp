// Timer.cpp - TTimer over SetTimer on a window made by AllocateHWnd.
#include "platform/ui/Timer.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/UtilWindow.h"

HX_COMPONENT_IMPL(TTimer)

void TTimer::Describe(TClassInfoBuilder& b) {
    b.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(1);
    b.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
    b.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    FEnabled = false;
    UpdateTimer();
    DeallocateHWnd(FWindow);
}

void TTimer::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(Cardinal value) {
    if (FInterval == value) return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    FOnTimer = value;
    UpdateTimer();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    UpdateTimer();
}

// Restarts the count: a changed interval or a re-enabled timer waits a full interval.
void TTimer::UpdateTimer() {
    if (FRunning) KillTimer(FWindow, 1);
    FRunning = false;
    if (!FEnabled || FInterval == 0 || !FOnTimer || InState(csLoading) || InState(csDesigning)) return;
    if (!FWindow) FWindow = AllocateHWnd(TWndMethod::Of<&TTimer::WndProc>(this));
    if (!SetTimer(FWindow, 1, FInterval, nullptr)) throw EOutOfResources("Not enough timers available");
    FRunning = true;
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& message) {
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
        return;
    }
    Timer();
}
