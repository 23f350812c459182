// kvPickerUnits.cpp - the picker editors' unit list entries.
#include "editors/controls/kvPickerUnits.h"

#include "editors/controls/kvButton.h"
#include "editors/controls/kvCalendar.h"
#include "editors/controls/kvCheckBox.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/controls/kvSpinEdit.h"

void AddEditorPickerUnits(TUnitList& units) {
    units.Add("kvButton", &StartKvButton, &FinishKvButton);
    units.Add("kvCalendar", &StartKvCalendar, &FinishKvCalendar);
    units.Add("kvCheckBox", &StartKvCheckBox, &FinishKvCheckBox);
    units.Add("kvDateEdit", &StartKvDateEdit, &FinishKvDateEdit);
    units.Add("kvSpinEdit", &StartKvSpinEdit, &FinishKvSpinEdit);
}
