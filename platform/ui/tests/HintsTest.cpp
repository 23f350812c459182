// The application's last say over a hint (OnShowHint) and a hint shown at once (ActivateHint).
#include <gtest/gtest.h>

#include "platform/ui/tests/ProbeControls.h"

namespace {

struct THintLog {
    bool CanShow = true;
    void ShowHint(String& hintStr, bool& canShow, THintInfo& info) {
        Log(info.HintControl, "OnShowHint(" + hintStr + ")");
        hintStr += "!";
        canShow = CanShow;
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
        if (c.Shown) EXPECT_EQ(Application->HintWindow()->Caption(), "测试电阻!");
        Application->CancelHint();
    }
    Application->OnShowHint = nullptr;
    form->Edit2->SetShowHint(false);
    Application->ActivateHint(over);
    EXPECT_FALSE(HintShowing()) << "a control that shows no hints";
}

}  // namespace
