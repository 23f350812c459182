#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(SysUtils, CopyPosInsertDeleteAreOneBased) {
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, -1), "");
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    struct Case {
        const char* start;
        int index, count;
        const char* inserted;
        const char* deleted;
    } cases[] = {
        {"abc", 2, 1, "aXYbc", "ac"},
        {"abc", 0, 5, "XYabc", "abc"},
        {"abc", 9, 1, "abcXY", "abc"},
        {"abc", 3, 0, "abXYc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        String s = c.start;
        Insert("XY", s, c.index);
        EXPECT_EQ(s, c.inserted);
        s = c.start;
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.deleted);
    }
    EXPECT_EQ(StringOfChar('*', 3), "***");
    EXPECT_EQ(StringOfChar('*', -1), "");
}

TEST(SysUtils, TrimAndCase) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim(" \x01 "), "");
    // "\x95\x5A" and "\x81\x61" are double-byte characters whose trail bytes read as 'Z' and 'a'.
    EXPECT_EQ(UpperCase("ab\x81\x61"), "AB\x81\x41");
    EXPECT_EQ(AnsiUpperCase("ab\x81\x61测"), "AB\x81\x61测");
    EXPECT_EQ(AnsiLowerCase("AB\x95\x5A"), "ab\x95\x5A");
    EXPECT_LT(CompareStr("a", "b"), 0);
    EXPECT_GT(CompareStr("ab", "a"), 0);
    EXPECT_LT(CompareStr("B", "a"), 0);
    EXPECT_EQ(CompareText("ABC", "abc"), 0);
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    EXPECT_TRUE(AnsiSameText("测试ABC", "测试abc"));
    EXPECT_FALSE(AnsiSameText("\x81\x61", "\x81\x41"));
    EXPECT_EQ(AnsiCompareStr("a", "a"), 0);
}

TEST(SysUtils, AnsiTextHooksReplaceThePortableRules) {
    static const TAnsiTextHooks hooks{
        [](const String& a, const String& b, bool) -> Integer { return Integer(a.size()) - Integer(b.size()); },
        [](const String& s, bool upper) -> String { return upper ? "UP" : "down"; }};
    SetAnsiTextHooks(&hooks);
    EXPECT_EQ(AnsiCompareText("abc", "x"), 2);
    EXPECT_EQ(AnsiUpperCase("q"), "UP");
    SetAnsiTextHooks(nullptr);
    EXPECT_EQ(AnsiUpperCase("q"), "Q");
}

TEST(SysUtils, StringReplace) {
    struct Case {
        const char* s;
        const char* from;
        const char* to;
        TReplaceFlags flags;
        const char* result;
    } cases[] = {
        {"a-b-c", "-", "+", 0, "a+b-c"},
        {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
        {"aXbxc", "x", "_", rfReplaceAll, "aXb_c"},
        {"aXbxc", "x", "_", rfReplaceAll | rfIgnoreCase, "a_b_c"},
        {"aaa", "aa", "a", rfReplaceAll, "aa"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"\x81\x61"
         "a",
         "a", "b", rfReplaceAll,
         "\x81\x61"
         "b"},  // the trail byte is not an "a"
        {"测试测试", "试", "验", rfReplaceAll, "测验测验"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.result);
    }
}

TEST(SysUtils, QuotingHexAndLineBreaks) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    const char* text = "'it''s' rest";
    EXPECT_EQ(AnsiExtractQuotedStr(text, '\''), "it's");
    EXPECT_STREQ(text, " rest");
    const char* unclosed = "'abc";
    EXPECT_EQ(AnsiExtractQuotedStr(unclosed, '\''), "abc");
    EXPECT_STREQ(unclosed, "");
    const char* plain = "abc";
    EXPECT_EQ(AnsiExtractQuotedStr(plain, '\''), "");
    EXPECT_STREQ(plain, "abc");
    const char* dbcs = "\"\x95\x22\"";  // the trail byte equals the quote
    EXPECT_EQ(AnsiExtractQuotedStr(dbcs, '"'), "\x95\x22");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64(-1), 0), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0, 0), "0");
    EXPECT_EQ(AdjustLineBreaks("a\nb\rc\r\nd\n\re\n\nf"), "a\r\nb\r\nc\r\nd\r\ne\r\n\r\nf");
}

}  // namespace
