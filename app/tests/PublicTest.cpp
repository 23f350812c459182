#include "app/uPublic.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"

namespace {

TEST(Public, RightChars) {
    struct {
        const char* text;
        Integer n;
        const char* right;
    } cases[] = {{"ABC", 5, "ABC"}, {"ABCDE", 2, "DE"}, {"ABC", 0, ""}, {"ABC", -1, ""}, {"", 3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RightChars(c.text, c.n), c.right);
    }
}

TEST(Public, ExportFileStampPadsEveryPart) {
    EXPECT_EQ(ExportFileStamp(EncodeDate(2008, 5, 13) + EncodeTime(14, 25, 7, 0)), "08-05-13 14-25-07");
    EXPECT_EQ(ExportFileStamp(EncodeDate(2100, 1, 2) + EncodeTime(3, 4, 5, 999)), "00-01-02 03-04-05");
}

// A fake clock that advances 7 ms on every pumped message.
UInt64 gTicks = 0;
int gPumps = 0;
UInt64 FakeTicks() { return gTicks; }
void FakePump() {
    ++gPumps;
    gTicks += 7;
}

class DelayTest : public testing::Test {
protected:
    void SetUp() override {
        gTicks = 0xFFFFFFF0;  // just before a 32-bit tick count would wrap
        gPumps = 0;
        SetDelayServices({FakeTicks, FakePump});
    }
    void TearDown() override { SetDelayServices(DefaultDelayServices()); }
};

TEST_F(DelayTest, PumpsUntilTheTimeHasPassed) {
    Delay(0);
    EXPECT_EQ(gPumps, 0);
    Delay(30);
    EXPECT_EQ(gPumps, 5);  // 35 ms >= 30 after five pumps
}

// The default clock: the wait returns, and not before its time has passed on that clock.
TEST(Public, DelayWithTheRealClockWaitsItsTime) {
    const TDelayServices clock = DefaultDelayServices();
    const UInt64 start = clock.TickCount();
    Delay(20);
    EXPECT_GE(clock.TickCount() - start, 20u);
}

}  // namespace
