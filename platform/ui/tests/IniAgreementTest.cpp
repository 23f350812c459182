// The ini classes and the system's profile functions read each other's files: same sections, keys and
// values, Chinese text included, and the same rules for case, blanks and quotes.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Win32.h"

namespace {

class IniAgreement : public testing::Test {
protected:
    String FReserved;
    String FFolder;
    String FName;

    void SetUp() override {
        // The reserved temporary name keeps the folder beside it ours while tests run in parallel.
        FReserved = CreateTempFileName("", "iag");
        ASSERT_FALSE(FReserved.empty());
        FFolder = FReserved + "d";
        ASSERT_TRUE(CreateDir(FFolder));
        FName = FFolder + PathDelim + "系统.ini";
    }
    void TearDown() override {
        std::filesystem::remove_all(PathOf(FFolder));
        std::filesystem::remove(PathOf(FReserved));
    }

    String SystemRead(const String& section, const String& key) {
        wchar_t buffer[256] = {};
        GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), L"(default)", buffer, 256,
                                 Wide(FName).c_str());
        return WideToAnsi(reinterpret_cast<const char16_t*>(buffer));
    }
    // The keys of a section, or with none the section names, as comma text.
    String SystemList(const char* section) {
        wchar_t buffer[1024] = {};
        if (section)
            GetPrivateProfileStringW(Wide(section).c_str(), nullptr, L"", buffer, 1024, Wide(FName).c_str());
        else
            GetPrivateProfileSectionNamesW(buffer, 1024, Wide(FName).c_str());
        TStringList names;
        for (const wchar_t* name = buffer; *name; name += wcslen(name) + 1)
            names.Add(WideToAnsi(reinterpret_cast<const char16_t*>(name)));
        return names.CommaText();
    }
    void SystemWrite(const String& section, const String& key, const String& value) {
        ASSERT_TRUE(WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                               Wide(FName).c_str()));
    }
    static std::wstring Wide(const String& text) {
        WideString wide = AnsiToWide(text);
        return std::wstring(wide.begin(), wide.end());
    }
};

TEST_F(IniAgreement, TheSystemReadsWhatTheIniFileWrote) {
    TIniFile ini(FName);
    ini.WriteString("接地", "名称", "测试仪");
    ini.WriteInteger("Communication", "giCommPort", 3);
    ini.WriteString("接地", "Place", "一号车间");
    EXPECT_EQ(SystemRead("接地", "名称"), "测试仪");
    EXPECT_EQ(SystemRead("接地", "PLACE"), "一号车间");
    EXPECT_EQ(SystemRead("communication", "GICOMMPORT"), "3");
    EXPECT_EQ(SystemRead("接地", "absent"), "(default)");
}

TEST_F(IniAgreement, TheIniFileReadsWhatTheSystemWrote) {
    SystemWrite("通讯", "端口", "四");  // the system creates the file
    TIniFile ini(FName);
    EXPECT_EQ(ini.ReadString("通讯", "端口", ""), "四");
    ini.WriteString("RestParam", "strTestUser", "张三");
    SystemWrite("RestParam", "strTestAdd", "车间");
    SystemWrite("RestParam", "strTestUser", "李四");
    EXPECT_EQ(ini.ReadString("RestParam", "strTestUser", ""), "李四");
    EXPECT_EQ(ini.ReadString("RestParam", "strTestAdd", ""), "车间");
    EXPECT_EQ(ini.ReadString("通讯", "端口", ""), "四");
    // The file stays code page 936 text.
    TFileStream file(FName, fmOpenRead);
    TStringStream bytes;
    bytes.CopyFrom(&file, 0);
    EXPECT_NE(bytes.DataString().find("\xC0\xEE\xCB\xC4"), String::npos);  // "李四"
}

TEST_F(IniAgreement, SameRulesForCaseBlanksAndQuotes) {
    {
        TFileStream file(FName, fmCreate);
        const String text =
            "[Main]\r\n"
            "  Spaced  =  value  \r\n"
            "dq=\"quoted\"\r\n"
            "sq='single'\r\n"
            "inner=a \"b\" c\r\n"
            "half=\"open\r\n"
            "first=1\r\n"
            "FIRST=2\r\n"
            "empty=\r\n"
            "; note=1\r\n"
            "no equals\r\n"
            "[ 中文 ]\r\n"
            "键 = 值\r\n"
            "[main]\r\n"
            "later=1\r\n";
        file.WriteBuffer(text.data(), Integer(text.size()));
    }
    TIniFile ini(FName);
    const char* const keys[][2] = {{"main", "spaced"}, {"Main", "dq"},    {"Main", "sq"},     {"Main", "inner"},
                                   {"Main", "half"},   {"Main", "first"}, {"Main", "empty"},  {"中文", "键"},
                                   {"Main", "none"},   {"Main", "later"}, {"Main", "; note"}, {"Main", "no equals"}};
    for (const auto& key : keys) {
        SCOPED_TRACE(String(key[0]) + "/" + key[1]);
        EXPECT_EQ(ini.ReadString(key[0], key[1], "(default)"), SystemRead(key[0], key[1]));
    }
    TStringList list;
    ini.ReadSection("Main", &list);
    EXPECT_EQ(list.CommaText(), SystemList("Main"));
    ini.ReadSections(&list);
    EXPECT_EQ(list.CommaText(), SystemList(nullptr));
}

}  // namespace
