// DateTime.cpp - day numbers through the proleptic Gregorian calendar; times as milliseconds of the day.
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <ctime>

#include <sys/time.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysConsts.h"

namespace {

constexpr Int64 kMSecsPerDay = 86400000;
constexpr double kFirstDay = -693593;  // 0001-01-01
constexpr double kLastDay = 2958465;   // 9999-12-31

TClockHook gClock = nullptr;

// Days since 1899-12-30 of a civil date (the days-from-civil algorithm, shifted to March-based years).
Int64 DaysFromCivil(Int64 y, unsigned m, unsigned d) {
    y -= m <= 2;
    const Int64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + Int64(doe) - 719468 + 25569;  // 25569: 1970-01-01 as a TDateTime
}

void CivilFromDays(Int64 days, Word& year, Word& month, Word& day) {
    const Int64 z = days - 25569 + 719468;
    const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = Word(doy - (153 * mp + 2) / 5 + 1);
    month = Word(mp < 10 ? mp + 3 : mp - 9);
    year = Word(Int64(yoe) + era * 400 + (month <= 2));
}

// The day number and the milliseconds of the day. A time that rounds up to a whole day moves to the
// next calendar day, which is day + 1 also for negative values (-1.75 is 1899-12-29 18:00).
// Values no calendar can hold split into zeros.
struct TSplit {
    Int64 Day;
    Int64 MSec;
};

TSplit Split(TDateTime value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return TSplit{0, 0};
    const double whole = std::trunc(value);
    TSplit split{Int64(whole), Int64(std::llround(std::fabs(value - whole) * double(kMSecsPerDay)))};
    if (split.MSec >= kMSecsPerDay) {
        split.MSec -= kMSecsPerDay;
        ++split.Day;
    }
    return split;
}

// <chrono> cannot be used: its unit suffixes do not exist in code page 936.
TDateTime SystemNow() {
    timeval now{};
    gettimeofday(&now, nullptr);  // present in both C runtimes, unlike timespec_get
    const std::time_t seconds = now.tv_sec;
    const long msec = long(now.tv_usec / 1000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    const double day = double(DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)));
    const Int64 ms = ((local.tm_hour * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000 + msec;
    return day + double(ms) / double(kMSecsPerDay);
}

bool InRange(double day) { return day >= kFirstDay && day <= kLastDay; }

}  // namespace

const Word MonthDays[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                               {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

TDateTime Now() { return gClock ? gClock() : SystemNow(); }

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
    const TDateTime now = Now();
    return std::fabs(now - std::trunc(now));
}

void SetClockHook(TClockHook hook) { gClock = hook; }

bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > MonthDays[IsLeapYear(year)][month]) return false;
    date = double(DaysFromCivil(year, month, day));
    return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
    if (hour >= 24 || min >= 60 || sec >= 60 || msec >= 1000) return false;
    time = double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(kMSecsPerDay);
    return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) throw EConvertError(LoadResString(SDateEncodeError));
    return date;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
    TDateTime time = 0;
    if (!TryEncodeTime(hour, min, sec, msec, time)) throw EConvertError(LoadResString(STimeEncodeError));
    return time;
}

void DecodeDate(TDateTime date, Word& year, Word& month, Word& day) {
    year = month = day = 0;
    const TSplit split = Split(date);
    if (!InRange(double(split.Day))) return;
    CivilFromDays(split.Day, year, month, day);
}

void DecodeTime(TDateTime time, Word& hour, Word& min, Word& sec, Word& msec) {
    const Int64 ms = Split(time).MSec;
    hour = Word(ms / 3600000);
    min = Word(ms / 60000 % 60);
    sec = Word(ms / 1000 % 60);
    msec = Word(ms % 1000);
}

Integer DayOfWeek(TDateTime date) {
    const Int64 day = Split(date).Day;
    return Integer(((day - 1) % 7 + 7) % 7) + 1;
}

TDateTime IncMonth(TDateTime date, Integer months) {
    Word year, month, day;
    DecodeDate(date, year, month, day);
    if (year == 0) throw EConvertError(LoadResString(SDateEncodeError));
    const Int64 index = Int64(year) * 12 + (month - 1) + months;
    const Int64 newYear = index / 12;
    const Word newMonth = Word(index % 12 + 1);
    if (newYear < 1 || newYear > 9999) throw EConvertError(LoadResString(SDateEncodeError));
    const Word lastDay = MonthDays[IsLeapYear(Word(newYear))][newMonth];
    return ComposeDateTime(EncodeDate(Word(newYear), newMonth, std::min(day, lastDay)), date);
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const double day = std::trunc(date), timeOfDay = std::fabs(time - std::trunc(time));
    return day < 0 ? day - timeOfDay : day + timeOfDay;
}
