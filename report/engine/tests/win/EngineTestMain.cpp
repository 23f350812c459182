// The class library's, the script engine's, the report's and the engine's units run for the whole test
// program, as the start-up list runs them in a program.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "report/engine/pgdReportEngine.h"
#include "report/pgdClass.h"
#include "script/sq_iwinhost.h"

namespace {

class TEngineEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddScriptUnits(FUnits);
        AddReportUnits(FUnits);
        AddReportEngineUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TEngineEnvironment);

}  // namespace
