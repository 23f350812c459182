#include "platform/rtl/Translation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/rtl/FilePath.h"
#include "platform/rtl/MessageCatalogue.h"
#include "platform/rtl/ResourceString.h"

namespace {

using TMessages = std::vector<std::pair<std::string, std::string>>;

const String kCompiledCatalogue = HX_TEST_LOCALE_FOLDER "/zh_CN/LC_MESSAGES/rtl_tests.mo";

// A catalogue as msgfmt lays it out, in either byte order.
std::string WriteMo(const TMessages& messages, bool bigEndian) {
    std::string bytes;
    auto word = [&](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes += char(value >> (bigEndian ? 24 - 8 * i : 8 * i));
    };
    const uint32_t count = uint32_t(messages.size());
    uint32_t next = 28 + 16 * count;
    word(0x950412DE);
    word(0);
    word(count);
    word(28);
    word(28 + 8 * count);
    word(0);
    word(0);
    std::string texts;
    for (bool translated : {false, true}) {
        for (const auto& message : messages) {
            const std::string& text = translated ? message.second : message.first;
            word(uint32_t(text.size()));
            word(next);
            next += uint32_t(text.size()) + 1;
            texts += text + '\0';
        }
    }
    return bytes + texts;
}

void WriteFile(const String& fileName, const std::string& bytes) {
    std::filesystem::create_directories(PathOf(fileName).parent_path());
    std::ofstream(PathOf(fileName), std::ios::binary) << bytes;
}

const char* const kUtf8Header = "Content-Type: text/plain; charset=UTF-8\n";

TEST(MessageCatalogueTest, ReadsACompiledCatalogue) {
    TMessageCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadFromFile(kCompiledCatalogue));
    const std::pair<const char*, const char*> cases[] = {
        {"Cancel", "取消"},                // translations come in the system's code page
        {"接地电阻", "Earth resistance"},  // so do message ids
        {"File", "文件"},                  // a plural entry answers its first form
        {"Untranslated", nullptr},
        {"Fuzzy", nullptr},
        {"Open", nullptr},  // only with its context
        {"", nullptr},      // the header is no message
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const String* found = catalogue.Find(text);
        if (expected) {
            ASSERT_TRUE(found);
            EXPECT_EQ(*found, expected);
        } else {
            EXPECT_FALSE(found);
        }
    }
}

TEST(MessageCatalogueTest, ReadsBothByteOrders) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        TMessageCatalogue catalogue;
        ASSERT_TRUE(
            catalogue.LoadFromBytes(WriteMo({{"", kUtf8Header}, {"Open", "\xE6\x89\x93\xE5\xBC\x80"}}, bigEndian)));
        ASSERT_TRUE(catalogue.Find("Open"));
        EXPECT_EQ(*catalogue.Find("Open"), "打开");
    }
}

TEST(MessageCatalogueTest, RejectsMalformedCatalogues) {
    const std::string good = WriteMo({{"", kUtf8Header}, {"Open", "Ouvrir"}, {"Close", "Fermer"}}, false);
    auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> 8 * i);
        return bytes;
    };
    const size_t ouvrir = 28 + 24 + 8, fermer = ouvrir + 8;  // their (length, offset) descriptors
    const std::pair<const char*, std::string> cases[] = {
        {"bad magic", patched(0, 0x12345678)},
        {"unknown major revision", patched(4, 0x00020000)},
        {"count beyond the file", patched(8, 0xFFFFFFFF)},
        {"table beyond the file", patched(16, 0xFFFFFFF0)},
        {"string beyond the file", patched(fermer + 4, 0xFFFFFFFF)},
        {"length beyond the file", patched(fermer, 100)},
        {"string without its NUL", patched(ouvrir, 7)},
    };
    TMessageCatalogue catalogue;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(catalogue.LoadFromBytes(good));
        EXPECT_FALSE(catalogue.LoadFromBytes(bytes));
        EXPECT_EQ(catalogue.Count(), 0u);  // nothing of the earlier catalogue or of the bad one stays
    }
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(catalogue.LoadFromBytes(good.substr(0, size)));
    }
    EXPECT_FALSE(catalogue.LoadFromFile(kCompiledCatalogue + ".missing"));
}

