// StdCtrls.h - the standard controls' start-up step: it registers their classes, so form resources and
// scripts find them by name. Each control family lives in its own unit (Label.h, Edit.h, ...).
#pragma once

#include "platform/ui/UnitList.h"

void AddStdCtrlsUnits(TUnitList& units);
