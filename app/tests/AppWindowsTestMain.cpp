// The program's units run for the whole test program as the start-up list runs them, with a fresh
// database in a folder of its own as the current directory and the data module connected to it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/tests/AppWindowsTest.h"
#include "app/uDM.h"
#include "app/uProgram.h"
#include "platform/ui/Application.h"
#include "tools/dbcreate/TesterDatabase.h"

namespace {

class TAppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AddProgramUnits(FUnits);
        FUnits.Start();
        Application->Initialize();
        FFolder = std::make_unique<TTempFolder>("hx-app");
        std::filesystem::create_directories(*FFolder / "data");
        std::filesystem::current_path(FFolder->Path());
        CreateTesterDatabase("data/HX3720.db", false);
        DM = new TDM(Application);
    }
    void TearDown() override {
        FreeAndNil(DM);
        std::filesystem::current_path(FFolder->Path().parent_path());
        FUnits.Finish();
        FFolder.reset();
    }

private:
    TUnitList FUnits;
    std::unique_ptr<TTempFolder> FFolder;
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TAppEnvironment);

}  // namespace
