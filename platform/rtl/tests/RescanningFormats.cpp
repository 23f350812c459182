// RescanningFormats.cpp - the first versions, kept only as references for the tests.
#include "platform/rtl/tests/RescanningFormats.h"

#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace {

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
            i = Token(format, i, token, depth, out);
        }
        return out;
    }

private:
    TDateTime FValue;
    Word FYear, FMonth, FDay, FHour, FMin, FSec, FMSec;

    static size_t RunLength(const String& format, size_t i) {
        size_t n = 1;
        while (i + n < format.size() && Upper(format[i + n]) == Upper(format[i]))
            ++n;
        return n;
    }

    // Whether an am/pm specifier follows in the pattern, which makes the hours 12-hour.
    static bool TwelveHour(const String& format, size_t from) {
        for (size_t i = from; i < format.size(); ++i) {
            if (format[i] == '"' || format[i] == '\'') {
                const size_t close = format.find(format[i], i + 1);
                if (close == String::npos) return false;
                i = close;
            } else if (StartsWithText(format, i, "am/pm") || StartsWithText(format, i, "a/p") ||
                       StartsWithText(format, i, "ampm")) {
                return true;
            }
        }
        return false;
    }

    int Hour12() const { return FHour % 12 == 0 ? 12 : FHour % 12; }

    // Appends one token starting at i and answers the index after it.
    size_t Token(const String& format, size_t i, Char token, int depth, String& out) {
        const TFormatSettings& fs = FormatSettings();
        const size_t n = RunLength(format, i);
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
                const int hour = TwelveHour(format, i + n) ? Hour12() : FHour;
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

// Whether one byte goes to position index; an input position takes a blank or space as "left empty".
bool Takes(const TMaskText& mask, Integer index, char& ch, bool withLiterals) {
    if (mask.IsLiteral(index)) return withLiterals && ch == mask.Position(index).Literal;
    if (ch == mask.Blank() || ch == ' ') {
        ch = mask.Blank();
        return true;
    }
    return mask.Accepts(index, ch);
}

std::vector<String> Characters(const String& value) {
    std::vector<String> result;
    for (size_t i = 0; i < value.size(); ++i) {
        const size_t length = i + 1 < value.size() && IsLeadByte(Byte(value[i])) ? 2 : 1;
        result.push_back(value.substr(i, length));
        i += length - 1;
    }
    return result;
}

}  // namespace

String RescanningFormatDateTime(const String& format, TDateTime value) {
    return TDateTimeFormatter(value).Run(format, 0);
}

String RescanningFit(const TMaskText& mask, const String& value, bool withLiterals) {
    String text = mask.EmptyText();
    const std::vector<String> characters = Characters(value);
    const Integer count = mask.Count();
    const Integer step = mask.Reverse() ? -1 : 1;
    Integer next = mask.Reverse() ? count - 1 : 0;
    auto place = [&](const String& character) {
        for (Integer at = next; at >= 0 && at < count; at += step) {
            if (character.size() == 2) {
                const Integer first = mask.Reverse() ? at - 1 : at;
                if (first < 0 || first + 1 >= count || !withLiterals) return;
                if (!mask.IsLiteral(first) || !mask.IsLiteral(first + 1) || text.compare(first, 2, character) != 0)
                    continue;
                next = at + 2 * step;
                return;
            }
            char ch = character[0];
            if (!Takes(mask, at, ch, withLiterals)) continue;
            text[size_t(at)] = ch;
            next = at + step;
            return;
        }
    };
    if (mask.Reverse()) {
        for (auto it = characters.rbegin(); it != characters.rend(); ++it)
            place(*it);
    } else {
        for (const String& character : characters)
            place(character);
    }
    return text;
}
