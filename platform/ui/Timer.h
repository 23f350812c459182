// Timer.h - TTimer: OnTimer every Interval milliseconds on a hidden window of its own, only while Enabled,
// Interval > 0 and OnTimer is assigned. An exception from OnTimer goes to the exception hook.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Win32.h"

class TTimer : public TComponent {
    HX_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    static void Describe(TClassInfoBuilder& builder);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    Cardinal Interval() const { return FInterval; }
    void SetInterval(Cardinal value);
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent value);

protected:
    void Loaded() override;
    virtual void Timer();

private:
    void UpdateTimer();
    void WndProc(TMessage& message);

    HWND FWindow = nullptr;  // DeallocateHWnd in the destructor
    bool FEnabled = true;
    bool FRunning = false;
    Cardinal FInterval = 1000;
    TNotifyEvent FOnTimer;
};
