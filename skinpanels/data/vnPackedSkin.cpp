// vnPackedSkin.cpp - reading and writing the inflated content of a packed skin.
#include "skinpanels/data/vnPackedSkin.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/Streams.h"

namespace {

HX_RESOURCESTRING(SInvalidSkinBitmap, "Bitmap image is not valid")

[[noreturn]] void InvalidBitmap() { throw EReadError(LoadResString(SInvalidSkinBitmap)); }
[[noreturn]] void ReadPastEnd() { throw EReadError(LoadResString(SReadError)); }

Cardinal Le32(const Byte* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (Cardinal(p[3]) << 24); }
Word Le16(const Byte* p) { return static_cast<Word>(p[0] | (p[1] << 8)); }

// BMP layout constants (the Win32 structures, spelled out so that this unit stays portable).
constexpr size_t kFileHeaderSize = 14;
constexpr Cardinal kCoreHeaderSize = 12;
constexpr Cardinal kMaxHeaderSize = 1024;
constexpr Cardinal kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
constexpr Int64 kMaxPixels = Int64{1} << 26;  // as the bitmap class: larger headers are taken for corrupt

struct TBmpHeader {
    Int64 Width = 0, Height = 0;
    bool TopDown = false;
    Cardinal Planes = 0, BitCount = 0, Compression = kRgb, SizeImage = 0, ClrUsed = 0;
};

TBmpHeader ReadInfoHeader(const Byte* info, Cardinal headerSize) {
    TBmpHeader h;
    if (headerSize == kCoreHeaderSize) {
        h.Width = Le16(info + 4);
        h.Height = Le16(info + 6);
        h.Planes = Le16(info + 8);
        h.BitCount = Le16(info + 10);
        return h;
    }
    if (headerSize < 40) InvalidBitmap();
    h.Width = static_cast<int32_t>(Le32(info + 4));
    const auto height = static_cast<int32_t>(Le32(info + 8));
    h.TopDown = height < 0;
    h.Height = h.TopDown ? -Int64(height) : height;
    h.Planes = Le16(info + 12);
    h.BitCount = Le16(info + 14);
    h.Compression = Le32(info + 16);
    h.SizeImage = Le32(info + 20);
    h.ClrUsed = Le32(info + 32);
    return h;
}

Int64 Stride(Int64 width, Cardinal bits) { return ((width * bits + 31) / 32) * 4; }

// Reads size bytes at pos, moving pos; raises when fewer are left.
const Byte* Take(const Byte* data, size_t size, size_t& pos, size_t count) {
    if (count > size - pos) ReadPastEnd();
    const Byte* at = data + pos;
    pos += count;
    return at;
}

Integer TakeInt32(const Byte* data, size_t size, size_t& pos) {
    return static_cast<int32_t>(Le32(Take(data, size, pos, 4)));
}

TvnBmpBytes TakeBmp(const Byte* data, size_t size, size_t& pos) {
    const size_t extent = BmpFileExtent(data + pos, size - pos);
    const Byte* at = Take(data, size, pos, extent);
    return TvnBmpBytes(at, at + extent);
}

TvnBmpBytes TakeFlaggedPicture(const Byte* data, size_t size, size_t& pos) {
    const Byte flag = *Take(data, size, pos, 1);
    return flag != 0 ? TvnBmpBytes() : TakeBmp(data, size, pos);
}

void WriteLittleEndian32(TStream* stream, Integer value) {
    const auto v = static_cast<Cardinal>(value);
    const Byte bytes[4] = {Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)};
    stream->WriteBuffer(bytes, 4);
}

void WriteBytes(TStream* stream, const TvnBmpBytes& bytes) {
    if (!bytes.empty()) stream->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

void WriteFlaggedPicture(TStream* stream, const TvnBmpBytes& bmp) {
    const Byte flag = bmp.empty() ? 1 : 0;
    stream->WriteBuffer(&flag, 1);
    WriteBytes(stream, bmp);
}

}  // namespace

size_t BmpFileExtent(const Byte* data, size_t size) {
    if (size < kFileHeaderSize + 4) InvalidBitmap();
    if (data[0] != 'B' || data[1] != 'M') InvalidBitmap();
    const Cardinal offBits = Le32(data + 10);
    const Cardinal headerSize = Le32(data + kFileHeaderSize);
    if (headerSize < kCoreHeaderSize || headerSize > kMaxHeaderSize || kFileHeaderSize + headerSize > size)
        InvalidBitmap();
    const TBmpHeader h = ReadInfoHeader(data + kFileHeaderSize, headerSize);
    const Cardinal bits = h.BitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool rle = (h.Compression == kRle8 && bits == 8) || (h.Compression == kRle4 && bits == 4);
    const bool fields = h.Compression == kBitFields && (bits == 16 || bits == 32);
    if (h.Width <= 0 || h.Height <= 0 || h.Width * h.Height > kMaxPixels || h.Planes != 1 || !knownDepth ||
        !(h.Compression == kRgb || rle || fields) || (rle && h.TopDown))
        InvalidBitmap();

    // The colour table (or the colour masks after a plain info header) lies before the pixels.
    Int64 tableBytes = 0;
    if (fields && headerSize < 52) tableBytes = 12;
    if (bits <= 8) {
        const Int64 count = h.ClrUsed ? Int64(h.ClrUsed) : Int64{1} << bits;
        if (count > (Int64{1} << bits)) InvalidBitmap();
        tableBytes = count * (headerSize == kCoreHeaderSize ? 3 : 4);
    }
    if (Int64(offBits) < Int64(kFileHeaderSize) + headerSize + tableBytes) InvalidBitmap();
    const Int64 imageSize = rle ? Int64(h.SizeImage) : Stride(h.Width, bits) * h.Height;
    const Int64 extent = Int64(offBits) + imageSize;
    if (imageSize <= 0 || extent > Int64(size)) InvalidBitmap();
    return static_cast<size_t>(extent);
}

bool ReadPackedSkin(const Byte* data, size_t size, TvnPackedSkin& skin) {
    skin = TvnPackedSkin();
    size_t pos = 0;
    skin.Version = TakeInt32(data, size, pos);
    if (skin.Version > kvnPackedSkinVersion) return false;
    skin.Picture = TakeFlaggedPicture(data, size, pos);
    skin.InactivePicture = TakeFlaggedPicture(data, size, pos);
    skin.Mask = TakeFlaggedPicture(data, size, pos);
    if (skin.Version == 2) {  // two retired pictures
        TakeFlaggedPicture(data, size, pos);
        TakeFlaggedPicture(data, size, pos);
    }
    const Integer count = TakeInt32(data, size, pos);
    // No reservation for count: each picture must be present, so a forged count ends at the data's end.
    for (Integer i = 0; i < count; ++i)
        skin.Pictures.push_back(TakeBmp(data, size, pos));
    skin.Description.assign(reinterpret_cast<const char*>(data + pos), size - pos);
    return true;
}

void WritePackedSkin(const TvnPackedSkin& skin, TStream* stream) {
    WriteLittleEndian32(stream, kvnPackedSkinVersion);
    WriteFlaggedPicture(stream, skin.Picture);
    WriteFlaggedPicture(stream, skin.InactivePicture);
    WriteFlaggedPicture(stream, skin.Mask);
    WriteLittleEndian32(stream, static_cast<Integer>(skin.Pictures.size()));
    for (const TvnBmpBytes& bmp : skin.Pictures)
        WriteBytes(stream, bmp);
    if (!skin.Description.empty())
        stream->WriteBuffer(skin.Description.data(), static_cast<Integer>(skin.Description.size()));
}
