// Tests of the popup windows: placement beside an owner rectangle with flipping and clamping, the frame
// offsets, and the closing of open popups from outside (owner hidden, another application activated,
// WM_CLOSE, Alt keys) and Escape while a popup holds the mouse.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvContainerPopup.h"
#include "editors/kvControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

class kvPopupWindowTest : public testing::Test {
protected:
    void SetUp() override {
        FPopup = NewPopupWindow<TkvPopupWindow>();
        FPopup->SetBounds(0, 0, 200, 100);
        FWork = GetMonitorWorkArea({100, 100});
    }
    void TearDown() override { delete FPopup; }

    TkvPopupWindow* FPopup = nullptr;
    TRect FWork{};
};

TEST_F(kvPopupWindowTest, BelowFlipsAboveOnlyWhenThereIsStrictlyMoreRoom) {
    const Integer middle = (FWork.top + FWork.bottom) / 2;
    struct TCase {
        TRect Owner;
        Integer ExpectedTop;
    };
    const TCase cases[] = {
        {{10, 50, 110, 70}, 70},                                                // room below
        {{10, FWork.bottom - 30, 110, FWork.bottom - 10}, FWork.bottom - 130},  // no room: above
        {{10, middle - 10, 110, middle + 10}, middle + 10},                     // equal room: stays below
    };
    for (const TCase& c : cases) {
        FPopup->OwnerRect = c.Owner;
        EXPECT_EQ(FPopup->CalculatePosition().y, c.ExpectedTop) << c.Owner.top;
    }
    // A popup too tall for either side stays below and is not clamped vertically.
    FPopup->SetHeight(FWork.bottom - FWork.top);
    FPopup->OwnerRect = {10, middle - 10, 110, middle + 10};
    EXPECT_EQ(FPopup->CalculatePosition().y, middle + 10);
}

TEST_F(kvPopupWindowTest, AWidePopupIsShiftedBackIntoTheWorkArea) {
    FPopup->OwnerRect = {FWork.right - 50, 100, FWork.right - 10, 120};
    EXPECT_EQ(FPopup->CalculatePosition(), (TPoint{FWork.right - 200, 120}));
    FPopup->HorzAlignment = 2;
    FPopup->OwnerRect = {FWork.left + 10, 100, FWork.left + 60, 120};
    EXPECT_EQ(FPopup->CalculatePosition().x, FWork.left);
}

TEST_F(kvPopupWindowTest, BesideTheOwnerFlipsToTheSideWithMoreRoom) {
    FPopup->PlacementDirection = 0;
    FPopup->HorzAlignment = 2;
    FPopup->VertAlignment = 0;
    FPopup->OwnerRect = {FWork.right - 60, 100, FWork.right - 10, 120};
    EXPECT_EQ(FPopup->CalculatePosition(), (TPoint{FWork.right - 260, 100}));
}

TEST_F(kvPopupWindowTest, TheFrameOffsetsTheChildrenAndGrowsTheWindow) {
    auto* child = new TkvControl(FPopup);
    child->SetParent(FPopup);
    child->SetBounds(0, 0, 50, 30);
    FPopup->SetFrameStyle(3);
    FPopup->FramePadding = 2;
    for (Integer side = 0; side < 4; ++side)
        EXPECT_EQ(FPopup->FrameOffset(side), 4);
    FPopup->FitToChildren();
    EXPECT_EQ(FPopup->Width(), 58);
    EXPECT_EQ(FPopup->Height(), 38);
    EXPECT_EQ(child->Left(), 4);
    FPopup->SetFrameStyle(1);  // moves the child back before the next fit
    EXPECT_EQ(child->Left(), 0);
}

