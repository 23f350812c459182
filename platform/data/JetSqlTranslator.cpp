// JetSqlTranslator.cpp - one pass over the statement's tokens that moves each "top n" to a LIMIT where
// its select ends (the closing parenthesis of its level, a compound operator of its level, or the end
// of the statement) and turns Left(x, n) into substr(x, 1, n). The page-query shape is matched first
// (JetPageQuery.cpp); tokenizing lives in JetSqlTokens.cpp.
#include "platform/data/JetSqlTranslator.h"

#include <optional>
#include <vector>

#include "platform/data/JetPageQuery.h"
#include "platform/data/JetSqlTokens.h"

namespace {

size_t Utf8Length(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

// The character a bracket at `at` holds alone ("[%]", "[王]"), or "" when the bracket holds more or none.
std::string BracketedCharacter(const std::string& body, size_t at) {
    if (body[at] != '[' || at + 1 >= body.size()) return std::string();
    const size_t length = Utf8Length(body[at + 1]);
    if (at + 1 + length >= body.size() || body[at + 1 + length] != ']') return std::string();
    return body.substr(at + 1, length);
}

bool IsLikeWildcard(const std::string& character) { return character == "%" || character == "_"; }

// Jet matches a character literally when it stands alone in brackets ("[%]", "[_]", "[[]"); SQLite's LIKE
// knows no brackets but takes an escape character. Other bracket forms (ranges, sets) pass unchanged.
std::string LikePatternForSqlite(const std::string& literal) {
    struct TPiece {
        std::string Text;
        bool Bracketed;
    };
    const std::string body = literal.substr(1, literal.size() - 2);
    std::vector<TPiece> pieces;
    bool bracketed = false, escaped = false;
    for (size_t i = 0; i < body.size();) {
        const std::string character = BracketedCharacter(body, i);
        pieces.push_back(character.empty() ? TPiece{body.substr(i, 1), false} : TPiece{character, true});
        i += character.empty() ? 1 : character.size() + 2;
        bracketed |= !character.empty();
        escaped |= IsLikeWildcard(character);
    }
    if (!bracketed) return literal;
    std::string pattern;
    for (const TPiece& piece : pieces) {
        const bool needsEscape = escaped && (piece.Text == "\\" || (piece.Bracketed && IsLikeWildcard(piece.Text)));
        pattern += needsEscape ? "\\" + piece.Text : piece.Text;
    }
    return "'" + pattern + "'" + (escaped ? " ESCAPE '\\'" : "");
}

class TTranslator {
public:
    explicit TTranslator(const std::string& statement) : FTokens(Tokenize(statement)) {}

    std::string Run() {
        for (FPos = 0; FPos < FTokens.size(); ++FPos)
            Step(FTokens[FPos]);
        return Finish();
    }

private:
    struct TLevel {
        std::optional<std::string> Limit;  // the "top n" of the select at this level, still to place
        bool LeftCall = false;             // the parentheses of a Left(x, n) call
        bool StartAdded = false;
    };

    void Step(const TToken& token) {
        if (token.Kind == TTokenKind::OpenParen) return Open(token);
        if (token.Kind == TTokenKind::CloseParen) return Close(token);
        if (token.Kind == TTokenKind::Comma && Level().LeftCall && !Level().StartAdded) {
            Level().StartAdded = true;
            return Emit(",1,");
        }
        if (IsWord(token, "select")) return Select(token);
        if (IsWord(token, "left") && NextSignificant(FPos + 1) < FTokens.size() &&
            FTokens[NextSignificant(FPos + 1)].Kind == TTokenKind::OpenParen) {
            FLeftCallNext = true;
            return Emit("substr");
        }
        if (IsWord(token, "union") || IsWord(token, "except") || IsWord(token, "intersect")) PlaceLimit();
        Emit(token.Text);
        if (IsWord(token, "like")) LikePattern();
    }

    // The quoted pattern after "like", with its bracketed wildcards escaped the engine's way.
    void LikePattern() {
        const size_t pattern = NextSignificant(FPos + 1);
        if (pattern >= FTokens.size() || FTokens[pattern].Kind != TTokenKind::Literal ||
            FTokens[pattern].Text.size() < 2 || FTokens[pattern].Text.front() != '\'' ||
            FTokens[pattern].Text.back() != '\'')
            return;
        for (++FPos; FPos < pattern; ++FPos)
            Emit(FTokens[FPos].Text);
        Emit(LikePatternForSqlite(FTokens[pattern].Text));
    }

    void Open(const TToken& token) {
        FLevels.push_back({std::nullopt, FLeftCallNext, false});
        FLeftCallNext = false;
        Emit(token.Text);
    }

    void Close(const TToken& token) {
        if (FLevels.size() > 1) {
            PlaceLimit();
            FLevels.pop_back();
        }
        Emit(token.Text);
    }

    // "select [distinct|all] top n": drop " top n" and keep n for the end of this select.
    void Select(const TToken& token) {
        Emit(token.Text);
        size_t next = NextSignificant(FPos + 1);
        if (next < FTokens.size() && (IsWord(FTokens[next], "distinct") || IsWord(FTokens[next], "all"))) {
            for (++FPos; FPos <= next; ++FPos)
                Emit(FTokens[FPos].Text);
            --FPos;
            next = NextSignificant(FPos + 1);
        }
        size_t count = NextSignificant(next + 1);
        size_t after = NextSignificant(count + 1);
        if (next >= FTokens.size() || !IsWord(FTokens[next], "top") || count >= FTokens.size() ||
            !IsNumber(FTokens[count]) || (after < FTokens.size() && IsWord(FTokens[after], "percent")))
            return;
        PlaceLimit();
        Level().Limit = FTokens[count].Text;
        FPos = count;
    }

    // The limit follows the last word of its select, before any blanks (and, at the end of the
    // statement, semicolons) that close it.
    void PlaceLimit(const char* closing = " \t\r\n") {
        if (!Level().Limit) return;
        auto last = FOut.end();
        while (last != FOut.begin() && (last - 1)->find_first_not_of(closing) == std::string::npos)
            --last;
        FOut.insert(last, " LIMIT " + *Level().Limit);
        Level().Limit.reset();
    }

    std::string Finish() {
        FLevels.resize(1);
        PlaceLimit(" \t\r\n;");
        std::string result;
        for (const std::string& part : FOut)
            result += part;
        return result;
    }

    size_t NextSignificant(size_t pos) const {
        while (pos < FTokens.size() && FTokens[pos].Kind == TTokenKind::Blank)
            ++pos;
        return pos;
    }

    TLevel& Level() { return FLevels.back(); }
    void Emit(std::string text) { FOut.push_back(std::move(text)); }

    std::vector<TToken> FTokens;
    size_t FPos = 0;
    std::vector<TLevel> FLevels{TLevel{}};
    bool FLeftCallNext = false;
    std::vector<std::string> FOut;
};

}  // namespace

std::string TranslateJetSql(const std::string& statement, const TUniqueKeyTest& isUniqueKey) {
    if (isUniqueKey)
        if (std::optional<TPageQuery> page = MatchPageAntiJoin(statement, isUniqueKey))
            return TTranslator(page->Select).Run() + " LIMIT " + page->Count + " OFFSET " + page->Skipped;
    return TTranslator(statement).Run();
}
