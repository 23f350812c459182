// EmfRecords.cpp - the enhanced-metafile structure check. Record layouts are the documented ones; offsets
// below are from the start of a record. Playback trusts every count and offset, so each is checked
// against the record's own size, in 64-bit arithmetic so no product can wrap.
#include "platform/ui/EmfRecords.h"

#include <cstring>

namespace {

constexpr Cardinal kHeader = 1, kEof = 14;
constexpr Cardinal kEmfSignature = 0x464D4520;  // " EMF"
constexpr Cardinal kBaseHeaderSize = 88;
constexpr Cardinal kStockObject = 0x80000000;

// One record being checked.
class TRecord {
public:
    TRecord(const Byte* data, Cardinal size) : FData(data), FSize(size) {}
    Cardinal Size() const { return FSize; }
    Cardinal Dword(Cardinal offset) const {
        Cardinal value = 0;
        std::memcpy(&value, FData + offset, 4);
        return value;
    }
    Word WordAt(Cardinal offset) const {
        Word value = 0;
        std::memcpy(&value, FData + offset, 2);
        return value;
    }
    // count items of itemSize bytes from offset lie inside the record.
    bool Holds(UInt64 offset, UInt64 count, UInt64 itemSize) const { return offset + count * itemSize <= FSize; }
    // A bitmap given as (header offset, header size, bits offset, bits size) at field: inside the record, and
    // the bits as many as the header's size asks for.
    bool HoldsBitmap(Cardinal field) const;

private:
    const Byte* FData;
    Cardinal FSize;
};

bool TRecord::HoldsBitmap(Cardinal field) const {
    const Cardinal offBmi = Dword(field), cbBmi = Dword(field + 4), offBits = Dword(field + 8),
                   cbBits = Dword(field + 12);
    if (cbBmi == 0) return true;  // no bitmap (a pattern-less blit)
    if (cbBmi < 12 || !Holds(offBmi, cbBmi, 1) || !Holds(offBits, cbBits, 1)) return false;
    const Cardinal headerSize = Dword(offBmi);
    if (headerSize < 40) return headerSize == 12;  // the old core header: its sizes are 16-bit and small
    if (headerSize > cbBmi) return false;
    const Int64 width = Integer(Dword(offBmi + 4));
    const Int64 height = Integer(Dword(offBmi + 8));
    const Cardinal bits = WordAt(offBmi + 14);
    const Cardinal compression = Dword(offBmi + 16);
    const UInt64 colorsUsed = Dword(offBmi + 32);
    if (width < 0 || bits == 0 || bits > 32) return false;
    const UInt64 colors = bits <= 8 ? (colorsUsed ? colorsUsed : UInt64{1} << bits) : (compression == 3 ? 3 : 0);
    if (colors > 256 || headerSize + colors * 4 > cbBmi) return false;
    if (compression == 1 || compression == 2)  // run-length coded: sized by the data itself
        return true;
    const UInt64 stride = (UInt64(width) * bits + 31) / 32 * 4;
    const UInt64 rows = height < 0 ? UInt64(-height) : UInt64(height);
    return stride * rows <= cbBits;
}

// EMRTEXT at offset: nChars (+8), offString (+12), fOptions (+16), offDx (+36); offsets are from the record.
bool HoldsText(const TRecord& r, Cardinal at, Cardinal charSize) {
    const Cardinal chars = r.Dword(at + 8);
    const Cardinal offString = r.Dword(at + 12);
    const Cardinal options = r.Dword(at + 16);
    const Cardinal offDx = r.Dword(at + 36);
    const UInt64 dxPerChar = options & 0x2000 ? 8 : 4;  // ETO_PDY: a pair per character
    return r.Holds(offString, chars, charSize) && (offDx == 0 || r.Holds(offDx, chars, dxPerChar));
}

bool HoldsRegion(const TRecord& r, Cardinal sizeField, Cardinal dataAt) {
    const Cardinal dataSize = r.Dword(sizeField);
    if (!r.Holds(dataAt, dataSize, 1) || dataSize < 32) return false;
    return 32 + UInt64(r.Dword(dataAt + 8)) * 16 <= dataSize;  // RGNDATAHEADER.nCount rectangles
}

bool HoldsPolyPoly(const TRecord& r, UInt64 pointSize) {
    const Cardinal polys = r.Dword(24), points = r.Dword(28);
    if (!r.Holds(32, polys, 4) || !r.Holds(32 + UInt64(polys) * 4, points, pointSize)) return false;
    UInt64 total = 0;
    for (Cardinal i = 0; i < polys; ++i)
        total += r.Dword(32 + i * 4);
    return total <= points;
}

// The least size of each record type with a fixed part; types missing here need only their 8 bytes.
Cardinal MinimumSize(Cardinal type) {
    struct TEntry {
        Byte Type;
        Word Size;
    };
    static const TEntry kSizes[] = {
        {2, 28},   {3, 28},    {4, 28},   {5, 28},    {6, 28},   {7, 32},    {8, 32},   {9, 16},   {10, 16},  {11, 16},
        {12, 16},  {13, 16},   {14, 20},  {15, 20},   {16, 12},  {17, 12},   {18, 12},  {19, 12},  {20, 12},  {21, 12},
        {22, 12},  {23, 32},   {24, 12},  {25, 12},   {26, 16},  {27, 16},   {29, 24},  {30, 24},  {31, 24},  {32, 24},
        {34, 12},  {35, 32},   {36, 36},  {37, 12},   {38, 28},  {39, 24},   {40, 12},  {41, 28},  {42, 24},  {43, 24},
        {44, 32},  {45, 40},   {46, 40},  {47, 40},   {48, 12},  {49, 16},   {50, 20},  {51, 16},  {53, 24},  {54, 16},
        {55, 40},  {56, 28},   {57, 12},  {58, 12},   {62, 24},  {63, 24},   {64, 24},  {67, 12},  {70, 12},  {71, 32},
        {72, 40},  {73, 28},   {74, 28},  {75, 16},   {76, 100}, {77, 108},  {78, 128}, {79, 140}, {80, 76},  {81, 80},
        {82, 104}, {83, 76},   {84, 76},  {85, 28},   {86, 28},  {87, 28},   {88, 28},  {89, 28},  {90, 32},  {91, 32},
        {92, 28},  {93, 32},   {94, 32},  {95, 52},   {96, 40},  {97, 40},   {98, 12},  {99, 340}, {100, 12}, {101, 12},
        {108, 36}, {114, 108}, {115, 12}, {116, 108}, {118, 36}, {122, 608},
    };
    for (const TEntry& entry : kSizes)
        if (entry.Type == type) return entry.Size;
    return 8;
}

// Records whose first field is a slot of the handle table; the selecting ones may name a stock object.
bool HoldsSlot(const TRecord& r, Cardinal type, Cardinal handles) {
    switch (type) {
        case 37:
        case 40:
        case 48:  // select object, delete object, select palette
            return (r.Dword(8) & kStockObject) || r.Dword(8) < handles;
        case 38:
        case 39:
        case 49:
        case 50:
        case 51:
        case 82:
        case 93:
        case 94:
        case 95:
        case 99:
        case 100:
        case 101:
        case 122:
            return r.Dword(8) < handles;
        default:
            return true;
    }
}

bool HoldsContents(const TRecord& r, Cardinal type) {
    switch (type) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:  // polylines and polygons of 32-bit points
            return r.Holds(28, r.Dword(24), 8);
        case 85:
        case 86:
        case 87:
        case 88:
        case 89:  // the same with 16-bit points
            return r.Holds(28, r.Dword(24), 4);
        case 7:
        case 8:
            return HoldsPolyPoly(r, 8);
        case 90:
        case 91:
            return HoldsPolyPoly(r, 4);
        case 56:  // poly draw: points, then one type byte each
            return r.Holds(28, r.Dword(24), 9);
        case 92:
            return r.Holds(28, r.Dword(24), 5);
        case 14:  // end of file with its palette
            return r.Dword(8) == 0 || r.Holds(r.Dword(12), r.Dword(8), 4);
        case 49:  // create palette: LOGPALETTE's entry count is a WORD at 14
            return r.Holds(16, r.WordAt(14), 4);
        case 50:
            return r.Holds(20, r.Dword(16), 4);
        case 70:
            return r.Holds(12, r.Dword(8), 1);
        case 71:
            return HoldsRegion(r, 24, 32);
        case 72:
            return HoldsRegion(r, 24, 40);
        case 73:
        case 74:
            return HoldsRegion(r, 24, 28);
        case 75:
            return r.Dword(8) == 0 || HoldsRegion(r, 8, 16);  // no data resets the clip region
        case 76:
        case 77:
        case 114:
        case 116:
            return r.HoldsBitmap(84);
        case 78:
            return r.HoldsBitmap(84) && r.HoldsBitmap(112);
        case 79:
            return r.HoldsBitmap(96) && r.HoldsBitmap(124);
        case 80:
        case 81:
            return r.HoldsBitmap(48);
        case 93:
        case 94:
            return r.HoldsBitmap(16);
        case 95:
            return r.HoldsBitmap(12) && r.Holds(52, r.Dword(48), 4);
        case 83:
            return HoldsText(r, 36, 1);
        case 84:
            return HoldsText(r, 36, 2);
        case 96:
        case 97: {
            const Cardinal strings = r.Dword(36);
            if (!r.Holds(40, strings, 40)) return false;
            for (Cardinal i = 0; i < strings; ++i)
                if (!HoldsText(r, 40 + i * 40, type == 96 ? 1 : 2)) return false;
            return true;
        }
        case 108: {  // small text out: an optional clip rectangle, then 8- or 16-bit characters
            const Cardinal options = r.Dword(20);
            const Cardinal textAt = options & 0x100 ? 36 : 52;             // ETO_NO_RECT
            return r.Holds(textAt, r.Dword(16), options & 0x200 ? 1 : 2);  // ETO_SMALL_CHARS
        }
        case 118: {  // gradient fill: vertices, then triangles (mode 2) or rectangles
            const UInt64 meshSize = r.Dword(32) == 2 ? 12 : 8;
            return r.Holds(36, r.Dword(24), 16) && r.Holds(36 + UInt64(r.Dword(24)) * 16, r.Dword(28), meshSize);
        }
        case 122:
            return r.Holds(608, r.Dword(604), 1);
        default:
            return true;
    }
}

}  // namespace

