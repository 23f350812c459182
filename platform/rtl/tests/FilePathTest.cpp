#include "platform/rtl/FilePath.h"

#include <fstream>
#include <gtest/gtest.h>

#include "platform/rtl/ResourceString.h"

namespace {

TEST(FilePath, ChineseFileNamesReachTheFileSystem) {
    const String name = FileNameOf(std::filesystem::temp_directory_path()) + "/\xB2\xE2\xCA\xD4.txt";  // 测试
    std::filesystem::path path = PathOf(name);
    EXPECT_EQ(path.filename().u16string(), u"\u6D4B\u8BD5.txt");
    { std::ofstream(path) << "x"; }
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(FileNameOf(path), name);
    std::filesystem::remove(path);
}

HX_RESOURCESTRING(SSample, "List index out of bounds (%d)")

TEST(ResourceStringTest, HookTranslatesAndIdentityWithout) {
    EXPECT_EQ(LoadResString(SSample), "List index out of bounds (%d)");
    SetLoadResStringHook([](const char* domain, const char* text) { return String(domain) + ":" + text; });
    EXPECT_EQ(LoadResString(SSample), "default:List index out of bounds (%d)");
    SetLoadResStringHook(nullptr);
}

}  // namespace
