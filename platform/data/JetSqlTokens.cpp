// JetSqlTokens.cpp - splits a Jet statement into blanks, words, quoted runs, parentheses, commas and
// single other characters.
#include "platform/data/JetSqlTokens.h"

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWordChar(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b >= 0x80;
}

// A quoted run: 'text' and "text" with doubled quotes inside, [name] and `name`. An unterminated one
// runs to the end, and the engine reports it.
size_t QuotedEnd(const std::string& text, size_t start, char close) {
    size_t pos = start + 1;
    while (pos < text.size()) {
        if (text[pos] != close) {
            ++pos;
        } else if (close != ']' && pos + 1 < text.size() && text[pos + 1] == close) {
            pos += 2;
        } else {
            return pos + 1;
        }
    }
    return pos;
}

size_t RunEnd(const std::string& text, size_t start, bool (*belongs)(char)) {
    size_t pos = start;
    while (pos < text.size() && belongs(text[pos]))
        ++pos;
    return pos;
}

TToken NextToken(const std::string& text, size_t start) {
    const char c = text[start];
    size_t end = start + 1;
    TTokenKind kind = TTokenKind::Other;
    if (IsBlankChar(c)) {
        kind = TTokenKind::Blank;
        end = RunEnd(text, start, IsBlankChar);
    } else if (IsWordChar(c)) {
        kind = TTokenKind::Word;
        end = RunEnd(text, start, IsWordChar);
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
        kind = TTokenKind::Literal;
        end = QuotedEnd(text, start, c == '[' ? ']' : c);
    } else if (c == '(') {
        kind = TTokenKind::OpenParen;
    } else if (c == ')') {
        kind = TTokenKind::CloseParen;
    } else if (c == ',') {
        kind = TTokenKind::Comma;
    }
    return {kind, text.substr(start, end - start), start};
}

}  // namespace

std::vector<TToken> Tokenize(const std::string& text) {
    std::vector<TToken> tokens;
    for (size_t pos = 0; pos < text.size(); pos += tokens.back().Text.size())
        tokens.push_back(NextToken(text, pos));
    return tokens;
}

bool IsWord(const TToken& token, const char* word) {
    if (token.Kind != TTokenKind::Word) return false;
    size_t i = 0;
    for (; i < token.Text.size() && word[i]; ++i) {
        char c = token.Text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return i == token.Text.size() && !word[i];
}

bool IsNumber(const TToken& token) {
    if (token.Kind != TTokenKind::Word) return false;
    for (char c : token.Text)
        if (c < '0' || c > '9') return false;
    return true;
}
