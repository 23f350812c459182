// The tab page's routines: values copied from a "tab" element with their fallbacks, and the background.
#include <gtest/gtest.h>

#include "skinpanels/controls/vnTabSkin.h"
#include "skinpanels/tests/SkinFixtures.h"
#include "skinpanels/tests/win/SkinPanelsFixture.h"

namespace {

const char* const kTabSkin =
    "[SKINCONTROLS]\ncount=2\n0=tab:tab\n1=other:panel\n"
    "[tab]\npictureindex=0\nskinrect=0,0,20,20\nclientrect=5,5,15,15\ntabrect=1,2,3,4\nclosebuttonrect=7,7,9,9\n"
    "stretcheffect=0\nbgpictureindex=5\n";

Cardinal Framed(Integer x, Integer y) { return x >= 5 && x < 15 && y >= 5 && y < 15 ? 0x0000FF : 0xFF0000; }

TEST_F(SkinPanelsTest, TabPagesCopyTheirElementWithFallbacksAndTileItsClientPiece) {
    auto* data = new TvnSkinData(FForm);
    data->SetCompressedStoredSkin(StoredSkin(FForm, kTabSkin, {PaintedBmp(20, 20, &Framed)}));
    TvnTabSkin page;
    page.GetSkinData(data, "tab");
    EXPECT_EQ(page.ActiveTabRect, (TvnRect{1, 2, 3, 4})) << "an empty active tab shows the tab rectangle";
    EXPECT_EQ(page.FocusTabRect, TvnRect{}) << "the focused tab falls back to the element's own active tab";
    EXPECT_EQ(page.CloseButtonDownRect, TvnRect{}) << "filled in for the next fetch";
    page.GetSkinData(data, "tab");
    EXPECT_EQ(page.CloseButtonDownRect, (TvnRect{7, 7, 9, 9}));

    TBitmap canvas;
    canvas.SetPixelFormat(pf24bit);
    canvas.SetSize(25, 25);
    page.PaintBackground(data, "tab", 25, 25, canvas.Canvas()->Handle());
    EXPECT_EQ(canvas.Canvas()->Pixels(0, 0), clBlue) << "a background beyond the pictures: the client piece, tiled";
    EXPECT_EQ(canvas.Canvas()->Pixels(24, 24), clBlue);
    TvnTabSkin unskinned;
    unskinned.PaintBackground(data, "missing", 25, 25, canvas.Canvas()->Handle());
    EXPECT_EQ(canvas.Canvas()->Pixels(12, 12), ColorToRGB(clBtnFace));
}

}  // namespace
