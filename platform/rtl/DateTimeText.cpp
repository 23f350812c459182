// DateTimeText.cpp - a formatter that walks the pattern token by token (double-byte characters are
// copied whole, so their trail bytes never read as specifiers) and a scanner for the short date and
// time layouts. The formatter's work is linear in the pattern: a token looks no further into its run
// of letters than its longest form, and whether an am/pm specifier follows a position is read from a
// table built once per pattern.
#include "platform/rtl/DateTimeText.h"

#include <cmath>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/SysConsts.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Patterns such as ShortDateFormat may hold "c" or "ddddd" again; expansion stops at this depth.
constexpr int kMaxNesting = 2;

Char Upper(Char c) { return (c >= 'a' && c <= 'z') ? Char(c - 32) : c; }

bool StartsWithText(const String& s, size_t at, const String& prefix) {
    return !prefix.empty() && at + prefix.size() <= s.size() && SameText(s.substr(at, prefix.size()), prefix);
}

String TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

String Padded(int value, size_t width) {
    String text = std::to_string(value);
    return text.size() < width ? String(width - text.size(), '0') + text : text;
}

class TDateTimeFormatter {
public:
    explicit TDateTimeFormatter(TDateTime value) : FValue(value) {
        DecodeDate(value, FYear, FMonth, FDay);
        DecodeTime(value, FHour, FMin, FSec, FMSec);
    }

    String Run(const String& format, int depth) {
        String out;
        Char lastToken = 0;
        TAmPmAhead amPmAhead(format);
        for (size_t i = 0; i < format.size();) {
            const Char c = format[i];
            if (IsLeadByte(Byte(c)) && i + 1 < format.size()) {
                out.append(format, i, 2);
                i += 2;
                continue;
            }
            Char token = Upper(c);
            if (token == 'M' && lastToken == 'H') token = 'N';
            if (token >= 'A' && token <= 'Z') lastToken = token;
            i = Token(format, i, token, depth, amPmAhead, out);
        }
        return out;
    }

private:
    // Whether an am/pm specifier follows a position of the pattern, which makes the hours before it 12-hour.
    // From a position the search skips quoted text and stops, answering no, at a quote that is never closed.
    // The answers are built from the end in one pass, at the first hour token.
    class TAmPmAhead {
    public:
        explicit TAmPmAhead(const String& format) : FFormat(format) {}

        bool From(size_t i) {
            if (FAhead.empty()) Build();
            return FAhead[i];
        }

    private:
        const String& FFormat;
        std::vector<bool> FAhead;

        bool SpecifierAt(size_t i) const {
            return Upper(FFormat[i]) == 'A' &&
                   (StartsWithText(FFormat, i, "am/pm") || StartsWithText(FFormat, i, "a/p") ||
                    StartsWithText(FFormat, i, "ampm"));
        }

        void Build() {
            FAhead.assign(FFormat.size() + 1, false);
            size_t nextDouble = String::npos, nextSingle = String::npos;  // the next quotes after i
            for (size_t i = FFormat.size(); i-- > 0;) {
                const Char c = FFormat[i];
                if (c == '"' || c == '\'') {
                    size_t& next = c == '"' ? nextDouble : nextSingle;
                    FAhead[i] = next != String::npos && FAhead[next + 1];
                    next = i;
                } else {
                    FAhead[i] = SpecifierAt(i) || FAhead[i + 1];
                }
            }
        }
    };

    TDateTime FValue;
    Word FYear, FMonth, FDay, FHour, FMin, FSec, FMSec;

    // The letters of the token's run, counted up to limit: no token but y and m takes more than six.
    static size_t RunLength(const String& format, size_t i, size_t limit) {
        size_t n = 1;
        while (n < limit && i + n < format.size() && Upper(format[i + n]) == Upper(format[i]))
            ++n;
        return n;
    }

    int Hour12() const { return FHour % 12 == 0 ? 12 : FHour % 12; }

