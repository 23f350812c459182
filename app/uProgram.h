// uProgram.h - the program block: the unit list in link order, and the start-up that follows it (the data
// module and its two connection attempts, the main window, the message loop, the data module freed).
// The entry point in HX3720.cpp only calls these.
#pragma once

#include "platform/ui/UnitList.h"

// The class library's units, the serial port's and the main window's, in start order.
void AddProgramUnits(TUnitList& units);
// Runs the program once the units have started; answers the exit code. Without a database it shows the
// two failure messages and returns without making a window.
int RunProgram();
