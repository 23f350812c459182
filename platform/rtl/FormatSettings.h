// FormatSettings.h - the locale facts every number, currency and date routine reads: separators,
// date and time patterns, names, currency layout. One current record, read at every call; the Win32
// layer fills it from the user locale, tests replace it. Filling it from the system is not done here.
#pragma once

#include <array>

#include "platform/rtl/System.h"

struct TFormatSettings {
    Char DecimalSeparator;
    Char ThousandSeparator;
    Char DateSeparator;
    Char TimeSeparator;
    Char ListSeparator;
    String ShortDateFormat;
    String LongDateFormat;
    String ShortTimeFormat;
    String LongTimeFormat;
    String TimeAMString;
    String TimePMString;
    std::array<String, 12> ShortMonthNames;  // January first
    std::array<String, 12> LongMonthNames;
    std::array<String, 7> ShortDayNames;  // Sunday first
    std::array<String, 7> LongDayNames;
    String CurrencyString;
    Byte CurrencyFormat;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    Byte NegCurrFormat;   // 0 .. 15, the layouts of the Windows locale setting
    Byte CurrencyDecimals;
    Word TwoDigitYearCenturyWindow;  // 0: two-digit years belong to the current century
};

// The portable defaults, modelled on what a Simplified Chinese Windows reports.
TFormatSettings DefaultFormatSettings();

// The record in force. Callers read it at every use and never keep a copy.
const TFormatSettings& FormatSettings();
// Replaces the record in force (Win32 locale start-up and WM_SETTINGCHANGE, tests).
void SetFormatSettings(const TFormatSettings& settings);

// Puts a record in force for the life of the object and restores the previous one afterwards.
class TFormatSettingsScope {
public:
    explicit TFormatSettingsScope(const TFormatSettings& settings);
    ~TFormatSettingsScope();
    TFormatSettingsScope(const TFormatSettingsScope&) = delete;
    TFormatSettingsScope& operator=(const TFormatSettingsScope&) = delete;

private:
    TFormatSettings FSaved;
};
