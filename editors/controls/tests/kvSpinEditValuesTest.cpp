// Tests of the spin editor's value types at their ends: steps, conversions and texts never pass an end,
// never wrap and keep every digit of an Int64 (the native tree runs them under UBSan).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "editors/controls/kvSpinEditValues.h"

namespace {

constexpr Int64 kLow = std::numeric_limits<Int64>::min();
constexpr Int64 kHigh = std::numeric_limits<Int64>::max();

std::string Shown(const Variant& v) { return VarToStr(v); }

TEST(kvSpinEditValues, AStepStopsAtTheValueTypesEnd) {
    struct Case {
        TkvSpinEditValueType Type;
        Variant Current;
        Extended Increment;
        const char* Expected;
    } cases[] = {
        {vtInt, Variant(kHigh), 1, "9223372036854775807"},
        {vtInt, Variant(kHigh - 1), 1, "9223372036854775807"},  // exact next to the end
        {vtInt, Variant(kHigh - 5), 1e19, "9223372036854775807"},  // an increment past Int64's reach
        {vtInt, Variant(Integer(0)), 1e300, "9223372036854775807"},
        {vtInt, Variant(kLow), -1, "-9223372036854775808"},
        {vtInt, Variant(kLow + 1), -1, "-9223372036854775808"},
        {vtInt, Variant(Integer(0)), -1e300, "-9223372036854775808"},
        {vtInt, Variant(kHigh), -1, "9223372036854775806"},  // away from the end, every digit kept
        {vtInt, Variant(Double(9.3e18)), -1, "9223372036854775806"},  // a double past the end comes in first
        {vtFloat, Variant(Double(1.7e308)), 1e300, "1.7E308"},
        {vtFloat, Variant(Double(1.6e308)), 1e308, "1.7E308"},
        {vtFloat, Variant(Double(-1.7e308)), -1e300, "-1.7E308"},
        {vtFloat, Variant(kHigh), 1, "9.22337203685478E18"},
    };
    for (const Case& c : cases) {
        const Variant next = SpinStep(c.Type, c.Current, c.Increment);
        EXPECT_EQ(Shown(next), c.Expected) << Shown(c.Current) << " + " << double(c.Increment);
        EXPECT_EQ(VarType(next), c.Type == vtInt ? varInt64 : varDouble);
    }
}

TEST(kvSpinEditValues, NumbersAndTextsComeIntoTheTypeWithoutPassingItsEnds) {
    struct Case {
        TkvSpinEditValueType Type;
        const char* Text;
        TkvSpinTextReading Reading;
        const char* Value;  // what the value becomes, or stays ("kept") when the text is refused
    } cases[] = {
        {vtInt, "9223372036854775807", strNumber, "9223372036854775807"},  // past a double's exact range
        {vtInt, "-9223372036854775808", strNumber, "-9223372036854775808"},
        {vtInt, "9223372036854775808", strOutOfRange, "kept"},
        {vtInt, "1e19", strOutOfRange, "kept"},
        {vtInt, "2.5", strNumber, "3"},
        {vtFloat, "1.7E308", strNumber, "1.7E308"},
        {vtFloat, "1.7000001E308", strOutOfRange, "kept"},
        {vtFloat, "1E400", strNoNumber, "kept"},
        {vtInt, "$10", strNoNumber, "kept"},  // what the float reading refuses is no number
        {vtInt, "ten", strNoNumber, "kept"},
    };
    for (const Case& c : cases) {
        Variant value("kept");
        EXPECT_EQ(ReadSpinText(c.Type, c.Text, value), c.Reading) << c.Text;
        EXPECT_EQ(Shown(value), c.Value) << c.Text;
    }
    EXPECT_EQ(Shown(ToSpinType(vtInt, Variant(Double(1e300)))), "9223372036854775807");
    EXPECT_EQ(Shown(ToSpinType(vtInt, Variant(Double(-1e300)))), "-9223372036854775808");
    EXPECT_EQ(Shown(ToSpinType(vtInt, Extended(9223372036854775807.0L))), "9223372036854775807");
    EXPECT_EQ(Shown(ToSpinType(vtFloat, Extended(1e308) * 10)), "1.7E308");
    EXPECT_TRUE(IsInSpinTypeRange(vtInt, Variant(kHigh)));
    EXPECT_FALSE(IsInSpinTypeRange(vtFloat, Variant(Double(1.71e308))));
}

}  // namespace