    // Appends one token starting at i and answers the index after it.
    size_t Token(const String& format, size_t i, Char token, int depth, TAmPmAhead& amPmAhead, String& out) {
        const TFormatSettings& fs = FormatSettings();
        const size_t n = RunLength(format, i, token == 'Y' || token == 'M' ? String::npos : 6);
        switch (token) {
            case 'Y':
                out += n <= 2 ? TwoDigits(FYear % 100) : Padded(FYear, 4);
                return i + n;
            case 'M':
                if (n == 1)
                    out += std::to_string(FMonth);
                else if (n == 2)
                    out += TwoDigits(FMonth);
                else if (FMonth >= 1)
                    out += (n == 3 ? fs.ShortMonthNames : fs.LongMonthNames)[FMonth - 1];
                return i + n;
            case 'D':
                return Day(i, n, depth, out);
            case 'H': {
                // An h is neither a quote nor an a: what follows the run is what follows its first letter.
                const int hour = amPmAhead.From(i) ? Hour12() : FHour;
                out += n == 1 ? std::to_string(hour) : TwoDigits(hour);
                return i + std::min<size_t>(n, 2);
            }
            case 'N':
                out += n == 1 ? std::to_string(FMin) : TwoDigits(FMin);
                return i + std::min<size_t>(n, 2);
            case 'S':
                out += n == 1 ? std::to_string(FSec) : TwoDigits(FSec);
                return i + std::min<size_t>(n, 2);
            case 'Z':
                out += n < 3 ? std::to_string(FMSec) : Padded(FMSec, 3);
                return i + (n < 3 ? 1 : 3);
            case 'T':
                Nested(n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, depth, out);
                return i + std::min<size_t>(n, 2);
            case 'C':
                Nested(fs.ShortDateFormat, depth, out);
                if (FHour != 0 || FMin != 0 || FSec != 0 || FMSec != 0) {
                    out += ' ';
                    Nested(fs.LongTimeFormat, depth, out);
                }
                return i + 1;
            case 'A':
                return AmPm(format, i, out);
            case '/':
                out += fs.DateSeparator;
                return i + 1;
            case ':':
                out += fs.TimeSeparator;
                return i + 1;
            case '"':
            case '\'': {
                const size_t close = format.find(format[i], i + 1);
                const size_t end = close == String::npos ? format.size() : close;
                out.append(format, i + 1, end - i - 1);
                return end + 1;
            }
        }
        out += format[i];
        return i + 1;
    }

    size_t Day(size_t i, size_t n, int depth, String& out) {
        const TFormatSettings& fs = FormatSettings();
        const int weekday = DayOfWeek(FValue) - 1;
        switch (std::min<size_t>(n, 6)) {
            case 1:
                out += std::to_string(FDay);
                break;
            case 2:
                out += TwoDigits(FDay);
                break;
            case 3:
                out += fs.ShortDayNames[size_t(weekday)];
                break;
            case 4:
                out += fs.LongDayNames[size_t(weekday)];
                break;
            case 5:
                Nested(fs.ShortDateFormat, depth, out);
                break;
            default:
                Nested(fs.LongDateFormat, depth, out);
                break;
        }
        return i + std::min<size_t>(n, 6);
    }

    size_t AmPm(const String& format, size_t i, String& out) {
        const TFormatSettings& fs = FormatSettings();
        const bool pm = FHour >= 12;
        if (StartsWithText(format, i, "am/pm")) {
            const bool lower = format[i] == 'a';
            out += pm ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
            return i + 5;
        }
        if (StartsWithText(format, i, "a/p")) {
            const bool lower = format[i] == 'a';
            out += pm ? (lower ? "p" : "P") : (lower ? "a" : "A");
            return i + 3;
        }
        if (StartsWithText(format, i, "ampm")) {
            out += pm ? fs.TimePMString : fs.TimeAMString;
            return i + 4;
        }
        out += format[i];
        return i + 1;
    }

    void Nested(const String& format, int depth, String& out) {
        if (depth < kMaxNesting) out += Run(format, depth + 1);
    }
};

// ---- parsing ----

class TDateTimeScanner {
public:
    explicit TDateTimeScanner(const String& s) : FText(s) {}

    bool Date(TDateTime& date) {
        const TFormatSettings& fs = FormatSettings();
        Blanks();
        int n[3];
        int digits[3];
        int count = 1;
        if (!Number(n[0], digits[0])) return false;
        for (size_t mark = FPos; count < 3 && Separator(fs.DateSeparator); mark = FPos, ++count) {
            if (Number(n[count], digits[count])) continue;
            FPos = mark;  // a separator without a number after it ends the date
            break;
        }
        if (count < 2) return false;
        int year = -1, month = 0, day = 0, yearDigits = 4;
        const String order = DateOrder(fs.ShortDateFormat);
        if (count == 2) {
            // Without a year the two numbers are month and day in their order; the year is this one.
            const bool dayFirst = order[0] == 'D';
            month = dayFirst ? n[1] : n[0];
            day = dayFirst ? n[0] : n[1];
        } else {
            for (int k = 0; k < 3; ++k) {
                if (order[size_t(k)] == 'Y') year = n[k], yearDigits = digits[k];
                if (order[size_t(k)] == 'M') month = n[k];
                if (order[size_t(k)] == 'D') day = n[k];
            }
        }
        year = FullYear(year, yearDigits);
        Separator(fs.DateSeparator);  // a trailing separator is allowed
        return TryEncodeDate(Word(year), Word(month), Word(day), date) && year >= 1;
    }

