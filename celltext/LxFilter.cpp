// LxFilter.cpp - the filter-condition matcher: splits a condition into terms and groups, combines them
// left to right, and matches one term by comparison or wildcard. Number, date and text comparison
// follow the locale in force; the cell-text helpers of LxUtil read the digits.
#include "celltext/LxFilter.h"

#include <unordered_map>
#include <vector>

#include "celltext/LxUtil.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

const size_t kMaxCompareLength = 255;

// The length of the character at text[at]: 2 for a double-byte character of code page 936, else 1.
// "^" and "|" occur as trail bytes, so scans step over whole characters.
size_t CharLength(const String& text, size_t at) { return IsLeadByte(Byte(text[at])) && at + 1 < text.size() ? 2 : 1; }

bool HasChar(const String& text, Char c) {
    for (size_t i = 0; i < text.size(); i += CharLength(text, i))
        if (text[i] == c) return true;
    return false;
}

// A comparison operand: after ">" or "<" and an optional "=", up to a blank or an unquoted "&" or "|".
// Quotes around it are not part of it; for "<" a blank ends it even inside quotes.
String ReadOperand(const String& term, size_t at, bool blankEndsQuoted) {
    while (at < term.size() && term[at] == ' ')
        ++at;
    String operand;
    bool quoted = false;
    for (size_t length = 0; at < term.size(); at += length) {
        const Char c = term[at];
        length = CharLength(term, at);
        if (c == '"') quoted = !quoted;
        const bool blankEnds = c == ' ' && (!quoted || blankEndsQuoted);
        if (length == 1 && (blankEnds || (!quoted && (c == '&' || c == '|')))) break;
        operand.append(term, at, length);
    }
    if (!operand.empty() && operand.front() == '"') operand.erase(0, 1);
    if (!operand.empty() && operand.back() == '"') operand.pop_back();
    return operand;
}

bool ReadMatchNumber(const String& text, double& value) {
    TDateTime date;
    if (ParseDateTimeText(text, date)) return false;
    const String normal = NormalizeNumberForMatch(text);
    if (normal.empty()) return false;
    Integer code = 0;
    Val(normal, value, code);
    return code == 0;
}

