// Tests of the typed-entry text rules: number classes, thousands grouping and where separators and fraction
// digits may be typed. The locale is fixed by each test ("." decimal, "," thousands unless a row says otherwise).
#include "dropdowns/LxDropDownText.h"

#include <gtest/gtest.h>

#include "platform/rtl/FormatSettings.h"

namespace {

class LxDropDownTextTest : public testing::Test {
protected:
    void SetUp() override {
        TFormatSettings settings = DefaultFormatSettings();
        settings.DecimalSeparator = '.';
        settings.ThousandSeparator = ',';
        FScope = std::make_unique<TFormatSettingsScope>(settings);
    }
    std::unique_ptr<TFormatSettingsScope> FScope;
};

TEST_F(LxDropDownTextTest, ClassifyNumber) {
    struct Row {
        const char* Text;
        Integer Class;
    } rows[] = {
        {"", ncNone},           {"123", ncInteger},     {"-12", ncInteger},      {"12.5", ncDecimal},
        {"1,234.5", ncDecimal}, {"1E", ncHexadecimal},  {"ff", ncHexadecimal},   {"12a", ncHexadecimal},
        {"1.2.3", ncNone},      {"--1", ncNone},        {",123", ncNone},        {"1,2,3", ncNone},
        {"1,234,567", ncDecimal}, {"x", ncNone},        {"12 3", ncNone},
    };
    for (const Row& row : rows) EXPECT_EQ(ClassifyNumber(row.Text), row.Class) << row.Text;
}

TEST_F(LxDropDownTextTest, ValuesOfTexts) {
    EXPECT_EQ(StripThousandSeparators("1,234,567.5"), "1234567.5");
    EXPECT_DOUBLE_EQ(TextToFloatOrZero("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(TextToFloatOrZero("abc"), 0);
    double value = 7;
    EXPECT_FALSE(TryTextToFloat("abc", value));
    EXPECT_FALSE(TryTextToFloat("1e999", value)) << "no finite number";
    EXPECT_EQ(value, 7) << "left as it was";
    EXPECT_TRUE(TryTextToFloat("-1,234.5", value));
    EXPECT_DOUBLE_EQ(value, -1234.5);
    EXPECT_DOUBLE_EQ(GroupedTextValue("1,234."), 1234);
    EXPECT_DOUBLE_EQ(GroupedTextValue("-"), 0);
    EXPECT_DOUBLE_EQ(GroupedTextValue(""), 0);
    EXPECT_DOUBLE_EQ(GroupedTextValue("-2,000.25"), -2000.25);
}

TEST_F(LxDropDownTextTest, GroupingMisplaced) {
    struct Row {
        const char* Text;
        Integer Caret;
        bool Misplaced;
    } rows[] = {
        {"1234", 1, false},   // no separator yet: anywhere
        {"1,234", 5, false},  // three digits after the last group
        {"1,2345", 6, true},  // four digits after it
        {"1,23", 4, true},    // too close
        {"1,234,567", 9, false},
        {"1,234,567", 7, true},
    };
    for (const Row& row : rows) EXPECT_EQ(GroupingMisplaced(row.Text, row.Caret), row.Misplaced) << row.Text;
}

TEST_F(LxDropDownTextTest, FractionFull) {
    EXPECT_TRUE(FractionFull("12.34", 5, 2));
    EXPECT_TRUE(FractionFull("12.34", 3, 2)) << "the caret just after the separator";
    EXPECT_FALSE(FractionFull("12.34", 2, 2)) << "the caret in the integer part";
    EXPECT_FALSE(FractionFull("12.3", 4, 2));
    EXPECT_FALSE(FractionFull("1234", 4, 2));
    EXPECT_FALSE(FractionFull("12.34", 5, 0));
}

TEST_F(LxDropDownTextTest, RegroupThousands) {
    EXPECT_EQ(RegroupThousands("1234", 1234), "1,234");
    EXPECT_EQ(RegroupThousands("-1234567.5", -1234567.5), "-1,234,567.5");
    EXPECT_EQ(RegroupThousands("12,34.", 1234), "1,234.");
    EXPECT_EQ(RegroupThousands("", 0), "");
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    TFormatSettingsScope scope(settings);
    EXPECT_EQ(RegroupThousands("12345,6", 12345.6), "12.345,6");
}

}  // namespace
