// Tests of drawing the simple rich-text documents with GDI against drawing them through the text services: one
// table of documents (the tester program's unit cells with empty, short and long values, the grid benchmark's
// cells, the cases that once differed, and a seeded set of generated ones: runs of every format, alignment
// changes, colour tables, no size, symbol fonts, characters of other scripts and surrogate pairs, unclosed
// documents), each drawn both ways in cells of several widths and heights, wrapped and not, unselected and
// selected: every pixel of a surface larger than the cell must be the same, the fast path's drawing composed
// over the cell's colour and drawn straight alike. Documents the reader refuses are drawn by the services.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "celltext/RtfRunDraw.h"
#include "celltext/rtfrender.h"
#include "celltext/tests/win/DibSurface.h"

namespace {

// The tester program's unit cells: a header, the value, the unit's tail.
const std::string kPlainHead = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
                               R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}{\f2\fnil\fcharset134 Arial;}})"
                               R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
const std::string kSquareHead = R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
                                R"({\f1\fnil\fcharset134 \Microsoft Sans Serif;}})"
                                R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
const std::string kGreekHead =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;})"
    R"({\f1\fnil\fcharset161 Microsoft Sans Serif;}{\f2\fnil\fcharset134 Microsoft Sans Serif;}})"
    R"(\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
struct TUnit {
    const std::string& Head;
    const char* Tail;
};
const TUnit kUnits[] = {
    {kPlainHead, R"(\lang2052\f1\'c3\'eb\f2\fs18\par })"},                        // 秒
    {kSquareHead, R"(\lang2052\kerning0\'b2 \lang1033\kerning2\f1\fs20\par })"},  // ²
    {kGreekHead, R"(\f1\'d9\f0 /m\f2\par })"},                                    // Ω/m
    {kGreekHead, R"(\lang2052  \f1\'ec\'d9\f0 /m\f2\par })"},                     // μΩ/m
    {kPlainHead, R"(\par })"},
};
const char* const kValues[] = {"",      "0",     "1.5",  "12.345", "125",         "0.0215",
                               "-0.05", "12:30", "100S", "10 mm",  "1234567.891", "123456789012345"};

std::string UnitCell(size_t unit, const std::string& value) { return kUnits[unit].Head + value + kUnits[unit].Tail; }

// A font table for the generated documents: Latin, Chinese, Greek, another family, one without a character
// set, symbols, and the OEM set.
const std::string kFonts = R"({\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}{\f1\fnil\fcharset134 SimSun;})"
                           R"({\f2\fnil\fcharset161 Arial;}{\f3\froman\fcharset0 Times New Roman;})"
                           R"({\f4\fswiss Arial;}{\f5\fnil\fcharset2 Symbol;}{\f6\fmodern\fcharset255 Courier New;}})";
const char* const kColorTables[] = {
    "", R"({\colortbl ;\red200\green0\blue0;\red0\green128\blue0;})",
    R"({\colortbl\red0\green0\blue255;\red200\green0\blue0;\red0\green128\blue0;})",  // entry 0 a real colour
    R"({\colortbl ;;\red0\green0\blue0;})",                                           // entry 1 automatic
};

// Words of text for a font of each table entry, in what its character set writes: most of one kind of letters
// (which rows may break between), some mixing kinds.
const char* const kLatinWords[] = {"m",  "iiii", "fff", "W",    "ab",   "x",           "Ohm",    "\\'e9t\\'e9", "VA",
                                   "jj", "mm",   "ff",  "12.5", "2015", "0.0215\\'b2", "\\{\\}", "\\\\",        "ff."};
const char* const kChineseWords[] = {"\\'c3\\'eb", "\\'b5\\'e7\\'d7\\'e8", "12", "\\u27431?", "\\'c6\\'bd\\'b7\\'bd"};
const char* const kGreekWords[] = {"\\'ec\\'d9", "\\'d9", "\\'e1\\'e2\\'e3", "\\u937?", "/m"};
// Characters laid out otherwise than one glyph after another, or not drawn at all, among plain ones.
const char* const kOtherCharacters[] = {
    "\\u-10179?\\u-8704?",  // a surrogate pair
    "\\u-10179?",           // half of one
    "a\\u769?",             // a combining accent
    "\\u1488?\\u1489?",     // Hebrew
    "\\u1575?\\u1604?",     // Arabic
    "\\u3588?\\u3632?",     // Thai
    "\\u173?",              // a soft hyphen
    "\\u8203?",             // a zero-width space
    "\\u160?",              // a no-break space
    "\\u12288?",            // an ideographic space
    "\\u57344?",            // private use
    "\\u8364?\\u8240?",     // euro, per mille
    "\\u1046?\\u1099?",     // Cyrillic
    "\\u-244?",             // fullwidth
};

