// The string grid library's drop-down, for the popup life-cycle test.
#include "dbgrid/tests/win/PopupLifeCycle.h"
#include "grid/dropdown/LxCustomGridDropDown.h"

namespace popuplifecycle {

std::vector<TPopupKind> GridKinds() {
    return {
    {"grid drop-down",
     [](TStage& s) -> TWinControl* {
         auto* grid = Placed<TCustomLxGridDropDown>(s);
         grid->SetText("kept");
         return grid;
     },
     PressF4, [](TWinControl* c) { return As<TLxCustomDropDown>(c)->DroppedDown(); },
     [](TWinControl* c) { return As<TLxCustomDropDown>(c)->GetText(); },
     [](TWinControl* c) { As<TLxCustomDropDown>(c)->SetReadOnly(true); }}
    };
}

}  // namespace popuplifecycle
