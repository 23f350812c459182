// Tests of the library's scroll bar on a shown form: layout of its parts, the range rules, arrow holding
// with auto-repeat, thumb dragging with snap-back, the events and their order, and the part states.
#include <gtest/gtest.h>

#include "editors/kvScrollBar.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

class kvScrollBarTest : public testing::Test {
protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 400, 300);
        FBar = new TkvScrollBar(FForm);
        FBar->SetParent(FForm);
        FBar->SetBounds(10, 10, 200, GetSystemScrollBarSize().cy);
        FBar->OnScroll = TScrollEvent::Of<&kvScrollBarTest::Scrolled>(this);
        FBar->OnChange = TNotifyEvent::Of<&kvScrollBarTest::Changed>(this);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    void Scrolled(TObject*, TScrollCode code, Integer& pos) {
        FLog += (FLog.empty() ? "" : ",") + std::to_string(code) + ":" + std::to_string(pos);
        if (FForcedPosition) pos = *FForcedPosition;
    }
    void Changed(TObject*) { FLog += (FLog.empty() ? "" : ",") + String("change"); }
    void Press(TPoint p) { FBar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p)); }
    void Move(TPoint p) { FBar->Perform(WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(p)); }
    void Release(TPoint p) { FBar->Perform(WM_LBUTTONUP, 0, PointToLParam(p)); }
    void Tick() { FBar->AutoRepeatTimer()->OnTimer()(FBar->AutoRepeatTimer()); }
    TPoint Centre(const TRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    TForm* FForm = nullptr;
    TkvScrollBar* FBar = nullptr;
    String FLog;
    const Integer* FForcedPosition = nullptr;
};

TEST_F(kvScrollBarTest, ANewBarIsHorizontalWithTheSystemThumbAgainstTheLeftArrow) {
    TkvScrollBar fresh(nullptr);
    EXPECT_EQ(fresh.Kind(), sbHorizontal);
    EXPECT_EQ(fresh.Width(), 121);
    EXPECT_EQ(fresh.Height(), GetSystemScrollBarSize().cy);
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 100);
    EXPECT_EQ(fresh.PageSize(), 0);
    EXPECT_EQ(fresh.ThumbRect().left, fresh.LineUpRect().right);
    EXPECT_EQ(RectWidth(fresh.ThumbRect()), GetSystemMetrics(SM_CXHTHUMB));
    fresh.SetKind(sbVertical);
    EXPECT_EQ(fresh.Height(), 121);
    EXPECT_EQ(fresh.Width(), GetSystemScrollBarSize().cy);
}

TEST_F(kvScrollBarTest, RangeRulesAndPositionChanges) {
    EXPECT_THROW(FBar->SetScrollParams(5, 3, 4, 0, true), EInvalidOperation);
    EXPECT_THROW(FBar->SetScrollParams(0, 3, 1, 5, true), EInvalidOperation);
    EXPECT_THROW(FBar->SetScrollParams(10, 100, 10, 92, true), EInvalidOperation);  // a page beyond the range
    EXPECT_EQ(FBar->Max(), 100);
    FBar->SetScrollParams(0, 10, 20, 5, true);
    EXPECT_EQ(FBar->Position(), 10);
    EXPECT_EQ(FLog, "change");
    FLog.clear();
    FBar->SetPosition(10);
    EXPECT_EQ(FLog, "");
    FBar->SetEnabled(false);
    EXPECT_TRUE(IsRectEmptyEx(FBar->ThumbRect()));
    FBar->SetPosition(3);
    EXPECT_TRUE(FBar->Enabled());
    EXPECT_FALSE(IsRectEmptyEx(FBar->ThumbRect()));
}

TEST_F(kvScrollBarTest, ThumbLengthFollowsThePageButNeverGoesBelowTheMinimum) {
    const Integer track = FBar->LineDownRect().left - FBar->LineUpRect().right;
    FBar->SetScrollParams(0, 99, 0, 50, true);
    EXPECT_EQ(RectWidth(FBar->ThumbRect()), MulDiv(50, track, 100));
    FBar->SetScrollParams(0, 9999, 0, 1, true);
    EXPECT_EQ(RectWidth(FBar->ThumbRect()), FBar->MinThumbLength());
    FBar->SetScrollParams(5, 5, 5, 0, true);
    EXPECT_TRUE(IsRectEmptyEx(FBar->ThumbRect()));
    FLog.clear();
    Press(Centre({FBar->LineUpRect().right, 0, FBar->LineDownRect().left, FBar->Height()}));
    EXPECT_EQ(FBar->PressedPart(), spNone);  // a click on the track without a thumb does nothing
    EXPECT_EQ(FLog, "");
    // A bar shorter than two arrows gives each half its length and shows no thumb.
    FBar->SetScrollParams(0, 100, 0, 0, true);
    FBar->SetWidth(21);
    EXPECT_EQ(RectWidth(FBar->LineUpRect()), 10);
    EXPECT_TRUE(IsRectEmptyEx(FBar->ThumbRect()));
}

