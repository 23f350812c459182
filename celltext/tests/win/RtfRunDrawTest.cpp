// Tests of drawing the simple rich-text documents with GDI against drawing them through the text services:
// a table of documents (the tester program's unit cells with values, the grid benchmark's cells, bold,
// italic, colours, raised and lowered text, Greek, Chinese, the alignments), each drawn both ways on
// bitmaps, must put its ink in the same place within a pixel, in the same colours; documents the reader
// refuses are drawn by the services.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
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
const std::string kHead =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\froman\fcharset0 Times New Roman;})"
    R"({\f2\fnil\fcharset134 SimSun;}{\f3\fnil\fcharset161 Arial;}})"
    R"({\colortbl ;\red200\green0\blue0;\red0\green128\blue0;})";

const std::vector<std::string> kSimpleDocuments{
    kPlainHead + R"(12.345\lang2052\f1\'c3\'eb\f2\fs18\par })",
    kSquareHead + R"(0.0215\lang2052\kerning0\'b2 \lang1033\kerning2\f1\fs20\par })",
    kGreekHead + R"(1.5\f1\'d9\f0 /m\f2\par })",
    kGreekHead + R"(125\lang2052  \f1\'ec\'d9\f0 /m\f2\par })",
    kPlainHead + R"(3.2\par })",
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}}\pard\qc\f0\fs16 123.17 \b m4\b0\par })",
    kHead + R"(\pard\fs20 plain \b bold\b0  \i italic\i0\par})",
    kHead + R"(\pard\qr\fs18 right \cf1 red\cf2 green\cf0  auto\par})",
    kHead + R"(\pard\qc\fs18\up6 {raised} {\b bold} z\par})",
    kHead + R"(\pard\fs18 {\ul under} {\strike struck}\par})",
    kHead + R"(\pard\f1\fs24 Times {\b\fs16 bold}\par})",
    kHead + R"(\pard\f2\fs18 \'b5\'e7\'d7\'e8 \u27431?\par})",
    kHead + R"(\pard\f3\fs18 \'e1\'e2\'e3 \u937?\par})",
    kHead + R"(\pard\qc\fs28\cf1 Big\par})",
};

struct TInk {
    RECT Bounds{0, 0, 0, 0};
    int Pixels = 0;
};

TInk InkOf(const TDibSurface& surface) {
    TInk ink;
    ink.Bounds = RECT{surface.Width(), surface.Height(), -1, -1};
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != surface.Fill()) {
                ++ink.Pixels;
                ink.Bounds.left = std::min<LONG>(ink.Bounds.left, x);
                ink.Bounds.top = std::min<LONG>(ink.Bounds.top, y);
                ink.Bounds.right = std::max<LONG>(ink.Bounds.right, x + 1);
                ink.Bounds.bottom = std::max<LONG>(ink.Bounds.bottom, y + 1);
            }
    return ink;
}

std::string DescribeInk(const TInk& ink) {
    return "[" + std::to_string(ink.Bounds.left) + "," + std::to_string(ink.Bounds.top) + " - " +
           std::to_string(ink.Bounds.right) + "," + std::to_string(ink.Bounds.bottom) + "] " +
           std::to_string(ink.Pixels) + " px";
}

// The colours ink is drawn in at full strength, each seen on a few pixels at least.
std::set<uint32_t> SolidColors(const TDibSurface& surface) {
    std::map<uint32_t, int> counts;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) != surface.Fill()) ++counts[surface.Pixel(x, y)];
    std::set<uint32_t> solid;
    for (const auto& [color, count] : counts)
        if (count >= 3) solid.insert(color);
    return solid;
}

constexpr int kWidth = 150, kHeight = 40;
constexpr RECT kCell{3, 2, 143, 32};

struct TLook {
    COLORREF TextColor;
    COLORREF Background;
};

// Composed over the background, as drawn straight: the first time, and again when the runs' texts were kept
// (the second time) and are copied (from the third).
void ExpectComposedAsStraight(const TRtfLineLayout& layout,
                              const TLook& look,
                              const TDibSurface& straight,
                              const std::string& what) {
    for (int time = 1; time <= 3; ++time) {
        TDibSurface composed(kWidth, kHeight, look.Background);
        EXPECT_TRUE(layout.Draw(composed.DC, kCell, true, look.TextColor, look.Background)) << what;
        EXPECT_EQ(DifferingPixels(straight, composed), 0) << what << "\n  composed time " << time;
    }
}

