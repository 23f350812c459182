// The probe controls and form of the order tests.
#include <gtest/gtest.h>

#include "platform/ui/tests/ProbeControls.h"

HX_COMPONENT_IMPL(TProbeControl)
HX_COMPONENT_IMPL(TProbeGraphic)
HX_COMPONENT_IMPL(TLogForm)

bool TProbeControl::LogNotifications = false;
bool TProbeControl::LogPaint = false;
bool TProbeControl::LogMouseTracking = false;
bool* TLogForm::Destroyed = nullptr;

String& EventLog() {
    static String log;
    return log;
}

void Log(const TObject* sender, const String& event) {
    const auto* component = dynamic_cast<const TComponent*>(sender);
    EventLog() += (component ? component->Name() : String("?")) + "." + event + ";";
}

String TakeLog() {
    String log;
    log.swap(EventLog());
    return log;
}

void TProbeControl::WndProc(TMessage& message) {
    if (Watch) Watch(message);
    if (LogNotifications && message.Msg >= CM_ACTIVATE && message.Msg <= CM_MOUSEWHEEL &&
        message.Msg != CM_MOUSEENTER && message.Msg != CM_MOUSELEAVE)
        Log(this, MessageName(message.Msg));
    if (LogMouseTracking && (message.Msg == CM_MOUSEENTER || message.Msg == CM_MOUSELEAVE))
        Log(this, MessageName(message.Msg));
    if (message.Msg == CM_HINTSHOW && CancelHints) {
        message.Result = 1;
        return;
    }
    if (message.Msg == CM_HINTSHOW && !PointHint.empty())
        reinterpret_cast<THintInfo*>(message.LParam)->HintStr = PointHint;
    TCustomControl::WndProc(message);
}

void TProbeControl::Loaded() {
    TCustomControl::Loaded();
    Log(this, "Loaded");
}

void TProbeGraphic::Loaded() {
    TGraphicControl::Loaded();
    Log(this, "Loaded");
}

void TProbeGraphic::Paint() {
    Canvas()->Brush()->SetColor(clRed);
    RECT r = ClientRect();
    FillRect(Canvas()->Handle(), &r, Canvas()->Brush()->Handle());
}

void TLogForm::Describe(TClassInfoBuilder& b) {
    b.Field("Panel1", &TLogForm::Panel1);
    b.Field("Edit1", &TLogForm::Edit1);
    b.Field("Edit2", &TLogForm::Edit2);
    b.Field("Edit3", &TLogForm::Edit3);
    b.Field("Label1", &TLogForm::Label1);
    b.Method<&TLogForm::FormCreate>("FormCreate");
    b.Method<&TLogForm::FormShow>("FormShow");
    b.Method<&TLogForm::FormActivate>("FormActivate");
    b.Method<&TLogForm::FormKeyDown>("FormKeyDown");
    b.Method<&TLogForm::FormKeyPress>("FormKeyPress");
    b.Method<&TLogForm::FormCloseQuery>("FormCloseQuery");
    b.Method<&TLogForm::FormClose>("FormClose");
    b.Method<&TLogForm::ControlEnter>("ControlEnter");
    b.Method<&TLogForm::ControlExit>("ControlExit");
    b.Method<&TLogForm::ControlClick>("ControlClick");
    b.Method<&TLogForm::ControlDblClick>("ControlDblClick");
    b.Method<&TLogForm::ControlMouseDown>("ControlMouseDown");
    b.Method<&TLogForm::ControlMouseUp>("ControlMouseUp");
    b.Method<&TLogForm::ControlKeyDown>("ControlKeyDown");
    b.Method<&TLogForm::ControlKeyPress>("ControlKeyPress");
}

TLogForm::~TLogForm() {
    if (Destroyed) *Destroyed = true;
}

void TLogForm::Loaded() {
    TForm::Loaded();
    Log(this, "Loaded");
}

void TLogForm::FormKeyDown(TObject* sender, Word& key, TShiftState) {
    Log(sender, "OnKeyDown(" + std::to_string(key) + ")");
    if (FormSwallowsKeys) key = 0;
}

void TLogForm::FormKeyPress(TObject* sender, char& key) {
    Log(sender, "OnKeyPress");
    if (FormSwallowsKeys) key = 0;
}

void TLogForm::ControlKeyDown(TObject* sender, Word& key, TShiftState) {
    Log(sender, "OnKeyDown(" + std::to_string(key) + ")");
}

void TLogForm::ControlKeyPress(TObject* sender, char& key) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(key));
    Log(sender, String("OnKeyPress(") + hex + ")");
}

void TLogForm::FormCloseQuery(TObject* sender, bool& canClose) {
    Log(sender, RefuseClose ? "OnCloseQuery(refused)" : "OnCloseQuery");
    canClose = !RefuseClose;
    RefuseClose = false;
}

void TLogForm::FormClose(TObject* sender, TCloseAction& action) {
    Log(sender, "OnClose");
    action = Action;
}

void TLogForm::ControlExit(TObject* sender) {
    Log(sender, "OnExit");
    if (FailExit) throw EInvalidOperation("the value is not valid");
}

void TLogForm::ControlMouseDown(TObject* sender, TMouseButton, TShiftState shift, Integer x, Integer y) {
    Log(sender, String("OnMouseDown") + ((shift & ShiftBit(ssDouble)) ? "(double)" : ""));
}

void TLogForm::ControlMouseUp(TObject* sender, TMouseButton, TShiftState, Integer, Integer) {
    Log(sender, "OnMouseUp");
}

void ControlsTest::SetUp() {
    RegisterClasses({TProbeControl::StaticClass(), TProbeGraphic::StaticClass(), TLogForm::StaticClass()});
    TakeLog();
}

void ControlsTest::TearDown() {
    for (TComponent* component : FMade)
        FreeAndNil(component);
    TProbeControl::LogNotifications = false;
    TProbeControl::LogPaint = false;
    TProbeControl::LogMouseTracking = false;
    Pump();
}

TLogForm* ControlsTest::MakeForm() {
    TLogForm* form = New<TLogForm>(nullptr);
    FMade.push_back(form);
    return form;
}

void ControlsTest::ShowActive(TCustomForm* form) {
    form->Show();
    const ULONGLONG deadline = GetTickCount64() + 30000;  // activation may be slow; a hang guard only
    do Pump();
    while (!form->Active() && GetTickCount64() < deadline);
}

void ControlsTest::Post(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(control->Handle(), msg, wParam, lParam);
    Pump();
}
