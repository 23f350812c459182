// FloatText.cpp - every format works on one decimal form of the value (up to 18 significant digits,
// like the 80-bit conversions of the class library), rounded on its decimal digits half away from zero.
#include "platform/rtl/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"

namespace {

constexpr int kMaxDigits = 18;  // digits taken from a double
constexpr int kAllDigits = 19;  // every digit a Currency can have
constexpr int kNoDecimalsLimit = 9999;

// value = 0.Digits x 10^Exponent; no leading or trailing zeros in Digits, which is empty for zero.
struct TDecimal {
    enum TKind { Finite, NotANumber, Infinite } Kind = Finite;
    bool Negative = false;
    int Exponent = 0;
    std::string Digits;

    bool IsZero() const { return Kind == Finite && Digits.empty(); }
};

void StripTrailingZeros(TDecimal& d) {
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty()) d.Exponent = 0;
}

TDecimal DecimalOf(double value) {
    TDecimal d;
    d.Negative = std::signbit(value);
    if (std::isnan(value)) {
        d.Kind = TDecimal::NotANumber;
        return d;
    }
    if (std::isinf(value)) {
        d.Kind = TDecimal::Infinite;
        return d;
    }
    if (value == 0) {
        d.Negative = false;
        return d;
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, kMaxDigits - 1);
    const std::string text(buffer, result.ptr);  // d.ddddde+xx
    const size_t e = text.find('e');
    d.Digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.Exponent = std::atoi(text.c_str() + e + 1) + 1;
    StripTrailingZeros(d);
    return d;
}

TDecimal DecimalOf(Currency value) {
    TDecimal d;
    d.Negative = value.Raw < 0;
    const UInt64 magnitude = d.Negative ? UInt64(0) - UInt64(value.Raw) : UInt64(value.Raw);
    if (magnitude == 0) {
        d.Negative = false;
        return d;
    }
    d.Digits = std::to_string(magnitude);
    d.Exponent = int(d.Digits.size()) - 4;
    StripTrailingZeros(d);
    return d;
}

// Keeps at most precision significant digits and decimals digits after the point.
void RoundDecimal(TDecimal& d, int precision, int decimals) {
    if (d.Kind != TDecimal::Finite || d.Digits.empty()) return;
    const long keep = std::min<long>(precision, long(d.Exponent) + decimals);
    if (keep < 0) {
        d.Digits.clear();
    } else if (size_t(keep) < d.Digits.size()) {
        const bool up = d.Digits[size_t(keep)] >= '5';
        d.Digits.resize(size_t(keep));
        if (up) {
            size_t i = d.Digits.size();
            while (i > 0 && d.Digits[i - 1] == '9')
                d.Digits[--i] = '0';
            if (i == 0) {
                d.Digits.insert(d.Digits.begin(), '1');
                ++d.Exponent;
            } else {
                ++d.Digits[i - 1];
            }
        }
    }
    StripTrailingZeros(d);
    if (d.Digits.empty()) d.Negative = false;
}

String SpecialText(const TDecimal& d) {
    if (d.Kind == TDecimal::NotANumber) return "NAN";
    return d.Negative ? "-INF" : "INF";
}

String ExponentText(int exponent, int minDigits, bool alwaysSign) {
    String digits = std::to_string(std::abs(exponent));
    if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), '0');
    if (exponent < 0) return "-" + digits;
    return alwaysSign ? "+" + digits : digits;
}

// The digit at index i of the digit string, '0' past its end.
Char DigitAt(const TDecimal& d, long i) { return (i >= 0 && size_t(i) < d.Digits.size()) ? d.Digits[size_t(i)] : '0'; }

String IntegerDigits(const TDecimal& d) {
    if (d.Exponent <= 0) return "0";
    String digits;
    for (long i = 0; i < d.Exponent; ++i)
        digits += DigitAt(d, i);
    return digits;
}

String FractionDigits(const TDecimal& d, int count) {
    String digits;
    for (int i = 0; i < count; ++i)
        digits += DigitAt(d, long(d.Exponent) + i);
    return digits;
}

