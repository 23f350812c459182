// The class library's control units and the cell-text library's units run for the whole window test program;
// the rich-text label's class is registered for form resources.
#include <gtest/gtest.h>

#include "grid/celltext/CellTextUnits.h"
#include "grid/celltext/rtflabel.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TCellTextWindowEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddComCtrlUnits(FUnits);
        AddExtraControlsUnits(FUnits);
        AddCellTextUnits(FUnits);
        FUnits.Start();
        RegisterRTFLabel();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TCellTextWindowEnvironment);

}  // namespace