// A non-capturing popup opened for a control on a shown form.
class kvContainerPopupTest : public testing::Test {
protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(50, 50, 300, 200);
        FOwner = new TkvControl(FForm);
        FOwner->SetParent(FForm);
        FOwner->SetBounds(10, 10, 100, 20);
        FForm->Show();
        FPopup = NewPopupWindow<TkvCustomPopupWindow>(FOwner);
        FPopup->SetBounds(0, 0, 120, 80);
        FPopup->OwnerHost = FOwner;
        FPopup->OwnerRect = {0, 0, 100, 20};
        FPopup->SetCaptureFocus(false);
        FPopup->ModalLoop = false;
        Application->ProcessMessages();
    }
    void TearDown() override {
        delete FPopup;
        delete FForm;
    }

    TForm* FForm = nullptr;
    TkvControl* FOwner = nullptr;
    TkvCustomPopupWindow* FPopup = nullptr;
};

TEST_F(kvContainerPopupTest, OpeningListsThePopupAndHidingTheOwnerClosesIt) {
    FPopup->Popup(nullptr);
    ASSERT_TRUE(FPopup->IsOpen());
    EXPECT_EQ(OpenPopupCount(), 1);
    EXPECT_EQ(OpenPopup(0), FPopup);
    EXPECT_TRUE(IsWindowVisible(FPopup->Handle()));
    EXPECT_EQ(FPopup->Top(), FOwner->ClientToScreen(POINT{0, 20}).y);
    FOwner->SetVisible(false);
    Application->ProcessMessages();
    EXPECT_FALSE(FPopup->IsOpen());
    EXPECT_EQ(OpenPopupCount(), 0);
    EXPECT_FALSE(IsWindowVisible(FPopup->Handle()));
}

TEST_F(kvContainerPopupTest, AltKeysOtherThanNavigationAreDroppedWhileOpen) {
    // Records the system keys that reach the owner's form.
    struct TKeyLog {
        TWndMethod Previous;
        std::vector<WPARAM> Keys;
        void Proc(TMessage& message) {
            if (message.Msg == WM_SYSKEYDOWN) Keys.push_back(message.WParam);
            Previous(message);
        }
    } log{FOwner->WindowProc, {}};
    FOwner->WindowProc = TWndMethod::Of<&TKeyLog::Proc>(&log);
    FPopup->Popup(nullptr);
    for (WPARAM key : {WPARAM('X'), WPARAM(VK_DOWN)})
        PostMessageW(FOwner->Handle(), WM_SYSKEYDOWN, key, 0);
    Application->ProcessMessages();
    FPopup->ClosePopup(false);
    PostMessageW(FOwner->Handle(), WM_SYSKEYDOWN, 'X', 0);
    Application->ProcessMessages();
    FOwner->WindowProc = log.Previous;
    EXPECT_EQ(log.Keys, (std::vector<WPARAM>{VK_DOWN, 'X'}));
}

TEST_F(kvContainerPopupTest, APopupOpenedFromAPopupBelongsToItsTree) {
    auto* inner = new TkvControl(FPopup);
    inner->SetParent(FPopup);
    inner->SetBounds(0, 0, 50, 20);
    FPopup->Popup(nullptr);
    TkvCustomPopupWindow* nested = NewPopupWindow<TkvCustomPopupWindow>(inner);
    nested->SetCaptureFocus(false);
    nested->ModalLoop = false;
    nested->OwnerHost = inner;
    nested->OwnerRect = {0, 0, 50, 20};
    nested->Popup(nullptr);
    EXPECT_EQ(OpenPopupCount(), 2);
    EXPECT_TRUE(IsDescendantWindow(FPopup, nested->Handle()));
    EXPECT_TRUE(IsDescendantWindow(FPopup, inner->Handle()));
    EXPECT_FALSE(IsDescendantWindow(nested, FPopup->Handle()));
    EXPECT_TRUE(IsRelatedWindow(FOwner, FForm->Handle()));
    // Hiding the first owner closes the first popup and the one opened after it.
    FOwner->SetVisible(false);
    Application->ProcessMessages();
    EXPECT_EQ(OpenPopupCount(), 0);
    delete nested;
}

