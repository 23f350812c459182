// The class library's units, the editor framework's and the picker editors' run for the whole test program.
#include <gtest/gtest.h>

#include "editors/controls/kvEditorControlUnits.h"
#include "editors/controls/kvPickerUnits.h"
#include "editors/kvEditorUnits.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

void AddControls(TUnitList& units) {
    AddEditorControlUnits(units);
    AddEditorPickerUnits(units);
}

class TPickersEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddEditorUnits(FUnits, &AddControls);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TPickersEnvironment);

}  // namespace
