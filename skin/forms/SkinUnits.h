// SkinUnits.h - the window-skinning units in the program's start-up list: the skin store and the skin data
// become known to form reading, the shared work bitmap is made; at the end the skin manager (with its
// hook) goes first, then the work bitmap.
#pragma once

#include "platform/ui/UnitList.h"

void AddSkinUnits(TUnitList& units);