template <class T>
Integer Order(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The order of value against operand: as numbers, else as dates, else as bytes.
Integer CompareForMatch(const String& value, const String& operand) {
    double v = 0, o = 0;
    if (ReadMatchNumber(value, v) && ReadMatchNumber(operand, o)) return Order(v, o);
    TDateTime vd = 0, od = 0;
    if (ParseDateTimeText(value, vd) && ParseDateTimeText(operand, od)) return Order(vd, od);
    return Order(value.substr(0, kMaxCompareLength).compare(operand.substr(0, kMaxCompareLength)), 0);
}

// The outcome of the comparison that starts at the operator's position.
bool CompareAt(const String& term, size_t op, const String& value) {
    const bool greater = term[op] == '>';
    size_t at = op + 1;
    const bool orEqual = at < term.size() && term[at] == '=';
    if (orEqual) ++at;
    const Integer order = CompareForMatch(value, ReadOperand(term, at, !greater));
    if (order == 0) return orEqual;
    return greater ? order > 0 : order < 0;
}

// Matches suffixes of one term against suffixes of one value. A "*" run tries every tail of the value
// with the whole term procedure; results are kept per suffix pair so star-heavy patterns stay polynomial.
class TTermMatcher {
public:
    TTermMatcher(const String& term, const String& value) : FTerm(term), FValue(value) {}

    bool MatchAt(size_t termAt, size_t valueAt) {
        const size_t key = termAt * (FValue.size() + 1) + valueAt;
        const auto known = FKnown.find(key);
        if (known != FKnown.end()) return known->second;
        const bool result = Evaluate(FTerm.substr(termAt), termAt, FValue.substr(valueAt), valueAt);
        FKnown.emplace(key, result);
        return result;
    }

private:
    bool Evaluate(const String& term, size_t termAt, const String& value, size_t valueAt) {
        const size_t gtAt = term.find('>'), ltAt = term.find('<');
        const bool hasGtChar = gtAt != String::npos, hasLtChar = ltAt != String::npos;
        const bool gt = hasGtChar ? CompareAt(term, gtAt, value) : true;
        const bool lt = hasLtChar ? CompareAt(term, ltAt, value) : true;
        const bool negated = HasChar(term, '!');
        const bool hasGt = hasGtChar || negated;
        const bool hasLt = hasLtChar || negated;
        if (HasChar(term, '^') && (hasGt || hasLt)) return lt || gt;
        if (HasChar(term, '&') && hasGt && hasLt) return lt && gt;
        if (hasGtChar && gt) return true;
        if (hasLtChar && lt) return true;
        return Wildcard(term, termAt, value, valueAt) != negated;
    }

    // "?" takes one character, double-byte ones whole, and "*" tries only tails that start a character.
    bool Wildcard(const String& pattern, size_t patternAt, const String& text, size_t textAt) {
        size_t i = 0, j = 0;
        while (i < pattern.size()) {
            const Char c = pattern[i];
            if (c == '!' || c == '"') {
                ++i;
            } else if (c == '*') {
                while (i < pattern.size() && pattern[i] == '*')
                    ++i;
                for (size_t tail = text.size() + 1; tail-- > j;)
                    if (StartsCharacter(textAt + tail) && MatchAt(patternAt + i, textAt + tail)) return true;
                return false;
            } else if (j < text.size() && c == '?') {
                ++i;
                j += CharLength(text, j);
            } else if (j < text.size() && c == text[j]) {
                ++i;
                ++j;
            } else {
                return false;
            }
        }
        return j == text.size();
    }

    bool StartsCharacter(size_t valueAt) {
        if (FStarts.empty()) {
            FStarts.assign(FValue.size() + 1, true);
            for (size_t k = 0; k < FValue.size(); k += CharLength(FValue, k))
                if (CharLength(FValue, k) == 2) FStarts[k + 1] = false;
        }
        return FStarts[valueAt];
    }

    const String& FTerm;
    const String& FValue;
    std::unordered_map<size_t, bool> FKnown;
    std::vector<bool> FStarts;  // per byte of the value: whether a character starts there
};

bool Combine(bool result, bool item, Char pending) {
    switch (pending) {
        case '&':
            return result && item;
        case '|':
        case ';':
        case '^':
            return result || item;
        case '(':
            return result;  // a group was combined when it was read
        default:
            return item;
    }
}

// The order of the letters D, M and Y in the short date format: indexes of day, month and year.
void DateOrder(Integer& dayIndex, Integer& monthIndex, Integer& yearIndex) {
    const String format = UpperCase(FormatSettings().ShortDateFormat);
    const size_t d = format.find('D'), m = format.find('M'), y = format.find('Y');
    dayIndex = (d > m) + (d > y);
    monthIndex = (m > d) + (m > y);
    yearIndex = (y > d) + (y > m);
    if (dayIndex == monthIndex || monthIndex == yearIndex || dayIndex == yearIndex) {
        dayIndex = 2;  // a format without all three letters reads year, month, day
        monthIndex = 1;
        yearIndex = 0;
    }
}

bool ParseTimeText(const String& text, TDateTime& time) {
    const Char sep = FormatSettings().TimeSeparator;
    const size_t first = text.find(sep);
    if (first == String::npos) return false;
    Integer hour = 0, minute = 0, second = 0;
    if (!TryDecimalText(text.substr(0, first), hour) || hour > 23) return false;
    const String rest = text.substr(first + 1);
    const size_t next = rest.find(sep);
    if (next == String::npos) {
        if (!TryDecimalText(rest, minute) || minute > 59) return false;
    } else {
        if (!TryDecimalText(rest.substr(0, next), minute) || minute > 59) return false;
        if (!TryDecimalText(rest.substr(next + 1), second) || second > 60) return false;
    }
    return TryEncodeTime(Word(hour), Word(minute), Word(second), 0, time);
}

}  // namespace

