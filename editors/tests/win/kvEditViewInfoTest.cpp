// Tests of the editor view info and view data (button styles, hiding, stretching, cutting, the window
// region) and of the button painting routines read back from memory bitmaps.
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "EditorsTestSupport.h"
#include "editors/kvEditButtonPainting.h"
#include "editors/kvEditPainting.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

class kvEditViewInfoTest : public testing::Test {
protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 400, 300);
        FEdit = new TTestEdit(FForm);
        FEdit->SetParent(FForm);
        FEdit->SetBounds(10, 10, 150, 24);
        FOther = new TTestEdit(FForm);
        FOther->SetParent(FForm);
        FOther->SetBounds(10, 50, 150, 24);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    TkvEditButton* AddButton(TkvEditButtonKind kind = bkEllipsis) {
        TkvEditButton* button = FEdit->OwnProperties()->Buttons()->AddButton();
        button->WriteKind(kind);
        return button;
    }
    TkvCustomEditViewInfo* ViewInfo() { return FEdit->EditViewInfo(); }

    TForm* FForm = nullptr;
    TTestEdit* FEdit = nullptr;
    TTestEdit* FOther = nullptr;
};

TEST_F(kvEditViewInfoTest, TheDefaultButtonStyleFollowsTheBorderStyle) {
    AddButton();
    const std::pair<TkvEditBorderStyle, TkvEditButtonStyle> cases[] = {
        {ebsSingle, btsHotFlat}, {ebs3D, bts3D}, {ebsNone, btsSimple}, {ebsOffice11, btsOffice11}};
    for (const auto& [border, expected] : cases) {
        FEdit->Style()->WriteBorderStyle(border);
        ASSERT_EQ(ViewInfo()->ButtonCount(), 1);
        EXPECT_EQ(ViewInfo()->Button(0)->Style, expected) << int(border);
    }
}

TEST_F(kvEditViewInfoTest, HiddenInactiveButtonsGiveTheirRoomToTheText) {
    AddButton();
    FEdit->Style()->WriteButtonTransparency(ebtHideInactive);
    FEdit->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(ViewInfo()->ButtonCount(), 1);
    const Integer narrow = RectWidth(ViewInfo()->ClientRect);
    FOther->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(ViewInfo()->ButtonCount(), 0);
    EXPECT_GT(RectWidth(ViewInfo()->ClientRect), narrow);
}

TEST_F(kvEditViewInfoTest, ButtonsOnlyModeSharesTheLeftoverByWidth) {
    AddButton()->SetWidth(10);
    AddButton()->SetWidth(20);
    FEdit->OwnProperties()->SetEditViewMode(evmButtonsOnly);
    FEdit->SetWidth(2 + 10 + 20 + 31 + 2);  // transparent border of 2 on each side, 31 pixels left over
    ASSERT_EQ(ViewInfo()->ButtonCount(), 2);
    EXPECT_EQ(RectWidth(ViewInfo()->Button(1)->Bounds), 20 + 20);
    EXPECT_EQ(RectWidth(ViewInfo()->Button(0)->Bounds), 10 + 11);
    EXPECT_EQ(ViewInfo()->Button(0)->Bounds.left, 2);
    EXPECT_EQ(ViewInfo()->Button(0)->Bounds.right, ViewInfo()->Button(1)->Bounds.left);
}

TEST_F(kvEditViewInfoTest, AButtonWiderThanTheEditorIsCut) {
    AddButton()->SetWidth(300);
    ASSERT_EQ(ViewInfo()->ButtonCount(), 1);
    TkvEditButtonViewInfo* button = ViewInfo()->Button(0);
    EXPECT_EQ(RectWidth(button->Bounds), 300);
    EXPECT_LT(RectWidth(button->VisibleBounds), 150);
}

TEST_F(kvEditViewInfoTest, ThePressedAreaNeedsAButtonAndTheRegionKeepsTheButtons) {
    SendMessageW(FEdit->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({140, 12}));
    EXPECT_FALSE(ViewInfo()->PressedInButtonArea);
    SendMessageW(FEdit->Handle(), WM_LBUTTONUP, 0, PointToLParam({140, 12}));
    AddButton();
    const TRect button = ViewInfo()->Button(0)->Bounds;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(FEdit->Handle(), region), ERROR);
    EXPECT_TRUE(PtInRegion(region, (button.left + button.right) / 2, (button.top + button.bottom) / 2));
    EXPECT_FALSE(PtInRegion(region, 0, 0));  // the transparent margin stays outside
    DeleteObject(region);
}

TEST_F(kvEditViewInfoTest, TheNativeEditStateOfADisabledReadOnlyEditorIsDisabled) {
    FEdit->OwnProperties()->WriteReadOnly(true);
    std::unique_ptr<TkvCustomEditViewData> viewData(FEdit->CreateViewData());
    viewData->Enabled = false;
    EXPECT_EQ(GetNativeEditState(viewData.get()), 4);
    viewData->Enabled = true;
    EXPECT_EQ(GetNativeEditState(viewData.get()), 6);
}

