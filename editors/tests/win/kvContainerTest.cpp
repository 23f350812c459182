// Tests of container styles and the container: inheritance between the state styles, the border style
// table, change reporting, controllers, and a shown container's border extent, window region, hot-track
// area, keyboard and colour rules.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Edit.h"

namespace {

struct TChangeCounter {
    Integer Count = 0;
    void Changed(TObject*) { ++Count; }
    TNotifyEvent Event() { return TNotifyEvent::Of<&TChangeCounter::Changed>(this); }
};

// A container with an inner edit, as the editors build it.
class TTestContainer : public TkvContainer {
public:
    explicit TTestContainer(TComponent* owner) : TkvContainer(owner) {
        FEdit = new TEdit(this);
        FEdit->SetParent(this);
        FEdit->SetBorderStyle(bsNone);
        SetInnerControl(FEdit);
    }
    TEdit* Edit() const { return FEdit; }

private:
    TEdit* FEdit;
};

class kvContainerTest : public testing::Test {
protected:
    void SetUp() override {
        // Hot tracking follows the pointer, which tests before these may have left where the containers stand.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 400, 300);
        FFirst = AddContainer(10);
        FSecond = AddContainer(50);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    TTestContainer* AddContainer(Integer top) {
        auto* container = new TTestContainer(FForm);
        container->SetParent(FForm);
        container->SetBounds(10, top, 120, 24);
        return container;
    }
    TkvCustomContainerStyle* Style(TTestContainer* c, TkvStyleState state) { return c->Styles()->StyleByState(state); }

    TForm* FForm = nullptr;
    TTestContainer* FFirst = nullptr;
    TTestContainer* FSecond = nullptr;
};

TEST_F(kvContainerTest, StateStylesTakeTheirBorderFromTheNormalStyleThroughTheTable) {
    FFirst->NormalStyle()->LookAndFeel()->SetKind(lfStandard);
    struct TCase {
        TkvContainerBorderStyle Normal, Focused;
    };
    const TCase cases[] = {{cbs3D, cbs3D}, {cbsSingle, cbsThick}, {cbsNone, cbsFlat}};
    EXPECT_EQ(FFirst->NormalStyle()->BorderStyle(), cbs3D);
    for (const TCase& c : cases) {
        FFirst->NormalStyle()->SetBorderStyle(c.Normal);
        EXPECT_EQ(Style(FFirst, ssFocused)->BorderStyle(), c.Focused) << c.Normal;
        EXPECT_EQ(Style(FFirst, ssHot)->BorderStyle(), c.Focused) << c.Normal;
    }
    FFirst->NormalStyle()->SetHotTrack(false);
    EXPECT_EQ(Style(FFirst, ssFocused)->BorderStyle(), cbsNone);
}

TEST_F(kvContainerTest, UnassignedStateStylesInheritExceptTheDisabledColours) {
    TkvCustomContainerStyle* normal = FFirst->NormalStyle();
    normal->SetBorderColor(clRed);
    normal->SetColor(clYellow);
    normal->SetTextColor(clBlue);
    EXPECT_EQ(Style(FFirst, ssFocused)->BorderColor(), clRed);
    EXPECT_EQ(Style(FFirst, ssHot)->Color(), clYellow);
    EXPECT_EQ(Style(FFirst, ssFocused)->TextColor(), clBlue);
    TkvCustomContainerStyle* disabled = Style(FFirst, ssDisabled);
    EXPECT_EQ(disabled->BorderColor(), clBtnShadow);
    EXPECT_EQ(disabled->Color(), clBtnFace);
    EXPECT_EQ(disabled->TextColor(), clBtnShadow);
}

TEST_F(kvContainerTest, WritesReportOnceAndUpdatesBatchThem) {
    TkvCustomContainerStyle* normal = FFirst->NormalStyle();
    TChangeCounter counter;
    normal->OnChanged = counter.Event();
    normal->SetTextColor(clMaroon);
    normal->SetTextColor(clMaroon);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(normal->IsValueAssignedHere(csvTextColor));
    normal->BeginUpdate();
    normal->SetColor(clAqua);
    normal->SetBorderStyle(cbsThick);
    normal->SetShadow(true);
    EXPECT_EQ(counter.Count, 1);
    normal->EndUpdate();
    EXPECT_EQ(counter.Count, 2);
}

TEST_F(kvContainerTest, ControllersLendTheirValuesAndTheDefaultOneReadsAsNil) {
    TkvStyleController controller(nullptr);
    EXPECT_EQ(controller.NormalStyle()->Color(), clBtnFace);
    controller.NormalStyle()->SetColor(clLime);
    controller.StyleOfState(ssFocused)->SetBorderColor(clFuchsia);
    FFirst->NormalStyle()->SetStyleController(&controller);
    EXPECT_EQ(FFirst->NormalStyle()->Color(), clLime);
    EXPECT_EQ(Style(FFirst, ssFocused)->BorderColor(), clFuchsia);
    EXPECT_EQ(FFirst->NormalStyle()->StyleController(), &controller);
    FFirst->NormalStyle()->SetColor(clTeal);  // own value wins
    EXPECT_EQ(FFirst->NormalStyle()->Color(), clTeal);

    // The edit unit's own default controller comes back after the test: later tests inherit from it.
    TkvStyleController* unitDefault = DefaultStyleController();
    TkvStyleController defaultController(nullptr);
    SetDefaultStyleController(&defaultController);
    FSecond->NormalStyle()->SetStyleController(&defaultController);
    EXPECT_EQ(FSecond->NormalStyle()->StyleController(), nullptr);
    SetDefaultStyleController(unitDefault);
}

TEST_F(kvContainerTest, ControllerGoingAwayDetachesItsContainers) {
    auto* controller = new TkvStyleController(nullptr);
    controller->NormalStyle()->SetColor(clLime);
    FFirst->NormalStyle()->SetStyleController(controller);
    EXPECT_EQ(controller->ListenerCount(), 1);
    delete controller;
    EXPECT_EQ(FFirst->NormalStyle()->StyleController(), nullptr);
    EXPECT_EQ(FFirst->NormalStyle()->Color(), clWindow);
}

TEST_F(kvContainerTest, TransparentBorderKeepsTheMarginOutsideTheWindowRegion) {
    // The second container is not focused, so its normal style is the active one.
    struct TCase {
        TkvContainerBorderStyle Style;
        Integer Width;
    };
    const TCase cases[] = {{cbsNone, 0}, {cbsSingle, 1}, {cbs3D, 2}};
    for (const TCase& c : cases) {
        FSecond->NormalStyle()->SetBorderStyle(c.Style);
        EXPECT_EQ(FSecond->GetBorderExtent(), (TRect{2, 2, 2, 2})) << c.Style;
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(FSecond->Handle(), region), ERROR) << c.Style;
        RECT box{};
        GetRgnBox(region, &box);
        DeleteObject(region);
        const Integer inset = 2 - c.Width;
        EXPECT_EQ(box, (TRect{inset, inset, 120 - inset, 24 - inset})) << c.Style;
    }
}

TEST_F(kvContainerTest, AWindowMadeAgainGetsTheRegionAgain) {
    auto regionBox = [this] {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        RECT box{};
        if (GetWindowRgn(FSecond->Handle(), region) != ERROR) GetRgnBox(region, &box);
        DeleteObject(region);
        return TRect(box);
    };
    const TRect before = regionBox();
    ASSERT_FALSE(IsRectEmpty(&before));
    FSecond->Perform(CM_RECREATEWND);
    Application->ProcessMessages();
    EXPECT_EQ(regionBox(), before);
}

TEST_F(kvContainerTest, AShadowWidensTheExtentAndTheRegionButNotTheHotTrackArea) {
    TkvCustomContainerStyle* normal = FSecond->NormalStyle();
    normal->SetBorderStyle(cbsSingle);
    normal->SetTransparentBorder(false);
    normal->SetShadow(true);
    EXPECT_EQ(FSecond->GetBorderExtent(), (TRect{1, 1, 4, 4}));
    EXPECT_EQ(FSecond->HotTrackArea(), (TRect{0, 0, 117, 21}));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(FSecond->Handle(), region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 119, 23));  // the shadow's corner
    EXPECT_FALSE(PtInRegion(region, 119, 1));  // beside the shadow's start
    DeleteObject(region);
    normal->SetTransparentBorder(true);
    EXPECT_EQ(FSecond->GetBorderExtent(), (TRect{2, 2, 5, 5}));
}