TEST(RtfRunDrawTest, SimpleDocumentsLookAsTheServicesDrawThem) {
    const TLook looks[] = {
        {CLR_INVALID, RGB(255, 255, 255)}, {RGB(255, 255, 255), RGB(49, 106, 197)}, {CLR_INVALID, RGB(255, 255, 225)}};
    for (const std::string& rtf : kSimpleDocuments) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes);
        ASSERT_TRUE(document) << rtf;
        const std::optional<TRtfLineLayout> layout = LayOutRtfLine(*document);
        ASSERT_TRUE(layout) << rtf;
        for (const TLook& look : looks) {
            TDibSurface services(kWidth, kHeight, look.Background), straight(kWidth, kHeight, look.Background);
            EXPECT_TRUE(DrawRtfThroughServices(services.DC, kCell, rtf, true, look.TextColor));
            EXPECT_TRUE(layout->Draw(straight.DC, kCell, true, look.TextColor, CLR_INVALID)) << rtf;
            const TInk expected = InkOf(services), drawn = InkOf(straight);
            const std::string what = rtf + "\n  services " + DescribeInk(expected) + ", drawn " + DescribeInk(drawn);
            EXPECT_GT(expected.Pixels, 0) << what;
            EXPECT_LE(std::abs(drawn.Bounds.left - expected.Bounds.left), 1) << what;
            EXPECT_LE(std::abs(drawn.Bounds.right - expected.Bounds.right), 1) << what;
            EXPECT_LE(std::abs(drawn.Bounds.top - expected.Bounds.top), 1) << what;
            EXPECT_LE(std::abs(drawn.Bounds.bottom - expected.Bounds.bottom), 1) << what;
            EXPECT_LE(std::abs(drawn.Pixels - expected.Pixels), expected.Pixels / 20) << what;
            EXPECT_EQ(SolidColors(straight), SolidColors(services)) << what;
            ExpectComposedAsStraight(*layout, look, straight, what);
        }
    }
}

// Runs whose ink reaches into each other's (an italic overhang, letters set tight): a run kept from an earlier
// drawing may not be copied over another's ink.
TEST(RtfRunDrawTest, TouchingRunsComposeAsDrawnStraight) {
    const std::vector<std::string> documents{
        kHead + R"(\pard\fs28 {\i f}{\b f}{\i W}W\par})",
        kHead + R"(\pard\f1\fs36 {\i ff}{\cf1 jj}{\i\b VA}\par})",
    };
    const TLook look{CLR_INVALID, RGB(255, 255, 255)};
    for (const std::string& rtf : documents) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes);
        ASSERT_TRUE(document) << rtf;
        const std::optional<TRtfLineLayout> layout = LayOutRtfLine(*document);
        ASSERT_TRUE(layout) << rtf;
        TDibSurface straight(kWidth, kHeight, look.Background);
        EXPECT_TRUE(layout->Draw(straight.DC, kCell, true, look.TextColor, CLR_INVALID)) << rtf;
        ExpectComposedAsStraight(*layout, look, straight, rtf);
    }
}

// Documents outside the subset: the services draw them, on several lines, with their tabs and pictures.
TEST(RtfRunDrawTest, OtherDocumentsAreDrawnByTheServices) {
    const std::vector<std::string> refused{
        kHead + R"(\pard first\par second\par})",
        kHead + R"(\pard one\line two\par})",
        kHead + R"(\pard a\tab b\par})",
        kHead + R"(\pard x\dn4 i\dn0\par})",
        kHead + R"(\pard x\up6 2\up0\par})",
        kHead + R"(\pard H\sub 2\nosupersub O\par})",
        kHead + R"(\pard\li400 indented\par})",
        kHead + R"(\pard\qj justified\par})",
        kHead + R"(\trowd\cellx1000\intbl a\cell\row\pard\par})",
        kHead + R"(\pard {\field{\*\fldinst PAGE}{\fldrslt 1}}\par})",
        kHead + R"(\pard {\pict\wmetafile8\picw10\pich10 0100}\par})",
        kHead + R"(\pard\highlight1 marked\par})",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 raw \xB5\xE7\\par}",
        "{\\x plain}",
    };
    for (const std::string& rtf : refused) {
        EXPECT_FALSE(ReadSimpleRtf(rtf, DecodeRtfBytes)) << rtf;
        TDibSurface services(kWidth, kHeight, RGB(255, 255, 255)), windowless(kWidth, kHeight, RGB(255, 255, 255));
        const bool drawn = DrawRtfThroughServices(services.DC, kCell, rtf, true);
        EXPECT_EQ(DrawRtfWindowless(windowless.DC, kCell, rtf, true), drawn) << rtf;
        EXPECT_EQ(DifferingPixels(services, windowless), 0) << rtf;
    }
}

