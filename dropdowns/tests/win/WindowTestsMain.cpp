// The class library's control units and the cell-text library's units run for the whole window test program.
#include <gtest/gtest.h>

#include "celltext/CellTextUnits.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TDropDownsWindowEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddComCtrlUnits(FUnits);
        AddExtraControlsUnits(FUnits);
        AddCellTextUnits(FUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TDropDownsWindowEnvironment);

}  // namespace
