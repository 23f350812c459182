#include "tools/skinpack/SkinPacker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/rtl/FilePath.h"
#include "tools/testing/TempFolder.h"

namespace {

TSkinBytes Bytes(const std::string& text) { return TSkinBytes(text.begin(), text.end()); }

class SkinFolder : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder / "sub"); }

    void Write(const String& name, const TSkinBytes& data) {
        std::ofstream out(folder / PathOf(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }

    TTempFolder folder{"skinpack"};
};

}  // namespace

TEST_F(SkinFolder, PackedFolderOpensWithEveryFileIntact) {
    std::mt19937 random(5);
    TSkinBytes bitmap(54 + 3 * 120 * 40, 0xFF);  // a 120x40 24-bit bitmap: mostly white with some noise
    for (size_t i = 54; i < bitmap.size(); i += 7)
        bitmap[i] = Byte(random());
    Write("Skin.ini", Bytes("[Form]\r\nCaption=标题.bmp\r\n"));
    Write("标题.bmp", bitmap);
    Write("Button.BMP", Bytes("BM"));
    Write("notes.txt", Bytes("not part of the skin"));
    Write("sub/inner.bmp", Bytes("BM"));

    TSkinBytes packed = PackSkin(ReadSkinFolder(folder.Path()));
    TSkinReader reader;
    ASSERT_TRUE(reader.Open(packed));
    EXPECT_EQ(reader.Names(), (std::vector<String>{"button.bmp", "skin.ini", "标题.bmp"}));
    TSkinBytes target;
    reader.ExtractFile("标题.BMP", target);
    EXPECT_TRUE(target == bitmap);
    String found;
    reader.ExtractFileByNamePart(".ini", target, found);
    EXPECT_EQ(target, Bytes("[Form]\r\nCaption=标题.bmp\r\n"));
    EXPECT_LT(packed.size(), bitmap.size() / 2);
}

TEST(SkinPacker, RefusesWhatNoReaderCouldFind) {
    struct Row {
        const char* name;
        std::vector<TSkinEntry> entries;
    };
    const Row rows[] = {
        {"too many entries", std::vector<TSkinEntry>(1002, TSkinEntry{"a.bmp", {}})},
        {"names equal in lower case", {{"A.bmp", {}}, {"a.BMP", {}}}},
        {"line break in a name", {{"a\r\nb.bmp", {}}}},
        {"empty name", {{"", {}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(PackSkin(row.entries), Exception);
    }
}

TEST(SkinPacker, ArchiveLayoutHoldsNamesSizesAndData) {
    TSkinBytes archive = BuildSkinArchive({{"a.ini", Bytes("xy")}, {"B.bmp", Bytes("z")}});
    TSkinBytes expected = {0x20, 0x4E, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TSkinBytes rest = Bytes("a.ini\r\nB.bmp\r\n");
    rest.insert(rest.end(), {2, 0, 0, 0, 1, 0, 0, 0, 'x', 'y', 'z'});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(archive, expected);
}
