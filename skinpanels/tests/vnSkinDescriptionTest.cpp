// A whole skin description: entries and their type words, element lookup, colours and the form
// description with its derived values.
#include <gtest/gtest.h>

#include "platform/ui/Colors.h"
#include "skinpanels/data/vnSkinDescription.h"
#include "skinpanels/tests/SkinFixtures.h"

namespace {

TEST(vnSkinDescription, EntriesNeedANameAColonAndAKnownTypeWord) {
    auto ini = IniOf(
        "[SKINCONTROLS]\ncount=7\n0=odd:thing\n1=panel\n2=p1:panel:x\n3=p2:panel\n4=l:stdlabel\n5=p2:label\n"
        "6=:panel\n[SKINOBJECTS]\ncount=2\n0=cap:caption\n1=c:panel\n");
    TvnSkinDescription skin;
    skin.LoadFromIni(ini.get());
    ASSERT_EQ(skin.ControlCount(), 4);
    EXPECT_EQ(skin.Controls(0)->Name(), "p2");
    EXPECT_TRUE(skin.Controls(0)->Is<TvnDataSkinPanelControl>());
    EXPECT_EQ(skin.GetControlIndex("p2"), 0) << "the first of two equal names";
    EXPECT_EQ(skin.GetControlIndex("l"), 1);
    EXPECT_EQ(skin.GetControlIndex(""), 3);
    EXPECT_EQ(skin.GetControlIndex("P2"), -1);
    EXPECT_EQ(skin.GetControlIndex("p1"), -1);
    ASSERT_EQ(skin.ObjectCount(), 1);
    EXPECT_TRUE(skin.Objects(0)->Is<TvnDataSkinCaption>());
}

TEST(vnSkinDescription, ElementsReadTheSectionNamedLikeThem) {
    auto ini = IniOf("[SKINCONTROLS]\ncount=1\n0=MyPanel:panel\n[MyPanel]\nfontname=SimSun\ncaptionrect=1,2,3,4\n");
    TvnSkinDescription skin;
    skin.LoadFromIni(ini.get());
    auto* panel = static_cast<TvnDataSkinPanelControl*>(skin.Controls(skin.GetControlIndex("MyPanel")));
    EXPECT_EQ(panel->FontName, "SimSun");
    EXPECT_EQ(panel->CaptionRect, (TvnRect{1, 2, 3, 4}));
}

TEST(vnSkinDescription, WithoutSkinControlsThereIsNoElement) {
    for (const char* text : {"", "[SKINCONTROLS]\ncount=0\n0=p:panel\n", "[SKINCONTROLS]\ncount=-3\n"}) {
        TvnSkinDescription skin;
        skin.LoadFromIni(IniOf(text).get());
        EXPECT_EQ(skin.ControlCount(), 0) << text;
        EXPECT_EQ(skin.GetControlIndex("panel"), -1);
    }
}

TEST(vnSkinDescription, ColoursArePlainValuesWithSystemColourDefaults) {
    TvnSkinColors fresh;
    EXPECT_EQ(fresh.cBtnFace, 0) << "a new colour set";
    TvnSkinDescription skin;
    skin.Clear();
    skin.LoadFromIni(IniOf("[SKINCOLORS]\ncbtnface=12632256\n").get());
    EXPECT_EQ(skin.Colors.cBtnFace, 12632256);
    EXPECT_EQ(skin.Colors.cBtnShadow, clBtnShadow);
    EXPECT_EQ(skin.Colors.cHighLightText, clHighlightText);
}

TEST(vnSkinDescription, PicturesAndVersionTexts) {
    auto ini = IniOf(
        "[VERSION]\nskinname=Jade\nskinauthor=HX\n[PICTURES]\npicture=main.bmp\nmask=mask.bmp\n"
        "activepicturescount=2\nactivepictures0=no\n0=a.bmp\n1=b.bmp\n");
    TvnSkinDescription skin;
    skin.LoadFromIni(ini.get());
    EXPECT_EQ(skin.SkinName, "Jade");
    EXPECT_EQ(skin.SkinAuthor, "HX");
    EXPECT_EQ(skin.PictureName, "main.bmp");
    EXPECT_EQ(skin.InactivePictureName, "");
    EXPECT_EQ(skin.ActivePictureNames.Text(), "a.bmp\r\nb.bmp\r\n");
    skin.Clear();
    EXPECT_EQ(skin.PictureName, "");
    EXPECT_EQ(skin.MaskName, "");
    EXPECT_EQ(skin.ActivePictureNames.Count(), 0);
}

TEST(vnSkinDescription, FormInfoDerivesMaskAreaHitTestsAndCorners) {
    struct Case {
        const char* what;
        const char* pictures;
        const char* form;
        TvnRect maskArea;
        TvnPoint hitLeftTop;
        TvnPoint leftTop, rightBottom;
    } cases[] = {
        {"no mask: nothing derived",
         "",
         "clientrect=10,20,90,80\nlefttoppoint=5,5\nrightbottompoint=95,95\n",
         {0, 0, 0, 0},
         {0, 0},
         {10, 20},
         {90, 80}},
        {"mask: empty area becomes the client",
         "mask=m.bmp\n",
         "clientrect=10,20,90,80\nlefttoppoint=5,5\nrightbottompoint=95,95\n",
         {10, 20, 90, 80},
         {5, 5},
         {10, 20},
         {90, 80}},
        {"mask: area grows over the client",
         "mask=m.bmp\n",
         "clientrect=10,20,90,80\nmaskrectarea=0,30,50,100\nhittestlefttoppoint=3,4\n",
         {0, 20, 90, 100},
         {3, 4},
         {0, 0},
         {0, 0}},
        {"equal corner X: corners stay",
         "",
         "clientrect=10,20,90,80\nlefttoppoint=5,5\nrightbottompoint=5,95\n",
         {0, 0, 0, 0},
         {0, 0},
         {5, 5},
         {5, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TvnSkinDescription skin;
        skin.LoadFromIni(IniOf(String("[PICTURES]\n") + c.pictures + "[FORMINFO]\n" + c.form).get());
        EXPECT_EQ(skin.FormInfo.MaskRectArea, c.maskArea);
        EXPECT_EQ(skin.FormInfo.HitTestLeftTopPoint, c.hitLeftTop);
        EXPECT_EQ(skin.FormInfo.LeftTopPoint, c.leftTop);
        EXPECT_EQ(skin.FormInfo.RightBottomPoint, c.rightBottom);
    }
}

TEST(vnSkinDescription, AnEmptyRectangleFieldReadsAsZeroAndAnOverflowFailsTheRead) {
    TvnSkinDescription skin;
    skin.LoadFromIni(IniOf("[FORMINFO]\nclientrect=1,,-3,4\n").get());
    EXPECT_EQ(skin.FormInfo.ClientRect, (TvnRect{1, 0, -3, 4}));
    EXPECT_THROW(skin.LoadFromIni(IniOf("[FORMINFO]\nclientrect=1,2,3,99999999999\n").get()), EConvertError);
}

}  // namespace
