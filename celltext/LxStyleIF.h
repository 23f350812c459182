// LxStyleIF.h - which look the grid and the drop-down controls follow, and when it changes: platform checks
// (Windows and common-controls versions from the system facts), the office colour scheme of the current
// user (office 14.0, then 12.0) or else the Windows visual-style colour, and the theme notifier - one shared
// component with a hidden window and a registry monitor thread that, on every change under the office
// "Common" key, sends message 2993 to its window and to every window registered with it.
#pragma once

#include <memory>

#include "platform/rtl/Lists.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Registry.h"
#include "platform/ui/WinControl.h"

// The message the monitor sends: wParam the root key, lParam the watched key path (code-page-936 text, valid
// during the call only).
constexpr UINT WM_OFFICETHEMECHANGE = 2993;

bool IsWinXPOrLater();
bool IsComCtl32V6();
bool HasGetLocaleInfoEx();

// 0 none (or only 11.0), 1 office 12.0, 2 office 14.0: the last of the three "Common\General" keys present.
Integer GetOfficeVersion();
// 0 none, 1 "NormalColor", 2 "HomeStead", 3 "Metallic": the active visual style's colour name.
Integer GetXPColorScheme();
// The key's "Theme" value; -1 when the key (opened without creating it) or the value is missing.
// ERegistryException when the value is not an integer.
Integer ReadOfficeThemeValue(TRegistry* registry, const String& key);
// 7-9 office 14.0 theme 1-3, 4-6 office 12.0 theme 1-3, 0 another office value; without office values
// 0 "NormalColor", 1 "Metallic", 2 "HomeStead", 3 no colour scheme.
Byte DetectColorScheme();

// Window handles in order of registration; the caller keeps duplicates out.
class THandleList : public TList {
    HX_CLASS(THandleList, TList)
public:
    void AddHandle(HWND wnd) { Add(wnd); }
    void RemoveHandle(HWND wnd) { Remove(wnd); }
    bool HasHandle(HWND wnd) const { return IndexOf(wnd) >= 0; }
    HWND GetHandle(Integer index) const { return static_cast<HWND>(Items(index)); }
    void DeleteHandle(Integer index) { Delete(index); }
};

// What the monitor thread shares with the UI thread. It outlives whichever of the two ends first, so the
// notifier never touches a thread that has freed itself.
struct TMonitorShared;

// Watches a registry key (and its subtree) and sends the theme message on every change. Created suspended;
// frees itself when it ends. A key that cannot be opened ends it with "Unable to open registry key <key>".
class TRegMonitorThread : public TThread {
    HX_CLASS(TRegMonitorThread, TThread)
public:
    TRegMonitorThread();
    ~TRegMonitorThread() override;

    String WatchedKey;
    HKEY WatchedRoot = HKEY_CURRENT_USER;
    bool Subtree = true;
    DWORD NotifyFilter = 0;  // 0: name, attributes, last-set and security changes
    HWND NotifierWindow = nullptr;
    // The registered windows (safe to use from the UI thread after the thread has ended).
    void RegisterWindow(HWND wnd);
    void UnregisterWindow(HWND wnd);
    bool IsRegistered(HWND wnd) const;
    // Marks the thread terminated and wakes it; does not wait.
    void Stop();
    std::shared_ptr<TMonitorShared> Shared() const { return FShared; }

protected:
    void Execute() override;

private:
    void Arm(HKEY key, HANDLE event);

    std::unique_ptr<TRegistry> FRegistry;
    std::shared_ptr<TMonitorShared> FShared;
};

class TThemeNotifierWindow : public TWinControl {
    HX_CLASS(TThemeNotifierWindow, TWinControl)
public:
    explicit TThemeNotifierWindow(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    TNotifyEvent OnOfficeThemeChange;

protected:
    void WndProc(TMessage& message) override;
};

class TThemeNotifier : public TComponent {
    HX_CLASS(TThemeNotifier, TComponent)
public:
    // owner must be a windowed control: the notifier window is parented to it. The window and the monitor
    // are made only when office 12.0 or 14.0 settings exist (and not while designing).
    explicit TThemeNotifier(TComponent* owner);
    ~TThemeNotifier() override;
    static void Describe(TClassInfoBuilder& builder);

    // No effect without a monitor; a handle is kept once.
    void RegisterWindow(HWND wnd);
    void UnregisterWindow(HWND wnd);
    bool IsRegistered(HWND wnd) const;
    bool Monitoring() const { return FShared != nullptr; }
    HWND NotifierHandle() const;

    TNotifyEvent OnOfficeThemeChange;

private:
    void WindowThemeChange(TObject* sender);

    TThemeNotifierWindow* FWindow = nullptr;  // owned as a component
    std::shared_ptr<TMonitorShared> FShared;  // the monitor's registration list and wake-up
};

// The one shared notifier, made on the first call with the main form as owner when its window exists, else
// with control. Freeing it (with its owner) clears it, so a later call makes a new one.
TThemeNotifier* GetThemeNotifier(TWinControl* control);
