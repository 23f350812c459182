// FontDevices.cpp - the shared surface of a set of drawing states (a section of memory each device maps as its
// bitmap) and the devices on it.
#include "celltext/FontDevices.h"

#include <algorithm>

#include "celltext/DeviceCopies.h"
#include "celltext/DrawingStates.h"

namespace {

constexpr int kScratchRows = 64;

// The bitmaps made on it keep their views of it.
struct TSharedSurface {
    TSharedSurface()
        : Section(CreateFileMappingW(INVALID_HANDLE_VALUE,
                                     nullptr,
                                     PAGE_READWRITE,
                                     0,
                                     kFontSurfaceWidth * (kFontSurfaceHeight + kScratchRows) * 4,
                                     nullptr)) {}
    ~TSharedSurface() {
        if (Section) CloseHandle(Section);
    }
    TSharedSurface(const TSharedSurface&) = delete;
    TSharedSurface& operator=(const TSharedSurface&) = delete;

    HANDLE Section;
};

HANDLE HeldSurface() { return DrawingState<TSharedSurface>().Section; }

}  // namespace

TFontDevice::TFontDevice(HFONT font) : FDC(CreateCompatibleDC(nullptr)) {
    if (!FDC) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kFontSurfaceWidth;
    info.bmiHeader.biHeight = -(kFontSurfaceHeight + kScratchRows);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HANDLE surface = HeldSurface();
    FBitmap = surface ? CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, surface, 0) : nullptr;
    if (FBitmap) FBits = static_cast<uint32_t*>(bits);
    if (FBitmap) FOldBitmap = SelectObject(FDC, FBitmap);
    FOldFont = SelectObject(FDC, font);
    LOGFONTW description{};
    FLined = GetObjectW(font, sizeof description, &description) && (description.lfUnderline || description.lfStrikeOut);
    SetTextAlign(FDC, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    FMode = GetBkMode(FDC);
}

TFontDevice::~TFontDevice() {
    if (!FDC) return;
    if (FOldFont) SelectObject(FDC, FOldFont);
    if (FOldBitmap) SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    if (FBitmap) DeleteObject(FBitmap);
}

void TFontDevice::SetColors(COLORREF text, COLORREF background, int backgroundMode) {
    if (text != FText) SetTextColor(FDC, text);
    FText = text;
    if (backgroundMode != FMode) SetBkMode(FDC, backgroundMode);
    FMode = backgroundMode;
    if (backgroundMode == OPAQUE && background != FBackground) {
        SetBkColor(FDC, background);
        FBackground = background;
    }
}

// An opaque fill costs a call into GDI and its setup under Wine, several times a few hundred pixels' writes.
void TFontDevice::Fill(SIZE size, COLORREF color) {
    if (FBits && (color >> 24) == 0 && FitsFontSurface(size)) {
        GdiFlush();  // what GDI still has to draw on the surface goes first
        const uint32_t pixel = GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
        for (int row = 0; row < size.cy; ++row)
            std::fill_n(FBits + size_t(row) * kFontSurfaceWidth, size.cx, pixel);
        return;
    }
    if (color != FBackground) SetBkColor(FDC, color);
    FBackground = color;
    const RECT area{0, 0, size.cx, size.cy};
    ExtTextOutW(FDC, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void TFontDevice::PutText(POINT at, const WideString& text, const RECT* clip, COLORREF background) {
    if (FBits && background != CLR_INVALID && FMode == TRANSPARENT && FText != CLR_INVALID) {
        if (!FImages) FImages = std::make_unique<TRunImages>();
        const TRunSurface surface{FDC, FBits, kFontSurfaceWidth, kFontSurfaceHeight, kScratchRows};
        if (FImages->Put(surface, at, text, clip, FText, background)) return;
    }
    // The system draws an underline or a strike-through past the clip rectangle: the device's clipping stops it.
    const int saved = clip && FLined ? SaveDC(FDC) : 0;
    if (saved) IntersectClipRect(FDC, clip->left, clip->top, clip->right, clip->bottom);
    ExtTextOutW(FDC, at.x, at.y, clip ? ETO_CLIPPED : 0, clip, reinterpret_cast<LPCWSTR>(text.c_str()),
                UINT(text.size()), nullptr);
    if (saved) RestoreDC(FDC, saved);
}

bool MatchesFontSurface(HDC dc) { return DeviceBits(dc) == 32; }

bool ReadsBackLikeFontSurface(HDC dc) {
    if (GetObjectType(dc) != OBJ_MEMDC) return false;
    DIBSECTION section{};
    return GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof section, &section) == sizeof section &&
           section.dsBm.bmBitsPixel == 32 && section.dsBm.bmBits;
}

bool FitsFontSurface(SIZE size) {
    return size.cx > 0 && size.cy > 0 && size.cx <= kFontSurfaceWidth && size.cy <= kFontSurfaceHeight;
}
