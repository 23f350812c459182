// Tests of the grid's text helpers: cell and number kinds, number normalising, references, quoting,
// line-break encodings, dates and wide text inside 8-bit cell texts.
#include "celltext/LxUtil.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

namespace {

TFormatSettings Locale(Char decimal, Char thousand, Char dateSeparator) {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = decimal;
    s.ThousandSeparator = thousand;
    s.DateSeparator = dateSeparator;
    return s;
}

TEST(LxUtil, CellTextKinds) {
    const String wideFormula = EncodeWideCellText(u"=A1");
    struct Case {
        String Text;
        bool Html;
        Integer Kind;
    } cases[] = {
        {"", true, ctkPlain},
        {"=A1", false, ctkFormula},
        {"<b>x</b>", true, ctkHTML},
        {"<b>x", true, ctkPlain},  // the tests are case-sensitive
        {"<B>x", true, ctkHTML},
        {"<B>x", false, ctkPlain},
        {"{\\rtf1 x}", true, ctkRichText},
        {EncodeWideCellText(u"\u4E2D"), true, ctkWideText},
        {EncodeWideCellText(u"\u4E2D="), true, ctkWideText},
        {wideFormula, true, ctkFormula},
        {EncodeWideCellText(u"="), true, ctkFormula},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CellTextKind(c.Text, c.Html), c.Kind);
    }
}

