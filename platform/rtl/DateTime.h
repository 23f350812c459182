// DateTime.h - TDateTime arithmetic: the clock (replaceable, so tests fix "now"), encoding and decoding
// of dates and times, weekdays, leap years and month lengths. A TDateTime counts days since 1899-12-30;
// the fraction is the time of day, for dates before that day too. Texts are in DateTimeText.h.
#pragma once

#include "platform/rtl/System.h"

// Local date and time now, through the clock hook when one is set.
TDateTime Now();
TDateTime Date();  // today, time part zero
TDateTime Time();  // the time of day, date part zero

// Installs (or, with null, removes) the clock Now reads instead of the system clock.
using TClockHook = TDateTime (*)();
void SetClockHook(TClockHook hook);

bool IsLeapYear(Word year);
// Month lengths by [IsLeapYear(year)][month]; entry 0 of each row is 0.
extern const Word MonthDays[2][13];

// Years 1 to 9999; EConvertError "Invalid argument to date encode" / "... time encode" on bad parts.
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);
// Values outside years 1 to 9999 decode to zeros. Times are rounded to the millisecond; a time that
// rounds up to midnight belongs to the next day.
void DecodeDate(TDateTime date, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec);

// 1 = Sunday ... 7 = Saturday.
Integer DayOfWeek(TDateTime date);
// The same day months later, clamped to the length of the new month; the time of day is kept.
TDateTime IncMonth(TDateTime date, Integer months = 1);
// The day of date at the time of day of time, as one value (before 1899-12-30 the time counts away from zero).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
