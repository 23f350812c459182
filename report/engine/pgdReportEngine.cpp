// pgdReportEngine.cpp - the start and finish steps of the engine's units.
#include "report/engine/pgdReportEngine.h"

#include "report/engine/pgdEngine.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/engine/pgdPreview.h"
#include "report/engine/pgdPrintDialog.h"
#include "report/engine/pgdPrinter.h"
#include "report/engine/pgdProgress.h"

void AddReportEngineUnits(TUnitList& units) {
    units.Add("pgdEngine", &StartEngineUnit, nullptr);
    units.Add("pgdPreviewPages", &StartPreviewPagesUnit, nullptr);
    units.Add("pgdPrinter", &StartPrinterUnit, &FinishPrinterUnit);
    units.Add("pgdPreview", &StartPreviewUnit, nullptr);
    units.Add("pgdProgress", &StartProgressUnit, nullptr);
    units.Add("pgdPrintDialog", &StartPrintDialogUnit, nullptr);
}
