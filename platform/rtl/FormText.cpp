// FormText.cpp - conversion between the binary property stream and its text form: the binary side
// reads through TReader's value calls, the text side is a small lexer and a recursive parser writing
// through TWriter. Floats are written so that they read back to the same bits.
#include "platform/rtl/FormText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Writer.h"

HX_CLASS_IMPL(EParserError)

HX_RESOURCESTRING(SParseError, "%s on line %d")
HX_RESOURCESTRING(SIdentExpected, "Identifier expected")
HX_RESOURCESTRING(SSymbolExpected, "'%s' expected")
HX_RESOURCESTRING(SValueExpected, "Property value expected")
HX_RESOURCESTRING(SInvalidNumber, "Invalid number '%s'")
HX_RESOURCESTRING(SInvalidStringText, "Invalid string constant")
HX_RESOURCESTRING(SNotInCodePage, "Text not representable in code page 936")
HX_RESOURCESTRING(SInvalidHexText, "Invalid binary data")
HX_RESOURCESTRING(SNoIncludes, "File includes are not allowed here")
HX_RESOURCESTRING(SNonFiniteFloat, "A float that is not finite has no text form")

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDecimalDigit(c); }

// Identifiers joined by dots, as property paths and component references are written.
bool IsDottedIdent(const String& text) {
    if (text.empty()) return false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '.') continue;
        if (i == start || !IsIdentStart(text[start])) return false;
        for (size_t j = start; j < i; ++j)
            if (!IsIdentChar(text[j])) return false;
        start = i + 1;
    }
    return true;
}

// --- floats as text ---------------------------------------------------------------------------------

template <class T>
std::string ShortestText(T value) {
    if (!std::isfinite(value)) throw EReadError(LoadResString(SNonFiniteFloat));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ptr);
    // Without a point or exponent the text would read back as an integer.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Extended values keep all 64 mantissa bits: "0x<mantissa>p<exponent>", value = mantissa * 2^exponent.
std::string ExtendedText(Extended value) {
    if (!std::isfinite(value)) throw EReadError(LoadResString(SNonFiniteFloat));
    if (value == 0) return std::signbit(value) ? "-0x0p0" : "0x0p0";
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(value), &exponent);
    // Encodings the x87 unit does not accept as numbers give no fraction in [0.5, 1).
    if (!(fraction >= 0.5L && fraction < 1)) throw EReadError(LoadResString(SNonFiniteFloat));
    const auto mantissa = static_cast<UInt64>(std::ldexp(fraction, 64));
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%s0x%llXp%d", value < 0 ? "-" : "",
                  static_cast<unsigned long long>(mantissa), exponent - 64);
    return buffer;
}

std::string CurrencyText(Int64 scaled) {
    const UInt64 magnitude = scaled < 0 ? 0 - static_cast<UInt64>(scaled) : static_cast<UInt64>(scaled);
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%s%llu.%04llu", scaled < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 10000),
                  static_cast<unsigned long long>(magnitude % 10000));
    return buffer;
}

// --- strings as text --------------------------------------------------------------------------------

// Builds a literal: printable text inside quotes, everything else as #code outside them.
class TLiteral {
public:
    void Text(const std::string& utf8) {
        if (!FQuoted) FOut += '\'';
        FQuoted = true;
        for (char c : utf8)
            c == '\'' ? FOut += "''" : FOut += c;
    }
    void Code(unsigned code) {
        if (FQuoted) FOut += '\'';
        FQuoted = false;
        FOut += '#' + std::to_string(code);
    }
    std::string Finish() {
        if (FQuoted || FOut.empty()) FOut += FOut.empty() ? "''" : "'";
        return FOut;
    }

private:
    std::string FOut;
    bool FQuoted = false;
};

bool IsPrintableAscii(unsigned c) { return c >= 0x20 && c < 0x7F; }

