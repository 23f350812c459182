// Tests of drawing the simple rich-text documents with GDI against drawing them through the text services: one
// table of documents (the tester program's unit cells with empty, short and long values, the grid benchmark's
// cells, the cases that once differed, and a seeded set of generated ones, RtfGenerator.h), each drawn both ways
// in cells of several widths and heights, wrapped and not, unselected and selected: every pixel of a surface
// larger than the cell must be the same, the fast path's drawing composed over the cell's colour and drawn
// straight alike. Documents the reader refuses are drawn by the services. HX_RTF_SEEDS (a seed, or "first-last")
// draws the generated documents of other seeds, for runs by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "celltext/RtfRunDraw.h"
#include "celltext/rtfrender.h"
#include "celltext/tests/win/DibSurface.h"
#include "celltext/tests/RtfGenerator.h"
#include "platform/ui/RichEdit.h"

namespace {

using namespace rtfgen;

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

// The document with its line ends shown, and the cell.
std::string Describe(const std::string& rtf, const TCell& cell) {
    std::string shown;
    for (const char c : rtf)
        shown += c == '\r' ? "<CR>" : c == '\n' ? "<LF>" : std::string(1, c);
    return shown + "\n  " + std::to_string(cell.Width) + "x" + std::to_string(cell.Height) +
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
    // False where the services draw no text (the fast path answers true for such a document it reads).
    const bool servicesDrew = DrawRtfThroughServices(services.DC, rect, rtf, cell.WordWrap, look.TextColor);
    for (const char* time : {"first", "again"}) {
        TDibSurface windowless(width, height, look.Background);
        EXPECT_TRUE(DrawRtfWindowless(windowless.DC, rect, rtf, cell.WordWrap, look.TextColor, look.Background) ||
                    !servicesDrew)
            << what;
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
    const std::string head = "{\\rtf1\\ansi\\deff0" + std::string(kFontTables[0].Rtf);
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
    // A paragraph of nothing but underlined or struck spaces: the services draw nothing, not even the lines.
    for (const char* line : {"\\ul", "\\strike"})
        for (LONG width : {9, 60})
            cases.push_back(
                {"{\\rtf1{\\fonttbl\\f0 Arial;} " + std::string(line) + "    \\par}", {width, 20, true, 0}, true});
    // Text before the first \f, and text after a \f naming the same font: two runs for the services, broken as such.
    cases.push_back({R"({\rtf1{\fonttbl\f0 Arial;} \f0 mm\par})", {12, 20, true, 0}, false});
    cases.push_back({R"({\rtf1{\fonttbl\f0\fcharset238 Arial;}   100S @# jj\'b9 \f0 b})", {72, 40, true, 0}, false});
    // ... which the services join for some faces at some sizes: wrapped where that breaks rows elsewhere, theirs.
    for (const char* before : {" ", "ab "})
        for (LONG width : {9, 13, 20, 30})
            cases.push_back({"{\\rtf1{\\fonttbl{\\f0 Microsoft Sans Serif;}}" + std::string(before) + "\\f0 WW\\par}",
                             {width, 24, true, 0}, false});
    // Tables the services lose the document for, drawn by neither; and ones alike that they take.
    for (const char* tables : {R"({\fonttbl{\f0 Arial;}}{\colortbl\red200})", R"({\fonttbl{\f0;}\b})",
                               R"({\fonttbl{\f0 Arial;}}{\colortbl;\red200;})", R"({\fonttbl{\f0\b Arial;}})"})
        cases.push_back({"{\\rtf1" + std::string(tables) + "\\f0 abc\\par}", {60, 20, true, 0}, false});
    // Recoloured, the services join runs apart only in colour, and kern them: theirs to draw.
    const std::string recoloured = R"({\rtf1{\fonttbl\f0 Arial;}{\colortbl;\red200\green0\blue0;}A{\cf1 V}\par})";
    cases.push_back({recoloured, {60, 20, true, 1}, false});
    cases.push_back({recoloured, {60, 20, true, 0}, true});
    // Line spacing: theirs to draw.
    cases.push_back({R"({\rtf1{\fonttbl\f0;}\slmult1 eg.  hm \par })", {20, 40, true, 0}, false});
    // The program's unit cells and the benchmark's cells where they fit, unselected and selected.
    for (size_t unit = 0; unit < std::size(kUnits); ++unit)
        for (size_t look = 0; look < 2; ++look)
            cases.push_back({UnitCell(unit, "12.345"), {65, 25, true, look}, true});
    const std::string bench =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}}\pard\qc\f0\fs16 )";
    for (size_t look = 0; look < 2; ++look) {
        cases.push_back({bench + R"(16.17 \b m100\b0\par })", {65, 25, true, look}, true});
        // In the string grid's text rectangle of such a cell, its margins taken off.
        for (const char* cell : {R"(16.17 \b m25\b0\par })", R"(0.1 \b m7\b0\par })", R"(9.12 \b m100\b0\par })"})
            cases.push_back({bench + cell, {61, 23, true, look}, true});
    }
    // The main window's labels, not wrapped, in their rectangles.
    cases.push_back({kAreaCaption, {129, 25, false, 0}, true});
    for (const char* area : {"S: 10mm", "S: 120mm"})
        cases.push_back({AreaLabel(area), {139, 29, false, 0}, true});
    return cases;
}

