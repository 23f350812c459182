// GraphicsObjects.cpp - TFont, TPen and TBrush: property writes, change notification and handle making.
#include "platform/ui/GraphicsObjects.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstring>
#include <utility>

#include "platform/ui/Bitmap.h"
#include "platform/ui/FontQuality.h"
#include "platform/ui/GdiHandleCache.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(EInvalidGraphic)
HX_CLASS_IMPL(EInvalidGraphicOperation)
HX_CLASS_IMPL(TGraphicsObject)
HX_CLASS_IMPL_DESCRIBED(TFont)
HX_CLASS_IMPL_DESCRIBED(TPen)
HX_CLASS_IMPL_DESCRIBED(TBrush)

namespace {

// The colours read in the open scope, on its thread only: other threads ask the system.
struct TScopedSystemColors {
    std::atomic<DWORD> Thread{0};  // whose scope is open, 0: none
    int Depth = 0;                 // of the owner's scopes
    std::array<COLORREF, 64> Values{};
    std::bitset<64> Read;
};
TScopedSystemColors gScopedColors;

}  // namespace

TSystemColorScope::TSystemColorScope() {
    const DWORD thread = GetCurrentThreadId();
    DWORD owner = 0;
    if (!gScopedColors.Thread.compare_exchange_strong(owner, thread) && owner != thread) return;  // another's
    if (gScopedColors.Depth++ == 0) gScopedColors.Read.reset();
}

TSystemColorScope::~TSystemColorScope() {
    if (gScopedColors.Thread.load(std::memory_order_relaxed) != GetCurrentThreadId()) return;
    // Released: the thread that opens the next scope sees what this one wrote.
    if (--gScopedColors.Depth == 0) gScopedColors.Thread.store(0, std::memory_order_release);
}

COLORREF SystemColor(int index) {
    const bool scoped = index >= 0 && size_t(index) < gScopedColors.Values.size() &&
                        gScopedColors.Thread.load(std::memory_order_relaxed) == GetCurrentThreadId();
    if (!scoped) return GetSysColor(index);
    if (!gScopedColors.Read[index]) {
        gScopedColors.Values[index] = GetSysColor(index);
        gScopedColors.Read[index] = true;
    }
    return gScopedColors.Values[index];
}

TColor ColorToRGB(TColor color) {
    if (IsSystemColor(color)) return static_cast<TColor>(SystemColor(SystemColorIndex(color)));
    return color;
}

int PenModeToRop2(TPenMode mode) {
    static const int kRop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    return kRop2[mode];
}

// --- TGraphicsObject ---

TGraphicsObject::~TGraphicsObject() {
    if (FHandle) ReleaseGdiHandle(FHandle);
}

void TGraphicsObject::Changed(bool handleChanged) {
    HGDIOBJ old = handleChanged ? std::exchange(FHandle, nullptr) : nullptr;
    if (OnChange) OnChange(this);
    if (old) ReleaseGdiHandle(old);
}

HGDIOBJ TGraphicsObject::CachedHandle() {
    if (!FHandle) FHandle = CreateHandle();
    return FHandle;
}

void TGraphicsObject::AdoptHandle(HGDIOBJ handle) {
    HGDIOBJ old = std::exchange(FHandle, handle);
    if (old && old != handle) ReleaseGdiHandle(old);
}

// --- TFont ---

namespace {

struct TDefaultFont {
    LOGFONTW Font{};
    Integer PixelsPerInch = 96;
};

// The system's GUI font, read once: the font a new TFont starts with.
const TDefaultFont& DefaultFont() {
    static const TDefaultFont font = [] {
        TDefaultFont result;
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(result.Font), &result.Font);
        HDC screen = GetDC(nullptr);
        if (screen) {
            result.PixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
        }
        return result;
    }();
    return font;
}

}  // namespace

TFont::TFont() {
    const TDefaultFont& def = DefaultFont();
    FPixelsPerInch = def.PixelsPerInch;
    ReadLogFont(def.Font);
}

void TFont::Describe(TClassInfoBuilder& builder) {
    builder.Property("Charset", &TFont::Charset, &TFont::SetCharset);
    builder.Property("Color", &TFont::Color, &TFont::SetColor).Default(clWindowText);
    builder.Property("Height", &TFont::Height, &TFont::SetHeight);
    builder.Property("Name", &TFont::Name, &TFont::SetName);
    builder.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
    builder.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
    builder.Property("Style", &TFont::Style, &TFont::SetStyle).SetOf<TFontStyle>().Default(0);
}

void TFont::ReadLogFont(const LOGFONTW& font) {
    FName = FromWin(font.lfFaceName);
    FHeight = font.lfHeight;
    FStyle = (font.lfWeight >= FW_BOLD ? FontStyle(fsBold) : 0) | (font.lfItalic ? FontStyle(fsItalic) : 0) |
             (font.lfUnderline ? FontStyle(fsUnderline) : 0) | (font.lfStrikeOut ? FontStyle(fsStrikeOut) : 0);
    FCharset = font.lfCharSet;
    const Byte pitch = font.lfPitchAndFamily & 3;
    FPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
}

void TFont::Assign(TPersistent* source) {
    auto* font = dynamic_cast<TFont*>(source);
    if (!font) return inherited::Assign(source);
    // Painting code assigns a font per cell: an equal font keeps the handle (and a canvas its selection).
    const bool sameHandle = FHeight == font->FHeight && FStyle == font->FStyle && FCharset == font->FCharset &&
                            FPitch == font->FPitch && FName == font->FName;
    FName = font->FName;
    FHeight = font->FHeight;
    FPixelsPerInch = font->FPixelsPerInch;
    FStyle = font->FStyle;
    FColor = font->FColor;
    FCharset = font->FCharset;
    FPitch = font->FPitch;
    Changed(!sameHandle);
}