std::string NarrowLiteral(const String& bytes) {
    TLiteral literal;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<Byte>(bytes[i]);
        if (IsPrintableAscii(b)) {
            literal.Text(std::string(1, static_cast<char>(b)));
            ++i;
            continue;
        }
        // A double-byte character that maps both ways is shown as itself.
        const String pair = bytes.substr(i, 2);
        const WideString wide = pair.size() == 2 && IsLeadByte(b) ? AnsiToWide(pair) : WideString();
        if (wide.size() == 1 && wide[0] != 0xFFFD && wide[0] >= 0xA0 && WideToAnsi(wide) == pair) {
            literal.Text(WideToUtf8(wide));
            i += 2;
            continue;
        }
        literal.Code(b);
        ++i;
    }
    return literal.Finish();
}

bool IsSurrogate(unsigned c) { return c >= 0xD800 && c <= 0xDFFF; }

std::string WideLiteral(const WideString& text) {
    TLiteral literal;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned c = text[i];
        const bool pair =
            c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            literal.Text(WideToUtf8(text.substr(i, 2)));
            ++i;
        } else if (IsPrintableAscii(c) || (c >= 0xA0 && !IsSurrogate(c))) {
            literal.Text(WideToUtf8(text.substr(i, 1)));
        } else {
            literal.Code(c);
        }
    }
    return literal.Finish();
}

size_t Utf8SequenceLength(Byte lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::string Utf8Literal(const std::string& bytes) {
    TLiteral literal;
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<Byte>(bytes[i]);
        const size_t length = Utf8SequenceLength(b);
        const std::string sequence = length ? bytes.substr(i, length) : std::string();
        const WideString wide = sequence.size() == length && length ? Utf8ToWide(sequence) : WideString();
        if (IsPrintableAscii(b)) {
            literal.Text(std::string(1, static_cast<char>(b)));
            ++i;
        } else if (!wide.empty() && wide[0] >= 0xA0 && WideToUtf8(wide) == sequence) {
            literal.Text(sequence);
            i += length;
        } else {
            literal.Code(b);
            ++i;
        }
    }
    return literal.Finish();
}

std::string HexLines(const std::string& bytes, const std::string& indent) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text = "{";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) text += "\n" + indent;
        const auto b = static_cast<Byte>(bytes[i]);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text + "}";
}

// --- binary to text -------------------------------------------------------------------------------

class TBinaryToText {
public:
    explicit TBinaryToText(TStream* input) : FReader(input) {}

    std::string Convert() {
        FReader.ReadSignature();
        ConvertObject("");
        return FText;
    }

private:
    static String CheckedIdent(const String& text) {
        if (!IsDottedIdent(text)) throw EReadError(LoadResString(SInvalidImage));
        return text;
    }

    // Class and component names are plain identifiers.
    static String CheckedName(const String& name) {
        if (name.find('.') != String::npos) throw EReadError(LoadResString(SInvalidImage));
        return CheckedIdent(name);
    }

    // A property named like a keyword would end an object when read back.
    static String CheckedPropName(const String& name) {
        for (const char* keyword : {"object", "inherited", "inline", "end"})
            if (SameText(name, keyword)) throw EReadError(LoadResString(SInvalidImage));
        return CheckedIdent(name);
    }

    // An identifier that reads back as another kind has no text form; the writer never makes one.
    String CheckedValueIdent() {
        const bool plain = FReader.NextValue() == vaIdent;
        const String ident = FReader.ReadIdent();
        if (plain && (SameText(ident, "True") || SameText(ident, "False") || SameText(ident, "nil") || ident == "Null"))
            throw EReadError(LoadResString(SInvalidImage));
        return CheckedIdent(ident);
    }

    void ConvertObject(const std::string& indent) {
        TFilerNesting<EReadError> nesting(FDepth);
        TFilerFlags flags = 0;
        Integer childPos = 0;
        FReader.ReadPrefix(flags, childPos);
        const String className = CheckedName(FReader.ReadStr());
        const String name = FReader.ReadStr();
        FText += indent + (flags & ffInherited ? "inherited " : flags & ffInline ? "inline " : "object ");
        if (!name.empty()) FText += CheckedName(name) + ": ";
        FText += className;
        if (flags & ffChildPos) FText += " [" + std::to_string(childPos) + "]";
        FText += "\n";
        ConvertProperties(indent + "  ");
        while (!FReader.EndOfList())
            ConvertObject(indent + "  ");
        FReader.ReadListEnd();
        FText += indent + "end\n";
    }

