// The control units, the standard controls' and the extra controls' units run for the whole test program.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TExtCtrlsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddExtraControlsUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TExtCtrlsEnvironment);

}  // namespace
