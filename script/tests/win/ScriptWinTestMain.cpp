// The class library's units and the script engine's Windows units run for the whole test program, as the
// start-up list runs them in a program.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "script/sq_iwinhost.h"

namespace {

class TScriptEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddScriptUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TScriptEnvironment);

}  // namespace