// The seeds of the generated documents: the table's own, or those HX_RTF_SEEDS names.
std::vector<uint32_t> Seeds() {
    const char* named = std::getenv("HX_RTF_SEEDS");
    if (!named || !*named) return {20261216};
    char* end = nullptr;
    const uint32_t first = uint32_t(std::strtoul(named, &end, 10));
    const uint32_t last = *end == '-' ? uint32_t(std::strtoul(end + 1, nullptr, 10)) : first;
    std::vector<uint32_t> seeds;
    for (uint32_t seed = first; seed <= last && seed >= first; ++seed)
        seeds.push_back(seed);
    return seeds;
}

TEST(RtfRunDrawTest, DocumentsDrawAsTheServicesDrawThem) {
    for (const TKnownCase& c : KnownCases())
        EXPECT_TRUE(ExpectDrawnAsTheServices(c.Rtf, c.Cell) || !c.Fast)
            << Describe(c.Rtf, c.Cell) << "\n  not drawn fast";

    const LONG widths[] = {4, 6, 9, 12, 16, 20, 28, 36, 48, 60, 66, 72, 90, 116, 150};
    const LONG heights[] = {9, 16, 20, 25, 40};
    std::map<std::string, std::pair<int, int>> drawnAndFast;
    for (const uint32_t seed : Seeds()) {
        TRtfGenerator generated(seed);
        for (const TDocumentKind& kind : kKinds) {
            auto& [drawn, fast] = drawnAndFast[kind.Name];
            for (size_t i = 0; i < kind.Count; ++i) {
                const std::string rtf = kind.Make(generated);
                for (int time = 0; time < 6; ++time) {
                    const TCell cell{generated.OneOf(widths), generated.OneOf(heights), generated.Chance(80),
                                     generated.Pick(std::size(kLooks))};
                    ++drawn;
                    fast += ExpectDrawnAsTheServices(rtf, cell);
                }
            }
        }
    }
    // Each kind is drawn without the services in a good share of its cells (not where a row breaks in a way the
    // fast path leaves to them, nor where the reader refuses a word).
    for (const TDocumentKind& kind : kKinds) {
        const auto& [drawn, fast] = drawnAndFast[kind.Name];
        EXPECT_GE(fast * 100, drawn * int(kind.FastPercent)) << kind.Name << ": " << fast << " of " << drawn;
        std::printf("%s: %d of %d cells drawn fast\n", kind.Name, fast, drawn);
    }
}

// Runs whose ink reaches into each other's (an italic overhang, letters set tight): a run kept from an earlier
// drawing may not be copied over another's ink.
TEST(RtfRunDrawTest, TouchingRunsComposeAsDrawnStraight) {
    const std::string head =
        "{\\rtf1\\ansi\\deff0" + std::string(kFontTables[0].Rtf) + R"({\colortbl ;\red200\green0\blue0;})";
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

// Runs put again and again over a cell's colour are kept and copied (the values of a window of cells, paint after
// paint, with a new unit each time): with more of them than kept at first (the room grows), and with more than
// the room holds (drawn, not kept), every cell shows the pixels of drawing it straight.
TEST(RtfRunDrawTest, RunsKeptForAWindowOfCellsCopyAsDrawn) {
    const std::string head =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}}\pard\qc\f0\fs16 )";
    const RECT cell{2, 2, 67, 27};
    for (const int cells : {200, 600}) {
        for (int paint = 0; paint < 3; ++paint) {
            int differing = 0;
            for (int i = 0; i < cells; ++i) {
                const std::string rtf = head + std::to_string(i / 40) + "." + std::to_string(i % 40) + " \\b m" +
                                        std::to_string(paint) + "\\b0\\par }";
                TDibSurface composed(70, 30, RGB(255, 255, 255)), straight(70, 30, RGB(255, 255, 255));
                EXPECT_TRUE(DrawRtfWindowless(composed.DC, cell, rtf, true, CLR_INVALID, RGB(255, 255, 255)));
                const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes);
                ASSERT_TRUE(document) << rtf;
                const std::optional<TRtfLineLayout> layout = LayOutRtfLine(*document);
                ASSERT_TRUE(layout) << rtf;
                EXPECT_TRUE(layout->Draw(straight.DC, cell, true, CLR_INVALID, CLR_INVALID));
                differing += DifferingPixels(straight, composed) != 0;
            }
            EXPECT_EQ(differing, 0) << cells << " cells, paint " << paint;
        }
    }
}

