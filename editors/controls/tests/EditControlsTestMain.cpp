// The class library's units, the editor framework's and the editor controls' run for the whole test program.
#include <gtest/gtest.h>

#include "editors/controls/kvEditorControlUnits.h"
#include "editors/kvEditorUnits.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TEditControlsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddPlatformUnits(FUnits);
        AddControlUnits(FUnits);
        AddStdCtrlsUnits(FUnits);
        AddEditorUnits(FUnits, &AddEditorControlUnits);
        FUnits.Start();
    }
    void TearDown() override { FUnits.Finish(); }

private:
    TUnitList FUnits;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TEditControlsEnvironment);

}  // namespace
