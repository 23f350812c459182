// The buttons' drawing helpers on a memory bitmap: edge lines, frame kinds in system and tinted colours,
// the dotted focus frame, colour ramps and rings, and transparent glyph blits.
#include <gtest/gtest.h>

#include <memory>

#include "buttons/BkCommon.h"

namespace {

constexpr TColor kBack = RGBColor(1, 2, 3);

std::unique_ptr<TBitmap> Blank(Integer w = 12, Integer h = 12) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(w, h);
    bitmap->Canvas()->Brush()->SetColor(kBack);
    bitmap->Canvas()->FillRect(TRect{0, 0, w, h});
    return bitmap;
}

TColor At(TBitmap* bitmap, Integer x, Integer y) { return bitmap->Canvas()->Pixels(x, y); }

String Text(const TRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(BkDrawing, EdgeLinesPaintTheirSidesAndShrinkTheNamedOnes) {
    auto bitmap = Blank();
    TRect inner;
    DrawEdgeLines(bitmap->Canvas(), TRect{1, 1, 11, 11}, clRed, clBlue, sdAll, inner);
    EXPECT_EQ(Text(inner), "2,2,10,10");
    EXPECT_EQ(At(bitmap.get(), 1, 5), clRed) << "left";
    EXPECT_EQ(At(bitmap.get(), 5, 1), clRed) << "top";
    EXPECT_EQ(At(bitmap.get(), 10, 5), clBlue) << "right at Right - 1";
    EXPECT_EQ(At(bitmap.get(), 5, 10), clBlue) << "bottom at Bottom - 1";
    EXPECT_EQ(At(bitmap.get(), 1, 1), clRed);
    EXPECT_EQ(At(bitmap.get(), 10, 1), clBlue) << "the right line covers the top's last pixel";
    EXPECT_EQ(At(bitmap.get(), 11, 5), kBack) << "line ends are exclusive";

    auto untouched = Blank();
    const struct {
        TBkSides sides;
        const char* inner;
    } cases[] = {{sdAll, "2,2,10,10"}, {sdLeft | sdBottom, "2,1,11,10"}, {0, "1,1,11,11"}};
    for (const auto& c : cases) {
        DrawEdgeLines(untouched->Canvas(), TRect{1, 1, 11, 11}, clNone, clNone, c.sides, inner);
        EXPECT_EQ(Text(inner), c.inner);
    }
    for (Integer y = 0; y < 12; ++y)
        for (Integer x = 0; x < 12; ++x)
            ASSERT_EQ(At(untouched.get(), x, y), kBack) << "clNone draws nothing";
}

TEST(BkDrawing, FrameKindsDrawTheirColoursAndLeaveTheirInnerRectangle) {
    struct Case {
        TBkFrameKind kind;
        TColor topLeft, bottomRight, secondTopLeft;  // (0,0), (11,11), (1,1)
        const char* inner;
    } cases[] = {
        {fkNone, kBack, kBack, kBack, "0,0,12,12"},
        {fkLine, cl3DDkShadow, cl3DDkShadow, kBack, "1,1,11,11"},
        {fkSunken3D, clBtnShadow, clBtnHighlight, cl3DDkShadow, "2,2,10,10"},
        {fkRaised3D, cl3DLight, cl3DDkShadow, clBtnHighlight, "2,2,10,10"},
        {fkPushedIn, clBtnText, clBtnText, clBtnShadow, "2,2,10,10"},
        {fkPushedOut, clBtnHighlight, cl3DDkShadow, cl3DLight, "2,2,10,10"},
        {fkThinSunken, clBtnShadow, clBtnHighlight, kBack, "1,1,11,11"},
        {fkDoubleLine, clBtnShadow, clBtnShadow, clBtnShadow, "2,2,10,10"},
        {fkEtched, clBtnShadow, clBtnHighlight, clBtnHighlight, "2,2,10,10"},
        {fkRidge, clBtnHighlight, clBtnShadow, clBtnShadow, "2,2,10,10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetEnumName(EnumTypeInfo<TBkFrameKind>(), c.kind));
        auto bitmap = Blank();
        TRect inner;
        DrawFrameKind(bitmap->Canvas(), TRect{0, 0, 12, 12}, c.kind, inner);
        EXPECT_EQ(Text(inner), c.inner);
        EXPECT_EQ(At(bitmap.get(), 0, 0), ColorToRGB(c.topLeft));
        EXPECT_EQ(At(bitmap.get(), 11, 11), ColorToRGB(c.bottomRight));
        EXPECT_EQ(At(bitmap.get(), 1, 1), ColorToRGB(c.secondTopLeft));
    }
}

TEST(BkDrawing, TintedFramesDeriveEveryColourFromTheFace) {
    const TColor face = RGBColor(40, 120, 200);
    struct Case {
        TBkFrameKind kind;
        TColor outerTopLeft, outerBottomRight, innerTopLeft;
    } cases[] = {
        {fkSunken3D, ShadeColor(face, 50), TintColor(face, 100), ShadeColor(face, 100)},
        {fkRaised3D, TintColor(face, 50), ShadeColor(face, 100), TintColor(face, 100)},
        {fkPushedIn, ShadeColor(face, 100), ShadeColor(face, 100), ShadeColor(face, 50)},
        {fkPushedOut, TintColor(face, 100), ShadeColor(face, 100), TintColor(face, 40)},
        {fkLine, ShadeColor(face, 50), ShadeColor(face, 50), kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetEnumName(EnumTypeInfo<TBkFrameKind>(), c.kind));
        auto bitmap = Blank();
        TRect inner;
        DrawTintedFrameKind(bitmap->Canvas(), TRect{0, 0, 12, 12}, face, inner, c.kind);
        EXPECT_EQ(At(bitmap.get(), 0, 0), c.outerTopLeft);
        EXPECT_EQ(At(bitmap.get(), 11, 11), c.outerBottomRight);
        EXPECT_EQ(At(bitmap.get(), 1, 1), c.innerTopLeft);
    }
}

TEST(BkDrawing, DottedFocusSetsEveryOtherEdgePixel) {
    auto bitmap = Blank();
    TRect inner;
    DrawDottedFocus(bitmap->Canvas(), TRect{0, 0, 12, 12}, inner);
    EXPECT_EQ(Text(inner), "1,1,11,11");
    EXPECT_EQ(At(bitmap.get(), 0, 1), clBlack);
    EXPECT_EQ(At(bitmap.get(), 0, 2), kBack);
    EXPECT_EQ(At(bitmap.get(), 1, 0), clBlack);
    EXPECT_EQ(At(bitmap.get(), 2, 0), kBack);
    EXPECT_EQ(At(bitmap.get(), 11, 3), clBlack);
    EXPECT_EQ(At(bitmap.get(), 3, 11), clBlack);
    EXPECT_EQ(At(bitmap.get(), 5, 5), kBack);
}

TEST(BkDrawing, TopToBottomRampRunsFromColourOneToColourTwo) {
    auto bitmap = Blank(40, 100);
    PaintColorRamp(bitmap->Canvas(), TRect{5, 0, 35, 100}, rdTopToBottom, clWhite, clBlack, 1);
    EXPECT_EQ(At(bitmap.get(), 20, 99), clBlack) << "the first band from the bottom is colour two";
    EXPECT_GT(GetRed(At(bitmap.get(), 20, 0)), 245) << "almost colour one at the top";
    EXPECT_EQ(At(bitmap.get(), 5, 50), At(bitmap.get(), 34, 50)) << "one colour across each row";
    EXPECT_GT(GetRed(At(bitmap.get(), 20, 30)), GetRed(At(bitmap.get(), 20, 60)));
    EXPECT_EQ(At(bitmap.get(), 4, 50), kBack);

    PaintColorRamp(bitmap->Canvas(), TRect{0, 0, 40, 100}, rdTopToBottom, clRed, clRed, 1);
    EXPECT_EQ(At(bitmap.get(), 20, 0), clRed);
    EXPECT_EQ(At(bitmap.get(), 20, 99), clRed);
    PaintColorRamp(bitmap->Canvas(), TRect{0, 10, 40, 10}, rdTopToBottom, clBlue, clBlue, 1);
    EXPECT_EQ(At(bitmap.get(), 20, 10), clRed) << "an empty rectangle draws nothing";
}

TEST(BkDrawing, OtherRampDirectionsCoverTheirRectangle) {
    for (TBkRampDirection direction : {rdLeftToRight, rdVerticalMirror, rdHorizontalMirror, rdDiagonal,
                                       rdDiagonalMirrored, rdBox, rdBoxWide, rdBoxTall, rdBoxInset}) {
        SCOPED_TRACE(direction);
        auto bitmap = Blank(41, 31);
        PaintColorRamp(bitmap->Canvas(), TRect{0, 0, 41, 31}, direction, clRed, clBlue, 1);
        Integer untouched = 0;
        for (Integer y = 0; y < 31; ++y)
            for (Integer x = 0; x < 41; ++x)
                if (At(bitmap.get(), x, y) == kBack) ++untouched;
        EXPECT_EQ(untouched, 0);
    }
    auto bitmap = Blank(40, 20);
    PaintColorRamp(bitmap->Canvas(), TRect{0, 0, 40, 20}, rdLeftToRight, clBlack, clWhite, 1);
    EXPECT_LT(GetRed(At(bitmap.get(), 0, 10)), 10) << "almost colour one at the left";
    EXPECT_EQ(At(bitmap.get(), 39, 10), clWhite) << "the first band from the right is colour two";
    PaintColorRamp(bitmap->Canvas(), TRect{0, 0, 40, 20}, rdHorizontalMirror, clBlack, clWhite, 1);
    EXPECT_EQ(At(bitmap.get(), 0, 10), clBlack);
    EXPECT_EQ(At(bitmap.get(), 39, 10), clBlack);
    EXPECT_GT(GetRed(At(bitmap.get(), 20, 10)), 240);
}

TEST(BkDrawing, RampRingPaintsTheEdgeOnlyAndOnlyOnATrueColourScreen) {
    const bool trueColor = TrueColorScreen;
    TrueColorScreen = false;
    auto bitmap = Blank(20, 20);
    PaintRampRing(bitmap->Canvas(), TRect{0, 0, 20, 20}, rdTopToBottom, clRed, clRed);
    EXPECT_EQ(At(bitmap.get(), 0, 0), kBack) << "256 colours or fewer: nothing";
    TrueColorScreen = true;
    PaintRampRing(bitmap->Canvas(), TRect{0, 0, 20, 20}, rdTopToBottom, clRed, clRed);
    TrueColorScreen = trueColor;
    EXPECT_EQ(At(bitmap.get(), 0, 0), clRed);
    EXPECT_EQ(At(bitmap.get(), 1, 10), clRed);
    EXPECT_EQ(At(bitmap.get(), 2, 10), kBack) << "inside the two-pixel ring";
    bitmap->Canvas()->Pen()->SetColor(clLime);
    bitmap->Canvas()->MoveTo(5, 5);
    bitmap->Canvas()->LineTo(6, 5);
    EXPECT_EQ(At(bitmap.get(), 5, 5), clLime) << "the clip is reset afterwards";
}

TEST(BkDrawing, GlyphBlitLeavesTheTransparentColourOut) {
    TBitmap glyph;
    glyph.SetPixelFormat(pf24bit);
    glyph.SetSize(8, 4);
    glyph.Canvas()->Brush()->SetColor(clOlive);
    glyph.Canvas()->FillRect(TRect{0, 0, 8, 4});
    glyph.Canvas()->SetPixel(5, 1, clRed);  // in the second 4 x 4 frame
    auto bitmap = Blank(10, 10);
    BlitGlyphTransparent(bitmap->Canvas(), &glyph, TRect{0, 0, 4, 4}, glyph.TransparentColor(), TRect{4, 0, 8, 4});
    EXPECT_EQ(At(bitmap.get(), 1, 1), clRed);
    EXPECT_EQ(At(bitmap.get(), 0, 0), kBack);
    EXPECT_EQ(At(bitmap.get(), 3, 3), kBack);
}

}  // namespace