void TFont::SetHandle(HFONT handle) {
    LOGFONTW font{};
    if (!handle || !GetObjectW(handle, sizeof(font), &font)) throw EInvalidGraphicOperation("Invalid font handle");
    ReadLogFont(font);
    Changed();
    AdoptHandle(handle);
}

HGDIOBJ TFont::CreateHandle() {
    LOGFONTW font;
    std::memset(&font, 0, sizeof font);  // the bytes are the shared handle's key
    font.lfHeight = FHeight;
    font.lfWeight = FStyle & FontStyle(fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (FStyle & FontStyle(fsItalic)) != 0;
    font.lfUnderline = (FStyle & FontStyle(fsUnderline)) != 0;
    font.lfStrikeOut = (FStyle & FontStyle(fsStrikeOut)) != 0;
    font.lfCharSet = FCharset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = SystemFontQuality();
    font.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    const std::wstring face = ToWin(FName);
    std::copy_n(face.data(), std::min(face.size(), size_t(LF_FACESIZE - 1)), font.lfFaceName);
    return SharedFont(font);
}

void TFont::SetName(const String& name) {
    if (!name.empty()) Write(FName, name);
}

void TFont::SetHeight(Integer height) { Write(FHeight, height); }

Integer TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(Integer size) { SetHeight(-MulDiv(size, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles style) { Write(FStyle, style); }

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed(false);
}

void TFont::SetCharset(TFontCharset charset) { Write(FCharset, charset); }

void TFont::SetPitch(TFontPitch pitch) { Write(FPitch, pitch); }

// --- TPen ---

void TPen::Describe(TClassInfoBuilder& builder) {
    builder.Property("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
    builder.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
    builder.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
    builder.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::Assign(TPersistent* source) {
    auto* pen = dynamic_cast<TPen*>(source);
    if (!pen) return inherited::Assign(source);
    const bool sameHandle = FColor == pen->FColor && FWidth == pen->FWidth && FStyle == pen->FStyle;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    Changed(!sameHandle);
}

void TPen::SetHandle(HPEN handle) {
    LOGPEN pen{};
    if (!handle || !GetObjectW(handle, sizeof(pen), &pen)) throw EInvalidGraphicOperation("Invalid pen handle");
    FColor = static_cast<TColor>(pen.lopnColor);
    FWidth = pen.lopnWidth.x;
    FStyle = pen.lopnStyle <= PS_INSIDEFRAME ? static_cast<TPenStyle>(pen.lopnStyle) : psSolid;
    Changed();
    AdoptHandle(handle);
}

HGDIOBJ TPen::CreateHandle() {
    // TPenStyle follows the PS_* numbering.
    return SharedPen(LOGPEN{static_cast<UINT>(FStyle), POINT{FWidth, 0}, static_cast<COLORREF>(ColorToRGB(FColor))});
}

void TPen::SetColor(TColor color) { Write(FColor, color); }

void TPen::SetWidth(Integer width) {
    if (width >= 0) Write(FWidth, width);
}

void TPen::SetStyle(TPenStyle style) { Write(FStyle, style); }

void TPen::SetMode(TPenMode mode) { Write(FMode, mode, false); }

// --- TBrush ---

void TBrush::Describe(TClassInfoBuilder& builder) {
    builder.Property("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
    builder.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(TPersistent* source) {
    auto* brush = dynamic_cast<TBrush*>(source);
    if (!brush) return inherited::Assign(source);
    const bool sameHandle = FColor == brush->FColor && FStyle == brush->FStyle && !FBitmap && !brush->FBitmap;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    FBitmap = brush->FBitmap;
    Changed(!sameHandle);
}

void TBrush::SetHandle(HBRUSH handle) {
    LOGBRUSH brush{};
    if (!handle || !GetObjectW(handle, sizeof(brush), &brush)) throw EInvalidGraphicOperation("Invalid brush handle");
    FColor = static_cast<TColor>(brush.lbColor);
    FStyle = brush.lbStyle == BS_HOLLOW                                     ? bsClear
             : brush.lbStyle == BS_HATCHED && brush.lbHatch <= HS_DIAGCROSS ? TBrushStyle(bsHorizontal + brush.lbHatch)
                                                                            : bsSolid;
    FBitmap = nullptr;
    Changed();
    AdoptHandle(handle);
}

HGDIOBJ TBrush::CreateHandle() {
    if (FBitmap && !FBitmap->Empty()) return CreatePatternBrush(FBitmap->Handle());
    LOGBRUSH brush;
    std::memset(&brush, 0, sizeof brush);  // the bytes are the shared handle's key
    brush.lbColor = static_cast<COLORREF>(ColorToRGB(FColor));
    if (FStyle == bsSolid)
        brush.lbStyle = BS_SOLID;
    else if (FStyle == bsClear)
        brush.lbStyle = BS_HOLLOW;
    else {
        brush.lbStyle = BS_HATCHED;
        brush.lbHatch = FStyle - bsHorizontal;  // HS_* follow the hatch styles' order
    }
    return SharedBrush(brush);
}

void TBrush::SetColor(TColor color) {
    const bool differs = color != FColor || FStyle == bsClear;
    FColor = color;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed(differs);
}

void TBrush::SetStyle(TBrushStyle style) {
    const bool differs = style != FStyle || FBitmap;
    FStyle = style;
    FBitmap = nullptr;
    Changed(differs);
}

void TBrush::SetBitmap(TBitmap* bitmap) { Write(FBitmap, bitmap); }
