// Tests of the control base on a shown form: the dialog code of the wanted keys, the context menu from the
// keyboard, and the own scroll bars a control describes.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

// A control that describes both bars from fields and records where its context menu would open.
class TScrollingControl : public TkvControl {
public:
    using TkvControl::TkvControl;
    struct TBar {
        Integer Min = 0, Max = 99, Page = 10;
        bool HideAllowed = true;
    };
    TBar Horz, Vert;
    TPoint MenuAt{-100, -100};

    bool PopupMenuAt(TComponent*, Integer x, Integer y) override {
        MenuAt = {x, y};
        return true;
    }

protected:
    void DescribeScrollBars() override {
        DescribeScrollBar(sbHorizontal, Horz.Min, Horz.Max, 1, Horz.Page, 0, true, Horz.HideAllowed);
        DescribeScrollBar(sbVertical, Vert.Min, Vert.Max, 1, Vert.Page, 0, true, Vert.HideAllowed);
    }
};

class kvControlTest : public testing::Test {
protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 400, 300);
        FControl = new TScrollingControl(FForm);
        FControl->SetParent(FForm);
        FControl->SetBounds(10, 10, 200, 150);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    TForm* FForm = nullptr;
    TScrollingControl* FControl = nullptr;
};

TEST_F(kvControlTest, WantedKeysAnswerTheDialogCode) {
    struct TCase {
        TkvWantedKeys Keys;
        LRESULT Code;
    };
    const TCase cases[] = {
        {0, 0},
        {TkvWantedKeys(kvKey(kvkAll) | kvKey(kvkTab)), DLGC_WANTALLKEYS | DLGC_WANTTAB},
        {TkvWantedKeys(kvKey(kvkArrows) | kvKey(kvkChars)), DLGC_WANTARROWS | DLGC_WANTCHARS},
    };
    for (const TCase& c : cases) {
        FControl->SetKeys(c.Keys);
        EXPECT_EQ(SendMessageW(FControl->Handle(), WM_GETDLGCODE, 0, 0), c.Code) << int(c.Keys);
    }
    EXPECT_EQ(DLGC_WANTALLKEYS | DLGC_WANTTAB, 6);
}

TEST_F(kvControlTest, AContextMenuFromTheKeyboardOpensAtTheClientOrigin) {
    SendMessageW(FControl->Handle(), WM_CONTEXTMENU, WPARAM(FControl->Handle()), MAKELPARAM(-1, -1));
    EXPECT_EQ(FControl->MenuAt, FControl->ClientToScreen(POINT{0, 0}));
    const POINT inside = FControl->ClientToScreen(POINT{30, 40});
    SendMessageW(FControl->Handle(), WM_CONTEXTMENU, WPARAM(FControl->Handle()), MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(FControl->MenuAt, inside);
}

TEST_F(kvControlTest, OwnScrollBarsFollowTheDescriptionAndTheAllowedBars) {
    FControl->SetAllowedScrollBars(ssBoth);
    FControl->RefreshScrollBars();
    EXPECT_TRUE(FControl->HorzBarShown());
    EXPECT_TRUE(FControl->VertBarShown());
    EXPECT_TRUE(FControl->SizeGrip()->Visible());
    EXPECT_EQ(FControl->ContentBounds().right, FControl->ClientWidth() - GetSystemScrollBarSize().cx);

    // A page as large as the range: hidden when allowed, else shown disabled.
    FControl->Vert.Page = 100;
    FControl->RefreshScrollBars();
    EXPECT_FALSE(FControl->VertBarShown());
    FControl->Vert.HideAllowed = false;
    FControl->RefreshScrollBars();
    EXPECT_TRUE(FControl->VertBarShown());
    EXPECT_FALSE(FControl->VertScrollBar()->Enabled());

    FControl->Vert.Page = 10;
    FControl->SetAllowedScrollBars(ssHorizontal);
    FControl->RefreshScrollBars();
    EXPECT_FALSE(FControl->VertBarShown());
    EXPECT_TRUE(FControl->HorzBarShown());
    EXPECT_FALSE(FControl->SizeGrip()->Visible());
}

}  // namespace
