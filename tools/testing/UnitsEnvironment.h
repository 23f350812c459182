// UnitsEnvironment.h - a window test program's unit list as a test environment: the units a function adds
// start before the first test and finish after the last. A test program registers it once:
//   const auto* const gUnits = AddUnitsEnvironment([](TUnitList& units) { AddPlatformUnits(units); ... });
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/UnitList.h"

class TUnitsEnvironment : public testing::Environment {
public:
    using TAddUnits = void (*)(TUnitList& units);

    explicit TUnitsEnvironment(TAddUnits addUnits) : FAddUnits(addUnits) {}
    void SetUp() override {
        FAddUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TAddUnits FAddUnits;
    TUnitList FUnits;
};

inline testing::Environment* AddUnitsEnvironment(TUnitsEnvironment::TAddUnits addUnits) {
    return testing::AddGlobalTestEnvironment(new TUnitsEnvironment(addUnits));
}
