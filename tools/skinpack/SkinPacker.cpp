// SkinPacker.cpp - the archive directory writer and the folder reader of the skin packer.
#include "tools/skinpack/SkinPacker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/rtl/FilePath.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "tools/skinpack/LzhEncoder.h"

namespace {

void AppendInteger(TSkinBytes& out, Integer value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(Byte(uint32_t(value) >> (8 * i)));
}

void CheckNames(const std::vector<TSkinEntry>& entries) {
    if (entries.size() > size_t(TSkinReader::kMaxEntries))
        throw Exception("A skin holds at most " + std::to_string(TSkinReader::kMaxEntries) + " files");
    for (const TSkinEntry& entry : entries) {
        if (entry.Name.empty() || entry.Name.find_first_of("\r\n") != String::npos)
            throw Exception("Not a usable entry name: \"" + entry.Name + "\"");
    }
}

// The reader would only ever find the first of two names equal in lower case.
void CheckUnique(const std::vector<TSkinEntry>& entries) {
    std::set<String> seen;
    for (const TSkinEntry& entry : entries) {
        if (!seen.insert(AnsiLowerCase(entry.Name)).second)
            throw Exception("Two entries are named \"" + entry.Name + "\" in lower case");
    }
}

bool IsSkinFile(const std::filesystem::path& path) {
    String extension = AnsiLowerCase(FileNameOf(path.extension()));
    return extension == ".ini" || extension == ".bmp";
}

}  // namespace

TSkinBytes BuildSkinArchive(const std::vector<TSkinEntry>& entries) {
    CheckNames(entries);
    String names;
    for (const TSkinEntry& entry : entries)
        names += entry.Name + "\r\n";
    TSkinBytes out;
    AppendInteger(out, TSkinReader::kVersion);
    AppendInteger(out, Integer(names.size()));
    AppendInteger(out, 0);  // the two reserved fields
    AppendInteger(out, 0);
    out.insert(out.end(), names.begin(), names.end());
    for (const TSkinEntry& entry : entries)
        AppendInteger(out, Integer(entry.Data.size()));
    for (const TSkinEntry& entry : entries)
        out.insert(out.end(), entry.Data.begin(), entry.Data.end());
    if (out.size() > size_t(TSkinReader::kMaxUnpackedSize)) throw Exception("The skin is too large to pack");
    return out;
}

std::vector<TSkinEntry> ReadSkinFolder(const std::filesystem::path& folder) {
    std::vector<TSkinEntry> entries;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (!item.is_regular_file() || !IsSkinFile(item.path())) continue;
        std::ifstream in(item.path(), std::ios::binary);
        TSkinBytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) throw Exception("Cannot read " + FileNameOf(item.path()));
        entries.push_back({FileNameOf(item.path().filename()), std::move(data)});
    }
    std::sort(entries.begin(), entries.end(), [](const TSkinEntry& a, const TSkinEntry& b) { return a.Name < b.Name; });
    return entries;
}

TSkinBytes PackSkin(const std::vector<TSkinEntry>& entries) {
    CheckUnique(entries);
    TSkinBytes archive = BuildSkinArchive(entries);
    return LzhPack(archive.data(), archive.size());
}
