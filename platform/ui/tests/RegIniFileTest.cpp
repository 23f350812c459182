// The ini-file interface over a registry key: sections as sub-keys, typed values, listings.
#include "platform/ui/RegIniFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/StringList.h"

namespace {

// One key per process, so runs that share the prefix do not meet.
const String kIniFileKey = "\\Software\\HX3720 tests\\IniFile " + std::to_string(GetCurrentProcessId());

class RegIniFileTest : public testing::Test {
protected:
    void SetUp() override { TRegistry().DeleteKey(kIniFileKey); }
    void TearDown() override { TRegistry().DeleteKey(kIniFileKey); }
};

TEST_F(RegIniFileTest, ValuesKeepTheirTypesInSectionKeys) {
    {
        TRegistryIniFile ini(kIniFileKey);
        ini.WriteString("Grid", "Title", "测试记录");
        ini.WriteInteger("Grid", "ColWidth1", 120);
        ini.WriteBool("Grid", "Visible", true);
        ini.WriteString("Grid", "Count", "42");
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kIniFileKey + "\\Grid", false));
    EXPECT_EQ(registry.GetDataType("ColWidth1"), rdInteger);  // stored as integers, not as text
    EXPECT_EQ(registry.GetDataType("Visible"), rdInteger);
    EXPECT_EQ(registry.GetDataType("Title"), rdString);

    TRegistryIniFile ini(kIniFileKey);
    EXPECT_EQ(ini.ReadString("Grid", "Title", "x"), "测试记录");
    EXPECT_EQ(ini.ReadString("Grid", "ColWidth1", "x"), "120");
    EXPECT_EQ(ini.ReadInteger("Grid", "ColWidth1", 0), 120);
    EXPECT_EQ(ini.ReadInteger("Grid", "Count", 0), 42);  // a number written as text
    EXPECT_EQ(ini.ReadInteger("Grid", "Title", -1), -1);
    EXPECT_TRUE(ini.ReadBool("Grid", "Visible", false));
    EXPECT_EQ(ini.ReadString("Grid", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("NoSection", "ColWidth1", 7), 7);
    EXPECT_TRUE(ini.ValueExists("Grid", "Title"));
    EXPECT_FALSE(ini.ValueExists("NoSection", "Title"));
    EXPECT_TRUE(ini.SectionExists("Grid"));
    EXPECT_FALSE(ini.SectionExists("NoSection"));
}

TEST_F(RegIniFileTest, ListingsAndErasing) {
    TRegistryIniFile ini(kIniFileKey);
    ini.WriteString("A", "One", "1");
    ini.WriteInteger("A", "Two", 2);
    ini.WriteString("B", "Three", "3");

    TStringList list;
    ini.ReadSections(&list);
    EXPECT_EQ(list.CommaText(), "A,B");
    ini.ReadSection("A", &list);
    EXPECT_EQ(list.CommaText(), "One,Two");
    ini.ReadSectionValues("A", &list);
    EXPECT_EQ(list.CommaText(), "One=1,Two=2");
    ini.ReadSection("Missing", &list);
    EXPECT_EQ(list.Count(), 0);

    ini.DeleteKey("A", "One");
    EXPECT_FALSE(ini.ValueExists("A", "One"));
    ini.EraseSection("B");
    ini.ReadSections(&list);
    EXPECT_EQ(list.CommaText(), "A");
    EXPECT_EQ(ini.FileName(), kIniFileKey);
}

}  // namespace
