// kvDateUtils.h - dates for the date editor, the calendar and the format controller: the smart input
// words ("today", "eom", "monday" ... with an optional +/- day count) and the regular expression that
// accepts them, text to date-time and back, and small calendar arithmetic. Nothing here raises: failed
// conversions answer false, NullDate or an empty text.
#pragma once

#include "platform/rtl/System.h"

// The date that stands for "no date"; shown as an empty text.
constexpr TDateTime NullDate = -700000;

constexpr Integer kSmartInputWordCount = 20;
// The words in index order (today, yesterday, tomorrow, Sunday..Saturday, first..seventh, bom, eom, now),
// localizable; refilled from the resource strings by each call.
void LoadSmartInputWords();
const String& SmartInputWord(Integer index);

// Text as a literal of a regular-expression mask: in quotes, each quote inside doubled (a localized
// word such as a month name may hold one).
String QuoteMaskText(const String& text);
// Turns expression E into "(E)|(word|word...)((\+|-)\d(\d(\d\d?)?)?)?"; "now" only with withNow.
void BuildSmartInputRegExpr(String& expression, bool withNow);
// True with the word's index when text begins with a smart word (without case); longer words first.
bool FindSmartInputWord(const String& text, Byte& index);
bool SmartTextToDate(const String& text, TDateTime& value);
// Smart words first, then the locale's date (and time) conversion; true for days of years 1..9999.
bool TryTextToDateTime(const String& text, TDateTime& value);
// The variant conversion of text; NullDate and false when it fails.
bool TextToDateTimeValue(const String& text, TDateTime& value);
// Masked: the format controller's mask display formats; else DateTimeToLocaleText. NullDate gives "".
String DateTimeToDisplayText(bool masked, bool withTime, TDateTime value);
// The locale's short date, with the time when the value has one; NullDate gives "". The system's text where
// the format settings in force read it back as the value their own text stands for, else their own text, so
// what an editor shows always reads back (TextToDateTimeValue).
String DateTimeToLocaleText(TDateTime value);
// The system's formatting behind DateTimeToLocaleText (the Win32 half installs GetDateFormat/GetTimeFormat);
// without one the run-time's date and time texts are used. Answers false when the system cannot format.
using TkvLocaleDateTextHook = bool (*)(TDateTime value, bool withTime, String& text);
void SetLocaleDateTextHook(TkvLocaleDateTextHook hook);

// The days a calendar shows and picks: 1 January of year 1 to 31 December 9999.
constexpr TDateTime kFirstCalendarDay = -693593, kLastCalendarDay = 2958465;
// True when the day of value (its time of day aside) lies in the calendar's days.
bool IsCalendarDay(TDateTime value);
// A value before the first calendar day becomes that day, one after the last becomes the last day.
TDateTime ClampToCalendarDays(TDateTime value);
// Day 1 of the month of date moved by delta months, held within the first and last calendar months.
TDateTime ShiftedMonthStart(TDateTime date, Integer delta);

void PreviousMonth(Word& year, Word& month);
void NextMonth(Word& year, Word& month);
void ShiftMonth(Word& year, Word& month, Integer delta);
// Selector 0 the year, 1 the month, any other the day.
Integer GetDatePart(Byte selector, TDateTime value);
bool IsLeapYearOf(Integer year);
Integer DaysInMonthOf(Integer year, Integer month);
Integer ClampDayOfMonth(Integer year, Integer month, Integer day);
// The whole part of x moved 1e-11 away from zero first, so a hair below a whole day is not cut back.
Int64 TruncWithEpsilon(double x);
// The time of day of value, decoded and encoded again.
double TimeOfDayOnly(TDateTime value);

void StartKvDateUtils();
void FinishKvDateUtils();
