// LxDropDownText.cpp - number classification and thousands grouping of the drop-down edit's typed entry.
#include "dropdowns/LxDropDownText.h"

#include <cmath>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool IsDigit(Char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(Char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

Integer ClassifyNumber(const String& text) {
    if (text.empty()) return ncNone;
    const TFormatSettings& settings = FormatSettings();
    bool integer = true, decimal = true, hexadecimal = true;
    Integer decimalSeparators = 0, minusSigns = 0;
    Integer previousGroup = 0;  // 1-based position of the last thousand separator, 0 for none yet
    for (Integer i = 1; i <= Integer(text.size()); ++i) {
        const Char c = text[size_t(i - 1)];
        if (!IsDigit(c) && c != '-') integer = false;
        if (!IsDigit(c) && c != ',' && c != '-' && c != '.') decimal = false;
        if (!IsDigit(c) && c != '-' && !IsHexLetter(c)) hexadecimal = false;
        if (c == settings.ThousandSeparator) {
            if (i == 1 || (previousGroup > 0 && i - previousGroup < 3)) decimal = false;
            previousGroup = i;
        }
        if (c == settings.DecimalSeparator) ++decimalSeparators;
        if (c == '-') ++minusSigns;
    }
    Integer result = ncNone;
    if (hexadecimal && !integer) result = ncHexadecimal;
    if (integer)
        result = ncInteger;
    else if (decimal)
        result = ncDecimal;
    if (minusSigns > 1 || decimalSeparators > 1) result = ncNone;
    return result;
}

String StripThousandSeparators(const String& text) {
    const Char separator = FormatSettings().ThousandSeparator;
    String result;
    result.reserve(text.size());
    for (Char c : text)
        if (c != separator) result += c;
    return result;
}

double TextToFloatOrZero(const String& text) {
    double value = 0;
    return TryTextToFloat(text, value) ? value : 0;
}

bool TryTextToFloat(const String& text, double& value) {
    double number = 0;
    if (!TryStrToFloat(StripThousandSeparators(text), number) || !std::isfinite(number)) return false;
    value = number;
    return true;
}

double GroupedTextValue(const String& text) {
    if (text.empty()) return 0;
    String plain = StripThousandSeparators(text);
    if (!plain.empty() && plain.back() == FormatSettings().DecimalSeparator) plain.pop_back();
    if (plain.empty() || plain == "-") return 0;
    return TextToFloatOrZero(plain);
}

bool GroupingMisplaced(String text, Integer caret) {
    const String separator(1, FormatSettings().ThousandSeparator);
    if (Pos(separator, text) == 0) return false;
    Integer nearest = Integer(text.size());
    for (Integer p = Pos(separator, text); p > 0; p = Pos(separator, text)) {
        const Integer distance = std::abs(p - caret);
        if (distance < nearest) nearest = distance;
        if (distance < 3) return true;
        if (caret > p) caret -= p;
        Delete(text, 1, p);
    }
    return nearest > 3;
}

bool FractionFull(const String& text, Integer caret, Integer precision) {
    if (precision <= 0) return false;
    const Integer length = Integer(text.size());
    if (length - caret > precision) return false;
    const Integer p = Pos(String(1, FormatSettings().DecimalSeparator), text);
    if (p == 0 || caret < p) return false;
    return length - p >= precision;
}

String RegroupThousands(const String& text, double value) {
    if (text.empty()) return text;
    const Char decimalSeparator = FormatSettings().DecimalSeparator;
    String rest = text;
    String sign;
    if (rest[0] == '-') {
        sign = "-";
        rest.erase(0, 1);
    }
    String fraction;
    if (const size_t p = rest.find(decimalSeparator); p != String::npos) fraction = rest.substr(p, 255);
    String integerPart = Format("%n", {std::trunc(std::fabs(value))});
    if (const size_t p = integerPart.find(decimalSeparator); p != String::npos) integerPart.resize(p);
    return sign + integerPart + fraction;
}
