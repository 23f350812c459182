// LxUtil.cpp - the grid library's text, number, date and cell-reference helpers. Every routine is a
// free function over bytes of code page 936 text; separators come from the format settings in force.
#include "celltext/LxUtil.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/SysConsts.h"
#include "platform/rtl/SysUtils.h"

namespace {

const Char kCR = '\r';
const Char kLF = '\n';
const String kCRLF = "\r\n";

bool Contains(const String& text, const String& pattern) { return text.find(pattern) != String::npos; }
bool Contains(const String& text, Char c) { return text.find(c) != String::npos; }

// Matches start on character boundaries only: "~" and "\\" also occur as trail bytes of Chinese characters.
String ReplaceAll(const String& text, const String& from, const String& to) {
    return StringReplace(text, from, to, rfReplaceAll);
}

bool IsAsciiLetter(Char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
Char AsciiUpper(Char c) { return c >= 'a' && c <= 'z' ? Char(c - 32) : c; }
Char AsciiLower(Char c) { return c >= 'A' && c <= 'Z' ? Char(c + 32) : c; }

bool IsIntegerText(const String& text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsDigitChar(text[i]) && !(text[i] == '-' && i == 0)) return false;
    return true;
}

bool IsFloatText(const String& text) {
    const TFormatSettings& fs = FormatSettings();
    Integer lastThousand = -4;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == fs.ThousandSeparator) {
            if (Integer(i) - lastThousand < 4) return false;
            lastThousand = Integer(i);
        } else if (!IsDigitChar(c) && c != fs.DecimalSeparator && !(c == '-' && i == 0)) {
            return false;
        }
    }
    return true;
}

bool IsScientificText(const String& text) {
    const Char decimal = FormatSettings().DecimalSeparator;
    Integer exponents = 0;
    for (Char c : text) {
        if (c == 'E' || c == 'e')
            ++exponents;
        else if (!IsDigitChar(c) && c != '+' && c != '-' && c != decimal)
            return false;
    }
    const Char first = text.front(), last = text.back();
    return exponents == 1 && first != 'E' && first != 'e' && last != '+' && last != '-' && last != 'E' && last != 'e';
}

bool IsLinkChar(Char c) { return IsDigitChar(c) || IsAsciiLetter(c) || Contains("%()-./:@\\_{}", c); }

// Parses the three parts of a "a/b/c" date; false when it has no two like separators or a part is
// not a number.
bool SplitDateParts(const String& text, Integer parts[3], size_t& yearDigits) {
    const Char sep = Contains(text, '/') ? '/' : Contains(text, '.') ? '.' : '-';
    const size_t first = text.find(sep);
    if (first == String::npos) return false;
    const size_t second = text.find(sep, first + 1);
    if (second == String::npos) return false;
    const String year = text.substr(second + 1);
    yearDigits = year.size();
    return TryDecimalText(text.substr(0, first), parts[0]) &&
           TryDecimalText(text.substr(first + 1, second - first - 1), parts[1]) && TryDecimalText(year, parts[2]);
}

// One- and two-digit years are completed into 1926-2025; a year written with more digits stands.
Integer CompleteYear(Integer year, size_t digits) {
    if (digits > 2) return year;
    return year <= 25 ? year + 2000 : year + 1900;
}

TDateTime EncodeDateParts(Integer year, Integer month, Integer day) {
    if (year > 9999 || month > 12 || day > 31) throw EConvertError(LoadResString(SDateEncodeError));
    return EncodeDate(Word(year), Word(month), Word(day));
}

TDateTime ParseDateOrdered(const String& text, bool monthFirst) {
    Integer parts[3];
    size_t yearDigits = 0;
    if (!SplitDateParts(text, parts, yearDigits)) return 0;
    const Integer month = monthFirst ? parts[0] : parts[1];
    const Integer day = monthFirst ? parts[1] : parts[0];
    return EncodeDateParts(CompleteYear(parts[2], yearDigits), month, day);
}

// Months moved through the run-time's IncMonth, which carries the year and clamps the day.
TDateTime ShiftMonths(TDateTime date, Int64 months) {
    if (months > 120000 || months < -120000) throw EConvertError(LoadResString(SDateEncodeError));
    return IncMonth(date, Integer(months));
}