TEST(LxUtil, NumberTextKinds) {
    struct Case {
        const char* Text;
        Integer Kind;
    } cases[] = {
        {"-12", ntkInteger},        {"-", ntkInteger},        {"1-2", ntkNotNumber},   {"1,234.5", ntkFloat},
        {"1,234,567", ntkFloat},    {"1,23,4", ntkNotNumber}, {"1.2.3", ntkNotNumber}, {"1.5E-3", ntkScientific},
        {"-1.5e-3", ntkScientific}, {"E5", ntkNotNumber},     {"1E", ntkNotNumber},    {"1E+", ntkNotNumber},
        {"1E5E", ntkNotNumber},     {"+5", ntkNotNumber},     {"", ntkNotNumber},      {"--1", ntkNotNumber},
        {"1,5E3", ntkNotNumber},    {"12a", ntkNotNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(NumberTextKind(c.Text), c.Kind);
    }
}

TEST(LxUtil, NumberKindsAndNormalisingFollowTheLocale) {
    TFormatSettingsScope german(Locale(',', '.', '.'));
    EXPECT_EQ(NumberTextKind("1.234,5"), ntkFloat);
    EXPECT_EQ(NumberTextKind("1,2,3"), ntkNotNumber);
    EXPECT_EQ(NormalizeNumberText("1.234,50 EUR"), "1234.50");
}

TEST(LxUtil, NormalizeNumberText) {
    struct Case {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"(1,234.50)", "-1234.50"},
        {"$ -12", "-12"},
        {"12 kg", "12"},
        {"1.5e-3", "1.5e-3"},
        {"abE5", "E5"},
        {"x", ""},  // a single character is never stripped; here it ends the number
        {"", ""},
        {"-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(NormalizeNumberText(c.Text), c.Expected);
    }
}

TEST(LxUtil, ClampToLimits) {
    struct Case {
        Integer Value, Low, High, Expected;
    } cases[] = {
        {5, 10, 20, 10},  {25, 10, 20, 20}, {25, 0, 0, 25},   {-5, 0, 20, -5},
        {15, 10, 20, 15}, {7, 7, 7, 7},     {15, 20, 10, 10},  // both apply: the high limit wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " in " << c.Low << ".." << c.High);
        EXPECT_EQ(ClampToLimits(c.Value, c.Low, c.High), c.Expected);
    }
}

TEST(LxUtil, ParseRCReference) {
    struct Case {
        const char* Text;
        bool Ok;
        Integer Col, Row;
    } cases[] = {
        {"r12c3", true, 3, 12}, {"R1C10", true, 10, 1}, {"R12", false, 0, 0},   {"RxC3", false, 0, 0},
        {"R1C", false, 0, 0},   {"C1R2", false, 0, 0},  {"R1C2x", false, 0, 0}, {"R99999999999C1", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Integer col = 0, row = 0;
        EXPECT_EQ(ParseRCReference(c.Text, col, row), c.Ok);
        EXPECT_EQ(col, c.Col);
        EXPECT_EQ(row, c.Row);
    }
}

TEST(LxUtil, UrlsAndLinks) {
    struct Case {
        const char* Text;
        const char* Stripped;
    } cases[] = {{"mailto:someone", "someone"}, {"x://y", "y"}, {"http://a/b://c", "a/b://c"}, {"plain", "plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        String text = c.Text;
        StripURLScheme(text);
        EXPECT_EQ(text, c.Stripped);
        EXPECT_EQ(IsURLText(c.Text), String(c.Text) != c.Stripped);
    }

    String text = "see ID:AB-12/X?a";
    ASSERT_TRUE(HighlightText(text, "ID:"));
    EXPECT_EQ(text, "see <a href=\"ID:AB-12/X\">ID:AB-12/X</a>?a");
    text = "a<b> id:7 c";
    ASSERT_TRUE(HighlightText(text, "ID:"));
    EXPECT_EQ(text, "a&lt;b&gt; <a href=\"id:7\">id:7</a> c");
    text = "no link";
    EXPECT_FALSE(HighlightText(text, "ID:"));
    EXPECT_EQ(text, "no link");
}

TEST(LxUtil, QuotedFieldsAndSplitting) {
    EXPECT_EQ(UndoubleChar('"', "\"\"a\""), "\"a");
    EXPECT_EQ(UndoubleChar('"', "abc"), "abc");
    EXPECT_EQ(UndoubleChar('"', "\"\"\""), "\"");

    struct Case {
        const char* Text;
        Integer Found, Count;
    } cases[] = {
        {"a\"\"b\"c", 5, 1},                    // the doubled quote is text; the single one closes
        {"ab\"", 3, 1},      {"ab\"\"", 4, 1},  // a run at the end counts, whatever its length
        {"\"a\"", 1, 2},     {"abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FindCharUnquoted('"', c.Text), c.Found);
        EXPECT_EQ(CountCharUnquoted('"', c.Text), c.Count);
    }

    String text = "key=>value";
    EXPECT_EQ(SplitHead(text, "=>"), "key");
    EXPECT_EQ(text, ">value");  // only the delimiter's first character goes
    text = "none";
    EXPECT_EQ(SplitHead(text, ";"), "");
    EXPECT_EQ(text, "none");
}

TEST(LxUtil, LineBreakEncodingsRoundTrip) {
    const String text("a\r\nb\0c", 6);
    const String stored = EncodeLineBreaks(text);
    EXPECT_EQ(stored, String("a\x09\x08"
                             "b\x01"
                             "c"));
    EXPECT_EQ(DecodeLineBreaks(stored, true), text);
    EXPECT_EQ(DecodeLineBreaks(stored, false), "a");
    EXPECT_EQ(EncodeLineBreaks(String("a\0b", 3)), String("a\0b", 3));  // only texts with a CR are encoded

    String cell = "a\r\nb";
    LinesToCellText(cell);
    EXPECT_EQ(cell,
              "\"a\x0B"
              "b\"");
    CellBreaksToLines(cell);
    EXPECT_EQ(cell, "\"a\r\nb\"");

    String tildes = "a~b";
    TildesToLines(tildes);
    EXPECT_EQ(tildes, "a\r\nb");
    tildes = "^";
    TildesToLines(tildes);
    EXPECT_EQ(tildes, "");
    tildes = "\x81\x7E~";  // a double-byte character whose trail byte is "~"
    TildesToLines(tildes);
    EXPECT_EQ(tildes, "\x81\x7E\r\n");
    EXPECT_EQ(ExpandNewlineEscapes("a\\nb"), "a\rb");
    EXPECT_EQ(ExpandNewlineEscapes("\x81\\n"), "\x81\\n");
    EXPECT_EQ(CRToLF("a\rb\r"), "a\nb\n");
}

TEST(LxUtil, CutFirstLine) {
    String text = "one\r\ntwo\rthree";
    EXPECT_EQ(CutFirstLine(text, true), "one");
    EXPECT_EQ(text, "two\rthree");
    EXPECT_EQ(CutFirstLine(text, false), "two");
    EXPECT_EQ(text, "");
    text = "single";
    EXPECT_EQ(CutFirstLine(text, true), "single");
    EXPECT_EQ(text, "");
    EXPECT_EQ(LineCountOf("a\rb\rc", true), 3);
    EXPECT_EQ(LineCountOf("a\rb\rc", false), 1);
}

TEST(LxUtil, ProperCaseText) {
    struct Case {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"JOHN o'BRIEN-SMITH", "John O'Brien-Smith"},
        {"mcdonald", "McDonald"},
        {"ronald mcdonald", "Ronald McDonald"},
        {"henry ii", "Henry II"},
        {"henry iii", "Henry III"},
        {"\x81\x61x yz", "\x81\x61x Yz"},  // the trail byte 0x61 of a double-byte character stays
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ProperCaseText(c.Text), c.Expected);
    }
}

TEST(LxUtil, ParseDates) {
    struct Case {
        const char* Text;
        bool MonthFirst;
        Word Year, Month, Day;  // year 0: no date
    } cases[] = {
        {"5.2.03", false, 2003, 2, 5},  {"2/5/2003", true, 2003, 2, 5},  // a four-digit year stands as written
        {"2/5/1899", true, 1899, 2, 5}, {"2/5/99", true, 1999, 2, 5},   {"2/5/25", true, 2025, 2, 5},
        {"2/5/26", true, 1926, 2, 5},   {"5-2-0", false, 2000, 2, 5},   {"5-2", false, 0, 0, 0},
        {"5/2.03", false, 0, 0, 0},  // the second separator must match the first
        {"a/2/03", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TDateTime date = c.MonthFirst ? ParseDateMDY(c.Text) : ParseDateDMY(c.Text);
        EXPECT_EQ(date, c.Year == 0 ? 0 : EncodeDate(c.Year, c.Month, c.Day));
    }
    EXPECT_THROW(ParseDateDMY("31.2.2003"), EConvertError);
    EXPECT_THROW(ParseDateMDY("13/1/2003"), EConvertError);
    EXPECT_THROW(ParseDateMDY("1/1/99999"), EConvertError);
}

TEST(LxUtil, ShiftDate) {
    const TDateTime jan31 = EncodeDate(2003, 1, 31) + 0.25;
    struct Case {
        Integer Years, Months, Days;
        TDateTime Date, Expected;
    } cases[] = {
        {0, 0, 3, jan31, jan31 + 3},
        {0, 1, 0, jan31, EncodeDate(2003, 2, 28) + 0.25},  // the day is clamped to February
        {0, 13, 0, jan31, EncodeDate(2004, 2, 29) + 0.25},
        {0, -2, 0, jan31, EncodeDate(2002, 11, 30) + 0.25},
        {0, -25, 0, EncodeDate(2003, 1, 15), EncodeDate(2000, 12, 15)},
        {1, 0, 0, EncodeDate(2004, 2, 29), EncodeDate(2005, 2, 28)},
        {0, 1, 1, jan31, jan31 + 7},  // mixed steps use the step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Years << "y " << c.Months << "m " << c.Days << "d");
        EXPECT_EQ(ShiftDate(c.Years, c.Months, c.Days, 7, c.Date), c.Expected);
    }
    EXPECT_THROW(ShiftDate(0, 12 * 9000, 0, 0, jan31), EConvertError);
    EXPECT_THROW(ShiftDate(1000000000, 0, 0, 0, jan31), EConvertError);
}

TEST(LxUtil, HasTwoDateSeparators) {
    TFormatSettingsScope dotted(Locale('.', ',', '.'));
    EXPECT_TRUE(HasTwoDateSeparators("1.2.3"));
    EXPECT_FALSE(HasTwoDateSeparators(".2.3"));
    EXPECT_FALSE(HasTwoDateSeparators("1..3"));
    EXPECT_FALSE(HasTwoDateSeparators("1.2"));
}

TEST(LxUtil, WideTextInsideCellText) {
    const String encoded = EncodeWideCellText(u"\u4E2D");
    EXPECT_EQ(encoded, String("|\\\x4E\x2D"));
    EXPECT_EQ(DecodeWideCellText(encoded), u"\u4E2D");
    const WideString mixed = u"a\u00FF\u0100\uFFFF";
    EXPECT_EQ(DecodeWideCellText(EncodeWideCellText(mixed)), mixed);
    EXPECT_EQ(DecodeWideCellText(encoded + "\x41"), u"\u4E2D");  // an odd last byte is ignored
    EXPECT_EQ(DecodeWideCellText("接地"), u"\u63A5\u5730");      // plain text comes from code page 936

    EXPECT_EQ(WidePos(u"b", u"abc"), 2);
    EXPECT_EQ(WidePos(u"", u"abc"), 0);
    EXPECT_EQ(WidePos(u"abcd", u"abc"), 0);
    EXPECT_EQ(WidePos(u"x", u"abc"), 0);
}

TEST(LxUtil, CharacterClasses) {
    TFormatSettingsScope german(Locale(',', '.', '.'));
    for (Char c : String("0123456789Ee,.")) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(IsNumberChar(c));
        EXPECT_TRUE(IsSignedNumberChar(c));
    }
    EXPECT_FALSE(IsNumberChar('+'));
    EXPECT_TRUE(IsSignedNumberChar('+'));
    EXPECT_TRUE(IsFloatChar('.'));
    EXPECT_FALSE(IsFloatChar(','));
    EXPECT_TRUE(IsMinusOrDigit('-'));
    EXPECT_FALSE(IsDigitChar('a'));
    EXPECT_TRUE(CellInGridRect(1, 1, 3, 3, 3, 1));
    EXPECT_FALSE(CellInGridRect(1, 1, 3, 3, 4, 1));
    EXPECT_EQ(PosUpper("BC", "abc"), 2);
    Integer pos = -1;
    EXPECT_EQ(PosOut("c", "abc", pos), 3);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(FindCharPos('z', "abc", pos), 0);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(CountChar('a', "banana"), 3);
    String filled = "abc";
    FillWithChar(filled, '*');
    EXPECT_EQ(filled, "***");
}

}  // namespace