// Every width from one letter's to the whole line's, in cells lower than a row, about one row high and several
// rows high, drawn over a known background and straight: on one line where it fits, broken at its spaces into
// rows where it does not, a word wider than the cell broken between its letters, each row aligned, what reaches
// past the cell cut off; not wrapped, the line cut at the cell's edge. Each document is drawn without the
// services at some widths narrower than its line.
TEST(RtfRunDrawTest, CellsOfEveryWidthDrawAsTheServices) {
    const std::vector<std::string> documents{
        kHead + R"(\pard\qc\fs18 edge 12.5 m\par})",
        R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}}\pard\qc\f0\fs16 16.17 \b m100\b0\par })",
        kPlainHead + R"(12.345 \lang2052\f1\'c3\'eb\f2\fs18\par })",
        kGreekHead + R"(125\lang2052  \f1\'ec\'d9\f0 /m\f2\par })",
        kHead + R"(\pard\fs20 several words that wrap over the lines of a cell\par})",
        kHead + R"(\pard\qr\fs18 right \cf1 red\cf2  green \cf0 auto\par})",
        kHead + R"(\pard\fs18 spaced   out  {\b bold}{\i italic} end  \par})",
        kHead + R"(\pard\qc\fs16   lead {\fs28 big} small {\ul under} line\par})",
        kHead + R"(\pard\f2\fs18 \'b5\'e7\'d7\'e8 \'b5\'e7\'d7\'e8 \u27431?\par})",
        kPlainHead + R"(12.345\lang2052\f1\'c3\'eb\f2\fs18\par })",
        kHead + R"(\pard\qc\fs18 a unbreakable{\b wordlonger}thanthecell\par})",
        kHead + R"(\pard\qr\fs18 {\i W}\par})",
    };
    struct TCellKind {
        LONG Height;
        bool WordWrap;
    };
    const TCellKind kinds[] = {{9, true}, {14, true}, {25, true}, {38, true}, {25, false}};
    for (const std::string& rtf : documents) {
        const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes);
        ASSERT_TRUE(document) << rtf;
        const std::optional<TRtfLineLayout> layout = LayOutRtfLine(*document);
        ASSERT_TRUE(layout) << rtf;
        TDibSurface oneLine(400, kHeight, RGB(255, 255, 255));
        ASSERT_TRUE(layout->Draw(oneLine.DC, RECT{0, 0, 400, kHeight}, true, CLR_INVALID, RGB(255, 255, 255)));
        const TInk line = InkOf(oneLine);
        const LONG lineWidth = line.Bounds.right - line.Bounds.left;
        int narrowerWithoutServices = 0;
        for (const TCellKind& kind : kinds)
            for (LONG width = 8; width < std::min<LONG>(lineWidth + 8, kWidth - 6); ++width) {
                const RECT cell{3, 2, 3 + width, 2 + kind.Height};
                const std::string what = rtf + "\n  width " + std::to_string(width) + ", height " +
                                         std::to_string(kind.Height) + (kind.WordWrap ? "" : ", not wrapped");
                TDibSurface services(kWidth, kHeight, RGB(255, 255, 255)),
                    windowless(kWidth, kHeight, RGB(255, 255, 255)), straight(kWidth, kHeight, RGB(255, 255, 255));
                EXPECT_TRUE(DrawRtfThroughServices(services.DC, cell, rtf, kind.WordWrap));
                EXPECT_TRUE(
                    DrawRtfWindowless(windowless.DC, cell, rtf, kind.WordWrap, CLR_INVALID, RGB(255, 255, 255)));
                EXPECT_EQ(DifferingPixels(services, windowless), 0) << what;
                if (!layout->Draw(straight.DC, cell, kind.WordWrap, CLR_INVALID, CLR_INVALID)) continue;
                EXPECT_EQ(DifferingPixels(services, straight), 0) << what << ", straight";
                if (width < lineWidth) ++narrowerWithoutServices;
            }
        EXPECT_GT(narrowerWithoutServices, 0) << rtf;
    }
}

// A cell of no width or no height, or turned inside out, shows nothing of the document.
TEST(RtfRunDrawTest, EmptyCellsShowNothing) {
    const std::string rtf = kHead + R"(\pard\qc\fs18 edge 12.5 m\par})";
    const RECT empty[] = {{3, 2, 3, 32}, {3, 2, 143, 2}, {40, 30, 3, 2}};
    const COLORREF backgrounds[] = {RGB(255, 255, 255), CLR_INVALID};
    for (const RECT& cell : empty)
        for (const COLORREF background : backgrounds) {
            TDibSurface surface(kWidth, kHeight, RGB(255, 255, 255));
            DrawRtfWindowless(surface.DC, cell, rtf, true, CLR_INVALID, background);
            EXPECT_EQ(InkOf(surface).Pixels, 0) << cell.left << "," << cell.top << " - " << cell.right << ","
                                                << cell.bottom;
        }
}

}  // namespace
