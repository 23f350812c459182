// kvPickerUnits.cpp - the picker editors' unit list entries.
#include "editors/controls/kvPickerUnits.h"

#include "editors/controls/kvButton.h"
#include "editors/controls/kvCalendar.h"
#include "editors/controls/kvCheckBox.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/controls/kvSpinEdit.h"
#include "editors/controls/kvTimeEdit.h"

// The editors register their properties classes as they start: check box, spin, time, date.
void AddEditorPickerUnits(TUnitList& units) {
    units.Add("kvButton", &StartKvButton, &FinishKvButton);
    units.Add("kvCheckBox", &StartKvCheckBox, &FinishKvCheckBox);
    units.Add("kvSpinEdit", &StartKvSpinEdit, &FinishKvSpinEdit);
    units.Add("kvTimeEdit", &StartKvTimeEdit, &FinishKvTimeEdit);
    units.Add("kvCalendar", &StartKvCalendar, &FinishKvCalendar);
    units.Add("kvDateEdit", &StartKvDateEdit, &FinishKvDateEdit);
}