    void ConvertProperties(const std::string& indent) {
        while (!FReader.EndOfList()) {
            FText += indent + CheckedPropName(FReader.ReadStr()) + " = ";
            ConvertValue(indent);
            FText += "\n";
        }
        FReader.ReadListEnd();
    }

    void ConvertValue(const std::string& indent) {
        TFilerNesting<EReadError> nesting(FDepth);
        switch (FReader.NextValue()) {
            case vaList:
                FReader.ReadValue();
                FText += "(";
                while (!FReader.EndOfList()) {
                    FText += "\n" + indent + "  ";
                    ConvertValue(indent + "  ");
                }
                FReader.ReadListEnd();
                FText += ")";
                return;
            case vaInt8:
            case vaInt16:
            case vaInt32:
            case vaInt64:
                FText += std::to_string(FReader.ReadInt64());
                return;
            case vaExtended:
                FText += ExtendedText(FReader.ReadFloat()) + "X";
                return;
            case vaDouble:
                FText += ShortestText(FReader.ReadDouble());
                return;
            case vaSingle:
                FText += ShortestText(FReader.ReadSingle()) + "S";
                return;
            case vaCurrency:
                FReader.ReadValue();
                FText += CurrencyText(ReadRawInt64()) + "C";
                return;
            case vaDate:
                FText += ShortestText(FReader.ReadDate()) + "D";
                return;
            case vaString:
            case vaLString:
                FText += NarrowLiteral(FReader.ReadString());
                return;
            case vaWString:
                FText += "W" + WideLiteral(FReader.ReadWideString());
                return;
            case vaUTF8String:
                FText += "U" + Utf8Literal(FReader.ReadUTF8String());
                return;
            case vaIdent:
            case vaFalse:
            case vaTrue:
            case vaNil:
                FText += CheckedValueIdent();
                return;
            case vaSet:
                ConvertSet();
                return;
            case vaBinary:
                FText += HexLines(FReader.ReadBinary(), indent + "  ");
                return;
            case vaCollection:
                ConvertCollection(indent);
                return;
            case vaNull:  // only a property's value reaches here: lists stop at their end marker
                FReader.ReadValue();
                FText += "Null";
                return;
        }
        throw EReadError(LoadResString(SInvalidImage));
    }

    Int64 ReadRawInt64() {
        Int64 value = 0;
        FReader.Stream()->ReadBuffer(&value, sizeof(value));
        return value;
    }

    void ConvertSet() {
        FText += "[";
        const std::vector<String> names = FReader.ReadSetNames();
        for (size_t i = 0; i < names.size(); ++i)
            FText += (i ? ", " : "") + CheckedName(names[i]);
        FText += "]";
    }

    void ConvertCollection(const std::string& indent) {
        FReader.ReadValue();
        FText += "<";
        while (!FReader.EndOfList()) {
            FText += "\n" + indent + "  item";
            const TValueType next = FReader.NextValue();
            if (next == vaInt8 || next == vaInt16 || next == vaInt32)
                FText += " [" + std::to_string(FReader.ReadInteger()) + "]";
            FText += "\n";
            FReader.ReadListBegin();
            ConvertProperties(indent + "    ");
            FText += indent + "  end";
        }
        FReader.ReadListEnd();
        FText += ">";
    }

    TReader FReader;
    std::string FText;
    int FDepth = 0;
};

// --- text to binary -------------------------------------------------------------------------------

enum TTokenKind { tkEof, tkIdent, tkInteger, tkFloat, tkNarrow, tkWide, tkUtf8, tkSymbol };

struct TToken {
    TTokenKind Kind = tkEof;
    std::string Text;  // identifier, number text, symbol, or the bytes of a narrow or UTF-8 string
    WideString Wide;   // a wide string
    char Suffix = 0;   // float kind: 'S', 'X', 'C', 'D', or 0 for a double
};

class TTextLexer {
public:
    explicit TTextLexer(std::string text) : FText(std::move(text)) {
        if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FPos = 3;
    }

    [[noreturn]] void Error(const String& message) const {
        throw EParserError(LoadResFmt(SParseError, {message, FLine}));
    }

