// JetSqlTokens.h - the tokens of a Jet statement, for the translator and the page-query matcher.
// Quoted runs ('text', "text", [name], `name`) are single tokens, so nothing inside them is ever read
// as keywords or parentheses. Concatenating the tokens' texts gives back the statement.
#pragma once

#include <string>
#include <vector>

enum class TTokenKind { Blank, Word, Literal, OpenParen, CloseParen, Comma, Other };

struct TToken {
    TTokenKind Kind;
    std::string Text;
    size_t Offset;  // in the statement
};

std::vector<TToken> Tokenize(const std::string& statement);
// A word token equal to the lower-case ASCII word, in any case.
bool IsWord(const TToken& token, const char* word);
bool IsNumber(const TToken& token);
