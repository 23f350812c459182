// The data-aware library's editors with a popup, for the popup life-cycle test.
#include "dbgrid/editors/DBComboBoxGx.h"
#include "dbgrid/tests/win/PopupLifeCycle.h"

namespace popuplifecycle {

std::vector<TPopupKind> DataAwareKinds() {
    return {
    {"data-aware combo box",
     [](TStage& s) -> TWinControl* {
         auto* combo = Placed<TDBComboBoxGx>(s);
         for (const char* item : {"one", "two", "three"})
             combo->Items()->Add(item);
         combo->SetText("two");
         return combo;
     },
     // The button's press opens the list through the same call.
     [](TWinControl* c) { As<TDBComboBoxGx>(c)->OpenDropDown(); },
     [](TWinControl* c) { return As<TDBComboBoxGx>(c)->ListVisible(); },
     [](TWinControl* c) { return c->Text(); }, [](TWinControl* c) { As<TDBComboBoxGx>(c)->SetReadOnlyGx(true); }}
    };
}

}  // namespace popuplifecycle
