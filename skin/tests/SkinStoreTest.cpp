#include "skin/archive/WndSkinStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "skin/archive/WndQuickIni.h"
#include "skin/archive/WndSkinReader.h"
#include "skin/tests/SkinTestBytes.h"
#include "tools/skinpack/SkinPacker.h"

namespace {

TSkinBytes BytesOf(TMemoryStream* stream) {
    const Byte* memory = static_cast<const Byte*>(stream->Memory());
    return TSkinBytes(memory, memory + stream->Size());
}

void SetData(TSkinCollectionItem* item, const TSkinBytes& bytes) {
    item->DataStream()->Clear();
    if (!bytes.empty()) item->DataStream()->WriteBuffer(bytes.data(), Integer(bytes.size()));
}

std::vector<String> NamesOf(const TSkinCollection* store) {
    std::vector<String> names;
    for (Integer i = 0; i < store->Count(); ++i)
        names.push_back(store->Items(i)->Name());
    return names;
}

// A form as the application has one: it lists its non-visual components as children and publishes the
// store's field.
class TSkinHost : public TComponent {
    HX_CLASS(TSkinHost, TComponent)
public:
    using TComponent::TComponent;
    static void Describe(TClassInfoBuilder& b) { b.Field("SkinStore1", &TSkinHost::SkinStore1); }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (Integer i = 0; i < ComponentCount(); ++i)
            proc(Components(i));
    }
    TSkinStore* SkinStore1 = nullptr;
};
HX_COMPONENT_IMPL(TSkinHost)

const std::vector<TSkinEntry> kSkin = {
    {"Skin.ini", Bytes("[Form]\r\nCaption=标题.bmp\r\n")},
    {"标题.bmp", Bytes("BM caption bitmap")},
};

class SkinStoreTest : public ::testing::Test {
protected:
    void SetUp() override { StartSkinStore(); }
    void TearDown() override { FinishSkinStore(); }

    // The store of the application's main window: three items in this order, one of them empty.
    TSkinStore* AddStore(TSkinHost& host) {
        auto* store = new TSkinStore(&host);
        store->SetName("SkinStore1");
        TSkinCollection* items = store->Store();
        for (int i = 0; i < 3; ++i)
            items->Add();
        const char* names[] = {"SkinItem2", "SkinItem0", "SkinItem1"};
        for (int i = 0; i < 3; ++i)
            items->Items(i)->SetName("Temporary" + std::to_string(i));
        for (int i = 0; i < 3; ++i)
            items->Items(i)->SetName(names[i]);
        SetData(items->Items(1), PackSkin(kSkin));
        SetData(items->Items(2), Bytes("not an archive"));
        return store;
    }

    static std::string ImageOf(TComponent* root) {
        TStringStream image;
        image.WriteComponent(root);
        return image.DataString();
    }

    static void ReadImage(const std::string& image, TComponent* root) {
        TStringStream stream(image);
        stream.ReadComponent(root);
    }
};

}  // namespace

TEST_F(SkinStoreTest, NewItemsAreNamedAfterTheirIdAndNamesStayUnique) {
    TSkinStore store(nullptr);
    TSkinCollection* items = store.Store();
    for (int i = 0; i < 3; ++i)
        items->Add();
    items->Delete(1);
    items->Add();
    EXPECT_EQ(NamesOf(items), (std::vector<String>{"SkinItem0", "SkinItem2", "SkinItem3"}));  // ids are not reused
    EXPECT_EQ(items->Items(0)->DisplayName(), "SkinItem0");

    try {
        items->Items(0)->SetName("SkinItem2");
        FAIL() << "a duplicate name was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The name SkinItem2 is already used.");
    }
    items->Items(0)->SetName("SkinItem0");  // its own name again
    items->Items(0)->SetName("skinitem2");  // names compare with case
    items->Items(1)->SetName("SkinItem4");
    // The next id's name is taken by a renamed item: a store with two equal names could not be read back.
    items->Add();
    EXPECT_EQ(NamesOf(items), (std::vector<String>{"skinitem2", "SkinItem4", "SkinItem3", "SkinItem5"}));
}

TEST_F(SkinStoreTest, PublishedPropertiesOfAnItem) {
    TSkinStore store(nullptr);
    auto* item = static_cast<TSkinCollectionItem*>(store.Store()->Add());
    SetData(item, Bytes("12345"));
    EXPECT_EQ(GetOrdProp(item, "DataSize"), 5);
    SetStrProp(item, "SkinData", "C:\\skins\\blue.skn");
    EXPECT_EQ(GetStrProp(item, "SkinData"), "Load Skin");
    EXPECT_FALSE(IsStoredProp(item, "SkinData"));
    EXPECT_THROW(SetOrdProp(item, "DataSize", 1), EPropertyError);
    EXPECT_EQ(BytesOf(item->DataStream()), Bytes("12345"));
}

TEST_F(SkinStoreTest, AssignCopiesNamesAndData) {
    TSkinStore source(nullptr), target(nullptr);
    auto* first = static_cast<TSkinCollectionItem*>(source.Store()->Add());
    first->SetName("Blue");
    SetData(first, Bytes("packed blue"));
    first->DataStream()->SetPosition(3);
    source.Store()->Add();
    target.Store()->Add();

    target.SetStore(source.Store());
    EXPECT_EQ(NamesOf(target.Store()), (std::vector<String>{"Blue", "SkinItem1"}));
    EXPECT_EQ(BytesOf(target.Store()->Items(0)->DataStream()), Bytes("packed blue"));
    EXPECT_EQ(first->DataStream()->Position(), 3);
    SetData(first, Bytes("changed"));  // a copy, not a share
    EXPECT_EQ(BytesOf(target.Store()->Items(0)->DataStream()), Bytes("packed blue"));

    target.SetStore(nullptr);
    EXPECT_EQ(target.Store()->Count(), 2);
    TSkinCollectionItem* copy = target.Store()->Items(0);
    copy->Assign(copy);
    EXPECT_EQ(BytesOf(copy->DataStream()), Bytes("packed blue"));
    // Another item of the same collection cannot hand over its name.
    EXPECT_THROW(target.Store()->Items(1)->Assign(copy), Exception);
    EXPECT_THROW(copy->Assign(&source), EConvertError);
}

