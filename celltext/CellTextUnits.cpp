// CellTextUnits.cpp - the library's units for the program's start-up list.
#include "celltext/CellTextUnits.h"

#include "celltext/LxGDIP.h"
#include "celltext/LxXPVS.h"
#include "celltext/editors/LsgUniControls.h"
#include "celltext/lsgdd.h"

void AddCellTextUnits(TUnitList& units) {
    units.Add("LxGDIP", &StartGdiplusUnit, &FinishGdiplusUnit);
    units.Add("LxXPVS", &StartXPVSUnit, &FinishXPVSUnit);
    units.Add("lsgdd", &StartLsgddUnit, nullptr);
    units.Add("LsgUni", &StartLsgUniUnit, &FinishLsgUniUnit);
}