// A seeded source of documents and cells, the same on every run.
class TGenerated {
public:
    explicit TGenerated(uint32_t seed) : FState(seed) {}

    size_t Pick(size_t count) {
        FState = FState * 1664525u + 1013904223u;
        return (FState >> 8) % count;
    }
    bool Chance(size_t percent) { return Pick(100) < percent; }
    template <typename T, size_t N>
    const T& OneOf(const T (&items)[N]) {
        return items[Pick(N)];
    }

    // Runs in every format the reader takes: fonts, sizes, bold, italic, underline, strike-through, colours,
    // text raised alike, groups, spaces leading, trailing and doubled; or with characters of other kinds.
    std::string Runs(bool sized, bool others) {
        std::string body;
        const bool raised = Chance(20);
        if (raised) body += "\\up" + std::to_string(1 + Pick(8));
        if (sized) body += "\\fs" + std::to_string(OneOf(kSizes));
        if (Chance(25)) body += std::string(1 + Pick(2), ' ');  // leading spaces
        const size_t runs = 1 + Pick(4);
        for (size_t i = 0; i < runs; ++i) {
            const bool group = Chance(30);
            std::string run = Format(sized) + " " + Words(others);
            body += group ? "{" + run + "}" : run;
            if (Chance(40)) body += std::string(1 + Pick(2), ' ');
        }
        return body;
    }

    // A document head with the font table and one of the colour tables.
    std::string Head() { return "{\\rtf1\\ansi\\ansicpg1252\\deff0" + kFonts + OneOf(kColorTables); }

private:
    static constexpr int kSizes[] = {12, 16, 18, 20, 24, 28, 36, 60, 72};

    std::string Format(bool sized) {
        std::string format;
        const size_t words = Pick(4);
        for (size_t i = 0; i < words; ++i) {
            switch (Pick(9)) {
                case 0:
                    format += Chance(70) ? "\\b" : "\\b0";
                    break;
                case 1:
                    format += Chance(70) ? "\\i" : "\\i0";
                    break;
                case 2:
                    format += Chance(70) ? "\\ul" : "\\ulnone";
                    break;
                case 3:
                    format += Chance(70) ? "\\strike" : "\\strike0";
                    break;
                case 4:
                    format += "\\cf" + std::to_string(Pick(3));
                    break;
                case 5:
                    format += sized ? "\\fs" + std::to_string(OneOf(kSizes)) : "\\lang2052";
                    break;
                case 6:
                    format += Chance(50) ? "\\kerning0" : "\\lang1033\\kerning2";
                    break;
                default:
                    FFont = Pick(7);
                    format += "\\f" + std::to_string(FFont);
                    break;
            }
        }
        return format;
    }

    std::string Words(bool others) {
        std::string text;
        const size_t words = 1 + Pick(3);
        for (size_t i = 0; i < words; ++i) {
            if (i > 0) text += std::string(1 + Pick(2), ' ');
            if (others && Chance(50))
                text += OneOf(kOtherCharacters);
            else if (FFont == 1)
                text += OneOf(kChineseWords);
            else if (FFont == 2)
                text += OneOf(kGreekWords);
            else
                text += OneOf(kLatinWords);
        }
        return text;
    }

    uint32_t FState;
    size_t FFont = 0;
};

// Kinds of generated documents, each a way to write one from the source.
struct TDocumentKind {
    const char* Name;
    size_t Count;
    std::string (*Make)(TGenerated&);
};

