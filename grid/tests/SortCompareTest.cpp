// The sort formats' text comparisons: the automatic choice of a format, numbers with prefixes and
// separators, dates, case rules and where blank cells go.
#include "grid/data/SortCompare.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"

namespace {

TFormatSettings Locale(Char decimal, Char thousand, Char dateSeparator, const char* shortDate) {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = decimal;
    s.ThousandSeparator = thousand;
    s.DateSeparator = dateSeparator;
    s.TimeSeparator = ':';
    s.ShortDateFormat = shortDate;
    return s;
}

Integer Compare(TSortStyle style, String a, String b, const String& prefix = "", const String& suffix = "") {
    return CompareSortTexts(style, a, b, prefix, suffix);
}

TEST(SortCompare, AutomaticStyleComesFromTheFirstText) {
    TFormatSettingsScope scope(Locale('.', ',', '/', "d/M/yyyy"));
    struct Case {
        const char* A;
        const char* B;
        bool CheckBox, IgnoreCase;
        TSortStyle Style;
    } cases[] = {
        {"10", "x", false, false, ssNumeric},
        {"1.5e3", "", false, false, ssNumeric},
        {"a", "b", true, false, ssCheckBox},
        {"abc", "x", false, true, ssAlphaNoCase},
        {"12/3/2020", "1/1/2001", false, false, ssDate},
        {"12/3/2020 10:00", "1/1/2001", false, false, ssDateTime},
        {"1/2", "letters", false, false, ssAlphabetic},  // the second text has no separator
        {"10:30", "9:15", false, false, ssTime},
        {"123/4", "1/2", false, false, ssAlphabetic},  // separator too far in
        {"1/", "1/2", false, false, ssAlphabetic},     // separator last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.A) + " | " + c.B);
        EXPECT_EQ(ResolveAutomaticStyle(c.A, c.B, c.CheckBox, c.IgnoreCase), c.Style);
    }
    EXPECT_EQ(ResolveAlphaNumericStyle(ssAlphaNumeric, "1", "22"), ssNumeric);
    EXPECT_EQ(ResolveAlphaNumericStyle(ssAlphaNumericNoCase, "1", "x"), ssAlphaNoCase);
    EXPECT_EQ(ResolveAlphaNumericStyle(ssDate, "1", "x"), ssDate);
}

TEST(SortCompare, TextRules) {
    TFormatSettingsScope scope(Locale(',', '.', '.', "d.M.yyyy"));
    struct Case {
        TSortStyle Style;
        const char* A;
        const char* B;
        const char* Prefix;
        const char* Suffix;
        Integer Result;
    } cases[] = {
        {ssAlphabetic, "B", "a", "", "", -1},  // byte-wise: upper case first
        {ssAlphaNoCase, "B", "a", "", "", 1},
        {ssAlphaNoCase, "B", "b", "", "", -1},  // equal blind: byte-wise decides
        {ssNumeric, "9", "10", "", "", -1},
        {ssNumeric, "5 %", "40 %", "", " %", -1},
        {ssNumeric, "$5", "$40", "$", "", -1},
        {ssNumeric, "1,5", "1,25", "", "", 1},  // the locale's decimal comma
        {ssNumeric, "x", "y", "", "", 0},       // neither converts
        {ssNumeric, "", "3", "", "", -1},       // an empty cell counts as 0
        {ssFinancial, "1.234,5", "999", "", "", 1},
        {ssDate, "2.1.2020", "1.2.2020", "", "", -1},
        {ssDate, "", "1.2.2020", "", "", -1},
        {ssShortDateEU, "2/1/20", "1/2/20", "", "", -1},
        {ssShortDateUS, "2/1/20", "1/2/20", "", "", 1},
        {ssShortDateUS, "13/45/20", "1/2/20", "", "", -1},  // impossible: counts as 0
        {ssTime, "9:15", "10:00", "", "", -1},
        {ssHTML, "<b>b</b>", "a", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.A) + " | " + c.B);
        EXPECT_EQ(Compare(c.Style, c.A, c.B, c.Prefix, c.Suffix), c.Result);
    }
}

TEST(SortCompare, NumericStripsTheTextsForTheBlankTest) {
    String a = "%", b = "5%";
    CompareSortTexts(ssNumeric, a, b, "", "%");
    EXPECT_EQ(a, "");  // only its suffix: blank for IgnoreBlanks
    EXPECT_EQ(b, "5");
}

TEST(SortCompare, BlanksGoToTheChosenEndInBothDirections) {
    struct Case {
        bool Blank1, Blank2, Descending, Last;
        Integer Result;
    } cases[] = {
        {true, false, false, false, -1}, {true, false, false, true, 1},   {false, true, false, false, 1},
        {false, true, false, true, -1},  {true, false, true, false, 1},   {true, false, true, true, -1},
        {true, true, false, false, 7},   {false, false, true, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Blank1) + std::to_string(c.Blank2) + std::to_string(c.Descending) +
                     std::to_string(c.Last));
        EXPECT_EQ(ApplyBlankPosition(7, c.Blank1, c.Blank2, c.Descending, c.Last), c.Result);
    }
}

}  // namespace
