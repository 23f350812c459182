// Tests of theme detection and the theme notifier. A scratch key stands in for the current user's hive, the
// system facts and the visual-styles functions are the test's own; the monitor thread's messages are
// awaited while the test pumps.
#include "celltext/LxStyleIF.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "celltext/LxXPVS.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"

namespace {

const wchar_t* const kScratch = L"Software\\HX3720Tests\\CellTextHive";

// Redirects the current user's hive to a scratch key for the life of the object.
class TUserHiveScope {
public:
    TUserHiveScope() {
        RegCreateKeyExW(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
        Overridden = RegOverridePredefKey(HKEY_CURRENT_USER, FKey) == ERROR_SUCCESS;
    }
    ~TUserHiveScope() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(FKey);
        RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
    }
    bool Overridden = false;

private:
    HKEY FKey = nullptr;
};

void SetKey(const char* path) {
    TRegistry registry;
    registry.OpenKey(path, true);
}

void SetTheme(const char* path, Integer theme) {
    TRegistry registry;
    registry.OpenKey(path, true);
    registry.WriteInteger("Theme", theme);
}

// What the recording windows and the notifier's handler saw.
struct TMessageLog {
    std::vector<String> Entries;
    String LastPath;
    WPARAM LastRoot = 0;
};
class TFactsServices : public TServices {
public:
    TSystemFacts Facts{};
    TSystemFacts SystemFacts() override { return Facts; }
};

const wchar_t* gThemeColour = L"";
BOOL gThemeActive = FALSE;
BOOL WINAPI FakeIsThemeActive() { return gThemeActive; }
HRESULT WINAPI FakeThemeName(LPWSTR file, int, LPWSTR colour, int colourSize, LPWSTR size, int) {
    file[0] = size[0] = 0;
    lstrcpynW(colour, gThemeColour, colourSize);
    return S_OK;
}

class LxStyleIFTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHive.Overridden);
        FSavedTable = XPVS();
        XPVS().IsThemeActive = &FakeIsThemeActive;
        XPVS().GetCurrentThemeName = &FakeThemeName;
        FServices.Facts.WindowsMajor = 5;
        FServices.Facts.WindowsMinor = 1;
        FServices.Facts.ComCtlMajor = 6;
    }
    void TearDown() override { XPVS() = FSavedTable; }

    // Pumps messages until done() holds or the time passes.
    static bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
        const ULONGLONG deadline = GetTickCount64() + milliseconds;
        while (!done() && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            Application->ProcessMessages();
        }
        return done();
    }

    // Writes the key's "Theme" value, again every 200 ms, until the log holds count entries; the deadline
    // only guards against a monitor that never sees a change.
    static bool ChangeUntil(const char* key, const TMessageLog& log, size_t count) {
        const ULONGLONG deadline = GetTickCount64() + 30000;
        for (Integer attempt = 0; GetTickCount64() < deadline; ++attempt) {
            SetTheme(key, attempt);
            if (PumpUntil([&] { return log.Entries.size() >= count; }, 200)) return true;
        }
        return false;
    }

    TUserHiveScope FHive;
    TFactsServices FServices;
    TServicesScope FScope{FServices};
    TXPVisualStyles FSavedTable;
};

TEST_F(LxStyleIFTest, PlatformChecks) {
    struct TCase {
        Cardinal Major, Minor, ComCtl;
        bool XP, V6;
    } cases[] = {
        {5, 0, 5, false, false}, {5, 1, 6, true, true}, {6, 0, 0x106, true, true}, {10, 0, 0x105, true, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Major * 10 + c.Minor);
        FServices.Facts.WindowsMajor = c.Major;
        FServices.Facts.WindowsMinor = c.Minor;
        FServices.Facts.ComCtlMajor = c.ComCtl;
        EXPECT_EQ(IsWinXPOrLater(), c.XP);
        EXPECT_EQ(IsComCtl32V6(), c.V6);
    }
    EXPECT_TRUE(HasGetLocaleInfoEx());
}

