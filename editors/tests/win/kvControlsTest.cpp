// Tests of the control base and its companions on a shown form: the dialog code of the wanted keys, the
// context menu from the keyboard, the own scroll bars a control describes, focus on press, the in-control
// drag, the wait for a drag start, middle-button panning, the mouse-tracking timers and the settings
// controller.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EditorsTestSupport.h"
#include "editors/kvControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Timer.h"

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
    std::vector<std::pair<TScrollBarKind, TScrollCode>> Scrolls;
    TNotifyEvent OnScrolled;

    bool PopupMenuAt(TComponent*, Integer x, Integer y) override {
        MenuAt = {x, y};
        return true;
    }

    void ScrollRequested(TScrollBarKind kind, TScrollCode code, Integer&) override {
        Scrolls.push_back({kind, code});
        if (OnScrolled) OnScrolled(this);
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

// --- Focus on press and the in-control drag ---

std::vector<std::string> gDragLog;
bool gDragStartsAtOnce = false;

// Records what the control asks of its drag-and-drop operation.
class TRecordingDrag : public TkvDragAndDropObject {
public:
    using TkvDragAndDropObject::TkvDragAndDropObject;
    bool StartsImmediately() override { return gDragStartsAtOnce; }

protected:
    void BeginOperation() override {
        gDragLog.push_back("begin");
        TkvDragAndDropObject::BeginOperation();
    }
    void MoveOperation(TPoint p, bool& accepted) override {
        gDragLog.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
        accepted = true;
        TkvDragAndDropObject::MoveOperation(p, accepted);
    }
    void EndOperation(bool accepted) override { gDragLog.push_back(accepted ? "end" : "cancel"); }
};

TkvDragAndDropObject* NewRecordingDrag(TkvControl* control) { return new TRecordingDrag(control); }

// A control whose focus can be made to fail and whose presses may start a drag.
class TPressControl : public TkvControl {
public:
    explicit TPressControl(TComponent* owner) : TkvControl(owner) {
        SetDragOperationFactory(&NewRecordingDrag);
        OnMouseDown = TMouseEvent::Of<&TPressControl::Pressed>(this);
    }
    bool FocusRefused = false, AllowUnfocused = false, DragAllowed = false;
    Integer Presses = 0;
    bool HasFocusNow() const override { return !FocusRefused && TkvControl::HasFocusNow(); }
    bool AllowUnfocusedMouseDown() const override { return AllowUnfocused; }
    bool DragOperationAllowedAt(TPoint) override { return DragAllowed; }

private:
    void Pressed(TObject*, TMouseButton, TShiftState, Integer, Integer) { ++Presses; }
};

class kvControlPressTest : public kvControlTest {
protected:
    void SetUp() override {
        kvControlTest::SetUp();
        FPress = new TPressControl(FForm);
        FPress->SetParent(FForm);
        FPress->SetBounds(220, 10, 150, 150);
        FPress->SetTabStop(true);
        FControl->SetTabStop(true);
        Application->ProcessMessages();
        gDragLog.clear();
        gDragStartsAtOnce = false;
    }
    void Send(UINT message, TPoint p, WPARAM keys = 0) {
        SendMessageW(FPress->Handle(), message, keys, PointToLParam(p));
    }
    void Press(TPoint p) { Send(WM_LBUTTONDOWN, p, MK_LBUTTON); }
    void Release(TPoint p) { Send(WM_LBUTTONUP, p); }

    TPressControl* FPress = nullptr;
};

TEST_F(kvControlPressTest, APressFocusesTheControlAndOneThatFindsNoFocusGoesNoFurther) {
    struct TCase {
        bool FocusOnPress, FocusRefused, AllowUnfocused;
        Integer Presses;
        bool Focused;
    };
    const TCase cases[] = {
        {true, false, false, 1, true},    // focused, then the press goes on
        {true, true, false, 0, false},    // the focus did not arrive: no OnMouseDown, no capture
        {true, true, true, 1, false},     // ... unless the control accepts unfocused presses
        {false, false, false, 1, false},  // without focus on press the press goes on unfocused
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.FocusOnPress) + std::to_string(c.FocusRefused) +
                     std::to_string(c.AllowUnfocused));
        FControl->SetFocus();
        FPress->SetFocusOnPress(c.FocusOnPress);
        FPress->FocusRefused = c.FocusRefused;
        FPress->AllowUnfocused = c.AllowUnfocused;
        FPress->Presses = 0;
        SetCapture(FPress->Handle());  // the system captures the mouse for a press
        Press({20, 20});
        EXPECT_EQ(FPress->Presses, c.Presses);
        EXPECT_EQ(FPress->HasFocusNow(), c.Focused);
        if (c.Presses == 0) {
            EXPECT_NE(GetCapture(), FPress->Handle());
        }
        Release({20, 20});
        ReleaseCapture();
    }
}

