// The platform, control and common-control units run for the whole test program, as the start-up list
// runs them in a program.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/PlatformUnits.h"

namespace {

class TComCtrlsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddComCtrlUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TComCtrlsEnvironment);

}  // namespace
