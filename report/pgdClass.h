// pgdClass.h - the report engine's object model in one include (component base, datasets, views, bands,
// pages, the report) and the start and finish steps of its units.
#pragma once

#include "platform/ui/UnitList.h"
#include "report/pgdBands.h"
#include "report/pgdComponent.h"
#include "report/pgdDataSets.h"
#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdView.h"
#include "report/pgdViews.h"

// Appends the report engine's units to the start-up list (after the class library's and the script
// engine's): texts, help, the object model's lock, dataset list, global variables and class
// registrations, the designer registries, the shared text layout, and the script messages in Chinese.
void AddReportUnits(TUnitList& units);
