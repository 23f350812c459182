// PaintedStart.cpp - the tester program as HX3720.exe starts it, which also tells its starter (the start
// benchmark, tools/startbench) when its main window is first shown with nothing left to paint: the first
// time its message loop finds no message waiting, paint included, with the main window visible.
#include "app/uMainForm.h"
#include "app/uProgram.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"

namespace {

void ReportPainted(void*, TObject*, bool&) {
    static bool reported = false;
    TCustomForm* main = Application->MainForm();
    if (reported || !main || !main->HandleAllocated() || !IsWindowVisible(main->Handle())) return;
    reported = true;
    TellParent(Seconds());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TUnitList units;
    AddProgramUnits(units);
    units.Start();
    Application->OnIdle = TIdleEvent(&ReportPainted, nullptr);
    const int result = RunProgram(IsOnlyInstance());
    units.Finish();
    return result;
}
