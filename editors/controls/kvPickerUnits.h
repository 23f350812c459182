// kvPickerUnits.h - the unit-list entries of the check box, button, calendar and date editors (library
// hx_editpickers). They go in the editor controls' place of AddEditorUnits, after AddEditorControlUnits
// (the date editor stands on the drop-down editor); they finish in reverse.
#pragma once

#include "platform/ui/UnitList.h"

void AddEditorPickerUnits(TUnitList& units);
