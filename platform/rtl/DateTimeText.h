// DateTimeText.h - dates and times as text and back, by the patterns and names of the format
// settings in force. Parsing takes the field order from ShortDateFormat and the locale separators;
// two-digit years fall into the century window around the clock's current year.
#pragma once

#include "platform/rtl/System.h"

// Specifiers: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt am/pm a/p
// ampm, "/" and ":" for the locale separators, '...' and "..." literals. m and mm directly after an
// hour specifier mean minutes; an am/pm specifier makes the hours 12-hour.
String FormatDateTime(const String& format, TDateTime value);
String DateToStr(TDateTime date);       // ShortDateFormat
String TimeToStr(TDateTime time);       // LongTimeFormat
String DateTimeToStr(TDateTime value);  // both; midnight shows the date only

// EConvertError "'%s' is not a valid date" / "... time" / "... date and time".
TDateTime StrToDate(const String& s);
TDateTime StrToTime(const String& s);
TDateTime StrToDateTime(const String& s);
bool TryStrToDate(const String& s, TDateTime& value);
bool TryStrToTime(const String& s, TDateTime& value);
bool TryStrToDateTime(const String& s, TDateTime& value);
