// pgdReportEngine.h - the start and finish steps of the report engine's building, prepared-pages, printer
// and preview units.
#pragma once

#include "platform/ui/UnitList.h"

// Appends the units after the report's (AddReportUnits): the engine and the prepared pages become what every
// new report makes, the printer list serves printer selection and page defaults.
void AddReportEngineUnits(TUnitList& units);