const TDocumentKind kKinds[] = {
    {"unit cell", 24, [](TGenerated& g) { return UnitCell(g.Pick(std::size(kUnits)), g.OneOf(kValues)); }},
    {"runs", 40, [](TGenerated& g) { return g.Head() + "\\pard" + g.Runs(true, false) + "\\par}"; }},
    {"alignment", 16,
     [](TGenerated& g) {
         const char* const words[] = {"\\pard", "\\ql", "\\qc", "\\qr"};
         std::string rtf = g.Head() + "\\pard" + g.OneOf(words) + g.Runs(true, false);
         if (g.Chance(40)) rtf += std::string(g.OneOf(words)) + " x";  // before the end: it counts
         return rtf + "\\par" + g.OneOf(words) + (g.Chance(50) ? g.OneOf(words) : "") + "}";
     }},
    {"no size", 12, [](TGenerated& g) { return g.Head() + "\\pard\\qc" + g.Runs(false, false) + "\\par}"; }},
    {"other characters", 20, [](TGenerated& g) { return g.Head() + "\\pard" + g.Runs(true, true) + "\\par}"; }},
    {"unclosed", 12,
     [](TGenerated& g) {
         std::string rtf = g.Head() + "\\pard" + g.Runs(true, false);
         return g.Chance(50) ? rtf + "\\par" : rtf + "{\\b open";
     }},
};

struct TLook {
    const char* Name;
    COLORREF TextColor;
    COLORREF Background;
};
const TLook kLooks[] = {{"plain", CLR_INVALID, RGB(255, 255, 255)},
                        {"selected", RGB(255, 255, 255), RGB(49, 106, 197)},
                        {"cream", CLR_INVALID, RGB(255, 255, 225)}};

struct TCell {
    LONG Width, Height;
    bool WordWrap;
    size_t Look;
};

std::string Describe(const std::string& rtf, const TCell& cell) {
    return rtf + "\n  " + std::to_string(cell.Width) + "x" + std::to_string(cell.Height) +
           (cell.WordWrap ? "" : " not wrapped") + ", " + kLooks[cell.Look].Name;
}

// Ink may reach outside the cell: the surfaces leave this much room all round.
constexpr LONG kMargin = 16;

// Draws the document in the cell through the services, and the windowless way over the cell's colour twice (the
// second time a run's text kept from the first may be copied); answers whether the fast path drew it.
bool ExpectDrawnAsTheServices(const std::string& rtf, const TCell& cell) {
    const TLook& look = kLooks[cell.Look];
    const RECT rect{kMargin, kMargin, kMargin + cell.Width, kMargin + cell.Height};
    const int width = cell.Width + 2 * kMargin, height = cell.Height + 2 * kMargin;
    const std::string what = Describe(rtf, cell);
    TDibSurface services(width, height, look.Background);
    DrawRtfThroughServices(services.DC, rect, rtf, cell.WordWrap, look.TextColor);  // false for an empty text
    for (const char* time : {"first", "again"}) {
        TDibSurface windowless(width, height, look.Background);
        EXPECT_TRUE(DrawRtfWindowless(windowless.DC, rect, rtf, cell.WordWrap, look.TextColor, look.Background));
        EXPECT_EQ(DifferingPixels(services, windowless), 0) << what << "\n  windowless, " << time;
    }
    const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes);
    const std::optional<TRtfLineLayout> layout = document ? LayOutRtfLine(*document) : std::nullopt;
    TDibSurface straight(width, height, look.Background);
    if (!layout || !layout->Draw(straight.DC, rect, cell.WordWrap, look.TextColor, CLR_INVALID)) return false;
    EXPECT_EQ(DifferingPixels(services, straight), 0) << what << "\n  drawn straight";
    return true;
}

// The documents that once differed, and the program's and the benchmark's common cells, in the cells where they
// did or where they show most often; the mended ones and the common ones must be drawn without the services.
struct TKnownCase {
    std::string Rtf;
    TCell Cell;
    bool Fast;  // false: drawn either way
};