String Grouped(const String& digits, Char separator) {
    if (separator == '\0') return digits;
    String result;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) result += separator;
        result += digits[i];
    }
    return result;
}

String Signed(const TDecimal& d, const String& text) { return d.Negative ? "-" + text : text; }

String GeneralText(TDecimal d, int precision, int expDigits) {
    RoundDecimal(d, precision, kNoDecimalsLimit);
    if (d.Kind != TDecimal::Finite) return SpecialText(d);
    if (d.IsZero()) return "0";
    const Char point = FormatSettings().DecimalSeparator;
    if (d.Exponent > precision || d.Exponent < -3) {
        String mantissa = d.Digits.substr(0, 1);
        if (d.Digits.size() > 1) mantissa += point + d.Digits.substr(1);
        return Signed(d, mantissa + "E" + ExponentText(d.Exponent - 1, expDigits, false));
    }
    String text = IntegerDigits(d);
    const int decimals = std::max(0, int(d.Digits.size()) - d.Exponent);
    if (decimals > 0) text += point + FractionDigits(d, decimals);
    return Signed(d, text);
}

String ExponentFormText(TDecimal d, int precision, int expDigits) {
    RoundDecimal(d, precision, kNoDecimalsLimit);
    if (d.Kind != TDecimal::Finite) return SpecialText(d);
    const int exponent = d.IsZero() ? 0 : d.Exponent - 1;
    String mantissa(1, DigitAt(d, 0));
    if (precision > 1) {
        mantissa += FormatSettings().DecimalSeparator;
        for (int i = 1; i < precision; ++i)
            mantissa += DigitAt(d, i);
    }
    return Signed(d, mantissa + "E" + ExponentText(exponent, expDigits, true));
}

// Fixed-point digits with optional grouping, unsigned; empty when the value needs scientific form.
String FixedDigits(TDecimal& d, int precision, int decimals, bool group) {
    RoundDecimal(d, precision, decimals);
    if (d.Exponent > precision) return String();
    const TFormatSettings& fs = FormatSettings();
    String text = IntegerDigits(d);
    if (group) text = Grouped(text, fs.ThousandSeparator);
    if (decimals > 0) text += fs.DecimalSeparator + FractionDigits(d, decimals);
    return text;
}

