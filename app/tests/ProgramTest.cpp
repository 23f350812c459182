// The built program itself, copied with an empty data folder into a folder of its own and started there as
// the operator starts it, its windows driven from outside as input reaches a program: what it keeps of the
// operator's texts from one start to the next, what it makes of a database file it cannot use, and what a
// second start shows. Only the program's own end writes the settings, so only a whole run shows what it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/uTesterDatabase.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FilePath.h"
#include "platform/ui/Win32.h"
#include "skin/forms/WndSkinManage.h"
#include "tools/testing/WindowPixels.h"
#include "tools/testing/TempFolder.h"

#include <shellapi.h>

namespace fs = std::filesystem;

namespace {

// Guards against a hang only: nothing waits this long unless it fails.
constexpr DWORD kPatience = 60000;

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

// The text a window of the program holds, asked of the window itself (the system keeps only captions).
std::wstring TextOf(HWND window) {
    std::wstring text(size_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(size_t(SendMessageW(window, WM_GETTEXT, text.size(), LPARAM(text.data()))));
    return text;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        LPARAM(&children));
    return children;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// The program in a folder of its own, with the data folder that makes it keep its records and settings
// beside it.
class TProgramFolder {
public:
    TProgramFolder() {
        fs::create_directories(FFolder / "data");
        fs::copy_file(HX_PROGRAM, FFolder / "HX3720.exe");
    }
    fs::path operator/(const fs::path& name) const { return FFolder / name; }

private:
    TTempFolder FFolder{"hx-program"};
};

// One run of the program, from its start to its end; a run the test leaves is ended.
class TProgramRun {
public:
    explicit TProgramRun(const TProgramFolder& folder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + (folder / "HX3720.exe").wstring() + L"\"";
        Started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &FProcess) != FALSE;
    }
    ~TProgramRun() {
        if (!Started) return;
        if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(FProcess.hProcess, 99);
        CloseHandle(FProcess.hThread);
        CloseHandle(FProcess.hProcess);
    }
    TProgramRun(const TProgramRun&) = delete;
    TProgramRun& operator=(const TProgramRun&) = delete;

    // The main window once it shows and the program waits for the operator; null when the program ended, or
    // showed a message box, first.
    HWND MainWindow() { return AwaitWindow(L"TfrmMain"); }
    // The message box once it shows and the program waits for the operator; null when the program ended
    // first.
    HWND AwaitBox() { return AwaitWindow(kBoxClass); }
    // The texts of the program's message boxes on show.
    std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> texts;
        for (HWND box : TopWindows(kBoxClass)) {
            std::wstring text;
            for (HWND child : ChildrenOf(box))
                if (ClassOf(child) == L"Static") text += TextOf(child);
            texts.push_back(text);
        }
        return texts;
    }
    // The message boxes on show, for a failure's report.
    std::string BoxReport() {
        std::wstring report;
        for (const std::wstring& text : Boxes())
            report += L"[" + text + L"] ";
        return report.empty() ? "none" : WideToAnsi(std::u16string(report.begin(), report.end()));
    }
    // Closes the main window as its close box does; answers whether the program then ended.
    bool Close(HWND main) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        return Ended();
    }
    // Clicks the OK button of the message box on show; answers whether there was one.
    bool AnswerBox() {
        for (HWND box : TopWindows(kBoxClass))
            for (HWND child : ChildrenOf(box))
                if (ClassOf(child) == L"Button") {
                    PostMessageW(child, BM_CLICK, 0, 0);
                    return true;
                }
        return false;
    }
    bool Ended() { return WaitForSingleObject(FProcess.hProcess, kPatience) == WAIT_OBJECT_0; }
    DWORD ExitCode() {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(FProcess.hProcess, &code);
        return code;
    }

    bool Started = false;

private:
    static constexpr const wchar_t* kBoxClass = L"#32770";

    // The program's window of windowClass once it shows and the program waits for the operator; null when the
    // program ended, or showed a message box in its place, first.
    HWND AwaitWindow(const std::wstring& windowClass) {
        const ULONGLONG deadline = GetTickCount64() + kPatience;
        while (GetTickCount64() < deadline && WaitForSingleObject(FProcess.hProcess, 20) == WAIT_TIMEOUT) {
            const HWND box = TopWindow(kBoxClass);
            if (box && windowClass != kBoxClass) return nullptr;
            if (HWND found = box ? box : TopWindow(windowClass)) {
                WaitForInputIdle(FProcess.hProcess, kPatience);
                return found;
            }
        }
        return nullptr;
    }
    std::vector<HWND> TopWindows(const std::wstring& windowClass) {
        struct TSearch {
            DWORD Process;
            std::wstring Class;
            std::vector<HWND> Found;
        } search{FProcess.dwProcessId, windowClass, {}};
        EnumWindows(
            [](HWND window, LPARAM param) {
                auto& s = *reinterpret_cast<TSearch*>(param);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                if (process == s.Process && IsWindowVisible(window) && ClassOf(window) == s.Class)
                    s.Found.push_back(window);
                return TRUE;
            },
            LPARAM(&search));
        return search.Found;
    }
    HWND TopWindow(const std::wstring& windowClass) {
        const std::vector<HWND> found = TopWindows(windowClass);
        return found.empty() ? nullptr : found.front();
    }

    PROCESS_INFORMATION FProcess{};
};

