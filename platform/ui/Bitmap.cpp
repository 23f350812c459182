// Bitmap.cpp - TBitmap: DIB sections, their memory DC, format conversion, masks and BMP reading and
// writing. BMP input is outside data: every header field is checked before memory is sized by it.
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/rtl/ResourceString.h"
#include "platform/ui/Resources.h"
#include "platform/ui/ScratchDC.h"

HX_GRAPHIC_IMPL(TBitmap)

namespace {

HX_RESOURCESTRING(SInvalidBitmap, "Bitmap image is not valid")
HX_RESOURCESTRING(SScanLine, "Scan line index out of range")
HX_RESOURCESTRING(SOutOfResources, "Out of system resources")

constexpr Word kBmpSignature = 0x4D42;  // "BM"

// A BITMAPINFO with room for the largest colour table or the three bit-field masks.
struct TBitmapInfo {
    BITMAPINFOHEADER Header{};
    RGBQUAD Colors[256]{};
    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

Integer BitCountOf(TPixelFormat format) {
    static const Integer kBits[] = {32, 1, 4, 8, 16, 16, 24, 32, 32};
    return kBits[format];
}

Integer StrideOf(Integer width, Integer bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// The colour table a new paletted bitmap starts with: black and white, the 16 standard colours, or those
// followed by a 6 x 6 x 6 cube and a grey ramp.
void FillDefaultColors(TBitmapInfo& info, Integer bitCount) {
    static const TColor kStandard[16] = {clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
                                         clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    auto put = [&](Integer index, TColor color) {
        info.Colors[index] = RGBQUAD{GetBlue(color), GetGreen(color), GetRed(color), 0};
    };
    if (bitCount == 1) {
        put(0, clBlack);
        put(1, clWhite);
        return;
    }
    for (Integer i = 0; i < 16; ++i)
        put(i, kStandard[i]);
    if (bitCount != 8) return;
    Integer index = 16;
    for (Integer r = 0; r < 6; ++r)
        for (Integer g = 0; g < 6; ++g)
            for (Integer b = 0; b < 6; ++b)
                put(index++, RGBColor(Byte(r * 51), Byte(g * 51), Byte(b * 51)));
    for (Integer grey = 0; index < 256; ++index, ++grey)
        put(index, RGBColor(Byte(8 + grey * 6), Byte(8 + grey * 6), Byte(8 + grey * 6)));
}

TBitmapInfo InfoFor(Integer width, Integer height, TPixelFormat format) {
    TBitmapInfo info;
    info.Header.biSize = sizeof(BITMAPINFOHEADER);
    info.Header.biWidth = width;
    info.Header.biHeight = height;
    info.Header.biPlanes = 1;
    info.Header.biBitCount = static_cast<WORD>(BitCountOf(format));
    info.Header.biCompression = BI_RGB;
    if (format == pf16bit) {
        info.Header.biCompression = BI_BITFIELDS;
        DWORD* masks = reinterpret_cast<DWORD*>(info.Colors);
        masks[0] = 0xF800;
        masks[1] = 0x07E0;
        masks[2] = 0x001F;
    } else if (info.Header.biBitCount <= 8) {
        FillDefaultColors(info, info.Header.biBitCount);
        info.Header.biClrUsed = 1u << info.Header.biBitCount;
    }
    return info;
}

HBITMAP CreateSection(BITMAPINFO* info, void** bits) {
    HBITMAP handle = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (!handle) throw EOutOfResources(LoadResString(SOutOfResources));
    return handle;
}

// A memory DC with one bitmap selected for the duration of a copy.
class TSelectedBitmap {
public:
    explicit TSelectedBitmap(HBITMAP bitmap) : FOld(SelectObject(FScratch.DC(), bitmap)) {}
    ~TSelectedBitmap() { SelectObject(FScratch.DC(), FOld); }
    TSelectedBitmap(const TSelectedBitmap&) = delete;
    TSelectedBitmap& operator=(const TSelectedBitmap&) = delete;
    HDC DC() const { return FScratch.DC(); }

private:
    TScratchDC FScratch;
    HGDIOBJ FOld;
};

TPixelFormat FormatOfHeader(const BITMAPINFOHEADER& header, const DWORD* masks) {
    switch (header.biBitCount) {
        case 1:
            return pf1bit;
        case 4:
            return pf4bit;
        case 8:
            return pf8bit;
        case 16:
            return header.biCompression == BI_BITFIELDS && masks[1] == 0x07E0 ? pf16bit : pf15bit;
        case 24:
            return pf24bit;
        default:
            return pf32bit;
    }
}

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic(LoadResString(SInvalidBitmap)); }

// GDI may batch a thread's drawing, so bits read directly can lag behind it until GdiFlush. The flush is a
// call into the system every time (under Wine it also flushes every window surface), and the pixel loops
// read one row at a time: so it is made only when this thread has drawn on a bitmap, or handed one's
// handle or memory DC out, since the last flush.
thread_local bool gDrawingPending = false;

void MarkDrawingPending() { gDrawingPending = true; }

void FlushPendingDrawing() {
    if (!gDrawingPending) return;
    GdiFlush();
    gDrawingPending = false;
}
}  // namespace

// The canvas of a bitmap draws into the bitmap's memory DC and marks the bitmap changed.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}
    ~TBitmapCanvas() override { SetHandle(nullptr); }

protected:
    void CreateHandle() override { SetHandle(FBitmap->MemoryDC()); }
    void Changed() override {
        MarkDrawingPending();
        TCanvas::Changed();
        FBitmap->Changed();
    }

private:
    TBitmap* FBitmap;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    FreeContext();
    delete FCanvas;
    if (FHandle) DeleteObject(FHandle);
}

HDC TBitmap::MemoryDC() {
    MarkDrawingPending();
    if (!FDC) {
        FDC = CreateCompatibleDC(nullptr);
        if (!FDC) throw EOutOfResources(LoadResString(SOutOfResources));
        FOldBitmap = FHandle ? SelectObject(FDC, FHandle) : GetCurrentObject(FDC, OBJ_BITMAP);
    }
    return FDC;
}

// Installs a new image, deleting the old one after it leaves the memory DC.
void TBitmap::Reset(HBITMAP handle, Integer width, Integer height, TPixelFormat format) {
    MarkDrawingPending();  // the new image was made or copied with GDI
    if (FDC) SelectObject(FDC, handle ? handle : FOldBitmap);
    if (FHandle && FHandle != handle) DeleteObject(FHandle);
    FHandle = handle;
    FBits = nullptr;
    DIBSECTION section{};
    if (handle && GetObjectW(handle, sizeof(section), &section) == sizeof(section)) FBits = section.dsBm.bmBits;
    FWidth = width;
    FHeight = height;
    FPixelFormat = format;
}

void TBitmap::Recreate(Integer width, Integer height, TPixelFormat format) {
    if (width <= 0 || height <= 0) {
        Reset(nullptr, std::max(width, 0), std::max(height, 0), format);
        Changed();
        return;
    }
    TBitmapInfo info = InfoFor(width, height, format);
    void* bits = nullptr;
    HBITMAP handle = CreateSection(info.Get(), &bits);
    if (!FHandle && !FDC) {
        // Nothing to copy: the new image is whitened in the memory DC it is drawn on next, saving a context
        // made and freed for each new bitmap (a system call and a display request each under Wine). A context
        // already made may carry its canvas's clipping or origin, so it is not used for this.
        Reset(handle, width, height, format);
        PatBlt(MemoryDC(), 0, 0, width, height, WHITENESS);
        Changed();
        return;
    }
    {
        TSelectedBitmap target(handle);
        PatBlt(target.DC(), 0, 0, width, height, WHITENESS);
        // The old image is read through the memory DC: a bitmap can be selected into one DC only.
        if (FHandle)
            BitBlt(target.DC(), 0, 0, std::min(width, FWidth), std::min(height, FHeight), MemoryDC(), 0, 0, SRCCOPY);
    }
    Reset(handle, width, height, format);
    Changed();
}

void TBitmap::SetSize(Integer width, Integer height) {
    if (width != FWidth || height != FHeight) Recreate(width, height, FPixelFormat);
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format != FPixelFormat && format != pfCustom) Recreate(FWidth, FHeight, format);
}

