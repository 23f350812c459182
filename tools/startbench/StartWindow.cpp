// StartWindow.cpp - the start benchmark programs' main window and message loop.
#include "tools/startbench/StartWindow.h"

#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND MakeStartWindow(const wchar_t* className, const wchar_t* title, DWORD style, int backgroundColour, SIZE size) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(INT_PTR(backgroundColour + 1));
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr,
                           instance, nullptr);
}

void ShowAndRun(HWND window, int show) {
    ShowWindow(window, show);
    UpdateWindow(window);
    WaitPainted();
    TellParent(Seconds());
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