    const TToken& Token() const { return FToken; }
    bool IsSymbol(char c) const { return FToken.Kind == tkSymbol && FToken.Text[0] == c; }
    bool IsIdent(const char* word) const { return FToken.Kind == tkIdent && SameText(FToken.Text, word); }

    void Next() {
        SkipBlanks();
        FToken = TToken();
        if (FPos >= FText.size()) return;
        const char c = FText[FPos];
        if (IsIdentStart(c)) return LexIdentOrPrefixedString();
        if (IsDecimalDigit(c) || (c == '-' && FPos + 1 < FText.size() && IsDecimalDigit(FText[FPos + 1])))
            return LexNumber();
        if (c == '\'' || c == '#') return LexString(tkNarrow);
        FToken.Kind = tkSymbol;
        FToken.Text = std::string(1, c);
        ++FPos;
    }

    // The hexadecimal bytes after '{', up to and including '}'.
    std::string HexBytes() {
        std::string bytes;
        int high = -1;
        for (; FPos < FText.size() && FText[FPos] != '}'; ++FPos) {
            const char c = FText[FPos];
            if (c == '\n') ++FLine;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            const int digit = HexDigitValue(c);
            if (digit < 0) Error(LoadResString(SInvalidHexText));
            if (high < 0) {
                high = digit;
                continue;
            }
            bytes += static_cast<char>(high << 4 | digit);
            high = -1;
        }
        if (FPos >= FText.size() || high >= 0) Error(LoadResString(SInvalidHexText));
        ++FPos;
        return bytes;
    }

private:
    void SkipBlanks() {
        for (; FPos < FText.size(); ++FPos) {
            const char c = FText[FPos];
            if (c == '\n') ++FLine;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
        }
    }

    void LexIdentOrPrefixedString() {
        const size_t start = FPos;
        while (FPos < FText.size() && (IsIdentChar(FText[FPos]) || (FText[FPos] == '.' && FPos + 1 < FText.size() &&
                                                                    IsIdentStart(FText[FPos + 1]))))
            ++FPos;
        const std::string word = FText.substr(start, FPos - start);
        const bool stringFollows = FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#');
        if (stringFollows && (word == "W" || word == "U")) return LexString(word == "W" ? tkWide : tkUtf8);
        FToken.Kind = tkIdent;
        FToken.Text = word;
    }

