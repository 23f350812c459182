#include "skin/archive/WndQuickIni.h"

#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"

namespace {

void Load(TQuickIni& ini, const std::string& text) { ini.LoadFromBuffer(text.data(), text.size()); }

const std::string kSkinText =
    "; skin description\r\n"
    "  [Form]  \r\n"
    "  Caption Height  =  24 \r\n"
    "\r\n"
    "; a comment inside the section\r\n"
    "Hex=0x1A\n"
    "Dollar=$1a\r"
    "Bare0x=0x\r\n"
    "Repeated=\r\n"
    "repeated=7\r\n"
    "Flag\r\n"
    "=orphan\r\n"
    "Negative=-12\r\n"
    "Big=99999999999\r\n"
    "AllBits=0xFFFFFFFE\r\n"
    "Text= Mixed Case Value \r\n"
    "[ Spaced ]\r\n"
    "Key=inside\r\n"
    "[FORM]\r\n"
    "Caption Height=99\r\n"
    "[Empty]\r\n";

}  // namespace

TEST(QuickIni, ReadsKeysAsTheSkinDataExpects) {
    TQuickIni ini;
    Load(ini, kSkinText);
    struct Row {
        const char* section;
        const char* key;
        const char* expected;  // ReadString with default "def"
    };
    const Row rows[] = {
        {"Form", "Caption Height", "24"},      // blanks around key, '=' and value are dropped
        {"fOrM", "CAPTION HEIGHT", "24"},      // section and key in any case; only the first [FORM] is searched
        {"Form", "Text", "Mixed Case Value"},  // values keep their case
        {"Form", "Repeated", "def"},           // the first occurrence decides even when empty
        {"Form", "Flag", "def"},               // a line without '=' is no key
        {"Form", "", "def"},                   // an empty key never matches
        {"Form", "Key", "def"},                // stops at the next section
        {"Spaced", "Key", "def"},              // blanks inside the brackets are part of the name
        {" Spaced ", "Key", "inside"},
        {"Empty", "Key", "def"},
        {"Missing", "Key", "def"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        EXPECT_EQ(ini.ReadString(row.section, row.key, "def"), row.expected);
    }
}

TEST(QuickIni, ReadsIntegersInDecimalAndHexadecimal) {
    TQuickIni ini;
    Load(ini, kSkinText);
    struct Row {
        const char* key;
        Integer expected;  // ReadInteger with default -1
    };
    const Row rows[] = {
        {"Hex", 26},     {"Dollar", 26}, {"Bare0x", -1},         {"Negative", -12}, {"Big", -1},
        {"AllBits", -2}, {"Text", -1},   {"Caption Height", 24}, {"Missing", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(ini.ReadInteger("Form", row.key, -1), row.expected);
    }
    EXPECT_EQ(ini.ReadInteger("Form", "Big", 5), 5);
}

TEST(QuickIni, SectionsKeepFileOrderAndCase) {
    TQuickIni ini;
    Load(ini, kSkinText);
    std::vector<String> sections{"stale"};
    ini.ReadSections(sections);
    EXPECT_EQ(sections, (std::vector<String>{"Form", "Spaced", "FORM", "Empty"}));
    EXPECT_EQ(ini.SectionIndex("form"), 0);  // comments and blank lines are not counted
    EXPECT_EQ(ini.SectionIndex("Empty"), 17);
    EXPECT_EQ(ini.SectionIndex("Spaced"), -1);
}

TEST(QuickIni, NulEndsTheTextAndReloadingReplacesIt) {
    TQuickIni ini;
    Load(ini, std::string("[A]\r\nx=1\r\n\0[B]\r\ny=2\r\n", 22));
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
    EXPECT_EQ(ini.SectionIndex("B"), -1);

    ini.LoadFromBuffer("[B]\ny=2", 7);
    EXPECT_EQ(ini.SectionIndex("A"), -1);
    EXPECT_EQ(ini.ReadString("B", "y", ""), "2");
    ini.LoadFromBuffer("", 0);
    EXPECT_EQ(ini.ReadString("B", "y", "def"), "def");
}

TEST(QuickIni, StreamIsReadFromItsPosition) {
    TStringStream stream("[Old]\r\nx=0\r\n" + kSkinText);
    stream.SetPosition(12);
    TQuickIni ini, byBuffer;
    ini.LoadFromStream(&stream);
    Load(byBuffer, kSkinText);
    std::vector<String> sections, expected;
    ini.ReadSections(sections);
    byBuffer.ReadSections(expected);
    EXPECT_EQ(sections, expected);
    EXPECT_EQ(ini.ReadInteger("Form", "Hex", -1), 26);

    ini.LoadFromStream(nullptr);  // keeps what was read
    EXPECT_EQ(ini.ReadString("Form", "Text", ""), "Mixed Case Value");
}
