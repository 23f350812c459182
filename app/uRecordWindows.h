// uRecordWindows.h - the start-up unit of the record windows: registers the classes their form resources
// name and hands the main window the operations that show them. The windows are their own units.
#pragma once

#include "platform/ui/UnitList.h"

void AddRecordWindowsUnit(TUnitList& units);
