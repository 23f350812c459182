// The platform, control and data-aware grid units run for the whole test program, as the start-up list
// runs them in a program.
#include <gtest/gtest.h>

#include "dbgrid/columns/GridStyleGx.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TDbGridEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddExtraControlsUnits(FUnits);
        AddComCtrlUnits(FUnits);
        AddDbGridUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TDbGridEnvironment);

}  // namespace
