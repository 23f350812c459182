// PlatformUnits.h - the class library's own entries of the program's unit list, in the order they must
// start: the services take over the run-time's hooks (clock, locale text routines and format settings,
// program file name, translation settings), then the translation runtime, OLE, the notify window and the
// clipboard. The program appends its libraries' units after these.
#pragma once

#include "platform/ui/UnitList.h"

void AddPlatformUnits(TUnitList& units);

// The first of those steps on its own: points the run-time's hooks at the services, and takes them back.
void StartServices();
void FinishServices();