void TBitmap::SetMonochrome(bool monochrome) {
    if (monochrome != Monochrome()) SetPixelFormat(monochrome ? pf1bit : pfDevice);
}

HBITMAP TBitmap::Handle() {
    FreeContext();
    MarkDrawingPending();  // the caller may draw on it
    return FHandle;
}

void TBitmap::FreeContext() {
    if (!FDC) return;
    FlushPendingDrawing();
    if (FCanvas) FCanvas->SetHandle(nullptr);
    SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    FDC = nullptr;
}

void TBitmap::SetHandle(HBITMAP handle) {
    if (handle == FHandle) return;
    if (!handle) {
        Reset(nullptr, 0, 0, FPixelFormat);
        Changed();
        return;
    }
    DIBSECTION section{};
    const int size = GetObjectW(handle, sizeof(section), &section);
    if (!size) throw EInvalidGraphicOperation(LoadResString(SInvalidBitmap));
    const Integer width = section.dsBm.bmWidth;
    const Integer height = section.dsBm.bmHeight;
    if (size == sizeof(section) && section.dsBmih.biHeight > 0) {
        Reset(handle, width, height, FormatOfHeader(section.dsBmih, section.dsBitfields));
    } else {
        // A device bitmap (or a top-down section, whose rows ScanLine would misplace): copy it into a DIB.
        const TPixelFormat format = section.dsBm.bmBitsPixel == 1 ? pf1bit : pf32bit;
        TBitmapInfo info = InfoFor(width, height, format);
        void* bits = nullptr;
        HBITMAP copy = CreateSection(info.Get(), &bits);
        {
            TSelectedBitmap target(copy);
            TSelectedBitmap source(handle);
            BitBlt(target.DC(), 0, 0, width, height, source.DC(), 0, 0, SRCCOPY);
        }
        DeleteObject(handle);
        Reset(copy, width, height, format);
    }
    Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
    FlushPendingDrawing();
    if (FDC) SelectObject(FDC, FOldBitmap);
    HBITMAP handle = std::exchange(FHandle, nullptr);
    FBits = nullptr;
    FWidth = FHeight = 0;
    Changed();
    return handle;
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) FCanvas = new TBitmapCanvas(this);
    return FCanvas;
}

