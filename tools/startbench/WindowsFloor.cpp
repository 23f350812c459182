// WindowsFloor - what the tester program's start costs before any work of its own: its load-time libraries
// (GDI+ started, the rich-edit library loaded on a thread of its own, as the program does) and a main window
// made of as many windows as its main window has, 48, all of the system's classes: a tool bar and a status
// bar, a group box, two panels with the editors' boxes, an edit in each of the 18 boxes, four check boxes
// and two buttons. Nothing is read, skinned or drawn by the program itself. The start benchmark times it
// beside the tester program as a floor, not as a goal. Like bare_window.exe it tells its starter when the
// window has nothing left to paint and runs until it is closed.
#include <thread>

#include "platform/ui/Win32.h"
#include "tools/startbench/StartWindow.h"

#include <gdiplus.h>  // needs the system headers first

namespace {

// One function of each library the tester program imports at load time beyond bare_window's, so that the
// loader maps and starts every one of them before this program runs.
const void* const kLoadTimeLibraries[] = {
    reinterpret_cast<const void*>(&SHGetFileInfoW), reinterpret_cast<const void*>(&CoInitializeEx),
    reinterpret_cast<const void*>(&SysAllocString), reinterpret_cast<const void*>(&ImmGetContext),
    reinterpret_cast<const void*>(&RegCloseKey)};

// Read through a volatile, each reference stays, and with it its library's import.
void HoldLoadTimeLibraries() {
    for (const void* function : kLoadTimeLibraries) {
        const void* volatile held = function;
        (void)held;
    }
}

constexpr int kEditors = 18;
constexpr int kCheckBoxes = 4;
constexpr int kButtons = 2;

HWND Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT bounds) {
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, bounds.left,
                                 bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    return child;
}

// The main window's 47 child windows.
void MakeChildren(HWND main) {
    Child(main, TOOLBARCLASSNAMEW, L"", 0, {0, 0, 800, 40});
    Child(main, STATUSCLASSNAMEW, L"", 0, {0, 580, 800, 600});
    HWND group = Child(main, L"BUTTON", L"Parameters", BS_GROUPBOX, {0, 40, 800, 200});
    const HWND parents[] = {group, Child(main, L"WindowsFloor", L"", WS_CLIPCHILDREN, {0, 200, 800, 480}),
                            Child(main, L"WindowsFloor", L"", WS_CLIPCHILDREN, {0, 480, 800, 580})};
    for (int i = 0; i < kEditors; ++i) {
        const int left = 10 + (i / 3) * 125, top = 20 + (i % 3) * 40;
        HWND box = Child(parents[i % 3], L"WindowsFloor", L"", WS_CLIPCHILDREN, {left, top, left + 110, top + 24});
        Child(box, L"EDIT", L"12.345", ES_AUTOHSCROLL, {2, 2, 108, 22});
    }
    for (int i = 0; i < kCheckBoxes; ++i)
        Child(group, L"BUTTON", L"Check", BS_AUTOCHECKBOX, {10 + i * 125, 135, 110 + i * 125, 155});
    for (int i = 0; i < kButtons; ++i)
        Child(parents[1], L"BUTTON", L"Button", BS_PUSHBUTTON, {10 + i * 125, 140, 110 + i * 125, 170});
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    HoldLoadTimeLibraries();
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);
    std::thread richEditLoader([] { LoadLibraryW(L"riched20.dll"); });
    INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&commonControls);

    HWND window = MakeStartWindow(L"WindowsFloor", L"Windows floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  COLOR_BTNFACE, {816, 639});
    MakeChildren(window);
    ShowAndRun(window, show);
    richEditLoader.join();
    Gdiplus::GdiplusShutdown(gdiplusToken);
    return 0;
}
