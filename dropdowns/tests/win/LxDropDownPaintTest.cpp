// Tests of the drop-down painting routines on a memory bitmap: the stepped gradient, colour mixing and
// shading, framed rectangles, text shortening, image-and-caption placement, the size grip, the selection
// backgrounds of the styles, and the checked list read.
#include "dropdowns/LxDropDownPaint.h"

#include <gtest/gtest.h>

#include "dropdowns/LxDropDownBars.h"
#include "platform/ui/Bitmap.h"

namespace {

class LxDropDownPaintTest : public testing::Test {
protected:
    void SetUp() override {
        Bitmap.SetSize(120, 40);
        Bitmap.SetPixelFormat(pf24bit);
        Fill(clWhite);
    }
    void Fill(TColor color) {
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(color);
        Canvas()->FillRect(TRect{0, 0, 120, 40});
    }
    TCanvas* Canvas() { return Bitmap.Canvas(); }
    TColor Pixel(Integer x, Integer y) { return Canvas()->Pixels(x, y); }

    TBitmap Bitmap;
};

TEST_F(LxDropDownPaintTest, GradientBandsOverlapByOnePixel) {
    // 81 pixels and 80 steps: a step of 1.0, band i from left + i to left + i + 2.
    DrawGradient(Canvas(), 0x000000, 0x0000A0, 80, TRect{10, 0, 91, 10}, true);
    EXPECT_EQ(Pixel(10, 5), 0x000000);
    EXPECT_EQ(Pixel(11, 5), 0x000002) << "band 1 overwrites band 0's second pixel";
    EXPECT_EQ(Pixel(89, 5), 0x00009E) << "band 79: 79 * 160 / 80 = 158";
    EXPECT_EQ(Pixel(90, 5), 0x00009E) << "the last band's overlap fills the far pixel";
    EXPECT_EQ(Pixel(91, 5), clWhite);

    Fill(clWhite);
    DrawGradient(Canvas(), 0x123456, 0xFFFFFF, 0, TRect{0, 0, 50, 20}, false);
    EXPECT_EQ(Pixel(0, 0), 0x123456) << "0 steps: one band of the start colour";
    EXPECT_EQ(Pixel(49, 19), 0x123456);

    // A rectangle that starts left of the bitmap still paints its visible part.
    Fill(clWhite);
    DrawGradient(Canvas(), clRed, clRed, 10, TRect{-20, 0, 40, 10}, true);
    EXPECT_EQ(Pixel(0, 5), clRed);
    EXPECT_EQ(Pixel(38, 5), clRed);
}

TEST(LxDropDownColours, BlendAndShade) {
    EXPECT_EQ(BlendColor(0x000000, 0xFFFFFF, 20), 0xCCCCCC);
    EXPECT_EQ(BlendColor(clBtnFace, clWhite, 100), clBtnFace) << "100 answers the first colour unconverted";
    EXPECT_EQ(BlendColor(clRed, clBtnFace, 0), clBtnFace);
    EXPECT_EQ(BlendColor(0x0000FF, 0xFF0000, 50), 0x800080) << "127.5 goes to the even 128";
    EXPECT_EQ(ShadeColor(0x10F000, -10, -10, 0), 0x10D800);
    EXPECT_EQ(ShadeColor(0x000000, 30, 0, -5), 0x00001E) << "a zero channel rises to a positive percent only";
    EXPECT_EQ(ShadeColor(0x808080, 50, 50, 50), 0x808080) << "a positive percent leaves the others";
}

TEST_F(LxDropDownPaintTest, FrameRectFillsAndFrames) {
    DrawFrameRect(Canvas(), TRect{0, 0, 20, 20}, clRed, clNone, clBlue, 1, gdVertical);
    EXPECT_EQ(Pixel(0, 0), clBlue);
    EXPECT_EQ(Pixel(10, 10), clRed);
    DrawFrameRect(Canvas(), TRect{30, 0, 50, 20}, clNone, clNone, clNone, 1, gdVertical);
    EXPECT_EQ(Pixel(40, 10), clWhite) << "nothing when every colour is none";
}

TEST_F(LxDropDownPaintTest, TruncateAndMeasureText) {
    EXPECT_EQ(MeasureTextWidth(Canvas(), "").cx, 0);
    const Integer full = MeasureTextWidth(Canvas(), "Hello world").cx;
    EXPECT_EQ(TruncateText(Canvas(), "Hello world", full, true), "Hello world") << "fits";
    EXPECT_EQ(TruncateText(Canvas(), "Hello world", 1, true), "Hello world") << "not even the ellipsis fits";
    const String cut = TruncateText(Canvas(), "Hello world", full * 2 / 3, true);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LT(MeasureTextWidth(Canvas(), cut).cx, full * 2 / 3);
    EXPECT_EQ(TruncateText(Canvas(), "Hello world", full / 2, false).find("..."), String::npos);
    EXPECT_EQ(CaseText("abc", true), "abc");
    EXPECT_EQ(CaseText("abc", false), "ABC");
}

TEST_F(LxDropDownPaintTest, ImageTextCentresOnlyWithoutImage) {
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clGreen);
    glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images.Add(&glyph, nullptr);
    Canvas()->Font()->SetColor(clBlack);
    Canvas()->Brush()->SetStyle(bsClear);
    auto firstInk = [&](Integer from) {
        for (Integer x = from; x < 120; ++x)
            for (Integer y = 0; y < 40; ++y)
                if (Pixel(x, y) == clBlack) return x;
        return -1;
    };
    DrawImageText(Canvas(), TRect{0, 0, 120, 40}, "Ab", -1, &images);
    EXPECT_GT(firstInk(0), 40) << "centred";
    Fill(clWhite);
    DrawImageText(Canvas(), TRect{0, 0, 120, 40}, "Ab", 0, &images);
    EXPECT_EQ(Pixel(4, 12), clGreen) << "the image at left + 4, centred in height";
    EXPECT_EQ(Pixel(3, 12), clWhite);
    EXPECT_GE(firstInk(20), 24) << "the text starts after image width + 8";
    EXPECT_LT(firstInk(20), 30);
}

TEST_F(LxDropDownPaintTest, SizeGripSquares) {
    PaintSizeGrip(Canvas(), TRect{100, 0, 115, 40}, clBlue);
    // White squares at (L+5, B-4) ... and their shadows one pixel up and left.
    EXPECT_EQ(Pixel(106, 37), clWhite);
    EXPECT_EQ(Pixel(104, 35), clBlue);
    EXPECT_EQ(Pixel(114, 29), clWhite);
    EXPECT_EQ(Pixel(112, 27), clBlue);
    EXPECT_EQ(Pixel(101, 37), clWhite) << "left of the first square nothing is drawn";
}

TEST(LxDropDownHelpers, CheckedListRead) {
    TDbgList list;
    int value = 7;
    list.Add(&value);
    EXPECT_EQ(list.ListItem(0), &value);
    EXPECT_THROW(list.ListItem(1), EListError);
    EXPECT_THROW(list.ListItem(-1), EListError);
    try {
        list.ListItem(5);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "Index out of bounds in list read access");
    }
}

}  // namespace
