// TRegistry against the prefix's registry, below a key of its own that each test removes again.
#include "platform/ui/Registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Exceptions.h"

namespace {

// One key per process, so runs that share the prefix do not meet.
const String kRegistryKey = "\\Software\\HX3720 tests\\Registry " + std::to_string(GetCurrentProcessId());

class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        TRegistry cleaner;
        cleaner.DeleteKey(kRegistryKey);
        ASSERT_TRUE(FRegistry.OpenKey(kRegistryKey, true));
    }
    void TearDown() override {
        FRegistry.CloseKey();
        FRegistry.DeleteKey(kRegistryKey);
    }
    TRegistry FRegistry;
};

// The message of the registry error body() raises, or "" when it raises none.
template <class F>
String RegistryError(F body) {
    try {
        body();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "";
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndText) {
    EXPECT_EQ(FRegistry.CurrentPath(), kRegistryKey.substr(1));
    FRegistry.WriteString("端口", "COM1 乗\\癮");  // trail bytes 0x5C and 'a'
    FRegistry.WriteString("Empty", "");
    FRegistry.WriteInteger("BaudRate", 9600);
    FRegistry.WriteInteger("Negative", -5);
    FRegistry.WriteBool("Parity", true);
    EXPECT_EQ(FRegistry.ReadString("端口"), "COM1 乗\\癮");
    EXPECT_EQ(FRegistry.ReadString("Empty"), "");
    EXPECT_EQ(FRegistry.ReadInteger("BaudRate"), 9600);
    EXPECT_EQ(FRegistry.ReadInteger("Negative"), -5);
    EXPECT_TRUE(FRegistry.ReadBool("Parity"));
    EXPECT_EQ(FRegistry.GetDataType("端口"), rdString);
    EXPECT_EQ(FRegistry.GetDataType("BaudRate"), rdInteger);
    EXPECT_EQ(FRegistry.GetDataType("Missing"), rdUnknown);
    TStringList names;
    names.Add("stale");
    FRegistry.GetValueNames(&names);
    EXPECT_EQ(names.Count(), 5);
    EXPECT_GE(names.IndexOf("端口"), 0);
    EXPECT_TRUE(FRegistry.ValueExists("端口"));
    EXPECT_TRUE(FRegistry.DeleteValue("端口"));
    EXPECT_FALSE(FRegistry.ValueExists("端口"));
    EXPECT_FALSE(FRegistry.DeleteValue("端口"));
}

TEST_F(RegistryTest, MissingAndMistypedValuesFailWithTheirTexts) {
    FRegistry.WriteString("Port", "COM1");
    FRegistry.WriteInteger("BaudRate", 9600);
    EXPECT_EQ(FRegistry.ReadString("Missing"), "");
    EXPECT_EQ(RegistryError([&] { FRegistry.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");
    EXPECT_EQ(RegistryError([&] { FRegistry.ReadInteger("Port"); }), "Invalid data type for 'Port'");
    EXPECT_EQ(RegistryError([&] { FRegistry.ReadString("BaudRate"); }), "Invalid data type for 'BaudRate'");
    EXPECT_EQ(RegistryError([&] { FRegistry.ReadBool("Missing"); }), "Failed to get data for 'Missing'");

    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(kRegistryKey));
    EXPECT_EQ(reader.ReadString("Port"), "COM1");
    EXPECT_EQ(RegistryError([&] { reader.WriteString("Port", "COM2"); }), "Failed to set data for 'Port'");
    EXPECT_EQ(RegistryError([&] { reader.WriteInteger("BaudRate", 1); }), "Failed to set data for 'BaudRate'");

    TRegistry closed;  // no key open: nothing to read or write
    EXPECT_EQ(closed.ReadString("Port"), "");
    EXPECT_EQ(RegistryError([&] { closed.WriteString("Port", "x"); }), "Failed to set data for 'Port'");
}

TEST_F(RegistryTest, KeysOpenRelativeOrFromTheRootAndDeleteWithTheirContents) {
    EXPECT_FALSE(FRegistry.OpenKey("Sub", false));
    EXPECT_EQ(FRegistry.CurrentPath(), kRegistryKey.substr(1));  // a failed open keeps the key
    EXPECT_TRUE(FRegistry.CreateKey("Sub\\Deeper"));
    EXPECT_FALSE(FRegistry.CreateKey("Sub\\Deeper"));
    EXPECT_TRUE(FRegistry.CreateKey("子键"));
    TStringList names;
    FRegistry.GetKeyNames(&names);
    EXPECT_EQ(names.CommaText(), "Sub,子键");
    EXPECT_TRUE(FRegistry.KeyExists("Sub\\Deeper"));
    EXPECT_TRUE(FRegistry.KeyExists(kRegistryKey + "\\Sub\\"));

    ASSERT_TRUE(FRegistry.OpenKey("Sub", false));
    EXPECT_EQ(FRegistry.CurrentPath(), kRegistryKey.substr(1) + "\\Sub");
    FRegistry.WriteInteger("Value", 1);
    ASSERT_TRUE(FRegistry.OpenKey(kRegistryKey, false));
    EXPECT_EQ(FRegistry.CurrentPath(), kRegistryKey.substr(1));

    EXPECT_TRUE(FRegistry.DeleteKey("Sub"));
    EXPECT_FALSE(FRegistry.KeyExists("Sub"));
    EXPECT_FALSE(FRegistry.DeleteKey("Sub"));
    EXPECT_FALSE(FRegistry.DeleteKey(""));  // never the open key itself
    EXPECT_TRUE(FRegistry.KeyExists(kRegistryKey));
}

}  // namespace