// Counts the events the tests below watch.
struct TEventCounter {
    Integer Count = 0;
    void Notified(TObject*) { ++Count; }
    void Key(TObject*, Word&, TShiftState) { ++Count; }
    void CloseQuery(TObject*, bool& canClose) {
        ++Count;
        canClose = false;  // the test's form stays
    }
};

TEST_F(kvContainerPopupTest, AnotherApplicationTakingTheActivationClosesThePopup) {
    TEventCounter focusChanges;
    FOwner->OnFocusChanged = TNotifyEvent::Of<&TEventCounter::Notified>(&focusChanges);
    FPopup->Popup(nullptr);
    SendMessageW(FForm->Handle(), WM_ACTIVATEAPP, TRUE, 0);  // this application activated: nothing closes
    EXPECT_TRUE(FPopup->IsOpen());
    SendMessageW(FForm->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(FPopup->IsOpen());
    EXPECT_EQ(OpenPopupCount(), 0);
    EXPECT_EQ(focusChanges.Count, 1);  // the owner hears that its popup went with the activation
}

TEST_F(kvContainerPopupTest, EscapeWhileThePopupHoldsTheMouseOnlyReleasesIt) {
    TEventCounter keys;
    FPopup->OnKeyDown = TKeyEvent::Of<&TEventCounter::Key>(&keys);
    FPopup->Popup(nullptr);
    SetCapture(FPopup->Handle());
    SendMessageW(FPopup->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_NE(GetCapture(), FPopup->Handle());
    EXPECT_EQ(keys.Count, 0);
    EXPECT_TRUE(FPopup->IsOpen());
    SendMessageW(FPopup->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(keys.Count, 1);
}

TEST_F(kvContainerPopupTest, ClosingAFocusCapturingPopupWithWmCloseAlsoClosesItsOwnersForm) {
    TEventCounter formCloses;
    FForm->OnCloseQuery = TCloseQueryEvent::Of<&TEventCounter::CloseQuery>(&formCloses);
    FPopup->SetCaptureFocus(true);
    FPopup->Popup(nullptr);
    ASSERT_TRUE(FPopup->IsOpen());
    SendMessageW(FPopup->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(FPopup->IsOpen());
    EXPECT_EQ(formCloses.Count, 1);
    FForm->OnCloseQuery = nullptr;
}

// A popup of a control on an MDI child: the frame, its client and the other children count as outside the
// owner's form but inside its frame (a press there closes the popup); a form outside the frame does not.
TEST(kvContainerPopupMdi, TheOwnersFrameAndItsOtherChildrenAreInTheOwnersMdiFrame) {
    auto* frame = CreateNew<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(40, 40, 500, 400);
    frame->Show();
    auto makeChild = [] {
        auto* child = CreateNew<TForm>(nullptr);
        child->SetFormStyle(fsMDIChild);
        child->SetBounds(10, 10, 200, 150);
        child->Show();
        return child;
    };
    TForm* ownChild = makeChild();
    TForm* otherChild = makeChild();
    auto* outside = CreateNew<TForm>(nullptr);
    outside->Show();
    auto* owner = new TkvControl(ownChild);
    owner->SetParent(ownChild);
    owner->SetBounds(5, 5, 80, 20);
    Application->ProcessMessages();
    TkvCustomPopupWindow* popup = NewPopupWindow<TkvCustomPopupWindow>(owner);
    ASSERT_NE(frame->ClientHandle(), nullptr);
    EXPECT_TRUE(IsInOwnerMDIFrame(popup, frame->ClientHandle()));
    EXPECT_TRUE(IsInOwnerMDIFrame(popup, frame->Handle()));
    EXPECT_TRUE(IsInOwnerMDIFrame(popup, otherChild->Handle()));
    EXPECT_FALSE(IsInOwnerMDIFrame(popup, outside->Handle()));
    delete popup;
    delete outside;
    delete otherChild;
    delete ownChild;
    delete frame;
}

}  // namespace
