// The platform and control units run for the whole grid test program, as a program's start-up list runs them.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"

namespace {

class TGridsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TGridsEnvironment);

}  // namespace