    void LexNumber() {
        const size_t start = FPos;
        if (FText[FPos] == '-') ++FPos;
        FToken.Kind = tkInteger;
        if (FText.compare(FPos, 2, "0x") == 0) {
            FToken.Kind = tkFloat;
            FPos += 2;
        }
        while (FPos < FText.size() &&
               (IsIdentChar(FText[FPos]) || FText[FPos] == '.' ||
                ((FText[FPos] == '-' || FText[FPos] == '+') &&
                 (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E' || FText[FPos - 1] == 'p')))) {
            if (FText[FPos] == '.' || (FToken.Kind == tkInteger && (FText[FPos] == 'e' || FText[FPos] == 'E')))
                FToken.Kind = tkFloat;
            ++FPos;
        }
        FToken.Text = FText.substr(start, FPos - start);
        const char last = FToken.Text.back();
        if (last == 'S' || last == 'X' || last == 'C' || last == 'D') {
            FToken.Kind = tkFloat;
            FToken.Suffix = last;
            FToken.Text.pop_back();
        }
    }

    void LexString(TTokenKind kind) {
        FToken.Kind = kind;
        while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#'))
            FText[FPos] == '\'' ? LexQuoted(kind) : LexCode(kind);
    }

    void LexQuoted(TTokenKind kind) {
        std::string utf8;
        for (++FPos;; ++FPos) {
            if (FPos >= FText.size() || FText[FPos] == '\n') Error(LoadResString(SInvalidStringText));
            if (FText[FPos] != '\'') {
                utf8 += FText[FPos];
                continue;
            }
            if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                utf8 += '\'';
                ++FPos;
                continue;
            }
            ++FPos;
            break;
        }
        const WideString wide = Utf8ToWide(utf8);
        if (WideToUtf8(wide) != utf8) Error(LoadResString(SInvalidStringText));
        if (kind == tkWide) {
            FToken.Wide += wide;
        } else if (kind == tkUtf8) {
            FToken.Text += utf8;
        } else {
            const String narrow = WideToAnsi(wide);
            if (AnsiToWide(narrow) != wide) Error(LoadResString(SNotInCodePage));
            FToken.Text += narrow;
        }
    }

    void LexCode(TTokenKind kind) {
        const size_t start = ++FPos;
        unsigned code = 0;
        while (FPos < FText.size() && IsDecimalDigit(FText[FPos]) && FPos - start < 6)
            code = code * 10 + (FText[FPos++] - '0');
        const unsigned limit = kind == tkWide ? 0xFFFF : 0xFF;
        if (FPos == start || code > limit || (FPos < FText.size() && IsDecimalDigit(FText[FPos])))
            Error(LoadResString(SInvalidStringText));
        if (kind == tkWide)
            FToken.Wide += static_cast<WideChar>(code);
        else
            FToken.Text += static_cast<char>(code);
    }

    std::string FText;
    size_t FPos = 0;
    int FLine = 1;
    TToken FToken;
};

class TTextToBinary {
public:
    TTextToBinary(std::string text, TStream* output, const TIncludeFileProc& includeFile)
        : FLexer(std::move(text)), FWriter(output), FIncludeFile(includeFile) {}

    void Convert() {
        FLexer.Next();
        FWriter.WriteSignature();
        ConvertObject();
        if (FLexer.Token().Kind != tkEof) FLexer.Error(LoadResFmt(SSymbolExpected, {"end of text"}));
    }

private:
    bool AtObject() const {
        return FLexer.IsIdent("object") || FLexer.IsIdent("inherited") || FLexer.IsIdent("inline");
    }

    // Names are stored with a length byte.
    String TakeIdent() {
        if (FLexer.Token().Kind != tkIdent || FLexer.Token().Text.size() > 255)
            FLexer.Error(LoadResString(SIdentExpected));
        String ident = FLexer.Token().Text;
        FLexer.Next();
        return ident;
    }

    void Expect(char symbol) {
        if (!FLexer.IsSymbol(symbol)) FLexer.Error(LoadResFmt(SSymbolExpected, {String(1, symbol)}));
        FLexer.Next();
    }

    // "[n]" after an object header or an item.
    bool TakeIndex(Int64& index) {
        if (!FLexer.IsSymbol('[')) return false;
        FLexer.Next();
        if (FLexer.Token().Kind != tkInteger) FLexer.Error(LoadResFmt(SInvalidNumber, {FLexer.Token().Text}));
        index = IntegerValue(FLexer.Token().Text);
        FLexer.Next();
        Expect(']');
        return true;
    }

    void ConvertObject() {
        TFilerNesting<EParserError> nesting(FDepth);
        if (!AtObject()) FLexer.Error(LoadResFmt(SSymbolExpected, {"object"}));
        TFilerFlags flags = FLexer.IsIdent("inherited") ? ffInherited : FLexer.IsIdent("inline") ? ffInline : 0;
        FLexer.Next();
        String name;
        String className = TakeIdent();
        if (FLexer.IsSymbol(':')) {
            FLexer.Next();
            name = className;
            className = TakeIdent();
        }
        Int64 childPos = 0;
        if (TakeIndex(childPos)) flags |= ffChildPos;
        if (!IsDottedIdent(className) || className.find('.') != String::npos || name.find('.') != String::npos)
            FLexer.Error(LoadResString(SIdentExpected));
        FWriter.WritePrefix(flags, static_cast<Integer>(childPos));
        FWriter.WriteStr(className);
        FWriter.WriteStr(name);
        while (FLexer.Token().Kind == tkIdent && !AtObject() && !FLexer.IsIdent("end"))
            ConvertProperty();
        FWriter.WriteListEnd();
        while (AtObject())
            ConvertObject();
        FWriter.WriteListEnd();
        if (!FLexer.IsIdent("end")) FLexer.Error(LoadResFmt(SSymbolExpected, {"end"}));
        FLexer.Next();
    }

    void ConvertProperty() {
        const String name = TakeIdent();
        FWriter.WriteStr(name);
        Expect('=');
        ConvertValue();
    }

    Int64 IntegerValue(const std::string& text) {
        Int64 value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            FLexer.Error(LoadResFmt(SInvalidNumber, {text}));
        return value;
    }

    template <class T>
    T DecimalValue(const std::string& text) {
        T value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
            FLexer.Error(LoadResFmt(SInvalidNumber, {text}));
        return value;
    }

    Extended ExtendedValue(const std::string& text) {
        const bool negative = text[0] == '-';
        const size_t hex = text.find("0x");
        if (hex != (negative ? 1u : 0u)) return DecimalValue<Double>(text);
        const size_t p = text.find('p');
        UInt64 mantissa = 0;
        const char* first = text.data() + hex + 2;
        const auto m = std::from_chars(first, text.data() + (p == std::string::npos ? text.size() : p), mantissa, 16);
        int exponent = 0;
        const auto e =
            p == std::string::npos ? m : std::from_chars(text.data() + p + 1, text.data() + text.size(), exponent);
        if (p == std::string::npos || m.ec != std::errc() || m.ptr != text.data() + p || e.ec != std::errc() ||
            e.ptr != text.data() + text.size() || exponent < -20000 || exponent > 20000)
            FLexer.Error(LoadResFmt(SInvalidNumber, {text}));
        const Extended value = std::ldexp(static_cast<Extended>(mantissa), exponent);
        if (!std::isfinite(value)) FLexer.Error(LoadResFmt(SInvalidNumber, {text}));
        return negative ? -value : value;
    }

    // Ten-thousandths, exactly: at most four decimals and no exponent.
    Int64 CurrencyValue(const std::string& text) {
        const size_t point = text.find('.');
        const std::string whole = text.substr(0, point);
        std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
        if (decimals.size() > 4 || decimals.find_first_not_of("0123456789") != std::string::npos || whole == "-")
            FLexer.Error(LoadResFmt(SInvalidNumber, {text}));
        decimals.resize(4, '0');
        const bool negative = !whole.empty() && whole[0] == '-';
        const Int64 units = whole.empty() || whole == "-" ? 0 : IntegerValue(whole);
        const Int64 fraction = IntegerValue(decimals);
        if (units > INT64_MAX / 10000 || units < INT64_MIN / 10000) FLexer.Error(LoadResFmt(SInvalidNumber, {text}));
        return negative ? units * 10000 - fraction : units * 10000 + fraction;
    }

    void ConvertFloat(const TToken& token) {
        switch (token.Suffix) {
            case 'S':
                return FWriter.WriteSingle(DecimalValue<Single>(token.Text));
            case 'X':
                return FWriter.WriteFloat(ExtendedValue(token.Text));
            case 'C':
                FWriter.WriteValue(vaCurrency);
                return WriteRawInt64(CurrencyValue(token.Text));
            case 'D':
                return FWriter.WriteDate(DecimalValue<Double>(token.Text));
            default:
                if (token.Text.find("0x") != std::string::npos) FLexer.Error(LoadResFmt(SInvalidNumber, {token.Text}));
                return FWriter.WriteDouble(DecimalValue<Double>(token.Text));
        }
    }

    void WriteRawInt64(Int64 value) { FWriter.Stream()->WriteBuffer(&value, sizeof(value)); }

    void ConvertValue() {
        TFilerNesting<EParserError> nesting(FDepth);
        const TToken token = FLexer.Token();
        switch (token.Kind) {
            case tkInteger:
                FWriter.WriteInteger(IntegerValue(token.Text));
                break;
            case tkFloat:
                ConvertFloat(token);
                break;
            case tkNarrow:
                FWriter.WriteString(token.Text);
                break;
            case tkWide:
                FWriter.WriteWideString(token.Wide);
                break;
            case tkUtf8:
                FWriter.WriteUTF8String(token.Text);
                break;
            case tkIdent:
                return ConvertIdent();
            case tkSymbol:
                return ConvertStructure();
            case tkEof:
                FLexer.Error(LoadResString(SValueExpected));
        }
        FLexer.Next();
    }

    void ConvertIdent() {
        const String ident = TakeIdent();
        if (ident == "Null") {
            // The stream's Null is also its end-of-list marker, so it stands only as a property's value.
            if (FListDepth > 0) FLexer.Error(LoadResString(SValueExpected));
            return FWriter.WriteValue(vaNull);
        }
        if (!SameText(ident, "include") || !FLexer.IsSymbol('(')) {
            if (ident.size() > 255) FLexer.Error(LoadResString(SIdentExpected));
            return FWriter.WriteIdent(ident);
        }
        FLexer.Next();
        if (FLexer.Token().Kind != tkNarrow) FLexer.Error(LoadResString(SInvalidStringText));
        const String path = FLexer.Token().Text;
        if (!FIncludeFile) FLexer.Error(LoadResString(SNoIncludes));
        const std::string bytes = FIncludeFile(path);
        if (bytes.size() > static_cast<size_t>(std::numeric_limits<Integer>::max()))
            FLexer.Error(LoadResString(SInvalidHexText));
        FWriter.WriteBinary(bytes.data(), static_cast<Integer>(bytes.size()));
        FLexer.Next();
        Expect(')');
    }

    void ConvertStructure() {
        const char symbol = FLexer.Token().Text[0];
        if (symbol == '{') {
            const std::string bytes = FLexer.HexBytes();
            FWriter.WriteBinary(bytes.data(), static_cast<Integer>(bytes.size()));
            return FLexer.Next();
        }
        FLexer.Next();
        switch (symbol) {
            case '[':
                return ConvertSet();
            case '(':
                ++FListDepth;
                FWriter.WriteListBegin();
                while (!FLexer.IsSymbol(')'))
                    ConvertValue();
                FWriter.WriteListEnd();
                --FListDepth;
                return FLexer.Next();
            case '<':
                return ConvertCollection();
            default:
                FLexer.Error(LoadResString(SValueExpected));
        }
    }

    void ConvertSet() {
        FWriter.WriteValue(vaSet);
        while (!FLexer.IsSymbol(']')) {
            const String element = TakeIdent();
            if (element.find('.') != String::npos || element.size() > 255) FLexer.Error(LoadResString(SIdentExpected));
            FWriter.WriteStr(element);
            if (!FLexer.IsSymbol(']')) Expect(',');
        }
        FWriter.WriteStr("");
        FLexer.Next();
    }

    void ConvertCollection() {
        // An item's property values stand after their names, where Null is no end marker.
        const int listDepth = FListDepth;
        FListDepth = 0;
        FWriter.WriteValue(vaCollection);
        while (!FLexer.IsSymbol('>')) {
            if (!FLexer.IsIdent("item")) FLexer.Error(LoadResFmt(SSymbolExpected, {"item"}));
            FLexer.Next();
            Int64 index = 0;
            if (TakeIndex(index)) FWriter.WriteInteger(static_cast<Integer>(index));
            FWriter.WriteListBegin();
            while (FLexer.Token().Kind == tkIdent && !FLexer.IsIdent("end"))
                ConvertProperty();
            if (!FLexer.IsIdent("end")) FLexer.Error(LoadResFmt(SSymbolExpected, {"end"}));
            FLexer.Next();
            FWriter.WriteListEnd();
        }
        FWriter.WriteListEnd();
        FListDepth = listDepth;
        FLexer.Next();
    }

    TTextLexer FLexer;
    TWriter FWriter;
    const TIncludeFileProc& FIncludeFile;
    int FDepth = 0;
    int FListDepth = 0;  // inside a list (or an item inside one) Null cannot be written
};

std::string ReadRest(TStream* input) {
    const Int64 count = input->Size() - input->Position();
    if (count <= 0) return std::string();
    if (count > std::numeric_limits<Integer>::max()) throw EReadError(LoadResString(SReadError));
    std::string bytes(static_cast<size_t>(count), '\0');
    input->ReadBuffer(bytes.data(), static_cast<Integer>(count));
    return bytes;
}

}  // namespace

void ObjectBinaryToText(TStream* input, TStream* output) {
    const std::string text = TBinaryToText(input).Convert();
    output->WriteBuffer(text.data(), static_cast<Integer>(text.size()));
}

void ObjectTextToBinary(TStream* input, TStream* output, const TIncludeFileProc& includeFile) {
    TTextToBinary(ReadRest(input), output, includeFile).Convert();
}
