// Skin drawing: the nine-part and three-part compositions, mask regions, glyphs and backdrops.
#include <gtest/gtest.h>

#include "platform/ui/ExtCtrls.h"
#include "skinpanels/tests/win/SkinPanelsFixture.h"

namespace {

// A 30 x 30 skin picture: 5-pixel corners in red, edges in green, the middle in blue.
std::unique_ptr<TBitmap> ZonedPicture() {
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(30, 30);
    TCanvas* c = picture->Canvas();
    c->Brush()->SetColor(clLime);
    c->FillRect(TRect{0, 0, 30, 30});
    c->Brush()->SetColor(clBlue);
    c->FillRect(TRect{5, 5, 25, 25});
    c->Brush()->SetColor(clRed);
    for (const TRect& corner : {TRect{0, 0, 5, 5}, TRect{25, 0, 30, 5}, TRect{0, 25, 5, 30}, TRect{25, 25, 30, 30}})
        c->FillRect(corner);
    return picture;
}

TvnSkinPiece Piece(TBitmap* picture) {
    TvnSkinPiece piece;
    piece.Picture = picture;
    piece.Frame = TvnSkinFrame{{0, 0, 30, 30}, {5, 5}, {25, 5}, {5, 25}, {25, 25}, {5, 5, 25, 25}};
    return piece;
}

TEST(vnSkinDraw, BorderImageKeepsCornersAndFillsEdgesAndClient) {
    auto picture = ZonedPicture();
    for (bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "stretched" : "tiled");
        TvnSkinPiece piece = Piece(picture.get());
        piece.LeftStretch = piece.TopStretch = piece.RightStretch = piece.BottomStretch = stretch;
        piece.StretchEffect = stretch;
        Integer w = 100, h = 70;
        const TvnSkinLayout layout = CalcNewSize(piece.Frame, rmBoth, w, h);
        TBitmap image;
        CreateSkinBorderImage(piece, layout, true, w, h, &image);
        ASSERT_EQ(image.Width(), 100);
        const struct {
            POINT at;
            TColor colour;
        } probes[] = {{{0, 0}, clRed},    {{99, 0}, clRed},  {{0, 69}, clRed},   {{99, 69}, clRed},
                      {{50, 2}, clLime},  {{2, 35}, clLime}, {{97, 35}, clLime}, {{50, 67}, clLime},
                      {{50, 35}, clBlue}, {{94, 64}, clBlue}};
        for (const auto& p : probes)
            EXPECT_EQ(image.Canvas()->Pixels(p.at.x, p.at.y), p.colour) << p.at.x << "," << p.at.y;
    }
}

TEST(vnSkinDraw, ThreePartImagesKeepTheirEnds) {
    auto picture = ZonedPicture();
    TBitmap strip;
    ComposeHorzSkinImage(picture.get(), TvnRect{0, 0, 30, 5}, 5, 5, 77, false, &strip);
    EXPECT_EQ(strip.Width(), 77);
    EXPECT_EQ(strip.Height(), 5);
    EXPECT_EQ(strip.Canvas()->Pixels(0, 2), clRed);
    EXPECT_EQ(strip.Canvas()->Pixels(76, 2), clRed);
    EXPECT_EQ(strip.Canvas()->Pixels(40, 2), clLime);
    TBitmap column;
    ComposeVertSkinImage(picture.get(), TvnRect{0, 0, 5, 30}, 5, 5, 50, true, &column);
    EXPECT_EQ(column.Height(), 50);
    EXPECT_EQ(column.Canvas()->Pixels(2, 49), clRed);
    EXPECT_EQ(column.Canvas()->Pixels(2, 25), clLime);
}

TEST(vnSkinDraw, MaskRegionsHoldTheBlackPixels) {
    TBitmap mask;
    mask.SetPixelFormat(pf24bit);
    mask.SetSize(8, 2);
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(TRect{0, 0, 8, 2});
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(TRect{3, 0, 8, 1});
    EXPECT_EQ(CreateRgnFromMask(&mask, 0, 0).size(), 48u) << "one run: to the row's end";
    HRGN region = CreateMaskRegion(&mask);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 7, 0));
    EXPECT_FALSE(PtInRegion(region, 2, 0));
    EXPECT_FALSE(PtInRegion(region, 4, 1));
    DeleteObject(region);
    TBitmap empty;
    EXPECT_EQ(CreateMaskRegion(&empty), nullptr);
}

TEST(vnSkinDraw, ArrowsAndCheckMarks) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(20, 20);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(TRect{0, 0, 20, 20});
    DrawArrowGlyph(bitmap.Canvas(), TRect{0, 0, 20, 20}, clRed, 4);  // down: widest row at my - 1 ... my + 2
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 12), clRed) << "the tip";
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 9), clRed) << "the widest line";
    EXPECT_EQ(bitmap.Canvas()->Pixels(7, 12), clWhite);
    DrawArrowGlyph(bitmap.Canvas(), TRect{0, 0, 20, 20}, clBlue, 9);
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 12), clRed) << "other kinds draw nothing";
    DrawCheckMark(bitmap.Canvas(), 2, 2, clGreen);
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 9), clGreen);
}

TEST_F(SkinPanelsTest, TheBackdropIsTheParentsPainting) {
    auto* panel = new TPanel(FForm);
    panel->SetParent(FForm);
    panel->SetBounds(0, 0, 200, 200);
    panel->SetColor(clTeal);
    panel->SetBevelOuter(bvNone);
    auto* child = new TvnSkinPanel(FForm);
    child->SetParent(panel);
    child->SetBounds(50, 50, 40, 40);
    ShowActive();
    TBitmap backdrop;
    backdrop.SetPixelFormat(pf24bit);
    backdrop.SetSize(40, 40);
    PaintBackdropFromParent(child, backdrop.Canvas());
    EXPECT_EQ(backdrop.Canvas()->Pixels(20, 20), ColorToRGB(clTeal));
}

}  // namespace
