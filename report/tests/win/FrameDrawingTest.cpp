// Views drawn on a canvas: a frame's sides, colour, width and drop shadow, and rotated memo text.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "report/pgdClass.h"

namespace {

struct FrameCase {
    const char* name;
    TpgdFrameTypes sides;
    TColor colour;
    Extended width;
    // Expected colours at the middle of the left, top, right and bottom edges of the box 10,10 .. 50,30.
    TColor left, top, right, bottom;
};

// A 40 x 20 memo without text in a band of a page of the report.
TpgdMemoView* NewMemo(TpgdReport& report) {
    auto* memo = new TpgdMemoView(new TpgdMasterData(new TpgdReportPage(&report)));
    memo->SetBounds(0, 0, 40, 20);
    return memo;
}

// The view drawn at 10,10 on a white 80 x 60 bitmap.
void DrawOnWhite(TpgdView* view, TBitmap& bitmap) {
    bitmap.SetWidth(80);
    bitmap.SetHeight(60);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(RECT{0, 0, 80, 60});
    view->Draw(bitmap.Canvas(), 1, 1, 10, 10);
}

TEST(PgdFrameDrawing, SidesColourAndWidth) {
    const FrameCase cases[] = {
        {"left and top", 1 | 4, clRed, 1, clRed, clRed, clWhite, clWhite},
        {"all", kAllFrameTypes, clBlue, 1, clBlue, clBlue, clBlue, clBlue},
        {"right and bottom", 2 | 8, clRed, 1, clWhite, clWhite, clRed, clRed},
        {"no colour", kAllFrameTypes, clNone, 1, clWhite, clWhite, clWhite, clWhite},
        {"no width", kAllFrameTypes, clRed, 0, clWhite, clWhite, clWhite, clWhite},
    };
    for (const FrameCase& c : cases) {
        TpgdReport report(nullptr);
        TpgdMemoView* memo = NewMemo(report);
        memo->Frame()->SetTyp(c.sides);
        memo->Frame()->SetColor(c.colour);
        memo->Frame()->SetWidth(c.width);
        TBitmap bitmap;
        DrawOnWhite(memo, bitmap);
        TCanvas* canvas = bitmap.Canvas();
        EXPECT_EQ(canvas->Pixels(10, 20), c.left) << c.name;
        EXPECT_EQ(canvas->Pixels(30, 10), c.top) << c.name;
        EXPECT_EQ(canvas->Pixels(50, 20), c.right) << c.name;
        EXPECT_EQ(canvas->Pixels(30, 30), c.bottom) << c.name;
        EXPECT_EQ(canvas->Pixels(30, 20), clWhite) << c.name;  // the inside is not filled without a colour
    }
}

TEST(PgdFrameDrawing, DropShadowTakesItsWidthFromTheBox) {
    TpgdReport report(nullptr);
    TpgdMemoView* memo = NewMemo(report);
    memo->Frame()->SetTyp(kAllFrameTypes);
    memo->Frame()->SetDropShadow(true);
    memo->Frame()->SetShadowWidth(4);
    memo->Frame()->SetShadowColor(clGray);
    TBitmap bitmap;
    DrawOnWhite(memo, bitmap);
    TCanvas* canvas = bitmap.Canvas();
    EXPECT_EQ(canvas->Pixels(46, 20), clBlack);  // the right side moved in by the shadow's width
    EXPECT_EQ(canvas->Pixels(30, 26), clBlack);
    EXPECT_EQ(canvas->Pixels(48, 20), clGray);   // the shadow beside it
    EXPECT_EQ(canvas->Pixels(30, 28), clGray);   // and below
    EXPECT_EQ(canvas->Pixels(48, 11), clWhite);  // the shadow starts its width below the top
}

// The box around what a memo's text put on the bitmap.
RECT InkBox(TBitmap& bitmap) {
    RECT box{bitmap.Width(), bitmap.Height(), -1, -1};
    for (Integer y = 0; y < bitmap.Height(); ++y)
        for (Integer x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Canvas()->Pixels(x, y) != clWhite) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST(PgdRotatedText, QuarterTurnsStandTheTextUpAndNegativeAnglesCountFromAFullTurn) {
    auto draw = [](Integer rotation, TBitmap& bitmap) {
        TpgdReport report(nullptr);
        TpgdMemoView* memo = NewMemo(report);
        memo->SetBounds(0, 0, 60, 60);
        memo->SetText(u"WWWW");
        memo->SetRotation(rotation);
        DrawOnWhite(memo, bitmap);
        return InkBox(bitmap);
    };
    TBitmap level, up, down, negative;
    const RECT flat = draw(0, level), standing = draw(90, up);
    ASSERT_GT(flat.right, flat.left) << "no text drawn";
    EXPECT_GT(flat.right - flat.left, flat.bottom - flat.top);
    EXPECT_GT(standing.bottom - standing.top, standing.right - standing.left);
    const RECT turned = draw(270, down);
    EXPECT_GT(turned.bottom - turned.top, turned.right - turned.left);
    draw(-90, negative);
    for (Integer y = 0; y < 60; ++y)
        for (Integer x = 0; x < 80; ++x)
            ASSERT_EQ(negative.Canvas()->Pixels(x, y), down.Canvas()->Pixels(x, y)) << x << "," << y;
}

}  // namespace