// The inner edits of the device, tester and place inputs, left to right: the lowest text inputs of the
// main window, in its bottom panel.
std::vector<HWND> OperatorInputs(HWND main) {
    std::vector<std::pair<RECT, HWND>> edits;
    for (HWND child : ChildrenOf(main)) {
        RECT place;
        if (ClassOf(child) == L"TkvCustomInnerTextEdit" && GetWindowRect(child, &place))
            edits.push_back({place, child});
    }
    std::sort(edits.begin(), edits.end(), [](const auto& a, const auto& b) {
        return a.first.top != b.first.top ? a.first.top > b.first.top : a.first.left < b.first.left;
    });
    std::vector<HWND> inputs;
    for (size_t i = 0; i < edits.size() && i < 3 && edits[i].first.top == edits[0].first.top; ++i)
        inputs.push_back(edits[i].second);
    std::sort(inputs.begin(), inputs.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return inputs;
}

// Types into an input as the keyboard does: its whole text selected, then the characters.
void Type(HWND input, const std::wstring& text) {
    SendMessageW(input, EM_SETSEL, 0, -1);
    for (wchar_t c : text)
        SendMessageW(input, WM_CHAR, WPARAM(c), 0);
}

const char* const kSettings = "config\\SystemFile.ini";
const char* const kDataBase = "data\\HX3720.db";

// Whether one of parent's children is of windowClass and passes test.
template <class TTest>
bool HasChild(HWND parent, const std::wstring& windowClass, TTest test) {
    const std::vector<HWND> children = ChildrenOf(parent);
    return std::any_of(children.begin(), children.end(),
                       [&](HWND child) { return ClassOf(child) == windowClass && test(child); });
}

// A second start while the program runs says so in a box like the program's others, in the program's skin
// (which draws its frame and caption, so the box has them whatever draws the system's frames), with the
// program's caption, a warning icon and OK; it ends once answered, and the first run goes on.
TEST(Program, ASecondStartSaysSoInABoxLikeTheOthersAndEnds) {
    TProgramFolder folder;
    TProgramRun first(folder);
    const HWND main = first.MainWindow();
    ASSERT_TRUE(main) << "message boxes: " << first.BoxReport();

    TProgramRun second(folder);
    const HWND box = second.AwaitBox();
    ASSERT_TRUE(box) << "the second start ended without a message";
    EXPECT_EQ(second.Boxes(), std::vector<std::wstring>{L"您已运行了本软件。"});
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"接地成组测试仪1.0");
    EXPECT_EQ(SendMessageW(box, WM_SKIN_QUERY, 0, 0), 1) << "framed by the program's skin";
    EXPECT_TRUE(HasChild(box, L"Static", [](HWND c) {
        return IsWindowVisible(c) && SendMessageW(c, STM_GETICON, 0, 0);
    })) << "an icon";
    EXPECT_TRUE(HasChild(box, L"Button", [](HWND c) { return TextOf(c) == L"确定"; }));
    ASSERT_TRUE(second.AnswerBox());
    ASSERT_TRUE(second.Ended());
    EXPECT_EQ(second.ExitCode(), 0u);

    EXPECT_TRUE(IsWindowVisible(main)) << "the first run goes on";
    EXPECT_TRUE(first.Close(main));
}

// The program file holds its icon, which Explorer, the shortcuts and the uninstall entry show, and the main
// window shows its small image in its caption (read from the screen: the window is another process's).
TEST(Program, TheProgramAndItsMainWindowCarryItsIcon) {
    TProgramFolder folder;
    const std::wstring program = (folder / "HX3720.exe").wstring();
    EXPECT_EQ(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0), 1u) << "one icon";
    const HMODULE resources = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(resources);
    const int size = GetSystemMetrics(SM_CXSMICON);
    const auto small = static_cast<HICON>(LoadImageW(resources, L"MAINICON", IMAGE_ICON, size, size, 0));
    FreeLibrary(resources);
    ASSERT_TRUE(small) << "the icon resource MAINICON";
    TProgramRun run(folder);
    const HWND main = run.MainWindow();
    ASSERT_TRUE(main) << "message boxes: " << run.BoxReport();
    RECT frame{};
    GetWindowRect(main, &frame);
    EXPECT_TRUE(ShowsIcon(nullptr, RECT{frame.left, frame.top, frame.left + 64, frame.top + 40}, small))
        << "in the caption";
    DestroyIcon(small);
    EXPECT_TRUE(run.Close(main));
}

