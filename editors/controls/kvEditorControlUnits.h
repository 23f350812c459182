// kvEditorControlUnits.h - the editor controls' entries of the program's unit list. AddEditorUnits
// (editors/kvEditorUnits.h) puts them between the edit unit and the value types; each registers its
// properties classes with the registry of editor properties and its editor classes with streaming.
#pragma once

#include "platform/ui/UnitList.h"

void AddEditorControlUnits(TUnitList& units);
