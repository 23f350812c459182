// Tests of the library's canvas on a memory bitmap: text flags, frames, tiled fills, text placement and
// the disabled look, bitmap rotation, clip regions and the blended colours.
#include "editors/kvGraphics.h"

#include <gtest/gtest.h>

#include <string>

#include "EditorsTestSupport.h"

namespace {

TEST(kvCanvas, TextFlagsBecomeDrawTextFlags) {
    struct Case {
        Cardinal Flags;
        UINT Expected;
    } cases[] = {
        {0, DT_NOPREFIX},
        {kvtfShowPrefix, 0},
        {kvtfWordBreak, DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL},
        {kvtfRight | kvtfBottom | kvtfSingleLine, DT_NOPREFIX | DT_RIGHT | DT_BOTTOM | DT_SINGLELINE},
        {kvtfCenterX | kvtfCenterY | kvtfEndEllipsis | kvtfShowPrefix, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS},
        {kvtfCalcRect | kvtfPathEllipsis | kvtfNoClip | kvtfExpandTabs,
         DT_NOPREFIX | DT_CALCRECT | DT_PATH_ELLIPSIS | DT_NOCLIP | DT_EXPANDTABS},
        {0x4000 | kvtfLeft | kvtfTop, DT_NOPREFIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        EXPECT_EQ(TextFlagsToDrawTextFlags(c.Flags), c.Expected);
    }
}

TEST(kvCanvas, FrameStaysInsideTheRectangleWhileFrameColorsMayReachOutside) {
    TTestBitmap image(20, 20);
    image.Canvas()->FrameRect({5, 5, 8, 8}, clRed, 10);
    EXPECT_EQ(image.Bounds(clRed), (TRect{5, 5, 8, 8}));
    image.Clear();
    image.Canvas()->DrawFrameColors({5, 5, 8, 8}, clRed, clBlue, kvAllBorders, 5);
    const TRect red = image.Bounds(clRed), blue = image.Bounds(clBlue);
    EXPECT_EQ(red.right, 10);  // the left strip runs its width past the right edge
    EXPECT_EQ(blue.left, 3);   // the right strip starts its width left of the right edge
    EXPECT_EQ(blue.top, 3);
    image.Clear();
    image.Canvas()->FrameRect({2, 2, 12, 12}, clRed, 1, kvBorder(bLeft) | kvBorder(bBottom));
    EXPECT_EQ(image.Count({2, 2, 3, 12}, clRed), 10);
    EXPECT_EQ(image.Count({2, 11, 12, 12}, clRed), 10);
    EXPECT_EQ(image.Count({11, 2, 12, 11}, clRed), 0);
}

TEST(kvCanvas, TiledFillsKeepThePatternFixedToTheCanvasOrigin) {
    TBitmap tile;
    tile.SetPixelFormat(pf32bit);
    tile.SetSize(10, 10);
    for (Integer y = 0; y < 10; ++y)
        for (Integer x = 0; x < 10; ++x) tile.Canvas()->SetPixel(x, y, RGBColor(Byte(x * 20), Byte(y * 20), 7));
    TTestBitmap image(40, 40);
    image.Canvas()->FillRectWithBitmap({5, 5, 27, 23}, &tile);
    EXPECT_EQ(image.Pixel(5, 5), RGBColor(100, 100, 7));
    EXPECT_EQ(image.Pixel(26, 22), RGBColor(120, 40, 7));
    EXPECT_EQ(image.Pixel(27, 22), clWhite);
    EXPECT_EQ(image.Pixel(4, 5), clWhite);
}

TEST(kvCanvas, TextIsPlacedByItsFlagsAndEmbossedWhenDisabled) {
    TTestBitmap image(120, 60);
    image.Clear(clGreen);  // the highlight colour may be white
    TkvCanvas* canvas = image.Canvas();
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    const TRect box{10, 5, 110, 55};
    canvas->DrawTextInRect("A\nB", box, kvtfBottom | kvtfRight, true);
    const TRect enabled = image.BoundsUnlike(clGreen);
    ASSERT_FALSE(IsRectEmptyEx(enabled));
    EXPECT_GT(enabled.top, 20);  // two lines pushed to the bottom
    EXPECT_GT(enabled.left, 80);
    image.Clear(clGreen);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawTextInRect("A\nB", box, kvtfBottom | kvtfRight, false);
    // The disabled look needs one pixel more: the shadow one row above where the text stood, the
    // highlight one below the shadow, down to where the text ended.
    const TRect disabled = image.BoundsUnlike(clGreen);
    EXPECT_EQ(disabled.top, enabled.top - 1);
    EXPECT_EQ(disabled.bottom, enabled.bottom);
    EXPECT_EQ(canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(canvas->Font()->Color(), clBlack);

    image.Clear();
    canvas->DrawTextInRect("", box, 0, true);
    EXPECT_EQ(image.CountUnlike(box, clWhite), 0);
    canvas->DrawTextInRect("Wide text", {10, 5, 20, 25}, kvtfSingleLine, true);  // clipped to the box
    EXPECT_EQ(image.CountUnlike({20, 0, 120, 60}, clWhite), 0);
    EXPECT_GT(image.CountUnlike({10, 5, 20, 25}, clWhite), 0);
}

TEST(kvCanvas, RotatesBitmapsByQuarterTurnsAndFlips) {
    // 3 x 2: top row 1 2 3, bottom row 4 5 6 (as blue channel values).
    struct Case {
        Integer Angle;
        bool Flip;
        Integer Width, Height;
        Byte TopLeft, TopRight;
    } cases[] = {{1, false, 2, 3, 3, 6}, {2, false, 2, 3, 4, 1}, {3, false, 3, 2, 6, 4},
                 {0, true, 3, 2, 4, 6},  {1, true, 2, 3, 1, 4},  {0, false, 3, 2, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle * 10 + c.Flip);
        TTestBitmap image(3, 2);
        for (Integer i = 0; i < 6; ++i) image.Bitmap().Canvas()->SetPixel(i % 3, i / 3, RGBColor(0, 0, Byte(i + 1)));
        image.Canvas()->RotateBitmap(&image.Bitmap(), c.Angle, c.Flip);
        ASSERT_EQ(image.Bitmap().Width(), c.Width);
        ASSERT_EQ(image.Bitmap().Height(), c.Height);
        EXPECT_EQ(GetBlue(image.Pixel(0, 0)), c.TopLeft);
        EXPECT_EQ(GetBlue(image.Pixel(c.Width - 1, 0)), c.TopRight);
    }
}

TEST(kvCanvas, ClipRegionsCombineInLogicalCoordinates) {
    TTestBitmap image(50, 50);
    TkvCanvas* canvas = image.Canvas();
    TkvRegion* all = canvas->GetClipRegion();
    RECT box;
    GetRgnBox(all->Handle(), &box);
    EXPECT_EQ(box.right, 107374182);
    delete all;
    canvas->SetClipRegion(new TkvRegion(10, 10, 30, 30), roIntersect);
    canvas->SetClipRegion(new TkvRegion(20, 20, 40, 40), roSubtract);
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect({0, 0, 50, 50});
    EXPECT_EQ(image.Bounds(clRed), (TRect{10, 10, 30, 30}));
    EXPECT_EQ(image.Count({20, 20, 30, 30}, clRed), 0);
    TkvRegion region(0, 0, 5, 5);
    region.Combine(new TkvRegion(3, 3, 8, 8), roAdd);
    GetRgnBox(region.Handle(), &box);
    EXPECT_EQ(box.right, 8);
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_TRUE(TkvRegion().IsEmpty());
}

TEST(kvCanvas, BlendsSystemColorsByWeight) {
    const TColor face = ColorToRGB(clBtnFace);
    if (face == 0 || face == 0xFFFFFF) GTEST_SKIP() << "the button face is black or white here";
    EXPECT_EQ(BlendSystemColors(100, 0, 0), face);
    EXPECT_EQ(BlendSystemColors(0, 0, 100), ColorToRGB(clWindow));
    EXPECT_EQ(GetRed(BlendSystemColors(300, 0, 0)), std::min(255, 3 * GetRed(face)));
    EXPECT_EQ(BlendSystemColors(-100, 0, 0), 0);
}

// Both are answered without the screen's context where that gives the same answer.
TEST(kvCanvas, NearestScreenColoursAndMeasuresAreTheScreensOwn) {
    HDC screen = GetDC(nullptr);
    for (TColor color : {TColor(0x123456), TColor(0xFFFFFF), TColor(0), TColor(0x0080FF), TColor(clBtnFace),
                         TColor(clHighlight)}) {
        SCOPED_TRACE(color);
        EXPECT_EQ(GetNearestScreenColor(color), TColor(GetNearestColor(screen, ColorToRGB(color))));
    }
    ReleaseDC(nullptr, screen);

    TkvScreenCanvas onScreen;
    TkvMeasureCanvas inMemory;
    for (const char* face : {"Tahoma", "SimSun"}) {
        for (Integer size : {9, 12}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(size));
            for (TkvCanvas* canvas : {static_cast<TkvCanvas*>(&onScreen), static_cast<TkvCanvas*>(&inMemory)}) {
                canvas->Font()->SetName(face);
                canvas->Font()->SetSize(size);
            }
            for (const String& text : {String("Qg"), String("Resistance 12.50"), String("接地电阻")}) {
                EXPECT_EQ(inMemory.Canvas()->TextWidth(text), onScreen.Canvas()->TextWidth(text));
                EXPECT_EQ(inMemory.Canvas()->TextHeight(text), onScreen.Canvas()->TextHeight(text));
            }
        }
    }
}

}  // namespace
