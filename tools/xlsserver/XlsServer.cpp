// XlsServer.cpp - the server process. It is a local server, a process of its own as the spreadsheet
// application is: a client never loads our code, so an export cannot disturb the client's threads.
//   xlsserver /RegServer    registers the class under the spreadsheet program id (in a test prefix; a
//                           machine where the program id already belongs to another class is left alone)
//   xlsserver /UnregServer  removes the registration
//   (started by COM with -Embedding) serves one application object and ends once its client has released
//   every object, after a while without any call (a client that died), or soon when no client ever took
//   an instance (an activation that gave up). When it is to end, a watchdog thread asks the serving
//   thread to leave its loop, and ends the process if COM's teardown then hangs: under Wine the server
//   holds its client's output, so a server that outlived its purpose kept a finished test from ending.
//   HX_XLS_SERVER_FIRST_CLIENT_MS, when set, shortens the wait for the first client (for tests).
// Exit code 0; 1 when registration failed; 2 when the serving thread did not finish in time. The rules
// are ServerLifetime's, the objects XlsObjects'.
#include "platform/ui/Win32.h"

#include <shellapi.h>

#include <cwchar>
#include <cwctype>
#include <iterator>
#include <mutex>
#include <string>

#include "tools/xlsserver/DispatchObject.h"
#include "tools/xlsserver/ServerLifetime.h"
#include "tools/xlsserver/XlsObjects.h"

namespace {

// {C35DF9DD-5762-4447-89B1-D64F5A198DC7}
constexpr CLSID kServerClass = {0xC35DF9DD, 0x5762, 0x4447, {0x89, 0xB1, 0xD6, 0x4F, 0x5A, 0x19, 0x8D, 0xC7}};
constexpr wchar_t kClassText[] = L"{C35DF9DD-5762-4447-89B1-D64F5A198DC7}";
constexpr wchar_t kProgId[] = L"Excel.Application";
constexpr wchar_t kDescription[] = L"HX3720 test spreadsheet server";
// A client's activation gives up after half a minute under Wine; a silent client for two minutes has died.
constexpr TServerLimits kLimits = {60000, 120000, 30000};
constexpr DWORD kWatchIntervalMs = 1000;
constexpr UINT kExitCutShort = 2;

DWORD gServingThread = 0;
HANDLE gWatchdogWake = nullptr;  // set when the last user leaves, so the server ends at once

uint64_t FirstClientLimitMs() {
    wchar_t text[32] = {};
    const DWORD length = GetEnvironmentVariableW(L"HX_XLS_SERVER_FIRST_CLIENT_MS", text, DWORD(std::size(text)));
    if (length == 0 || length >= std::size(text)) return kLimits.FirstClientMs;
    wchar_t* end = nullptr;
    const unsigned long long value = std::wcstoull(text, &end, 10);
    return *end == L'\0' ? value : kLimits.FirstClientMs;
}

// The serving thread notes the client's activity and the watchdog reads it.
std::mutex gLifetimeLock;
TServerLifetime& Lifetime() {
    static TServerLifetime lifetime({FirstClientLimitMs(), kLimits.IdleMs, kLimits.TeardownMs}, GetTickCount64());
    return lifetime;
}

template <typename TChange>
void ChangeLifetime(TChange change) {
    const std::lock_guard<std::mutex> lock(gLifetimeLock);
    change(Lifetime(), GetTickCount64());
}

DWORD WINAPI Watch(void*) {
    for (;;) {
        WaitForSingleObject(gWatchdogWake, kWatchIntervalMs);
        TServerStep step = TServerStep::Serve;
        ChangeLifetime([&](TServerLifetime& lifetime, uint64_t now) { step = lifetime.Step(now); });
        if (step == TServerStep::Quit) PostThreadMessageW(gServingThread, WM_QUIT, 0, 0);
        if (step == TServerStep::Terminate) TerminateProcess(GetCurrentProcess(), kExitCutShort);
    }
}

// The watchdog runs until the process ends; it needs the serving thread's message queue to post to.
bool StartWatchdog() {
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    gServingThread = GetCurrentThreadId();
    gWatchdogWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!gWatchdogWake) return false;
    Lifetime();  // its limits count from here
    const HANDLE thread = CreateThread(nullptr, 0, &Watch, nullptr, 0, nullptr);
    if (!thread) return false;
    CloseHandle(thread);
    return true;
}

class TClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // The factory is static: references do not count, locks do.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        NoteClientCall();
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            return NewXlsApplication()->QueryInterface(iid, object);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        NoteClientCall();
        lock ? AddServerUser() : ReleaseServerUser();
        return S_OK;
    }
};

TClassFactory gFactory;

bool SetKeyValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LSTATUS status = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

// The class the program id names now, or empty text.
std::wstring RegisteredClass() {
    wchar_t text[64] = {};
    LONG size = sizeof(text);
    const std::wstring key = std::wstring(kProgId) + L"\\CLSID";
    return RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), text, &size) == ERROR_SUCCESS ? text : L"";
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// Registering again rewrites the same keys, so it may run any number of times.
bool Register() {
    const std::wstring current = RegisteredClass();
    if (!current.empty() && current != kClassText) return false;
    const std::wstring classKey = std::wstring(L"CLSID\\") + kClassText;
    // An in-process registration would be preferred to this one.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (classKey + L"\\InprocServer32").c_str());
    return SetKeyValue(kProgId, nullptr, kDescription) &&
           SetKeyValue(std::wstring(kProgId) + L"\\CLSID", nullptr, kClassText) &&
           SetKeyValue(classKey, nullptr, kDescription) && SetKeyValue(classKey + L"\\ProgID", nullptr, kProgId) &&
           SetKeyValue(classKey + L"\\LocalServer32", nullptr, L"\"" + ProgramPath() + L"\"");
}

void Unregister() {
    if (RegisteredClass() == kClassText) RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClassText).c_str());
}

// Calls reach a single-threaded apartment as messages; the loop ends when the watchdog says so.
void Serve() {
    if (!StartWatchdog() || FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
    DWORD cookie = 0;
    if (SUCCEEDED(CoRegisterClassObject(kServerClass, &gFactory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie))) {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        CoRevokeClassObject(cookie);
    }
    CoUninitialize();
}

bool IsSwitch(const wchar_t* argument, const wchar_t* name) {
    if (*argument != L'/' && *argument != L'-') return false;
    for (++argument; *argument && *name; ++argument, ++name)
        if (std::towlower(*argument) != std::towlower(*name)) return false;
    return *argument == *name;
}

}  // namespace

void AddServerUser() {
    ChangeLifetime([](TServerLifetime& lifetime, uint64_t now) { lifetime.UserAdded(now); });
}

void ReleaseServerUser() {
    ChangeLifetime([](TServerLifetime& lifetime, uint64_t now) { lifetime.UserReleased(now); });
    SetEvent(gWatchdogWake);
}

void NoteClientCall() {
    ChangeLifetime([](TServerLifetime& lifetime, uint64_t now) { lifetime.ClientCalled(now); });
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    int result = 0;
    if (count > 1 && IsSwitch(arguments[1], L"regserver"))
        result = Register() ? 0 : 1;
    else if (count > 1 && IsSwitch(arguments[1], L"unregserver"))
        Unregister();
    else
        Serve();
    LocalFree(arguments);
    return result;
}
