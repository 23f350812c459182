// kvEditorUnits.h - the editor-control framework's entries of the program's unit list, in the order they
// must start (they finish in reverse): base classes; theme binding and theme manager; canvas; Office
// 2003 colours; painters with their resources; look and feel; controls; container and popup hooks; format
// controller and date utilities; text output; edit painting and brush cache; the edit unit (cursor,
// default edit style controller); value types; styles last. Every start is counted, so a unit started
// twice starts once. The editor controls' units (controls/) go between the edit unit and the value types:
// a program that links them passes their adder (AddEditorControlUnits).
#pragma once

#include "platform/ui/UnitList.h"

using TkvUnitAdder = void (*)(TUnitList& units);

void AddEditorUnits(TUnitList& units, TkvUnitAdder addControlUnits = nullptr);
