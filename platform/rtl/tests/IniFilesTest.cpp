#include "platform/rtl/IniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"

namespace {

// An ini over the given text, with no file behind it.
struct MemIni {
    TMemIniFile Ini{"no such folder/none.ini"};
    explicit MemIni(const String& text) {
        TStringList lines;
        lines.SetText(text);
        Ini.SetStrings(&lines);
    }
    String Text() {
        TStringList lines;
        Ini.GetStrings(&lines);
        return lines.Text();
    }
};

String Lines(TStrings& list) { return list.CommaText(); }

const char* const kRules =
    "; note=not a key\r\n"
    "top=outside\r\n"
    "[Main]\r\n"
    "  Name = Value with blanks  \r\n"
    "quoted=\"  padded  \"\r\n"
    "single='x'\r\n"
    "mismatch=\"y'\r\n"
    "empty=\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "no equals sign\r\n"
    ";comment=in section\r\n"
    "\r\n"
    "[ main ]\r\n"
    "name=second section\r\n"
    "[其他]\r\n"
    "键=值\r\n"
    "[\x81\x41]\r\n"  // a double-byte name whose trail byte is 'A'
    "k=upper\r\n"
    "[Tail\r\n"
    "k=v\n";

TEST(IniFiles, ProfileRulesForReading) {
    MemIni m(kRules);
    struct Row {
        const char* Section;
        const char* Key;
        const char* Expected;
    } rows[] = {
        {"Main", "Name", "Value with blanks"},
        {"MAIN", "name", "Value with blanks"},
        {" Main ", " Name ", "Value with blanks"},
        {"Main", "quoted", "  padded  "},
        {"Main", "single", "x"},
        {"Main", "mismatch", "\"y'"},
        {"Main", "empty", ""},
        {"Main", "Dup", "first"},
        {"Main", "no equals sign", "(default)"},
        {"Main", "; note", "(default)"},
        {"Main", ";comment", "in section"},  // the system finds comment lines by name, but never lists them
        {"Main", "top", "(default)"},
        {"", "top", "(default)"},
        {"其他", "键", "值"},
        {"\x81\x41", "K", "upper"},
        {"\x81\x61", "k", "(default)"},  // another character: not the same name without case
        {"Tail", "k", "v"},
        {"Missing", "Name", "(default)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(String(row.Section) + "/" + row.Key);
        EXPECT_EQ(m.Ini.ReadString(row.Section, row.Key, "(default)"), row.Expected);
    }

    TStringList list;
    m.Ini.ReadSections(&list);
    EXPECT_EQ(Lines(list), "Main,main,其他,\x81\x41,Tail");
    m.Ini.ReadSection("main", &list);
    EXPECT_EQ(Lines(list), "Name,quoted,single,mismatch,empty,dup,DUP");
    m.Ini.ReadSectionValues("Tail", &list);
    EXPECT_EQ(Lines(list), "k=v");
    m.Ini.ReadSectionValues("Main", &list);
    EXPECT_EQ(list.Strings(6), "DUP=first");  // values come from the first key of the name
    EXPECT_TRUE(m.Ini.SectionExists("MAIN"));
    EXPECT_FALSE(m.Ini.SectionExists("Missing"));
    EXPECT_TRUE(m.Ini.ValueExists("Main", "EMPTY"));
    EXPECT_FALSE(m.Ini.ValueExists("Main", "top"));
}

TEST(IniFiles, EditsTouchOnlyTheirLines) {
    MemIni m(
        "; settings\r\n"
        "[A]\r\n"
        "Key=1\r\n"
        "\r\n"
        "[B]\r\n"
        "x=汉字\r\n");
    m.Ini.WriteString("a", "KEY", "2");
    m.Ini.WriteString("A", "New", " spaced ");
    m.Ini.WriteString("C", "c", "3");
    m.Ini.DeleteKey("B", "X");
    m.Ini.DeleteKey("B", "absent");
    EXPECT_EQ(m.Text(),
              "; settings\r\n"
              "[A]\r\n"
              "Key=2\r\n"
              "New= spaced \r\n"
              "\r\n"
              "[B]\r\n"
              "[C]\r\n"
              "c=3\r\n");
    m.Ini.EraseSection("b");
    m.Ini.EraseSection("absent");
    EXPECT_EQ(m.Text(), "; settings\r\n[A]\r\nKey=2\r\nNew= spaced \r\n\r\n[C]\r\nc=3\r\n");
    m.Ini.Clear();
    EXPECT_EQ(m.Text(), "");
}

TEST(IniFiles, TypedValues) {
    MemIni m(
        "[V]\r\n"
        "dec=12\r\nhex=$1F\r\nhex0x=0x1f\r\nbad=12a\r\nzero=0\r\ntwo=2\r\nword=yes\r\n"
        "float=1.5\r\nbadfloat=1.5.1\r\n");
    struct IntRow {
        const char* Key;
        Integer Expected;
    } ints[] = {{"dec", 12}, {"hex", 31}, {"hex0x", 31}, {"bad", -7}, {"missing", -7}};
    for (const IntRow& row : ints) {
        SCOPED_TRACE(row.Key);
        EXPECT_EQ(m.Ini.ReadInteger("V", row.Key, -7), row.Expected);
    }
    struct BoolRow {
        const char* Key;
        bool Default;
        bool Expected;
    } bools[] = {{"zero", true, false},
                 {"two", false, true},
                 {"word", true, true},
                 {"word", false, false},
                 {"missing", true, true}};
    for (const BoolRow& row : bools) {
        SCOPED_TRACE(row.Key);
        EXPECT_EQ(m.Ini.ReadBool("V", row.Key, row.Default), row.Expected);
    }
    EXPECT_EQ(m.Ini.ReadFloat("V", "float", 0), 1.5);
    EXPECT_EQ(m.Ini.ReadFloat("V", "badfloat", -1), -1);

    m.Ini.WriteBool("W", "on", true);
    m.Ini.WriteBool("W", "off", false);
    m.Ini.WriteInteger("W", "int", -5);
    TDateTime when = EncodeDate(2026, 12, 11) + EncodeTime(8, 30, 15, 0);
    m.Ini.WriteDate("W", "date", when);
    m.Ini.WriteTime("W", "time", when);
    m.Ini.WriteDateTime("W", "stamp", when);
    {
        TFormatSettings comma = DefaultFormatSettings();
        comma.DecimalSeparator = ',';
        TFormatSettingsScope scope(comma);
        m.Ini.WriteFloat("W", "float", 2.25);
        EXPECT_EQ(m.Ini.ReadFloat("W", "float", 0), 2.25);
    }
    TStringList values;
    m.Ini.ReadSectionValues("W", &values);
    EXPECT_EQ(values.Text(),
              "on=1\r\noff=0\r\nint=-5\r\ndate=2026-12-11\r\ntime=8:30:15\r\nstamp=2026-12-11 8:30:15\r\n"
              "float=2,25\r\n");
    EXPECT_EQ(m.Ini.ReadDate("W", "date", 0), EncodeDate(2026, 12, 11));
    EXPECT_NEAR(m.Ini.ReadTime("W", "time", 0), EncodeTime(8, 30, 15, 0), 1e-9);
    EXPECT_NEAR(m.Ini.ReadDateTime("W", "stamp", 0), when, 1e-9);
    EXPECT_EQ(m.Ini.ReadDate("W", "int", 3), 3);
}

TEST(IniFiles, BinaryStreamsAsHex) {
    MemIni m("[Bin]\r\nlower=0aff\r\nbroken=0AZZ11\r\nodd=ABC\r\n");
    TMemoryStream source;
    const Byte bytes[] = {0x00, 0xAB, 0x7F, 0xFF};
    source.WriteBuffer(bytes, sizeof bytes);
    source.SetPosition(1);  // from the position to the end
    m.Ini.WriteBinaryStream("Bin", "data", &source);
    EXPECT_EQ(m.Ini.ReadString("Bin", "data", ""), "AB7FFF");

    struct Row {
        const char* Key;
        const char* Bytes;
    } rows[] = {{"data", "\xAB\x7F\xFF"}, {"lower", "\x0A\xFF"}, {"broken", "\x0A"}, {"odd", "\xAB"}, {"none", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Key);
        TStringStream target;
        target.WriteString("<");
        EXPECT_EQ(m.Ini.ReadBinaryStream("Bin", row.Key, &target), Integer(strlen(row.Bytes)));
        EXPECT_EQ(target.Position(), 1);  // back at the start of what was read
        EXPECT_EQ(target.ReadString(100), row.Bytes);
    }
}

class IniFileOnDisk : public testing::Test {
protected:
    String FReserved;
    String FFolder;
    String FName;

    void SetUp() override {
        // The reserved temporary name keeps the folder beside it ours while tests run in parallel.
        FReserved = CreateTempFileName("", "ini");
        ASSERT_FALSE(FReserved.empty());
        FFolder = FReserved + "d";
        ASSERT_TRUE(CreateDir(FFolder));
        FName = FFolder + PathDelim + "设置.ini";
    }
    void TearDown() override {
        std::filesystem::remove_all(PathOf(FFolder));
        std::filesystem::remove(PathOf(FReserved));
    }

    String FileText() {
        TStringStream text;
        TFileStream file(FName, fmOpenRead);
        text.CopyFrom(&file, 0);
        return text.DataString();
    }
};

TEST_F(IniFileOnDisk, MissingFileReadsAsDefaultsAndWritingCreatesIt) {
    TIniFile ini(FName);
    EXPECT_EQ(ini.ReadString("RestParam", "strTestUser", ""), "");
    EXPECT_EQ(ini.ReadInteger("Communication", "giCommPort", 3), 3);
    TStringList list;
    ini.ReadSections(&list);
    EXPECT_EQ(list.Count(), 0);
    ini.EraseSection("RestParam");
    ini.DeleteKey("RestParam", "x");
    EXPECT_FALSE(FileExists(FName));

    ini.WriteString("RestParam", "strTestUser", "张三");
    ini.WriteInteger("Communication", "giCommPort", 4);
    ini.WriteString("RestParam", "strTestAdd", "车间");
    EXPECT_EQ(FileText(), "[RestParam]\r\nstrTestUser=张三\r\nstrTestAdd=车间\r\n[Communication]\r\ngiCommPort=4\r\n");

    // Another object sees the file at once; a memory copy only what was there when it was made.
    TMemIniFile copy(FName);
    TIniFile other(FName);
    other.WriteString("RestParam", "strDevice", "HX-01");
    EXPECT_EQ(ini.ReadString("restparam", "STRDEVICE", ""), "HX-01");
    EXPECT_EQ(copy.ReadString("RestParam", "strDevice", "none"), "none");
    EXPECT_EQ(copy.ReadString("RestParam", "strTestUser", ""), "张三");
}

TEST_F(IniFileOnDisk, MemoryCopyWritesOnUpdateFile) {
    TMemIniFile ini(FName);
    ini.WriteInteger("Grid", "Col0", 64);
    EXPECT_FALSE(FileExists(FName));
    ini.UpdateFile();
    EXPECT_EQ(FileText(), "[Grid]\r\nCol0=64\r\n");
    EXPECT_EQ(TMemIniFile(FName).ReadInteger("Grid", "Col0", 0), 64);
}

TEST_F(IniFileOnDisk, WritingIntoAMissingFolderFails) {
    const String name = FFolder + PathDelim + "missing" + PathDelim + "a.ini";
    TIniFile ini(name);
    try {
        ini.WriteString("S", "k", "v");
        FAIL() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + name);
    }
    TMemIniFile memory(name);
    memory.WriteString("S", "k", "v");
    EXPECT_THROW(memory.UpdateFile(), EIniFileException);
}

}  // namespace
