// WindowPixels.h - what a window shows, for the Windows tests that look at what is drawn: the pixels of a
// rectangle of a window as the window has drawn them, an icon's pixels and whether the icon shows there. Read through the
// window's own DC: under Wine the screen gets a window's drawing a moment after the window made it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/ui/Win32.h"

// The pixels of a rectangle of a window, row by row, in the window's coordinates (its frame included); of the
// screen, in screen coordinates, for a null window (another process's windows, which this one cannot read).
inline std::vector<COLORREF> WindowPixels(HWND window, const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, rect.left, rect.top, SRCCOPY);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return pixels;
}

// The smallest rectangle holding every dark pixel (text and glyph ink on a light face) of a rectangle of a
// window, in the rectangle's coordinates; empty when there is none.
inline RECT InkExtent(HWND window, const RECT& rect) {
    const std::vector<COLORREF> pixels = WindowPixels(window, rect);
    const int width = rect.right - rect.left;
    RECT ink{width, int(pixels.size()) / (width ? width : 1), 0, 0};
    for (size_t i = 0; i < pixels.size(); ++i) {
        const COLORREF c = pixels[i];
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 96) continue;
        const LONG x = LONG(i % size_t(width)), y = LONG(i / size_t(width));
        ink = RECT{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
    return ink.right > ink.left ? ink : RECT{};
}

// The size of an icon's image.
inline SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return SIZE{};
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return SIZE{mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};  // a monochrome icon stacks two
}

// The colours of an icon's image, row by row, and whether each is opaque; empty when the icon has no colour
// image of 32 bits.
struct TIconPixels {
    int Width = 0, Height = 0;
    std::vector<COLORREF> Colours;
    std::vector<bool> Opaque;
};

inline TIconPixels IconPixels(HICON icon) {
    TIconPixels pixels;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return pixels;
    BITMAP colour{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof colour, &colour) && colour.bmBitsPixel == 32) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = colour.bmWidth;
        format.bmiHeader.biHeight = -colour.bmHeight;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        std::vector<RGBQUAD> bits(size_t(colour.bmWidth) * size_t(colour.bmHeight));
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, info.hbmColor, 0, UINT(colour.bmHeight), bits.data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        pixels.Width = colour.bmWidth;
        pixels.Height = colour.bmHeight;
        for (const RGBQUAD& bit : bits) {
            pixels.Colours.push_back(RGB(bit.rgbRed, bit.rgbGreen, bit.rgbBlue));
            pixels.Opaque.push_back(bit.rgbReserved == 255);
        }
    }
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return pixels;
}

// Whether an icon shows at its own size somewhere in a rectangle of a window (as WindowPixels reads it): every
// opaque pixel of its image (a transparent one shows what lies beneath).
inline bool ShowsIcon(HWND window, const RECT& area, HICON icon) {
    const TIconPixels image = IconPixels(icon);
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (image.Colours.empty() || image.Width > width || image.Height > height) return false;
    const std::vector<COLORREF> shown = WindowPixels(window, area);
    for (int top = 0; top + image.Height <= height; ++top)
        for (int left = 0; left + image.Width <= width; ++left) {
            bool same = true;
            for (int y = 0; y < image.Height && same; ++y)
                for (int x = 0; x < image.Width && same; ++x) {
                    const size_t i = size_t(y * image.Width + x);
                    same = !image.Opaque[i] || shown[size_t((top + y) * width + left + x)] == image.Colours[i];
                }
            if (same) return true;
        }
    return false;
}
