// LxStyleIF.cpp - theme detection and the theme notifier. The monitor thread and the UI thread share one
// small state (the registered windows, the stop request and the wake-up event) under a lock; the thread
// copies the window list before it sends, so a handler may register or unregister windows meanwhile.
#include "celltext/LxStyleIF.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "celltext/LxXPVS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(THandleList)
HX_CLASS_IMPL(TRegMonitorThread)
HX_COMPONENT_IMPL(TThemeNotifierWindow)
HX_COMPONENT_IMPL(TThemeNotifier)

namespace {

const char* const kOffice11General = "Software\\Microsoft\\Office\\11.0\\Common\\General";
const char* const kOffice12General = "Software\\Microsoft\\Office\\12.0\\Common\\General";
const char* const kOffice14General = "Software\\Microsoft\\Office\\14.0\\Common\\General";
const char* const kOffice12Common = "Software\\Microsoft\\Office\\12.0\\Common";
const char* const kOffice14Common = "Software\\Microsoft\\Office\\14.0\\Common";

// Name, attributes, last-set and security changes.
constexpr DWORD kDefaultNotifyFilter =
    REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_SECURITY;

TThemeNotifier* gThemeNotifier = nullptr;

}  // namespace

struct TMonitorShared {
    std::mutex Lock;
    THandleList Windows;
    std::atomic<bool> StopRequested{false};
    HANDLE Event = nullptr;  // made by the thread when it starts

    ~TMonitorShared() {
        if (Event) CloseHandle(Event);
    }
    void Register(HWND wnd) {
        std::lock_guard<std::mutex> guard(Lock);
        if (!Windows.HasHandle(wnd)) Windows.AddHandle(wnd);
    }
    void Unregister(HWND wnd) {
        std::lock_guard<std::mutex> guard(Lock);
        Windows.RemoveHandle(wnd);
    }
    bool Registered(HWND wnd) {
        std::lock_guard<std::mutex> guard(Lock);
        return Windows.HasHandle(wnd);
    }
    void Wake() {
        std::lock_guard<std::mutex> guard(Lock);
        if (Event) SetEvent(Event);
    }
    std::vector<HWND> WindowsNow() {
        std::lock_guard<std::mutex> guard(Lock);
        std::vector<HWND> windows;
        for (Integer i = 0; i < Windows.Count(); ++i)
            windows.push_back(Windows.GetHandle(i));
        return windows;
    }
};

// --- platform checks

bool IsWinXPOrLater() {
    const TSystemFacts facts = Services().SystemFacts();
    return facts.WindowsMajor > 5 || (facts.WindowsMajor == 5 && facts.WindowsMinor >= 1);
}

bool IsComCtl32V6() { return (Services().SystemFacts().ComCtlMajor & 0xFF) > 5; }

bool HasGetLocaleInfoEx() {
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    return kernel && GetProcAddress(kernel, "GetLocaleInfoEx");
}

// --- detection

Integer GetOfficeVersion() {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    Integer version = 0;
    if (registry.KeyExists(kOffice11General)) version = 0;
    if (registry.KeyExists(kOffice12General)) version = 1;
    if (registry.KeyExists(kOffice14General)) version = 2;
    return version;
}

Integer GetXPColorScheme() {
    if (!IsWinXPOrLater() || !XPVSLoaded()) return 0;
    const TXPVisualStyles& vs = XPVS();
    if (!vs.IsThemeActive || !vs.IsThemeActive() || !IsComCtl32V6()) return 0;
    if (!vs.GetCurrentThemeName) return 0;
    wchar_t file[255] = {}, color[255] = {}, size[255] = {};
    if (FAILED(vs.GetCurrentThemeName(file, 255, color, 255, size, 255))) return 0;
    const String name = FromWin(color);
    if (name == "NormalColor") return 1;
    if (name == "HomeStead") return 2;
    if (name == "Metallic") return 3;
    return 0;
}

Integer ReadOfficeThemeValue(TRegistry* registry, const String& key) {
    if (!registry->OpenKeyReadOnly(key)) return -1;
    struct TClose {
        TRegistry* R;
        ~TClose() { R->CloseKey(); }
    } close{registry};
    if (!registry->ValueExists("Theme")) return -1;
    return registry->ReadInteger("Theme");
}

Byte DetectColorScheme() {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    Integer theme = ReadOfficeThemeValue(&registry, kOffice14Common);
    if (theme >= 1 && theme <= 3) return Byte(6 + theme);
    if (theme != -1) return 0;
    theme = ReadOfficeThemeValue(&registry, kOffice12Common);
    if (theme >= 1 && theme <= 3) return Byte(3 + theme);
    if (theme != -1) return 0;
    switch (GetXPColorScheme()) {
        case 1:
            return 0;
        case 2:
            return 2;
        case 3:
            return 1;
        default:
            return 3;
    }
}

// --- the monitor thread

TRegMonitorThread::TRegMonitorThread()
    : TThread(true), FRegistry(std::make_unique<TRegistry>(KEY_READ)), FShared(std::make_shared<TMonitorShared>()) {}

TRegMonitorThread::~TRegMonitorThread() = default;

