// vnSkinUnits.h - the start and finish steps of the skinned-panel library's units: the pixel routines'
// form and the drawing probes are chosen once, and the components become known to form reading.
#pragma once

#include "platform/ui/UnitList.h"

void AddSkinPanelUnits(TUnitList& units);