// --- Button painting ---

TEST(kvEditButtonPainting, ArrowSizesAreOddWithHalfHeight) {
    struct TCase {
        TSize Button;
        TkvArrowDirection Direction;
        TSize Expected;
    };
    const TCase cases[] = {{{16, 16}, arDown, {7, 4}}, {{16, 16}, arLeft, {4, 7}}, {{9, 20}, arUp, {5, 3}}};
    for (const TCase& c : cases) {
        const TSize size = CalcArrowSize(c.Button, c.Direction);
        EXPECT_EQ(size.cx, c.Expected.cx) << c.Button.cx << "x" << c.Button.cy;
        EXPECT_EQ(size.cy, c.Expected.cy) << c.Button.cx << "x" << c.Button.cy;
    }
}

TEST(kvEditButtonPainting, ButtonWidthsByKind) {
    TTestBitmap bitmap(10, 10);
    TBitmap glyph;
    glyph.SetSize(20, 12);
    const Integer system = GetSystemMetrics(SM_CYHSCROLL);
    struct TCase {
        TkvEditButtonKind Kind;
        Integer Width;
        TBitmap* Glyph;
        Integer Expected;
    };
    const TCase cases[] = {{bkGlyph, 0, &glyph, 24}, {bkText, 0, nullptr, system}, {bkEllipsis, 0, nullptr, system},
                           {bkDown, 2, nullptr, 4}, {bkDown, 30, nullptr, 30}};
    for (const TCase& c : cases) {
        TkvEditButtonViewInfo button;
        button.Style = bts3D;
        button.Kind = c.Kind;
        button.Width = c.Width;
        button.Glyph = c.Glyph;
        EXPECT_EQ(GetEditButtonWidth(bitmap.Canvas(), &button), c.Expected) << int(c.Kind) << " " << c.Width;
    }
}

// A view info with one button over a bitmap.
struct TButtonPicture {
    TTestBitmap Bitmap{24, 20};
    TkvCustomEditViewInfo ViewInfo;
    TkvEditButtonViewInfo* Button;
    TButtonPicture(TkvEditButtonKind kind, Byte state, TkvEditButtonStyle style) {
        ViewInfo.SetButtonCount(1);
        Button = ViewInfo.Button(0);
        Button->Kind = kind;
        Button->State = state;
        Button->Style = style;
        Button->Bounds = Button->VisibleBounds = {0, 0, 24, 20};
        ViewInfo.BorderRect = {0, 0, 24, 20};
    }
};

TEST(kvEditButtonPainting, ADisabledEllipsisIsEmbossed) {
    TButtonPicture picture(bkEllipsis, kvbsDisabledState, btsFlat);
    const TRect all{0, 0, 24, 20};
    DrawEditButtonContent(picture.Bitmap.Canvas(), &picture.ViewInfo, 0, all, clBlack, clYellow);
    // Three 2x2 dots in shadow, each over a highlight dot one pixel down and right.
    EXPECT_EQ(picture.Bitmap.Count(all, clBtnShadow), 12);
    EXPECT_EQ(picture.Bitmap.Count(all, clBtnHighlight), 9);
    EXPECT_EQ(picture.Bitmap.Count(all, clBlack), 0);
}

TEST(kvEditButtonPainting, StackedArrowsLeaveNoGap) {
    TTestBitmap bitmap(20, 20);
    DrawButtonArrows(bitmap.Canvas(), 4, {0, 0, 20, 20}, arUp, 1, false, clRed);
    EXPECT_EQ(bitmap.Count({0, 0, 20, 20}, clRed), 2 * (1 + 3 + 5 + 7));
    const TRect bounds = bitmap.Bounds(clRed);
    EXPECT_EQ(RectWidth(bounds), 7);
    EXPECT_EQ(RectHeight(bounds), 8);
}

TEST(kvEditButtonPainting, AHotSimpleButtonLooksFlat) {
    TButtonPicture simple(bkDown, kvbsHotState, btsSimple), flat(bkDown, kvbsHotState, btsFlat);
    simple.ViewInfo.PaintButton(simple.Bitmap.Canvas(), 0);
    flat.ViewInfo.PaintButton(flat.Bitmap.Canvas(), 0);
    for (Integer y = 0; y < 20; ++y)
        for (Integer x = 0; x < 24; ++x) ASSERT_EQ(simple.Bitmap.Pixel(x, y), flat.Bitmap.Pixel(x, y)) << x << "," << y;
    // The normal simple button differs: no raised frame.
    TButtonPicture normal(bkDown, kvbsNormalState, btsSimple);
    normal.ViewInfo.PaintButton(normal.Bitmap.Canvas(), 0);
    EXPECT_NE(normal.Bitmap.Pixel(23, 10), flat.Bitmap.Pixel(23, 10));
}

}  // namespace
