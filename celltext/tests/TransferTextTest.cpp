// Tests of the text a block of cells travels in: how a cell becomes a field of each form, how texts of the
// grids, of older copies and of other programs are read back, that the exact form gives back every block of
// generated cells byte for byte (and the plain form every cell it can hold), and the counted block.
#include "celltext/TransferText.h"

#include <gtest/gtest.h>

#include <random>

#include "celltext/LxUtil.h"

namespace {

using TCells = std::vector<std::vector<String>>;

TCells Cells(const TTransferBlock& block) {
    TCells cells;
    for (const TTransferLine& line : block.Lines)
        cells.push_back(line.Fields);
    return cells;
}

// A row per line, fields between brackets: [a][b]/[c].
String Show(const TCells& cells) {
    String text;
    for (size_t row = 0; row < cells.size(); ++row) {
        if (row > 0) text += "/";
        for (const String& field : cells[row])
            text += "[" + field + "]";
    }
    return text;
}

TTransferTextWriter Write(const TCells& cells, bool cellBreaks = false) {
    TTransferTextWriter writer(cellBreaks);
    for (size_t row = 0; row < cells.size(); ++row) {
        if (row > 0) writer.EndRow();
        for (const String& cell : cells[row])
            writer.AddCell(cell, cell);
    }
    return writer;
}

TEST(TransferTextTest, ACellAsAFieldOfEachForm) {
    struct TCase {
        const char* Name;
        String Cell;
        String Plain, PlainOneLine, Exact;
    } cases[] = {
        {"plain text", "a b", "a b", "a b", "a b"},
        {"empty", "", "", "", ""},
        {"a TAB", "a\tb", "\"a\tb\"", "\"a\tb\"", "\"a\tb\""},
        {"CR LF", "a\r\nb", "\"a\nb\"", "\"a\vb\"", "\"a\r\nb\""},
        {"a lone CR", "a\rb", "\"a\nb\"", "\"a\vb\"", "\"a\rb\""},
        {"a lone LF", "a\nb", "a\nb", "a\nb", "a\nb"},
        {"a quote inside", "5\" long", "5\" long", "5\" long", "5\" long"},
        {"a quote first", "\"q\" x", "\"\"\"q\"\" x\"", "\"\"\"q\"\" x\"", "\"\"\"q\"\" x\""},
        {"quotes and a break", "say \"hi\"\r\n", "\"say \"\"hi\"\"\n\"", "\"say \"\"hi\"\"\v\"",
         "\"say \"\"hi\"\"\r\n\""},
        {"a NUL", String("a\0b", 3), "ab", "ab", String("a\0b", 3)},
        {"a NUL and a TAB", String("\0\t", 2), "\"\t\"", "\"\t\"", String("\"\0\t\"", 4)},
        {"code page 936 trail bytes", "乗\\亅|亄{\\", "乗\\亅|亄{\\", "乗\\亅|亄{\\", "乗\\亅|亄{\\"},
        {"a lone lead byte before a TAB", "\x81\t", "\"\x81\t\"", "\"\x81\t\"", "\"\x81\t\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TransferField(c.Cell, tfPlain), c.Plain);
        EXPECT_EQ(TransferField(c.Cell, tfPlain, true), c.PlainOneLine);
        EXPECT_EQ(TransferField(c.Cell, tfExact), c.Exact);
    }
}

TEST(TransferTextTest, TheWriterKeepsBothFormsApartByTabsAndBreaks) {
    TTransferTextWriter writer(false);
    writer.AddCell(String("x\0y", 3), "xy");
    writer.AddCell("", "");
    writer.EndRow();
    writer.AddCell("a\r\nb", "a\r\nb");
    EXPECT_EQ(writer.Plain(), "xy\t\r\n\"a\nb\"");
    EXPECT_EQ(writer.Exact(), String("x\0y\t\r\n\"a\r\nb\"", 12));
    EXPECT_EQ(writer.Cells(), 3);
}

TEST(TransferTextTest, ReadingTexts) {
    struct TCase {
        const char* Name;
        String Text;
        TTransferForm Form;
        String Cells;
        Integer Separators;
    } cases[] = {
        {"a block", "a\tb\r\nc\td\r\n", tfPlain, "[a][b]/[c][d]", 4},
        {"one row", "a\tb", tfPlain, "[a][b]", 1},
        {"an empty last field", "a\t", tfPlain, "[a][]", 1},
        {"an empty plain text", "", tfPlain, "", 0},
        {"an empty exact text: one empty cell", "", tfExact, "[]", 0},
        {"a break alone", "\r\n", tfPlain, "[]", 1},
        {"a lone CR apart rows", "a\rb", tfPlain, "[a]/[b]", 1},
        {"a quoted TAB", "\"a\tb\"\tc", tfPlain, "[a\tb][c]", 1},
        {"plain breaks as CR LF", "\"a\nb\vc\r\nd\"", tfPlain, "[a\r\nb\r\nc\r\nd]", 0},
        {"exact breaks as they are", "\"a\nb\r\nc\rd\"\tx", tfExact, "[a\nb\r\nc\rd][x]", 1},
        {"doubled quotes", "\"\"\"q\"\" x\"", tfPlain, "[\"q\" x]", 0},
        {"a quote alone", "\"\"\"\"", tfExact, "[\"]", 0},
        {"quotes that were not needed stay", "\"quoted\"\t\"\"", tfPlain, "[\"quoted\"][\"\"]", 1},
        {"a quote inside a field", "5\" long\t\"x\"", tfPlain, "[5\" long][\"x\"]", 1},
        {"an unclosed quote", "\"a\tb\r\nc", tfPlain, "[\"a][b]/[c]", 2},
        {"a closing quote before text", "\"a\tb\"c\td", tfPlain, "[\"a][b\"c][d]", 2},
        {"an older copy's field", "\"say \"hi\"\nthen\"\tz", tfPlain, "[say \"hi\"\r\nthen][z]", 1},
        {"an older copy's field, exact read", "\"say \"hi\"\nthen\"", tfExact, "[\"say \"hi\"\nthen\"]", 0},
        {"NULs in an exact text", String("a\0\tb\r\n\0", 7), tfExact, String("[a\0][b]/[\0]", 11), 2},
        {"a NUL before a quote, plain", String("\0\"x\ty\"", 6), tfPlain, String("[\0\"x][y\"]", 9), 1},
        {"a lone lead byte before a TAB", "\x81\tb", tfPlain, "[\x81][b]", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTransferBlock block = ReadTransferText(c.Text, c.Form);
        EXPECT_EQ(Show(Cells(block)), c.Cells);
        EXPECT_EQ(block.Separators, c.Separators);
    }
}

// Whether reading a cell's plain field gives the cell back: no NUL, no wide text, and when quoted no line
// break but CR LF (inside quotes every break comes back as CR LF).
bool PlainHolds(const String& cell) {
    if (cell.find('\0') != String::npos || cell.rfind(kWideTextMarker, 0) == 0) return false;
    const bool quoted = cell.find_first_of("\t\r") != String::npos || (!cell.empty() && cell[0] == '"');
    if (!quoted) return true;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell.compare(i, 2, "\r\n") == 0) {
            ++i;
            continue;
        }
        if (cell[i] == '\r' || cell[i] == '\n' || cell[i] == '\v') return false;
    }
    return true;
}

// Cells of every byte a grid's cell may hold, in blocks of up to 4 by 4 joined as a drag joins them (no
// break after the last row), from a fixed seed: the exact form gives every block back byte for byte; the
// plain form keeps every block's rows and fields, gives back each cell it can hold, and says whether it held
// them all.
TEST(TransferTextTest, GeneratedBlocksComeBackWhole) {
    const String pieces[] = {"a", "中", "\t", "\r", "\n", "\r\n", "\v",   "\"",     String(1, '\0'),
                             " ", "|",  "\\", "{",  "乗", "\x81", "\xFF", "\"\"\"", kWideTextMarker};
    std::mt19937 random(20261216);
    const auto pick = [&](size_t count) { return size_t(random() % count); };
    for (Integer round = 0; round < 3000; ++round) {
        TCells cells(1 + pick(4));
        const size_t width = 1 + pick(4);
        for (auto& row : cells)
            for (size_t col = 0; col < width; ++col) {
                String cell;
                for (size_t n = pick(5); n > 0; --n)
                    cell += pieces[pick(std::size(pieces))];
                row.push_back(cell);
            }
        const TTransferTextWriter writer = Write(cells, round % 2 == 1);
        SCOPED_TRACE(testing::PrintToString(writer.Exact()));
        EXPECT_EQ(Cells(ReadTransferText(writer.Exact(), tfExact)), cells);

        // A last row of one cell that is empty, or holds nothing but NULs, leaves the plain text ending with a
        // break, which starts no row.
        const bool lastRowLost = width == 1 && cells.back()[0].find_first_not_of('\0') == String::npos;
        const TCells plain = Cells(ReadTransferText(writer.Plain(), tfPlain));
        ASSERT_EQ(plain.size(), cells.size() - lastRowLost);
        bool all = !lastRowLost;
        for (size_t row = 0; row < plain.size(); ++row) {
            ASSERT_EQ(plain[row].size(), width);
            for (size_t col = 0; col < width; ++col) {
                const bool holds = PlainHolds(cells[row][col]);
                if (holds) {
                    EXPECT_EQ(plain[row][col], cells[row][col]);
                }
                all = all && holds;
            }
        }
        EXPECT_EQ(PlainTextCarries(writer.Plain(), writer.Exact()), all);
    }
}

TEST(TransferTextTest, WideCellsCountAsCarriedWhenCodePage936HoldsThem) {
    struct TCase {
        const char* Name;
        WideString Text;
        bool Carried;
    } cases[] = {
        {"Chinese and Latin", u"中a", true},
        {"beyond code page 936", u"a\u0E01", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const String wide = EncodeWideCellText(c.Text);
        TTransferTextWriter writer(false);
        writer.AddCell(wide, WideToAnsi(c.Text));
        EXPECT_EQ(PlainTextCarries(writer.Plain(), writer.Exact()), c.Carried);
        EXPECT_EQ(Cells(ReadTransferText(writer.Exact(), tfExact)), TCells{{wide}});
    }
}

TEST(TransferTextTest, CountedBlocks) {
    const String bytes("a\0b", 3);
    const std::string block = CountedBlock(bytes);
    EXPECT_EQ(block, std::string("\x03\0\0\0a\0b", 7));
    struct TCase {
        const char* Name;
        std::string Block;
        bool Read;
        String Bytes;
    } cases[] = {
        {"whole", block, true, bytes},
        {"with zeros after it", block + std::string(5, '\0'), true, bytes},
        {"cut short", block.substr(0, 6), false, ""},
        {"no room for a count", "ab", false, ""},
        {"a negative count", std::string("\xFF\xFF\xFF\xFF", 4), false, ""},
        {"empty", CountedBlock(""), true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        String read = "untouched";
        EXPECT_EQ(ReadCountedBlock(c.Block.data(), c.Block.size(), read), c.Read);
        EXPECT_EQ(read, c.Read ? c.Bytes : String("untouched"));
    }
}

}  // namespace
