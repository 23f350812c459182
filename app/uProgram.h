// uProgram.h - the program block: the unit list in link order, and the start-up that follows it (the data
// module and its two connection attempts, the main window, the message loop, the data module freed).
// The entry point in HX3720.cpp only calls these.
#pragma once

#include "platform/ui/UnitList.h"

// The units in link order: the class library's, the component libraries' (serial port, cell text, string grid,
// editor framework and controls, window skinning, skinned panels, buttons, data-aware grid, script engine,
// report and its engine), the program's own.
void AddProgramUnits(TUnitList& units);
// Runs the program once the units have started; answers the exit code. As a second instance (onlyInstance
// false: another one held the single-instance mutex when the units started) it returns at once. Without a
// database it shows the two failure messages and returns without making a window.
int RunProgram(bool onlyInstance);
