// FontDevices.h - memory devices that each keep one font selected for good, their bitmaps all views of one
// surface, that of the set of drawing states they are made in (DrawingStates.h). Under Wine selecting a font
// into a device costs more than drawing a short text with it, so text drawers measure and draw each font's
// runs on its own device: runs drawn one after another through several such devices land on the same pixels,
// which are then copied to the painted device at once.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "celltext/RunImages.h"
#include "platform/rtl/System.h"
#include "platform/ui/GdiHandleCache.h"
#include "platform/ui/Win32.h"

// The shared surface: what is drawn on it to be copied must fit. Rows below these are the kept texts' scratch
// rows (RunImages.h).
constexpr int kFontSurfaceWidth = 512;
constexpr int kFontSurfaceHeight = 64;

// A font of the program's shared handles (GdiHandleCache.h): a font, unlike a bitmap, may be selected into
// devices of several threads at once, so the sets of drawing states that draw in the same font share its handle.
struct TSharedFontRelease {
    void operator()(HFONT font) const { ReleaseGdiHandle(font); }
};
using TSharedFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TSharedFontRelease>;
inline TSharedFontHandle SharedFontHandle(const LOGFONTW& description) {
    return TSharedFontHandle(SharedFont(description));
}

class TFontDevice {
public:
    // The font is the caller's and must outlive the device. Made while the thread holds a set of drawing states,
    // on its surface, and drawn with only while a thread holds that set.
    explicit TFontDevice(HFONT font);
    ~TFontDevice();
    TFontDevice(const TFontDevice&) = delete;
    TFontDevice& operator=(const TFontDevice&) = delete;

    HDC DC() const { return FDC; }
    // False when the shared surface could not be had: the device measures but draws nowhere.
    bool OnSurface() const { return FBitmap != nullptr; }
    // The device's text colour, background colour and background mode, each set only when it changes: every
    // call into GDI costs under Wine.
    void SetColors(COLORREF text, COLORREF background, int backgroundMode);
    // Fills the surface's rectangle from the origin with the colour; written straight into the surface's
    // memory where the colour is a plain RGB value, which gives the pixels an opaque fill draws.
    void Fill(SIZE size, COLORREF color);
    // Puts text with its top left at the point of the surface, in the text colour set, on a transparent
    // background, clipped to clip when given (its underline and strike-through too). Where every pixel the text touches
    // is background (a plain RGB colour; CLR_INVALID: not known), a text put so before is copied instead of drawn
    // (RunImages.h).
    void PutText(POINT at, const WideString& text, const RECT* clip, COLORREF background);

private:
    HDC FDC;
    HBITMAP FBitmap = nullptr;
    uint32_t* FBits = nullptr;  // this device's view of the surface
    HGDIOBJ FOldBitmap = nullptr;
    HGDIOBJ FOldFont = nullptr;
    COLORREF FText = CLR_INVALID;
    COLORREF FBackground = CLR_INVALID;
    int FMode = 0;
    bool FLined = false;                  // the font underlines or strikes out
    std::unique_ptr<TRunImages> FImages;  // made when first asked for
};

// For a device that takes copies (TakesCopies, DeviceCopies.h), already asked: whether what is drawn on the
// surface and copied to it has the pixels of drawing it there, as on a device of 32 bits a pixel.
bool MatchesFontSurface(HDC dc);
// Whether dc draws on a 32-bit section in the program's memory: what it holds can be copied to the surface and
// back exactly and at little cost (a window's device or a bitmap kept by the display cannot).
bool ReadsBackLikeFontSurface(HDC dc);
// Whether the surface holds a rectangle of the size.
bool FitsFontSurface(SIZE size);
