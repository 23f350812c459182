// The skin image routines and the bitmap transforms, checked by the pixels they leave.
#include <gtest/gtest.h>

#include "skin/controls/SkinTransforms.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/tests/win/SkinFixture.h"
#include "skin/tests/win/SteelColours.h"

namespace {

constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;

// One frame of 30 x 10: a red left end, a middle whose first column is yellow and the rest green, and a
// blue right end; each part 10 pixels wide.
std::unique_ptr<TBitmap> ThreePartImage(Integer frames = 1) {
    auto image = SolidBitmap(30 * frames, 10, kGreen);
    for (Integer f = 0; f < frames; ++f) {
        TCanvas* canvas = image->Canvas();
        canvas->Brush()->SetColor(kRed);
        canvas->FillRect(TRect{30 * f, 0, 30 * f + 10, 10});
        canvas->Brush()->SetColor(kYellow);
        canvas->FillRect(TRect{30 * f + 10, 0, 30 * f + 11, 10});
        canvas->Brush()->SetColor(kBlue);
        canvas->FillRect(TRect{30 * f + 20, 0, 30 * f + 30, 10});
    }
    return image;
}

struct TColumnCase {
    const char* Name;
    Integer Width;
    bool Tile;
    std::vector<std::pair<Integer, TColor>> Columns;  // x and the colour expected there
};

}  // namespace

TEST(SkinDrawTest, FramedImagesKeepTheirEndsAndStretchOrTileTheMiddle) {
    auto image = ThreePartImage();
    const TColumnCase cases[] = {
        // Two and a half tiles of the middle; the right end covers what the last tile drew past it.
        {"tiled",
         45,
         true,
         {{0, kRed},
          {9, kRed},
          {10, kYellow},
          {11, kGreen},
          {20, kYellow},
          {30, kYellow},
          {34, kGreen},
          {35, kBlue},
          {44, kBlue}}},
        {"stretched", 45, false, {{9, kRed}, {10, kYellow}, {11, kYellow}, {13, kGreen}, {34, kGreen}, {35, kBlue}}},
        // Narrower than both ends: the ends are dropped and the whole frame is stretched.
        {"narrow", 15, false, {{0, kRed}, {4, kRed}, {7, kGreen}, {14, kBlue}}},
    };
    for (const TColumnCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto made = MakeSkinBitmap(TRect{0, 0, c.Width, 10}, image.get(), TRect{10, 0, 10, 0}, 1, 1, c.Tile, false);
        ASSERT_EQ(made->Width(), c.Width);
        for (const auto& [x, color] : c.Columns) {
            SCOPED_TRACE(x);
            EXPECT_EQ(PixelOf(made.get(), x, 5), color);
        }
    }
}

TEST(SkinDrawTest, FramesAreCutSideBySideOrStacked) {
    auto sideBySide = ThreePartImage(2);
    sideBySide->Canvas()->Brush()->SetColor(kWhite);
    sideBySide->Canvas()->FillRect(TRect{40, 0, 50, 10});  // frame 2's middle
    auto second = MakeSkinBitmap(TRect{0, 0, 30, 10}, sideBySide.get(), TRect{10, 0, 10, 0}, 2, 2, false, false);
    EXPECT_EQ(PixelOf(second.get(), 15, 5), kWhite);
    EXPECT_EQ(PixelOf(second.get(), 25, 5), kBlue);

    auto stacked = SolidBitmap(10, 20, kRed);
    stacked->Canvas()->Brush()->SetColor(kBlue);
    stacked->Canvas()->FillRect(TRect{0, 10, 10, 20});
    auto lower = MakeSkinBitmap(TRect{0, 0, 10, 10}, stacked.get(), TRect{}, 2, 2, false, true);
    EXPECT_EQ(PixelOf(lower.get(), 5, 5), kBlue);
    // A frame count of 0 counts as 1.
    auto whole = MakeSkinBitmap(TRect{0, 0, 10, 20}, stacked.get(), TRect{}, 1, 0, false, true);
    EXPECT_EQ(PixelOf(whole.get(), 5, 2), kRed);
    EXPECT_EQ(PixelOf(whole.get(), 5, 17), kBlue);
}

