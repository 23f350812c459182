// The skinned panel: its default look, caption bar, checking and rolling up, its client area, and the
// skinned look with sizes and region taken from a skin.
#include <gtest/gtest.h>

#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "skinpanels/tests/SkinFixtures.h"
#include "skinpanels/tests/win/SkinPanelsFixture.h"

namespace {

class SkinPanelTest : public SkinPanelsTest {
protected:
    TvnSkinPanel* MakePanel() {
        auto* panel = new TvnSkinPanel(FForm);
        panel->SetParent(FForm);
        panel->SetBounds(10, 10, 150, 150);
        panel->SetCaption("pnlTitle");
        panel->OnChecked = TNotifyEvent::Of<&SkinPanelTest::Checked>(this);
        return panel;
    }
    TEdit* Child(TvnSkinPanel* panel) {
        auto* edit = new TEdit(FForm);
        edit->SetParent(panel);
        edit->SetBounds(10, 60, 80, 24);
        return edit;
    }
    void Checked(TObject*) { ++FCheckedCount; }
    Integer FCheckedCount = 0;
};

TEST_F(SkinPanelTest, WithoutASkinThePanelIsAFaceInAShadowFrameAndShowsNoCaption) {
    TvnSkinPanel* panel = MakePanel();
    ShowActive();
    EXPECT_EQ(PixelOf(panel, 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(panel, 149, 149), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(panel, 1, 1), ColorToRGB(clBtnFace));
    auto before = Shot();
    panel->SetCaption("A much longer caption");
    auto after = Shot();
    for (Integer y = 10; y < 160; y += 3)
        for (Integer x = 10; x < 160; x += 3)
            ASSERT_EQ(before->Canvas()->Pixels(x, y), after->Canvas()->Pixels(x, y)) << x << "," << y;
    EXPECT_EQ(panel->Width(), 150) << "the size the form gives it";

    const struct {
        TvnSkinBorderStyle style;
        TColor topLeft, bottomRight;
    } borders[] = {{TvnSkinBorderStyle::bvRaised, clBtnHighlight, clBtnShadow},
                   {TvnSkinBorderStyle::bvLowered, clBtnShadow, clBtnHighlight},
                   {TvnSkinBorderStyle::bvNone, clBtnFace, clBtnFace}};
    for (const auto& b : borders) {
        panel->SetBorderStyle(b.style);
        EXPECT_EQ(PixelOf(panel, 0, 0), ColorToRGB(b.topLeft));
        EXPECT_EQ(PixelOf(panel, 149, 149), ColorToRGB(b.bottomRight));
    }
}

TEST_F(SkinPanelTest, ClickingTheCaptionChecksAndEnablesTheChildren) {
    TvnSkinPanel* panel = MakePanel();
    TEdit* edit = Child(panel);
    panel->SetCaptionMode(true);
    panel->SetCheckedMode(true);
    ShowActive();
    auto click = [&](Integer x, Integer y) {
        Post(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Post(panel, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };
    click(60, 10);
    EXPECT_TRUE(panel->Checked());
    EXPECT_TRUE(edit->Enabled());
    click(60, 10);
    EXPECT_FALSE(panel->Checked());
    EXPECT_FALSE(edit->Enabled()) << "AutoEnabledControls";
    click(60, 80);
    EXPECT_FALSE(panel->Checked()) << "below the caption bar";
    EXPECT_EQ(FCheckedCount, 2);
    panel->SetCheckedMode(false);
    panel->SetChecked(true);
    EXPECT_EQ(FCheckedCount, 3) << "OnChecked fires outside checked mode too";
    EXPECT_FALSE(edit->Enabled()) << "only checked mode moves the children";
}

TEST_F(SkinPanelTest, RollingUpShrinksToTheCaptionAndUnrollingRestores) {
    TvnSkinPanel* panel = MakePanel();
    TEdit* edit = Child(panel);
    TEdit* hidden = Child(panel);
    hidden->Hide();
    panel->SetCaptionMode(true);
    panel->Constraints()->SetMinHeight(100);
    panel->Constraints()->SetMaxWidth(300);
    panel->SetRollUpState(true);
    EXPECT_FALSE(panel->RollUpState()) << "outside roll-up mode";
    EXPECT_EQ(panel->Height(), 150);
    EXPECT_EQ(panel->Constraints()->MinHeight(), 100) << "outside roll-up mode the constraints stay";
    panel->SetRollUpMode(true);
    ShowActive();
    Post(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 10));
    Post(panel, WM_LBUTTONUP, 0, MAKELPARAM(60, 10));
    EXPECT_TRUE(panel->RollUpState());
    EXPECT_EQ(panel->Height(), 23) << "DefaultCaptionHeight + 1, below the minimum height";
    EXPECT_EQ(panel->RealHeight(), 150);
    EXPECT_FALSE(edit->Visible());
    panel->SetRollUpState(false);
    EXPECT_EQ(panel->Height(), 150);
    EXPECT_EQ(panel->Constraints()->MinHeight(), 100) << "unrolling gives the constraints back";
    EXPECT_EQ(panel->Constraints()->MaxWidth(), 300);
    panel->SetRollUpState(true);
    panel->SetRollUpState(false);
    EXPECT_EQ(panel->Constraints()->MinHeight(), 100) << "and again after a second roll-up";
    EXPECT_EQ(panel->RealHeight(), -1);
    EXPECT_TRUE(edit->Visible());
    EXPECT_FALSE(hidden->Visible()) << "a child hidden before the roll-up stays hidden";
}

TEST_F(SkinPanelTest, TheClientAreaLiesInsideBorderAndCaptionBar) {
    TvnSkinPanel* panel = MakePanel();
    auto* filler = new TPanel(FForm);
    filler->SetParent(panel);
    filler->SetAlign(alClient);
    panel->SetCaptionMode(true);
    ShowActive();
    EXPECT_EQ(filler->Top(), 1 + 22);
    EXPECT_EQ(filler->Left(), 1);
    EXPECT_EQ(filler->Width(), 148);
    panel->SetBorderStyle(TvnSkinBorderStyle::bvNone);
    EXPECT_EQ(filler->Left(), 0);
    EXPECT_EQ(filler->Top(), 22);
    panel->SetDefaultWidth(0);
    EXPECT_EQ(panel->Width(), 150);
    panel->SetDefaultWidth(120);
    EXPECT_EQ(panel->Width(), 120) << "without a skin element the default width applies";
}

// A 40 x 40 panel skin: red corners of 10, green edges, a blue middle; its mask cuts the top-left corner.
const char* const kPanelSkin =
    "[SKINCOLORS]\ncbtnshadow=255\n[SKINCONTROLS]\ncount=4\n0=panel:panel\n1=fixed:panel\n2=wide:panel\n"
    "3=label:stdlabel\n"
    "[panel]\npictureindex=0\nmaskpictureindex=1\nskinrect=0,0,40,40\nclientrect=10,10,30,30\n"
    "lefttoppoint=10,10\nrighttoppoint=30,10\nleftbottompoint=10,30\nrightbottompoint=30,30\n"
    "captionrect=10,2,30,9\nfontcolor=16777215\nfontheight=-9\n"
    "[fixed]\npictureindex=0\nskinrect=0,0,40,40\nclientrect=10,10,30,30\n"
    "[wide]\npictureindex=0\nskinrect=0,0,40,40\nclientrect=10,10,30,30\nlefttoppoint=10,10\nrighttoppoint=30,10\n"
    "rightbottompoint=0,5\n";

Cardinal Zones(Integer x, Integer y) {
    const bool edgeX = x < 10 || x >= 30, edgeY = y < 10 || y >= 30;
    return edgeX && edgeY ? 0xFF0000 : edgeX || edgeY ? 0x00FF00 : 0x0000FF;
}

Cardinal CutCorner(Integer x, Integer y) { return x + y < 5 ? 0xFFFFFF : 0; }

TEST_F(SkinPanelTest, ASkinLaysThePanelOutForItsSizeAndCutsItsRegion) {
    auto* data = new TvnSkinData(FForm);
    data->SetCompressedStoredSkin(
        StoredSkin(FForm, kPanelSkin, {PaintedBmp(40, 40, &Zones), PaintedBmp(40, 40, &CutCorner)}));
    TvnSkinPanel* panel = MakePanel();
    panel->SetCaption("");
    ShowActive();
    panel->SetSkinData(data);
    Pump();
    EXPECT_EQ(panel->Width(), 150) << "a panel that stretches both ways keeps its size";
    const struct {
        POINT at;
        TColor colour;
    } probes[] = {{{149, 149}, RGBColor(255, 0, 0)},
                  {{75, 3}, clLime},
                  {{3, 75}, clLime},
                  {{75, 75}, clBlue},
                  {{145, 3}, RGBColor(255, 0, 0)}};
    for (const auto& p : probes)
        EXPECT_EQ(PixelOf(panel, p.at.x, p.at.y), p.colour) << p.at.x << "," << p.at.y;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(panel->Handle(), region), ERROR);
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the mask cuts the corner";
    EXPECT_TRUE(PtInRegion(region, 20, 20));
    EXPECT_TRUE(PtInRegion(region, 75, 75));
    DeleteObject(region);

    panel->SetCaption("WWWW");
    auto shot = Shot();
    // Smoothed letters blend into the green: their cores at least are more white than green.
    Integer white = 0;
    for (Integer y = 10 + 2; y < 10 + 9; ++y)
        for (Integer x = 10 + 10; x < 10 + 140; ++x) {
            const TColor pixel = ColorToRGB(shot->Canvas()->Pixels(x, y));
            white += GetRValue(pixel) > 127 && GetBValue(pixel) > 127;
        }
    EXPECT_GT(white, 5) << "the caption in the element's font colour, in its caption rectangle";
    panel->SetTransparentMode(true);
    EXPECT_EQ(PixelOf(panel, 75, 75), ColorToRGB(FForm->Color())) << "transparent: the parent shows through";
    EXPECT_EQ(PixelOf(panel, 0, 75), clRed) << "framed in the skin's button shadow colour";
    panel->SetTransparentMode(false);

    panel->SetSkinDataName("fixed");
    panel->SetBounds(10, 10, 100, 90);
    EXPECT_EQ(panel->Width(), 40) << "a fixed-size element forces its size";
    EXPECT_EQ(panel->Height(), 40);
    panel->SetSkinDataName("wide");
    panel->SetBounds(10, 10, 100, 90);
    EXPECT_EQ(panel->Width(), 100);
    EXPECT_EQ(panel->Height(), 40) << "a width-only element keeps the skin's height";
    panel->SetSkinDataName("label");
    panel->SetBounds(10, 10, 100, 90);
    EXPECT_EQ(panel->Height(), 90) << "an element of another class fixes no size";
    panel->SetSkinDataName("missing");
    panel->SetBounds(10, 10, 100, 90);
    EXPECT_EQ(panel->Height(), 90);
    EXPECT_EQ(PixelOf(panel, 0, 0), ColorToRGB(clBtnShadow)) << "no element of that name: the default look";
}

}  // namespace