TEST_F(LxStyleIFTest, OfficeVersionIsTheLastKeyPresent) {
    EXPECT_EQ(GetOfficeVersion(), 0);
    SetKey("Software\\Microsoft\\Office\\11.0\\Common\\General");
    EXPECT_EQ(GetOfficeVersion(), 0) << "11.0 alone starts no monitor";
    SetKey("Software\\Microsoft\\Office\\14.0\\Common\\General");
    EXPECT_EQ(GetOfficeVersion(), 2);
    SetKey("Software\\Microsoft\\Office\\12.0\\Common\\General");
    EXPECT_EQ(GetOfficeVersion(), 2) << "all three are tested, the last wins";
}

TEST_F(LxStyleIFTest, ColourSchemeFromOfficeThenWindows) {
    struct TCase {
        const char* Name;
        Integer Office14, Office12;  // -1: no value
        BOOL ThemeActive;
        const wchar_t* Colour;
        Byte Scheme;
    } cases[] = {
        {"14.0 decides", 2, 1, TRUE, L"Metallic", 8},   {"12.0 alone", -1, 2, FALSE, L"", 5},
        {"office 0", 0, 3, TRUE, L"Metallic", 0},       {"office 4", 4, -1, TRUE, L"Metallic", 0},
        {"12.0 of 4", -1, 4, TRUE, L"Metallic", 0},     {"metallic", -1, -1, TRUE, L"Metallic", 1},
        {"normal", -1, -1, TRUE, L"NormalColor", 0},    {"homestead", -1, -1, TRUE, L"HomeStead", 2},
        {"another name", -1, -1, TRUE, L"metallic", 3}, {"styles off", -1, -1, FALSE, L"Metallic", 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office");
        if (c.Office14 >= 0) SetTheme("Software\\Microsoft\\Office\\14.0\\Common", c.Office14);
        if (c.Office12 >= 0) SetTheme("Software\\Microsoft\\Office\\12.0\\Common", c.Office12);
        gThemeActive = c.ThemeActive;
        gThemeColour = c.Colour;
        EXPECT_EQ(DetectColorScheme(), c.Scheme);
    }

    gThemeActive = TRUE;
    gThemeColour = L"Metallic";
    FServices.Facts.ComCtlMajor = 5;
    EXPECT_EQ(GetXPColorScheme(), 0) << "common controls before version 6";

    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office");
    TRegistry registry;
    registry.OpenKey("Software\\Microsoft\\Office\\14.0\\Common", true);
    registry.WriteString("Theme", "blue");
    EXPECT_THROW(DetectColorScheme(), ERegistryException);
    EXPECT_EQ(ReadOfficeThemeValue(&registry, "Software\\Microsoft\\Office\\15.0\\Common"), -1);
    EXPECT_FALSE(registry.KeyExists("Software\\Microsoft\\Office\\15.0\\Common")) << "opened without creating";
}

TMessageLog* gLog = nullptr;

// A hidden window that records the theme messages it receives.
LRESULT CALLBACK RecordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_OFFICETHEMECHANGE && gLog) {
        gLog->Entries.push_back("window" + std::to_string(GetWindowLongPtrW(wnd, GWLP_ID)));
        gLog->LastRoot = wParam;
        gLog->LastPath = reinterpret_cast<const char*>(lParam);
    }
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

HWND RecordingWindow(Integer id) {
    static const ATOM registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &RecordingProc;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"CellTextThemeRecorder";
        return RegisterClassW(&cls);
    }();
    (void)registered;
    HWND wnd = CreateWindowExW(0, L"CellTextThemeRecorder", L"", WS_CHILD, 0, 0, 1, 1, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(wnd, GWLP_ID, id);
    return wnd;
}

class TNotifierEvents : public TObject {
public:
    void ThemeChanged(TObject*) { Log.Entries.push_back("notifier"); }
    TMessageLog Log;
};

