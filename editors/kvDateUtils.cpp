// kvDateUtils.cpp - smart date words, date conversions and calendar arithmetic.
#include "editors/kvDateUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editors/kvClasses.h"
#include "editors/kvFormats.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace {

KV_RESOURCESTRING(sdxToday, "today")
KV_RESOURCESTRING(sdxYesterday, "yesterday")
KV_RESOURCESTRING(sdxTomorrow, "tomorrow")
KV_RESOURCESTRING(sdxSunday, "Sunday")
KV_RESOURCESTRING(sdxMonday, "Monday")
KV_RESOURCESTRING(sdxTuesday, "Tuesday")
KV_RESOURCESTRING(sdxWednesday, "Wednesday")
KV_RESOURCESTRING(sdxThursday, "Thursday")
KV_RESOURCESTRING(sdxFriday, "Friday")
KV_RESOURCESTRING(sdxSaturday, "Saturday")
KV_RESOURCESTRING(sdxFirst, "first")
KV_RESOURCESTRING(sdxSecond, "second")
KV_RESOURCESTRING(sdxThird, "third")
KV_RESOURCESTRING(sdxFourth, "fourth")
KV_RESOURCESTRING(sdxFifth, "fifth")
KV_RESOURCESTRING(sdxSixth, "sixth")
KV_RESOURCESTRING(sdxSeventh, "seventh")
KV_RESOURCESTRING(sdxBOM, "bom")
KV_RESOURCESTRING(sdxEOM, "eom")
KV_RESOURCESTRING(sdxNow, "now")

const TResourceString* const kWordResources[kSmartInputWordCount] = {
    &sdxToday,    &sdxYesterday, &sdxTomorrow, &sdxSunday, &sdxMonday, &sdxTuesday, &sdxWednesday,
    &sdxThursday, &sdxFriday,    &sdxSaturday, &sdxFirst,  &sdxSecond, &sdxThird,   &sdxFourth,
    &sdxFifth,    &sdxSixth,     &sdxSeventh,  &sdxBOM,    &sdxEOM,    &sdxNow};

enum TSmartWord {
    swToday,
    swYesterday,
    swTomorrow,
    swSunday,
    swSaturday = 9,
    swFirst,
    swSeventh = 16,
    swBOM,
    swEOM,
    swNow
};

constexpr Integer kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// 0001-01-01 and 10000-01-01 as date-time numbers.

std::array<String, kSmartInputWordCount> gWords;
TkvLocaleDateTextHook gLocaleDateTextHook = nullptr;

TDateTime DateOfSmartWord(Integer index) {
    TDateTime today = Date();
    Integer weekday = DayOfWeek(today);  // Sunday = 1
    if (index == swToday) return today;
    if (index == swYesterday) return today - 1;
    if (index == swTomorrow) return today + 1;
    if (index >= swSunday && index <= swSaturday) {
        Integer day = index - swSunday + 1;
        return today + (day >= weekday ? day - weekday : 7 + day - weekday);
    }
    if (index >= swFirst && index <= swSeventh) return today + (index - swFirst + 1 - weekday);
    Word year, month, day;
    DecodeDate(today, year, month, day);
    if (index == swBOM) return EncodeDate(year, month, 1);
    if (index == swEOM) return EncodeDate(year, month, static_cast<Word>(DaysInMonthOf(year, month)));
    return Now();
}

String RuntimeLocaleText(TDateTime value) {
    try {
        return Variant::FromDate(value).AsString();
    } catch (const EVariantError&) {
        return String();
    }
}

// The system's text, where the settings in force read it back as what their own text stands for: a program
// whose settings differ from the system's (another separator, another order) still shows a text it reads.
String SystemTextReadBack(TDateTime value, const String& runtimeText) {
    String text;
    if (!gLocaleDateTextHook || !gLocaleDateTextHook(value, TimeOfDayOnly(value) != 0, text)) return runtimeText;
    TDateTime shown, meant;
    if (!TextToDateTimeValue(text, shown) || !TextToDateTimeValue(runtimeText, meant) || shown != meant)
        return runtimeText;
    return text;
}

Integer gDateUtilsStartCount = 0;

}  // namespace

void LoadSmartInputWords() {
    for (Integer i = 0; i < kSmartInputWordCount; ++i)
        gWords[i] = LoadResStringViaHook(*kWordResources[i]);
}

const String& SmartInputWord(Integer index) { return gWords.at(index); }

String QuoteMaskText(const String& text) {
    String result = "'";
    for (char c : text)
        result += c == '\'' ? String("''") : String(1, c);
    return result + "'";
}

void BuildSmartInputRegExpr(String& expression, bool withNow) {
    LoadSmartInputWords();
    String words;
    for (Integer i = 0; i <= swEOM; ++i)
        words += (i ? "|" : "") + QuoteMaskText(gWords[i]);
    if (withNow) words += "|" + QuoteMaskText(gWords[swNow]);
    expression = "(" + expression + ")|(" + words + ")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
}

