// A skin ini and its bitmaps turned into the skin's elements: margins, frames, images found by file name,
// colours, caption buttons and the composed combo images.
#include <gtest/gtest.h>

#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/tests/win/SkinFixture.h"
#include "tools/skinpack/SkinPacker.h"

namespace {

class SkinSchemaTest : public testing::Test {
protected:
    void TearDown() override { FinishSkinManageUnit(); }
    TSkinData Data{nullptr};
};

const char kTinyIni[] =
    "[TitlebarSkin]\r\nSkinName=Tiny\r\n"
    "[Personality]\r\nTop=top.bmp\r\nTopTopHeight=25\r\nTopBotHeight=32\r\nTopFrame=2\r\nTopStretch=2\r\n"
    "Left=skins\\sub\\LEFT.bmp\r\nLeftTopHeight=30\r\nRight=right.BMP\r\nMenuBar=bar.bmp\r\n"
    "[Colours]\r\nButtonFace=10 20 30 40\r\nButtonText=1,2\r\n"
    "[Colour0]\r\ncolor=1 2 3\r\n[Colour1]\r\n[ColoursRevert]\r\ncolor=4 5 6\r\n"
    "[Scrollbar]\r\nImage=bar.bmp\r\nTile=2\r\n"
    "[SunkEdge]\r\nImage=bar.bmp\r\n"
    "[Button.Close]\r\nAction=0\r\nButtonImage=wide.bmp\r\n"
    "[Button.Max]\r\nAction=1\r\nButtonImage=narrow.bmp\r\n"
    "[Button.Picture]\r\nAction=-1\r\nVisibility=-1\r\n"
    "[Button.Kept]\r\nAction=-1\r\nVisibility=0\r\n"
    "[Button.Icon]\r\nAction=3\r\nButtonImage=narrow.bmp\r\n"
    "[Buttons]\r\nCheckButton=check.bmp\r\n"
    "[MDICONTROLS]\r\nImage=mdi.bmp\r\n";

}  // namespace

TEST_F(SkinSchemaTest, ElementsFollowTheIni) {
    auto top = SolidBitmap(20, 56, clRed), left = SolidBitmap(4, 40, clBlue), bar = SolidBitmap(10, 10, clLime);
    auto wide = SolidBitmap(96, 21, clGray), narrow = SolidBitmap(63, 21, clGray), check = SolidBitmap(65, 13, clWhite);
    auto mdi = SolidBitmap(120, 8, clBlack);
    ASSERT_TRUE(LoadPacked(Data, PackedSkin(kTinyIni, {{"top.bmp", top.get()},
                                                       {"left.bmp", left.get()},
                                                       {"right.bmp", left.get()},
                                                       {"bar.bmp", bar.get()},
                                                       {"wide.bmp", wide.get()},
                                                       {"narrow.bmp", narrow.get()},
                                                       {"check.bmp", check.get()},
                                                       {"mdi.bmp", mdi.get()}})));
    EXPECT_FALSE(Data.Empty());
    EXPECT_EQ(Data.SkinName, "Tiny");
    // The top border's fixed ends are at its left and right; the left border's at its top and bottom.
    EXPECT_EQ(Data.BorderTop->LeftWidth, 25);
    EXPECT_EQ(Data.BorderTop->RightWidth, 32);
    EXPECT_EQ(Data.BorderTop->Tile, 2);  // the borders' stretch value is kept as written
    EXPECT_EQ(Data.BorderTop->FrameCount, 2);
    EXPECT_EQ(Data.BorderLeft->TopHeight, 30);
    EXPECT_EQ(Data.BorderLeft->Bitmap->Width(), 4);  // found by its file-name part, in any case
    EXPECT_TRUE(Data.BorderRight->Bitmap->Empty());  // ".BMP" is not ".bmp"
    ASSERT_TRUE(Data.MenuBar);                       // the key is found whatever its case
    EXPECT_EQ(Data.MenuBar->FrameCount, 2);
    EXPECT_EQ(Data.ColorButtonFace, RGB(10, 20, 30));
    EXPECT_EQ(Data.ColorButtonText, RGB(1, 2, 0));
    EXPECT_EQ(Data.ColorMenubar, Data.ColorButtonFace);
    EXPECT_EQ(Data.Colours, (std::vector<TColor>{RGB(1, 2, 3), clWindowText, RGB(4, 5, 6)}));
    ASSERT_TRUE(Data.Scrollbar);
    EXPECT_EQ(Data.Scrollbar->Tile, 0);  // an element's Tile above 1 reads as 0
    EXPECT_EQ(Data.Scrollbar->FrameCount, 23);
    ASSERT_TRUE(Data.SunkEdge);
    EXPECT_EQ(Data.SunkEdge->Bitmap->Width(), 10);  // without a combo button it keeps its image
    EXPECT_FALSE(Data.ComboButton);
    EXPECT_EQ(Data.Buttons->CheckFrameCount, 5);  // 65 / 13
    EXPECT_EQ(Data.Buttons->RadioFrameCount, 4);  // no image: at least 4

    // Caption buttons: the picture-only section is dropped; three MDI buttons follow.
    std::vector<String> names;
    std::vector<Integer> frames;
    for (const auto& button : Data.SysButtons) {
        names.push_back(button->Name);
        frames.push_back(button->FrameCount);
    }
    EXPECT_EQ(names,
              (std::vector<String>{"BUTTON.CLOSE", "BUTTON.MAX", "BUTTON.KEPT", "BUTTON.ICON", "MDI", "MDI", "MDI"}));
    EXPECT_EQ(frames, (std::vector<Integer>{6, 3, 6, 3, 4, 4, 4}));  // 96 x 21 is wider than 3.8 : 1
    EXPECT_TRUE(Data.SysButtons[3]->Bitmap->Empty());                // an icon button's picture is the window's
    EXPECT_EQ(Data.SysButtons[4]->Action, 7);
    EXPECT_EQ(Data.SysButtons[4]->Bitmap->Width(), 40);
    EXPECT_EQ(Data.SysButtons[4]->XCoord, 42);
    EXPECT_EQ(Data.SysButtons[6]->XCoord, 14);
}

