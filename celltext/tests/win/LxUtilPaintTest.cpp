// Tests of the cell decoration painters on a memory bitmap: gradients, progress bars (segments, blocks,
// texts), shapes and marks, the segment frame, themed and plain buttons through the visual-styles table,
// the error underline and the layered-window calls.
#include "celltext/LxUtilPaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "celltext/tests/win/RecordingVisualStyles.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Bitmap.h"

namespace {

class LxUtilPaintTest : public testing::Test {
protected:
    void SetUp() override {
        FBitmap.SetSize(120, 40);
        Clear();
    }
    void Clear() {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect{0, 0, 120, 40});
    }
    TCanvas* Canvas() { return FBitmap.Canvas(); }
    TColor Pixel(Integer x, Integer y) { return Canvas()->Pixels(x, y); }
    // The runs of one colour along row y from x0 to x1 (exclusive): start and length of each.
    std::vector<std::pair<Integer, Integer>> Runs(Integer y, Integer x0, Integer x1, TColor color) {
        std::vector<std::pair<Integer, Integer>> runs;
        for (Integer x = x0; x < x1; ++x) {
            if (Pixel(x, y) != color) continue;
            if (!runs.empty() && runs.back().first + runs.back().second == x)
                ++runs.back().second;
            else
                runs.emplace_back(x, 1);
        }
        return runs;
    }

    TBitmap FBitmap;
};

TEST(LxUtilPaintColours, BlendAndHalf) {
    EXPECT_EQ(BlendColorAt(clBlack, clWhite, 0, 100, 50), 0x808080) << "127.5 rounds to 128";
    EXPECT_EQ(BlendColorAt(clRed, clBlue, 0, 4, 1), 0x4000BF) << "a quarter of the way, 63.75 rounded";
    EXPECT_EQ(BlendColorAt(clRed, clNone, 0, 10, 5), clRed);
    EXPECT_EQ(BlendColorAt(clRed, clBlue, 5, 5, 5), clRed) << "an empty range stays at the start";
    EXPECT_EQ(HalfColor(0xFF7F03), 0x7F3F01);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(HalfColor(clBtnFace), RGB(GetRValue(face) / 2, GetGValue(face) / 2, GetBValue(face) / 2));
}

TEST(LxUtilPaintTexts, ProgressText) {
    struct TCase {
        double Position, Minimum, Maximum;
        const char* Format;
        const char* Text;
        Integer Percent;
    } cases[] = {
        {3.6, 0, 10, "%d items", "4 items", 36},
        {55.5, 0, 100, "", "56%", 56},
        {150, 0, 100, "", "150%", 100},
        {2.5, 0, 10, "%.1f done", "2.5 done", 25},
        {-5, 0, 10, "%u of 10", "4294967291 of 10", 0},
        {7, 7, 7, "%d", "7", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Format);
        Integer percent = -1;
        EXPECT_EQ(ProgressText(c.Position, c.Minimum, c.Maximum, c.Format, percent), c.Text);
        EXPECT_EQ(percent, c.Percent);
    }
}

TEST_F(LxUtilPaintTest, GradientBands) {
    DrawGradientRect(Canvas(), clBlack, clBlue, 100, TRect{0, 0, 10, 11}, false);
    EXPECT_EQ(Pixel(5, 0), clBlack);
    EXPECT_EQ(Pixel(5, 10), clBlue);
    for (Integer y = 1; y <= 10; ++y)
        EXPECT_GT(Pixel(5, y), Pixel(5, y - 1)) << "one band per line at " << y;
    EXPECT_EQ(Pixel(10, 5), clWhite);

    DrawGradientRect(Canvas(), clRed, clNone, 5, TRect{20, 11, 30, 0}, true);  // rows swapped, no partner
    EXPECT_EQ(Pixel(20, 0), clRed);
    EXPECT_EQ(Pixel(29, 10), clRed);

    DrawMirrorGradient(Canvas(), TRect{40, 0, 60, 20}, clBlack, clBlack, clBlue, clBlue, true, clLime, false, true);
    EXPECT_EQ(Pixel(50, 5), clBlack) << "upper half";
    EXPECT_EQ(Pixel(50, 15), clBlue) << "mirror half";
    EXPECT_EQ(Pixel(40, 10), clLime);
    DrawMirrorGradient(Canvas(), TRect{70, 0, 90, 20}, clNone, clNone, clNone, clNone, false, clLime, true, true);
    EXPECT_EQ(Pixel(70, 10), clLime);
    EXPECT_EQ(Pixel(89, 10), clLime);
    EXPECT_EQ(Pixel(80, 0), clWhite) << "sides only";
}

