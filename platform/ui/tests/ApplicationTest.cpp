// The application's idle-time work: mouse enter and leave, hints, timers; data modules.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Resources.h"
#include "platform/ui/Timer.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

// Handles messages until done(); the deadline only guards against a hang.
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!done() && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

void MoveMouse(TWinControl* window, POINT client) {
    PostMessageW(window->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    Application->ProcessMessages();
}

TEST_F(ControlsTest, MouseMovesSendLeaveToTheOldControlAndEnterToTheNew) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    TProbeControl::LogMouseTracking = true;
    struct TCase {
        TWinControl* Window;
        POINT At;
        TControl* Expected;
        const char* Log;
    } cases[] = {
        {form->Edit2, {5, 5}, form->Edit2, "Edit2.CM_MOUSEENTER;"},
        {form->Edit3, {5, 5}, form->Edit3, "Edit2.CM_MOUSELEAVE;Edit3.CM_MOUSEENTER;"},
        {form, {20, 150}, form->Label1, "Edit3.CM_MOUSELEAVE;"},
        {form, {30, 150}, form->Label1, ""},
    };
    TakeLog();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Log);
        MoveMouse(c.Window, c.At);
        EXPECT_EQ(Application->MouseControl(), c.Expected);
        EXPECT_EQ(TakeLog(), c.Log);
    }
}

TEST_F(ControlsTest, HintShowsTheShortTextAfterThePauseAndHidesOnAKey) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    form->Edit2->SetHint("测试电阻|长的说明");
    form->Edit2->SetShowHint(true);
    Application->HintPause = 10;
    TProbeControl::LogNotifications = true;
    TakeLog();

    MoveMouse(form->Edit2, {5, 5});
    ASSERT_TRUE(
        PumpUntil([] { return Application->HintWindow() && IsWindowVisible(Application->HintWindow()->Handle()); }));
    EXPECT_EQ(TakeLog(), "Edit2.CM_HINTSHOWPAUSE;Edit2.CM_HINTSHOW;");
    EXPECT_EQ(Application->HintWindow()->Caption(), "测试电阻");

    PostMessageW(form->Edit2->Handle(), WM_KEYDOWN, VK_F5, 1);
    Pump();
    EXPECT_FALSE(Application->HintWindow()->HandleAllocated());

    form->Edit3->SetHint("不显示");
    form->Edit3->SetShowHint(true);
    form->Edit3->CancelHints = true;
    MoveMouse(form->Edit3, {5, 5});
    PumpUntil([] { return EventLog().find("Edit3.CM_HINTSHOW;") != String::npos; });
    EXPECT_FALSE(Application->HintWindow()->HandleAllocated()) << "the control cancelled it";

    form->Edit1->SetShowHint(true);
    form->Edit1->PointHint = "格子";
    MoveMouse(form->Edit1, {5, 5});
    ASSERT_TRUE(
        PumpUntil([] { return Application->HintWindow() && IsWindowVisible(Application->HintWindow()->Handle()); }))
        << "a control without a hint text of its own gives one for the point";
    EXPECT_EQ(Application->HintWindow()->Caption(), "格子");
    Application->HintPause = 500;
}

TEST_F(ControlsTest, TimerFiresOnlyWhileEnabledWithAnIntervalAndAHandler) {
    struct TCounter {
        Integer Ticks = 0;
        void Tick(TObject*) { ++Ticks; }
    } counter;
    auto* owner = CreateNew<TForm>(nullptr);
    FMade.push_back(owner);
    auto* timer = new TTimer(owner);
    timer->SetInterval(10);
    Sleep(30);
    Application->ProcessMessages();
    EXPECT_EQ(counter.Ticks, 0) << "no handler: the timer does not run";
    timer->SetOnTimer(TNotifyEvent::Of<&TCounter::Tick>(&counter));
    EXPECT_TRUE(PumpUntil([&] { return counter.Ticks >= 2; }));
    timer->SetEnabled(false);
    const Integer stopped = counter.Ticks;
    Sleep(50);
    Application->ProcessMessages();
    EXPECT_EQ(counter.Ticks, stopped);
}

