// The portable units of the editor library run for the whole test program.
#include <gtest/gtest.h>

#include "editors/kvClasses.h"
#include "editors/kvDateUtils.h"
#include "editors/kvFormats.h"
#include "editors/kvValueTypes.h"

namespace {

class TEditorsCoreEnvironment : public testing::Environment {
public:
    void SetUp() override {
        StartKvClasses();
        StartKvFormats();
        StartKvDateUtils();
        StartKvValueTypes();
    }
    void TearDown() override {
        FinishKvValueTypes();
        FinishKvDateUtils();
        FinishKvFormats();
        FinishKvClasses();
    }
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TEditorsCoreEnvironment);

}  // namespace