std::vector<TKnownCase> KnownCases() {
    const std::string head = "{\\rtf1\\ansi\\deff0" + kFonts;
    const std::string colors = R"({\colortbl\red0\green0\blue255;\red200\green0\blue0;})";
    std::vector<TKnownCase> cases;
    // Leading spaces of an empty value in a narrow cell: kept on the first row with the unit after them.
    for (LONG width : {4, 9, 16, 22, 28})
        cases.push_back({UnitCell(3, ""), {width, 16, true, 0}, width > 20});
    for (LONG width : {66, 80, 100, 116}) {
        cases.push_back({head + R"(\pard\fs72\b  iiii\par})", {width, 60, true, 0}, true});
        cases.push_back({head + R"(\pard{\f3\fs72  }\f0\fs72\b iiii\par})", {width, 60, true, 0}, true});
    }
    // An italic's overhang past its advance, composed over the cell's colour.
    cases.push_back({head + R"(\pard\fs60\i fff\par})", {120, 40, true, 0}, true});
    cases.push_back({head + R"(\pard\qr\fs60\i fff\par})", {120, 40, true, 2}, true});
    // The alignment the paragraph ended with, not the one written after its end.
    cases.push_back({head + R"(\pard\qc centred\par\pard})", {120, 25, true, 0}, true});
    cases.push_back({head + R"(\pard\qc a\par\qr})", {120, 25, true, 0}, true});
    cases.push_back({head + R"(\pard\qr a\qc\par})", {120, 25, true, 0}, true});
    // \cf0 is the automatic colour whatever entry 0 holds.
    cases.push_back({head + colors + R"(\pard\cf0 auto \cf1 red\par})", {120, 25, true, 0}, true});
    // No size: the host's default.
    cases.push_back({head + R"(\pard\qc no size\par})", {120, 25, true, 2}, true});
    // Unclosed: the services keep its colours in a selected cell.
    cases.push_back({head + colors + R"(\pard\cf1 unclosed\par)", {120, 25, true, 1}, true});
    cases.push_back({head + colors + R"(\pard\cf1 unclosed\par)", {120, 25, true, 0}, true});
    // Symbols for letters; a surrogate pair drawn as one glyph: the services draw them.
    cases.push_back({head + R"(\pard\f5 abc\par})", {120, 25, true, 0}, false});
    cases.push_back({head + R"(\pard x\u-10179?\u-8704?y\par})", {120, 25, true, 0}, false});
    // An underline a pixel below the base line; text raised alike on several rows.
    cases.push_back({head + R"(\pard\fs20 {\ul under} {\strike struck}\par})", {120, 25, true, 0}, true});
    cases.push_back({head + R"(\pard\fs20 {\ul under} {\strike struck}\par})", {120, 25, true, 1}, true});
    cases.push_back({head + R"(\pard\fs18\up6 aaa bbb ccc\par})", {30, 60, true, 0}, true});
    cases.push_back({head + R"(\pard\fs18\up7 aaa bbb ccc\par})", {40, 60, true, 0}, true});
    // The program's unit cells and the benchmark's cells where they fit, unselected and selected.
    for (size_t unit = 0; unit < std::size(kUnits); ++unit)
        for (size_t look = 0; look < 2; ++look)
            cases.push_back({UnitCell(unit, "12.345"), {65, 25, true, look}, true});
    const std::string bench =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}}\pard\qc\f0\fs16 )";
    for (size_t look = 0; look < 2; ++look)
        cases.push_back({bench + R"(16.17 \b m100\b0\par })", {65, 25, true, look}, true});
    return cases;
}

TEST(RtfRunDrawTest, DocumentsDrawAsTheServicesDrawThem) {
    for (const TKnownCase& c : KnownCases())
        EXPECT_TRUE(ExpectDrawnAsTheServices(c.Rtf, c.Cell) || !c.Fast)
            << Describe(c.Rtf, c.Cell) << "\n  not drawn fast";

    const LONG widths[] = {4, 6, 9, 12, 16, 20, 28, 36, 48, 66, 90, 116, 150};
    const LONG heights[] = {9, 16, 25, 40};
    TGenerated generated(20261216);
    for (const TDocumentKind& kind : kKinds) {
        int drawn = 0, fast = 0;
        for (size_t i = 0; i < kind.Count; ++i) {
            const std::string rtf = kind.Make(generated);
            for (int time = 0; time < 6; ++time) {
                const TCell cell{generated.OneOf(widths), generated.OneOf(heights), generated.Chance(80),
                                 generated.Pick(std::size(kLooks))};
                ++drawn;
                fast += ExpectDrawnAsTheServices(rtf, cell);
            }
        }
        // The kinds the fast path takes are drawn without the services in many cells (not where a row breaks in
        // a way it leaves to them).
        if (std::string(kind.Name) != "other characters") {
            EXPECT_GT(fast, drawn / 3) << kind.Name;
        }
    }
}

