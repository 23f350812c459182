// kvRegExprLexer.cpp - the lexer pass of the expression compiler: source bytes become lexems with their
// line and column, and every lexical error is recorded without stopping the pass.
#include "editors/controls/masks/kvRegExpr.h"

#include "platform/rtl/FormatSettings.h"
#include "editors/controls/masks/kvRegExprConsts.h"

namespace {

// Deeper nesting would only exhaust the parser's stack; no mask comes near it.
const Integer kMaxGroupDepth = 256;

bool IsHexDigit(Char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

Integer HexValue(Char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Lexem kinds of the class escapes, and the characters of the control escapes.
void EscapeKind(Char c, Integer& kind, Char& symbol) {
    static const struct {
        Char Letter;
        Integer Kind;
        Char Symbol;
    } kEscapes[] = {{'w', lkIdLetter, 0}, {'W', lkNotIdLetter, 0}, {'d', lkDigit, 0},  {'D', lkNotDigit, 0},
                    {'s', lkSpace, 0},    {'S', lkNotSpace, 0},    {'t', lkSymbol, 9}, {'n', lkSymbol, 10},
                    {'r', lkSymbol, 13},  {'f', lkSymbol, 12},     {'a', lkSymbol, 7}, {'e', lkSymbol, 27}};
    for (const auto& escape : kEscapes) {
        if (escape.Letter != c) continue;
        kind = escape.Kind;
        symbol = escape.Kind == lkSymbol ? escape.Symbol : c;
    }
}

}  // namespace

// A line feed starts a new line, so CR LF, LF and a lone CR each count the way an editor shows them: one
// line per LF, the CR being an ordinary column.
Char TkvRegExpr::ReadChar() {
    Char c = FSource[FReadPos++];
    if (c == '\n') {
        ++FLine;
        FColumn = 0;
    } else {
        ++FColumn;
    }
    return c;
}

void TkvRegExpr::SkipSpace() {
    while (!AtEnd() && IsRegExprSpace(FSource[FReadPos]))
        ReadChar();
}

void TkvRegExpr::AddLexem(Integer kind, const String& text, TPosition at) {
    FLexems.Add(TkvLexem{at.Column, kind, at.Line, text});
}

void TkvRegExpr::Tokenize() {
    Integer depth = 0;
    while (!AtEnd()) {
        Char c = ReadChar();
        TPosition at = Here();
        if (IsRegExprSpace(c)) continue;
        switch (c) {
            case '\'':
                ReadQuoted();
                break;
            case '(':
                if (++depth == kMaxGroupDepth + 1) AddError(at, FormatRegExprMessage(SkvRegExprIllegal, c));
                AddLexem(lkOperator, "(", at);
                break;
            case ')':
                --depth;
                AddLexem(lkOperator, ")", at);
                break;
            case '*':
            case '+':
            case '?':
            case '|':
                AddLexem(lkOperator, String(1, c), at);
                break;
            case '.':
                AddLexem(lkAll, ".", at);
                break;
            case '/':
                AddLexem(lkDateSeparator, "/", at);
                break;
            case ':':
                AddLexem(lkTimeSeparator, ":", at);
                break;
            case '[':
                AddLexem(lkOperator, "[", at);
                ReadSet();
                break;
            case '{':
                AddLexem(lkOperator, "{", at);
                ReadCount();
                break;
            case '\\':
                ReadEscape(at);
                break;
            default:
                AddLexem(lkSymbol, String(1, c), at);
                break;
        }
    }
    if (depth > 0) FErrors.Add(0, 0, FormatRegExprMessage(SkvRegExprMissing, ')'));
    if (depth < 0) FErrors.Add(0, 0, FormatRegExprMessage(SkvRegExprUnnecessary, ')'));
}

void TkvRegExpr::ReadQuoted() {
    for (;;) {
        if (AtEnd()) {
            AddError(Behind(), FormatRegExprMessage(SkvRegExprMissing, '\''));
            return;
        }
        Char c = ReadChar();
        TPosition at = Here();
        if (c == '\'') {
            if (AtEnd() || FSource[FReadPos] != '\'') return;
            ReadChar();
        }
        AddLexem(lkSymbol, String(1, c), at);
    }
}

void TkvRegExpr::ReadEscape(TPosition at) {
    if (AtEnd()) return;
    Char c = ReadChar();
    Integer kind = lkSymbol;
    Char symbol = c;
    if (c >= '1' && c <= '9') {
        kind = lkReference;
    } else if (IsRegExprSpace(c)) {
        AddError(Here(), LoadResString(SkvRegExprSpaceAfterBackslash));
        return;
    } else if (c == 'p') {
        symbol = FormatSettings().DecimalSeparator;
    } else if (c == 'x') {
        Integer value = 0;
        for (int digit = 0; digit < 2; ++digit) {
            if (AtEnd()) {
                AddError(Behind(), LoadResString(SkvRegExprHexExpected));
                return;
            }
            Char h = ReadChar();
            if (!IsHexDigit(h)) {
                AddError(Here(), FormatRegExprMessage(SkvRegExprHexExpectedFound, h));
                return;
            }
            value = value * 16 + HexValue(h);
        }
        symbol = Char(value);
    } else {
        EscapeKind(c, kind, symbol);
    }
    AddLexem(kind, String(1, symbol), at);
}

void TkvRegExpr::ReadSet() {
    bool first = true;
    for (;; first = false) {
        SkipSpace();
        if (AtEnd()) {
            AddError(Behind(), FormatRegExprMessage(SkvRegExprMissing, ']'));
            return;
        }
        Char c = ReadChar();
        TPosition at = Here();
        switch (c) {
            case '\'':
                ReadQuoted();
                continue;
            case '/':
                AddLexem(lkDateSeparator, "/", at);
                continue;
            case ':':
                AddLexem(lkTimeSeparator, ":", at);
                continue;
            case '\\':
                ReadEscape(at);
                continue;
            case ']':
                AddLexem(lkOperator, "]", at);
                return;
            default:
                break;
        }
        if (c == '^' && first) {
            AddLexem(lkOperator, "^", at);
            continue;
        }
        if (c != '-' || first) {
            AddLexem(lkSymbol, String(1, c), at);
            continue;
        }
        // A "-" just before "]" is a literal minus; anywhere else it joins a range.
        SkipSpace();
        if (AtEnd()) {
            AddLexem(lkOperator, "-", at);
            AddError(Behind(), FormatRegExprMessage(SkvRegExprMissing, ']'));
            return;
        }
        AddLexem(FSource[FReadPos] == ']' ? lkSymbol : lkOperator, "-", at);
    }
}

void TkvRegExpr::ReadCount() {
    bool pending = false;
    Char c = 0;
    TPosition at{};
    for (;;) {
        if (!pending) {
            SkipSpace();
            if (AtEnd()) {
                AddError(Behind(), FormatRegExprMessage(SkvRegExprMissing, '}'));
                return;
            }
            c = ReadChar();
            at = Here();
        }
        pending = false;
        if (c >= '0' && c <= '9') {
            pending = ReadNumber(c, at, c, at);
            continue;
        }
        if (IsRegExprSpace(c)) continue;
        if (c == ',') {
            AddLexem(lkOperator, ",", at);
        } else if (c == '}') {
            AddLexem(lkOperator, "}", at);
            return;
        } else {
            AddError(at, FormatRegExprMessage(SkvRegExprIllegal, c));
        }
    }
}

// Reads the digits that follow first; the byte that ends the number is consumed and handed back in
// next (true), or the source ended (false).
bool TkvRegExpr::ReadNumber(Char first, TPosition at, Char& next, TPosition& nextAt) {
    String digits(1, first);
    bool more = false;
    while (!AtEnd()) {
        Char c = ReadChar();
        if (c < '0' || c > '9') {
            next = c;
            nextAt = Here();
            more = true;
            break;
        }
        digits += c;
    }
    AddLexem(lkInteger, digits, at);
    return more;
}
