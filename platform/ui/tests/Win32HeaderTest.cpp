// The class library's own names stay usable after the system headers: none of them is a macro any more.
#include "platform/ui/Win32.h"

#include <gtest/gtest.h>

namespace {

struct TNamesOfTheLibrary {
    int DeleteFile() { return 1; }
    int CopyFile() { return 2; }
    int GetClassName() { return 3; }
    int LoadString() { return 4; }
    int FindResource() { return 5; }
    int GetObject() { return 6; }
    int DrawText() { return 7; }
    int TextOut() { return 8; }
    int CreateFont() { return 9; }
    int SendMessage() { return 10; }
    int PostMessage() { return 11; }
    int GetMessage() { return 12; }
    int MessageBox() { return 13; }
    int CreateWindow() { return 14; }
    int GetCurrentTime() { return 15; }
    int RegisterClass() { return 16; }
    int Yield() { return 17; }
};

TEST(Win32Header, LibraryNamesAreNotMacros) {
    TNamesOfTheLibrary names;
    EXPECT_EQ(names.DeleteFile() + names.TextOut() + names.MessageBox() + names.Yield(), 1 + 8 + 13 + 17);
    // The common-control macros still send their messages.
    HWND list = CreateWindowExW(0, WC_LISTBOXW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    HWND header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD, 0, 0, 10, 10, list, nullptr, nullptr, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Header_GetItemCount(header), 0);
    DestroyWindow(list);
}

}  // namespace
