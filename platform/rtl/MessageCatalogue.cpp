// MessageCatalogue.cpp - the .mo reader. Layout: a 28-byte header (magic, revision, message count,
// offsets of the original and translated string tables, hash table size and offset), then per table
// one (length, offset) pair per message pointing at a NUL-terminated string. Every offset is checked
// against the file size before it is used; the hash table is not needed, so it is not read.
#include "platform/rtl/MessageCatalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FilePath.h"

namespace {

constexpr uint32_t kMagic = 0x950412DE;
constexpr uint32_t kMagicSwapped = 0xDE120495;
constexpr size_t kHeaderSize = 28;

class TMoReader {
public:
    explicit TMoReader(const std::string& bytes) : FBytes(bytes) {}

    bool ReadHeader(uint32_t& count, uint32_t& originals, uint32_t& translations) {
        uint32_t magic = 0, revision = 0;
        if (FBytes.size() < kHeaderSize || !Word32(0, magic)) return false;
        if (magic == kMagicSwapped) {
            FSwapped = !FSwapped;
        } else if (magic != kMagic) {
            return false;
        }
        Word32(4, revision);
        Word32(8, count);
        Word32(12, originals);
        Word32(16, translations);
        return (revision >> 16) <= 1 && TableFits(originals, count) && TableFits(translations, count);
    }

    // String index of the table at tableOffset, without its terminating NUL.
    bool ReadString(uint32_t tableOffset, uint32_t index, std::string& text) const {
        uint32_t length = 0, offset = 0;
        const uint64_t entry = tableOffset + uint64_t(index) * 8;
        if (!Word32(entry, length) || !Word32(entry + 4, offset)) return false;
        const uint64_t end = uint64_t(offset) + length;
        if (end >= FBytes.size() || FBytes[end] != '\0') return false;
        text.assign(FBytes, offset, length);
        return true;
    }

private:
    bool Word32(uint64_t offset, uint32_t& value) const {
        if (offset > FBytes.size() || FBytes.size() - offset < 4) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(FBytes.data() + offset);
        value = FSwapped ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                         : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        return true;
    }

    bool TableFits(uint32_t offset, uint32_t count) const {
        return uint64_t(offset) + uint64_t(count) * 8 <= FBytes.size();
    }

    const std::string& FBytes;
    bool FSwapped = false;  // false: little-endian words
};

// The code page of the catalogue's texts, from "charset=" in its header; 0 keeps the bytes as they are
// (ASCII, code page 936 itself, a missing header or a character set we have no table for).
int CodePageOfHeader(const std::string& header) {
    const size_t at = header.find("charset=");
    if (at == std::string::npos) return 0;
    std::string name = header.substr(at + 8, header.find_first_of(" \t\r\n;", at + 8) - (at + 8));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    static const std::pair<const char*, int> kCharsets[] = {
        {"UTF-8", kCodePageUtf8},
        {"UTF8", kCodePageUtf8},
        {"CP1252", kCodePageWestern},
        {"WINDOWS-1252", kCodePageWestern},
        {"ISO-8859-1", kCodePageWestern},
        {"CP1251", kCodePageCyrillic},
        {"WINDOWS-1251", kCodePageCyrillic},
    };
    for (const auto& [charset, codePage] : kCharsets) {
        if (name == charset) return codePage;
    }
    return 0;
}

String ToSystemText(const std::string& text, int codePage) {
    if (codePage == 0) return text;
    if (codePage == kCodePageUtf8) return Utf8ToAnsi(text);
    return WideToAnsi(AnsiToWide(text, codePage));
}

// The text before the first NUL: a plural entry holds "singular\0plural" and its forms likewise.
std::string FirstForm(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool TMessageCatalogue::LoadFromBytes(const std::string& bytes) {
    FMessages.clear();
    TMoReader reader(bytes);
    uint32_t count = 0, originals = 0, translations = 0;
    if (!reader.ReadHeader(count, originals, translations)) return false;
    std::vector<std::pair<std::string, std::string>> raw(count);
    std::string header;
    for (uint32_t i = 0; i < count; ++i) {
        auto& [original, translation] = raw[i];
        if (!reader.ReadString(originals, i, original) || !reader.ReadString(translations, i, translation)) {
            return false;
        }
        if (original.empty()) header = translation;
    }
    const int codePage = CodePageOfHeader(header);
    for (const auto& [original, translation] : raw) {
        const std::string text = FirstForm(original), translated = FirstForm(translation);
        if (text.empty() || translated.empty()) continue;  // the header, or an untranslated entry
        FMessages.emplace(ToSystemText(text, codePage), ToSystemText(translated, codePage));
    }
    return true;
}

bool TMessageCatalogue::LoadFromFile(const String& fileName) {
    FMessages.clear();
    std::ifstream in(PathOf(fileName), std::ios::binary);
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad() && LoadFromBytes(bytes);
}

const String* TMessageCatalogue::Find(const String& text) const {
    auto found = FMessages.find(text);
    return found == FMessages.end() ? nullptr : &found->second;
}