// A page as long as the whole range: the thumb fills the track, stays out of the arrows, and dragging it
// keeps the position at the minimum.
TEST_F(kvScrollBarTest, APageAsLongAsTheRangeFillsTheTrackAndKeepsTheMinimum) {
    FBar->SetScrollParams(1, 100, 1, 100, true);
    const TRect thumb = FBar->ThumbRect();
    EXPECT_EQ(thumb.left, FBar->LineUpRect().right);
    EXPECT_EQ(thumb.right, FBar->LineDownRect().left);
    FLog.clear();
    const TPoint grip = Centre(thumb), moved{grip.x + 5, grip.y};
    Press(grip);
    Move(moved);
    Release(moved);
    EXPECT_EQ(FBar->Position(), 1);
    EXPECT_EQ(FBar->ThumbRect().left, FBar->LineUpRect().right);
    EXPECT_EQ(FLog.find(":0"), String::npos) << FLog;
}

TEST_F(kvScrollBarTest, HoldingAnArrowRepeatsAfterADelayWhileTheCursorStaysOnIt) {
    const TPoint arrow = Centre(FBar->LineDownRect());
    SetCursorPos(FBar->ClientToScreen(arrow).x, FBar->ClientToScreen(arrow).y);
    Press(arrow);
    EXPECT_EQ(FLog, "1:1,change");
    EXPECT_TRUE(FBar->AutoRepeatTimer()->Enabled());
    EXPECT_EQ(FBar->AutoRepeatTimer()->Interval(), 400u);
    Tick();
    EXPECT_EQ(FBar->AutoRepeatTimer()->Interval(), 60u);
    EXPECT_EQ(FBar->Position(), 2);
    Move({1, 1});  // off the arrow: the repeat pauses
    EXPECT_FALSE(FBar->AutoRepeatTimer()->Enabled());
    Move(arrow);
    EXPECT_TRUE(FBar->AutoRepeatTimer()->Enabled());
    FLog.clear();
    Release(arrow);
    EXPECT_EQ(FLog, "8:2");
    EXPECT_EQ(FBar->PressedPart(), spNone);
}

TEST_F(kvScrollBarTest, DraggingTheThumbTracksAndSnapsBackOutsideTheTrackingArea) {
    const TPoint start = Centre(FBar->ThumbRect());
    Press(start);
    EXPECT_EQ(FLog, "5:0");
    FLog.clear();
    Move({start.x + 40, start.y});
    const Integer tracked = FBar->Position();
    EXPECT_GT(tracked, 0);
    EXPECT_EQ(FLog, "5:" + std::to_string(tracked));  // no OnChange while tracking
    FLog.clear();
    Move({start.x + 40, start.y + 200});  // far below the bar: back to the start
    EXPECT_EQ(FBar->Position(), 0);
    Move({start.x + 40, start.y});
    EXPECT_EQ(FBar->Position(), tracked);
    FLog.clear();
    Release({start.x + 40, start.y});
    EXPECT_EQ(FLog, "4:" + std::to_string(tracked) + ",8:" + std::to_string(tracked));
    FBar->SetUnlimitedTracking(true);
    Press(Centre(FBar->ThumbRect()));
    Move({Centre(FBar->ThumbRect()).x - 10, 500});
    EXPECT_LT(FBar->Position(), tracked);
    Release({0, 500});
}

TEST_F(kvScrollBarTest, OnScrollResultsAreClampedIntoTheRange) {
    const Integer tooFar = 500;
    FForcedPosition = &tooFar;
    FBar->Scroll(scLineDown);
    EXPECT_EQ(FBar->Position(), 100);
    FForcedPosition = nullptr;
    FBar->Scroll(scTop);
    EXPECT_EQ(FBar->Position(), 0);
}

TEST_F(kvScrollBarTest, PartStatesFollowThePainterAndDesignMode) {
    FBar->LookAndFeel()->SetKind(lfStandard);
    const TPoint thumb = Centre(FBar->ThumbRect());
    Press(thumb);
    EXPECT_EQ(FBar->PartState(spThumb), kvbsNormal);  // standard thumbs are never drawn pressed
    Release(thumb);
    FBar->LookAndFeel()->SetKind(lfUltraFlat);
    Move(Centre(FBar->LineUpRect()));
    EXPECT_EQ(FBar->PartState(spLineUp), kvbsHot);
    FBar->SetDesigning(true);
    EXPECT_EQ(FBar->PartState(spLineUp), kvbsNormal);
    FBar->SetDesigning(false);
    FBar->SetEnabled(false);
    EXPECT_EQ(FBar->PartState(spLineUp), kvbsDisabled);
}

}  // namespace
