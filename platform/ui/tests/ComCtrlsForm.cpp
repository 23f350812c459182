// The common-control tests' form and fixture.
#include "platform/ui/tests/ComCtrlsForm.h"

#include "platform/rtl/ClassRegistry.h"

HX_COMPONENT_IMPL(TComCtrlsForm)

void TComCtrlsForm::Describe(TClassInfoBuilder& b) {
    b.Field("ProgressBar1", &TComCtrlsForm::ProgressBar1);
    b.Field("TrackBar1", &TComCtrlsForm::TrackBar1);
    b.Field("UpDown1", &TComCtrlsForm::UpDown1);
    b.Field("StatusBar1", &TComCtrlsForm::StatusBar1);
    b.Method<&TComCtrlsForm::TrackBarChange>("TrackBarChange");
    b.Method<&TComCtrlsForm::UpDownChanging>("UpDownChanging");
    b.Method<&TComCtrlsForm::UpDownClick>("UpDownClick");
    b.Method<&TComCtrlsForm::StatusBarDrawPanel>("StatusBarDrawPanel");
}

void TComCtrlsForm::Add(const TObject* sender, const String& event) {
    const auto* component = dynamic_cast<const TComponent*>(sender);
    Log += (component ? component->Name() : String("nil")) + "." + event + ";";
}

void TComCtrlsForm::TrackBarChange(TObject* sender) {
    Add(sender, "OnChange(" + std::to_string(TrackBar1->Position()) + ")");
}

void TComCtrlsForm::UpDownChanging(TObject* sender, bool& allowChange) {
    Add(sender, "OnChanging");
    allowChange = !RefuseUpDown;
}

void TComCtrlsForm::UpDownClick(TObject* sender, TUDBtnType button) {
    Add(sender, String("OnClick(") + (button == btNext ? "next" : "prev") + ")");
}

void TComCtrlsForm::StatusBarDrawPanel(TStatusBar* statusBar, TStatusPanel* panel, const RECT&) {
    Add(statusBar, "OnDrawPanel(" + panel->Text() + ")");
}

void ComCtrlsTest::SetUp() {
    RegisterClasses({TComCtrlsForm::StaticClass(), TProgressBar::StaticClass(), TTrackBar::StaticClass(),
                     TUpDown::StaticClass(), TStatusBar::StaticClass()});
    Form = New<TComCtrlsForm>(nullptr);
    Form->Show();
    Pump();
    Form->Log.clear();
}

void ComCtrlsTest::TearDown() {
    FreeAndNil(Form);
    Pump();
}

void ComCtrlsTest::Post(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(control->Handle(), msg, wParam, lParam);
    Pump();
}

void ComCtrlsTest::ClickAt(TWinControl* control, POINT point) {
    Post(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    Post(control, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}
