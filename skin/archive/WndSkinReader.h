// WndSkinReader.h - the packed skin archive: unpacks it with the LZH decoder and indexes its directory of named
// entries (one skin ini and the bitmaps it names), from which entries are fetched by name. Works on byte
// buffers; the skin store and skin data components hand it their streams' bytes.
#pragma once

#include <vector>

#include "platform/rtl/ResourceString.h"
#include "platform/rtl/System.h"

using TSkinBytes = std::vector<Byte>;

inline constexpr TResourceString SOlderSkinFile{"skin", "This is Older Skin File\rPlease update to new version !"};

class TSkinReader : public TObject {
    HX_CLASS(TSkinReader, TObject)
public:
    static constexpr Integer kVersion = 20000;
    static constexpr Integer kMaxEntries = 1001;
    // Far above any skin (the stored ones unpack to a few megabytes); a larger declared size is not a skin.
    static constexpr Integer kMaxUnpackedSize = 64 * 1024 * 1024;

    // Shows a text to the user. The Win32 layer installs a message box; without one nothing is shown.
    using TMessageProc = void (*)(const String& text);
    static void SetMessageProc(TMessageProc proc);

    // Unpacks and indexes a packed archive. False, with the reader left empty, when the archive is of another
    // version (after telling the user so), is cut short, or its directory does not fit the data.
    bool Open(const Byte* packed, size_t size);
    bool Open(const TSkinBytes& packed) { return Open(packed.data(), packed.size()); }

    // Replaces target with the first entry named name (compared in lower case); empty when none is.
    void ExtractFile(const String& name, TSkinBytes& target) const;
    // Replaces target with the first entry whose lower-case name contains part and sets foundName to that
    // name; target empty and foundName unchanged when none does. part itself is not lower-cased.
    void ExtractFileByNamePart(const String& part, TSkinBytes& target, String& foundName) const;

    // Reads the declared size and decodes that many bytes. False for a negative or oversized declared size
    // and for input that ends before the bit stream does.
    static bool Unpack(const Byte* packed, size_t size, TSkinBytes& unpacked);

    Integer Count() const { return Integer(FNames.size()); }
    const std::vector<String>& Names() const { return FNames; }  // lower case, in archive order
    Integer Version() const { return FVersion; }

private:
    void Clear();
    bool Index(const TSkinBytes& archive);
    void CopyEntry(size_t index, TSkinBytes& target) const;

    std::vector<String> FNames;
    std::vector<Integer> FSizes;   // one per name, never more than kMaxEntries
    std::vector<size_t> FOffsets;  // where each entry starts in FData
    TSkinBytes FData;              // the entries' bytes
    Integer FVersion = 0;
    Integer FNamesLength = 0;
};
