// Text across the W functions: code page 936 in, UTF-16 through the system, code page 936 out.
#include "platform/ui/WinText.h"

#include <gtest/gtest.h>

#include "platform/ui/Win32.h"

namespace {

TEST(WinText, ChineseTextSurvivesARoundTripThroughAWindow) {
    HWND wnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    // 乗 ends in a backslash byte and 癮 in an 'a' byte: neither may be split or folded.
    for (const String& text : {String("接地成组测试仪1.0"), String("乗\\癮a"), String("")}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(SetWindowTextW(wnd, ToWin(text).c_str()));
        wchar_t buffer[64] = {};
        int length = GetWindowTextW(wnd, buffer, 64);
        EXPECT_EQ(FromWin(buffer, size_t(length)), text);
        EXPECT_EQ(FromWin(buffer), text);
    }
    DestroyWindow(wnd);
    EXPECT_EQ(FromWin(nullptr), "");
}

TEST(WinText, CaseFollowsTheLocaleAndKeepsDoubleByteCharacters) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"abcXYZ", "ABCXYZ", "abcxyz"},
        {"btn_OK1-[@`{~]", "BTN_OK1-[@`{~]", "btn_ok1-[@`{~]"},  // only letters change
        {"癮a测试", "癮A测试", "癮a测试"},
        {"ａｂ", "ＡＢ", "ａｂ"},  // full-width letters have cases too
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LocaleChangeCase(c.text, true), c.upper);
        EXPECT_EQ(LocaleChangeCase(c.text, false), c.lower);
    }
}

TEST(WinText, CompareOrdersByTheLocale) {
    struct Case {
        const char* left;
        const char* right;
        bool ignoreCase;
        int sign;
    } cases[] = {
        {"abc", "ABC", true, 0}, {"a", "B", true, -1},  // by bytes 'B' comes first
        {"a", "B", false, -1},   {"测试", "测试", false, 0}, {"测试", "测试A", false, -1},
        {"", "", false, 0},      {"b", "", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.left) + " / " + c.right);
        const Integer result = LocaleCompare(c.left, c.right, c.ignoreCase);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    EXPECT_NE(LocaleCompare("abc", "ABC", false), 0);
}

TEST(WinText, LettersAndDigitsCompareWithoutCaseAsTheSystemDoes) {
    // Names as string lists and ini files hold them, and neighbours that differ in case, digits, length or
    // a character the locale weighs apart from its byte ('_', '-').
    const char* const texts[] = {"",
                                 "a",
                                 "A",
                                 "b",
                                 "Z",
                                 "0",
                                 "9",
                                 "a1",
                                 "a10",
                                 "a9",
                                 "A_B",
                                 "AB",
                                 "ab-c",
                                 "abc",
                                 "btnOK",
                                 "BtnOk1",
                                 "Form1",
                                 "FORM10",
                                 "form",
                                 "x86",
                                 "X8Z",
                                 "Caption",
                                 "CaptionHeight",
                                 "测试",
                                 "lT_ID",
                                 "LT_ID",
                                 "zz",
                                 "ZZZ9",
                                 "TLabel",
                                 "TLxStringGrid"};
    for (const char* left : texts)
        for (const char* right : texts) {
            SCOPED_TRACE(String(left) + " / " + right);
            const std::wstring l = ToWin(left), r = ToWin(right);
            const int system =
                CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, l.data(), int(l.size()), r.data(), int(r.size())) -
                CSTR_EQUAL;
            const Integer result = LocaleCompare(left, right, true);
            EXPECT_EQ((result > 0) - (result < 0), system);
        }
}

}  // namespace
