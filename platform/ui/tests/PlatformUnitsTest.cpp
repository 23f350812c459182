// The class library's start-up steps: while they run, the run-time's hooks reach the services (so a test's
// services answer the run-time too), and the locale's format settings come from the system.
#include "platform/ui/PlatformUnits.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/BroadcastWindow.h"
#include "platform/ui/NotifyWindow.h"
#include "platform/ui/tests/TestServices.h"

namespace {

TEST(PlatformUnits, LocaleFormatSettingsComeFromTheUserLocale) {
    const TFormatSettings s = Services().LocaleFormatSettings();
    EXPECT_EQ(s.DecimalSeparator, '.');
    EXPECT_EQ(s.DateSeparator, '/');
    EXPECT_EQ(s.ShortDateFormat, "yyyy/M/d");
    EXPECT_EQ(s.TimeAMString, "上午");
    EXPECT_EQ(s.LongMonthNames[0], "一月");
    EXPECT_EQ(s.LongDayNames[0], "星期日");  // Sunday first, as the run-time counts
    EXPECT_EQ(s.LongDayNames[1], "星期一");
    EXPECT_EQ(s.CurrencyString, "￥");  // the full-width sign, not "?"
    EXPECT_EQ(s.CurrencyDecimals, 2);
}

class TLocaleServices : public TTestServices {
public:
    Char Decimal = ',';
    TFormatSettings LocaleFormatSettings() override {
        TFormatSettings settings = DefaultFormatSettings();
        settings.DecimalSeparator = Decimal;
        return settings;
    }
};

void SendRegionalChange() { SendMessageW(NotifyWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl")); }

TEST(PlatformUnits, WhileStartedTheRunTimeAsksTheServices) {
    TLocaleServices test;
    TServicesScope scope(test);
    TUnitList units;
    AddPlatformUnits(units);
    units.Start();

    EXPECT_EQ(Now(), 45000.5);
    EXPECT_LT(AnsiCompareText("a", "B"), 0);  // by bytes 'B' would come first
    EXPECT_EQ(AnsiUpperCase("癮a"), "癮A");
    EXPECT_EQ(ExtractFileName(ProgramFileName()), "ui_tests.exe");
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
    ASSERT_NE(NotifyWindow(), nullptr);
    EXPECT_EQ(NotifyWindow(), BroadcastWindow()) << "the notify window is the shared one";

    test.Decimal = ';';
    SendRegionalChange();
    EXPECT_EQ(FormatSettings().DecimalSeparator, ';');
    SetUpdateFormatSettings(false);
    test.Decimal = ':';
    SendRegionalChange();
    EXPECT_EQ(FormatSettings().DecimalSeparator, ';');
    SetUpdateFormatSettings(true);

    units.Finish();
    EXPECT_NE(Now(), 45000.5);
    EXPECT_EQ(NotifyWindow(), nullptr);
    EXPECT_EQ(BroadcastWindow(), nullptr) << "nothing listens once the units have finished";
    EXPECT_EQ(FormatSettings().DecimalSeparator, DefaultFormatSettings().DecimalSeparator);
}

}  // namespace
