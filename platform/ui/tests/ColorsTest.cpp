// The named-colour table as scripts see it, and the text conversions of colours.
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Colors.h"

namespace {

TEST(Colors, TableHoldsEveryNameInPublishedOrderWithItsValue) {
    std::vector<String> names;
    GetColorValues([&](const String& name) { names.push_back(name); });
    ASSERT_EQ(names.size(), 52u);
    const struct {
        size_t Index;
        const char* Name;
        Integer Value;  // as a signed 32-bit constant
    } rows[] = {
        {0, "clBlack", 0},
        {1, "clMaroon", 128},
        {12, "clBlue", 255 * 65536},
        {17, "clSkyBlue", 166 + 202 * 256 + 240 * 65536},
        {19, "clMedGray", 160 + 160 * 256 + 164 * 65536},
        {20, "clActiveBorder", 10 - 16777216},
        {28, "clCaptionText", 9 - 16777216},
        {29, "clDefault", 536870912},
        {30, "clGradientActiveCaption", 27 - 16777216},
        {42, "clMenuBar", 30 - 16777216},
        {44, "clMenuText", 7 - 16777216},
        {45, "clNone", 536870911},
        {46, "clScrollBar", -16777216},
        {51, "clWindowText", 8 - 16777216},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(names[row.Index], row.Name);
        Integer value = -1;
        ASSERT_TRUE(IdentToColor(row.Name, value));
        EXPECT_EQ(value, row.Value);
    }
}

TEST(Colors, TextConversionsRoundTrip) {
    const struct {
        TColor Color;
        const char* Text;
    } rows[] = {
        {clRed, "clRed"},          {clBtnFace, "clBtnFace"},          {clNone, "clNone"},
        {0x00123456, "$00123456"}, {TColor(0xFF000019), "$FF000019"},  // system index 25 has no name
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(ColorToString(row.Color), row.Text);
        EXPECT_EQ(StringToColor(row.Text), row.Color);
    }
    EXPECT_EQ(StringToColor("CLWHITE"), clWhite);
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_THROW(StringToColor("clPink"), EConvertError);
    String ident = "unchanged";
    EXPECT_FALSE(ColorToIdent(0x00010203, ident));
    EXPECT_EQ(ident, "unchanged");
}

}  // namespace
