// CellTextUnits.h - the start and finish steps of the cell-text library's units, in link order: GDI+ started,
// the theme library loaded, the drag-and-drop switch and formats reset, the wide controls' window-property
// atom added.
#pragma once

#include "platform/ui/UnitList.h"

void AddCellTextUnits(TUnitList& units);