TEST_F(kvContainerTest, TabLeavesTheContainerButCtrlTabDoesNot) {
    FFirst->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), FFirst->Edit()->Handle());
    Word key = VK_TAB;
    FFirst->InnerKeyDown(key, Bit(ssCtrl));
    EXPECT_EQ(GetFocus(), FFirst->Edit()->Handle());
    FFirst->InnerKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(GetFocus(), FSecond->Edit()->Handle());
    key = VK_TAB;
    FSecond->InnerKeyDown(key, Bit(ssShift));
    EXPECT_EQ(GetFocus(), FFirst->Edit()->Handle());
}

TEST_F(kvContainerTest, PressingAButtonDoesNotMakeTheContainerHot) {
    FFirst->NormalStyle()->SetBorderStyle(cbsSingle);
    FFirst->UpdateMouseState({10, 10}, 1, Bit(ssLeft), true);
    EXPECT_FALSE(FFirst->ViewInfo()->State & cstHot);
    FFirst->UpdateMouseState({10, 10}, 0, 0, true);
    EXPECT_TRUE(FFirst->ViewInfo()->State & cstHot);
    FFirst->MouseLeft();
    EXPECT_FALSE(FFirst->ViewInfo()->State & cstHot);
}

TEST_F(kvContainerTest, FormFontAndParentColourDoNotCountAsAssigned) {
    TkvCustomContainerStyle* normal = FFirst->NormalStyle();
    FForm->Font()->SetSize(14);
    EXPECT_FALSE(normal->IsValueAssignedHere(csvFont));
    EXPECT_EQ(normal->Font()->Size(), 14);

    normal->SetColor(clYellow);
    FFirst->SetParentColor(true);
    FForm->SetColor(clGreen);
    EXPECT_EQ(normal->Color(), clGreen);
    EXPECT_FALSE(normal->IsValueAssignedHere(csvColor));
}

}  // namespace