void TRegMonitorThread::RegisterWindow(HWND wnd) { FShared->Register(wnd); }
void TRegMonitorThread::UnregisterWindow(HWND wnd) { FShared->Unregister(wnd); }
bool TRegMonitorThread::IsRegistered(HWND wnd) const { return FShared->Registered(wnd); }

void TRegMonitorThread::Stop() {
    Terminate();
    FShared->StopRequested = true;
    FShared->Wake();
}

void TRegMonitorThread::Arm(HKEY key, HANDLE event) {
    RegNotifyChangeKeyValue(key, Subtree, NotifyFilter ? NotifyFilter : kDefaultNotifyFilter, event, TRUE);
}

void TRegMonitorThread::Execute() {
    FRegistry->SetRootKey(WatchedRoot);
    if (!FRegistry->OpenKeyReadOnly(WatchedKey)) throw Exception("Unable to open registry key " + WatchedKey);
    // Unnamed: a named event would be shared with every process that creates one of the name, and any of them
    // could wake this monitor or be woken by it.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Without the event every wait would fail at once and the loop would spin.
    if (!event) throw Exception("Unable to create the registry change event");
    {
        std::lock_guard<std::mutex> guard(FShared->Lock);
        FShared->Event = event;
    }
    HKEY key = FRegistry->CurrentKey();
    Arm(key, event);
    auto stopping = [this] { return Terminated() || FShared->StopRequested; };
    while (!stopping()) {
        if (WaitForSingleObject(event, INFINITE) != WAIT_OBJECT_0) continue;
        if (stopping()) break;
        const auto root = reinterpret_cast<WPARAM>(WatchedRoot);
        const auto path = reinterpret_cast<LPARAM>(WatchedKey.c_str());
        if (NotifierWindow) SendMessageW(NotifierWindow, WM_OFFICETHEMECHANGE, root, path);
        for (HWND wnd : FShared->WindowsNow())
            SendMessageW(wnd, WM_OFFICETHEMECHANGE, root, path);
        ResetEvent(event);
        Arm(key, event);
    }
}

// --- the notifier window

TThemeNotifierWindow::TThemeNotifierWindow(TComponent* owner) : TWinControl(owner) {}

void TThemeNotifierWindow::Describe(TClassInfoBuilder& b) {
    b.Property("OnOfficeThemeChange", &TThemeNotifierWindow::OnOfficeThemeChange,
               &TThemeNotifierWindow::OnOfficeThemeChange);
}

void TThemeNotifierWindow::WndProc(TMessage& message) {
    if (message.Msg == WM_OFFICETHEMECHANGE && OnOfficeThemeChange) OnOfficeThemeChange(this);
    TWinControl::WndProc(message);
}

// --- the notifier

TThemeNotifier::TThemeNotifier(TComponent* owner) : TComponent(owner) {
    const Integer office = GetOfficeVersion();
    if (InState(csDesigning) || (office != 1 && office != 2)) return;
    FWindow = new TThemeNotifierWindow(this);
    FWindow->SetParent(dynamic_cast<TWinControl*>(owner));
    FWindow->SetVisible(false);
    FWindow->OnOfficeThemeChange = TNotifyEvent::Of<&TThemeNotifier::WindowThemeChange>(this);

    auto* thread = new TRegMonitorThread;
    thread->SetFreeOnTerminate(true);
    thread->NotifierWindow = FWindow->Handle();
    thread->NotifyFilter = REG_NOTIFY_CHANGE_LAST_SET;
    thread->WatchedKey = office == 2 ? kOffice14Common : kOffice12Common;
    thread->WatchedRoot = HKEY_CURRENT_USER;
    thread->Subtree = true;
    FShared = thread->Shared();
    thread->Start();
}

TThemeNotifier::~TThemeNotifier() {
    if (FShared) {
        FShared->StopRequested = true;
        FShared->Wake();
    }
    if (gThemeNotifier == this) gThemeNotifier = nullptr;
}

void TThemeNotifier::Describe(TClassInfoBuilder& b) {
    b.Property("OnOfficeThemeChange", &TThemeNotifier::OnOfficeThemeChange, &TThemeNotifier::OnOfficeThemeChange);
}

void TThemeNotifier::RegisterWindow(HWND wnd) {
    if (FShared) FShared->Register(wnd);
}

void TThemeNotifier::UnregisterWindow(HWND wnd) {
    if (FShared) FShared->Unregister(wnd);
}

bool TThemeNotifier::IsRegistered(HWND wnd) const { return FShared && FShared->Registered(wnd); }

HWND TThemeNotifier::NotifierHandle() const { return FWindow ? FWindow->Handle() : nullptr; }

void TThemeNotifier::WindowThemeChange(TObject*) {
    if (OnOfficeThemeChange) OnOfficeThemeChange(this);
}

TThemeNotifier* GetThemeNotifier(TWinControl* control) {
    if (gThemeNotifier) return gThemeNotifier;
    TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
    TWinControl* owner = mainForm && mainForm->HandleAllocated() ? mainForm : control;
    gThemeNotifier = new TThemeNotifier(owner);
    return gThemeNotifier;
}