Integer TBitmap::RowBytes() const { return StrideOf(FWidth, BitCountOf(FPixelFormat)); }

void* TBitmap::ScanLine(Integer y) {
    if (!FBits || y < 0 || y >= FHeight) throw EInvalidGraphicOperation(LoadResString(SScanLine));
    FlushPendingDrawing();
    return static_cast<Byte*>(FBits) + Int64(FHeight - 1 - y) * RowBytes();
}

void TBitmap::SetTransparentMode(TTransparentMode mode) {
    if (mode == FTransparentMode) return;
    FTransparentMode = mode;
    if (mode == tmAuto) FTransparentColor = clDefault;
    Changed();
}

TColor TBitmap::TransparentColor() {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (Empty()) return clDefault;
    return Canvas()->Pixels(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    FTransparentColor = color;
    FTransparentMode = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

HBITMAP TBitmap::CreateMask(TColor color) {
    if (Empty()) return nullptr;
    HBITMAP mask = CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
    if (!mask) throw EOutOfResources(LoadResString(SOutOfResources));
    TSelectedBitmap target(mask);
    HDC source = MemoryDC();
    GdiFlush();
    // A colour-to-monochrome copy makes the source's background colour white and all else black.
    const COLORREF oldBk = SetBkColor(source, static_cast<COLORREF>(ColorToRGB(color)));
    BitBlt(target.DC(), 0, 0, FWidth, FHeight, source, 0, 0, SRCCOPY);
    SetBkColor(source, oldBk);
    return mask;
}

void TBitmap::Mask(TColor color) { SetHandle(CreateMask(color)); }

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) {
    if (Empty()) return;
    HDC dest = canvas->Handle();
    HDC source = MemoryDC();
    GdiFlush();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int oldMode = SetStretchBltMode(dest, COLORONCOLOR);
    if (Transparent())
        TransparentBlt(dest, rect.left, rect.top, width, height, source, 0, 0, FWidth, FHeight,
                       static_cast<UINT>(ColorToRGB(TransparentColor())));
    else
        StretchBlt(dest, rect.left, rect.top, width, height, source, 0, 0, FWidth, FHeight, canvas->CopyMode());
    SetStretchBltMode(dest, oldMode);
}

void TBitmap::Assign(TPersistent* source) {
    if (!source) {
        Reset(nullptr, 0, 0, FPixelFormat);
        Changed();
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (bitmap) {
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
        TGraphic::SetTransparent(bitmap->Transparent());
        Reset(nullptr, 0, 0, bitmap->FPixelFormat);
        if (!bitmap->Empty()) {
            Recreate(bitmap->FWidth, bitmap->FHeight, bitmap->FPixelFormat);
            FlushPendingDrawing();  // the source's drawing and the new section's whitening
            std::memcpy(FBits, bitmap->FBits, size_t(RowBytes()) * FHeight);
            // Paletted images keep their own colour table.
            if (BitCountOf(FPixelFormat) <= 8) {
                RGBQUAD colors[256];
                const UINT count = GetDIBColorTable(bitmap->MemoryDC(), 0, 256, colors);
                SetDIBColorTable(MemoryDC(), 0, count, colors);
            }
        }
        Changed();
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(source)) {
        Reset(nullptr, 0, 0, FPixelFormat);
        Recreate(graphic->Width(), graphic->Height(), FPixelFormat);
        Canvas()->Draw(0, 0, graphic);
        return;
    }
    inherited::Assign(source);
}

// --- BMP files ---

// A file that ends early is as corrupt as one with wrong headers.
void TBitmap::LoadFromStream(TStream* stream) {
    try {
        ReadBmp(stream);
    } catch (const EReadError&) {
        InvalidBitmap();
    }
}

void TBitmap::ReadBmp(TStream* stream) {
    const Int64 start = stream->Position();
    BITMAPFILEHEADER file{};
    stream->ReadBuffer(&file, sizeof(file));
    if (file.bfType != kBmpSignature) InvalidBitmap();
    DWORD headerSize = 0;
    stream->ReadBuffer(&headerSize, 4);
    if (headerSize < sizeof(BITMAPCOREHEADER) || headerSize > 1024) InvalidBitmap();
    std::vector<Byte> header(std::max<size_t>(headerSize, sizeof(BITMAPINFOHEADER)));
    std::memcpy(header.data(), &headerSize, 4);
    stream->ReadBuffer(header.data() + 4, static_cast<Integer>(headerSize - 4));

    // Old OS/2 files carry a 12-byte header with 16-bit sizes and 3-byte colours; read them as the new kind.
    TBitmapInfo info;
    const bool core = headerSize == sizeof(BITMAPCOREHEADER);
    if (core) {
        BITMAPCOREHEADER old{};
        std::memcpy(&old, header.data(), sizeof(old));
        info.Header.biWidth = old.bcWidth;
        info.Header.biHeight = old.bcHeight;
        info.Header.biPlanes = old.bcPlanes;
        info.Header.biBitCount = old.bcBitCount;
        info.Header.biCompression = BI_RGB;
    } else {
        std::memcpy(&info.Header, header.data(), sizeof(BITMAPINFOHEADER));
    }
    info.Header.biSize = sizeof(BITMAPINFOHEADER);
    BITMAPINFOHEADER& h = info.Header;
    const Int64 width = h.biWidth;
    const Int64 height = h.biHeight < 0 ? -Int64(h.biHeight) : h.biHeight;
    const Integer bits = h.biBitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool rle = (h.biCompression == BI_RLE8 && bits == 8) || (h.biCompression == BI_RLE4 && bits == 4);
    const bool fields = h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32);
    if (width <= 0 || height <= 0 || width * height > kMaxGraphicPixels || h.biPlanes != 1 || !knownDepth ||
        !(h.biCompression == BI_RGB || rle || fields) || (rle && h.biHeight < 0))
        InvalidBitmap();

    // Colour table or masks.
    if (fields && headerSize < 52)  // masks follow a plain info header; larger headers hold them inside
        stream->ReadBuffer(info.Colors, 12);
    else if (fields)
        std::memcpy(info.Colors, header.data() + 40, 12);
    if (bits <= 8) {
        const DWORD count = h.biClrUsed ? h.biClrUsed : 1u << bits;
        if (count > (1u << bits)) InvalidBitmap();
        if (core) {
            std::vector<RGBTRIPLE> triples(count);
            stream->ReadBuffer(triples.data(), static_cast<Integer>(count * sizeof(RGBTRIPLE)));
            for (DWORD i = 0; i < count; ++i)
                info.Colors[i] = RGBQUAD{triples[i].rgbtBlue, triples[i].rgbtGreen, triples[i].rgbtRed, 0};
        } else {
            stream->ReadBuffer(info.Colors, static_cast<Integer>(count * sizeof(RGBQUAD)));
        }
        h.biClrUsed = count;
    }

    // The pixels start at bfOffBits; skip what lies between (it may not go backwards).
    const Int64 here = stream->Position() - start;
    if (file.bfOffBits < here) InvalidBitmap();
    stream->Seek(file.bfOffBits - here, soCurrent);
    const Int64 imageSize = rle ? Int64(h.biSizeImage) : Int64(StrideOf(Integer(width), bits)) * height;
    if (imageSize <= 0 || imageSize > stream->Size() - stream->Position()) InvalidBitmap();
    std::vector<Byte> pixels(static_cast<size_t>(imageSize));
    stream->ReadBuffer(pixels.data(), static_cast<Integer>(imageSize));
    h.biSizeImage = rle ? DWORD(imageSize) : 0;

    // A bottom-up section of the file's depth; GDI converts orientation, masks and run-length coding.
    const TPixelFormat format = FormatOfHeader(h, reinterpret_cast<const DWORD*>(info.Colors));
    TBitmapInfo target = InfoFor(Integer(width), Integer(height), format);
    if (bits <= 8) {
        std::copy_n(info.Colors, 256, target.Colors);
        target.Header.biClrUsed = h.biClrUsed;
    }
    void* sectionBits = nullptr;
    HBITMAP handle = CreateSection(target.Get(), &sectionBits);
    const int rows = SetDIBits(TScratchDC().DC(), handle, 0, UINT(height), pixels.data(), info.Get(), DIB_RGB_COLORS);
    if (rows <= 0) {
        DeleteObject(handle);
        InvalidBitmap();
    }
    Reset(handle, Integer(width), Integer(height), format);
    Changed();
}

void TBitmap::SaveToStream(TStream* stream) {
    if (Empty()) {
        // An empty bitmap writes nothing, so a picture of nothing round-trips.
        return;
    }
    FlushPendingDrawing();
    TBitmapInfo info = InfoFor(FWidth, FHeight, FPixelFormat);
    const Integer bitCount = info.Header.biBitCount;
    Integer tableBytes = 0;
    if (bitCount <= 8) {
        tableBytes = Integer(info.Header.biClrUsed * sizeof(RGBQUAD));
        GetDIBColorTable(MemoryDC(), 0, info.Header.biClrUsed, info.Colors);
    } else if (info.Header.biCompression == BI_BITFIELDS) {
        tableBytes = 12;
    }
    const Integer imageBytes = RowBytes() * FHeight;
    info.Header.biSizeImage = DWORD(imageBytes);
    BITMAPFILEHEADER file{};
    file.bfType = kBmpSignature;
    file.bfOffBits = DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tableBytes);
    file.bfSize = file.bfOffBits + DWORD(imageBytes);
    stream->WriteBuffer(&file, sizeof(file));
    stream->WriteBuffer(&info.Header, sizeof(BITMAPINFOHEADER));
    stream->WriteBuffer(info.Colors, tableBytes);
    stream->WriteBuffer(FBits, imageBytes);
}

