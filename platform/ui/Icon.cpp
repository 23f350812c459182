// Icon.cpp - TIcon: .ico parsing with bounds checks, handle making and writing a handle as .ico.
#include "platform/ui/Icon.h"

#include <cstring>
#include <utility>

#include "platform/rtl/ResourceString.h"
#include "platform/ui/Canvas.h"

HX_GRAPHIC_IMPL(TIcon)

namespace {

HX_RESOURCESTRING(SInvalidIcon, "Icon image is not valid")
HX_RESOURCESTRING(SChangeIconSize, "Cannot change the size of an icon")

#pragma pack(push, 2)
struct TIconDir {
    Word Reserved;
    Word Type;
    Word Count;
};
struct TIconDirEntry {
    Byte Width;
    Byte Height;
    Byte ColorCount;
    Byte Reserved;
    Word Planes;
    Word BitCount;
    DWORD BytesInRes;
    DWORD ImageOffset;
};
#pragma pack(pop)

[[noreturn]] void InvalidIcon() { throw EInvalidGraphic(LoadResString(SInvalidIcon)); }

BITMAPINFOHEADER Header(Integer width, Integer height, Integer bitCount) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
    header.biCompression = BI_RGB;
    return header;
}

template <class T>
void Append(std::vector<Byte>& data, const T& value) {
    const auto* bytes = reinterpret_cast<const Byte*>(&value);
    data.insert(data.end(), bytes, bytes + sizeof(T));
}

// Bottom-up 32-bit rows of a bitmap, or the 1-bit rows of a mask.
std::vector<Byte> BitsOf(HBITMAP bitmap, Integer width, Integer height, Integer bitCount) {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } full{};
    full.header = Header(width, height, bitCount);
    std::vector<Byte> bits(size_t(((width * bitCount + 31) / 32) * 4) * height);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bitmap, 0, UINT(height), bits.data(), reinterpret_cast<BITMAPINFO*>(&full), DIB_RGB_COLORS);
    DeleteDC(dc);
    return bits;
}

// Whether an icon image (a PNG, or a header, colours, colour bits and mask bits) lies whole in its bytes.
bool ImageFits(const std::vector<Byte>& data, uint64_t offset, uint64_t size) {
    if (data.size() < sizeof(TIconDir) + sizeof(TIconDirEntry) || offset + size > data.size()) return false;
    const Byte* image = data.data() + offset;
    static const Byte pngSignature[] = {0x89, 'P', 'N', 'G'};
    if (size >= sizeof(pngSignature) && std::memcmp(image, pngSignature, sizeof(pngSignature)) == 0) return true;
    BITMAPINFOHEADER header{};
    if (size < sizeof(header)) return false;
    std::memcpy(&header, image, sizeof(header));
    const uint64_t bits = header.biBitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (header.biSize < sizeof(header) || header.biSize > size || header.biPlanes != 1 || !knownDepth ||
        header.biWidth <= 0 || header.biWidth > 4096 || header.biHeight < 2 || header.biHeight > 8192 ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS))
        return false;
    const uint64_t width = uint64_t(header.biWidth), height = uint64_t(header.biHeight) / 2;
    const uint64_t colours = header.biClrUsed ? header.biClrUsed : (bits <= 8 ? uint64_t(1) << bits : 0);
    if (colours > 256) return false;
    const uint64_t masks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof(header) ? 12 : 0;
    const uint64_t colourRow = (width * bits + 31) / 32 * 4, maskRow = (width + 31) / 32 * 4;
    return header.biSize + masks + colours * 4 + (colourRow + maskRow) * height <= size;
}

}  // namespace

TIcon::~TIcon() { Clear(); }

void TIcon::Clear() {
    if (FHandle) DestroyIcon(FHandle);
    FHandle = nullptr;
    FData.clear();
    FWidth = FHeight = 0;
}

void TIcon::SetWidth(Integer) { throw EInvalidGraphicOperation(LoadResString(SChangeIconSize)); }
void TIcon::SetHeight(Integer) { throw EInvalidGraphicOperation(LoadResString(SChangeIconSize)); }

void TIcon::Assign(TPersistent* source) {
    if (!source) {
        Clear();
        Changed();
        return;
    }
    auto* icon = dynamic_cast<TIcon*>(source);
    if (!icon) return inherited::Assign(source);
    std::vector<Byte> data = icon->FData.empty() ? icon->HandleToFile() : icon->FData;
    Clear();
    FData = std::move(data);
    FWidth = icon->FWidth;
    FHeight = icon->FHeight;
    Changed();
}

