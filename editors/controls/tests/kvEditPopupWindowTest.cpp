// Tests of the drop-down editors' popup window: border extents by look, the system panel with grip and
// close button on the side away from the editor, the sizing cursors, sizing by the grip and the close
// button's press-and-release.
#include <gtest/gtest.h>

#include "TextEditTestSupport.h"
#include "editors/controls/kvComboBox.h"
#include "editors/kvControls.h"
#include "platform/ui/Application.h"

namespace {

TEST(kvEditPopupWindowViewInfo, TheClientAreaLiesInsideBorderInnerEdgeShadowAndPanel) {
    struct TCase {
        TkvEditPopupBorderStyle Style;
        bool InnerEdge, Shadow, Panel;
        Byte GripCorner;
        TRect Client;  // in a 100 x 80 window
    } const cases[] = {
        {epbsDefault, false, false, false, 3, {0, 0, 100, 80}}, {epbsSingle, true, false, false, 3, {3, 3, 97, 77}},
        {epbsFrame3D, false, false, false, 3, {4, 4, 96, 76}},  {epbsFrame3D, true, false, false, 3, {6, 6, 94, 74}},
        {epbsFlat, true, true, false, 3, {3, 3, 94, 74}},
    };
    for (const TCase& c : cases) {
        TkvCustomEditPopupWindowViewInfo info;
        info.EditBorderStyle = c.Style;
        info.InnerEdge = c.InnerEdge;
        info.HasShadow = c.Shadow;
        info.ShowSysPanel = c.Panel;
        info.GripCorner = c.GripCorner;
        info.Bounds = {0, 0, 100, 80};
        info.Calculate();
        EXPECT_EQ(info.ClientRect, c.Client) << int(c.Style) << " " << c.InnerEdge << c.Shadow;
    }
}

TEST(kvEditPopupWindowViewInfo, ThePanelWithGripAndCloseButtonLiesAwayFromTheEditor) {
    for (Byte corner : {Byte(3), Byte(0)}) {
        TkvCustomEditPopupWindowViewInfo info;
        info.EditBorderStyle = epbsSingle;
        info.ShowSysPanel = info.Resizable = info.ShowCloseButton = true;
        info.GripCorner = corner;
        info.Bounds = {0, 0, 200, 150};
        info.Calculate();
        const Integer panel = info.PanelHeight + 1;  // with the separator row
        const TRect& grip = info.GripHitBounds;
        const TRect& close = info.CloseButtonBounds;
        if (corner == 3) {  // below the editor, growing right: panel at the bottom, grip bottom right
            EXPECT_EQ(info.ClientRect, (TRect{1, 1, 199, 149 - panel}));
            EXPECT_EQ(grip.right, 199);
            EXPECT_EQ(grip.bottom, 149);
            EXPECT_EQ(close.left, 1 + 2 + 1);  // at the panel's other end
            EXPECT_GE(close.top, info.ClientRect.bottom);
        } else {  // above the editor, growing left: panel on top, grip top left
            EXPECT_EQ(info.ClientRect, (TRect{1, 1 + panel, 199, 149}));
            EXPECT_EQ(grip.left, 1);
            EXPECT_EQ(grip.top, 1);
            EXPECT_EQ(close.right, 199 - 2 - 1);
            EXPECT_LE(close.bottom, info.ClientRect.top);
        }
        EXPECT_FALSE(IsRectEmpty(&close));
    }
}

class kvEditPopupWindowTest : public testing::Test {
protected:
    void SetUp() override {
        FCombo = FForm.Add<TkvComboBox>(10);
        for (Integer i = 0; i < 20; ++i)
            FCombo->Properties()->Items()->Add("item");
        FCombo->Properties()->WritePopupSizeable(true);
        FForm.Focus(FCombo);
    }
    void Open() {
        KeyInto(FCombo, VK_F4);
        Application->ProcessMessages();
        ASSERT_TRUE(FCombo->IsPopupOpen());
    }
    void Mouse(UINT message, TPoint p, WPARAM keys = 0) {
        SendMessageW(Window()->Handle(), message, keys, MAKELPARAM(p.x, p.y));
    }
    TkvCustomEditPopupWindow* Window() const { return FCombo->PopupWindow(); }
    TPoint GripCentre() const {
        const TRect& r = Window()->ViewInfo()->GripHitBounds;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    TShownForm FForm;
    TkvComboBox* FCombo = nullptr;
};

TEST_F(kvEditPopupWindowTest, TheCursorShowsWhichEdgesASizingDragMoves) {
    FCombo->Style()->WritePopupBorderStyle(epbsFrame3D);  // a 4-pixel border to size on
    Open();
    TkvCustomEditPopupWindow* window = Window();
    EXPECT_EQ(window->ViewInfo()->GripCorner, 3);
    const Integer w = window->Width(), h = window->Height();
    struct TCase {
        TPoint At;
        TCursor Cursor;
    } const cases[] = {
        {GripCentre(), crSizeNWSE}, {{w - 2, h / 2}, crSizeWE},
        {{w / 2, h - 2}, crSizeNS}, {{1, h / 2}, crDefault},  // the edge next to the editor never moves
        {{1, 1}, crDefault},
    };
    for (const TCase& c : cases) {
        Mouse(WM_MOUSEMOVE, c.At);
        EXPECT_EQ(window->Cursor(), c.Cursor) << c.At.x << ", " << c.At.y;
    }
}

TEST_F(kvEditPopupWindowTest, ADragOnTheGripSnapsToWholeRowsAndTheSizeStaysForTheNextOpening) {
    Open();
    TkvCustomEditPopupWindow* window = Window();
    auto* list = static_cast<TkvComboBoxListBox*>(FCombo->GetLookupData()->GetList());
    const Integer row = list->GetItemHeight(0);
    const Integer width = window->Width(), height = window->Height();
    const TPoint from = GripCentre();
    Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {from.x + 40, from.y + row * 2 + row / 2}, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, {from.x + 40, from.y + row * 2 + row / 2});
    Application->ProcessMessages();
    EXPECT_EQ(window->Width(), width + 40);
    EXPECT_EQ(window->Height(), height + 2 * row);
    EXPECT_EQ(list->Height() % row, 0);
    KeyInto(FCombo, VK_ESCAPE);
    Application->ProcessMessages();
    ASSERT_FALSE(FCombo->IsPopupOpen());
    EXPECT_EQ(FCombo->Properties()->PopupWidth(), width + 40);
    Open();
    EXPECT_EQ(window->Width(), width + 40);
    EXPECT_EQ(window->Height(), height + 2 * row);
}

TEST_F(kvEditPopupWindowTest, ShrinkingStopsAtBordersCloseButtonGripAndTenPixels) {
    Open();
    TkvCustomEditPopupWindow* window = Window();
    const TPoint from = GripCentre();
    Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {from.x - 500, from.y}, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, {from.x - 500, from.y});
    Application->ProcessMessages();
    TkvCustomEditPopupWindowViewInfo* info = window->ViewInfo();
    TRect e;
    info->GetBorderExtents(e);
    const Integer least = e.left + e.right + (info->CloseButtonBounds.right - info->CloseButtonBounds.left) +
                          (info->GripHitBounds.right - info->GripHitBounds.left) + 10;
    EXPECT_EQ(window->Width(), least);
}

