#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/tests/RescanningFormats.h"
#include "tools/testing/Mutations.h"

namespace {

// The clock stands at 2026-03-15 14:05:09.045 for every test here.
TDateTime FixedNow() { return EncodeDate(2026, 3, 15) + EncodeTime(14, 5, 9, 45); }

class DateTimeTest : public testing::Test {
protected:
    void SetUp() override { SetClockHook(FixedNow); }
    void TearDown() override { SetClockHook(nullptr); }
};

TFormatSettings UsLocale() {
    TFormatSettings s = DefaultFormatSettings();
    s.DateSeparator = '/';
    s.ShortDateFormat = "m/d/yyyy";
    s.LongDateFormat = "dddd, mmmm dd, yyyy";
    s.ShortTimeFormat = "h:mm AMPM";
    s.LongTimeFormat = "h:mm:ss AMPM";
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return s;
}

TFormatSettings GermanLocale() {
    TFormatSettings s = DefaultFormatSettings();
    s.DateSeparator = '.';
    s.ShortDateFormat = "dd.mm.yyyy";
    s.DecimalSeparator = ',';
    return s;
}

TEST_F(DateTimeTest, EncodeAndDecodeRoundTrip) {
    struct Case {
        Word y, m, d;
        double serial;
        int weekday;
    } cases[] = {
        {1899, 12, 30, 0, 7},  {1900, 1, 1, 2, 2},         {2000, 2, 29, 36585, 3},
        {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6}, {1899, 12, 29, -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
        Word y, m, d;
        DecodeDate(c.serial < 0 ? c.serial - 0.75 : c.serial + 0.75, y, m, d);  // the time counts away from 0
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
        EXPECT_EQ(DayOfWeek(c.serial), c.weekday);
    }
    Word h, n, s, ms;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
    DecodeTime(-1.25, h, n, s, ms);  // 1899-12-29 06:00: the fraction counts forward
    EXPECT_EQ(h, 6);
}

TEST_F(DateTimeTest, TimeRoundingUpToMidnightMovesToTheNextDay) {
    const TDateTime almost = EncodeDate(2024, 2, 28) + 0.99999999999;
    Word y, m, d, h, n, s, ms;
    DecodeDate(almost, y, m, d);
    DecodeTime(almost, h, n, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", almost), "2024-02-29 00:00:00.000");
}

TEST_F(DateTimeTest, InvalidPartsRaise) {
    TDateTime value = 0;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
    EXPECT_FALSE(TryEncodeDate(2023, 13, 1, value));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, value));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, value));
    try {
        EncodeDate(2023, 2, 29);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
    try {
        EncodeTime(1, 60, 0, 0);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to time encode");
    }
}

TEST_F(DateTimeTest, CalendarHelpers) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(MonthDays[0][2], 28);
    EXPECT_EQ(MonthDays[1][2], 29);
    EXPECT_EQ(MonthDays[0][0], 0);
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31)), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -13), EncodeDate(2023, 2, 28));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 11, 15) + 0.5, 2), EncodeDate(2025, 1, 15) + 0.5);
    EXPECT_EQ(IncMonth(EncodeDate(1800, 1, 31) - 0.5), EncodeDate(1800, 2, 28) - 0.5);
    // A day before 1899-12-30 keeps its date with any time of day, also one taken from such a day.
    Word y, m, d;
    DecodeDate(ComposeDateTime(EncodeDate(1752, 9, 14), EncodeDate(1800, 1, 1) - 0.75), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 17520914);
    EXPECT_EQ(ComposeDateTime(EncodeDate(1752, 9, 14) - 0.25, 0.5), EncodeDate(1752, 9, 14) - 0.5);
    EXPECT_EQ(ComposeDateTime(EncodeDate(2024, 5, 6) + 0.9, 2.25), EncodeDate(2024, 5, 6) + 0.25);
    EXPECT_EQ(Now(), FixedNow());
    EXPECT_EQ(Date(), EncodeDate(2026, 3, 15));
    EXPECT_NEAR(Time(), EncodeTime(14, 5, 9, 45), 1e-9);
}