TEST_F(SkinStoreTest, RoundTripsThroughTheBinaryAndTextForms) {
    TSkinHost host(nullptr);
    host.SetName("Host");
    AddStore(host);
    const std::string image = ImageOf(&host);

    TStringStream binary(image), text;
    ObjectBinaryToText(&binary, &text);
    TStringStream textInput(text.DataString()), compiled;
    ObjectTextToBinary(&textInput, &compiled);
    EXPECT_EQ(compiled.DataString(), image);

    TSkinHost loaded(nullptr);
    ReadImage(image, &loaded);
    ASSERT_NE(loaded.SkinStore1, nullptr);
    TSkinCollection* items = loaded.SkinStore1->Store();
    EXPECT_EQ(NamesOf(items), (std::vector<String>{"SkinItem2", "SkinItem0", "SkinItem1"}));
    EXPECT_EQ(items->Items(0)->DataSize(), 0);
    EXPECT_EQ(BytesOf(items->Items(1)->DataStream()), PackSkin(kSkin));
    EXPECT_EQ(BytesOf(items->Items(2)->DataStream()), Bytes("not an archive"));
    EXPECT_EQ(ImageOf(&loaded), image);
}

TEST_F(SkinStoreTest, DamagedImagesRaiseReadErrors) {
    TSkinHost host(nullptr);
    AddStore(host);
    const std::string image = ImageOf(&host);
    // Every cut raises the reader's error.
    for (size_t length = 0; length < image.size(); ++length) {
        SCOPED_TRACE(length);
        TSkinHost loaded(nullptr);
        EXPECT_THROW(ReadImage(image.substr(0, length), &loaded), EReadError);
    }
    // Any changed byte is read or refused as malformed, never anything worse.
    for (size_t i = 0; i < image.size(); ++i) {
        for (Byte flip : {Byte(0x01), Byte(0x80), Byte(0xFF)}) {
            std::string damaged = image;
            damaged[i] = char(damaged[i] ^ flip);
            TSkinHost loaded(nullptr);
            try {
                ReadImage(damaged, &loaded);
            } catch (const EReadError&) {
            }
        }
    }
    // Two items of one name: the stored duplicate is refused.
    std::string twice = image;
    const size_t at = twice.find("SkinItem1");
    ASSERT_NE(at, std::string::npos);
    twice.replace(at, 9, "SkinItem0");
    TSkinHost loaded(nullptr);
    EXPECT_THROW(ReadImage(twice, &loaded), EReadError);
}

TEST_F(SkinStoreTest, DamagedArchiveFailsTheOpenOnly) {
    TSkinHost host(nullptr);
    AddStore(host);
    TSkinHost loaded(nullptr);
    ReadImage(ImageOf(&host), &loaded);
    TSkinReader reader;
    for (Integer index : {0, 2}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(reader.Open(loaded.SkinStore1->Store()->Items(index)->DataStream()));
    }
}

// Pack a folder, include the archive in a form description, compile it, read the form and take the skin
// out of its store as the skin data component does.
TEST_F(SkinStoreTest, PackedFolderTravelsThroughAFormDescription) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skinstore-form";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "skin");
    for (const TSkinEntry& entry : kSkin) {
        std::ofstream out(folder / "skin" / PathOf(entry.Name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(entry.Data.data()), std::streamsize(entry.Data.size()));
    }
    const TSkinBytes packed = PackSkin(ReadSkinFolder(folder / "skin"));
    {
        std::ofstream out(folder / "blue.skn", std::ios::binary);
        out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    }
    const auto includeFile = [&folder](const String& path) {
        std::ifstream in(folder / PathOf(path), std::ios::binary);
        if (!in) throw EFOpenError("Cannot open " + path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    TStringStream description(
        "object MainForm: TSkinHost\n"
        "  object SkinStore1: TSkinStore\n"
        "    Store = <\n"
        "      item\n"
        "        Name = 'SkinItem2'\n"
        "        DataStream = {}\n"
        "      end\n"
        "      item\n"
        "        Name = 'SkinItem0'\n"
        "        DataStream = include('blue.skn')\n"
        "      end>\n"
        "  end\n"
        "end\n");
    TStringStream compiled;
    ObjectTextToBinary(&description, &compiled, includeFile);
    std::filesystem::remove_all(folder);

    TSkinHost form(nullptr);
    ReadImage(compiled.DataString(), &form);
    ASSERT_NE(form.SkinStore1, nullptr);
    TSkinCollectionItem* item = form.SkinStore1->Store()->Items(1);
    EXPECT_EQ(item->Name(), "SkinItem0");
    EXPECT_EQ(item->DataSize(), Integer(packed.size()));

    TSkinReader reader;
    ASSERT_TRUE(reader.Open(item->DataStream()));
    TMemoryStream entry;
    String found;
    reader.ExtractFileByNamePart(".ini", &entry, found);
    EXPECT_EQ(found, "skin.ini");
    TQuickIni ini;
    ini.LoadFromStream(&entry);
    const String bitmap = ini.ReadString("Form", "Caption", "");
    EXPECT_EQ(bitmap, "标题.bmp");
    reader.ExtractFile(bitmap, &entry);
    EXPECT_EQ(BytesOf(&entry), kSkin[1].Data);
}