bool EnhMetafileRecordsHold(const Byte* data, size_t size) {
    if (size < kBaseHeaderSize) return false;
    const TRecord header(data, kBaseHeaderSize);
    const Cardinal headerSize = header.Dword(4);
    if (header.Dword(0) != kHeader || header.Dword(40) != kEmfSignature || header.Dword(48) != size ||
        headerSize < kBaseHeaderSize || headerSize > size)
        return false;
    // The reference device's size in pixels and millimetres scales playback: both must be real sizes.
    for (Cardinal field = 72; field < kBaseHeaderSize; field += 4)
        if (Integer(header.Dword(field)) <= 0) return false;
    const Cardinal handles = header.WordAt(56);
    size_t offset = 0;
    Cardinal type = 0;
    while (offset + 8 <= size) {
        std::memcpy(&type, data + offset, 4);
        Cardinal recordSize = 0;
        std::memcpy(&recordSize, data + offset + 4, 4);
        if (recordSize < 8 || recordSize % 4 != 0 || recordSize > size - offset) return false;
        const TRecord record(data + offset, recordSize);
        if (offset > 0 && (type == kHeader || recordSize < MinimumSize(type) || !HoldsSlot(record, type, handles) ||
                           !HoldsContents(record, type)))
            return false;
        offset += recordSize;
    }
    return offset == size && type == kEof;
}
