// Tests of the format controller: parsing the locale's formats, the masks and display formats made from
// them, the currency display format, and the listeners.
#include "editors/kvFormats.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"

namespace {

class kvFormats : public testing::Test {
protected:
    kvFormats() : FScope(Settings()) {}
    static TFormatSettings Settings() {
        TFormatSettings fs = DefaultFormatSettings();
        fs.ShortDateFormat = "yyyy-M-d";
        fs.LongDateFormat = "yyyy'年'M'月'd'日'";
        fs.ShortTimeFormat = "H:mm";
        fs.LongTimeFormat = "H:mm:ss";
        fs.DateSeparator = '-';
        fs.TimeSeparator = ':';
        fs.TimeAMString = "AM";
        fs.TimePMString = "PM";
        for (Integer m = 0; m < 12; ++m)
            fs.ShortMonthNames[m] = "m" + std::to_string(m + 1);
        return fs;
    }
    static String Describe(const TkvDateTimeFormatInfo& info) {
        String text;
        for (const auto& item : info.Items)
            text += (text.empty() ? "" : ",") + std::to_string(item.Kind) + ":" + item.Data;
        return text;
    }
    TFormatSettingsScope FScope;
};

TEST_F(kvFormats, ParsesFormatsIntoItems) {
    struct Case {
        const char* Format;
        const char* Items;
    } cases[] = {
        {"yyyy-M-d", "1:YYYY,0:-,2:M,0:-,3:D"},
        {"dd/MM/yyyy hh:mm AMPM", "3:DD,9:,2:MM,9:,1:YYYY,0: ,4:12HH,10:,5:NN,0: ,8:AMPM"},
        {"dd dd", "3:DD,0: "},  // a kind occurs once
        {"h:nn am/pm", "4:12H,10:,5:NN,0: ,8:am/pm"},
        {"am/pm dd", "0: ,3:DD"},  // AM/PM without an hour is dropped
        {"c", "1:YYYY,0:-,2:M,0:-,3:D,0: ,4:24H,10:,5:NN,10:,6:SS"},
        {"t", "4:24H,10:,5:NN"},
        {"'d'\"m\"", "0:dm"},
        {"aaaa", "3:DDDD"},
        {"yyyy年M月", "1:YYYY,0:年,2:M,0:月"},
        {"gg yyyy", ""},  // era formats are not supported
        {"", "1:YYYY,0:-,2:M,0:-,3:D,0: ,4:24H,10:,5:NN,10:,6:SS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        TkvDateTimeFormatInfo info;
        ParseDateTimeFormat(c.Format, info);
        EXPECT_EQ(Describe(info), c.Items);
    }
}

TEST_F(kvFormats, ExpandsLocaleFormatsOnlyTwoLevelsDeep) {
    TFormatSettings fs = Settings();
    fs.ShortDateFormat = "ddddd yy";  // expanded inside "c" at the second level, where it adds nothing more
    TFormatSettingsScope scope(fs);
    TkvDateTimeFormatInfo info;
    ParseDateTimeFormat("c", info);
    EXPECT_EQ(Describe(info), "0: ,1:YY,0: ,4:24H,10:,5:NN,10:,6:SS");
}

// The worked example of a "yyyy-M-d" / "H:mm:ss" locale.
TEST_F(kvFormats, BuildsMasksAndDisplayFormats) {
    TkvFormatController controller;
    EXPECT_EQ(controller.DateStandardMask(), "!9999\\-99\\-99;1; ");
    EXPECT_EQ(controller.DateTimeStandardMask(), "!9999\\-99\\-99\\ 99:99:99;1; ");
    EXPECT_EQ(controller.MaskDateDisplayFormat(), "yyyy'-'mm'-'dd");
    EXPECT_EQ(controller.MaskDateTimeDisplayFormat(), "yyyy'-'mm'-'dd' 'hh:nn:ss");
    EXPECT_EQ(BuildRegExprMask(controller.ParsedDateFormat(), true),
              "\\d\\d\\d\\d'-'((0?[1-9]|1[012])|('m1'|'m2'|'m3'|'m4'|'m5'|'m6'|'m7'|'m8'|'m9'|'m10'|'m11'|'m12'))"
              "'-'([012]?[1-9]|[123]0|31)");
    EXPECT_EQ(BuildRegExprMask(controller.ParsedTimeFormat(), false), "([01]?\\d|2[0-3])\\:[0-5]?\\d\\:[0-5]?\\d");
    EXPECT_EQ(controller.DateRegExprMask().rfind("(\\d\\d\\d\\d'-'", 0), 0u);
    EXPECT_NE(controller.DateTimeRegExprMask().find("' '(([01]?\\d|2[0-3])"), String::npos);
    EXPECT_EQ(controller.DateInputFormat(), "yyyy-MM-dd");
    EXPECT_EQ(TkvFormatController::GetFormatLength(controller.ParsedDateFormat()), 10);

    TkvDateTimeFormatInfo twelve;
    ParseDateTimeFormat("hh:mm A/P", twelve);
    EXPECT_EQ(BuildRegExprMask(twelve, false), "(0?[1-9]|1[012])\\:[0-5]?\\d' '(A|P)?");
    EXPECT_EQ(BuildStandardMask(twelve), "!99:99\\ c;1; ");
    TkvDateTimeFormatInfo era;
    ParseDateTimeFormat("g", era);
    EXPECT_EQ(BuildStandardMask(era), "");
    EXPECT_EQ(BuildMaskDisplayFormat(era), "");
}

// Localized words and literals may hold a quote: the masks double it, the display format takes the other quote.
TEST_F(kvFormats, QuotesInsideLocalizedWordsAreDoubled) {
    TFormatSettings fs = Settings();
    fs.ShortMonthNames[0] = "ja'n";
    fs.TimeAMString = "a'm";
    TFormatSettingsScope scope(fs);
    TkvDateTimeFormatInfo date, time;
    ParseDateTimeFormat("d MMM \"o'c\"", date);
    EXPECT_NE(BuildRegExprMask(date, true).find("'ja''n'|'m2'"), String::npos);
    EXPECT_NE(BuildRegExprMask(date, true).find("' o''c'"), String::npos);
    EXPECT_NE(BuildMaskDisplayFormat(date).find("\" o'c\""), String::npos);
    ParseDateTimeFormat("h:nn ampm", time);
    EXPECT_NE(BuildRegExprMask(time, false).find("('a''m'|'PM')?"), String::npos);
}

TEST_F(kvFormats, MeasuresAndLocatesItemsOfFormattedText) {
    TkvDateTimeFormatInfo info;
    ParseDateTimeFormat("hh:mm ampm", info);
    EXPECT_EQ(TkvFormatController::GetFormatLength(info), 8);
    TkvFormatItemPlace place;
    EXPECT_FALSE(TkvFormatController::FindFormatItemAt(info, 0, place));
    ASSERT_TRUE(TkvFormatController::FindFormatItemAt(info, 8, place));
    EXPECT_EQ(place.Kind, fikAMPM);
    EXPECT_EQ(place.Start, 7);
    EXPECT_EQ(place.AMPMKind, 2);
    EXPECT_FALSE(TkvFormatController::FindFormatItemAt(info, 9, place));
    TFormatSettings wide = Settings();
    wide.TimeAMString = "上午";
    wide.TimePMString = "下午";
    TFormatSettingsScope scope(wide);
    EXPECT_EQ(TkvFormatController::GetFormatLength(info), 10);
}

TEST_F(kvFormats, BuildsTheCurrencyDisplayFormat) {
    struct Case {
        const char* Symbol;
        Byte Decimals, Position, Negative;
        const char* Expected;
    } cases[] = {
        {"$", 2, 0, 1, "$,0.00;-$,0.00"},
        {"kr.", 2, 3, 8, ",0.00 kr'.';-,0.00 kr'.'"},
        {"元", 0, 0, 0, "元,0.;(元,0.)"},
        {"", 2, 0, 5, ";-,0.00"},
        {"$", 2, 9, 16, ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        TFormatSettings fs = Settings();
        fs.CurrencyString = c.Symbol;
        fs.CurrencyDecimals = c.Decimals;
        fs.CurrencyFormat = c.Position;
        fs.NegCurrFormat = c.Negative;
        TFormatSettingsScope scope(fs);
        EXPECT_EQ(BuildCurrencyDisplayFormat(), c.Expected);
    }
}

struct TRecordingListener : IkvFormatListener {
    std::vector<String>* Log;
    String Name;
    TRecordingListener(std::vector<String>* log, String name) : Log(log), Name(std::move(name)) {}
    virtual ~TRecordingListener() = default;
    void FormatChanged() override { Log->push_back(Name + ".FormatChanged"); }
};

struct TClockListener : TRecordingListener, IkvTimeChangeListener {
    using TRecordingListener::TRecordingListener;
    void TimeChanged() override { Log->push_back(Name + ".TimeChanged"); }
};

TEST_F(kvFormats, TellsListenersInRegistrationOrder) {
    TkvFormatController controller;
    std::vector<String> log;
    TRecordingListener a(&log, "A");
    TClockListener b(&log, "B");
    controller.AddListener(&a);
    controller.AddListener(&b);
    controller.AddListener(&a);
    TFormatSettings changed = Settings();
    changed.ShortDateFormat = "d/M/yyyy";
    TFormatSettingsScope scope(changed);
    controller.RegionalSettingsChanged();
    controller.SystemTimeChanged();
    EXPECT_EQ(log, (std::vector<String>{"A.FormatChanged", "B.FormatChanged", "B.TimeChanged"}));
    EXPECT_EQ(controller.DateInputFormat(), "dd/MM/yyyy");
    EXPECT_EQ(controller.FirstWeekDay(), 1);  // without the system half the week starts on Monday
    controller.RemoveListener(&a);
    controller.RemoveListener(&b);
    EXPECT_EQ(controller.ListenerCount(), 0);
}

}  // namespace
