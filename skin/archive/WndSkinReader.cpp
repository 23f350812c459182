// WndSkinReader.cpp - unpacking and indexing of packed skin archives, and fetching their entries.
//
// Unpacked layout (little-endian): version (20000), L, two reserved integers, L bytes of entry names one per
// line, one Integer size per name, then the entries' bytes back to back in name order.
#include "skin/archive/WndSkinReader.h"

#include <algorithm>
#include <cstring>

#include "skin/archive/WndLzh.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TSkinReader)

namespace {

TSkinReader::TMessageProc gMessageProc = nullptr;

constexpr size_t kHeaderSize = 16;

Integer ReadInteger(const Byte* data) {
    uint32_t value = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    return Integer(value);
}

// CR, LF and CR LF each end a line; a last line without an ending still counts, a final ending adds none.
std::vector<String> SplitLines(const String& text) {
    std::vector<String> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == String::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return lines;
}

}  // namespace

void TSkinReader::SetMessageProc(TMessageProc proc) { gMessageProc = proc; }

bool TSkinReader::Unpack(const Byte* packed, size_t size, TSkinBytes& unpacked) {
    unpacked.clear();
    if (size < 4) return false;
    Integer declared = ReadInteger(packed);
    if (declared < 0 || declared > kMaxUnpackedSize) return false;
    // A 60-byte match costs at least 10 bits, so no input byte yields more than 48 output bytes: reserving
    // the smaller bound keeps a stream that declares more than it holds from taking memory it cannot fill.
    unpacked.reserve(std::min<size_t>(size_t(declared), (size - 4) * 48 + lzh::kMaxMatch));
    size_t position = 4;
    auto reader = [&](void* buffer, Integer count, Integer& actual) {
        actual = Integer(std::min<size_t>(size_t(count), size - position));
        if (actual > 0) std::memcpy(buffer, packed + position, size_t(actual));
        position += size_t(actual);
    };
    auto writer = [&](const void* buffer, Integer count, Integer& actual) {
        const Byte* bytes = static_cast<const Byte*>(buffer);
        unpacked.insert(unpacked.end(), bytes, bytes + count);
        actual = count;
    };
    TLZH lzh;
    return lzh.Decode(declared, writer, reader);
}

bool TSkinReader::Open(const Byte* packed, size_t size) {
    Clear();
    TSkinBytes archive;
    if (!Unpack(packed, size, archive)) return false;
    if (Index(archive)) return true;
    Clear();
    return false;
}

bool TSkinReader::Index(const TSkinBytes& archive) {
    if (archive.size() >= 4) FVersion = ReadInteger(archive.data());
    if (FVersion != kVersion) {
        if (gMessageProc) gMessageProc(LoadResString(SOlderSkinFile));
        return false;
    }
    if (archive.size() < kHeaderSize) return false;
    FNamesLength = ReadInteger(archive.data() + 4);
    if (FNamesLength < 0 || size_t(FNamesLength) > archive.size() - kHeaderSize) return false;
    const char* names = reinterpret_cast<const char*>(archive.data() + kHeaderSize);
    FNames = SplitLines(AnsiLowerCase(String(names, size_t(FNamesLength))));
    if (FNames.size() > size_t(kMaxEntries)) return false;

    size_t table = kHeaderSize + size_t(FNamesLength);
    size_t dataStart = table + 4 * FNames.size();
    if (dataStart > archive.size()) return false;
    size_t total = 0;
    for (size_t i = 0; i < FNames.size(); ++i) {
        Integer entrySize = ReadInteger(archive.data() + table + 4 * i);
        // Sizes are checked against the data present, so every entry can be copied whole.
        if (entrySize < 0 || size_t(entrySize) > archive.size() - dataStart - total) return false;
        FSizes.push_back(entrySize);
        FOffsets.push_back(total);
        total += size_t(entrySize);
    }
    FData.assign(archive.begin() + std::ptrdiff_t(dataStart), archive.end());
    return true;
}

void TSkinReader::Clear() {
    FNames.clear();
    FSizes.clear();
    FOffsets.clear();
    FData.clear();
    FVersion = 0;
    FNamesLength = 0;
}

void TSkinReader::CopyEntry(size_t index, TSkinBytes& target) const {
    auto first = FData.begin() + std::ptrdiff_t(FOffsets[index]);
    target.assign(first, first + FSizes[index]);
}

void TSkinReader::ExtractFile(const String& name, TSkinBytes& target) const {
    target.clear();
    String lowerName = AnsiLowerCase(name);
    for (size_t i = 0; i < FNames.size(); ++i) {
        if (FNames[i] != lowerName) continue;
        CopyEntry(i, target);
        return;
    }
}

void TSkinReader::ExtractFileByNamePart(const String& part, TSkinBytes& target, String& foundName) const {
    target.clear();
    if (part.empty()) return;  // an empty part is contained nowhere, as with the library's Pos
    for (size_t i = 0; i < FNames.size(); ++i) {
        if (FNames[i].find(part) == String::npos) continue;
        CopyEntry(i, target);
        foundName = FNames[i];
        return;
    }
}
