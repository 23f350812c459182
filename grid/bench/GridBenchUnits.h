// GridBenchUnits.h - the units a benchmark of the string grid starts: the class library's, the cell-text
// engine's and the grid's own.
#pragma once

#include "celltext/CellTextUnits.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/PlatformUnits.h"

inline void StartGridUnits(TUnitList& units) {
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddComCtrlUnits(units);
    AddCellTextUnits(units);
    units.Add("LxGrid", &LxGridInit, &LxGridDone);
    units.Start();
}
