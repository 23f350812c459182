// Start in order, finish in reverse, and what happens when a step fails.
#include "platform/ui/UnitList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

String gLog;
bool gFailStart = false;
bool gFailFinish = false;

void StartA() { gLog += "+A"; }
void FinishA() { gLog += "-A"; }
void StartB() { gLog += "+B"; }
void FinishB() {
    gLog += "-B";
    if (gFailFinish) throw std::runtime_error("B");
}
void StartC() {
    if (gFailStart) throw std::runtime_error("C");
    gLog += "+C";
}
void FinishC() { gLog += "-C"; }

class UnitListTest : public testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        gFailStart = gFailFinish = false;
        FList.Add("A", &StartA, &FinishA);
        FList.Add("B", &StartB, &FinishB);
        FList.Add("none", nullptr, nullptr);
        FList.Add("C", &StartC, &FinishC);
    }
    TUnitList FList;
};

TEST_F(UnitListTest, StartsInOrderAndFinishesInReverseOnce) {
    FList.Start();
    FList.Start();
    EXPECT_TRUE(FList.Started());
    FList.Finish();
    FList.Finish();
    EXPECT_EQ(gLog, "+A+B+C-C-B-A");
    EXPECT_FALSE(FList.Started());
}

TEST_F(UnitListTest, AFailingStartFinishesWhatHadStarted) {
    gFailStart = true;
    EXPECT_THROW(FList.Start(), std::runtime_error);
    EXPECT_EQ(gLog, "+A+B-B-A");
    EXPECT_FALSE(FList.Started());
}

TEST_F(UnitListTest, AFailingFinishStillFinishesTheRestAndReportsTheFailure) {
    FList.Start();
    gFailFinish = true;
    EXPECT_THROW(FList.Finish(), std::runtime_error);
    EXPECT_EQ(gLog, "+A+B+C-C-B-A");
    EXPECT_FALSE(FList.Started());
}

}  // namespace
