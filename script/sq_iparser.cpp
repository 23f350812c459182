// sq_iparser.cpp - blanks and comments, the terminal readers and the line-start table of the lexer.
#include "script/sq_iparser.h"

#include <algorithm>

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TsqParser)

namespace {

bool IsDigit(Byte c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(Byte c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsLineEnd(Byte c) { return c == 13 || c == 10; }

bool IsPunctuation(Byte c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

int HexValue(Byte c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

}  // namespace

TsqParser::TsqParser() { ResetSettings(); }

void TsqParser::ResetSettings() {
    FKeywords.clear();
    SetCommentBlock1("{,}");
    SetCommentBlock2("(*,*)");
    CommentLine1 = "//";
    HexSequence = "$";
    SetIdentChars("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    SkipChar.clear();
    SkipEOL = true;
    StringQuotes = "'";
}

TsqParser::TCommentBlock TsqParser::SplitBlock(const String& value) {
    size_t comma = value.find(',');
    if (comma == String::npos) return {Trim(value), ""};
    return {Trim(value.substr(0, comma)), Trim(value.substr(comma + 1))};
}

void TsqParser::SetCommentBlock1(const String& value) { FCommentBlock1 = SplitBlock(value); }
void TsqParser::SetCommentBlock2(const String& value) { FCommentBlock2 = SplitBlock(value); }

void TsqParser::SetIdentChars(const String& chars) {
    IdentChars.reset();
    for (char c : chars)
        IdentChars.set(Byte(c));
}

void TsqParser::AddKeyword(const String& word) {
    auto at = std::lower_bound(FKeywords.begin(), FKeywords.end(), word,
                               [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
    FKeywords.insert(at, word);
}

void TsqParser::SetText(const String& text) {
    FText = text;
    FText += '\0';
    FSize = Integer(text.size());
    FPosition = FLastPosition = 1;
    FLineStarts.assign(1, 0);
    for (Integer i = 0; i < FSize; ++i)
        if (text[size_t(i)] == 10) FLineStarts.push_back(i + 1);
}

void TsqParser::SetPosition(Integer position) { FPosition = FLastPosition = position; }

bool TsqParser::TextAt(Integer position, const String& what) const {
    return !what.empty() && position >= 1 && FText.compare(size_t(position - 1), what.size(), what) == 0;
}

void TsqParser::SkipBlanks() {
    // Each continuation character allows one run of line ends to be skipped where blanks stop.
    int continuations = 0;
    for (;;) {
        while (FPosition <= FSize && IsBlank(At(FPosition)))
            ++FPosition;
        if (!SkipChar.empty() && FPosition <= FSize && At(FPosition) == Byte(SkipChar[0])) {
            ++FPosition;
            ++continuations;
            continue;
        }
        if (SkipComment()) continue;
        if (continuations > 0) {
            --continuations;
            while (IsLineEnd(At(FPosition)) && FPosition <= FSize)
                ++FPosition;
            continue;
        }
        break;
    }
    FLastPosition = FPosition;
}

bool TsqParser::SkipComment() {
    if (FPosition >= FSize) return false;  // an opener in the last character starts no comment
    // A line comment leaves the whole line end behind: where line ends end statements, it must still be seen.
    if (TextAt(FPosition, CommentLine1) || TextAt(FPosition, CommentLine2)) {
        while (FPosition <= FSize && !IsLineEnd(At(FPosition)))
            ++FPosition;
        return true;
    }
    if (TextAt(FPosition, FCommentBlock1.Open)) {
        SkipBlockComment(FCommentBlock1);
        return true;
    }
    if (TextAt(FPosition, FCommentBlock2.Open)) {
        SkipBlockComment(FCommentBlock2);
        return true;
    }
    return false;
}

void TsqParser::SkipBlockComment(const TCommentBlock& block) {
    Integer start = FPosition;
    Integer scan = start + Integer(block.Close.size());
    while (scan <= FSize && !TextAt(scan, block.Close))
        ++scan;
    // Past the closing delimiter, and never short of the opener, so a comment always moves on.
    FPosition = std::min(FSize + 1, std::max(scan + Integer(block.Close.size()), start + Integer(block.Open.size())));
}

String TsqParser::ReadChar() {
    if (FPosition > FSize || !IsPunctuation(At(FPosition))) return "";
    return String(1, char(At(FPosition++)));
}

String TsqParser::ReadWord() {
    SkipBlanks();
    Byte first = At(FPosition);
    if (FPosition > FSize || !IdentChars[first] || IsDigit(first)) return "";
    while (FPosition <= FSize && IdentChars[At(FPosition)])
        ++FPosition;
    return FText.substr(size_t(FLastPosition - 1), size_t(FPosition - FLastPosition));
}

String TsqParser::ReadIdent() {
    String word = ReadWord();
    return IsKeyword(word) ? "" : word;
}

bool TsqParser::IsKeyword(const String& word) const {
    if (CaseSensitive) return std::find(FKeywords.begin(), FKeywords.end(), word) != FKeywords.end();
    return std::binary_search(FKeywords.begin(), FKeywords.end(), word,
                              [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
}

bool TsqParser::ReadDigits(bool hex) {
    Integer start = FPosition;
    while (FPosition <= FSize && (hex ? IsHexDigit(At(FPosition)) : IsDigit(At(FPosition))))
        ++FPosition;
    return FPosition > start;
}

bool TsqParser::ReadIntegerPart() {
    Integer start = FPosition;
    bool hex = TextAt(FPosition, HexSequence);
    if (hex) FPosition += Integer(HexSequence.size());
    if (ReadDigits(hex)) return true;
    FPosition = start;
    return false;
}

String TsqParser::ReadNumber() {
    SkipBlanks();
    Integer start = FPosition;
    bool read = ReadIntegerPart();
    if (read && At(FPosition) == '.') {
        ++FPosition;
        if (!ReadDigits(false)) {
            FPosition = start;
            read = ReadIntegerPart();  // 1..5 is the number 1 followed by two dots
        }
    }
    if (read && (At(FPosition) == 'E' || At(FPosition) == 'e')) {
        Integer beforeExponent = FPosition++;
        if (At(FPosition) == '+' || At(FPosition) == '-') ++FPosition;
        if (!ReadDigits(false)) FPosition = beforeExponent;
    }
    if (!read) {
        FPosition = start;
        return "";
    }
    String result = FText.substr(size_t(start - 1), size_t(FPosition - start));
    if (HexSequence != "$" && !HexSequence.empty()) {
        for (size_t at = result.find(HexSequence); at != String::npos; at = result.find(HexSequence, at + 1))
            result.replace(at, HexSequence.size(), "$");
    }
    return result;
}

bool TsqParser::ReadQuotedPiece(String& value) {
    Byte quote = Byte(StringQuotes[0]);
    bool escapes = quote == '"';
    Integer start = FPosition++;
    String piece;
    for (;;) {
        Byte c = At(FPosition);
        // A raw control character other than a tab (a line end, the end of the text) ends no string.
        // Only raw characters count: an escape may well give a line end.
        if (c < 9 || (c >= 10 && c <= 31) || FPosition > FSize) {
            FPosition = start;
            return false;
        }
        ++FPosition;
        if (c == quote) {
            if (escapes || At(FPosition) != quote) break;
            ++FPosition;  // two quotes in a row stand for one
        } else if (escapes && c == '\\') {
            Byte e = At(FPosition);
            if (e < 9 || (e >= 10 && e <= 31) || FPosition > FSize) {
                FPosition = start;
                return false;
            }
            ++FPosition;
            switch (e | 0x20) {
                case 'n':
                    c = 10;
                    break;
                case 'r':
                    c = 13;
                    break;
                case 'x': {
                    if (!IsHexDigit(At(FPosition))) continue;
                    unsigned code = 0;
                    while (FPosition <= FSize && IsHexDigit(At(FPosition)))
                        code = code * 16 + HexValue(At(FPosition++));
                    c = Byte(code & 0xFF);
                    break;
                }
                default:
                    c = e;
            }
        }
        piece += char(c);
    }
    value += piece;
    return true;
}

bool TsqParser::ReadCharPiece(String& value) {
    Integer start = FPosition++;
    bool hex = TextAt(FPosition, HexSequence);
    if (hex) FPosition += Integer(HexSequence.size());
    unsigned code = 0;
    Integer digits = FPosition;
    while (FPosition <= FSize && (hex ? IsHexDigit(At(FPosition)) : IsDigit(At(FPosition))))
        code = code * (hex ? 16 : 10) + HexValue(At(FPosition++));
    if (FPosition == digits) {
        FPosition = start;
        return false;
    }
    value += char(code & 0xFF);
    return true;
}

String TsqParser::ReadStringLiteral() {
    SkipBlanks();
    String value;
    bool read = false;
    for (;;) {
        Byte c = At(FPosition);
        if (FPosition > FSize) break;
        bool piece = !StringQuotes.empty() && c == Byte(StringQuotes[0]) ? ReadQuotedPiece(value)
                     : c == '#'                                          ? ReadCharPiece(value)
                                                                         : false;
        if (!piece) break;
        read = true;
    }
    return read ? "'" + value + "'" : "";
}

bool TsqParser::ReadLineEnd() {
    SkipBlanks();
    if (!IsLineEnd(At(FPosition)) || FPosition > FSize) return false;
    while (FPosition <= FSize && IsLineEnd(At(FPosition)))
        ++FPosition;
    return true;
}

String TsqParser::ReadBracketText() {
    Integer start = FPosition;
    int depth = 1;
    bool inSingle = false, inDouble = false;
    for (; FPosition <= FSize; ++FPosition) {
        Byte c = At(FPosition);
        if (!inSingle && !inDouble) {
            if (c == '<' || c == '[') ++depth;
            if (c == '>' || c == ']') --depth;
            if (depth == 0) break;
        }
        if (c == '"' && !inSingle) inDouble = !inDouble;
        if (c == '\'' && !inDouble) inSingle = !inSingle;
    }
    return FText.substr(size_t(start - 1), size_t(FPosition - start));
}

String TsqParser::PositionToLineColumn(Integer position) const {
    auto after = std::lower_bound(FLineStarts.begin(), FLineStarts.end(), position);
    Integer line = Integer(after - FLineStarts.begin());
    Integer column = position - (line > 0 ? *(after - 1) : 0);
    return std::to_string(line) + ":" + std::to_string(column);
}

Integer TsqParser::LineColumnToPosition(Integer column, Integer line) const {
    if (line < 1 || line > Integer(FLineStarts.size())) return -1;
    return FLineStarts[size_t(line - 1)] + column;
}