TEST_F(SkinSchemaTest, ComboImagesAreComposedFromTheSunkenEdgeAndTheButton) {
    auto sunk = SolidBitmap(40, 10, clBlue), combo = SolidBitmap(40, 10, clRed);
    const char ini[] =
        "[SunkEdge]\r\nImage=sunk.bmp\r\nLeftWidth=2\r\nTopHeight=2\r\n"
        "[ComboButton]\r\nImage=combo.bmp\r\n";
    ASSERT_TRUE(LoadPacked(Data, PackedSkin(ini, {{"sunk.bmp", sunk.get()}, {"combo.bmp", combo.get()}})));
    const Integer w = GetSystemMetrics(SM_CXHSCROLL) + 2;
    ASSERT_TRUE(Data.ComboButton);
    EXPECT_EQ(Data.ComboButton->Style, 2);
    EXPECT_EQ(Data.ComboButton->Bitmap->Width(), 200);
    EXPECT_EQ(Data.ComboButton->Bitmap->Height(), 21);
    EXPECT_EQ(Data.ComboButton->RightWidth, w + 2);
    EXPECT_EQ(PixelOf(Data.ComboButton->Bitmap.get(), 10, 10), kSkinKeyColor);  // the text area is cut out
    EXPECT_EQ(PixelOf(Data.ComboButton->Bitmap.get(), 0, 0), clBlue);
    EXPECT_EQ(PixelOf(Data.ComboButton->Bitmap.get(), 49, 10), clRed);  // the button at the right
    // The sunken edge takes the mirror image, its button at the left.
    EXPECT_EQ(Data.SunkEdge->LeftWidth, w + 2);
    EXPECT_EQ(PixelOf(Data.SunkEdge->Bitmap.get(), 0, 10), clRed);
}

TEST_F(SkinSchemaTest, DamagedOrMissingPartsLeaveDefaults) {
    TSkinBytes junk{'B', 'M', 1, 2, 3};
    std::vector<TSkinEntry> entries{{"skin.ini", {}}, {"bad.bmp", junk}};
    const String ini = "[Personality]\r\nTop=bad.bmp\r\n[Colours]\r\nButtonFace=\r\n";
    entries[0].Data.assign(ini.begin(), ini.end());
    ASSERT_TRUE(LoadPacked(Data, PackSkin(entries)));
    EXPECT_TRUE(Data.BorderTop->Bitmap->Empty());
    EXPECT_EQ(Data.ColorButtonFace, clBtnFace);
    EXPECT_FALSE(Data.Empty());

    // An archive without any ini is no skin: the load fails and nothing counts as read.
    EXPECT_FALSE(LoadPacked(Data, PackSkin({{"only.bmp", BitmapBytes(SolidBitmap(2, 2, clRed).get())}})));
    EXPECT_TRUE(Data.Empty());
}

TEST_F(SkinSchemaTest, TheSteelSkinReadsWhole) {
    ASSERT_TRUE(LoadPacked(Data, SteelSkin()));
    EXPECT_EQ(Data.SkinName, "Steel");
    for (TDataSkinObject* element :
         {(TDataSkinObject*)Data.BorderLeft.get(), (TDataSkinObject*)Data.BorderTop.get(),
          (TDataSkinObject*)Data.Buttons.get(), Data.MenuItem.get(), Data.MenuBackground.get(), Data.MenuBar.get(),
          (TDataSkinObject*)Data.ComboButton.get(), Data.SunkEdge.get(), Data.Scrollbar.get(),
          (TDataSkinObject*)Data.Tabs.get(), Data.Headerbar.get(), (TDataSkinObject*)Data.Progress.get(),
          Data.TrackbarThumbHorz.get(), (TDataSkinObject*)Data.UpDownVert.get()}) {
        ASSERT_TRUE(element);
        SCOPED_TRACE(element->Name);
        EXPECT_TRUE(element->HasImage());
    }
    EXPECT_EQ(Data.BorderTop->Bitmap->Height() / Data.BorderTop->FrameCount, 28);
    EXPECT_EQ(Data.SysButtons.size(), 8u);
}
