// kvDateUtils_win.cpp - the locale's short date and time texts through GetDateFormat and GetTimeFormat.
#include "editors/kvDateUtils.h"
#include "editors/kvFormatsWin.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/Win32.h"
#include "platform/ui/WinText.h"

namespace {

SYSTEMTIME ToSystemTime(TDateTime value) {
    Word year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    SYSTEMTIME time{};
    time.wYear = year, time.wMonth = month, time.wDay = day, time.wDayOfWeek = WORD(DayOfWeek(value) - 1);
    time.wHour = hour, time.wMinute = minute, time.wSecond = second, time.wMilliseconds = msec;
    return time;
}

bool LocaleDateText(TDateTime value, bool withTime, String& text) {
    const SYSTEMTIME time = ToSystemTime(value);
    wchar_t buffer[100];
    if (!GetDateFormatW(GetThreadLocale(), 0, &time, nullptr, buffer, 100)) return false;
    text = FromWin(buffer);
    if (withTime && GetTimeFormatW(GetThreadLocale(), 0, &time, nullptr, buffer, 100)) text += " " + FromWin(buffer);
    return true;
}

}  // namespace

void StartKvDateUtilsWin() {
    SetLocaleDateTextHook(&LocaleDateText);
    StartKvDateUtils();
}

void FinishKvDateUtilsWin() {
    FinishKvDateUtils();
    SetLocaleDateTextHook(nullptr);
}
