#include "platform/rtl/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/FilePath.h"

namespace {

TEST(FileUtils, SplittingNames) {
    struct Case {
        const char* name;
        const char* path;
        const char* file;
        const char* ext;
        const char* changed;  // ChangeFileExt(name, ".bak")
    } cases[] = {
        {"C:\\data\\test.mdb", "C:\\data\\", "test.mdb", ".mdb", "C:\\data\\test.bak"},
        {"C:test.x.y", "C:", "test.x.y", ".y", "C:test.x.bak"},
        {"dir/sub\\name", "dir/sub\\", "name", "", "dir/sub\\name.bak"},
        {"a.dir\\name", "a.dir\\", "name", "", "a.dir\\name.bak"},
        {"报表.txt", "", "报表.txt", ".txt", "报表.bak"},
        // The trail byte of \x95\x5C is a backslash; it is no delimiter.
        {"d\\\x95\x5C.ini", "d\\", "\x95\x5C.ini", ".ini", "d\\\x95\x5C.bak"},
        {"", "", "", "", ".bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractFilePath(c.name), c.path);
        EXPECT_EQ(ExtractFileName(c.name), c.file);
        EXPECT_EQ(ExtractFileExt(c.name), c.ext);
        EXPECT_EQ(ChangeFileExt(c.name, ".bak"), c.changed);
    }
    EXPECT_EQ(IncludeTrailingBackslash("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(IncludeTrailingBackslash("a/"), "a/");
    EXPECT_EQ(IncludeTrailingBackslash("a"), String("a") + PathDelim);
    EXPECT_EQ(IncludeTrailingBackslash("\x95\x5C"), String("\x95\x5C") + PathDelim);
}

class FileSystemTest : public testing::Test {
protected:
    String FRoot;

    void SetUp() override {
        FRoot = CreateTempFileName("", "hx");
        ASSERT_FALSE(FRoot.empty());
        ASSERT_TRUE(DeleteFile(FRoot));
        FRoot += "d";
    }
    void TearDown() override { std::filesystem::remove_all(PathOf(FRoot)); }
};

TEST_F(FileSystemTest, FoldersAndFilesWithChineseNames) {
    const String nested = FRoot + PathDelim + "数据" + PathDelim + "记录";
    EXPECT_FALSE(CreateDir(nested));  // its parent is missing
    EXPECT_TRUE(ForceDirectories(nested));
    EXPECT_TRUE(ForceDirectories(nested));  // already there
    EXPECT_FALSE(CreateDir(nested));
    EXPECT_TRUE(DirectoryExists(nested));
    EXPECT_FALSE(FileExists(nested));
    EXPECT_FALSE(ForceDirectories(""));

    const String file = IncludeTrailingBackslash(nested) + "测试.txt";
    { std::ofstream(PathOf(file)) << "x"; }
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_FALSE(DeleteFile(nested));  // a folder is not a file
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
}

TEST_F(FileSystemTest, TempFileNamesAreNewFiles) {
    ASSERT_TRUE(ForceDirectories(FRoot));
    const String first = CreateTempFileName(FRoot, "pgx");
    const String second = CreateTempFileName(FRoot, "pg");
    EXPECT_NE(first, second);
    EXPECT_TRUE(FileExists(first));
    EXPECT_TRUE(FileExists(second));
    EXPECT_EQ(ExtractFilePath(first), IncludeTrailingBackslash(FRoot));
    EXPECT_EQ(ExtractFileName(first).substr(0, 3), "pgx");
    EXPECT_EQ(ExtractFileName(second).size(), 10u);  // pg + 4 hex digits + .tmp
    EXPECT_EQ(ExtractFileExt(second), ".tmp");
    EXPECT_EQ(CreateTempFileName(FRoot + PathDelim + "missing", "pg"), "");
    EXPECT_TRUE(DirectoryExists(TempDirectory()));
}

TEST(FileUtils, ExpandFileNameAndProgramName) {
    const String expanded = ExpandFileName("a/../b.txt");
    EXPECT_EQ(ExtractFileName(expanded), "b.txt");
    EXPECT_EQ(PathOf(expanded).is_absolute(), true);
    EXPECT_EQ(expanded.find(".."), String::npos);
    EXPECT_TRUE(FileExists(ProgramFileName()));
    SetProgramFileNameHook([] { return String("C:\\HX3720\\hx.exe"); });
    EXPECT_EQ(ProgramFileName(), "C:\\HX3720\\hx.exe");
    SetProgramFileNameHook(nullptr);
}

}  // namespace
