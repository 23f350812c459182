// The program's units run for the whole test program as the start-up list runs them, with a fresh
// database in a folder of its own that stands for the program's folder, and the data module connected to it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/AppWindowsTest.h"
#include "app/uDM.h"
#include "app/uProgram.h"
#include "app/uTesterDatabase.h"
#include "platform/rtl/FilePath.h"
#include "platform/ui/Application.h"

namespace {

class TAppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddProgramUnits(FUnits);
        FUnits.Start();
        Application->Initialize();
        FFolder = std::make_unique<TTempFolder>("hx-app");
        CreateTesterDatabase(FileNameOf(*FFolder / "data" / "HX3720.db"), false);
        TDM::SetProgramFolder(FileNameOf(FFolder->Path()) + "\\");
        DM = new TDM(Application);
    }
    void TearDown() override {
        FreeAndNil(DM);
        TDM::SetProgramFolder(String());
        FUnits.Finish();
        FFolder.reset();
    }

private:
    TUnitList FUnits;
    std::unique_ptr<TTempFolder> FFolder;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TAppEnvironment);

}  // namespace
