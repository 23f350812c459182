#include <gtest/gtest.h>

#include <limits>

#include "app/uLandingResistance.h"
#include "platform/rtl/FormatSettings.h"

namespace {

struct ValueCase {
    Integer kind;
    Single value;
    const char* text;
};

// The worked examples, the unit boundaries and the cut-not-rounded rule; then values a single holds only
// approximately (99.99f is 99.98999786...), shown as typed or sent, while digits beyond those shown are
// still cut.
constexpr ValueCase kValueCases[] = {
    {3, 0.5f, "500.0mΩ"},
    {3, 0.0012f, "1.200mΩ"},
    {3, 0.000567f, "567.0μΩ"},
    {3, 0.00000123f, "1.2μΩ"},
    {3, 0.0f, "0.0μΩ"},
    {3, 1.5f, "1.500Ω"},
    {3, 12.3456f, "12.34Ω"},
    {3, 123.456f, "123.4Ω"},
    {3, 1234.5f, "1234Ω"},
    {3, -0.0123f, "-12.30mΩ"},
    {3, 0.000999f, "999.0μΩ"},
    {3, 0.001f, "1.000mΩ"},
    {3, -1.5f, "-1.500Ω"},
    {3, 0.0000001f, "0.1μΩ"},
    {3, 1e-10f, "0.0μΩ"},
    {2, 0.5f, "500.00mV"},
    {2, 0.000567f, "0.5670mV"},
    {2, 1.23456f, "1.2345V"},
    {2, 1234.5f, "1234.5V"},
    {2, 12345.6f, "12345V"},
    {2, 0.00000001f, "0.0mV"},
    {1, 0.5f, "0.500A"},
    {1, 0.0001f, "0.0A"},
    {1, 30.0f, "30.00A"},
    {4, 1.5f, "1.50 m"},
    {4, 8.0f, "8.00 m"},
    {4, 0.5f, "0.50 m"},
    {4, 12.5f, "12.50m"},
    {4, 123.4f, "123.4m"},
    {4, 1234.5f, "1234m"},
    {0, 1.0f, ""},
    {5, 1.0f, ""},
    {4, 99.99f, "99.99m"},
    {4, 0.01f, "0.01 m"},
    {4, 1.15f, "1.15 m"},
    {4, 8.2f, "8.20 m"},
    {1, 0.01f, "0.010A"},
    {3, 0.0018f, "1.800mΩ"},
    {3, 0.02f, "20.00mΩ"},
    {3, 2.3f, "2.300Ω"},
    {3, 9.99f, "9.990Ω"},
    {3, 4.35f, "4.350Ω"},
    {3, 0.00198f, "1.980mΩ"},
    {3, 0.0007f, "700.0μΩ"},
    {3, 0.00016f, "160.0μΩ"},
    {2, 0.0002f, "0.2000mV"},
    {3, 0.0012345678f, "1.234mΩ"},
    {3, 1.4e-45f, "0.0μΩ"},
    {3, 3.4e38f, "340000000000000000000000000000000000000Ω"},
};

TEST(ValueText, FormatValueByKind) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        EXPECT_EQ(FormatValue(c.kind, c.value), c.text);
    }
}

TEST(ValueText, MissingUnitsAndNotANumber) {
    EXPECT_EQ(FormatWithUnits("", "", "", 5.0f), "");
    EXPECT_EQ(FormatWithUnits("", "mX", "", 0.5f), "500.0mX");
    EXPECT_EQ(FormatWithUnits("X", "mX", "", 0.0f), "0.0mX");
    EXPECT_EQ(FormatWithUnits("X", "", "", std::numeric_limits<Single>::quiet_NaN()), "");
    EXPECT_EQ(FormatValue(3, std::numeric_limits<Single>::infinity()), "");
    EXPECT_EQ(FormatValue(4, std::numeric_limits<Single>::infinity()), "");
}

// The cuts count on a "." in the fixed text: a locale with a decimal comma must not empty the values.
TEST(ValueText, LocaleDecimalCommaKeepsThePoint) {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    TFormatSettingsScope scope(settings);
    EXPECT_EQ(FormatValue(3, 0.0012f), "1.200mΩ");
    EXPECT_EQ(FormatValue(4, 1.5f), "1.50 m");
}

constexpr const char* kPlainHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}{\f1\fnil\fcharset134 )"
    R"(\Microsoft Sans Serif;}{\f2\fnil\fcharset134 Arial;}}\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )";
constexpr const char* kGreekHeader =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}{\f1\fnil\fcharset161 )"
    R"(Microsoft Sans Serif;}{\f2\fnil\fcharset134 Microsoft Sans Serif;}}\viewkind4\uc1\pard\qc\lang1033)"
    R"(\kerning2\up4\f0\fs16 )";

TEST(ValueText, UnitRtfDocuments) {
    const String square =
        R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Microsoft Sans Serif;}{\f1\fnil\fcharset134 )"
        R"(\Microsoft Sans Serif;}}\viewkind4\uc1\pard\qc\lang1033\kerning2\up4\f0\fs16 )"
        R"(16 mm\lang2052\kerning0\'b2 \lang1033\kerning2\f1\fs20\par })";
    struct {
        const char* word;
        String document;
    } cases[] = {
        {"秒", kPlainHeader + String(R"(12\lang2052\f1\'c3\'eb\f2\fs18\par })")},
        {"平方", square},
        {"欧/米", kGreekHeader + String(R"(12\f1\'d9\f0 /m\f2\par })")},
        {"微欧/米", kGreekHeader + String(R"(12\lang2052  \f1\'ec\'d9\f0 /m\f2\par })")},
        {"", kPlainHeader + String(R"(12\par })")},
        {"米", kPlainHeader + String(R"(12\par })")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(UnitRtf(std::string(c.word) == "平方" ? "16 mm" : "12", c.word), c.document);
    }
}

TEST(ValueText, AreaTextNamesTheEightSections) {
    const char* const names[] = {"10 mm", "16 mm", "25 mm", "35 mm", "50 mm", "70 mm", "95 mm", "120 mm"};
    for (Integer i = 0; i < 8; ++i)
        EXPECT_EQ(AreaText(i, "x"), names[i]);
    EXPECT_EQ(AreaText(8, "kept"), "kept");
    EXPECT_EQ(AreaText(-1, "kept"), "kept");
}

}  // namespace