// Documents outside the subset: the services draw them, on several lines, with their tabs and pictures.
TEST(RtfRunDrawTest, OtherDocumentsAreDrawnByTheServices) {
    const std::string head =
        "{\\rtf1\\ansi\\deff0" + std::string(kFontTables[0].Rtf) + R"({\colortbl ;\red200\green0\blue0;})";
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

// Documents the services crash on never reach them. Nested deeper than they read (a 33rd level of groups, a skipped
// destination's counted): one the reader takes is drawn without them, the others are not drawn; at 32 levels the
// services draw what the reader refuses.
TEST(RtfRunDrawTest, DocumentsTheServicesCrashOnNeverReachThem) {
    const auto nested = [](Integer depth, const std::string& body) {
        const std::string open(size_t(depth - 1), '{'), close(size_t(depth - 1), '}');
        return "{\\rtf1\\ansi\\deff0" + std::string(kFontTables[0].Rtf) + open + body + close + "\\par}";
    };
    const struct {
        std::string Rtf;
        bool Drawn;
    } cases[] = {
        {nested(kRichTextDepthLimit + 1, "deep"), true},
        {nested(kRichTextDepthLimit + 8, "\\b deep"), true},
        {nested(kRichTextDepthLimit + 1, "tab\\tab deep"), false},
        {nested(kRichTextDepthLimit, "tab\\tab deep"), true},
        {"{\\rtf1\\ansi\\deff0" + std::string(kFontTables[0].Rtf) + "x\\tab y{\\*\\x " +
             std::string(kRichTextDepthLimit - 1, '{') + std::string(kRichTextDepthLimit - 1, '}') + "}\\par}",
         false},
        // Some combining marks of Hebrew and Arabic crash the library drawing them, however written (bytes of
        // their code page in a font of that set, \u): the reader refuses such marks, so they are not drawn. The
        // letters of those pages are.
        {R"({\rtf1{\fonttbl{\f0\fcharset177 Tahoma;}}\f0 \'c0\par})", false},
        {R"({\rtf1{\fonttbl{\f0\fcharset177 Tahoma;}}\f0 \'c4\par})", false},
        {R"({\rtf1{\fonttbl{\f0\fcharset177 Tahoma;}}\f0 \'c8\par})", false},
        {R"({\rtf1{\fonttbl{\f0\fcharset177 Arial;}}\f0 \'e0\'c0\par})", false},
        {R"({\rtf1{\fonttbl{\f0\fcharset178 Tahoma;}}\f0 \'c7\'f0\par})", false},
        {R"({\rtf1{\fonttbl{\f0\fcharset177 Tahoma;}}\f0 \'e0\'e1\par})", true},
        {R"({\rtf1{\fonttbl{\f0\fcharset0 Tahoma;}}\f0 \'c0\'c4\par})", true},
        {R"({\rtf1{\fonttbl{\f0 Tahoma;}}\f0 \u1488?\u1456?\par})", false},
    };
    const RECT cell{3, 2, 143, 32};
    for (const auto& c : cases) {
        TDibSurface surface(150, 40, RGB(255, 255, 255)), blank(150, 40, RGB(255, 255, 255));
        EXPECT_EQ(DrawRtfWindowless(surface.DC, cell, c.Rtf, true, CLR_INVALID, RGB(255, 255, 255)), c.Drawn)
            << c.Rtf;
        EXPECT_EQ(DifferingPixels(blank, surface) > 20, c.Drawn) << c.Rtf;
        if (!c.Drawn || RichTextDepth(c.Rtf) > kRichTextDepthLimit) {
            EXPECT_FALSE(DrawRtfThroughServices(surface.DC, cell, c.Rtf, true)) << c.Rtf;
        }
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
