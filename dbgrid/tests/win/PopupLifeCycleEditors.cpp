// The editor library's controls with a popup, for the popup life-cycle test.
#include "dbgrid/tests/win/PopupLifeCycle.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/controls/kvEditorControlUnits.h"
#include "editors/controls/kvPickerUnits.h"
#include "editors/controls/kvPopupEdit.h"
#include "editors/kvEditorUnits.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/UnitList.h"

namespace popuplifecycle {

namespace {

bool KvOpen(TWinControl* c) { return As<TkvCustomDropDownEdit>(c)->IsPopupOpen(); }
String KvValue(TWinControl* c) { return VarToStr(As<TkvCustomDropDownEdit>(c)->EditValue()); }
void KvReadOnly(TWinControl* c) { As<TkvCustomDropDownEdit>(c)->ActiveProperties()->WriteReadOnly(true); }

TUnitList gEditorUnits;

void AddControls(TUnitList& units) {
    AddEditorControlUnits(units);
    AddEditorPickerUnits(units);
}

}  // namespace

void StartEditorUnits() {
    AddEditorUnits(gEditorUnits, &AddControls);
    gEditorUnits.Start();
}

void FinishEditorUnits() { gEditorUnits.Finish(); }

std::vector<TPopupKind> EditorKinds() {
    return {
    {"popup editor",
     [](TStage& s) -> TWinControl* {
         s.HostedHome = new TPanel(s.Owner);
         s.HostedHome->SetParent(s.Form);
         s.HostedHome->SetBounds(200, 150, 150, 100);
         auto* hosted = new TEdit(s.Owner);
         hosted->SetParent(s.HostedHome);
         s.Hosted = hosted;
         auto* edit = Placed<TkvPopupEdit>(s);
         edit->Properties()->WritePopupControl(hosted);
         edit->WriteEditValue(Variant(String("held")));
         return edit;
     },
     PressAltDown, KvOpen, KvValue, KvReadOnly},
    {"editor combo box",
     [](TStage& s) -> TWinControl* {
         auto* combo = Placed<TkvComboBox>(s);
         for (const char* item : {"one", "two", "three"})
             combo->Properties()->Items()->Add(item);
         combo->WriteEditValue(Variant(String("two")));
         return combo;
     },
     PressAltDown, KvOpen, KvValue, KvReadOnly},
    {"editor date editor",
     [](TStage& s) -> TWinControl* {
         auto* date = Placed<TkvDateEdit>(s);
         date->WriteEditValue(Variant(TDateTime(EncodeDate(2025, 6, 15))));
         return date;
     },
     PressAltDown, KvOpen, KvValue, KvReadOnly}
    };
}

}  // namespace popuplifecycle
