// Tests of the date utilities: smart words against a fixed clock, text conversions, and calendar
// arithmetic.
#include "editors/kvDateUtils.h"

#include <gtest/gtest.h>

#include "editors/kvClasses.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"

namespace {

TDateTime gNow = 0;
TDateTime FixedNow() { return gNow; }

class kvSmartDates : public testing::Test {
protected:
    void SetUp() override {
        gNow = EncodeDate(2006, 12, 20) + EncodeTime(10, 30, 0, 0);  // a Wednesday
        SetClockHook(&FixedNow);
    }
    void TearDown() override { SetClockHook(nullptr); }
    static TDateTime Day(Word y, Word m, Word d) { return EncodeDate(y, m, d); }
};

TEST_F(kvSmartDates, WordsYieldTheirDays) {
    struct Case {
        const char* Text;
        TDateTime Expected;
    } cases[] = {
        {"today", Day(2006, 12, 20)},
        {" Today ", Day(2006, 12, 20)},
        {"todayx", Day(2006, 12, 20)},
        {"today+", Day(2006, 12, 20)},
        {"TODAY+3", Day(2006, 12, 23)},
        {"today + 12345", Day(2006, 12, 20) + 12345},
        {"yesterday", Day(2006, 12, 19)},
        {"tomorrow x", Day(2006, 12, 21)},
        {"Wednesday", Day(2006, 12, 20)},
        {"Tuesday", Day(2006, 12, 26)},
        {"first", Day(2006, 12, 17)},
        {"seventh", Day(2006, 12, 23)},
        {"bom", Day(2006, 12, 1)},
        {"eom-1", Day(2006, 12, 30)},
        {"now", gNow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TDateTime value = 0;
        ASSERT_TRUE(SmartTextToDate(c.Text, value));
        EXPECT_DOUBLE_EQ(value, c.Expected);
    }
    TDateTime untouched = 1;
    EXPECT_FALSE(SmartTextToDate("2006-12-20", untouched));
    EXPECT_EQ(untouched, 1);
    gNow = EncodeDate(2008, 2, 10);
    TDateTime eom = 0;
    ASSERT_TRUE(SmartTextToDate("eom", eom));
    EXPECT_DOUBLE_EQ(eom, Day(2008, 2, 29));
}

// With translated words, a word is never hidden by a shorter word that is its prefix.
TEST_F(kvSmartDates, LongerWordsAreTriedFirst) {
    gkvSourceTexts = new TStringList;
    gkvTranslatedTexts = new TStringList;
    gkvSourceTexts->Add("today");
    gkvTranslatedTexts->Add("t");
    gkvSourceTexts->Add("tomorrow");
    gkvTranslatedTexts->Add("to");
    gkvResStringLoadHook = &LoadLocalizedResString;
    TDateTime value = 0;
    EXPECT_TRUE(SmartTextToDate("to", value));
    EXPECT_DOUBLE_EQ(value, Day(2006, 12, 21));
    EXPECT_TRUE(SmartTextToDate("t+1", value));
    EXPECT_DOUBLE_EQ(value, Day(2006, 12, 21));
    gkvResStringLoadHook = nullptr;
    FreeAndNil(gkvSourceTexts);
    FreeAndNil(gkvTranslatedTexts);
}

TEST_F(kvSmartDates, RegularExpressionAcceptsTheExpressionOrAWordWithADayCount) {
    String expression = "\\d";
    BuildSmartInputRegExpr(expression, false);
    EXPECT_EQ(expression,
              "(\\d)|('today'|'yesterday'|'tomorrow'|'Sunday'|'Monday'|'Tuesday'|'Wednesday'|'Thursday'|'Friday'|"
              "'Saturday'|'first'|'second'|'third'|'fourth'|'fifth'|'sixth'|'seventh'|'bom'|'eom')"
              "((\\+|-)\\d(\\d(\\d\\d?)?)?)?");
    // A translated word with a quote stays one literal.
    gkvSourceTexts = new TStringList;
    gkvTranslatedTexts = new TStringList;
    gkvSourceTexts->Add("today");
    gkvTranslatedTexts->Add("aujourd'hui");
    gkvResStringLoadHook = &LoadLocalizedResString;
    String translated = "\\d";
    BuildSmartInputRegExpr(translated, false);
    EXPECT_EQ(translated.find("('aujourd''hui'|'yesterday'"), String("(\\d)|").size());
    gkvResStringLoadHook = nullptr;
    FreeAndNil(gkvSourceTexts);
    FreeAndNil(gkvTranslatedTexts);
    String withNow = "x";
    BuildSmartInputRegExpr(withNow, true);
    EXPECT_NE(withNow.find("'eom'|'now')"), String::npos);
}

TEST_F(kvSmartDates, TextConversionsAcceptDaysOfYearsOneToNineThousand) {
    TFormatSettings dotted = FormatSettings();
    dotted.DateSeparator = '.';
    dotted.ShortDateFormat = "dd/MM/yyyy";
    TFormatSettingsScope scope(dotted);
    TDateTime value = 0;
    EXPECT_TRUE(TryTextToDateTime("24.12.2006", value));
    EXPECT_DOUBLE_EQ(value, Day(2006, 12, 24));
    EXPECT_TRUE(TryTextToDateTime("tomorrow", value));
    EXPECT_FALSE(TryTextToDateTime("", value));
    EXPECT_FALSE(TryTextToDateTime("31.12.10000", value));
    EXPECT_FALSE(TryTextToDateTime("no date", value));
    EXPECT_EQ(value, NullDate);
    EXPECT_FALSE(TextToDateTimeValue("no date", value));
    EXPECT_EQ(value, NullDate);
    EXPECT_EQ(DateTimeToDisplayText(false, false, NullDate), "");
    EXPECT_EQ(DateTimeToDisplayText(true, true, NullDate), "");
}

TEST(kvCalendarArithmetic, ShiftsMonthsAndClampsDays) {
    struct Case {
        Integer Delta;
        Word Year, Month;
    } shifts[] = {{-1, 2005, 12}, {-13, 2004, 12}, {23, 2007, 12}, {24, 2008, 1}, {0, 2006, 1}};
    for (const Case& c : shifts) {
        SCOPED_TRACE(c.Delta);
        Word year = 2006, month = 1;
        ShiftMonth(year, month, c.Delta);
        EXPECT_EQ(year, c.Year);
        EXPECT_EQ(month, c.Month);
    }
    Word year = 2006, month = 12;
    NextMonth(year, month);
    EXPECT_EQ(year * 100 + month, 200701);
    PreviousMonth(year, month);
    EXPECT_EQ(year * 100 + month, 200612);
    EXPECT_EQ(ClampDayOfMonth(2007, 2, 31), 28);
    EXPECT_EQ(ClampDayOfMonth(2008, 2, 31), 29);
    EXPECT_EQ(ClampDayOfMonth(2008, 2, 0), 1);
    EXPECT_TRUE(IsLeapYearOf(2000));
    EXPECT_FALSE(IsLeapYearOf(1900));
    EXPECT_EQ(TruncWithEpsilon(2.99999999999999), 3);
    EXPECT_EQ(TruncWithEpsilon(-1.5), -1);
    EXPECT_DOUBLE_EQ(TimeOfDayOnly(40000.75), 0.75);
    EXPECT_EQ(GetDatePart(0, EncodeDate(2006, 12, 20)), 2006);
    EXPECT_EQ(GetDatePart(7, EncodeDate(2006, 12, 20)), 20);
}

TEST(kvCalendarArithmetic, TheCalendarsDaysEndAtTheFirstAndLastDayOfItsYears) {
    const TDateTime first = EncodeDate(1, 1, 1), last = EncodeDate(9999, 12, 31);
    ASSERT_EQ(first, kFirstCalendarDay);
    ASSERT_EQ(last, kLastCalendarDay);
    struct Case {
        TDateTime Value;
        bool InRange;
        TDateTime Clamped;
    } cases[] = {
        {first, true, first},
        {first - 0.5, true, first - 0.5},  // noon of the first day (negative dates count their time away from 0)
        {first - 1, false, first},
        {last + 0.99, true, last + 0.99},
        {last + 1, false, last},
        {1e300, false, last},
        {-1e300, false, first},
        {0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(IsCalendarDay(c.Value), c.InRange);
        EXPECT_EQ(ClampToCalendarDays(c.Value), c.Clamped);
    }
    struct Shift {
        TDateTime From;
        Integer Delta;
        TDateTime To;
    } shifts[] = {
        {EncodeDate(2007, 3, 14), -3, EncodeDate(2006, 12, 1)},
        {EncodeDate(1, 2, 10), -3, first},
        {EncodeDate(9999, 10, 5), 6, EncodeDate(9999, 12, 1)},
        {last + 5, -1, EncodeDate(9999, 11, 1)},  // a value past the end counts as its last day
    };
    for (const Shift& c : shifts) {
        SCOPED_TRACE(c.From);
        EXPECT_EQ(ShiftedMonthStart(c.From, c.Delta), c.To);
    }
    // A text past the end is no date, noon of the first day is one.
    TDateTime value = 0;
    EXPECT_TRUE(TryTextToDateTime(DateTimeToStr(first - 0.5), value));
    EXPECT_EQ(value, first - 0.5);
}

}  // namespace
