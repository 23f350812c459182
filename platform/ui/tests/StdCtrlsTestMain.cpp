// The control units and the standard controls' unit run for the whole test program.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TStdCtrlsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TStdCtrlsEnvironment);

}  // namespace
