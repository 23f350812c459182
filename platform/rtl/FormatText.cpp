// FormatText.cpp - one pass over the pattern; each directive is parsed, its argument fetched and
// converted, then padded to its width. A directive's padding, its precision's zeros and the text of a
// string argument are counted first and written only into a text that is kept, so a bounded Format's
// work follows its pattern and arguments, not the length of a text it gives up.
#include "platform/rtl/FormatText.h"

#include <algorithm>
#include <cstdio>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysConsts.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Widths and precisions beyond this are treated as a bad pattern instead of a huge allocation.
constexpr int kMaxWidth = 1 << 20;

// The message with the pattern put in; plain substitution, so a translated text cannot recurse here.
[[noreturn]] void RaiseFormatError(const TResourceString& text, const String& format) {
    String message = LoadResString(text);
    const size_t at = message.find("%s");
    if (at != String::npos) message.replace(at, 2, format);
    throw EConvertError(message);
}

struct TDirective {
    bool LeftAlign = false;
    int Width = -1;
    int Precision = -1;
    Char Type = 0;
};

// The text of one directive: fill, sign, zeros and body, the fill after them when left-aligned. The body
// is a text made for the piece, or the first characters of a string argument.
class TPiece {
public:
    explicit TPiece(String text) : FText(std::move(text)) {}
    TPiece(const String& source, size_t length) : FSource(&source), FSourceLength(std::min(length, source.size())) {}
    // A number: its sign, zeros up to the precision, then its digits.
    static TPiece Digits(String digits, bool negative, int precision) {
        TPiece piece(std::move(digits));
        piece.FSign = negative;
        if (precision > int(piece.FText.size())) piece.FZeros = size_t(precision) - piece.FText.size();
        return piece;
    }

    size_t Size() const { return Fill + size_t(FSign) + FZeros + BodySize(); }

    void AppendTo(String& out) const {
        if (!FillAfter) out.append(Fill, ' ');
        if (FSign) out += '-';
        out.append(FZeros, '0');
        if (FSource)
            out.append(*FSource, 0, FSourceLength);
        else
            out += FText;
        if (FillAfter) out.append(Fill, ' ');
    }

    size_t Fill = 0;  // spaces up to the width
    bool FillAfter = false;

private:
    size_t BodySize() const { return FSource ? FSourceLength : FText.size(); }

    String FText;
    const String* FSource = nullptr;  // the argument's text, which outlives the piece
    size_t FSourceLength = 0;
    bool FSign = false;
    size_t FZeros = 0;
};

class TFormatter {
public:
    TFormatter(const String& format, const std::vector<TVarRec>& args) : FFormat(format), FArgs(args) {}

    // The text, built only while it stays within maxLength characters; length counts all of it.
    String Run(size_t maxLength, size_t& length) {
        String result;
        length = 0;
        auto append = [&](const String& piece, size_t from, size_t count) {
            count = std::min(count, piece.size() - from);
            length += count;
            if (length <= maxLength) result.append(piece, from, count);
        };
        while (FPos < FFormat.size()) {
            const size_t percent = FFormat.find('%', FPos);
            append(FFormat, FPos, percent == String::npos ? String::npos : percent - FPos);
            if (percent == String::npos) break;
            FPos = percent + 1;
            if (Peek() == '%') {
                append("%", 0, 1);
                ++FPos;
                continue;
            }
            const TPiece piece = Directive();
            length += piece.Size();
            if (length <= maxLength) piece.AppendTo(result);
        }
        if (length > maxLength) result.clear();
        return result;
    }

private:
    const String& FFormat;
    const std::vector<TVarRec>& FArgs;
    size_t FPos = 0;
    size_t FNextArg = 0;

    Char Peek() const { return FPos < FFormat.size() ? FFormat[FPos] : '\0'; }
    [[noreturn]] void Invalid() const { RaiseFormatError(SInvalidFormat, FFormat); }

    const TVarRec& NextArg() {
        if (FNextArg >= FArgs.size()) RaiseFormatError(SArgumentMissing, FFormat);
        return FArgs[FNextArg++];
    }

