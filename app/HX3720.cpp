// HX3720.cpp - the program's entry point: starts the units in link order, runs the program block and
// finishes the units again. The main window is freed with the application object, when the control
// units finish.
#include "app/uMainForm.h"
#include "app/uProgram.h"
#include "platform/ui/Win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TUnitList units;
    AddProgramUnits(units);
    units.Start();
    const int result = RunProgram(IsOnlyInstance());
    units.Finish();
    return result;
}
