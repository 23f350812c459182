// kvPickerUnits.h - the unit-list entries of the check box, button, clock and calendar editors (library
// hx_editpickers). Programs add them after the framework's (AddEditorUnits); they finish in reverse.
#pragma once

#include "platform/ui/UnitList.h"

void AddEditorPickerUnits(TUnitList& units);
