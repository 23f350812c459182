// Tests of breaking a paragraph of runs into rows as the rich-edit library's text services do, with a font of
// fixed advances: where each rule puts the break, where the pieces land on their rows, and the cases refused.
#include "celltext/RtfRowBreaks.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/CodePage.h"

namespace {

// Letters 5 pixels wide, spaces 3, W 9.
class TFixedExtents : public TRunExtents {
public:
    explicit TFixedExtents(const std::vector<std::u16string>& runs) : FRuns(runs) {}
    int Width(size_t run, size_t from, size_t to) override {
        int width = 0;
        for (size_t i = from; i < to; ++i)
            width += Advance(FRuns[run][i]);
        return width;
    }
    size_t Fit(size_t run, size_t from, size_t to, int extent) override {
        size_t end = from;
        for (int width = 0; end < to && width + Advance(FRuns[run][end]) <= extent; ++end)
            width += Advance(FRuns[run][end]);
        return end - from;
    }

private:
    static int Advance(char16_t c) { return c == u' ' ? 3 : c == u'W' ? 9 : 5; }
    const std::vector<std::u16string>& FRuns;
};

// A row as "run:text@x" pieces, for messages that show where each piece went.
std::string Describe(const std::vector<std::u16string>& runs, const std::vector<TRowPiece>& row) {
    std::string text;
    for (const TRowPiece& piece : row)
        text += (text.empty() ? "" : " ") + std::to_string(piece.Run) + ":'" +
                WideToUtf8(runs[piece.Run].substr(piece.From, piece.To - piece.From)) + "'@" + std::to_string(piece.X);
    return text;
}

std::optional<std::vector<std::string>> Rows(const std::vector<std::u16string>& runs, int width) {
    TFixedExtents extents(runs);
    const std::vector<std::u16string_view> views(runs.begin(), runs.end());
    const auto rows = BreakRtfRows(views, width, extents);
    if (!rows) return std::nullopt;
    std::vector<std::string> described;
    for (const std::vector<TRowPiece>& row : *rows)
        described.push_back(Describe(runs, row));
    return described;
}

TEST(RtfRowBreaks, BreaksAsTheTextServices) {
    const struct {
        const char* Rule;
        std::vector<std::u16string> Runs;
        int Width;
        std::vector<std::string> Rows;
    } cases[] = {
        {"a line that fits is one row", {u"ab cd"}, 40, {"0:'ab cd'@0"}},
        {"after the last word that fits; the spaces after it hang past the edge",
         {u"ab cd efg"},
         26,
         {"0:'ab cd'@0 0:' '@23", "0:'efg'@0"}},
        {"the word before an edge in the space after it moves down too",
         {u"ab cd ef"},
         24,
         {"0:'ab'@0 0:' '@10", "0:'cd ef'@0"}},
        {"a word wider than the row between letters, the piece after such a split where the one before starts",
         {u"abcdef gh"},
         12,
         {"0:'ab'@0", "0:'cd'@0", "0:'ef'@0 0:' '@0", "0:'gh'@0"}},
        {"a letter wider than the row alone on its row", {u"W a"}, 6, {"0:'W'@0 0:' '@0", "0:'a'@0"}},
        {"back to the last run that holds a space after a letter",
         {u"ab cd", u"efgh"},
         30,
         {"0:'ab '@0", "0:'cd'@0 1:'efgh'@10"}},
        {"back to a run that starts with spaces",
         {u"ab", u" cd", u"efgh"},
         24,
         {"0:'ab'@0 1:' '@10", "1:'cd'@0 2:'ef'@10", "2:'gh'@0"}},
        {"back to a run of spaces", {u"ab", u"  ", u"cdefg"}, 20, {"0:'ab'@0 1:'  '@10", "2:'cdef'@0", "2:'g'@0"}},
        {"spaces the first row starts with stay on it alone", {u"  abcd"}, 12, {"0:'  '@0", "0:'ab'@0", "0:'cd'@0"}},
        {"spaces that end the paragraph hang past the edge", {u"ab  "}, 10, {"0:'ab'@0 0:'  '@10"}},
        {"spaces the paragraph starts with alone in their run: pieces with no place to break pass the edge",
         {u" ", u"abcdef", u"g"},
         12,
         {"0:' '@0 1:'abcdef'@3 2:'g'@33"}},
        {"a word that fits with its first space keeps to the row before letters",
         {u"ab  ", u"cd  ", u"ef"},
         29,
         {"0:'ab  '@0 1:'cd'@16 1:'  '@26", "2:'ef'@0"}},
        {"a word that fits without its spaces stays where no letters follow",
         {u"ab  ", u"cd  ", u"  "},
         27,
         {"0:'ab  '@0 1:'cd'@16 1:'  '@26 2:'  '@32"}},
        {"a row that starts with a letter has no leading spaces to go back to",
         {u"x", u"abcdef", u"g"},
         12,
         {"0:'x'@0 1:'a'@5", "1:'bc'@0", "1:'de'@0", "1:'f'@0 2:'g'@5"}},
    };
    for (const auto& c : cases) {
        const auto rows = Rows(c.Runs, c.Width);
        ASSERT_TRUE(rows) << c.Rule;
        EXPECT_EQ(*rows, c.Rows) << c.Rule;
    }
}

// Where the services place the runs their own way the paragraph is theirs to draw: a run that passes the edge
// with nothing to break at but the spaces the first row starts with, letters after them in their run (the last
// run too); a word that fits without its first space but not with it, letters in a later run.
TEST(RtfRowBreaks, RefusesWhatTheServicesPlaceTheirOwnWay) {
    const struct {
        std::vector<std::u16string> Runs;
        int Width;
    } refused[] = {
        {{u" a", u"bcdefg", u"h "}, 12},
        {{u" aa", u"bb"}, 16},
        {{u"ab  ", u"cd  ", u"ef"}, 27},
        {{u"ab  ", u"cd  ", u"  e"}, 28},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(Rows(c.Runs, c.Width)) << WideToUtf8(c.Runs[0]) << " .. " << c.Width;
        EXPECT_TRUE(Rows(c.Runs, 100)) << WideToUtf8(c.Runs[0]) << " where they fit";
    }
}

}  // namespace
