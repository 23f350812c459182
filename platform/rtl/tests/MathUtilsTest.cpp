#include "platform/rtl/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace {

TEST(MathUtils, RoundTiesToEven) {
    struct Case {
        double value;
        Int64 rounded, truncated;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 3},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.4999, 2, 2},
        {-0.5, 0, 0},
        {2.6, 3, 2},
        {-2.6, -3, -2},
        {4503599627370497.0, 4503599627370497, 4503599627370497},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Round(c.value), c.rounded);
        EXPECT_EQ(Trunc(c.value), c.truncated);
    }
    EXPECT_THROW(Round(NAN), EMathError);
    EXPECT_THROW(Trunc(1e19), EMathError);
    EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
    EXPECT_EQ(Int(-2.75), -2.0);
}

TEST(MathUtils, MulDivFollowsTheWindowsRules) {
    struct Case {
        Integer a, b, c, result;
    } cases[] = {
        {10, 3, 4, 8},  // 7.5 rounds away from zero
        {-10, 3, 4, -8},
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {7, 1, 3, 2},
        {5, 1, 0, -1},                 // zero divisor
        {INT32_MAX, 2, 2, INT32_MAX},  // the 64-bit product does not overflow
        {INT32_MAX, 2, 1, -1},         // result outside Integer
        {100, 96, 72, 133},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result);
    }
}

TEST(MathUtils, PowersAndLogsWithoutTraps) {
    EXPECT_EQ(IntPower(2, 10), 1024.0);
    EXPECT_EQ(IntPower(2, -2), 0.25);
    EXPECT_EQ(IntPower(0, 0), 1.0);
    EXPECT_EQ(IntPower(-3, 3), -27.0);
    EXPECT_EQ(Power(9, 0.5), 3.0);
    EXPECT_EQ(Power(0, 0), 1.0);
    EXPECT_TRUE(std::isnan(Power(-8, 1.0 / 3)));
    EXPECT_TRUE(std::isnan(Sqrt(-1)));
    EXPECT_TRUE(std::isinf(Ln(0)));
    EXPECT_DOUBLE_EQ(Exp(Ln(5)), 5.0);
    EXPECT_EQ(Min(3, 4), 3);
    EXPECT_EQ(Max(Int64(3), Int64(4)), 4);
    EXPECT_EQ(Max(-0.5, 0.25), 0.25);
}

}  // namespace