TEST_F(kvControlPressTest, AnInControlDragStartsPastTheThresholdAndEndsOnReleaseOrEscape) {
    FPress->DragAllowed = true;
    const Integer away = 3 * Mouse->DragThreshold;
    Press({20, 20});
    EXPECT_EQ(FPress->DragState(), kvdsStarting);
    Send(WM_MOUSEMOVE, {21, 21}, MK_LBUTTON);  // within the threshold
    EXPECT_EQ(FPress->DragState(), kvdsStarting);
    Send(WM_MOUSEMOVE, {20 + away, 20}, MK_LBUTTON);
    EXPECT_EQ(FPress->DragState(), kvdsInProcess);
    EXPECT_EQ(GetCapture(), FPress->Handle());
    Release({20 + away, 20});
    EXPECT_EQ(FPress->DragState(), kvdsNone);
    EXPECT_NE(GetCapture(), FPress->Handle());
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"begin", "move " + std::to_string(20 + away) + ",20", "end"}));

    gDragLog.clear();
    Press({20, 20});
    Send(WM_MOUSEMOVE, {20, 20 + away}, MK_LBUTTON);
    SendMessageW(FPress->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(FPress->DragState(), kvdsNone);
    EXPECT_EQ(gDragLog.back(), "cancel");
    Release({20, 20 + away});
    EXPECT_EQ(gDragLog.back(), "cancel");  // the release finds nothing left to end

    gDragLog.clear();
    gDragStartsAtOnce = true;
    Press({20, 20});
    EXPECT_EQ(FPress->DragState(), kvdsInProcess);
    EXPECT_EQ(gDragLog, (std::vector<std::string>{"begin"}));
    Release({20, 20});
    EXPECT_EQ(gDragLog.back(), "end");
}

TEST_F(kvControlPressTest, WaitingForADragEndsOnReleaseEscapeOrAMoveOutOfTheSquare) {
    // Records the messages that reach the control while the wait runs.
    struct TMessageLog {
        TWndMethod Previous;
        std::vector<UINT> Messages;
        void Proc(TMessage& message) {
            if (message.Msg == WM_LBUTTONUP || message.Msg == WM_KEYDOWN || message.Msg == WM_MOUSEMOVE)
                Messages.push_back(message.Msg);
            Previous(message);
        }
    } log{FPress->WindowProc, {}};
    FPress->WindowProc = TWndMethod::Of<&TMessageLog::Proc>(&log);
    const POINT centre = FPress->ClientToScreen(POINT{75, 75});
    const Integer away = 2 * Mouse->DragThreshold;
    struct TCase {
        UINT Message;
        WPARAM WParam;
        TPoint At;
        TkvDragDetect Expected;
    };
    const TCase cases[] = {
        {WM_LBUTTONUP, 0, {75, 75}, kvddNone},
        {WM_KEYDOWN, VK_ESCAPE, {0, 0}, kvddCancel},
        {WM_MOUSEMOVE, MK_LBUTTON, {75 + away, 75}, kvddDrag},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        SetCursorPos(centre.x, centre.y);
        log.Messages.clear();
        PostMessageW(FPress->Handle(), WM_MOUSEMOVE, MK_LBUTTON, PointToLParam({76, 75}));  // inside the square
        PostMessageW(FPress->Handle(), c.Message, c.WParam, PointToLParam(c.At));
        EXPECT_EQ(WaitForDragStart(FPress->Handle()), c.Expected);
        EXPECT_NE(GetCapture(), FPress->Handle());
        ASSERT_FALSE(log.Messages.empty());
        EXPECT_EQ(log.Messages.back(), c.Message);  // the message that ended the wait was dispatched too
    }
    FPress->WindowProc = log.Previous;
}

// --- Middle-button panning ---