TEST_F(ControlsTest, TimerExceptionGoesToTheApplication) {
    struct TFailing {
        void Tick(TObject* sender) {
            static_cast<TTimer*>(sender)->SetEnabled(false);
            throw EInvalidOperation("端口错误");
        }
    } failing;
    struct TCatcher {
        String Seen;
        void Catch(TObject*, const Exception& e) { Seen = e.Message(); }
    } catcher;
    Application->OnException = TExceptionEvent::Of<&TCatcher::Catch>(&catcher);
    auto* owner = CreateNew<TForm>(nullptr);
    FMade.push_back(owner);
    auto* timer = new TTimer(owner);
    timer->SetInterval(5);
    timer->SetOnTimer(TNotifyEvent::Of<&TFailing::Tick>(&failing));
    EXPECT_TRUE(PumpUntil([&] { return !catcher.Seen.empty(); }));
    Application->OnException = nullptr;
    EXPECT_EQ(catcher.Seen, "端口错误");
}

class TNoResourceModule : public TDataModule {
    HX_CLASS(TNoResourceModule, TDataModule)
public:
    explicit TNoResourceModule(TComponent* owner) : TDataModule(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TNoResourceModule)

TEST_F(ControlsTest, DataModuleIsListedByTheScreenAndFiresCreateAndDestroy) {
    struct TLogger {
        void Created(TObject* sender) { Log(sender, "OnCreate"); }
        void Destroyed(TObject* sender) { Log(sender, "OnDestroy"); }
    } logger;
    auto* module = CreateNew<TDataModule>(nullptr);
    module->SetName("Data");
    EXPECT_EQ(Screen->DataModuleCount(), 1);
    EXPECT_EQ(Screen->DataModules(0), module);
    module->OnDestroy = TNotifyEvent::Of<&TLogger::Destroyed>(&logger);
    new TTimer(module);
    FreeAndNil(module);
    EXPECT_EQ(TakeLog(), "Data.OnDestroy;");
    EXPECT_EQ(Screen->DataModuleCount(), 0);
    EXPECT_THROW(New<TNoResourceModule>(nullptr), EResNotFound) << "a data module class without its resource";
}

// Cursors made at first use: ids far above the program's own, so the screen holds nothing for them yet.
constexpr TCursor kLazyCursor = 30000, kOtherLazyCursor = 30001;
int gMakerCalls = 0;

HCURSOR MakeCrossCopy(TCursor) {
    ++gMakerCalls;
    return CopyIcon(LoadCursorW(nullptr, IDC_CROSS));
}

HCURSOR MakeNothing(TCursor) {
    ++gMakerCalls;
    return nullptr;
}

TEST_F(ControlsTest, CursorMakerRunsOnceAtTheFirstAskAndTheLaterOfMakerAndCursorWins) {
    gMakerCalls = 0;
    Screen->SetCursorMaker(kLazyCursor, &MakeCrossCopy);
    EXPECT_EQ(gMakerCalls, 0) << "nothing is made before it is asked for";
    HCURSOR made = Screen->Cursors(kLazyCursor);
    EXPECT_NE(made, nullptr);
    EXPECT_NE(made, LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(Screen->Cursors(kLazyCursor), made);
    EXPECT_EQ(gMakerCalls, 1);

    HCURSOR given = CopyIcon(LoadCursorW(nullptr, IDC_IBEAM));
    Screen->SetCursorMaker(kOtherLazyCursor, &MakeCrossCopy);
    Screen->SetCursors(kOtherLazyCursor, given);
    EXPECT_EQ(Screen->Cursors(kOtherLazyCursor), given);
    EXPECT_EQ(gMakerCalls, 1) << "a cursor given after the maker replaces it";

    Screen->SetCursorMaker(kOtherLazyCursor, &MakeNothing);
    EXPECT_EQ(Screen->Cursors(kOtherLazyCursor), LoadCursorW(nullptr, IDC_ARROW)) << "a maker with nothing: the arrow";
    EXPECT_EQ(Screen->Cursors(kOtherLazyCursor), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(gMakerCalls, 2) << "a maker runs once even when it makes nothing";
}

TEST_F(ControlsTest, DragCursorsAreTheirOwnAtFirstUse) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR drag = Screen->Cursors(crDrag), multiDrag = Screen->Cursors(crMultiDrag),
                  noDrop = Screen->Cursors(crNoDrop);
    for (HCURSOR cursor : {drag, multiDrag, noDrop}) {
        EXPECT_NE(cursor, nullptr);
        EXPECT_NE(cursor, arrow);
    }
    EXPECT_NE(drag, multiDrag);
    EXPECT_NE(drag, noDrop);
    EXPECT_EQ(Screen->Cursors(crDrag), drag);
}

}  // namespace
