// Progress bar, track bar and up-down: stored settings reach the window (also a remade one), the
// positions the program and the user set, and the events in order.
#include <functional>

#include "platform/ui/tests/ComCtrlsForm.h"

namespace {

struct TWindowFact {
    const char* Name;
    std::function<LRESULT(TComCtrlsForm*)> Ask;
    LRESULT Expected;
};

LRESULT Send(TWinControl* control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(control->Handle(), msg, wParam, lParam);
}

LRESULT Style(TWinControl* control) { return GetWindowLongW(control->Handle(), GWL_STYLE); }

const TWindowFact kStoredFacts[] = {
    {"progress low", [](TComCtrlsForm* f) { return Send(f->ProgressBar1, PBM_GETRANGE, TRUE); }, 10},
    {"progress high", [](TComCtrlsForm* f) { return Send(f->ProgressBar1, PBM_GETRANGE, FALSE); }, 200},
    {"progress position", [](TComCtrlsForm* f) { return Send(f->ProgressBar1, PBM_GETPOS); }, 150},
    {"progress step", [](TComCtrlsForm* f) { return Send(f->ProgressBar1, PBM_GETSTEP); }, 25},
    {"progress smooth", [](TComCtrlsForm* f) { return Style(f->ProgressBar1) & PBS_SMOOTH; }, PBS_SMOOTH},
    {"track min", [](TComCtrlsForm* f) { return Send(f->TrackBar1, TBM_GETRANGEMIN); }, 0},
    {"track max", [](TComCtrlsForm* f) { return Send(f->TrackBar1, TBM_GETRANGEMAX); }, 20},
    {"track position", [](TComCtrlsForm* f) { return Send(f->TrackBar1, TBM_GETPOS); }, 4},
    {"track page", [](TComCtrlsForm* f) { return Send(f->TrackBar1, TBM_GETPAGESIZE); }, 5},
    {"track line", [](TComCtrlsForm* f) { return Send(f->TrackBar1, TBM_GETLINESIZE); }, 2},
    {"track ticks", [](TComCtrlsForm* f) { return Style(f->TrackBar1) & TBS_AUTOTICKS; }, TBS_AUTOTICKS},
    {"updown position", [](TComCtrlsForm* f) { return Send(f->UpDown1, UDM_GETPOS32); }, -3},
    {"updown range",
     [](TComCtrlsForm* f) {
         int low = 0, high = 0;
         Send(f->UpDown1, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
         return LRESULT(low * 1000 + high);
     },
     -5 * 1000 + 5},
    {"updown increment",
     [](TComCtrlsForm* f) {
         UDACCEL accel{};
         Send(f->UpDown1, UDM_GETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
         return LRESULT(accel.nInc);
     },
     2},
};

void CheckRangeFacts(TComCtrlsForm* form) {
    for (const TWindowFact& fact : kStoredFacts) {
        SCOPED_TRACE(fact.Name);
        EXPECT_EQ(fact.Ask(form), fact.Expected);
    }
}

}  // namespace

// The description gives the progress bar's and the up-down's positions before their limits.
TEST_F(ComCtrlsTest, RangeSettingsFromTheDescriptionReachTheWindowAndSurviveItsRemaking) {
    CheckRangeFacts(Form);
    for (TWinControl* control : {static_cast<TWinControl*>(Form->ProgressBar1),
                                 static_cast<TWinControl*>(Form->TrackBar1), static_cast<TWinControl*>(Form->UpDown1)})
        control->Perform(CM_RECREATEWND);
    CheckRangeFacts(Form);
}

TEST_F(ComCtrlsTest, ProgressBarStepsTheSameWithAndWithoutAWindow) {
    struct TStep {
        const char* Name;
        std::function<void(TProgressBar*)> Do;
        Integer Expected;
    };
    const TStep steps[] = {
        {"step", [](TProgressBar* p) { p->StepIt(); }, 175},
        {"step by is kept in range", [](TProgressBar* p) { p->StepBy(100); }, 200},
        {"step past the end starts over", [](TProgressBar* p) { p->StepIt(); }, 35},
        {"step by is kept in range at the start", [](TProgressBar* p) { p->StepBy(-50); }, 10},
        {"position is kept in range", [](TProgressBar* p) { p->SetPosition(500); }, 200},
    };
    TProgressBar loose(nullptr);
    loose.SetMin(10);
    loose.SetMax(200);
    loose.SetStep(25);
    loose.SetPosition(150);
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do(Form->ProgressBar1);
        step.Do(&loose);
        EXPECT_EQ(Form->ProgressBar1->Position(), step.Expected);
        EXPECT_EQ(loose.Position(), step.Expected);
    }
}

TEST_F(ComCtrlsTest, TrackBarReportsEveryMoveOnce) {
    Form->TrackBar1->SetFocus();
    Post(Form->TrackBar1, WM_KEYDOWN, VK_RIGHT);
    Post(Form->TrackBar1, WM_KEYUP, VK_RIGHT);
    Form->TrackBar1->SetPosition(30);
    Form->TrackBar1->SetPosition(25);
    Form->TrackBar1->SetMax(12);
    EXPECT_EQ(Form->Log, "TrackBar1.OnChange(6);TrackBar1.OnChange(20);TrackBar1.OnChange(12);");
    EXPECT_EQ(Send(Form->TrackBar1, TBM_GETPOS), 12);
}

TEST_F(ComCtrlsTest, UpDownAsksBeforeEachStepAndReportsItsDirection) {
    RECT client{};
    GetClientRect(Form->UpDown1->Handle(), &client);
    const POINT upper{client.right / 2, client.bottom / 4};
    const POINT lower{client.right / 2, client.bottom * 3 / 4};
    ClickAt(Form->UpDown1, upper);
    EXPECT_EQ(Form->UpDown1->Position(), -1);
    Form->RefuseUpDown = true;
    ClickAt(Form->UpDown1, lower);
    EXPECT_EQ(Form->UpDown1->Position(), -1);
    Form->RefuseUpDown = false;
    ClickAt(Form->UpDown1, lower);
    EXPECT_EQ(Form->UpDown1->Position(), -3);
    EXPECT_EQ(Form->Log,
              "UpDown1.OnChanging;UpDown1.OnClick(next);UpDown1.OnChanging;UpDown1.OnChanging;"
              "UpDown1.OnClick(prev);");
}

TEST_F(ComCtrlsTest, UpDownShowsItsPositionInItsAssociateUntilItGoes) {
    TEdit* edit = Form->Edit1;
    EXPECT_EQ(reinterpret_cast<HWND>(Send(Form->UpDown1, UDM_GETBUDDY)), edit->Handle());
    EXPECT_EQ(edit->Text(), "-3");
    EXPECT_EQ(Form->UpDown1->Top(), edit->Top());  // placed beside it
    Form->UpDown1->SetPosition(4);
    EXPECT_EQ(edit->Text(), "4");
    delete edit;
    Form->Edit1 = nullptr;
    EXPECT_EQ(Form->UpDown1->Associate(), nullptr);
    EXPECT_EQ(Send(Form->UpDown1, UDM_GETBUDDY), 0);
}
