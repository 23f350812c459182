// NumberParse.cpp - one scanner for integers and one for decimal numbers; conversions from the
// scanned digits go through std::from_chars, which ignores the C locale.
#include "platform/rtl/NumberParse.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/SysConsts.h"

namespace {

constexpr size_t kScanned = String::npos;

// Scans an integer; returns kScanned on success, else the 0-based index of the first unusable
// character. maxMagnitude bounds decimal values; hexadecimal ones may fill hexBits bits.
size_t ScanInteger(const String& s, UInt64 maxMagnitude, int hexBits, Int64& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16, i += 1;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16, i += 2;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16, i += 1;
    }
    const UInt64 limit =
        base == 16 ? (hexBits == 64 ? ~UInt64(0) : (UInt64(1) << hexBits) - 1) : maxMagnitude + (negative ? 1 : 0);
    const size_t first = i;
    UInt64 magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = base == 16 ? HexDigitValue(s[i]) : (IsDecimalDigit(s[i]) ? s[i] - '0' : -1);
        if (digit < 0) break;
        if (magnitude > (limit - UInt64(digit)) / UInt64(base)) return i;
        magnitude = magnitude * UInt64(base) + UInt64(digit);
    }
    if (i == first || i != s.size()) return i;
    // Hexadecimal fills the bits of the type (two's complement); decimal is range-checked above.
    if (base == 16 && hexBits == 32) magnitude = UInt64(Int64(int32_t(uint32_t(magnitude))));
    value = negative ? Int64(UInt64(0) - magnitude) : Int64(magnitude);
    return kScanned;
}

bool TryInteger(const String& s, Int64& value) { return ScanInteger(s, INT32_MAX, 32, value) == kScanned; }

bool TryInteger64(const String& s, Int64& value) { return ScanInteger(s, INT64_MAX, 64, value) == kScanned; }

[[noreturn]] void RaiseConvert(const TResourceString& text, const String& s) {
    throw EConvertError(Format(LoadResString(text), {s}));
}

// A decimal number as scanned: value = 0.Digits x 10^Exponent (leading zeros dropped).
struct TScannedNumber {
    bool Negative = false;
    std::string Digits;
    long Exponent = 0;
    bool Valid = false;
    size_t End = 0;  // the first character after the number
};

TScannedNumber ScanNumber(const String& s, size_t i, Char point) {
    TScannedNumber n;
    n.Negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    bool anyDigit = false;
    bool afterPoint = false;
    for (; i < s.size(); ++i) {
        if (s[i] == point && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!IsDecimalDigit(s[i])) break;
        anyDigit = true;
        if (n.Digits.empty() && s[i] == '0') {
            if (afterPoint) --n.Exponent;
            continue;
        }
        n.Digits += s[i];
        if (!afterPoint) ++n.Exponent;
    }
    n.End = i;
    while (!n.Digits.empty() && n.Digits.back() == '0')
        n.Digits.pop_back();
    if (!anyDigit) return n;
    n.Valid = true;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        const bool negativeExponent = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        long exponent = 0;
        const size_t firstDigit = j;
        for (; j < s.size() && IsDecimalDigit(s[j]); ++j)
            exponent = std::min(exponent * 10 + (s[j] - '0'), 100000L);
        if (j == firstDigit) {
            n.Valid = false;
            n.End = j;
            return n;
        }
        n.Exponent += negativeExponent ? -exponent : exponent;
        n.End = j;
    }
    if (n.Digits.empty()) n.Exponent = 0;
    return n;
}

bool ToDouble(const TScannedNumber& n, double& value) {
    if (n.Digits.empty()) {
        value = n.Negative ? -0.0 : 0.0;
        return true;
    }
    const std::string text = "0." + n.Digits + "e" + std::to_string(n.Exponent);
    double magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        if (n.Exponent > 0) return false;
        magnitude = 0;  // below the smallest double
    }
    value = n.Negative ? -magnitude : magnitude;
    return true;
}

// The text without surrounding blanks, scanned as a whole with the given decimal point.
TScannedNumber ScanWhole(const String& s, Char point) {
    size_t first = 0;
    size_t last = s.size();
    while (first < last && s[first] == ' ')
        ++first;
    while (last > first && s[last - 1] == ' ')
        --last;
    TScannedNumber n = ScanNumber(s.substr(0, last), first, point);
    n.Valid = n.Valid && n.End == last;
    return n;
}

