// The extra-control test form and fixture.
#include "platform/ui/tests/ExtTestForm.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"

HX_COMPONENT_IMPL(TExtForm)
HX_COMPONENT_IMPL(TProbeMaskEdit)

namespace {

String& EventLog() {
    static String log;
    return log;
}

}  // namespace

void Log(const TObject* sender, const String& event) {
    const auto* component = dynamic_cast<const TComponent*>(sender);
    EventLog() += (component ? component->Name() : String("?")) + "." + event + ";";
}

String TakeLog() {
    String log;
    log.swap(EventLog());
    return log;
}

void TExtForm::Describe(TClassInfoBuilder& b) {
    b.Field("Side", &TExtForm::Side);
    b.Field("Splitter1", &TExtForm::Splitter1);
    b.Field("Panel1", &TExtForm::Panel1);
    b.Field("Image1", &TExtForm::Image1);
    b.Field("Bevel1", &TExtForm::Bevel1);
    b.Field("Shape1", &TExtForm::Shape1);
    b.Field("PaintBox1", &TExtForm::PaintBox1);
    b.Field("Speed1", &TExtForm::Speed1);
    b.Field("Speed2", &TExtForm::Speed2);
    b.Field("Speed3", &TExtForm::Speed3);
    b.Field("Speed4", &TExtForm::Speed4);
    b.Field("Speed5", &TExtForm::Speed5);
    b.Field("OkBtn", &TExtForm::OkBtn);
    b.Field("CloseBtn", &TExtForm::CloseBtn);
    b.Field("Phone", &TExtForm::Phone);
    b.Field("Time", &TExtForm::Time);
    b.Field("Plain", &TExtForm::Plain);
    b.Method<&TExtForm::SpeedClick>("SpeedClick");
    b.Method<&TExtForm::SplitterMoved>("SplitterMoved");
    b.Method<&TExtForm::PaintBox1Paint>("PaintBox1Paint");
}

void TExtForm::PaintBox1Paint(TObject*) {
    TCanvas* canvas = PaintBox1->Canvas();
    canvas->Brush()->SetColor(clLime);
    canvas->FillRect(PaintBox1->ClientRect());
}

void ExtCtrlsTest::SetUp() {
    RegisterClasses({TProbeMaskEdit::StaticClass(), TExtForm::StaticClass()});
    TakeLog();
}

void ExtCtrlsTest::TearDown() {
    for (TComponent* component : FMade)
        FreeAndNil(component);
    Pump();
}

TExtForm* ExtCtrlsTest::MakeForm() {
    TExtForm* form = New<TExtForm>(nullptr);
    FMade.push_back(form);
    return form;
}

void ExtCtrlsTest::Pump() { Application->ProcessMessages(); }

void ExtCtrlsTest::ShowActive(TCustomForm* form) {
    form->Show();
    const ULONGLONG deadline = GetTickCount64() + 30000;  // activation may be slow; a hang guard only
    do
        Pump();
    while (!form->Active() && GetTickCount64() < deadline);
}

void ExtCtrlsTest::Post(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(control->Handle(), msg, wParam, lParam);
    Pump();
}