TEST(SkinDrawTest, TransparentDrawsLeaveMagentaPixelsAlone) {
    auto target = SolidBitmap(40, 20, kWhite);
    auto image = SolidBitmap(16, 10, kSkinKeyColor);
    image->Canvas()->Brush()->SetColor(kRed);
    image->Canvas()->FillRect(TRect{4, 0, 12, 10});
    // A 16-pixel frame centred in 21 pixels starts 2 pixels in.
    DrawSkinImageFrame(SkinDC(target.get()), TRect{0, 0, 21, 20}, image.get(), 1, 1, true);
    EXPECT_EQ(PixelOf(target.get(), 2 + 4, 7), kRed);
    EXPECT_EQ(PixelOf(target.get(), 2 + 3, 7), kWhite);  // magenta: the target shows through
    EXPECT_EQ(PixelOf(target.get(), 2 + 12, 7), kWhite);
    EXPECT_EQ(PixelOf(target.get(), 2 + 4, 4), kWhite);  // 5 pixels down: (20 - 10) / 2

    auto untouched = SolidBitmap(10, 10, kWhite);
    DrawSkinFrame(SkinDC(untouched.get()), TRect{8, 8, 2, 2}, image.get(), TRect{}, 1, 1, false, false, false);
    StretchSkinImageFrame(SkinDC(untouched.get()), TRect{8, 8, 2, 2}, image.get(), 1, 1, false);
    EXPECT_EQ(PixelOf(untouched.get(), 5, 5), kWhite);
}

TEST(SkinDrawTest, RegionsHoldTheNonMagentaPixels) {
    struct Row {
        TColor Color;
        bool Inside;
    };
    const Row rows[] = {
        {kSkinKeyColor, false}, {RGB(255, 1, 255), false}, {RGB(254, 0, 255), true}, {RGB(255, 0, 254), true},
        {kRed, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Color);
        auto bitmap = SolidBitmap(4, 3, kSkinKeyColor);
        bitmap->Canvas()->SetPixel(2, 1, row.Color);
        HRGN region = RegionFromBitmap(bitmap.get(), 10, 20, kSkinKeyColor, 1, 1, 1);
        EXPECT_EQ(PtInRegion(region, 12, 21) != FALSE, row.Inside);
        EXPECT_FALSE(PtInRegion(region, 11, 21));
        RECT box{};
        EXPECT_EQ(GetRgnBox(region, &box), row.Inside ? SIMPLEREGION : NULLREGION);
        DeleteObject(region);
    }
    // More rows than one batch of rectangles: every run still counts.
    auto big = SolidBitmap(3, 4500, kSkinKeyColor);
    for (Integer y = 0; y < 4500; ++y)
        big->Canvas()->SetPixel(1, y, kRed);
    HRGN region = RegionFromBitmap(big.get(), 0, 0, kSkinKeyColor, 1, 1, 1);
    EXPECT_TRUE(PtInRegion(region, 1, 4499));
    EXPECT_FALSE(PtInRegion(region, 0, 4499));
    DeleteObject(region);
}

TEST(SkinDrawTest, TransformsTurnFlipMirrorAndGray) {
    // A 3 x 2 image with a marked corner: red at (0, 0), blue at (2, 1).
    auto image = SolidBitmap(3, 2, kWhite);
    image->Canvas()->SetPixel(0, 0, kRed);
    image->Canvas()->SetPixel(2, 1, kBlue);
    auto copy = [&] {
        auto result = std::make_unique<TBitmap>();
        result->Assign(image.get());
        return result;
    };
    auto left = copy();
    RotateBitmapLeft(left.get());
    ASSERT_EQ(left->Width(), 2);
    ASSERT_EQ(left->Height(), 3);
    EXPECT_EQ(PixelOf(left.get(), 0, 2), kRed);  // the top-left corner goes to the bottom-left
    RotateBitmapRight(left.get());
    EXPECT_EQ(PixelOf(left.get(), 0, 0), kRed);
    EXPECT_EQ(PixelOf(left.get(), 2, 1), kBlue);

    auto right = copy();
    RotateBitmapRight(right.get());
    EXPECT_EQ(PixelOf(right.get(), 1, 0), kRed);  // the top-left corner goes to the top-right

    auto flipped = copy();
    FlipBitmap(flipped.get());
    EXPECT_EQ(PixelOf(flipped.get(), 0, 1), kRed);
    FlipBitmap(flipped.get());
    EXPECT_EQ(PixelOf(flipped.get(), 0, 0), kRed);

    auto mirrored = copy();
    MirrorBitmap(mirrored.get());
    EXPECT_EQ(PixelOf(mirrored.get(), 2, 0), kRed);
    EXPECT_EQ(PixelOf(mirrored.get(), 0, 1), kBlue);

    auto gray = copy();
    GrayBitmap(gray.get());
    EXPECT_EQ(PixelOf(gray.get(), 0, 0), RGB(85, 85, 85));  // (255 + 0 + 0) / 3
}