bool FindSmartInputWord(const String& text, Byte& index) {
    std::array<Integer, kSmartInputWordCount> order;
    for (Integer i = 0; i < kSmartInputWordCount; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [](Integer a, Integer b) {
        if (gWords[a].size() != gWords[b].size()) return gWords[a].size() > gWords[b].size();
        return AnsiCompareText(gWords[a], gWords[b]) > 0;
    });
    for (Integer i : order) {
        const String& word = gWords[i];
        if (word.empty() || text.size() < word.size()) continue;
        if (AnsiSameText(text.substr(0, word.size()), word)) {
            index = static_cast<Byte>(i);
            return true;
        }
    }
    return false;
}

bool SmartTextToDate(const String& source, TDateTime& value) {
    LoadSmartInputWords();
    String text = Trim(source);
    Byte index;
    if (!FindSmartInputWord(text, index)) return false;
    value = DateOfSmartWord(index);
    String rest = Trim(text.substr(gWords[index].size()));
    if (rest.size() >= 2 && (rest[0] == '+' || rest[0] == '-')) {
        Integer days;
        if (TryStrToInt(Trim(rest.substr(1)), days)) value += rest[0] == '+' ? days : -static_cast<double>(days);
    }
    return true;
}

bool TryTextToDateTime(const String& source, TDateTime& value) {
    try {
        String text = Trim(source);
        if (text.empty()) return false;
        // A dotted date ("24.12.2006") goes to the conversion as it is: the class library's date parsing
        // reads the locale's separator itself and does not take blanks in its place.
        if (!SmartTextToDate(text, value)) value = Variant(text).AsDate();
        return IsCalendarDay(value);
    } catch (const Exception&) {
        value = NullDate;
        return false;
    }
}

bool TextToDateTimeValue(const String& text, TDateTime& value) {
    value = NullDate;
    try {
        value = Variant(text).AsDate();
        return true;
    } catch (const Exception&) {
        value = NullDate;
        return false;
    }
}

String DateTimeToDisplayText(bool masked, bool withTime, TDateTime value) {
    if (value == NullDate) return String();
    if (!masked) return DateTimeToLocaleText(value);
    TkvFormatController& formats = GetFormatController();
    if (withTime) return FormatDateTime(formats.MaskDateTimeDisplayFormat(), value);
    return FormatDateTime(formats.MaskDateDisplayFormat(), static_cast<double>(TruncWithEpsilon(value)));
}

String DateTimeToLocaleText(TDateTime value) {
    if (value == NullDate) return String();
    return SystemTextReadBack(value, RuntimeLocaleText(value));
}

void SetLocaleDateTextHook(TkvLocaleDateTextHook hook) { gLocaleDateTextHook = hook; }

bool IsCalendarDay(TDateTime value) {
    // Compared before the day is cut out, so that no value is too large to cut (NaN is no day either).
    if (!(value > kFirstCalendarDay - 1 && value < kLastCalendarDay + 1)) return false;
    const double day = static_cast<double>(TruncWithEpsilon(value));
    return day >= kFirstCalendarDay && day <= kLastCalendarDay;
}

TDateTime ClampToCalendarDays(TDateTime value) {
    if (IsCalendarDay(value)) return value;
    return value < kFirstCalendarDay ? kFirstCalendarDay : kLastCalendarDay;
}

TDateTime ShiftedMonthStart(TDateTime date, Integer delta) {
    Word year, month, day;
    DecodeDate(static_cast<double>(TruncWithEpsilon(ClampToCalendarDays(date))), year, month, day);
    const Integer index = std::clamp<Integer>(year * 12 + (month - 1) + delta, 12, 9999 * 12 + 11);
    return EncodeDate(static_cast<Word>(index / 12), static_cast<Word>(index % 12 + 1), 1);
}

void PreviousMonth(Word& year, Word& month) {
    if (month == 1) {
        --year;
        month = 12;
    } else {
        --month;
    }
}

void NextMonth(Word& year, Word& month) {
    if (month == 12) {
        ++year;
        month = 1;
    } else {
        ++month;
    }
}

void ShiftMonth(Word& year, Word& month, Integer delta) {
    Integer y = year + delta / 12, m = month + delta % 12;
    if (m < 1) {
        --y;
        m += 12;
    } else if (m > 12) {
        ++y;
        m -= 12;
    }
    year = static_cast<Word>(y);
    month = static_cast<Word>(m);
}

Integer GetDatePart(Byte selector, TDateTime value) {
    Word year, month, day;
    DecodeDate(value, year, month, day);
    return selector == 0 ? year : selector == 1 ? month : day;
}

bool IsLeapYearOf(Integer year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

Integer DaysInMonthOf(Integer year, Integer month) {
    return kDaysPerMonth[month - 1] + (month == 2 && IsLeapYearOf(year) ? 1 : 0);
}

Integer ClampDayOfMonth(Integer year, Integer month, Integer day) {
    return day < 1 ? 1 : std::min(day, DaysInMonthOf(year, month));
}

Int64 TruncWithEpsilon(double x) { return static_cast<Int64>(std::trunc(x >= 0 ? x + 1e-11 : x - 1e-11)); }

double TimeOfDayOnly(TDateTime value) {
    Word hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    return EncodeTime(hour, minute, second, msec);
}

void StartKvDateUtils() { ++gDateUtilsStartCount; }

void FinishKvDateUtils() {
    if (--gDateUtilsStartCount > 0) return;
    for (String& word : gWords)
        word.clear();
}
