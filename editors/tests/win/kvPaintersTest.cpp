// Tests of the painters on memory bitmaps: arrows, push buttons, check boxes and frames in the base and
// the standard looks, hot and pressed faces of the ultra-flat look, the radio-image cache, the shared
// images read at first use, scroll-bar parts in every look, and the native painter with and without its
// theme classes.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvLookAndFeelPainters.h"
#include "editors/kwOffice11.h"
#include "platform/ui/ImgList.h"

namespace {

const TkvCustomLookAndFeelPainter* Base() { return TkvCustomLookAndFeelPainter::Instance(); }

TEST(kvPainters, ArrowPointsFollowDirectionAndShape) {
    struct Case {
        TRect R;
        TkvArrowDirection Direction;
        bool Proportional;
        TPoint A, B, C;
    } cases[] = {
        {{0, 0, 9, 9}, arDown, true, {2, 3}, {6, 3}, {4, 5}},
        {{0, 0, 9, 9}, arUp, true, {4, 3}, {2, 5}, {6, 5}},
        {{0, 0, 9, 9}, arRight, true, {3, 2}, {3, 6}, {5, 4}},
        {{0, 0, 20, 9}, arDown, true, {7, 3}, {11, 3}, {9, 5}},  // squared around the centre first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Direction);
        TPoint p[3];
        TkvCustomLookAndFeelPainter::CalcArrowPoints(c.R, c.Direction, c.Proportional, p);
        EXPECT_EQ(p[0].x * 100 + p[0].y, c.A.x * 100 + c.A.y);
        EXPECT_EQ(p[1].x * 100 + p[1].y, c.B.x * 100 + c.B.y);
        EXPECT_EQ(p[2].x * 100 + p[2].y, c.C.x * 100 + c.C.y);
    }
    TTestBitmap image(9, 9);
    Base()->PaintArrow(image.Canvas(), {0, 0, 9, 9}, arDown, clRed);
    EXPECT_EQ(image.Bounds(clRed), (TRect{2, 3, 7, 6}));
}

TEST(kvPainters, ADisabledSymbolArrowIsEmbossed) {
    TTestBitmap image(16, 16);
    image.Clear(clGreen);
    Base()->PaintButtonSymbolArrow(image.Canvas(), {0, 0, 16, 16}, kvbsDisabled, arDown);
    const TRect shadow = image.Bounds(clBtnShadow), light = image.Bounds(clBtnHighlight);
    ASSERT_FALSE(IsRectEmptyEx(shadow));
    EXPECT_EQ(light.right, shadow.right + 1);
    EXPECT_EQ(light.bottom, shadow.bottom + 1);
}

TEST(kvPainters, PushButtonsUseThePaintersColorsAndFrames) {
    TTestBitmap image(40, 20);
    Base()->PaintPushButton(image.Canvas(), {0, 0, 40, 20}, "", kvbsHot, false);
    EXPECT_EQ(image.Count({0, 0, 40, 20}, clBtnFace), 800);
    const auto* standard = TkvStandardLookAndFeelPainter::Instance();
    image.Clear();
    standard->PaintPushButton(image.Canvas(), {0, 0, 40, 20}, "", kvbsDefault, true);
    EXPECT_EQ(standard->ButtonFrameWidth(kvbsDefault), 3);
    EXPECT_EQ(image.Pixel(0, 0), clBlack);
    EXPECT_EQ(image.Pixel(1, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(image.Pixel(38, 18), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(image.Pixel(37, 17), ColorToRGB(clBtnShadow));

    const auto* ultraFlat = TkvUltraFlatLookAndFeelPainter::Instance();
    image.Clear();
    ultraFlat->PaintPushButton(image.Canvas(), {0, 0, 40, 20}, "", kvbsHot, true);
    EXPECT_EQ(image.Pixel(0, 0), ColorToRGB(clHighlight));
    EXPECT_EQ(image.Pixel(10, 10), BlendedHighlightColor2());
    image.Clear();
    ultraFlat->PaintPushButton(image.Canvas(), {0, 0, 40, 20}, "", kvbsPressed, true);
    EXPECT_EQ(image.Pixel(10, 10), BlendedHighlightColor1());
    EXPECT_EQ(ultraFlat->ButtonGlyphColor(kvbsPressed), clHighlightText);
}

TEST(kvPainters, CheckBoxesInTheBaseAndStandardLooks) {
    TTestBitmap image(13, 13);
    image.Clear(clGreen);
    Base()->PaintCheckGlyph(image.Canvas(), {0, 0, 13, 13}, kvbsDisabled, true);
    EXPECT_EQ(image.Pixel(0, 0), clGreen);  // the base painter draws no frame
    EXPECT_EQ(image.Pixel(2, 2), ColorToRGB(clBtnFace));
    EXPECT_GT(image.Count({2, 2, 11, 11}, clGrayText), 10);
    image.Clear(clGreen);
    TkvStandardLookAndFeelPainter::Instance()->PaintCheckGlyph(image.Canvas(), {0, 0, 13, 13}, kvbsNormal, false);
    EXPECT_EQ(image.Pixel(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(image.Pixel(1, 1), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(image.Pixel(6, 6), ColorToRGB(clWindow));
}

TEST(kvPainters, GeometryOfFocusAreasGroupsHeadersAndFooters) {
    EXPECT_EQ(Base()->ButtonFocusArea(nullptr, {0, 0, 6, 6}).right, 6);
    EXPECT_EQ(Base()->ButtonFocusArea(nullptr, {0, 0, 20, 20}).right, 16);
    const auto* ultraFlat = TkvUltraFlatLookAndFeelPainter::Instance();
    struct Case {
        Integer Count, Index;
        TRect Widths;
    } groups[] = {{3, 0, {2, 2, 1, 2}}, {3, 1, {1, 2, 1, 2}}, {3, 2, {1, 2, 2, 2}}, {1, 0, {2, 2, 1, 2}}};
    for (const Case& c : groups) {
        SCOPED_TRACE(c.Index);
        EXPECT_TRUE(RectsEqual(ultraFlat->ButtonGroupFrameWidths(c.Count, c.Index), c.Widths));
    }
    const auto* standard = TkvStandardLookAndFeelPainter::Instance();
    EXPECT_TRUE(RectsEqual(standard->GetHeaderContentBounds({0, 0, 50, 20}, kvAllBorders), {1, 1, 49, 19}));
    EXPECT_TRUE(
        RectsEqual(ultraFlat->GetHeaderOuterBounds({10, 0, 50, 20}, kvNeighbor(nbLeft), kvAllBorders), {9, 0, 50, 20}));
    EXPECT_EQ(standard->CalcHeaderHeight(13), 19);
    EXPECT_TRUE(RectsEqual(standard->GetFooterCellTextBounds({0, 0, 50, 20}), {3, 3, 47, 17}));
}

TEST(kvPainters, ScrollBarPartsInEachLook) {
    TTestBitmap image(17, 17);
    // The ultra-flat look shows a hot arrow hot; the standard look draws it normal.
    TkvUltraFlatLookAndFeelPainter::Instance()->PaintScrollElement(image.Canvas(), false, {0, 0, 17, 17}, spLineUp,
                                                                   kvbsHot);
    EXPECT_EQ(image.Pixel(1, 1), BlendedHighlightColor2());
    TTestBitmap hot(17, 17), normal(17, 17);
    TkvStandardLookAndFeelPainter::Instance()->PaintScrollElement(hot.Canvas(), false, {0, 0, 17, 17}, spLineUp,
                                                                  kvbsHot);
    TkvStandardLookAndFeelPainter::Instance()->PaintScrollElement(normal.Canvas(), false, {0, 0, 17, 17}, spLineUp,
                                                                  kvbsNormal);
    for (Integer y = 0; y < 17; ++y)
        for (Integer x = 0; x < 17; ++x)
            ASSERT_EQ(hot.Pixel(x, y), normal.Pixel(x, y));
    // A disabled thumb draws nothing; the track is the checker pattern.
    image.Clear(clGreen);
    TkvFlatLookAndFeelPainter::Instance()->PaintScrollElement(image.Canvas(), true, {0, 0, 17, 17}, spThumb,
                                                              kvbsDisabled);
    EXPECT_EQ(image.Count({0, 0, 17, 17}, clGreen), 17 * 17);
    TkvFlatLookAndFeelPainter::Instance()->PaintScrollElement(image.Canvas(), true, {0, 0, 8, 8}, spPageUp, kvbsNormal);
    EXPECT_EQ(image.Pixel(0, 0), ColorToRGB(clBtnFace));
    EXPECT_NE(image.Pixel(1, 0), clGreen);
    // Without a scroll-bar theme the Office 2003 bars are the standard ones.
    TFakeThemes noScrollBar({L"Button"});
    TTestBitmap office(17, 17);
    TkvOffice11LookAndFeelPainter::Instance()->PaintScrollElement(office.Canvas(), false, {0, 0, 17, 17}, spLineUp,
                                                                  kvbsNormal);
    for (Integer y = 0; y < 17; ++y)
        for (Integer x = 0; x < 17; ++x)
            ASSERT_EQ(office.Pixel(x, y), normal.Pixel(x, y));
}

TEST(kvPainters, RadioImagesAreCachedOncePerLookStateAndFlag) {
    TTestBitmap image(30, 30);
    image.Clear(clGreen);
    TkvUltraFlatLookAndFeelPainter::Instance()->PaintRadioGlyph(image.Canvas(), 5, 5, kvbsNormal, true, false,
                                                                clDefault, false);
    EXPECT_EQ(RadioImageCount(), 128);
    EXPECT_EQ(RadioImageKey(kvbsHot, true, lfUltraFlat, false, false), 21);
    const TSize glyph = RadioGlyphSize();
    EXPECT_EQ(image.Pixel(5, 5), clGreen);  // the corner lies outside the circle
    EXPECT_EQ(image.Pixel(5 + glyph.cx / 2, 5 + glyph.cy / 2), ColorToRGB(clBtnText));  // the dot
    EXPECT_GT(image.Count({5, 5, 5 + glyph.cx, 5 + glyph.cy}, clBtnShadow), 8);         // the ring
    ClearRadioButtonImages();
    EXPECT_EQ(RadioImageCount(), 0);
    image.Clear(clGreen);
    Base()->PaintRadioGlyph(image.Canvas(), 0, 0, kvbsNormal, false, false, clRed, false);
    EXPECT_EQ(RadioImageCount(), 128);
    EXPECT_EQ(image.Pixel(0, 0), clRed);  // a background colour fills around the circle
}

// The shared images are read from the program's resources when first asked for.
TEST(kvPainters, IndicatorAndAutoHideImagesAreThereAtTheirFirstUse) {
    TImageList* indicators = PainterIndicatorImages();
    ASSERT_NE(indicators, nullptr);
    EXPECT_EQ(indicators->Count(), 5);
    EXPECT_EQ(PainterIndicatorImages(), indicators);
    for (Integer index : {0, 1}) {
        TBitmap* bitmap = PainterAutoHideBitmap(index);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_FALSE(bitmap->Empty());
        EXPECT_EQ(bitmap->TransparentMode(), tmAuto);
    }
    EXPECT_EQ(PainterAutoHideBitmap(2), nullptr);
}

TEST(kvNativePainter, DrawsThemedPartsAndFallsBackPerElement) {
    TFakeThemes themes({L"Button", L"TreeView"});
    const auto* native = TkvWinXPLookAndFeelPainter::Instance();
    TTestBitmap image(20, 20);
    native->PaintButtonFace(image.Canvas(), {0, 0, 20, 20}, kvbsHot);
    ASSERT_EQ(TFakeThemes::Draws().size(), 1u);
    EXPECT_EQ(TFakeThemes::Draws()[0].Part, 1);
    EXPECT_EQ(TFakeThemes::Draws()[0].State, 2);
    EXPECT_EQ(image.Pixel(5, 5), TFakeThemes::PartColor(1, 2));
    EXPECT_EQ(native->CheckFrameWidth(), 0);
    EXPECT_EQ(native->ExpanderSize(), 9);  // the themed glyph's true size
    EXPECT_EQ(native->FrameWidth(), 2);    // no list-view class: the standard frame
    // No scroll-bar class: the standard look's arrow.
    TTestBitmap arrow(17, 17), standard(17, 17);
    native->PaintScrollElement(arrow.Canvas(), false, {0, 0, 17, 17}, spLineUp, kvbsNormal);
    TkvStandardLookAndFeelPainter::Instance()->PaintScrollElement(standard.Canvas(), false, {0, 0, 17, 17}, spLineUp,
                                                                  kvbsNormal);
    EXPECT_EQ(arrow.Pixel(8, 8), standard.Pixel(8, 8));
    // Expanders exclude their rectangle from later painting.
    image.Clear();
    native->PaintExpander(image.Canvas(), {0, 0, 9, 9}, true, clDefault);
    image.Canvas()->Brush()->SetColor(clRed);
    image.Canvas()->FillRect({0, 0, 20, 20});
    EXPECT_EQ(image.Pixel(4, 4), TFakeThemes::PartColor(2, 2));
    EXPECT_EQ(image.Pixel(15, 15), clRed);
}

// Without the button theme class the group frame widths and the radio glyph are the standard look's.
TEST(kvNativePainter, GroupFrameWidthsAndRadioGlyphsFallBackWithoutTheButtonClass) {
    TFakeThemes themes({L"TreeView"});
    const auto* native = TkvWinXPLookAndFeelPainter::Instance();
    const auto* standard = TkvStandardLookAndFeelPainter::Instance();
    EXPECT_EQ(native->ButtonGroupFrameWidths(3, 1), (TRect{2, 2, 2, 2}));
    TTestBitmap glyph(30, 30), expected(30, 30);
    native->PaintRadioGlyph(glyph.Canvas(), 5, 5, kvbsNormal, true, false, clDefault, false);
    standard->PaintRadioGlyph(expected.Canvas(), 5, 5, kvbsNormal, true, false, clDefault, false);
    EXPECT_TRUE(TFakeThemes::Draws().empty());
    for (Integer y = 0; y < 30; ++y)
        for (Integer x = 0; x < 30; ++x)
            ASSERT_EQ(glyph.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

TEST(kvNativePainter, HeadersTakeTheRightmostPartOnlyWhenNormalAndLast) {
    {
        TFakeThemes themes({L"Header"}, L"HOMESTEAD");
        UpdateOffice11Colors();
        const auto* native = TkvWinXPLookAndFeelPainter::Instance();
        TTestBitmap image(40, 20);
        TkvPainterText text;
        native->PaintHeader(image.Canvas(), {0, 0, 40, 20}, {0, 0, 40, 20}, 0, kvAllBorders, kvbsNormal, text,
                            clBtnFace, nullptr, true);
        native->PaintHeader(image.Canvas(), {0, 0, 40, 20}, {0, 0, 40, 20}, 0, kvAllBorders, kvbsHot, text, clBtnFace,
                            nullptr, true);
        ASSERT_EQ(TFakeThemes::Draws().size(), 2u);
        EXPECT_EQ(TFakeThemes::Draws()[0].Part, 3);
        EXPECT_EQ(TFakeThemes::Draws()[1].Part, 1);
    }
    UpdateOffice11Colors();
}

}  // namespace