bool ToCurrency(const TScannedNumber& n, Currency& value) {
    // Digits up to the fourth decimal form the raw value; the rest decide the rounding.
    const long whole = n.Exponent + 4;
    if (whole > 19) return false;
    UInt64 raw = 0;
    for (long i = 0; i < whole; ++i) {
        raw = raw * 10 + UInt64(i < long(n.Digits.size()) ? n.Digits[size_t(i)] - '0' : 0);
    }
    const size_t cut = size_t(std::max(whole, 0L));
    if (cut < n.Digits.size()) {
        const bool pastHalf = n.Digits[cut] > '5' || (n.Digits[cut] == '5' && n.Digits.size() > cut + 1);
        const bool half = n.Digits[cut] == '5' && n.Digits.size() == cut + 1;
        if (whole >= 0 && (pastHalf || (half && (raw & 1)))) ++raw;
    }
    const UInt64 limit = UInt64(INT64_MAX) + (n.Negative ? 1 : 0);
    if (raw > limit) return false;
    value = Currency::FromRaw(n.Negative ? Int64(UInt64(0) - raw) : Int64(raw));
    return true;
}

}  // namespace

String IntToStr(Integer value) { return std::to_string(value); }

String IntToStr(Int64 value) { return std::to_string(value); }

Integer StrToInt(const String& s) {
    Integer value = 0;
    if (!TryStrToInt(s, value)) RaiseConvert(SInvalidInteger, s);
    return value;
}

Integer StrToIntDef(const String& s, Integer defaultValue) {
    Integer value = 0;
    return TryStrToInt(s, value) ? value : defaultValue;
}

bool TryStrToInt(const String& s, Integer& value) {
    Int64 wide = 0;
    if (!TryInteger(s, wide)) return false;
    value = Integer(wide);
    return true;
}

Int64 StrToInt64(const String& s) {
    Int64 value = 0;
    if (!TryStrToInt64(s, value)) RaiseConvert(SInvalidInteger, s);
    return value;
}

Int64 StrToInt64Def(const String& s, Int64 defaultValue) {
    Int64 value = 0;
    return TryStrToInt64(s, value) ? value : defaultValue;
}

bool TryStrToInt64(const String& s, Int64& value) { return TryInteger64(s, value); }

void Val(const String& s, Integer& value, Integer& code) {
    Int64 wide = 0;
    const size_t end = ScanInteger(s, INT32_MAX, 32, wide);
    code = end == kScanned ? 0 : Integer(end) + 1;
    if (code == 0) value = Integer(wide);
}

void Val(const String& s, Int64& value, Integer& code) {
    Int64 wide = 0;
    const size_t end = ScanInteger(s, INT64_MAX, 64, wide);
    code = end == kScanned ? 0 : Integer(end) + 1;
    if (code == 0) value = wide;
}

void Val(const String& s, double& value, Integer& code) {
    size_t first = 0;
    while (first < s.size() && s[first] == ' ')
        ++first;
    const TScannedNumber n = ScanNumber(s, first, '.');
    double result = 0;
    if (!n.Valid || n.End != s.size() || !ToDouble(n, result)) {
        code = Integer(n.End) + 1;
        return;
    }
    value = result;
    code = 0;
}

bool TextToFloat(const String& s, double& value) {
    const TScannedNumber n = ScanWhole(s, FormatSettings().DecimalSeparator);
    return n.Valid && ToDouble(n, value);
}

double StrToFloat(const String& s) {
    double value = 0;
    if (!TextToFloat(s, value)) RaiseConvert(SInvalidFloat, s);
    return value;
}

double StrToFloatDef(const String& s, double defaultValue) {
    double value = 0;
    return TextToFloat(s, value) ? value : defaultValue;
}

bool TryStrToFloat(const String& s, double& value) { return TextToFloat(s, value); }

bool TryStrToCurr(const String& s, Currency& value) {
    const TScannedNumber n = ScanWhole(s, FormatSettings().DecimalSeparator);
    return n.Valid && ToCurrency(n, value);
}

Currency StrToCurr(const String& s) {
    Currency value;
    if (!TryStrToCurr(s, value)) RaiseConvert(SInvalidFloat, s);
    return value;
}

Currency StrToCurrDef(const String& s, Currency defaultValue) {
    Currency value;
    return TryStrToCurr(s, value) ? value : defaultValue;
}