// A locale folder of its own: "default" in zh_CN (the compiled catalogue), "serialport" only under zh.
class TranslationTest : public testing::Test {
protected:
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        gFolder = FileNameOf(std::filesystem::temp_directory_path() / ("hx_translation_" + std::to_string(stamp)));
        std::ifstream compiled(PathOf(kCompiledCatalogue), std::ios::binary);
        WriteFile(gFolder + "/locale/zh_CN/LC_MESSAGES/default.mo",
                  std::string(std::istreambuf_iterator<char>(compiled), std::istreambuf_iterator<char>()));
        WriteFile(gFolder + "/locale/zh/LC_MESSAGES/serialport.mo",
                  WriteMo({{"", "Content-Type: text/plain; charset=GBK\n"}, {"Port not open", "端口未打开"}}, true));
    }
    void TearDown() override {
        FinishTranslation();
        SetProgramFolderHook(nullptr);
        SetUserLanguageHook(nullptr);
        std::filesystem::remove_all(PathOf(gFolder));
    }
    static void UseTestCatalogues() {
        SetLocaleFolder(gFolder + "/locale");
        UseLanguage("zh_CN");
    }

    static inline String gFolder;
};

TEST_F(TranslationTest, WithoutACatalogueEveryTextStaysAsWritten) {
    StartTranslation();
    EXPECT_EQ(Translate("Cancel"), "Cancel");  // no language chosen
    UseLanguage("zh_CN");
    EXPECT_EQ(Translate("Cancel"), "Cancel");  // no catalogue under the default folder
    SetLocaleFolder(gFolder + "/locale");
    UseLanguage("fr_FR");
    EXPECT_EQ(Translate("Cancel"), "Cancel");
    EXPECT_EQ(LoadResString({"default", "Cancel"}), "Cancel");
}

TEST_F(TranslationTest, LooksUpAlongTheDomainList) {
    UseTestCatalogues();
    EXPECT_EQ(Translate("Cancel"), "取消");
    EXPECT_EQ(Translate("接地电阻"), "Earth resistance");
    EXPECT_EQ(Translate("Port not open"), "Port not open");
    EXPECT_EQ(TranslateInDomain("serialport", "Port not open"), "Port not open");

    AddDomainForResourceString("serialport");
    AddDomainForResourceString("serialport");
    EXPECT_EQ(Translate("Port not open"), "端口未打开");  // found under "zh"
    EXPECT_EQ(TranslateInDomain("serialport", "Port not open"), "端口未打开");
    EXPECT_EQ(TranslateInDomain("serialport", "Cancel"), "Cancel");
    EXPECT_EQ(Translate("Cancel"), "取消");
}

TEST_F(TranslationTest, ResourceStringsGoThroughTheCataloguesOnlyWhileStarted) {
    UseTestCatalogues();
    AddDomainForResourceString("serialport");
    EXPECT_EQ(LoadResString({"default", "Cancel"}), "Cancel");
    StartTranslation();
    EXPECT_EQ(LoadResString({"default", "Cancel"}), "取消");
    EXPECT_EQ(LoadResString({"serialport", "Port not open"}), "端口未打开");
    EXPECT_EQ(LoadResString({"serialport", "Cancel"}), "取消");  // the rest of the list after its own domain
    FinishTranslation();
    EXPECT_EQ(LoadResString({"default", "Cancel"}), "Cancel");
    EXPECT_EQ(Translate("Port not open"), "Port not open");  // the domains were forgotten too
}

TEST_F(TranslationTest, SettingsComeFromTheProgramFolderAndUserLanguage) {
    SetProgramFolderHook([] { return gFolder; });
    SetUserLanguageHook([] { return String("zh_CN.UTF-8"); });
    EXPECT_EQ(GetCurrentLanguage(), "zh_CN.UTF-8");
    EXPECT_EQ(Translate("Cancel"), "取消");
    UseLanguage("fr");
    EXPECT_EQ(Translate("Cancel"), "Cancel");
    UseLanguage("");  // back to the user's language
    EXPECT_EQ(Translate("Cancel"), "取消");
}

TEST_F(TranslationTest, LookupsWhileTheLanguageChanges) {
    UseTestCatalogues();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const String text = Translate("Cancel");
                if (text != "Cancel" && text != "取消") ++wrong;
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        UseLanguage(i % 2 ? "zh_CN" : "fr");
        AddDomainForResourceString("extra" + std::to_string(i % 5));
    }
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
