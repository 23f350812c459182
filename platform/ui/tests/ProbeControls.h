// Controls and a form that write what happens to them into one event log, for the order tests.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"

// "Edit1.OnEnter;Edit2.OnExit;" - the log the tests compare.
String& EventLog();
void Log(const TObject* sender, const String& event);
String TakeLog();

// Logs the notifications a test switches on, and Loaded.
class TProbeControl : public TCustomControl {
    HX_CLASS(TProbeControl, TCustomControl)
public:
    explicit TProbeControl(TComponent* owner) : TCustomControl(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    void WndProc(TMessage& message) override;
    void Loaded() override;
    void Paint() override {
        if (LogPaint) Log(this, "Paint");
    }

    static bool LogNotifications;
    static bool LogPaint;
    static bool LogMouseTracking;
    bool CancelHints = false;  // answers CM_HINTSHOW with "show nothing"
    String PointHint;          // the hint CM_HINTSHOW gives when set, in place of the control's own
    std::function<void(const TMessage&)> Watch;  // sees every message first, when set
};

class TProbeGraphic : public TGraphicControl {
    HX_CLASS(TProbeGraphic, TGraphicControl)
public:
    explicit TProbeGraphic(TComponent* owner) : TGraphicControl(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    void Loaded() override;
    // Fills its rectangle, so a rendering shows where the parent placed it.
    void Paint() override;
};

class TLogForm : public TForm {
    HX_CLASS(TLogForm, TForm)
public:
    explicit TLogForm(TComponent* owner) : TForm(owner) {}
    ~TLogForm() override;
    static void Describe(TClassInfoBuilder& builder);
    void Loaded() override;

    TProbeControl* Panel1 = nullptr;
    TProbeControl* Edit1 = nullptr;
    TProbeControl* Edit2 = nullptr;
    TProbeControl* Edit3 = nullptr;
    TProbeGraphic* Label1 = nullptr;

    // Switches for the handlers.
    bool RefuseClose = false;
    bool FailExit = false;
    bool FormSwallowsKeys = false;
    TCloseAction Action = caHide;
    static bool* Destroyed;

    void FormCreate(TObject* sender) { Log(sender, "OnCreate"); }
    void FormShow(TObject* sender) { Log(sender, "OnShow"); }
    void FormActivate(TObject* sender) { Log(sender, "OnActivate"); }
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char& key);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void ControlEnter(TObject* sender) { Log(sender, "OnEnter"); }
    void ControlExit(TObject* sender);
    void ControlClick(TObject* sender) { Log(sender, "OnClick"); }
    void ControlDblClick(TObject* sender) { Log(sender, "OnDblClick"); }
    void ControlMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void ControlMouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void ControlKeyDown(TObject* sender, Word& key, TShiftState shift);
    void ControlKeyPress(TObject* sender, char& key);
};

// Registers the probe classes and empties the log; frees the forms a test made.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A form read from its resource, owned by the application.
    TLogForm* MakeForm();
    void Pump() { Application->ProcessMessages(); }
    // Shows a form and pumps until the system has activated it (bounded), so the activation's events
    // cannot land in the middle of a test's log on a busy machine.
    void ShowActive(TCustomForm* form);
    // A message as the system delivers it: through the queue and the application's pre-processing.
    void Post(TWinControl* control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    std::vector<TComponent*> FMade;
};