bool MatchFilterCondition(const String& condition, const String& value, bool caseSensitive) {
    String rest = RemoveBlanksOutsideQuotes(Trim(condition));
    if (!rest.empty() && rest[0] == '=') rest.erase(0, 1);
    bool result = true;
    Char pending = 0;
    for (;;) {
        Integer at = 0;
        Char found = FindFirstOfUnquoted("&(;^|", rest, at);
        if (found == 0) break;
        bool item = false;
        if (rest[0] == '(') {
            // An unclosed group takes the rest of the condition.
            const Integer close = MatchingParenPos(rest);
            const size_t end = close > 0 ? size_t(close) : rest.size() + 1;
            item = MatchFilterCondition(rest.substr(1, end - 2), value, caseSensitive);
            rest.erase(0, end);
            found = '(';
        } else {
            item = MatchTermCased(rest.substr(0, at - 1), value, caseSensitive);
            rest.erase(0, at);
        }
        result = Combine(result, item, pending);
        pending = found;
    }
    return Combine(result, MatchTermCased(rest, value, caseSensitive), pending);
}

bool MatchTermCased(const String& term, const String& value, bool caseSensitive) {
    if (caseSensitive) return MatchTerm(term, value);
    return MatchTerm(AnsiUpperCase(term), AnsiUpperCase(value));
}

bool MatchTerm(const String& term, const String& value) { return TTermMatcher(term, value).MatchAt(0, 0); }

bool ParseDateTimeText(const String& text, TDateTime& value) {
    const Char sep = FormatSettings().DateSeparator;
    const size_t first = text.find(sep);
    if (first == String::npos) return false;
    const size_t second = text.find(sep, first + 1);
    if (second == String::npos) return false;
    String last = Trim(text.substr(second + 1));
    String timePart;
    const size_t blank = last.find(' ');
    if (blank != String::npos) {
        timePart = Trim(last.substr(blank + 1));
        last.erase(blank);
    }
    Integer parts[3];
    if (!TryDecimalText(text.substr(0, first), parts[0]) ||
        !TryDecimalText(text.substr(first + 1, second - first - 1), parts[1]) || !TryDecimalText(last, parts[2]))
        return false;
    Integer dayIndex, monthIndex, yearIndex;
    DateOrder(dayIndex, monthIndex, yearIndex);
    const Integer day = parts[dayIndex], month = parts[monthIndex], year = parts[yearIndex];
    if (day > 31 || month > 12 || year > 9999) return false;
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(Word(year), Word(month), Word(day), date)) return false;
    if (blank != String::npos && !ParseTimeText(timePart, time)) return false;
    value = date + time;
    return true;
}

String NormalizeNumberForMatch(const String& text) {
    const TFormatSettings& fs = FormatSettings();
    String result;
    for (Char c : text) {
        if (c == fs.DecimalSeparator)
            result += '.';
        else if (c != fs.ThousandSeparator)
            result += c;
    }
    return result;
}

String RemoveBlanksOutsideQuotes(const String& text) {
    String result;
    bool quoted = false;
    for (Char c : text) {
        if (c == '"') quoted = !quoted;
        if (c != ' ' || quoted) result += c;
    }
    return result;
}

Char FindFirstOfUnquoted(const String& set, const String& text, Integer& position) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && CharLength(text, i) == 1 && set.find(text[i]) != String::npos) {
            position = Integer(i + 1);
            return text[i];
        }
    }
    position = -1;
    return 0;
}

Integer MatchingParenPos(const String& text) {
    Integer depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) return Integer(i + 1);
    }
    return 0;
}
