// kvEditorControlUnits.cpp - the editor controls' unit list entries.
#include "editors/controls/kvEditorControlUnits.h"

#include "editors/controls/kvCurrencyEdit.h"
#include "editors/controls/kvDropDownEdit.h"
#include "editors/controls/kvMaskEdit.h"
#include "editors/controls/kvTextEdit.h"

void AddEditorControlUnits(TUnitList& units) {
    // The properties classes register in this order: text, currency, mask, combo box, popup.
    units.Add("kvTextEdit", &StartKvTextEdit, &FinishKvTextEdit);
    units.Add("kvCurrencyEdit", &StartKvCurrencyEdit, &FinishKvCurrencyEdit);
    units.Add("kvMaskEdit", &StartKvMaskEdit, &FinishKvMaskEdit);
    units.Add("kvDropDownEdit", &StartKvDropDownEdit, &FinishKvDropDownEdit);
}