class kvMiddleButtonTest : public kvControlTest {
public:
    // Runs inside the panning loop: moves the mouse below the anchor once.
    void MoveBelow(TObject*) {
        FMover.SetEnabled(false);
        SetCursorPos(FAnchor.x, FAnchor.y + 150);
        PostMessageW(FControl->Handle(), WM_MOUSEMOVE, 0, 0);
    }
    void EscapeAfterThree(TObject*) {
        if (FControl->Scrolls.size() == 3) PostMessageW(FControl->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    }
    void Pressed(TObject*, TMouseButton button, TShiftState, Integer, Integer) {
        if (button == mbLeft) ++FPresses;
    }

protected:
    void SetUp() override {
        kvControlTest::SetUp();
        FControl->RefreshScrollBars();
        FAnchor = FControl->ClientToScreen(POINT{60, 60});
        SetCursorPos(FAnchor.x, FAnchor.y);
        FMover.SetEnabled(false);
        FMover.SetInterval(1);
        FMover.SetOnTimer(TNotifyEvent::Of<&kvMiddleButtonTest::MoveBelow>(this));
        FControl->OnMouseDown = TMouseEvent::Of<&kvMiddleButtonTest::Pressed>(this);
    }
    void MiddleClick() { SendMessageW(FControl->Handle(), WM_MBUTTONDOWN, MK_MBUTTON, PointToLParam({60, 60})); }

    TTimer FMover{nullptr};
    POINT FAnchor{};
    Integer FPresses = 0;
};

TEST_F(kvMiddleButtonTest, MovingBelowTheAnchorScrollsDownUntilEscape) {
    FMover.SetEnabled(true);
    FControl->OnScrolled = TNotifyEvent::Of<&kvMiddleButtonTest::EscapeAfterThree>(this);
    MiddleClick();  // returns when the mode ends
    EXPECT_FALSE(FControl->MiddleButtonScrolling());
    EXPECT_NE(GetCapture(), FControl->Handle());
    ASSERT_GE(FControl->Scrolls.size(), 3u);
    for (const auto& scroll : FControl->Scrolls) {
        EXPECT_EQ(scroll.first, sbVertical);
        EXPECT_EQ(scroll.second, scLineDown);
    }
}

TEST_F(kvMiddleButtonTest, AClickWithoutMovingKeepsTheModeUntilALeftPressWhichIsSwallowed) {
    PostMessageW(FControl->Handle(), WM_MBUTTONUP, 0, PointToLParam({60, 60}));
    PostMessageW(FControl->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({60, 60}));
    MiddleClick();
    EXPECT_FALSE(FControl->MiddleButtonScrolling());
    EXPECT_EQ(FPresses, 0);
    EXPECT_TRUE(FControl->Scrolls.empty());
    MSG pending;
    EXPECT_FALSE(PeekMessageW(&pending, FControl->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
}

// --- Mouse tracking and the settings controller ---

struct TTrackedCaller : IkvMouseTrackingCaller {
    Integer Left = 0;
    void MouseLeft() override { ++Left; }
};

// Pumps messages until the caller heard that the mouse left (a deadline guards a failure).
bool WaitForLeave(TTrackedCaller& caller) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (caller.Left == 0 && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    return caller.Left == 1;
}

TEST_F(kvControlTest, ATrackedAreaKeepsItsFirstBoundsAndLeavingTheControlAlsoSendsMouseLeave) {
    Integer leaves = 0;
    struct TLeaveCounter {
        Integer* Count;
        void Left(TObject*) { ++*Count; }
    } counter{&leaves};
    FControl->OnMouseLeave = TNotifyEvent::Of<&TLeaveCounter::Left>(&counter);
    const POINT origin = FControl->ClientToScreen(POINT{0, 0});

    // A second call for the same caller does not replace the area.
    TTrackedCaller caller;
    SetCursorPos(origin.x + 10, origin.y + 10);
    BeginMouseTracking(FControl, {0, 0, 20, 20}, &caller);
    BeginMouseTracking(FControl, {40, 40, 60, 60}, &caller);
    SetCursorPos(origin.x + 50, origin.y + 50);  // outside the first area, inside the control
    EXPECT_TRUE(WaitForLeave(caller));
    EXPECT_FALSE(IsMouseTracking(&caller));
    EXPECT_EQ(leaves, 0);  // still over the control: no mouse leave

    TTrackedCaller whole;
    BeginMouseTracking(FControl, {0, 0, 20, 20}, &whole);
    SetCursorPos(origin.x - 30, origin.y - 30);
    EXPECT_TRUE(WaitForLeave(whole));
    EXPECT_EQ(leaves, 1);
}

TEST(kvMouseTracking, WatchesLeftRunningWhenTheUnitEndsAreDroppedQuietly) {
    POINT cursor;
    GetCursorPos(&cursor);
    TTrackedCaller caller;
    BeginMouseTracking(nullptr, {cursor.x - 50, cursor.y - 50, cursor.x + 50, cursor.y + 50}, &caller);
    ASSERT_TRUE(IsMouseTracking(&caller));
    EXPECT_NO_THROW(FinishKvControls());
    StartKvControls();
    EXPECT_FALSE(IsMouseTracking(&caller));
    EXPECT_EQ(caller.Left, 0);
}

// The library's cursors are loaded at first use: each id still answers its own cursor, none the arrow.
TEST(kvCursors, EveryIdAnswersItsOwnCursor) {
    std::set<HCURSOR> seen;
    for (TCursor id = crkvDragCopy; id <= crkvDrag; ++id) {
        HCURSOR cursor = Screen->Cursors(id);
        EXPECT_NE(cursor, nullptr) << id;
        EXPECT_NE(cursor, LoadCursorW(nullptr, IDC_ARROW)) << id;
        EXPECT_EQ(Screen->Cursors(id), cursor) << id;
        seen.insert(cursor);
    }
    EXPECT_EQ(seen.size(), size_t(crkvDrag - crkvDragCopy + 1));
}

TEST_F(kvControlTest, TheSettingsControllerPassesNonClientMetricsChangesToItsControls) {
    std::vector<UINT> received;
    struct TMetricsLog {
        TWndMethod Previous;
        std::vector<UINT>* Received;
        void Proc(TMessage& message) {
            if (message.Msg == KVM_METRICSCHANGED) Received->push_back(message.Msg);
            Previous(message);
        }
    } log{FControl->WindowProc, &received};
    FControl->WindowProc = TWndMethod::Of<&TMetricsLog::Proc>(&log);
    HWND window = SettingsController()->Window();
    ASSERT_NE(window, nullptr);  // a control with own bars is registered
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_TRUE(received.empty());
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_EQ(received.size(), 1u);
    FControl->WindowProc = log.Previous;
}

}  // namespace
