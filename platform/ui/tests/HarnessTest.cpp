// The facts every Windows test relies on: windows can be created (a display is there), GDI draws into
// memory, the ANSI code page is 936, and the forms' fonts resolve to a CJK font.
#include <gtest/gtest.h>

#include "platform/rtl/CodePage.h"
#include "platform/ui/Win32.h"

namespace {

UINT gLastMessage = 0;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) {
        gLastMessage = message;
        return LRESULT(wParam + lParam);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(Harness, WindowReceivesASentMessage) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HxHarnessWindow";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"harness", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr) << "no window: is an X display set?";
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 7, 40, 2), 42);
    EXPECT_EQ(gLastMessage, UINT(WM_USER + 7));
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

TEST(Harness, MemoryBitmapKeepsWhatIsDrawn) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT square{4, 4, 8, 8};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &square, red);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(Harness, AnsiCodePageIs936) { EXPECT_EQ(GetACP(), 936u); }

TEST(Harness, ChineseTextMeasuresAsRealGlyphs) {
    HDC dc = CreateCompatibleDC(nullptr);
    WideString face = AnsiToWide("宋体");
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0,
                             reinterpret_cast<LPCWSTR>(face.c_str()));
    HGDIOBJ old = SelectObject(dc, font);
    WideString text = AnsiToWide("测试");
    WORD glyphs[2] = {};
    ASSERT_EQ(GetGlyphIndicesW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), 2, glyphs, GGI_MARK_NONEXISTING_GLYPHS),
              2u);
    EXPECT_NE(glyphs[0], 0xFFFF);
    EXPECT_NE(glyphs[1], 0xFFFF);
    SIZE one{}, two{};
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.c_str()), 1, &one);
    GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(text.c_str()), 2, &two);
    EXPECT_EQ(two.cx, 2 * one.cx);
    EXPECT_GE(one.cx, 14) << "a CJK glyph is about as wide as the font is high";
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}

}  // namespace
