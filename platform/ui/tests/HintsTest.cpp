// The application's last say over a hint (OnShowHint), a hint shown at once (ActivateHint) and the cursor
// rectangle a control narrows (in its client coordinates).
#include <gtest/gtest.h>

#include "platform/ui/tests/ProbeControls.h"

namespace {

struct THintLog {
    bool CanShow = true;
    RECT CursorRect{};
    void ShowHint(String& hintStr, bool& canShow, THintInfo& info) {
        Log(info.HintControl, "OnShowHint(" + hintStr + ")");
        hintStr += "!";
        canShow = CanShow;
    }
    void Narrow(String&, bool&, THintInfo& info) { info.CursorRect = CursorRect; }
};

// Puts the application's hint settings back however a test ends.
struct THintSettingsScope {
    ~THintSettingsScope() {
        Application->OnShowHint = nullptr;
        Application->HintPause = 500;
        Application->CancelHint();
    }
};

bool HintShowing() {
    THintWindow* hint = Application->HintWindow();
    return hint && hint->HandleAllocated() && IsWindowVisible(hint->Handle());
}

TEST_F(ControlsTest, ActivateHintShowsAtOnceWhatOnShowHintLeaves) {
    TLogForm* form = MakeForm();
    ShowActive(form);
    form->Edit2->SetHint("测试电阻|长的说明");
    form->Edit2->SetShowHint(true);
    THintLog handlers;
    THintSettingsScope restore;
    Application->OnShowHint = TShowHintEvent::Of<&THintLog::ShowHint>(&handlers);
    const POINT over = form->Edit2->ClientToScreen(POINT{5, 5});
    struct TCase {
        bool CanShow;
        bool Shown;
    } cases[] = {{true, true}, {false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CanShow);
        handlers.CanShow = c.CanShow;
        TakeLog();
        Application->ActivateHint(over);
        EXPECT_EQ(TakeLog(), "Edit2.OnShowHint(测试电阻);");
        EXPECT_EQ(HintShowing(), c.Shown);
        if (c.Shown) {
            EXPECT_EQ(Application->HintWindow()->Caption(), "测试电阻!");
        }
        Application->CancelHint();
    }
    form->Edit2->SetShowHint(false);
    Application->ActivateHint(over);
    EXPECT_FALSE(HintShowing()) << "a control that shows no hints";
}

TEST_F(ControlsTest, LeavingTheCursorRectangleTheControlGaveHidesTheHint) {
    TLogForm* form = MakeForm();
    ShowActive(form);
    form->Edit2->SetHint("测试电阻");
    form->Edit2->SetShowHint(true);
    THintLog handlers;
    handlers.CursorRect = RECT{0, 0, 20, 10};
    THintSettingsScope restore;
    Application->OnShowHint = TShowHintEvent::Of<&THintLog::Narrow>(&handlers);
    Application->HintPause = 5000;
    struct TCase {
        POINT To;
        bool Shown;
    } cases[] = {{{15, 8}, true}, {{30, 8}, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.To.x);
        Application->ActivateHint(form->Edit2->ClientToScreen(POINT{2, 2}));
        ASSERT_TRUE(HintShowing());
        PostMessageW(form->Edit2->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(c.To.x, c.To.y));
        Pump();
        EXPECT_EQ(HintShowing(), c.Shown);
        Application->CancelHint();
    }
}

TEST_F(ControlsTest, AControlUnderTheMouseIsForgottenWhenFreedAfterItsHintWasCancelled) {
    TLogForm* form = MakeForm();
    ShowActive(form);
    form->Edit2->SetHint("测试电阻");
    form->Edit2->SetShowHint(true);
    THintSettingsScope restore;
    Application->HintPause = 5000;
    PostMessageW(form->Edit2->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Pump();
    ASSERT_EQ(Application->MouseControl(), form->Edit2);
    Application->CancelHint();
    delete form->Edit2;
    form->Edit2 = nullptr;
    EXPECT_EQ(Application->MouseControl(), nullptr);
}

}  // namespace