bool StartsWith(const String& text, const String& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

Integer CellTextKind(const String& text, bool htmlEnabled) {
    if (text.empty()) return ctkPlain;
    if (text[0] == '=') return ctkFormula;
    if (StartsWith(text, kWideTextMarker)) {
        // The first code unit is "=": its high byte 0, its low byte "=".
        const bool formula = text.size() >= 4 && text[2] == '\0' && text[3] == '=';
        return formula ? ctkFormula : ctkWideText;
    }
    if (StartsWith(text, "{\\")) return ctkRichText;
    if (htmlEnabled && (Contains(text, "</") || Contains(text, "<B") || Contains(text, "<I") || Contains(text, "<C")))
        return ctkHTML;
    return ctkPlain;
}

Integer NumberTextKind(const String& text) {
    if (text.empty()) return ntkNotNumber;
    const Integer decimals = CountChar(FormatSettings().DecimalSeparator, text);
    const Integer minuses = CountChar('-', text);
    if (decimals > 1 || minuses > 2) return ntkNotNumber;
    if (IsIntegerText(text)) return ntkInteger;
    if (minuses <= 1 && IsFloatText(text)) return ntkFloat;
    if (IsScientificText(text)) return ntkScientific;
    return ntkNotNumber;
}

String NormalizeNumberText(const String& text) {
    const TFormatSettings& fs = FormatSettings();
    String s = text;
    bool negative = s.size() >= 2 && s.front() == '(' && s.back() == ')';
    while (s.size() >= 2 && !IsNumberChar(s[0])) {
        if (s[0] == '-') negative = true;
        s.erase(0, 1);
    }
    String result;
    for (Char c : s) {
        if (c == fs.ThousandSeparator) continue;
        if (c == fs.DecimalSeparator)
            result += '.';
        else if (IsFloatChar(c))
            result += c;
        else
            break;
    }
    return negative ? "-" + result : result;
}

bool IsDigitChar(Char c) { return c >= '0' && c <= '9'; }
bool IsMinusOrDigit(Char c) { return c == '-' || IsDigitChar(c); }

bool IsNumberChar(Char c) {
    const TFormatSettings& fs = FormatSettings();
    return IsDigitChar(c) || c == 'E' || c == 'e' || c == fs.ThousandSeparator || c == fs.DecimalSeparator;
}

bool IsSignedNumberChar(Char c) { return IsNumberChar(c) || c == '+' || c == '-'; }
bool IsFloatChar(Char c) { return c == '+' || c == '-' || c == '.' || IsDigitChar(c) || c == 'E' || c == 'e'; }

Integer ClampToLimits(Integer value, Integer low, Integer high) {
    if (low == high) return value;
    if (high > 0 && value > high) return high;
    if (low > 0 && value < low) return low;
    return value;
}

Integer MaxInt2(Integer a, Integer b) { return a > b ? a : b; }
Integer MinInt2(Integer a, Integer b) { return a < b ? a : b; }

bool CellInGridRect(Integer left, Integer top, Integer right, Integer bottom, Integer col, Integer row) {
    return col >= left && col <= right && row >= top && row <= bottom;
}

bool TryDecimalText(const String& text, Integer& value) {
    if (text.empty() || text.size() > 9) return false;  // nine digits always fit
    Integer result = 0;
    for (Char c : text) {
        if (!IsDigitChar(c)) return false;
        result = result * 10 + (c - '0');
    }
    value = result;
    return true;
}

bool ParseRCReference(const String& text, Integer& col, Integer& row) {
    const String upper = UpperCase(text);
    if (upper.size() <= 3 || upper[0] != 'R') return false;
    const size_t c = upper.find('C');
    if (c == String::npos) return false;
    Integer r = 0, k = 0;
    if (!TryDecimalText(upper.substr(1, c - 1), r) || !TryDecimalText(upper.substr(c + 1), k)) return false;
    row = r;
    col = k;
    return true;
}

bool IsURLText(const String& text) { return Contains(text, "://") || Contains(text, "mailto:"); }

void StripURLScheme(String& text) {
    const size_t scheme = text.find("://");
    if (scheme != String::npos) {
        text.erase(0, scheme + 3);
        return;
    }
    const size_t mail = text.find("mailto:");
    if (mail != String::npos) text.erase(0, mail + 7);
}

bool HighlightText(String& text, const String& marker) {
    if (marker.empty() || !Contains(UpperCase(text), marker)) return false;
    // Escape first, so the link is found where it stands in the text that is returned.
    String escaped = ReplaceAll(ReplaceAll(text, "<", "&lt;"), ">", "&gt;");
    const size_t start = UpperCase(escaped).find(marker);
    size_t end = start;
    while (end < escaped.size() && IsLinkChar(escaped[end]))
        ++end;
    const String link = escaped.substr(start, end - start);
    escaped.insert(end, "</a>");
    escaped.insert(start, "<a href=\"" + link + "\">");
    text = escaped;
    return true;
}

Integer PosUpper(const String& upperPattern, const String& text) { return Pos(upperPattern, UpperCase(text)); }

Integer PosOut(const String& pattern, const String& text, Integer& pos) { return pos = Pos(pattern, text); }

Integer FindCharPos(Char c, const String& text, Integer& pos) { return pos = CharIndex(c, text); }

Integer CharIndex(Char c, const String& text) {
    const size_t at = text.find(c);
    return at == String::npos ? 0 : Integer(at + 1);
}

String SplitHead(String& text, const String& delimiter) {
    const Integer at = Pos(delimiter, text);
    if (at == 0) return String();
    String head = text.substr(0, at - 1);
    text.erase(0, at);
    return head;
}

Integer FindCharUnquoted(Char c, const String& text) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != c) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] == c)
            ++end;
        if (end == text.size() || (end - i) % 2 == 1) return Integer(end);
        i = end;
    }
    return 0;
}