TEST_F(DateTimeTest, FormatDateTimeSpecifiers) {
    const TDateTime when = EncodeDate(2008, 5, 3) + EncodeTime(14, 7, 5, 9);
    const TDateTime morning = EncodeDate(2008, 5, 3) + EncodeTime(0, 30, 0, 0);
    struct Case {
        const char* format;
        TDateTime value;
        const char* text;
    } cases[] = {
        {"yyyy-mm-dd", when, "2008-05-03"},
        {"yyyy'-'mm'-'dd", when, "2008-05-03"},
        {"yyyy/mm/dd", when, "2008-05-03"},  // "/" prints the locale separator
        {"dd.mm.yyyy", when, "03.05.2008"},
        {"d/m/yy", when, "3-5-08"},
        {"hh:mm", when, "14:07"},  // minutes after an hour
        {"h:nn", when, "14:07"},
        {"hh:nn:ss ampm", when, "02:07:05 下午"},
        {"h:nn am/pm", when, "2:07 pm"},
        {"h:nn AM/PM", morning, "12:30 AM"},
        {"h a/p", when, "2 p"},
        {"s.z|s.zzz", when, "5.9|5.009"},
        {"mmm mmmm ddd dddd", when, "五月 五月 星期六 星期六"},
        {"ddddd", when, "2008-5-3"},
        {"dddddd", when, "2008年5月3日"},
        {"c", when, "2008-5-3 14:07:05"},
        {"c", EncodeDate(2008, 5, 3), "2008-5-3"},
        {"t|tt", when, "14:07|14:07:05"},
        {"\"at\" hh 'o''clock'", when, "at 14 oclock"},
        {"yyyy年mm月dd日", when, "2008年05月03日"},  // trail bytes of 年 月 日 are not specifiers
        {"测试 dd", when, "测试 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.text);
    }
}

// A pattern of 128 Ki letters formats as its pieces do one by one (a run of one letter, an hour before an
// am/pm specifier at the far end): each token reads only its own letters, so this takes no longer than the
// text it makes.
TEST_F(DateTimeTest, LongPatternsFormatPieceByPiece) {
    const TDateTime when = EncodeDate(2008, 5, 3) + EncodeTime(14, 7, 5, 9);
    constexpr size_t kLength = 1 << 17;
    struct Case {
        const char* piece;
        const char* tail;
        const char* tailText;
        const char* pieceText;  // when it is not the piece's own text: the tail changes it
    } cases[] = {
        {"dddddd", "", "", nullptr},    // the longest token of one letter
        {"hh", "", "", nullptr},        // hours without an am/pm specifier
        {" ", "", "", nullptr},         // a character that is no specifier
        {"hh ", "am/pm", "pm", "02 "},  // hours with an am/pm specifier at the far end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        const size_t times = kLength / strlen(c.piece);
        const String pieceText = c.pieceText ? String(c.pieceText) : FormatDateTime(c.piece, when);
        const String text = FormatDateTime(Repeated(c.piece, times) + c.tail, when);
        EXPECT_EQ(text.size(), pieceText.size() * times + strlen(c.tailText));
        EXPECT_TRUE(text == Repeated(pieceText, times) + c.tailText);
    }
}

// Seeded patterns of every specifier, quotes, double-byte characters and bytes of both, under a locale without
// and one with am/pm in its layouts: each formats as the rescanning formatter did.
TEST_F(DateTimeTest, PatternsFormatAsTheRescanningFormatterDid) {
    const std::vector<std::string> pieces = {"d",    "dd",  "ddd",  "dddd", "ddddd", "dddddd", "m", "mm",    "mmm",
                                             "mmmm", "y",   "yy",   "yyyy", "h",     "hh",     "H", "n",     "nn",
                                             "s",    "ss",  "z",    "zzz",  "t",     "tt",     "c", "am/pm", "AM/pm",
                                             "a/p",  "A/P", "ampm", "AmPm", "a",     "am",     "/", ":",     "'",
                                             "\"",   " ",   "x",    "年",   "\xB0",  "M",      "D"};
    const TDateTime values[] = {EncodeDate(2008, 5, 3) + EncodeTime(14, 7, 5, 9),
                                EncodeDate(1999, 12, 31) + EncodeTime(0, 30, 0, 120)};
    for (const TFormatSettings& settings : {DefaultFormatSettings(), UsLocale()}) {
        TFormatSettingsScope scope(settings);
        uint64_t state = 74;
        for (int n = 0; n < 2000; ++n) {
            const String format = RandomText(state, pieces, 12);
            for (TDateTime value : values) {
                SCOPED_TRACE(format);
                ASSERT_EQ(FormatDateTime(format, value), RescanningFormatDateTime(format, value));
            }
        }
    }
}

TEST_F(DateTimeTest, TextsFollowTheLocaleInForce) {
    const TDateTime when = EncodeDate(2008, 5, 3) + EncodeTime(14, 7, 5, 0);
    TFormatSettingsScope us(UsLocale());
    EXPECT_EQ(DateToStr(when), "5/3/2008");
    EXPECT_EQ(TimeToStr(when), "2:07:05 PM");
    EXPECT_EQ(DateTimeToStr(when), "5/3/2008 2:07:05 PM");
    EXPECT_EQ(FormatDateTime("dddddd", when), "Saturday, May 03, 2008");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", when), "2008-05-03");
}

TEST_F(DateTimeTest, ParsingUnderTwoLocales) {
    struct Case {
        const TFormatSettings settings;
        const char* text;
        bool ok;
        TDateTime value;
    };
    const TDateTime may3 = EncodeDate(2008, 5, 3);
    const Case cases[] = {
        {DefaultFormatSettings(), "2008-5-3", true, may3},
        {DefaultFormatSettings(), " 2008-05-03 ", true, may3},
        {DefaultFormatSettings(), "08-5-3", true, may3},
        {DefaultFormatSettings(), "80-1-2", true, EncodeDate(1980, 1, 2)},  // window 50 around 2026
        {DefaultFormatSettings(), "5-3", true, EncodeDate(2026, 5, 3)},     // the clock's year
        {DefaultFormatSettings(), "2008-5-3 14:07", true, may3 + EncodeTime(14, 7, 0, 0)},
        {DefaultFormatSettings(), "2008-5-3 下午 2:07:05", true, may3 + EncodeTime(14, 7, 5, 0)},
        {DefaultFormatSettings(), "14:07:05.250", true, EncodeTime(14, 7, 5, 250)},
        {DefaultFormatSettings(), "2008/5/3", false, 0},
        {DefaultFormatSettings(), "2008-2-30", false, 0},
        {DefaultFormatSettings(), "2008-5-3x", false, 0},
        {DefaultFormatSettings(), "25:00", false, 0},
        {DefaultFormatSettings(), "67544-5-3", false, 0},  // no wrap into a valid year
        {DefaultFormatSettings(), "14:07:05.65536", false, 0},
        {DefaultFormatSettings(), "", false, 0},
        {GermanLocale(), "03.05.2008", true, may3},
        {GermanLocale(), "3.5.08 14:07", true, may3 + EncodeTime(14, 7, 0, 0)},
        {GermanLocale(), "3.5.", true, EncodeDate(2026, 5, 3)},
        {GermanLocale(), "2008-05-03", false, 0},
        {UsLocale(), "5/3/2008 2:07 PM", true, may3 + EncodeTime(14, 7, 0, 0)},
        {UsLocale(), "5/3/2008 12:00 am", true, may3},
        {UsLocale(), "13:00 PM", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TFormatSettingsScope scope(c.settings);
        TDateTime value = -1;
        EXPECT_EQ(TryStrToDateTime(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_NEAR(value, c.value, 1e-9);
        }
    }
}

TEST_F(DateTimeTest, ParsingErrorTexts) {
    struct Case {
        TDateTime (*parse)(const String&);
        const char* text;
        const char* message;
    } cases[] = {
        {StrToDate, "2008-5-3 14:00", "'2008-5-3 14:00' is not a valid date"},
        {StrToTime, "2008-5-3", "'2008-5-3' is not a valid time"},
        {StrToDateTime, "soon", "'soon' is not a valid date and time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.parse(c.text);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(StrToDate("2008-5-3"), EncodeDate(2008, 5, 3));
    EXPECT_DOUBLE_EQ(StrToTime("6:30"), 0.2708333333333333);
}

}  // namespace
