// FormatSettings.cpp - the record in force and its portable defaults.
#include "platform/rtl/FormatSettings.h"

namespace {

TFormatSettings& Current() {
    static TFormatSettings settings = DefaultFormatSettings();
    return settings;
}

}  // namespace

// A Simplified Chinese Windows reports a short date "yyyy-M-d" with "-" and a 24-hour time without a
// leading zero; the stored test times use "yyyy-mm-dd" and "-", so the defaults agree with them.
TFormatSettings DefaultFormatSettings() {
    TFormatSettings s;
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ',';
    s.DateSeparator = '-';
    s.TimeSeparator = ':';
    s.ListSeparator = ',';
    s.ShortDateFormat = "yyyy-m-d";
    s.LongDateFormat = "yyyy'年'm'月'd'日'";
    s.ShortTimeFormat = "h:mm";
    s.LongTimeFormat = "h:mm:ss";
    s.TimeAMString = "上午";
    s.TimePMString = "下午";
    s.LongMonthNames = {"一月", "二月", "三月", "四月", "五月",   "六月",
                        "七月", "八月", "九月", "十月", "十一月", "十二月"};
    s.ShortMonthNames = s.LongMonthNames;
    s.LongDayNames = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    s.ShortDayNames = s.LongDayNames;
    s.CurrencyString = "￥";
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 2;
    s.CurrencyDecimals = 2;
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

const TFormatSettings& FormatSettings() { return Current(); }

void SetFormatSettings(const TFormatSettings& settings) { Current() = settings; }

TFormatSettingsScope::TFormatSettingsScope(const TFormatSettings& settings) : FSaved(Current()) {
    SetFormatSettings(settings);
}

TFormatSettingsScope::~TFormatSettingsScope() { SetFormatSettings(FSaved); }
