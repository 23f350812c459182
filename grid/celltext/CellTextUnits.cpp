// CellTextUnits.cpp - the library's units for the program's start-up list.
#include "grid/celltext/CellTextUnits.h"

#include "grid/celltext/LxGDIP.h"
#include "grid/celltext/LxXPVS.h"
#include "grid/celltext/editors/LsgUniControls.h"
#include "grid/celltext/lsgdd.h"

void AddCellTextUnits(TUnitList& units) {
    units.Add("LxGDIP", &StartGdiplusUnit, &FinishGdiplusUnit);
    units.Add("LxXPVS", &StartXPVSUnit, &FinishXPVSUnit);
    units.Add("lsgdd", &StartLsgddUnit, nullptr);
    units.Add("LsgUni", &StartLsgUniUnit, &FinishLsgUniUnit);
}