// Start, type, close, start again: the texts typed are there, read from the file the first run wrote.
TEST(Program, TextsTypedBeforeClosingAreThereAtTheNextStart) {
    TProgramFolder folder;
    const std::vector<std::wstring> typed{L"A01", L"张三", L"一号站"};
    {
        TProgramRun run(folder);
        ASSERT_TRUE(run.Started);
        const HWND main = run.MainWindow();
        ASSERT_TRUE(main) << "message boxes: " << run.BoxReport();
        const std::vector<HWND> inputs = OperatorInputs(main);
        ASSERT_EQ(inputs.size(), 3u);
        for (size_t i = 0; i < inputs.size(); ++i)
            Type(inputs[i], typed[i]);
        ASSERT_TRUE(run.Close(main));
    }
    const std::string written = FileBytes(folder / kSettings);
    EXPECT_NE(written.find("strDevice=A01"), std::string::npos) << written;
    EXPECT_NE(written.find("strTestUser=张三"), std::string::npos) << written;
    EXPECT_NE(written.find("strTestAdd=一号站"), std::string::npos) << written;

    TProgramRun again(folder);
    const HWND main = again.MainWindow();
    ASSERT_TRUE(main);
    const std::vector<HWND> inputs = OperatorInputs(main);
    ASSERT_EQ(inputs.size(), 3u);
    for (size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(TextOf(inputs[i]), typed[i]) << i;
    EXPECT_TRUE(again.Close(main));
}

// A run that changes nothing leaves the settings file as it was, to the byte: the texts it showed stay in
// it, and a layout of the operator's own is kept.
TEST(Program, AnUntouchedSettingsFileStaysAsItWas) {
    TProgramFolder folder;
    fs::create_directories(folder / "config");
    const std::string settings =
        "; the tester at the north gate\r\n[RestParam]\r\nstrDevice=A01\r\nstrTestUser=LS\r\nstrTestAdd=XC\r\n\r\n"
        "[Communication]\r\ngiCommPort=5\r\n";
    std::ofstream(folder / kSettings, std::ios::binary) << settings;

    TProgramRun run(folder);
    const HWND main = run.MainWindow();
    ASSERT_TRUE(main);
    const std::vector<HWND> inputs = OperatorInputs(main);
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(TextOf(inputs[0]), L"A01");
    EXPECT_EQ(TextOf(inputs[2]), L"XC");
    ASSERT_TRUE(run.Close(main));
    EXPECT_EQ(FileBytes(folder / kSettings), settings);
}

// An empty database file, a copy that failed or a file made by hand, holds no records to lose: the program
// makes it a new database and starts as with none.
TEST(Program, AnEmptyDataBaseFileIsMadeANewOne) {
    TProgramFolder folder;
    std::ofstream(folder / kDataBase, std::ios::binary).close();
    TProgramRun run(folder);
    const HWND main = run.MainWindow();
    ASSERT_TRUE(main) << "message boxes: " << run.BoxReport();
    ASSERT_TRUE(run.Close(main));
    EXPECT_TRUE(MissingTesterSchema(FileNameOf(folder / kDataBase)).empty());
}

// A database without a table or column the program uses would fail at every query and save: the program
// says what is missing in which file and ends, and the file stays as it was.
TEST(Program, ADataBaseMissingWhatTheProgramUsesIsNamedAndTheProgramEnds) {
    struct TCase {
        std::vector<const char16_t*> Changes;
        std::wstring Missing;
    };
    const TCase cases[] = {
        {{u"drop table LandingTestInfo"}, L"表 LandingTestInfo"},
        {{u"alter table LandingTestInfo drop column LenD"}, L"表 LandingTestInfo 的列 LenD"},
        {{u"alter table LandingTestInfo drop column LenC", u"alter table LandingTestInfo drop column LenD",
          u"drop table IDProvide"},
         L"表 LandingTestInfo 的列 LenC、LenD；表 IDProvide"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(WideToAnsi(std::u16string(c.Missing.begin(), c.Missing.end())));
        TProgramFolder folder;
        const fs::path file = folder / kDataBase;
        CreateTesterDatabase(FileNameOf(file), false);
        {
            TSqliteBackEnd db;
            db.Open("Data Source=" + FileNameOf(file));
            for (const char16_t* change : c.Changes)
                db.Execute(change);
        }
        const std::string before = FileBytes(file);

        TProgramRun run(folder);
        ASSERT_EQ(run.MainWindow(), nullptr);
        const std::vector<std::wstring> boxes = run.Boxes();
        ASSERT_EQ(boxes.size(), 1u) << run.BoxReport();
        EXPECT_EQ(boxes[0], L"数据库不完整，缺少" + c.Missing + L"。\r数据库文件：" + file.wstring() +
                                L"\r程序将退出，该文件未作改动。");
        ASSERT_TRUE(run.AnswerBox());
        ASSERT_TRUE(run.Ended());
        EXPECT_EQ(run.ExitCode(), 1u);
        EXPECT_EQ(FileBytes(file), before);
    }
}

}  // namespace
