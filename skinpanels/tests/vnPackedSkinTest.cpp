// Packed skins: the inflated content and its BMPs, zlib streams, the stored skin's framed form and form
// property, the packer of a skin folder, and the skin list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/Streams.h"
#include "skinpanels/data/vnCompressedSkin.h"
#include "skinpanels/data/vnResourceStrData.h"
#include "skinpanels/tests/SkinFixtures.h"

namespace {

const Byte* Bytes(const String& s) { return reinterpret_cast<const Byte*>(s.data()); }

TvnPackedSkin SampleSkin() {
    TvnPackedSkin skin;
    skin.Picture = SolidBmp(4, 3, 0xFF0000);
    skin.Mask = SolidBmp(4, 3, 0);
    skin.Pictures = {SolidBmp(2, 2, 0x00FF00), SolidBmp(5, 1, 0x0000FF)};
    skin.Description = "[VERSION]\r\nskinname=Jade\r\n";
    return skin;
}

TEST(vnPackedSkin, BmpExtentComesFromTheHeaders) {
    TvnBmpBytes bmp = SolidBmp(3, 2, 0x123456);  // rows of 9 bytes padded to 12
    EXPECT_EQ(BmpFileExtent(bmp.data(), bmp.size()), size_t(54 + 24));
    bmp.push_back(0xEE);
    EXPECT_EQ(BmpFileExtent(bmp.data(), bmp.size()), size_t(54 + 24)) << "what follows is not the bitmap's";
    struct Forgery {
        const char* what;
        size_t at;
        Byte value;
    } forgeries[] = {
        {"signature", 0, 'X'},
        {"header size", 14, 3},
        {"zero width", 18, 0},
        {"planes", 26, 2},
        {"depth", 28, 7},
        {"compression", 30, 9},
        {"pixels before headers", 10, 20},
        {"RLE without its size", 30, 1},
    };
    for (const Forgery& f : forgeries) {
        SCOPED_TRACE(f.what);
        TvnBmpBytes forged = SolidBmp(3, 2, 0x123456);
        forged[f.at] = f.value;
        if (f.at == 30) forged[28] = 8;  // RLE8 needs 8 bits
        EXPECT_THROW(BmpFileExtent(forged.data(), forged.size()), EReadError);
    }
    for (size_t cut = 0; cut < 54 + 24; ++cut)
        EXPECT_THROW(BmpFileExtent(bmp.data(), cut), EReadError) << cut;
}

TEST(vnPackedSkin, ContentRoundTripsAndEmptyPicturesAreOneFlagByte) {
    const String bytes = PackedSkinBytes(SampleSkin());
    EXPECT_EQ(Byte(bytes[4]), 0) << "main picture present";
    TvnPackedSkin read;
    ASSERT_TRUE(ReadPackedSkin(Bytes(bytes), bytes.size(), read));
    EXPECT_EQ(read.Version, 3);
    EXPECT_EQ(read.Picture, SampleSkin().Picture);
    EXPECT_TRUE(read.InactivePicture.empty());
    EXPECT_EQ(read.Mask, SampleSkin().Mask);
    EXPECT_EQ(read.Pictures, SampleSkin().Pictures);
    EXPECT_EQ(read.Description, SampleSkin().Description);
    const size_t inactiveFlag = 4 + 1 + SampleSkin().Picture.size();
    EXPECT_EQ(Byte(bytes[inactiveFlag]), 1);
    EXPECT_EQ(Byte(bytes[inactiveFlag + 1]), 0) << "the mask's flag follows at once";
}

TEST(vnPackedSkin, VersionTwoCarriesTwoMorePicturesAndNewerVersionsAreNotRead) {
    // version 2, five empty flagged pictures, one list picture, a description
    String v2("\x02\x00\x00\x00\x01\x01\x01\x01\x01\x01\x00\x00\x00", 13);
    const TvnBmpBytes bmp = SolidBmp(1, 1, 0);
    v2.append(reinterpret_cast<const char*>(bmp.data()), bmp.size());
    v2 += "[VERSION]";
    TvnPackedSkin read;
    ASSERT_TRUE(ReadPackedSkin(Bytes(v2), v2.size(), read));
    EXPECT_EQ(read.Pictures.size(), 1u);
    EXPECT_EQ(read.Description, "[VERSION]");
    const String v4("\x04\x00\x00\x00garbage", 11);
    EXPECT_FALSE(ReadPackedSkin(Bytes(v4), v4.size(), read));
    EXPECT_EQ(read.Version, 4);
}

TEST(vnPackedSkin, CutOrForgedContentRaisesInsteadOfReadingOn) {
    const String bytes = PackedSkinBytes(SampleSkin());
    const size_t descriptionStart = bytes.size() - SampleSkin().Description.size();
    for (size_t cut = 0; cut < descriptionStart; ++cut) {
        TvnPackedSkin read;
        EXPECT_THROW(ReadPackedSkin(Bytes(bytes), cut, read), EReadError) << cut;
    }
    String forgedCount("\x03\x00\x00\x00\x01\x01\x01\xFF\xFF\xFF\x7F", 11);  // two billion pictures, none there
    TvnPackedSkin read;
    EXPECT_THROW(ReadPackedSkin(Bytes(forgedCount), forgedCount.size(), read), EReadError);
}

TEST(vnCompressedSkin, StreamsInflateWhatTheyDeflatedAndRefuseDamage) {
    const String content = PackedSkinBytes(SampleSkin());
    TMemoryStream source;
    source.WriteBuffer(content.data(), Integer(content.size()));
    TStringStream packed;
    CompressStream(&source, &packed);
    const String zlib = packed.DataString();
    EXPECT_EQ(Byte(zlib[0]), 0x78) << "an RFC 1950 stream";
    EXPECT_EQ(Byte(zlib[1]), 0xDA) << "at the best compression level";
    TStringStream in(zlib), out;
    DecompressStream(&out, &in);
    EXPECT_EQ(out.DataString(), content);

    struct Damage {
        const char* what;
        String bytes;
    } damages[] = {
        {"cut short", zlib.substr(0, zlib.size() / 2)},
        {"no data", String()},
        {"not zlib", String("plain text, no header")},
        {"a flipped byte",
         [&] {
             String d = zlib;
             d[d.size() / 2] = char(d[d.size() / 2] ^ 0x55);
             return d;
         }()},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        TStringStream damaged(d.bytes), sink;
        EXPECT_THROW(DecompressStream(&sink, &damaged), EvnDecompressionError);
    }
}

TEST(vnCompressedSkin, FramedFormHoldsVersionLengthAndData) {
    TvnCompressedStoredSkin skin(nullptr);
    TStringStream empty;
    skin.SaveToSkinStream(&empty);
    EXPECT_EQ(empty.DataString(), String("\x03\x00\x00\x00\x00\x00\x00\x00", 8));
    skin.LoadFromSkinStream(&empty);
    EXPECT_TRUE(skin.IsEmpty());

    const String zlib = CompressedSkin(SampleSkin());
    String framed("\x03\x00\x00\x00", 4);
    const auto length = Cardinal(zlib.size());
    framed += String{char(length), char(length >> 8), char(length >> 16), char(length >> 24)} + zlib;
    TStringStream in(framed);
    in.SetPosition(5);  // loading starts at the stream's beginning wherever it stands
    skin.LoadFromSkinStream(&in);
    TMemoryStream content;
    skin.Decompress(&content);
    EXPECT_EQ(content.Size(), Int64(PackedSkinBytes(SampleSkin()).size()));

    String newer = framed;
    newer[0] = 4;
    TStringStream newerIn(newer);
    skin.LoadFromSkinStream(&newerIn);
    EXPECT_EQ(skin.CompressedStream()->Size(), Int64(zlib.size())) << "a newer version leaves the skin as it was";

    for (const String& bad :
         {framed.substr(0, framed.size() - 1), String("\x03\x00\x00\x00\xF0\xFF\xFF\xFF", 8), String("\x03\x00", 2)}) {
        TStringStream badIn(bad);
        EXPECT_THROW(skin.LoadFromSkinStream(&badIn), EReadError);
        EXPECT_EQ(skin.CompressedStream()->Size(), Int64(zlib.size())) << "a failed load keeps the skin";
    }
}

// A skin folder in a temporary directory, removed afterwards.
class SkinFolder : public testing::Test {
protected:
    void SetUp() override {
        FFolder = std::filesystem::temp_directory_path() /
                  ("vnskin_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(FFolder);
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }
    String Write(const String& name, const String& bytes) {
        std::ofstream(FFolder / name, std::ios::binary) << bytes;
        return FileNameOf(FFolder / name);
    }
    String WriteBmp(const String& name, const TvnBmpBytes& bmp) { return Write(name, String(bmp.begin(), bmp.end())); }
    std::filesystem::path FFolder;
};

const char* const kSkinIni =
    "[VERSION]\nskinname=Jade\n[PICTURES]\npicture=main.bmp\ninactivepicture=\nmask=mask.bmp\n"
    "activepicturescount=1\n0=panel.bmp\n[FORMINFO]\nclientrect=1,1,2,2\n[SKINOBJECTS]\ncount=0\n"
    "[SKINCONTROLS]\ncount=1\n0=panel:panel\n";

TEST_F(SkinFolder, PackerPacksTheIniAndTheBitmapsItNames) {
    WriteBmp("main.bmp", SolidBmp(8, 8, 0xFF0000));
    WriteBmp("mask.bmp", SolidBmp(8, 8, 0));
    TvnBmpBytes panelFile = SolidBmp(3, 3, 0x00FF00);
    panelFile.push_back(0xAB);  // trailing bytes of a file are not part of its bitmap
    WriteBmp("panel.bmp", panelFile);
    const String ini = Write("skin.ini", kSkinIni);

    TvnCompressedStoredSkin skin(nullptr);
    skin.LoadFromIniFile(ini);
    TMemoryStream content;
    skin.Decompress(&content);
    TvnPackedSkin read;
    ASSERT_TRUE(ReadPackedSkin(static_cast<const Byte*>(content.Memory()), size_t(content.Size()), read));
    EXPECT_EQ(read.Picture, SolidBmp(8, 8, 0xFF0000));
    EXPECT_TRUE(read.InactivePicture.empty()) << "an empty name packs the flag byte 1 and no bitmap";
    ASSERT_EQ(read.Pictures.size(), 1u);
    EXPECT_EQ(read.Pictures[0], SolidBmp(3, 3, 0x00FF00));
    EXPECT_EQ(read.Description.substr(0, 21), "[VERSION]\r\nskinname=J") << "the ini's lines, each with CR LF";
}

TEST_F(SkinFolder, PackerKeepsTheSkinForAnIncompleteIniAndForAMissingBitmap) {
    TvnCompressedStoredSkin skin(nullptr);
    TStringStream previous(String("\x03\x00\x00\x00\x02\x00\x00\x00xy", 10));
    skin.LoadFromSkinStream(&previous);
    String incomplete = kSkinIni;
    incomplete.replace(incomplete.find("[SKINOBJECTS]"), 13, "[OTHER]");
    skin.LoadFromIniFile(Write("incomplete.ini", incomplete));
    EXPECT_EQ(skin.CompressedStream()->Size(), 2) << "an ini without SKINOBJECTS is not packed";
    EXPECT_ANY_THROW(skin.LoadFromIniFile(Write("skin.ini", kSkinIni)));  // main.bmp does not exist
    EXPECT_EQ(skin.CompressedStream()->Size(), 2) << "a failed pack keeps the skin";
}

TEST_F(SkinFolder, DesignTimeFileNamesPackOrReadAndKeepTheBareName) {
    WriteBmp("main.bmp", SolidBmp(2, 2, 1));
    WriteBmp("mask.bmp", SolidBmp(2, 2, 0));
    WriteBmp("panel.bmp", SolidBmp(2, 2, 2));
    const String ini = Write("skin.ini", kSkinIni);
    TvnCompressedStoredSkin skin(nullptr);
    skin.SetFileName(ini);
    EXPECT_TRUE(skin.IsEmpty()) << "at run time the name is only kept";
    EXPECT_EQ(skin.FileName(), ini);
    skin.SetDesigning(true);
    skin.SetFileName(ini);
    EXPECT_FALSE(skin.IsEmpty());
    EXPECT_EQ(skin.FileName(), "skin.ini");

    TStringStream framed;
    skin.SaveToSkinStream(&framed);
    const String file = Write("skin.vns", framed.DataString());
    TvnCompressedStoredSkin copy(nullptr);
    copy.SetDesigning(true);
    copy.SetCompressedFileName(file);
    EXPECT_EQ(copy.CompressedFileName(), "skin.vns");
    EXPECT_EQ(copy.CompressedStream()->Size(), skin.CompressedStream()->Size());
}

TEST(vnCompressedSkin, FormStreamsCarryTheCompressedDataAndTheListItemsSkins) {
    RegisterClass(TvnCompressedStoredSkin::StaticClass());
    RegisterClass(TvnCompressedSkinList::StaticClass());
    const String zlib = CompressedSkin(SampleSkin());

    TvnCompressedStoredSkin stored(nullptr);
    stored.SetName("Stored");
    stored.SetDescription("jade");
    TStringStream zin(zlib);
    stored.ReadData(&zin);
    TMemoryStream image;
    image.WriteComponent(&stored);
    image.SetPosition(0);
    TvnCompressedStoredSkin storedCopy(nullptr);
    image.ReadComponent(&storedCopy);
    EXPECT_EQ(storedCopy.Description(), "jade");
    ASSERT_EQ(storedCopy.CompressedStream()->Size(), Int64(zlib.size()));

    TvnCompressedSkinList list(nullptr);
    list.SetName("Skins");
    auto* first = static_cast<TvnSkinListItem*>(list.Skins()->Add());
    auto* second = static_cast<TvnSkinListItem*>(list.Skins()->Add());
    EXPECT_EQ(first->Name(), "vnSkin0");
    EXPECT_EQ(second->Name(), "vnSkin1");
    EXPECT_EQ(second->DisplayName(), "vnSkin1");
    TStringStream zin2(zlib);
    second->Skin()->ReadData(&zin2);
    TMemoryStream listImage;
    listImage.WriteComponent(&list);
    listImage.SetPosition(0);
    TvnCompressedSkinList listCopy(nullptr);
    listImage.ReadComponent(&listCopy);
    ASSERT_EQ(listCopy.Skins()->Count(), 2);
    EXPECT_TRUE(listCopy.Skins()->Items(0)->Skin()->IsEmpty()) << "an empty skin reads back empty";
    EXPECT_EQ(listCopy.Skins()->Items(1)->Name(), "vnSkin1");
    EXPECT_EQ(listCopy.Skins()->Items(1)->Skin()->CompressedStream()->Size(), Int64(zlib.size()));

    TvnCompressedSkinList assigned(nullptr);
    assigned.SetSkins(list.Skins());
    EXPECT_EQ(assigned.Skins()->Items(1)->Skin()->CompressedStream()->Size(), Int64(zlib.size()));
}

TEST(vnResourceStrData, HoldsTheLibrarysTextsInOrder) {
    TvnResourceStrData data(nullptr);
    TStringList* lines = data.ResStrings();
    ASSERT_EQ(lines->Count(), 131);
    EXPECT_EQ(lines->Strings(0), "MI_MINCAPTION=Mi&nimize");
    EXPECT_EQ(lines->Strings(130), "DBNAV_REFRESH=REFRESH");
    EXPECT_EQ(data.CharSet(), 1);
    for (const char* line : {"MI_MINTOTRAYCAPTION=Minimize to &Tray", "RESTORE_HINT=Restore",
                             "MSG_BTN_NOTOALL=N&oToAll", "MSG_OVERWRITE=Do you want to overwrite old file?",
                             "FLV_LOOKIN=Look in: ", "PRNDLG_MARGINS=Margins (millimeters)",
                             "PRNDLG_WARNING=There are no printers in your system!", "DBNAV_FIRST=FIRST"})
        EXPECT_GE(lines->IndexOf(line), 0) << line;
}

}  // namespace
