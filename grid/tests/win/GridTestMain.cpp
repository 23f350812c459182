// The platform, control and cell-text units and the grid unit run for the whole grid test program, as a program's
// start-up list runs them.
#include <gtest/gtest.h>

#include "celltext/CellTextUnits.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/PlatformUnits.h"

namespace {

class TGridEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddComCtrlUnits(FUnits);
        AddCellTextUnits(FUnits);
        FUnits.Add("LxGrid", &LxGridInit, &LxGridDone);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TGridEnvironment);

}  // namespace