// Runs whose ink reaches into each other's (an italic overhang, letters set tight): a run kept from an earlier
// drawing may not be copied over another's ink.
TEST(RtfRunDrawTest, TouchingRunsComposeAsDrawnStraight) {
    const std::string head = "{\\rtf1\\ansi\\deff0" + kFonts + R"({\colortbl ;\red200\green0\blue0;})";
    const std::vector<std::string> documents{
        head + R"(\pard\fs28 {\i f}{\b f}{\i W}W\par})",
        head + R"(\pard\f3\fs36 {\i ff}{\cf1 jj}{\i\b VA}\par})",
    };
    const RECT cell{3, 2, 143, 32};
    for (const std::string& rtf : documents) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes);
        ASSERT_TRUE(document) << rtf;
        const std::optional<TRtfLineLayout> layout = LayOutRtfLine(*document);
        ASSERT_TRUE(layout) << rtf;
        TDibSurface straight(150, 40, RGB(255, 255, 255));
        EXPECT_TRUE(layout->Draw(straight.DC, cell, true, CLR_INVALID, CLR_INVALID)) << rtf;
        for (int time = 1; time <= 3; ++time) {
            TDibSurface composed(150, 40, RGB(255, 255, 255));
            EXPECT_TRUE(layout->Draw(composed.DC, cell, true, CLR_INVALID, RGB(255, 255, 255))) << rtf;
            EXPECT_EQ(DifferingPixels(straight, composed), 0) << rtf << "\n  composed time " << time;
        }
    }
}

// Documents outside the subset: the services draw them, on several lines, with their tabs and pictures.
TEST(RtfRunDrawTest, OtherDocumentsAreDrawnByTheServices) {
    const std::string head = "{\\rtf1\\ansi\\deff0" + kFonts + R"({\colortbl ;\red200\green0\blue0;})";
    const std::vector<std::string> refused{
        head + R"(\pard first\par second\par})",
        head + R"(\pard one\line two\par})",
        head + R"(\pard a\tab b\par})",
        head + R"(\pard x\dn4 i\dn0\par})",
        head + R"(\pard x\up6 2\up0\par})",
        head + R"(\pard H\sub 2\nosupersub O\par})",
        head + R"(\pard\li400 indented\par})",
        head + R"(\pard\qj justified\par})",
        head + R"(\trowd\cellx1000\intbl a\cell\row\pard\par})",
        head + R"(\pard {\field{\*\fldinst PAGE}{\fldrslt 1}}\par})",
        head + R"(\pard {\pict\wmetafile8\picw10\pich10 0100}\par})",
        head + R"(\pard\highlight1 marked\par})",
        head + R"(\pard\f5 symbols\par})",
        head + R"(\pard \u-10179?\u-8704?\par})",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 raw \xB5\xE7\\par}",
        "{\\x plain}",
    };
    const RECT cell{3, 2, 143, 32};
    for (const std::string& rtf : refused) {
        EXPECT_FALSE(ReadSimpleRtf(rtf, DecodeRtfBytes)) << rtf;
        TDibSurface services(150, 40, RGB(255, 255, 255)), windowless(150, 40, RGB(255, 255, 255));
        const bool drawn = DrawRtfThroughServices(services.DC, cell, rtf, true);
        EXPECT_EQ(DrawRtfWindowless(windowless.DC, cell, rtf, true), drawn) << rtf;
        EXPECT_EQ(DifferingPixels(services, windowless), 0) << rtf;
    }
}

// A cell of no width or no height, or turned inside out, shows nothing of the document.
TEST(RtfRunDrawTest, EmptyCellsShowNothing) {
    const std::string rtf = UnitCell(0, "12.5");
    const RECT empty[] = {{3, 2, 3, 32}, {3, 2, 143, 2}, {40, 30, 3, 2}};
    const COLORREF backgrounds[] = {RGB(255, 255, 255), CLR_INVALID};
    for (const RECT& cell : empty)
        for (const COLORREF background : backgrounds) {
            TDibSurface surface(150, 40, RGB(255, 255, 255));
            DrawRtfWindowless(surface.DC, cell, rtf, true, CLR_INVALID, background);
            TDibSurface blank(150, 40, RGB(255, 255, 255));
            EXPECT_EQ(DifferingPixels(blank, surface), 0)
                << cell.left << "," << cell.top << " - " << cell.right << "," << cell.bottom;
        }
}

}  // namespace
