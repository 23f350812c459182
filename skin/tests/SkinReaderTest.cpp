#include "skin/archive/WndSkinReader.h"

#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "skin/tests/SkinTestBytes.h"
#include "tools/skinpack/LzhEncoder.h"
#include "tools/skinpack/SkinPacker.h"

namespace {

std::vector<String> gMessages;
void RecordMessage(const String& text) { gMessages.push_back(text); }

class SkinReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gMessages.clear();
        TSkinReader::SetMessageProc(RecordMessage);
    }
    void TearDown() override { TSkinReader::SetMessageProc(nullptr); }

    static TSkinBytes Pack(const TSkinBytes& archive) { return LzhPack(archive.data(), archive.size()); }

    static void PutInteger(TSkinBytes& bytes, size_t offset, Integer value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + size_t(i)] = Byte(uint32_t(value) >> (8 * i));
    }

    TSkinReader reader;
};

const std::vector<TSkinEntry> kEntries = {
    {"Skin.INI", Bytes("[Form]\r\nTitle=1\r\n")}, {"Caption.bmp", Bytes("BMcaption")}, {"empty.bmp", {}},
    {"caption.BMP", Bytes("BMsecond")},           {"按钮.bmp", Bytes("BMbutton")},
};

}  // namespace

TEST_F(SkinReaderTest, EntriesAreFoundByLowerCaseName) {
    ASSERT_TRUE(reader.Open(Pack(BuildSkinArchive(kEntries))));
    EXPECT_EQ(reader.Version(), 20000);
    EXPECT_EQ(reader.Names(), (std::vector<String>{"skin.ini", "caption.bmp", "empty.bmp", "caption.bmp", "按钮.bmp"}));

    struct Row {
        const char* name;
        std::string expected;
    };
    const Row rows[] = {
        {"CAPTION.bmp", "BMcaption"},  // mixed case finds it; of two equal names the first wins
        {"skin.ini", "[Form]\r\nTitle=1\r\n"}, {"按钮.BMP", "BMbutton"}, {"empty.bmp", ""}, {"missing.bmp", ""},
    };
    TSkinBytes target = Bytes("stale");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reader.ExtractFile(row.name, target);
        EXPECT_EQ(target, Bytes(row.expected));
    }
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(SkinReaderTest, NamePartIsMatchedAsGiven) {
    ASSERT_TRUE(reader.Open(Pack(BuildSkinArchive(kEntries))));
    TSkinBytes target;
    String found = "none";
    reader.ExtractFileByNamePart(".ini", target, found);
    EXPECT_EQ(found, "skin.ini");
    EXPECT_EQ(target, Bytes("[Form]\r\nTitle=1\r\n"));

    for (const char* part : {".INI", ".gif", ""}) {
        SCOPED_TRACE(part);
        found = "none";
        target = Bytes("stale");
        reader.ExtractFileByNamePart(part, target, found);
        EXPECT_TRUE(target.empty());
        EXPECT_EQ(found, "none");
    }
}

TEST_F(SkinReaderTest, OtherVersionsAreRefusedWithTheMessage) {
    TSkinBytes archive = BuildSkinArchive(kEntries);
    PutInteger(archive, 0, 19999);
    EXPECT_FALSE(reader.Open(Pack(archive)));
    // A packed stream that declares nothing unpacks to nothing: version 0.
    EXPECT_FALSE(reader.Open(Pack({})));
    ASSERT_EQ(gMessages.size(), 2u);
    EXPECT_EQ(gMessages[0], "This is Older Skin File\rPlease update to new version !");
    EXPECT_EQ(reader.Count(), 0);
}

TEST_F(SkinReaderTest, DirectoryLinesCountAsTheStringListCountsThem) {
    // CR, LF and CR LF end lines; an empty line inside is an entry with an empty name; sizes 2, 0, 1, 3.
    String names = "A\r\n\nB\rC";
    TSkinBytes archive(16 + names.size() + 16);
    PutInteger(archive, 0, 20000);
    PutInteger(archive, 4, Integer(names.size()));
    std::copy(names.begin(), names.end(), archive.begin() + 16);
    const Integer sizes[] = {2, 0, 1, 3};
    for (int i = 0; i < 4; ++i)
        PutInteger(archive, 16 + names.size() + 4 * size_t(i), sizes[i]);
    TSkinBytes data = Bytes("aabccc");
    archive.insert(archive.end(), data.begin(), data.end());

    ASSERT_TRUE(reader.Open(Pack(archive)));
    EXPECT_EQ(reader.Names(), (std::vector<String>{"a", "", "b", "c"}));
    TSkinBytes target;
    reader.ExtractFile("C", target);
    EXPECT_EQ(target, Bytes("ccc"));
}

