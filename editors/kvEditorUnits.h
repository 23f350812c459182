// kvEditorUnits.h - the editor-control framework's entries of the program's unit list, in the order they
// must start (they finish in reverse): base classes; theme binding and theme manager; canvas; Office
// 2003 colours; painters with their resources; look and feel; scroll bar; format controller and date
// utilities; variants and text output; value types. Every start is counted, so a unit started twice
// starts once.
#pragma once

#include "platform/ui/UnitList.h"

void AddEditorUnits(TUnitList& units);