// Bands of one colour in a row go out as one fill: the pixels must be those of filling every band in turn,
// each band's colour mixed at its own step (later bands over the line they share with the one before).
TEST_F(LxUtilPaintTest, GradientPaintsAsItsBandsOneByOne) {
    struct TCase {
        const char* Name;
        TColor From, To;
        Integer Steps;
        TRect Rect, Needed;
        bool Horizontal;
    } cases[] = {
        {"shallow, colours repeat", 0xF8F8F8, 0xFFFFFF, 64, {0, 0, 30, 25}, {0, 0, 120, 40}, false},
        {"steep, every band new", clBlack, clBlue, 64, {0, 0, 30, 25}, {0, 0, 120, 40}, false},
        {"horizontal", 0xF0F0F0, 0xFFFFFF, 128, {0, 0, 110, 12}, {0, 0, 120, 40}, true},
        {"fewer steps than lines", 0xE0E0E0, 0xFFFFFF, 5, {0, 0, 30, 37}, {0, 0, 120, 40}, false},
        {"only a part needed", 0xF8F8F8, 0xFFFFFF, 64, {0, 0, 30, 25}, {0, 12, 30, 16}, false},
    };
    auto pixels = [this] {
        std::vector<TColor> all;
        for (Integer y = 0; y < 40; ++y)
            for (Integer x = 0; x < 120; ++x) all.push_back(Pixel(x, y));
        return all;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        DrawGradientRectPart(Canvas(), c.From, c.To, c.Steps, c.Rect, c.Horizontal, c.Needed);
        const std::vector<TColor> drawn = pixels();
        Clear();
        const Integer length = c.Horizontal ? c.Rect.right - c.Rect.left : c.Rect.bottom - c.Rect.top;
        const Integer steps = std::max<Integer>(1, std::min<Integer>(c.Steps, length - 1));
        const double band = double(length - 1) / steps;
        const Integer first = c.Horizontal ? c.Rect.left : c.Rect.top;
        const Integer from = c.Horizontal ? c.Needed.left : c.Needed.top, to = c.Horizontal ? c.Needed.right : c.Needed.bottom;
        for (Integer i = 0; i <= steps; ++i) {
            const Integer start = first + Integer(i * band);
            const Integer end = std::min<Integer>(start + Integer(band + 1), first + length);
            if (start >= to || end <= from) continue;
            TRect r = c.Rect;
            (c.Horizontal ? r.left : r.top) = start;
            (c.Horizontal ? r.right : r.bottom) = end;
            Canvas()->Brush()->SetColor(BlendColorAt(c.From, c.To, 0, steps, i));
            Canvas()->FillRect(r);
        }
        EXPECT_EQ(drawn, pixels());
    }
}

