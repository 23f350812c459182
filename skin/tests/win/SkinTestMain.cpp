// The class library's units and the skinning units run for the whole test program.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "skin/forms/SkinUnits.h"

namespace {

class TSkinEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddComCtrlUnits(FUnits);
        AddExtraControlsUnits(FUnits);
        AddSkinUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TSkinEnvironment);

}  // namespace
