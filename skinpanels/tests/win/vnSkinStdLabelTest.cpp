// The skinned standard label: which font and colour it draws with, its disabled look, ellipses and
// auto-size.
#include <gtest/gtest.h>

#include "skinpanels/tests/SkinFixtures.h"
#include "skinpanels/tests/win/SkinPanelsFixture.h"

namespace {

class SkinLabelTest : public SkinPanelsTest {
protected:
    TvnSkinStdLabel* MakeLabel() {
        auto* label = new TvnSkinStdLabel(FForm);
        label->SetParent(FForm);
        label->SetAutoSize(false);
        label->SetBounds(10, 10, 200, 40);
        label->SetCaption("WWWW");
        label->Font()->SetColor(clBlue);
        label->Font()->SetHeight(-24);
        label->DefaultFont()->SetColor(clRed);
        label->DefaultFont()->SetHeight(-24);
        label->DefaultFont()->SetStyle(FontStyle(fsBold));
        return label;
    }
    // Pixels of colour over the label's rectangle.
    Integer Count(TControl* label, TColor colour) {
        auto shot = Shot();
        Integer n = 0;
        for (Integer y = label->Top(); y < label->Top() + label->Height(); ++y)
            for (Integer x = label->Left(); x < label->Left() + label->Width(); ++x)
                if (shot->Canvas()->Pixels(x, y) == ColorToRGB(colour)) ++n;
        return n;
    }
};

TEST_F(SkinLabelTest, WithoutASkinTheLabelDrawsInItsDefaultFontOrItsFont) {
    TvnSkinStdLabel* label = MakeLabel();
    ShowActive();
    EXPECT_GT(Count(label, clRed), 20) << "UseSkinFont: DefaultFont, colour included";
    EXPECT_EQ(Count(label, clBlue), 0);
    label->SetUseSkinFont(false);
    label->Invalidate();
    EXPECT_GT(Count(label, clBlue), 20);
    EXPECT_EQ(Count(label, clRed), 0);
}

TEST_F(SkinLabelTest, ASkinsStandardLabelElementGivesFontAndColour) {
    auto* data = new TvnSkinData(FForm);
    data->SetCompressedStoredSkin(StoredSkin(
        FForm, "[SKINCONTROLS]\ncount=1\n0=stdlabel:stdlabel\n[stdlabel]\nfontcolor=65280\nfontheight=20\n", {}));
    auto* other = new TvnSkinData(FForm);
    other->SetCompressedStoredSkin(StoredSkin(FForm, "[SKINCONTROLS]\ncount=1\n0=panel:panel\n", {}));
    TvnSkinStdLabel* label = MakeLabel();
    ShowActive();
    label->SetSkinData(other);
    EXPECT_EQ(label->SkinIndex(), -1);
    EXPECT_GT(Count(label, clRed), 20) << "no stdlabel element: the unskinned look";
    label->SetSkinData(data);
    EXPECT_EQ(label->SkinIndex(), 0);
    EXPECT_GT(Count(label, clLime), 20) << "the element's colour";
    label->SetUseSkinColor(false);
    label->Invalidate();
    EXPECT_GT(Count(label, clBlue), 20) << "the label's own colour";
}

TEST_F(SkinLabelTest, DisabledLabelsDrawAHighlightCopyDownRightOfAShadowCopy) {
    TvnSkinStdLabel* label = MakeLabel();
    ShowActive();
    label->SetEnabled(false);
    auto shot = Shot();
    bool pair = false;
    for (Integer y = 10; y < 49 && !pair; ++y)
        for (Integer x = 10; x < 209 && !pair; ++x)
            pair = shot->Canvas()->Pixels(x, y) == ColorToRGB(clBtnShadow) &&
                   shot->Canvas()->Pixels(x + 1, y + 1) == ColorToRGB(clBtnHighlight);
    EXPECT_TRUE(pair);
    EXPECT_EQ(Count(label, clRed), 0);
}

TEST_F(SkinLabelTest, EndEllipsisShortensTextThatDoesNotFit) {
    TvnSkinStdLabel* label = MakeLabel();
    label->SetWidth(60);
    label->SetCaption("WWWWWWWWWWWW");
    ShowActive();
    const Integer clipped = Count(label, clRed);
    auto plain = Shot();
    label->SetEllipsType(vnetEndEllips);
    const Integer shortened = Count(label, clRed);
    EXPECT_GT(clipped, 20);
    EXPECT_LT(shortened, clipped) << "dots in place of the cut letters";
    EXPECT_GT(shortened, 0);
}

TEST_F(SkinLabelTest, AutoSizeMeasuresOneLineForAnEmptyCaption) {
    TvnSkinStdLabel* label = MakeLabel();
    label->SetCaption("");
    label->SetAutoSize(true);
    ShowActive();
    EXPECT_GT(label->Height(), 15) << "one line of the 24-pixel default font";
    EXPECT_LT(label->Height(), 40);
}

}  // namespace