HICON TIcon::Handle() {
    if (FHandle || FData.empty()) return FHandle;
    const auto* entry = reinterpret_cast<const TIconDirEntry*>(FData.data() + sizeof(TIconDir));
    // The system reads the image as its header describes it, past the end of a damaged one.
    if (!ImageFits(FData, entry->ImageOffset, entry->BytesInRes)) InvalidIcon();
    FHandle = CreateIconFromResourceEx(const_cast<Byte*>(FData.data() + entry->ImageOffset), entry->BytesInRes, TRUE,
                                       0x00030000, FWidth, FHeight, LR_DEFAULTCOLOR);
    if (!FHandle) InvalidIcon();
    return FHandle;
}

void TIcon::SetHandle(HICON handle) {
    ICONINFO info{};
    if (!handle || !GetIconInfo(handle, &info)) InvalidIcon();
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof(mask), &mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    Clear();
    FHandle = handle;
    FWidth = mask.bmWidth;
    FHeight = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;  // a monochrome icon stacks its two masks
    Changed();
}

HICON TIcon::ReleaseHandle() {
    if (FData.empty()) FData = HandleToFile();
    return std::exchange(FHandle, nullptr);
}

// A file that ends early is as corrupt as one with wrong headers.
void TIcon::LoadFromStream(TStream* stream) {
    try {
        ReadIco(stream);
    } catch (const EReadError&) {
        InvalidIcon();
    }
}

void TIcon::ReadIco(TStream* stream) {
    TIconDir dir{};
    stream->ReadBuffer(&dir, sizeof(dir));
    if (dir.Reserved != 0 || dir.Type != 1 || dir.Count == 0) InvalidIcon();
    std::vector<TIconDirEntry> entries(dir.Count);
    stream->ReadBuffer(entries.data(), Integer(entries.size() * sizeof(TIconDirEntry)));
    const Int64 directory = sizeof(TIconDir) + Int64(entries.size()) * sizeof(TIconDirEntry);
    Int64 end = directory;
    for (const TIconDirEntry& entry : entries) {
        if (entry.ImageOffset < directory || entry.BytesInRes < sizeof(BITMAPINFOHEADER)) InvalidIcon();
        end = std::max(end, Int64(entry.ImageOffset) + entry.BytesInRes);
    }
    if (end - directory > stream->Size() - stream->Position()) InvalidIcon();
    std::vector<Byte> data(static_cast<size_t>(end));
    std::memcpy(data.data(), &dir, sizeof(dir));
    std::memcpy(data.data() + sizeof(dir), entries.data(), entries.size() * sizeof(TIconDirEntry));
    stream->ReadBuffer(data.data() + directory, Integer(end - directory));
    Clear();
    FData = std::move(data);
    FWidth = entries[0].Width ? entries[0].Width : 256;
    FHeight = entries[0].Height ? entries[0].Height : 256;
    Changed();
}

void TIcon::SaveToStream(TStream* stream) {
    const std::vector<Byte> data = FData.empty() ? HandleToFile() : FData;
    stream->WriteBuffer(data.data(), Integer(data.size()));
}

// One 32-bit image with its AND mask, as an .ico holds it.
std::vector<Byte> TIcon::HandleToFile() {
    ICONINFO info{};
    if (!FHandle || !GetIconInfo(FHandle, &info)) return {};
    const std::vector<Byte> color =
        info.hbmColor ? BitsOf(info.hbmColor, FWidth, FHeight, 32) : std::vector<Byte>(size_t(FWidth) * FHeight * 4);
    std::vector<Byte> mask = BitsOf(info.hbmMask, FWidth, info.hbmColor ? FHeight : FHeight * 2, 1);
    // A monochrome icon's mask holds the AND rows above the XOR rows; bottom-up, the AND half comes last.
    const size_t andBytes = size_t(((FWidth + 31) / 32) * 4) * FHeight;
    mask.erase(mask.begin(), mask.end() - andBytes);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);

    const BITMAPINFOHEADER header = Header(FWidth, FHeight * 2, 32);
    const DWORD size = DWORD(sizeof(header) + color.size() + mask.size());
    std::vector<Byte> data;
    data.reserve(sizeof(TIconDir) + sizeof(TIconDirEntry) + size);
    Append(data, TIconDir{0, 1, 1});
    Append(data, TIconDirEntry{Byte(FWidth), Byte(FHeight), 0, 0, 1, 32, size,
                               DWORD(sizeof(TIconDir) + sizeof(TIconDirEntry))});
    Append(data, header);
    data.insert(data.end(), color.begin(), color.end());
    data.insert(data.end(), mask.begin(), mask.end());
    return data;
}

void TIcon::Draw(TCanvas* canvas, const TRect& rect) {
    if (HICON icon = Handle())
        DrawIconEx(canvas->Handle(), rect.left, rect.top, icon, rect.right - rect.left, rect.bottom - rect.top, 0,
                   nullptr, DI_NORMAL);
}