void TBitmap::ReadData(TStream* stream) {
    Integer size = 0;
    stream->ReadBuffer(&size, 4);
    if (size == 0) {
        Assign(nullptr);
        return;
    }
    const Int64 end = stream->Position() + size;
    LoadFromStream(stream);
    stream->SetPosition(end);
}

void TBitmap::WriteData(TStream* stream) {
    TMemoryStream data;
    SaveToStream(&data);
    const Integer size = static_cast<Integer>(data.Size());
    stream->WriteBuffer(&size, 4);
    stream->WriteBuffer(data.Memory(), size);
}

// --- resources ---

// A bitmap resource is a BMP file without its file header: the header is made up from the info header.
void TBitmap::LoadFromResource(TResourceStream& resource) {
    const auto* data = static_cast<const Byte*>(resource.Memory());
    const DWORD size = DWORD(resource.Size());
    DWORD headerSize = 0;
    if (size >= 4) std::memcpy(&headerSize, data, 4);
    DWORD table = 0;
    if (headerSize >= sizeof(BITMAPINFOHEADER) && size >= sizeof(BITMAPINFOHEADER)) {
        BITMAPINFOHEADER header{};
        std::memcpy(&header, data, sizeof(header));
        if (header.biBitCount <= 8)
            table = (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount) * sizeof(RGBQUAD);
        else if (header.biCompression == BI_BITFIELDS && headerSize == sizeof(BITMAPINFOHEADER))
            table = 12;
    } else if (headerSize == sizeof(BITMAPCOREHEADER) && size >= sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER header{};
        std::memcpy(&header, data, sizeof(header));
        table = header.bcBitCount <= 8 ? (1u << header.bcBitCount) * sizeof(RGBTRIPLE) : 0;
    }
    BITMAPFILEHEADER file{};
    file.bfType = kBmpSignature;
    file.bfSize = DWORD(sizeof(file) + size);
    file.bfOffBits = DWORD(sizeof(file) + headerSize + table);
    TMemoryStream stream;
    stream.WriteBuffer(&file, sizeof(file));
    stream.WriteBuffer(data, Integer(size));
    stream.SetPosition(0);
    LoadFromStream(&stream);
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const String& name) {
    TResourceStream resource(instance, name, MAKEINTRESOURCEW(2));  // RT_BITMAP
    LoadFromResource(resource);
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, Integer id) {
    TResourceStream resource(instance, id, MAKEINTRESOURCEW(2));
    LoadFromResource(resource);
}