Integer CountCharUnquoted(Char c, const String& text) {
    Integer count = 0;
    String rest = text;
    for (Integer at = FindCharUnquoted(c, rest); at > 0; at = FindCharUnquoted(c, rest)) {
        ++count;
        rest.erase(0, at);
    }
    return count;
}

Integer CountChar(Char c, const String& text) { return Integer(std::count(text.begin(), text.end(), c)); }

String ExpandNewlineEscapes(const String& text) { return ReplaceAll(text, "\\n", String(1, kCR)); }

void FillWithChar(String& text, Char c) { std::fill(text.begin(), text.end(), c); }

// The system's OEM and ANSI code pages are both 936, so the text is already in the ANSI page.
void OemToAnsiText(String& text) {}

String UndoubleChar(Char c, const String& text) {
    if (!Contains(text, c)) return text;
    String result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != c) {
            result += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == c) {
            result += c;
            ++i;
        }
    }
    return result;
}

void LinesToCellText(String& text) { text = "\"" + ReplaceAll(text, kCRLF, "\x0B") + "\""; }

void CellBreaksToLines(String& text) { text = ReplaceAll(text, "\x0B", kCRLF); }

void TildesToLines(String& text) { text = text == "^" ? String() : ReplaceAll(text, "~", kCRLF); }

String EncodeLineBreaks(const String& text) {
    if (!Contains(text, kCR)) return text;
    String result = text;
    for (Char& c : result) {
        if (c == kCR)
            c = '\x09';
        else if (c == kLF)
            c = '\x08';
        else if (c == '\0')
            c = '\x01';
    }
    return result;
}

String DecodeLineBreaks(const String& text, bool allLines) {
    String result = text;
    if (Contains(text, '\x08')) {
        for (Char& c : result) {
            if (c == '\x09')
                c = kCR;
            else if (c == '\x08')
                c = kLF;
            else if (c == '\x01')
                c = '\0';
        }
    }
    return allLines ? result : CutFirstLine(result, false);
}

String CutFirstLine(String& text, bool keepRest) {
    const size_t cr = text.find(kCR);
    if (cr == String::npos) {
        String line;
        line.swap(text);
        return line;
    }
    String line = text.substr(0, cr);
    size_t restStart = cr + 1;
    if (restStart < text.size() && text[restStart] == kLF) ++restStart;
    text = keepRest ? text.substr(restStart) : String();
    return line;
}

Integer LineCountOf(const String& text, bool multiLine) { return multiLine ? CountChar(kCR, text) + 1 : 1; }

String CRToLF(const String& text) {
    String result = text;
    std::replace(result.begin(), result.end(), kCR, kLF);
    return result;
}

// Double-byte characters are copied whole: their trail bytes may look like ASCII letters.
String ProperCaseText(const String& text) {
    String result;
    bool wordStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (IsLeadByte(Byte(c)) && i + 1 < text.size()) {
            result.append(text, i++, 2);
            wordStart = false;
            continue;
        }
        if (Contains(" ',-.", c)) {
            result += c;
            wordStart = true;
        } else {
            result += wordStart ? AsciiUpper(c) : AsciiLower(c);
            wordStart = false;
        }
        const size_t mc = result.find(" Mc");
        const size_t n = result.size();
        if (result == "Mc" || (mc != String::npos && mc > 0 && n == mc + 3)) wordStart = true;
        if ((n >= 2 && result.compare(n - 2, 2, " I") == 0) || (n >= 3 && result.compare(n - 3, 3, " II") == 0))
            wordStart = true;
    }
    return result;
}

TDateTime ParseDateMDY(const String& text) { return ParseDateOrdered(text, true); }
TDateTime ParseDateDMY(const String& text) { return ParseDateOrdered(text, false); }

TDateTime ShiftDate(Integer years, Integer months, Integer days, TDateTime step, TDateTime date) {
    if (days != 0 && years == 0 && months == 0) return date + days;
    if (years != 0 && months == 0 && days == 0) return ShiftMonths(date, Int64(years) * 12);
    if (months != 0 && years == 0 && days == 0) return ShiftMonths(date, months);
    return date + step;
}

bool HasTwoDateSeparators(const String& text) {
    const Char sep = FormatSettings().DateSeparator;
    const size_t first = text.find(sep);
    if (first == String::npos || first == 0) return false;
    const size_t second = text.find(sep, first + 1);
    return second != String::npos && second > first + 1;
}

String EncodeWideCellText(const WideString& text) {
    String result = kWideTextMarker;
    for (WideChar unit : text) {
        result += Char(unit >> 8);
        result += Char(unit & 0xFF);
    }
    return result;
}

WideString DecodeWideCellText(const String& text) {
    if (!StartsWith(text, kWideTextMarker)) return AnsiToWide(text);
    WideString result;
    for (size_t i = kWideTextMarker.size(); i + 1 < text.size(); i += 2)
        result += WideChar((Byte(text[i]) << 8) | Byte(text[i + 1]));
    return result;
}

Integer WidePos(const WideString& pattern, const WideString& text) {
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    const size_t at = text.find(pattern);
    return at == WideString::npos ? 0 : Integer(at + 1);
}
