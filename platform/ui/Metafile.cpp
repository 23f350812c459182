// Metafile.cpp - TMetafile and TMetafileCanvas over the enhanced-metafile functions.
#include "platform/ui/Metafile.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/rtl/ResourceString.h"
#include "platform/ui/EmfRecords.h"

HX_GRAPHIC_IMPL(TMetafile)
HX_CLASS_IMPL(TMetafileCanvas)

namespace {

HX_RESOURCESTRING(SInvalidMetafile, "Metafile is not valid")

constexpr DWORD kEmfSignature = 0x464D4520;  // " EMF"
constexpr DWORD kMaxMetafileBytes = 256u << 20;

Integer ScreenPixelsPerInch() {
    static const Integer ppi = [] {
        HDC screen = CreateCompatibleDC(nullptr);
        const Integer value = GetDeviceCaps(screen, LOGPIXELSX);
        DeleteDC(screen);
        return value > 0 ? value : 96;
    }();
    return ppi;
}

[[noreturn]] void InvalidMetafile() { throw EInvalidGraphic(LoadResString(SInvalidMetafile)); }

}  // namespace

TMetafile::~TMetafile() {
    if (FHandle) DeleteEnhMetaFile(FHandle);
}

Integer TMetafile::Width() const { return MulDiv(FMMWidth, ScreenPixelsPerInch(), 2540); }
Integer TMetafile::Height() const { return MulDiv(FMMHeight, ScreenPixelsPerInch(), 2540); }
void TMetafile::SetWidth(Integer width) { SetMMWidth(MulDiv(width, 2540, ScreenPixelsPerInch())); }
void TMetafile::SetHeight(Integer height) { SetMMHeight(MulDiv(height, 2540, ScreenPixelsPerInch())); }

void TMetafile::SetMMWidth(Integer width) {
    FMMWidth = width;
    Changed();
}

void TMetafile::SetMMHeight(Integer height) {
    FMMHeight = height;
    Changed();
}

void TMetafile::SetHandle(HENHMETAFILE handle) {
    ENHMETAHEADER header{};
    if (handle && !GetEnhMetaFileHeader(handle, sizeof(header), &header)) InvalidMetafile();
    if (FHandle && FHandle != handle) DeleteEnhMetaFile(FHandle);
    FHandle = handle;
    FMMWidth = handle ? header.rclFrame.right - header.rclFrame.left : 0;
    FMMHeight = handle ? header.rclFrame.bottom - header.rclFrame.top : 0;
    Changed();
}

HENHMETAFILE TMetafile::ReleaseHandle() {
    FMMWidth = FMMHeight = 0;
    return std::exchange(FHandle, nullptr);
}

void TMetafile::Assign(TPersistent* source) {
    if (!source) {
        SetHandle(nullptr);
        return;
    }
    auto* metafile = dynamic_cast<TMetafile*>(source);
    if (!metafile) return inherited::Assign(source);
    SetHandle(metafile->FHandle ? CopyEnhMetaFileW(metafile->FHandle, nullptr) : nullptr);
    FMMWidth = metafile->FMMWidth;
    FMMHeight = metafile->FMMHeight;
    FInch = metafile->FInch;
}

// A file that ends early is as corrupt as one with wrong headers.
void TMetafile::LoadFromStream(TStream* stream) {
    try {
        ReadEmf(stream);
    } catch (const EReadError&) {
        InvalidMetafile();
    }
}

void TMetafile::ReadEmf(TStream* stream) {
    // Files written before the pixel-format and OpenGL fields were added have the 88-byte header.
    constexpr DWORD kBaseHeader = 88;
    ENHMETAHEADER header{};
    stream->ReadBuffer(&header, kBaseHeader);
    if (header.iType != EMR_HEADER || header.dSignature != kEmfSignature || header.nSize < kBaseHeader ||
        header.nBytes < header.nSize || header.nBytes > kMaxMetafileBytes ||
        Int64(header.nBytes - kBaseHeader) > stream->Size() - stream->Position())
        InvalidMetafile();
    std::vector<Byte> data(header.nBytes);
    std::memcpy(data.data(), &header, kBaseHeader);
    stream->ReadBuffer(data.data() + kBaseHeader, Integer(header.nBytes - kBaseHeader));
    if (!EnhMetafileRecordsHold(data.data(), data.size())) InvalidMetafile();
    HENHMETAFILE handle = SetEnhMetaFileBits(header.nBytes, data.data());
    if (!handle) InvalidMetafile();
    SetHandle(handle);
}

void TMetafile::SaveToStream(TStream* stream) {
    if (!FHandle) return;
    std::vector<Byte> data(GetEnhMetaFileBits(FHandle, 0, nullptr));
    GetEnhMetaFileBits(FHandle, UINT(data.size()), data.data());
    stream->WriteBuffer(data.data(), Integer(data.size()));
}

void TMetafile::Draw(TCanvas* canvas, const TRect& rect) {
    if (FHandle) PlayEnhMetaFile(canvas->Handle(), FHandle, &rect);
}

// --- TMetafileCanvas ---

TMetafileCanvas::TMetafileCanvas(TMetafile* metafile, HDC referenceDevice) : FMetafile(metafile) {
    const RECT frame{0, 0, metafile->MMWidth(), metafile->MMHeight()};
    const bool framed = frame.right > 0 && frame.bottom > 0;
    HDC dc = CreateEnhMetaFileW(referenceDevice, nullptr, framed ? &frame : nullptr, nullptr);
    if (!dc) throw EOutOfResources("Out of system resources");
    SetHandle(dc);
}

TMetafileCanvas::~TMetafileCanvas() {
    HDC dc = Handle();
    SetHandle(nullptr);
    HENHMETAFILE recorded = CloseEnhMetaFile(dc);
    const Integer mmWidth = FMetafile->MMWidth();
    const Integer mmHeight = FMetafile->MMHeight();
    FMetafile->SetHandle(recorded);
    // A frame given beforehand stays the picture's size.
    if (mmWidth > 0 && mmHeight > 0) {
        FMetafile->SetMMWidth(mmWidth);
        FMetafile->SetMMHeight(mmHeight);
    }
}
