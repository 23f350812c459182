// The class library's control units and the cell-text library's units run for the whole window test program;
// the rich-text label's class is registered for form resources.
#include "celltext/CellTextUnits.h"
#include "celltext/rtflabel.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "tools/testing/UnitsEnvironment.h"

namespace {

const auto* const gUnits = AddUnitsEnvironment([](TUnitList& units) {
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddComCtrlUnits(units);
    AddExtraControlsUnits(units);
    AddCellTextUnits(units);
    units.Add("RTFLabelRegistration", &RegisterRTFLabel, nullptr);  // after the units it needs
});

}  // namespace