String CurrencyLayout(const String& number, bool negative) {
    static const char* const kPositive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const kNegative[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                            "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    const TFormatSettings& fs = FormatSettings();
    const char* layout = negative ? kNegative[fs.NegCurrFormat % 16] : kPositive[fs.CurrencyFormat % 4];
    String text;
    for (const char* p = layout; *p; ++p) {
        if (*p == '$') {
            text += fs.CurrencyString;
        } else if (*p == '1') {
            text += number;
        } else {
            text += *p;
        }
    }
    return text;
}

String DecimalToText(TDecimal d, TFloatFormat format, int precision, int digits) {
    precision = std::clamp(precision, 1, kAllDigits);
    digits = std::clamp(digits, 0, kMaxDigits);
    if (d.Kind != TDecimal::Finite) return SpecialText(d);
    switch (format) {
        case ffGeneral:
            return GeneralText(d, precision, std::min(digits, 4));
        case ffExponent:
            return ExponentFormText(d, precision, std::min(digits, 4));
        case ffFixed:
        case ffNumber:
        case ffCurrency:
            break;
    }
    const TDecimal original = d;
    const String number = FixedDigits(d, precision, digits, format != ffFixed);
    if (number.empty()) return GeneralText(original, precision, 0);
    if (format == ffCurrency) return CurrencyLayout(number, d.Negative);
    return Signed(d, number);
}

// ---- FormatFloat pictures ----

bool IsQuote(Char c) { return c == '"' || c == '\''; }

// The sections of a picture, split at ';' outside quoted literals.
std::vector<String> Sections(const String& format) {
    std::vector<String> sections(1);
    Char quote = 0;
    for (Char c : format) {
        if (quote == 0 && c == ';') {
            sections.emplace_back();
            continue;
        }
        if (quote == 0 && IsQuote(c)) {
            quote = c;
        } else if (c == quote) {
            quote = 0;
        }
        sections.back() += c;
    }
    return sections;
}

struct TPicture {
    int IntPlaces = 0;   // 0 and # before the point
    int IntZeros = 0;    // places from the first 0 before the point to the point
    int FracPlaces = 0;  // 0 and # after the point
    int FracZeros = 0;   // places up to the last 0 after the point
    bool Thousands = false;
    bool Scientific = false;
};

// Calls visit(position, character) for every character of the section outside quoted literals.
template <class Visit>
void ScanPicture(const String& section, Visit visit) {
    for (size_t i = 0; i < section.size(); ++i) {
        if (!IsQuote(section[i])) {
            visit(i, section[i]);
            continue;
        }
        const size_t close = section.find(section[i], i + 1);
        i = (close == String::npos) ? section.size() : close;
    }
}

// A section of a picture with the double-byte kind of each of its bytes.
struct TSection {
    explicit TSection(const String& text) : Text(text), Kinds(ByteTypes(text)) {}

    // "E+" or "E-" at i; an "E" that is the trail byte of a double-byte character is text.
    bool IsExponentAt(size_t i) const {
        return (Text[i] == 'E' || Text[i] == 'e') && i + 1 < Text.size() &&
               (Text[i + 1] == '+' || Text[i + 1] == '-') && Kinds[i] != mbTrailByte;
    }

    const String& Text;
    std::vector<TMbcsByteType> Kinds;
};

TPicture Analyse(const TSection& section) {
    TPicture p;
    bool afterPoint = false;
    bool done = false;
    ScanPicture(section.Text, [&](size_t i, Char c) {
        if (done) return;
        if (section.IsExponentAt(i)) {
            p.Scientific = true;
            done = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            p.Thousands = true;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            ++p.IntPlaces;
            if (c == '0' && p.IntZeros == 0)
                p.IntZeros = 1;
            else if (p.IntZeros > 0)
                ++p.IntZeros;
        } else if (c == '0' || c == '#') {
            ++p.FracPlaces;
            if (c == '0') p.FracZeros = p.FracPlaces;
        }
    });
    return p;
}

// The rendered parts of a number in a picture: integer digits (padded to the forced places), fraction
// digits (trimmed to the forced places) and the exponent text.
struct TPictureDigits {
    String Integer;
    String Fraction;
    String Exponent;  // digits only; the sign is chosen by the picture
    bool NegativeExponent = false;
};

TPictureDigits PictureDigits(TDecimal d, const TPicture& p) {
    TPictureDigits out;
    if (p.Scientific) {
        RoundDecimal(d, std::max(1, p.IntPlaces + p.FracPlaces), kNoDecimalsLimit);
        const int exponent = d.IsZero() ? 0 : d.Exponent - p.IntPlaces;
        d.Exponent = d.IsZero() ? 0 : p.IntPlaces;
        out.NegativeExponent = exponent < 0;
        out.Exponent = std::to_string(std::abs(exponent));
    } else {
        RoundDecimal(d, kAllDigits, p.FracPlaces);
    }
    out.Integer = d.Exponent > 0 ? IntegerDigits(d) : String();
    if (int(out.Integer.size()) < p.IntZeros) out.Integer.insert(0, size_t(p.IntZeros) - out.Integer.size(), '0');
    out.Fraction = FractionDigits(d, p.FracPlaces);
    while (int(out.Fraction.size()) > p.FracZeros && out.Fraction.back() == '0')
        out.Fraction.pop_back();
    return out;
}

String RenderPicture(const TSection& picture, const TPicture& p, const TPictureDigits& digits) {
    const TFormatSettings& fs = FormatSettings();
    const String& section = picture.Text;
    String text;
    int intPlace = 0;
    size_t fracUsed = 0;
    bool afterPoint = false;
    const long extra = long(digits.Integer.size()) - p.IntPlaces;  // digits beyond the places go first
    auto emitIntegerDigit = [&](long index) {
        text += digits.Integer[size_t(index)];
        const size_t rest = digits.Integer.size() - size_t(index) - 1;
        if (p.Thousands && fs.ThousandSeparator != '\0' && rest > 0 && rest % 3 == 0) text += fs.ThousandSeparator;
    };
    bool exponentDone = false;  // the number ends at its exponent: what follows is text, as Analyse reads it
    for (size_t i = 0; i < section.size(); ++i) {
        const Char c = section[i];
        if (IsQuote(c)) {
            const size_t close = section.find(c, i + 1);
            const size_t end = close == String::npos ? section.size() : close;
            text.append(section, i + 1, end - i - 1);
            i = end;
        } else if (exponentDone) {
            text += c;
        } else if (p.Scientific && picture.IsExponentAt(i)) {
            size_t zeros = 0;
            while (i + 2 + zeros < section.size() && section[i + 2 + zeros] == '0')
                ++zeros;
            text += c;
            if (digits.NegativeExponent)
                text += '-';
            else if (section[i + 1] == '+')
                text += '+';
            const size_t width = std::min<size_t>(zeros, 4);
            text += String(width > digits.Exponent.size() ? width - digits.Exponent.size() : 0, '0') + digits.Exponent;
            i += 1 + zeros;
            exponentDone = true;
        } else if ((c == '0' || c == '#') && !afterPoint) {
            const long index = extra + intPlace++;
            for (long k = (intPlace == 1 ? 0 : index); k <= index; ++k) {
                if (k >= 0) emitIntegerDigit(k);
            }
        } else if (c == '0' || c == '#') {
            if (fracUsed < digits.Fraction.size()) text += digits.Fraction[fracUsed++];
        } else if (c == '.') {
            if (!afterPoint && p.IntPlaces == 0) text += digits.Integer;  // a picture without integer places
            if (!afterPoint && !digits.Fraction.empty()) text += fs.DecimalSeparator;
            afterPoint = true;
        } else if (c != ',') {
            text += c;
        }
    }
    return text;
}

String FormatDecimal(const String& format, const TDecimal& value, int sign) {
    const std::vector<String> sections = Sections(format);
    auto present = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };
    size_t chosen = 0;
    if (sign < 0 && present(1)) chosen = 1;
    if (sign == 0 && present(2)) chosen = 2;
    const TSection section(sections[chosen]);
    const TPicture picture = Analyse(section);
    // A value that rounds to nothing in its picture is zero: it takes the zero section and no sign.
    TDecimal rounded = value;
    RoundDecimal(rounded, kAllDigits, picture.FracPlaces);
    if (sign != 0 && !picture.Scientific && rounded.IsZero()) return FormatDecimal(format, TDecimal(), 0);
    const TPictureDigits digits = PictureDigits(value, picture);
    const String text = RenderPicture(section, picture, digits);
    return (sign < 0 && chosen == 0) ? "-" + text : text;
}

String FormatPicture(const String& format, const TDecimal& d) {
    if (d.Kind != TDecimal::Finite) return SpecialText(d);
    if (format.empty()) return GeneralText(d, 15, 0);
    return FormatDecimal(format, d, d.IsZero() ? 0 : (d.Negative ? -1 : 1));
}

}  // namespace

String FloatToStr(double value) { return GeneralText(DecimalOf(value), 15, 0); }

String FloatToStrF(double value, TFloatFormat format, Integer precision, Integer digits) {
    return DecimalToText(DecimalOf(value), format, precision, digits);
}

String FormatFloat(const String& format, double value) { return FormatPicture(format, DecimalOf(value)); }

String CurrToStr(Currency value) { return GeneralText(DecimalOf(value), kAllDigits, 0); }

String CurrToStrF(Currency value, TFloatFormat format, Integer digits) {
    return DecimalToText(DecimalOf(value), format, kAllDigits, digits);
}

String FormatCurr(const String& format, Currency value) { return FormatPicture(format, DecimalOf(value)); }