TEST_F(LxUtilPaintTest, CellProgressSegmentsAndBlocks) {
    TCellProgressSettings s;
    s.Level0Color = clLime;
    s.Level1Color = clYellow;
    s.Level2Color = clFuchsia;
    s.Level3Color = clRed;
    s.Level0ColorTo = s.Level1ColorTo = s.Level2ColorTo = s.Level3ColorTo = clNone;
    s.Level1Perc = 50;
    s.Level2Perc = 80;
    s.UnCompleteColor = clWhite;
    s.BorderColor = clBlack;
    s.ShowBorder = true;
    const TRect bar{0, 0, 100, 12};  // length 98

    DrawCellProgress(Canvas(), bar, 0, s);
    EXPECT_EQ(Pixel(0, 5), clBlack);
    EXPECT_EQ(Pixel(50, 5), clWhite) << "0 %: background and outline only";

    s.Stacked = true;
    DrawCellProgress(Canvas(), bar, 100, s);
    using Runs = std::vector<std::pair<Integer, Integer>>;
    EXPECT_EQ(this->Runs(5, 0, 100, clLime), (Runs{{1, 49}}));
    EXPECT_EQ(this->Runs(5, 0, 100, clYellow), (Runs{{50, 29}}));
    EXPECT_EQ(this->Runs(5, 0, 100, clRed), (Runs{{79, 20}})) << "the top segment ends at the inner edge";

    s.Stacked = false;
    s.CompletionSmooth = false;
    struct TCase {
        Integer Percent;
        TColor Color;
        Runs Blocks;
    } cases[] = {
        {5, clLime, {{2, 4}}},
        {25, clLime, {{2, 7}, {11, 7}, {20, 5}}},
        {85, clFuchsia, {{2, 7}, {11, 7}, {20, 7}, {29, 7}, {38, 7}, {47, 7}, {56, 7}, {65, 7}, {74, 7}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Percent);
        DrawCellProgress(Canvas(), bar, c.Percent, s);
        EXPECT_EQ(this->Runs(5, 0, 100, c.Color), c.Blocks);
        EXPECT_EQ(Pixel(5, 1), clWhite) << "blocks are inset across the bar";
    }

    s.CompletionSmooth = true;
    s.ShowGradient = true;
    s.Level3ColorTo = clBlack;
    s.Steps = 10;
    Clear();
    DrawCellProgress(Canvas(), bar, 100, s);
    EXPECT_NE(Pixel(50, 2), Pixel(50, 6)) << "a gradient across the bar";
    EXPECT_EQ(Pixel(50, 1), Pixel(50, 10)) << "mirrored halves";
}

TEST_F(LxUtilPaintTest, PlainProgressFromTheMiddle) {
    DrawPlainProgress(Canvas(), TRect{0, 0, 104, 20}, 150, 100, false, clRed, clLime);
    EXPECT_EQ(this->Runs(10, 0, 104, clLime), (std::vector<std::pair<Integer, Integer>>{{52, 50}}));
    Clear();
    DrawPlainProgress(Canvas(), TRect{0, 0, 104, 20}, -25, 100, false, clRed, clLime);
    EXPECT_EQ(this->Runs(10, 0, 104, clRed), (std::vector<std::pair<Integer, Integer>>{{40, 12}}))
        << "-12.5 rounds to even";
    Clear();
    DrawPlainProgress(Canvas(), TRect{0, 0, 104, 20}, 5, 0, false, clRed, clLime);
    EXPECT_TRUE(this->Runs(10, 0, 104, clLime).empty()) << "no maximum, no bar";
}

TEST_F(LxUtilPaintTest, FormattedProgressSplitsDoneAndRest) {
    Canvas()->Brush()->SetColor(clSilver);
    DrawFormattedProgress(Canvas(), TRect{0, 0, 104, 24}, clLime, clBlack, clYellow, clBlack, 25, 2, 2, 0, 100, "",
                          clBlue, false);
    EXPECT_EQ(Pixel(4, 4), clLime);
    EXPECT_EQ(Pixel(100, 4), clYellow);
    EXPECT_EQ(Pixel(1, 10), clBlue) << "the border one pixel outside";
    EXPECT_EQ(Pixel(0, 10), clSilver) << "the old background one more pixel out";
}

TEST_F(LxUtilPaintTest, ShapesAndMarks) {
    struct TCase {
        Integer Kind;
        TPoint Inside, Outside;
    } cases[] = {
        {0, {10, 10}, {0, 0}},   {1, {5, 5}, {15, 5}},    {2, {18, 10}, {2, 2}},    {3, {2, 10}, {18, 2}},
        {4, {10, 18}, {2, 2}},   {5, {10, 2}, {2, 18}},   {6, {10, 10}, {1, 1}},    {9, {10, 10}, {0, 0}},
        {13, {10, 10}, {1, 18}}, {14, {10, 15}, {1, 15}}, {15, {10, 5}, {1, 5}},    {16, {15, 10}, {15, 2}},
        {17, {5, 10}, {5, 2}},   {18, {9, 8}, {15, 15}},  {19, {10, 10}, {10, 10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Clear();
        DrawCellShape(Canvas(), 0, 0, 20, c.Kind == 1 ? 10 : 20, c.Kind, clLime, clBlue);  // 1: a circle of 10
        if (c.Kind <= 18) {
            EXPECT_EQ(Pixel(c.Inside.x, c.Inside.y), clLime);
        }
        EXPECT_EQ(Pixel(c.Outside.x, c.Outside.y), clWhite);
    }
    Clear();
    DrawCellShape(Canvas(), 0, 0, 21, 20, 7, clLime, clBlue);
    EXPECT_EQ(Pixel(10, 10), clBlue);
    EXPECT_EQ(Pixel(11, 10), clWhite) << "a bar one pixel wide";

    Clear();
    DrawTriangleMark(Canvas(), 10, 10, clRed);
    EXPECT_EQ(Pixel(10, 11), clRed);
    EXPECT_EQ(Pixel(10, 9), clWhite);

    Clear();
    DrawPieMark(Canvas(), TRect{0, 0, 41, 41}, clLime, 25, false);
    EXPECT_EQ(Pixel(30, 10), clLime) << "the first quarter, clockwise from the top";
    EXPECT_EQ(Pixel(10, 30), clWhite);
}

TEST_F(LxUtilPaintTest, TransparentBitmaps) {
    TBitmap bitmap;
    bitmap.SetSize(6, 6);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(TRect{0, 0, 6, 6});
    bitmap.Canvas()->Brush()->SetColor(clBlue);
    bitmap.Canvas()->FillRect(TRect{2, 2, 4, 4});
    DrawBitmapTransparent(Canvas(), &bitmap, clYellow, TRect{10, 10, 100, 100});
    EXPECT_EQ(Pixel(10, 10), clYellow) << "the top-left colour is replaced";
    EXPECT_EQ(Pixel(12, 12), clBlue);
    EXPECT_EQ(Pixel(16, 16), clWhite) << "drawn at its own size";
}

TEST_F(LxUtilPaintTest, SegmentFrames) {
    DrawSegmentFrame(Canvas(), clYellow, clNone, clNone, clNone, clWhite, clGray, clBlue, clAqua, clFuchsia,
                     TRect{0, 0, 40, 18}, 0);
    EXPECT_EQ(Pixel(0, 0), clFuchsia) << "the outer corner";
    EXPECT_EQ(Pixel(1, 0), clAqua);
    EXPECT_EQ(Pixel(0, 1), clAqua);
    EXPECT_EQ(Pixel(10, 0), clBlue) << "top border";
    EXPECT_EQ(Pixel(0, 10), clBlue) << "closed left end";
    EXPECT_EQ(Pixel(20, 10), clYellow) << "face";

    Clear();
    DrawSegmentFrame(Canvas(), clYellow, clNone, clNone, clNone, clWhite, clGray, clBlue, clAqua, clFuchsia,
                     TRect{0, 0, 40, 18}, 3);
    EXPECT_EQ(Pixel(0, 0), clBlue) << "an open end has no inset and no corner";
    EXPECT_EQ(Pixel(0, 10), clYellow) << "nor an end line";
}

TEST_F(LxUtilPaintTest, ThemedAndPlainButtons) {
    {
        TRecordingVisualStyles styles;
        DrawComboButton(Canvas(), nullptr, TRect{0, 0, 60, 20}, true, false, false);
        DrawSpinButtons(Canvas(), nullptr, TRect{0, 0, 60, 20}, true, false, true);
        EXPECT_EQ(styles.Parts(), (std::vector<std::pair<int, int>>{{1, 4}, {1, 1}, {2, 1}}));
    }

    DrawComboButton(Canvas(), nullptr, TRect{0, 0, 60, 20}, false, false, true);
    EXPECT_NE(Pixel(50, 10), clWhite) << "the flat glyph in the button area";
    EXPECT_EQ(Pixel(30, 10), clWhite);
    Clear();
    DrawSpinButtons(Canvas(), nullptr, TRect{0, 0, 60, 20}, false, false, true);
    EXPECT_NE(Pixel(52, 4), clWhite);
    EXPECT_NE(Pixel(52, 14), clWhite);
}

// A theme library that lacks functions is no theme library: nothing raises at loading, and themed buttons
// draw plain rather than calling through the empty table.
TEST_F(LxUtilPaintTest, AnIncompleteThemeLibraryMeansPlainButtons) {
    FreeThemeLibrary();
    TScopeExit reload([] { LoadThemeLibrary(); });
    EXPECT_NO_THROW(LoadThemeLibraryFrom(L"KERNEL32.DLL"));
    EXPECT_FALSE(XPVSLoaded());
    EXPECT_EQ(XPVS().OpenThemeData, nullptr);
    EXPECT_EQ(XPVS().IsThemeActive, nullptr);
    DrawComboButton(Canvas(), nullptr, TRect{0, 0, 60, 20}, true, false, true);
    EXPECT_NE(Pixel(50, 10), clWhite) << "the plain glyph";
}

TEST_F(LxUtilPaintTest, ErrorUnderlineUnderTheCharacters) {
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    Canvas()->Font()->SetName("SimSun");
    Canvas()->Font()->SetSize(9);
    const Integer prefix = Canvas()->TextWidth("ab ");
    const Integer word = Canvas()->TextWidth("wrng");
    DrawErrorUnderline(parent, Canvas(), "ab wrng cd", TRect{0, 0, 120, 20}, 10, 3, 4);
    DestroyWindow(parent);
    Integer first = -1, last = -1;
    for (Integer x = 0; x < 120; ++x) {
        for (Integer y = 0; y < 40; ++y) {
            if (Pixel(x, y) != clRed) continue;
            if (first < 0) first = x;
            last = x;
        }
    }
    ASSERT_GE(first, 0);
    EXPECT_NEAR(first, prefix, 3);
    EXPECT_LE(last, prefix + word + 2);
    EXPECT_GT(last, prefix + word / 2);
}

TEST(LxUtilPaintLayered, CallsReachTheSystem) {
    EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, 0, 255, LWA_ALPHA)) << "present, and refusing no window";
}

}  // namespace