TEST_F(kvEditPopupWindowTest, TheCloseButtonClosesOnlyWhenReleasedOverIt) {
    Open();
    TkvCustomEditPopupWindowViewInfo* info = Window()->ViewInfo();
    ASSERT_FALSE(IsRectEmpty(&info->CloseButtonBounds));
    const TPoint on{(info->CloseButtonBounds.left + info->CloseButtonBounds.right) / 2,
                    (info->CloseButtonBounds.top + info->CloseButtonBounds.bottom) / 2};
    const TPoint off{on.x + 40, info->ClientRect.top + 2};
    Mouse(WM_LBUTTONDOWN, on, MK_LBUTTON);
    EXPECT_EQ(info->CloseButtonState, 3);
    Mouse(WM_MOUSEMOVE, off, MK_LBUTTON);
    EXPECT_EQ(info->CloseButtonState, 1);
    Mouse(WM_LBUTTONUP, off);
    EXPECT_TRUE(FCombo->IsPopupOpen());
    Mouse(WM_LBUTTONDOWN, on, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, on);
    Application->ProcessMessages();
    EXPECT_FALSE(FCombo->IsPopupOpen());
}

TEST_F(kvEditPopupWindowTest, APopupWithoutRoomBelowOpensAboveWithItsPanelOnTop) {
    FForm.Form()->SetBounds(0, 0, 400, 300);
    const TRect work = GetMonitorWorkArea({0, 0});
    FForm.Form()->SetBounds(0, work.bottom - 120, 400, 120);
    Application->ProcessMessages();
    Open();
    TkvCustomEditPopupWindow* window = Window();
    const TPoint editTop = FCombo->ClientToScreen({0, 0});
    EXPECT_LE(window->Top() + window->Height(), editTop.y + 3);
    EXPECT_LT(window->ViewInfo()->GripCorner, 2);
    EXPECT_LT(window->ViewInfo()->ClientRect.top - window->ViewInfo()->PanelHeight, window->ViewInfo()->ClientRect.top);
    EXPECT_GT(window->ViewInfo()->ClientRect.top, window->ViewInfo()->PanelHeight);
}

}  // namespace