    bool Time(TDateTime& time) {
        const TFormatSettings& fs = FormatSettings();
        Blanks();
        int baseHour = AmPm();
        Blanks();
        int hour = 0, min = 0, sec = 0, msec = 0, digits = 0;
        if (!Number(hour, digits)) return false;
        if (Separator(fs.TimeSeparator)) {
            if (!Number(min, digits)) return false;
            if (Separator(fs.TimeSeparator)) {
                if (!Number(sec, digits)) return false;
                if (Separator(fs.DecimalSeparator) && !Number(msec, digits)) return false;
            }
        }
        Blanks();
        if (baseHour < 0) baseHour = AmPm();
        if (baseHour >= 0) {
            if (hour == 0 || hour > 12) return false;
            hour = hour % 12 + baseHour;
        }
        return TryEncodeTime(Word(hour), Word(min), Word(sec), Word(msec), time);
    }

    bool AtEnd() {
        Blanks();
        return FPos == FText.size();
    }

    void Restart() { FPos = 0; }

private:
    const String& FText;
    size_t FPos = 0;

    void Blanks() {
        while (FPos < FText.size() && FText[FPos] == ' ')
            ++FPos;
    }

    bool Separator(Char c) {
        Blanks();
        if (FPos >= FText.size() || FText[FPos] != c) return false;
        ++FPos;
        Blanks();
        return true;
    }

    // At most four digits, so every part fits a Word; parts beyond a field's range fail encoding.
    bool Number(int& value, int& digits) {
        value = 0;
        digits = 0;
        while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
            if (++digits > 4) return false;
            value = value * 10 + (FText[FPos++] - '0');
        }
        return digits > 0;
    }

    // 0 for an AM marker, 12 for a PM marker, -1 when neither stands here.
    int AmPm() {
        const TFormatSettings& fs = FormatSettings();
        const String markers[] = {fs.TimeAMString, fs.TimePMString, "AM", "PM"};
        for (size_t k = 0; k < 4; ++k) {
            if (!StartsWithText(FText, FPos, markers[k])) continue;
            FPos += markers[k].size();
            return k % 2 == 0 ? 0 : 12;
        }
        return -1;
    }

    // "DMY", "MDY" or "YMD" from the first appearance of each field letter.
    static String DateOrder(const String& format) {
        String order;
        for (Char c : format) {
            const Char u = Upper(c);
            if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == String::npos) order += u;
        }
        if (order == "DMY" || order == "MDY" || order == "YMD") return order;
        return "MDY";
    }

    static int FullYear(int year, int digits) {
        Word currentYear, month, day;
        DecodeDate(Now(), currentYear, month, day);
        if (year < 0) return currentYear;
        if (year >= 100 || digits > 2) return year;
        const int window = FormatSettings().TwoDigitYearCenturyWindow;
        const int base = currentYear - window;
        year += base / 100 * 100;
        if (window > 0 && year < base) year += 100;
        return year;
    }
};

TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

TDateTime Parse(const String& s, bool (*tryParse)(const String&, TDateTime&), const TResourceString& error) {
    TDateTime value = 0;
    if (!tryParse(s, value)) throw EConvertError(Format(LoadResString(error), {s}));
    return value;
}

}  // namespace

String FormatDateTime(const String& format, TDateTime value) { return TDateTimeFormatter(value).Run(format, 0); }

String DateToStr(TDateTime date) { return FormatDateTime("ddddd", date); }

String TimeToStr(TDateTime time) { return FormatDateTime("tt", time); }

String DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

bool TryStrToDate(const String& s, TDateTime& value) {
    TDateTimeScanner scanner(s);
    TDateTime date = 0;
    if (!scanner.Date(date) || !scanner.AtEnd()) return false;
    value = date;
    return true;
}

bool TryStrToTime(const String& s, TDateTime& value) {
    TDateTimeScanner scanner(s);
    TDateTime time = 0;
    if (!scanner.Time(time) || !scanner.AtEnd()) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(const String& s, TDateTime& value) {
    TDateTimeScanner scanner(s);
    TDateTime date = 0;
    TDateTime time = 0;
    if (scanner.Date(date)) {
        if (scanner.AtEnd() || (scanner.Time(time) && scanner.AtEnd())) {
            value = Combine(date, time);
            return true;
        }
        return false;
    }
    scanner.Restart();
    if (!scanner.Time(time) || !scanner.AtEnd()) return false;
    value = time;
    return true;
}

TDateTime StrToDate(const String& s) { return Parse(s, TryStrToDate, SInvalidDate); }

TDateTime StrToTime(const String& s) { return Parse(s, TryStrToTime, SInvalidTime); }

TDateTime StrToDateTime(const String& s) { return Parse(s, TryStrToDateTime, SInvalidDateTime); }
