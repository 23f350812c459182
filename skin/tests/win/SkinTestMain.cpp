// The class library's units and the skinning units run for the whole test program.
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "skin/forms/SkinUnits.h"
#include "tools/testing/UnitsEnvironment.h"

namespace {

const auto* const gUnits = AddUnitsEnvironment([](TUnitList& units) {
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddComCtrlUnits(units);
    AddExtraControlsUnits(units);
    AddSkinUnits(units);
});

}  // namespace
