// DibSurface.h - the rich-text drawing tests' bitmap: a top-down bitmap of 32 bits a pixel on a memory
// device, filled with one colour, whose pixels the tests read; and the count of pixels two of them differ in.
#pragma once

#include <cstdint>

#include "platform/ui/Win32.h"

class TDibSurface {
public:
    TDibSurface(int width, int height, COLORREF fill) : FWidth(width), FHeight(height), FFill(fill) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        DC = CreateCompatibleDC(nullptr);
        FBitmap = CreateDIBSection(DC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
        FPrevious = SelectObject(DC, FBitmap);
        const RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(DC, &all, brush);
        DeleteObject(brush);
    }
    ~TDibSurface() {
        SelectObject(DC, FPrevious);
        DeleteObject(FBitmap);
        DeleteDC(DC);
    }
    TDibSurface(const TDibSurface&) = delete;
    TDibSurface& operator=(const TDibSurface&) = delete;

    // 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const {
        GdiFlush();
        return Drawn(x, y);
    }
    // The same, once what GDI had to draw was flushed (Flush or Pixel): reading many pixels costs one flush.
    uint32_t Drawn(int x, int y) const { return FBits[y * FWidth + x] & 0xFFFFFF; }
    static void Flush() { GdiFlush(); }
    // The fill colour as Pixel answers it.
    uint32_t Fill() const { return (GetRValue(FFill) << 16) | (GetGValue(FFill) << 8) | GetBValue(FFill); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    HDC DC;

private:
    int FWidth, FHeight;
    COLORREF FFill;
    HBITMAP FBitmap;
    HGDIOBJ FPrevious;
    uint32_t* FBits = nullptr;
};

// The differing pixels of a and b, b's drawing moved by offset from a's, over all of a that b also covers.
inline int DifferingPixels(const TDibSurface& a, const TDibSurface& b, POINT offset = POINT{0, 0}) {
    TDibSurface::Flush();
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const int bx = x + offset.x, by = y + offset.y;
            if (bx >= 0 && by >= 0 && bx < b.Width() && by < b.Height() && a.Drawn(x, y) != b.Drawn(bx, by))
                ++differing;
        }
    return differing;
}
