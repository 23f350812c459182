// JetPageQuery.cpp - the matcher of the page statement: walks the statement's significant tokens
// against the statement's shape, capturing the names and numbers, then checks what makes the OFFSET
// form equal: the same inner select twice, over one table, ordered by the outer order, with a key.
#include "platform/data/JetPageQuery.h"

#include <cctype>
#include <vector>

#include "platform/data/JetSqlTokens.h"

namespace {

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

class TMatcher {
public:
    TMatcher(const std::string& statement, const std::vector<TToken>& tokens, size_t first, size_t last)
        : FStatement(statement), FTokens(tokens), FPos(first), FEnd(last) {}

    bool AtEnd() const { return FPos >= FEnd; }

    // A word (any case) or a single punctuation text.
    bool Take(const char* text) {
        if (AtEnd()) return false;
        const TToken& token = FTokens[FPos];
        if (!(IsWord(token, text) || (token.Kind != TTokenKind::Word && token.Text == text))) return false;
        ++FPos;
        return true;
    }

    bool TakeAll(std::initializer_list<const char*> texts) {
        for (const char* text : texts)
            if (!Take(text)) return false;
        return true;
    }

    // A plain word, or one equal to a name taken before.
    bool Name(std::string& name) {
        if (AtEnd() || FTokens[FPos].Kind != TTokenKind::Word) return false;
        if (!name.empty() && !SameName(name, FTokens[FPos].Text)) return false;
        name = FTokens[FPos++].Text;
        return true;
    }

    bool Number(std::string& number) {
        if (AtEnd() || !IsNumber(FTokens[FPos])) return false;
        number = FTokens[FPos++].Text;
        return true;
    }

    // "( ... )": the tokens inside, by their positions.
    bool Group(size_t& first, size_t& last) {
        if (!Take("(")) return false;
        first = FPos;
        for (int depth = 1; !AtEnd(); ++FPos) {
            depth += FTokens[FPos].Kind == TTokenKind::OpenParen;
            depth -= FTokens[FPos].Kind == TTokenKind::CloseParen;
            if (depth == 0) {
                last = FPos++;
                return true;
            }
        }
        return false;
    }

    // "[A.]c1, [A.]c2, ..." to the end.
    bool OrderList(const std::string& qualifier, std::vector<std::string>& columns) {
        do {
            std::string name = qualifier;
            if (!qualifier.empty() && !(Name(name) && Take("."))) return false;
            if (!Name(columns.emplace_back())) return false;
        } while (Take(","));
        return AtEnd();
    }

    // Moves to the "order by" of this level, past any earlier clauses.
    bool SkipToOrderBy() {
        for (int depth = 0; !AtEnd(); ++FPos) {
            depth += FTokens[FPos].Kind == TTokenKind::OpenParen;
            depth -= FTokens[FPos].Kind == TTokenKind::CloseParen;
            if (depth == 0 && IsWord(FTokens[FPos], "order")) return TakeAll({"order", "by"});
        }
        return false;
    }

    size_t Pos() const { return FPos; }
    std::string Text(size_t first, size_t last) const {
        return FStatement.substr(FTokens[first].Offset,
                                 FTokens[last - 1].Offset + FTokens[last - 1].Text.size() - FTokens[first].Offset);
    }

private:
    const std::string& FStatement;
    const std::vector<TToken>& FTokens;
    size_t FPos;
    size_t FEnd;
};

bool SameTokens(const std::vector<TToken>& tokens, size_t first1, size_t last1, size_t first2, size_t last2) {
    if (last1 - first1 != last2 - first2) return false;
    for (size_t i = 0; i < last1 - first1; ++i)
        if (tokens[first1 + i].Text != tokens[first2 + i].Text) return false;
    return true;
}

// X: "select * from T [where ...] order by c1, ..., cn" with the outer order's columns.
bool IsOrderedTableSelect(const std::string& statement,
                          const std::vector<TToken>& tokens,
                          size_t first,
                          size_t last,
                          const std::vector<std::string>& order,
                          std::string& table) {
    TMatcher inner(statement, tokens, first, last);
    if (!inner.TakeAll({"select", "*", "from"}) || !inner.Name(table)) return false;
    if (inner.AtEnd() || !(IsWord(tokens[inner.Pos()], "where") || IsWord(tokens[inner.Pos()], "order"))) return false;
    std::vector<std::string> columns;
    if (!inner.SkipToOrderBy() || !inner.OrderList("", columns) || columns.size() != order.size()) return false;
    for (size_t i = 0; i < order.size(); ++i)
        if (!SameName(columns[i], order[i])) return false;
    return true;
}

std::vector<TToken> SignificantTokens(const std::string& statement) {
    std::vector<TToken> tokens;
    for (TToken& token : Tokenize(statement))
        if (token.Kind != TTokenKind::Blank) tokens.push_back(std::move(token));
    while (!tokens.empty() && tokens.back().Text == ";")
        tokens.pop_back();
    return tokens;
}

}  // namespace

std::optional<TPageQuery> MatchPageAntiJoin(const std::string& statement, const TUniqueKeyTest& isUniqueKey) {
    const std::vector<TToken> tokens = SignificantTokens(statement);
    TMatcher m(statement, tokens, 0, tokens.size());
    TPageQuery page;
    std::string a, b, key;
    size_t first1 = 0, last1 = 0, first2 = 0, last2 = 0, orderFirst = 0;
    std::vector<std::string> order;
    const bool shape = m.TakeAll({"select", "top"}) && m.Number(page.Count) && m.Name(a) &&
                       m.TakeAll({".", "*", "from"}) && m.Group(first1, last1) && m.Name(a) &&
                       m.TakeAll({"left", "join", "(", "select", "top"}) && m.Number(page.Skipped) &&
                       m.TakeAll({"*", "from"}) && m.Group(first2, last2) && m.Take(")") && m.Name(b) && m.Take("on") &&
                       m.Name(a) && m.Take(".") && m.Name(key) && m.Take("=") && m.Name(b) && m.Take(".") &&
                       m.Name(key) && m.Take("where") && m.Name(b) && m.Take(".") && m.Name(key) &&
                       m.TakeAll({"is", "null", "order", "by"}) && (orderFirst = m.Pos(), m.OrderList(a, order));
    std::string table;
    if (!shape || SameName(a, b) || !SameTokens(tokens, first1, last1, first2, last2) ||
        !IsOrderedTableSelect(statement, tokens, first1, last1, order, table))
        return std::nullopt;
    bool keyOrdered = false;
    for (const std::string& column : order)
        keyOrdered = keyOrdered || SameName(column, key);
    if (!keyOrdered || !isUniqueKey(table, key)) return std::nullopt;
    page.Select = "select " + a + ".* from (" + m.Text(first1, last1) + ") " + a + " order by " +
                  m.Text(orderFirst, tokens.size());
    return page;
}