TEST_F(SkinReaderTest, MalformedArchivesFailTheOpen) {
    const TSkinBytes good = BuildSkinArchive(kEntries);
    const size_t table = 16 + size_t(good[4]);  // the name list is shorter than 256 bytes
    auto withInteger = [&](size_t offset, Integer value) {
        TSkinBytes archive = good;
        PutInteger(archive, offset, value);
        return Pack(archive);
    };
    auto packedWithSize = [&](Integer declared) {
        TSkinBytes packed = Pack(good);
        PutInteger(packed, 0, declared);
        return packed;
    };
    String manyNames;
    for (int i = 0; i < 1002; ++i)
        manyNames += "f" + std::to_string(i) + "\r\n";
    TSkinBytes many(16 + manyNames.size() + 4 * 1002);
    PutInteger(many, 0, 20000);
    PutInteger(many, 4, Integer(manyNames.size()));
    std::copy(manyNames.begin(), manyNames.end(), many.begin() + 16);

    TSkinBytes cut = Pack(good);
    cut.resize(cut.size() - 2);
    struct Row {
        const char* name;
        TSkinBytes packed;
    };
    const Row rows[] = {
        {"name list longer than the archive", withInteger(4, 100000)},
        {"negative name list length", withInteger(4, -1)},
        {"negative entry size", withInteger(table, -1)},
        {"entry sizes beyond the data", withInteger(table + 4, 1000)},
        {"size table cut off", Pack(TSkinBytes(good.begin(), good.begin() + std::ptrdiff_t(table) + 6))},
        {"header cut off", Pack(TSkinBytes(good.begin(), good.begin() + 10))},
        {"more than 1001 entries", Pack(many)},
        {"packed stream cut short", cut},
        {"declared size over the cap", packedWithSize(TSkinReader::kMaxUnpackedSize + 1)},
        {"negative declared size", packedWithSize(-1)},
        {"no size field", {0x01, 0x00}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(reader.Open(Pack(good)));
        EXPECT_FALSE(reader.Open(row.packed));
        EXPECT_EQ(reader.Count(), 0);
        TSkinBytes target = Bytes("stale");
        reader.ExtractFile("skin.ini", target);
        EXPECT_TRUE(target.empty());
    }
    EXPECT_TRUE(gMessages.empty());
}

TEST_F(SkinReaderTest, DataBeyondTheEntriesIsIgnored) {
    TSkinBytes archive = BuildSkinArchive(kEntries);
    archive.push_back(0xEE);
    ASSERT_TRUE(reader.Open(Pack(archive)));
    TSkinBytes target;
    reader.ExtractFile("按钮.bmp", target);
    EXPECT_EQ(target, Bytes("BMbutton"));
}

namespace {

TMemoryStream* StreamOf(TMemoryStream& stream, const TSkinBytes& bytes) {
    stream.Clear();
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
    return &stream;
}

TSkinBytes BytesOf(TMemoryStream& stream) {
    const Byte* memory = static_cast<const Byte*>(stream.Memory());
    return TSkinBytes(memory, memory + stream.Size());
}

}  // namespace

TEST_F(SkinReaderTest, StreamFormsGiveTheBufferResults) {
    const TSkinBytes packed = Pack(BuildSkinArchive(kEntries));
    TMemoryStream source;
    StreamOf(source, packed)->SetPosition(7);  // the whole stream counts, wherever it stands
    ASSERT_TRUE(reader.Open(&source));
    EXPECT_EQ(source.Position(), 7);
    TSkinReader byBuffer;
    ASSERT_TRUE(byBuffer.Open(packed));
    EXPECT_EQ(reader.Names(), byBuffer.Names());

    TMemoryStream target;
    TSkinBytes expected;
    for (const char* name : {"CAPTION.bmp", "按钮.bmp", "empty.bmp", "missing.bmp"}) {
        SCOPED_TRACE(name);
        StreamOf(target, Bytes("stale"));
        reader.ExtractFile(name, &target);
        byBuffer.ExtractFile(name, expected);
        EXPECT_EQ(BytesOf(target), expected);
        EXPECT_EQ(target.Position(), 0);
    }
    for (const char* part : {".ini", ".INI"}) {
        SCOPED_TRACE(part);
        String found = "none", expectedFound = "none";
        StreamOf(target, Bytes("stale"));
        reader.ExtractFileByNamePart(part, &target, found);
        byBuffer.ExtractFileByNamePart(part, expected, expectedFound);
        EXPECT_EQ(BytesOf(target), expected);
        EXPECT_EQ(found, expectedFound);
    }

    // Unpacking replaces whatever the target held, also when the result is shorter.
    TMemoryStream unpacked;
    StreamOf(unpacked, TSkinBytes(100000, 0xAA));
    EXPECT_TRUE(TSkinReader::Unpack(&source, &unpacked));
    EXPECT_EQ(BytesOf(unpacked), BuildSkinArchive(kEntries));
    EXPECT_EQ(unpacked.Position(), 0);
    StreamOf(source, {0x01, 0x00});
    EXPECT_FALSE(TSkinReader::Unpack(&source, &unpacked));
    EXPECT_EQ(unpacked.Size(), 0);

    EXPECT_FALSE(reader.Open(nullptr));
    EXPECT_EQ(reader.Count(), 0);
}
