// The effects bitmap: sizes, alpha, assignment from the class library's bitmaps, and drawing into another
// effects bitmap and onto a device context.
#include <gtest/gtest.h>

#include "platform/rtl/StringList.h"
#include "skinpanels/data/vneffects.h"

namespace {

TEST(vneffects, SizesAreAbsoluteAndZeroOrTheSameSizeChangesNothing) {
    TvnBitmap bitmap;
    EXPECT_TRUE(bitmap.IsEmpty());
    bitmap.SetSize(-10, 5);
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(FindBitmapByDC(bitmap.DC()), &bitmap);
    bitmap.SetPixel(2, 3, 0xFF112233);
    const HDC dc = bitmap.DC();
    bitmap.SetSize(0, 5);
    bitmap.SetSize(10, 5);
    EXPECT_EQ(bitmap.DC(), dc) << "the same DIB";
    EXPECT_EQ(*bitmap.PixelPtr(2, 3), 0xFF112233u);
    bitmap.SetPixel(10, 0, 1);
    bitmap.SetPixel(0, 5, 1);
    bitmap.SetPixel(-1, 0, 1);  // all outside: nothing written, nothing overrun
    bitmap.SetAlpha(255);
    bitmap.CheckAlpha();
    EXPECT_FALSE(bitmap.AlphaBlend());
    bitmap.SetPixel(0, 0, 0x80FFFFFF);
    bitmap.CheckAlpha();
    EXPECT_TRUE(bitmap.AlphaBlend());
}

TEST(vneffects, AssigningBitmapsTakesColoursAndDecidesAlphaByDepth) {
    TBitmap rgb;
    rgb.SetPixelFormat(pf24bit);
    rgb.SetSize(3, 2);
    rgb.Canvas()->Brush()->SetColor(clRed);
    rgb.Canvas()->FillRect(TRect{0, 0, 3, 2});
    TvnBitmap fresh;
    fresh.Assign(&rgb);
    EXPECT_EQ(*fresh.PixelPtr(2, 1), 0xFFFF0000u) << "red with alpha 255";
    EXPECT_FALSE(fresh.AlphaBlend());
    TvnBitmap blending;
    blending.SetAlphaBlend(true);
    blending.Assign(&rgb);
    EXPECT_TRUE(blending.AlphaBlend()) << "a colour bitmap leaves the flag as it was";

    TBitmap argb;
    argb.SetPixelFormat(pf32bit);
    argb.SetSize(2, 2);
    static_cast<TvnPixel*>(argb.ScanLine(0))[1] = 0x80102030;
    TvnBitmap alpha;
    alpha.Assign(&argb);
    EXPECT_EQ(*alpha.PixelPtr(1, 0), 0x80102030u);
    EXPECT_TRUE(alpha.AlphaBlend());

    TvnBitmap copy;
    copy.SetName("copy of alpha");
    alpha.SetName("alpha");
    copy.Assign(&alpha);
    EXPECT_EQ(copy.Name(), "alpha");
    EXPECT_TRUE(copy.AlphaBlend());
    EXPECT_THROW(copy.Assign(new TStringList), EConvertError);
}

TEST(vneffects, DrawingBlendsKeysOrCopies) {
    TvnBitmap source;
    source.SetSize(2, 1);
    *source.PixelPtr(0, 0) = 0x807F0000 | 0xFF;  // half-transparent blue-ish
    *source.PixelPtr(1, 0) = 0xFF7F007F;         // the key colour
    TvnBitmap target;
    target.SetSize(2, 1);
    *target.PixelPtr(0, 0) = 0xFFFFFFFF;
    *target.PixelPtr(1, 0) = 0xFF00FF00;

    source.SetTransparent(true);
    source.DrawToDC(target.DC(), 0, 0);  // the context of a live bitmap: drawn into the bitmap itself
    EXPECT_EQ(*target.PixelPtr(1, 0), 0xFF00FF00u) << "the key colour stays out";
    EXPECT_EQ(*target.PixelPtr(0, 0), 0xFF7F00FFu);

    *target.PixelPtr(0, 0) = 0xFFFFFFFF;
    source.SetAlphaBlend(true);
    source.DrawToDC(target.DC(), 0, 0);
    EXPECT_EQ(*target.PixelPtr(0, 0), BlendPixel(*source.PixelPtr(0, 0), 0xFFFFFFFF));

    TBitmap plain;
    plain.SetPixelFormat(pf24bit);
    plain.SetSize(2, 1);
    plain.Canvas()->Brush()->SetColor(clWhite);
    plain.Canvas()->FillRect(TRect{0, 0, 2, 1});
    source.SetAlphaBlend(false);
    source.Draw(plain.Canvas(), 0, 0);
    EXPECT_EQ(plain.Canvas()->Pixels(1, 0), clWhite) << "keyed onto an ordinary context through a copy";
    EXPECT_EQ(plain.Canvas()->Pixels(0, 0), RGBColor(0x7F, 0, 0xFF));
}

TEST(vneffects, TheBitmapErrorsNameWhatTheSystemRefused) {
    EXPECT_EQ(LoadResString(SvnNoDIB), "Can't allocate the DIB handle");
    EXPECT_EQ(LoadResString(SvnNoDC), "Can't create compatible DC");
    EXPECT_EQ(LoadResString(SvnNoSelect), "Can't select an object into DC");
}

}  // namespace