    // Digits or "*"; -1 when neither is there.
    int Number() {
        if (Peek() == '*') {
            ++FPos;
            const TVarRec& arg = NextArg();
            if (arg.Kind != TVarRec::vtInteger) Invalid();
            if (arg.IntValue > kMaxWidth) Invalid();
            return int(std::max<Int64>(arg.IntValue, 0));
        }
        if (!(Peek() >= '0' && Peek() <= '9')) return -1;
        int value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (FFormat[FPos++] - '0');
            if (value > kMaxWidth) Invalid();
        }
        return value;
    }

    TPiece Directive() {
        TDirective d;
        int number = Number();
        if (Peek() == ':') {
            ++FPos;
            if (number < 0) number = 0;
            FNextArg = size_t(number);
            number = -1;
        }
        if (number < 0 && Peek() == '-') {
            d.LeftAlign = true;
            ++FPos;
        }
        d.Width = number >= 0 ? number : Number();
        if (Peek() == '.') {
            ++FPos;
            d.Precision = std::max(Number(), 0);
        }
        if (FPos >= FFormat.size()) Invalid();
        d.Type = FFormat[FPos++];
        TPiece piece = Convert(d, NextArg());
        if (d.Width > 0 && size_t(d.Width) > piece.Size()) {
            piece.Fill = size_t(d.Width) - piece.Size();
            piece.FillAfter = d.LeftAlign;
        }
        return piece;
    }

    TPiece Convert(const TDirective& d, const TVarRec& arg) const {
        switch (d.Type) {
            case 'd':
            case 'D':
                return Decimal(d, arg);
            case 'u':
            case 'U':
                return Unsigned(d, arg);
            case 'x':
            case 'X':
                return Hexadecimal(d, arg);
            case 's':
            case 'S':
                return Text(d, arg);
            case 'p':
            case 'P':
                return TPiece(PointerText(arg));
            case 'e':
            case 'E':
                return TPiece(Float(arg, ffExponent, d.Precision < 0 ? 15 : d.Precision, 3));
            case 'f':
            case 'F':
                return TPiece(Float(arg, ffFixed, 18, d.Precision < 0 ? 2 : d.Precision));
            case 'g':
            case 'G':
                return TPiece(Float(arg, ffGeneral, d.Precision < 0 ? 15 : d.Precision, 0));
            case 'n':
            case 'N':
                return TPiece(Float(arg, ffNumber, 18, d.Precision < 0 ? 2 : d.Precision));
            case 'm':
            case 'M':
                return TPiece(
                    Float(arg, ffCurrency, 18, d.Precision < 0 ? FormatSettings().CurrencyDecimals : d.Precision));
        }
        Invalid();
    }

    Int64 Integral(const TVarRec& arg) const {
        if (arg.Kind != TVarRec::vtInteger && arg.Kind != TVarRec::vtInt64) Invalid();
        return arg.IntValue;
    }

    TPiece Decimal(const TDirective& d, const TVarRec& arg) const {
        const Int64 value = Integral(arg);
        const UInt64 magnitude = value < 0 ? UInt64(0) - UInt64(value) : UInt64(value);
        return TPiece::Digits(std::to_string(magnitude), value < 0, d.Precision);
    }

    TPiece Unsigned(const TDirective& d, const TVarRec& arg) const {
        const Int64 value = Integral(arg);
        const UInt64 bits = arg.Kind == TVarRec::vtInteger ? UInt64(uint32_t(value)) : UInt64(value);
        return TPiece::Digits(std::to_string(bits), false, d.Precision);
    }

    TPiece Hexadecimal(const TDirective& d, const TVarRec& arg) const {
        const Int64 value = Integral(arg);
        const String digits = arg.Kind == TVarRec::vtInteger ? IntToHex(Integer(value), 0) : IntToHex(value, 0);
        return TPiece::Digits(digits, false, d.Precision);
    }

    // The text cut to the precision; a string argument is not copied.
    TPiece Text(const TDirective& d, const TVarRec& arg) const {
        const size_t length = d.Precision >= 0 ? size_t(d.Precision) : String::npos;
        switch (arg.Kind) {
            case TVarRec::vtString:
                return TPiece(arg.Text, length);
            case TVarRec::vtWideString:
                return TPiece(WideToAnsi(arg.Wide).substr(0, length));
            case TVarRec::vtChar:
                return TPiece(String(1, Char(arg.IntValue)).substr(0, length));
            default:
                Invalid();
        }
    }

    String PointerText(const TVarRec& arg) const {
        if (arg.Kind != TVarRec::vtPointer) Invalid();
        return IntToHex(Int64(reinterpret_cast<uintptr_t>(arg.Pointer)), int(sizeof(void*) * 2));
    }

    String Float(const TVarRec& arg, TFloatFormat format, int precision, int digits) const {
        if (arg.Kind == TVarRec::vtCurrency) {
            return format == ffGeneral || format == ffExponent
                       ? FloatToStrF(arg.CurrValue.ToDouble(), format, precision, digits)
                       : CurrToStrF(arg.CurrValue, format, digits);
        }
        if (arg.Kind != TVarRec::vtExtended) Invalid();
        return FloatToStrF(arg.FloatValue, format, precision, digits);
    }
};

}  // namespace

String Format(const String& format, const std::vector<TVarRec>& args) {
    size_t length;
    return TFormatter(format, args).Run(String::npos, length);
}

size_t FormatWithin(const String& format, const std::vector<TVarRec>& args, size_t maxLength, String& result) {
    size_t length;
    result = TFormatter(format, args).Run(maxLength, length);
    return length;
}

String Format(const String& format, std::initializer_list<TVarRec> args) {
    return Format(format, std::vector<TVarRec>(args));
}

String LoadResFmt(const TResourceString& resource, std::initializer_list<TVarRec> args) {
    return Format(LoadResString(resource), args);
}
