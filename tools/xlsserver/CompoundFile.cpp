// CompoundFile.cpp - version 3 layout (512-byte sectors): the stream's sectors first, then the sectors of
// the extra allocation-table index (only for very large streams), the allocation table and the directory.
#include "tools/xlsserver/CompoundFile.h"

#include <stdexcept>

namespace {

constexpr size_t kSector = 512;
constexpr size_t kIdsPerSector = kSector / 4;
constexpr size_t kHeaderFatSlots = 109;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kIndexSector = 0xFFFFFFFC;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = uint8_t(value >> (8 * i));
}

size_t Ceil(size_t value, size_t unit) { return (value + unit - 1) / unit; }

struct TLayout {
    size_t Data = 0;   // sectors of the stream
    size_t Index = 0;  // sectors listing allocation-table sectors beyond the header's 109
    size_t Fat = 0;
    size_t Total() const { return Data + Index + Fat + 1; }  // + one directory sector
};

// The allocation table covers itself, so its size is found by iterating to a fixed point.
TLayout LayoutFor(size_t streamSize) {
    TLayout layout;
    layout.Data = Ceil(streamSize, kSector);
    for (;;) {
        const size_t fat = Ceil(layout.Total(), kIdsPerSector);
        const size_t index = fat > kHeaderFatSlots ? Ceil(fat - kHeaderFatSlots, kIdsPerSector - 1) : 0;
        if (fat == layout.Fat && index == layout.Index) return layout;
        layout.Fat = fat;
        layout.Index = index;
    }
}

void PutEntry(std::vector<uint8_t>& out,
              size_t at,
              const std::u16string& name,
              uint8_t type,
              uint32_t child,
              uint32_t start,
              uint64_t size) {
    for (size_t i = 0; i < name.size(); ++i)
        Put16(out, at + 2 * i, uint16_t(name[i]));
    Put16(out, at + 64, uint16_t(2 * (name.size() + 1)));
    out[at + 66] = type;
    out[at + 67] = 1;  // black
    Put32(out, at + 68, kNoEntry);
    Put32(out, at + 72, kNoEntry);
    Put32(out, at + 76, child);
    Put32(out, at + 116, start);
    Put32(out, at + 120, uint32_t(size));
    Put32(out, at + 124, uint32_t(size >> 32));
}

void PutHeader(std::vector<uint8_t>& out, const TLayout& layout) {
    static const uint8_t kSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(kSignature), std::end(kSignature), out.begin());
    Put16(out, 24, 0x003E);
    Put16(out, 26, 3);
    Put16(out, 28, 0xFFFE);
    Put16(out, 30, 9);  // 512-byte sectors
    Put16(out, 32, 6);  // 64-byte small sectors
    Put32(out, 44, uint32_t(layout.Fat));
    Put32(out, 48, uint32_t(layout.Total() - 1));  // the directory is the last sector
    Put32(out, 56, kCompoundMiniCutoff);
    Put32(out, 60, kEndOfChain);
    Put32(out, 68, layout.Index ? uint32_t(layout.Data) : kEndOfChain);
    Put32(out, 72, uint32_t(layout.Index));
}

}  // namespace

std::vector<uint8_t> CompoundFileOf(const std::u16string& streamName, const std::vector<uint8_t>& stream) {
    if (stream.size() < kCompoundMiniCutoff) throw std::invalid_argument("stream below the small-stream cutoff");
    if (streamName.size() > 31) throw std::invalid_argument("stream name too long");
    const TLayout layout = LayoutFor(stream.size());
    std::vector<uint8_t> out(kSector * (1 + layout.Total()), 0);
    PutHeader(out, layout);
    auto sectorAt = [](size_t sector) { return kSector * (1 + sector); };
    std::copy(stream.begin(), stream.end(), out.begin() + sectorAt(0));

    // Allocation table: the stream's chain, the index and table sectors marked, the directory's one-sector chain.
    const size_t fatStart = layout.Data + layout.Index;
    std::vector<uint32_t> fat(layout.Fat * kIdsPerSector, kFree);
    for (size_t i = 0; i < layout.Data; ++i)
        fat[i] = i + 1 < layout.Data ? uint32_t(i + 1) : kEndOfChain;
    for (size_t i = 0; i < layout.Index; ++i)
        fat[layout.Data + i] = kIndexSector;
    for (size_t i = 0; i < layout.Fat; ++i)
        fat[fatStart + i] = kFatSector;
    fat[layout.Total() - 1] = kEndOfChain;
    for (size_t i = 0; i < fat.size(); ++i)
        Put32(out, sectorAt(fatStart) + 4 * i, fat[i]);

    // Where the table's sectors are: the first 109 in the header, the rest in chained index sectors.
    for (size_t i = 0; i < kHeaderFatSlots; ++i)
        Put32(out, 76 + 4 * i, i < layout.Fat ? uint32_t(fatStart + i) : kFree);
    for (size_t s = 0; s < layout.Index; ++s) {
        const size_t at = sectorAt(layout.Data + s);
        for (size_t i = 0; i < kIdsPerSector - 1; ++i) {
            const size_t fatIndex = kHeaderFatSlots + s * (kIdsPerSector - 1) + i;
            Put32(out, at + 4 * i, fatIndex < layout.Fat ? uint32_t(fatStart + fatIndex) : kFree);
        }
        Put32(out, at + kSector - 4, s + 1 < layout.Index ? uint32_t(layout.Data + s + 1) : kEndOfChain);
    }

    const size_t directory = sectorAt(layout.Total() - 1);
    PutEntry(out, directory, u"Root Entry", 5, 1, kEndOfChain, 0);
    PutEntry(out, directory + 128, streamName, 2, kNoEntry, 0, stream.size());
    for (size_t at = directory + 256; at < directory + kSector; at += 128) {
        Put32(out, at + 68, kNoEntry);
        Put32(out, at + 72, kNoEntry);
        Put32(out, at + 76, kNoEntry);
    }
    return out;
}
