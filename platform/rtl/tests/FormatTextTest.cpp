#include "platform/rtl/FormatText.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tools/testing/Mutations.h"

namespace {

TEST(Format, Directives) {
    struct Case {
        const char* format;
        std::vector<TVarRec> args;
        const char* text;
    } cases[] = {
        {"%d %s", {1, "a"}, "1 a"},
        {"%3d|%-3d|%.3d|%-.2d", {7, 7, -7, 5}, "  7|7  |-007|05"},
        {"%2d", {123}, "123"},
        {"%d", {Int64(-9000000000)}, "-9000000000"},
        {"%u", {-1}, "4294967295"},
        {"%x %X %.8X", {255, 255, 48879}, "FF FF 0000BEEF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%-6.3d|%6.3d|%-6d", {-7, -7, -7}, "-007  |  -007|-7    "},
        {"%s|%5s|%-5s|%.2s", {"abc", "abc", "abc", "abc"}, "abc|  abc|abc  |ab"},
        {"%.0s|%3.1s|%-3.9s|%.1s", {'x', 'y', "ab", WideString(u"uv")}, "|  y|ab |u"},
        {"%s%s", {'x', WideString(u"\u6D4B")}, "x测"},
        {"%.1f|%.0f", {0.25, 0.5}, "0.3|1"},  // the decimal digits round half away from zero
        {"%.2f", {-0.001}, "0.00"},
        {"%9.2f|%10.2f|%2.2f", {3.14159, -2.5, 12.5}, "     3.14|     -2.50|12.50"},
        {"%.13f", {0.1}, "0.1000000000000"},
        {"%f", {2.0}, "2.00"},
        {"%g|%g|%.3g", {0.5, 1e20, 1234.0}, "0.5|1E20|1.23E3"},
        {"%e", {1.5}, "1.50000000000000E+000"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%m|%.0m", {-12.5, 3.0}, "￥-12.50|￥3"},
        {"%f", {Currency::FromRaw(12345)}, "1.23"},
        {"%1:s %0:s %s", {"a", "b", "c"}, "b a b"},
        {"%*d|%-*d|%.*f", {4, 1, 3, 2, 2, 1.5}, "   1|2  |1.50"},
        {"100%% %s", {"ok"}, "100% ok"},
        {"no directives", {}, "no directives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, c.args), c.text);
    }
}

TEST(Format, PointerIsFullWidthHex) {
    const void* p = reinterpret_cast<const void*>(uintptr_t(0xBEEF));
    EXPECT_EQ(Format("%p", {p}), String(sizeof(void*) * 2 - 4, '0') + "BEEF");
}

TEST(Format, ReadsTheSeparatorsAtEachCall) {
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = ',';
    comma.ThousandSeparator = ' ';
    TFormatSettingsScope scope(comma);
    EXPECT_EQ(Format("%.2f %n", {12.5, 1234.5}), "12,50 1 234,50");
}

TEST(Format, BadPatternsAndArgumentsRaise) {
    struct Case {
        const char* format;
        std::vector<TVarRec> args;
        const char* message;
    } cases[] = {
        {"%d", {"text"}, "Format '%d' invalid or incompatible with argument"},
        {"%s", {1}, "Format '%s' invalid or incompatible with argument"},
        {"%f", {1}, "Format '%f' invalid or incompatible with argument"},
        {"%d", {true}, "Format '%d' invalid or incompatible with argument"},
        {"%q", {1}, "Format '%q' invalid or incompatible with argument"},
        {"%5", {1}, "Format '%5' invalid or incompatible with argument"},
        {"%99999999999d", {1}, "Format '%99999999999d' invalid or incompatible with argument"},
        {"%d %d", {1}, "No argument for format '%d %d'"},
        {"%3:d", {1}, "No argument for format '%3:d'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        try {
            Format(c.format, c.args);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// A bounded Format keeps the text only while it fits, and always tells how long it is.
TEST(Format, WithinALength) {
    struct Case {
        const char* format;
        size_t maxLength;
        const char* text;
        size_t length;
    } cases[] = {
        {"%s-%5d%%", 9, "ab-    7%", 9},
        {"%s-%5d%%", 8, "", 9},
        {"%s-%5d%%", 0, "", 9},
        {"%s%1048576d", 10, "", 1048578},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLength);
        String text = "old";
        EXPECT_EQ(FormatWithin(c.format, {"ab", 7}, c.maxLength, text), c.length);
        EXPECT_EQ(text, c.text);
    }
}

// Directives that ask for a long text many times over: a bounded Format counts the widths, precisions and
// string arguments past its bound without writing them, and a cut string argument is not copied whole, so
// this takes no longer than the pattern's length.
TEST(Format, ManyDirectivesCostTheirPatternNotTheirText) {
    constexpr size_t kTimes = 1 << 16;
    const std::vector<TVarRec> args = {String(size_t(1) << 24, 'a'), 7};
    struct Case {
        const char* directive;
        size_t maxLength;
        size_t length;     // of one directive's text
        const char* text;  // of one directive, when it is kept
    } cases[] = {
        {"%1:1048576d", 10, 1 << 20, ""},
        {"%1:.1048576d", 10, 1 << 20, ""},
        {"%0:s", 10, 1 << 24, ""},
        {"%0:.1s", kTimes, 1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directive);
        String text = "old";
        EXPECT_EQ(FormatWithin(Repeated(c.directive, kTimes), args, c.maxLength, text), c.length * kTimes);
        EXPECT_TRUE(text == Repeated(c.text, kTimes));
    }
}

}  // namespace