TEST_F(LxStyleIFTest, NotifierWithoutOfficeWatchesNothing) {
    TForm* form = CreateNew<TForm>(Application);
    form->HandleNeeded();
    auto* notifier = new TThemeNotifier(form);
    EXPECT_FALSE(notifier->Monitoring());
    EXPECT_EQ(notifier->NotifierHandle(), nullptr);
    notifier->RegisterWindow(form->Handle());
    EXPECT_FALSE(notifier->IsRegistered(form->Handle()));
    notifier->UnregisterWindow(form->Handle());
    delete form;
}

TEST_F(LxStyleIFTest, ChangesReachTheNotifierThenTheRegisteredWindows) {
    SetKey("Software\\Microsoft\\Office\\12.0\\Common\\General");
    TForm* form = CreateNew<TForm>(Application);
    form->HandleNeeded();
    TThemeNotifier* notifier = GetThemeNotifier(form);
    EXPECT_EQ(GetThemeNotifier(nullptr), notifier) << "one shared notifier, whatever control asks";
    ASSERT_TRUE(notifier->Monitoring());
    ASSERT_NE(notifier->NotifierHandle(), nullptr);
    TNotifierEvents events;
    gLog = &events.Log;
    notifier->OnOfficeThemeChange = TNotifyEvent::Of<&TNotifierEvents::ThemeChanged>(&events);

    HWND first = RecordingWindow(1), second = RecordingWindow(2), never = RecordingWindow(3);
    notifier->RegisterWindow(first);
    notifier->RegisterWindow(second);
    notifier->RegisterWindow(first);
    notifier->UnregisterWindow(never);
    EXPECT_TRUE(notifier->IsRegistered(first));

    // The monitor arms its watch soon after it starts: the value is written again until a change is seen.
    ASSERT_TRUE(ChangeUntil("Software\\Microsoft\\Office\\12.0\\Common\\General", events.Log, 3));
    EXPECT_EQ(std::vector<String>(events.Log.Entries.begin(), events.Log.Entries.begin() + 3),
              (std::vector<String>{"notifier", "window1", "window2"}));
    EXPECT_EQ(events.Log.LastRoot, reinterpret_cast<WPARAM>(HKEY_CURRENT_USER));
    EXPECT_EQ(events.Log.LastPath, "Software\\Microsoft\\Office\\12.0\\Common");
    EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, L"RegMonitorChange"), nullptr)
        << "the monitor's event is its own, not one another process can open and signal";

    // A notification of the repeated writes still under way is handled after the unregistering, so it too
    // reaches only the windows still registered.
    events.Log.Entries.clear();
    notifier->UnregisterWindow(first);
    ASSERT_TRUE(ChangeUntil("Software\\Microsoft\\Office\\12.0\\Common", events.Log, 2));
    EXPECT_EQ(std::vector<String>(events.Log.Entries.begin(), events.Log.Entries.begin() + 2),
              (std::vector<String>{"notifier", "window2"}));

    gLog = nullptr;
    delete form;  // frees the notifier, which stops its monitor
    TForm* next = CreateNew<TForm>(Application);
    next->HandleNeeded();
    EXPECT_EQ(GetThemeNotifier(next)->Owner(), next) << "a new notifier after the old one is gone";
    delete next;
    for (HWND wnd : {first, second, never})
        DestroyWindow(wnd);
}

TEST_F(LxStyleIFTest, AMonitorWithoutItsKeyEndsWithAnError) {
    auto* thread = new TRegMonitorThread;
    thread->WatchedKey = "Software\\Microsoft\\Office\\99.0\\Common";
    thread->Start();
    thread->WaitFor();
    ASSERT_TRUE(thread->FatalException());
    try {
        std::rethrow_exception(thread->FatalException());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to open registry key Software\\Microsoft\\Office\\99.0\\Common");
    }
    thread->RegisterWindow(HWND(1));
    EXPECT_TRUE(thread->IsRegistered(HWND(1))) << "registering after the end touches only the shared list";
    delete thread;
}

}  // namespace
