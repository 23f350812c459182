// ExtraControls.h - the extra controls' start-up step: it registers the classes of ExtCtrls, Buttons and
// Mask, so form resources and scripts find them by name. The controls live in those units.
#pragma once

#include "platform/ui/UnitList.h"

void AddExtraControlsUnits(TUnitList& units);
