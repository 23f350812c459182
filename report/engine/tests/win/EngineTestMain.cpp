// The class library's, the script engine's, the report's and the engine's units run for the whole test
// program, as the start-up list runs them in a program.
#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "report/engine/pgdReportEngine.h"
#include "report/pgdClass.h"
#include "script/sq_iwinhost.h"
#include "tools/testing/UnitsEnvironment.h"

namespace {

const auto* const gUnits = AddUnitsEnvironment([](TUnitList& units) {
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddScriptUnits(units);
    AddReportUnits(units);
    AddReportEngineUnits(units);
});

}  // namespace
