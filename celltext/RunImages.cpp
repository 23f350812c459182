// RunImages.cpp - the kept texts of a font device: made on the scratch rows, copied with a check of what they
// are copied over.
#include "celltext/RunImages.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// A plain RGB colour as the surface's 32-bit pixels hold it after an opaque fill.
uint32_t SurfacePixel(COLORREF color) {
    return uint32_t(GetRValue(color)) << 16 | uint32_t(GetGValue(color)) << 8 | GetBValue(color);
}

// Every channel at least half the range away from the colour's.
COLORREF FarFrom(COLORREF color) {
    auto away = [](BYTE channel) { return BYTE(channel < 128 ? 255 : 0); };
    return RGB(away(GetRValue(color)), away(GetGValue(color)), away(GetBValue(color)));
}

void FillRows(const TRunSurface& surface, const RECT& area, uint32_t pixel) {
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(surface.Bits + size_t(y) * surface.Width + area.left, area.right - area.left, pixel);
}

// The bounds of the pixels of area that are not the pixel; empty when there are none.
RECT PixelsOtherThan(const TRunSurface& surface, const RECT& area, uint32_t pixel) {
    RECT bounds{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* row = surface.Bits + size_t(y) * surface.Width;
        for (int x = area.left; x < area.right; ++x) {
            if (row[x] == pixel) continue;
            bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y), std::max<LONG>(bounds.right, x + 1),
                      std::max<LONG>(bounds.bottom, y + 1)};
        }
    }
    return bounds.left < bounds.right ? bounds : RECT{};
}

// The text alone at origin over the colour, and the pixels it changed.
RECT DrawAlone(const TRunSurface& surface, const RECT& area, POINT origin, const WideString& text, COLORREF color) {
    GdiFlush();
    FillRows(surface, area, SurfacePixel(color));
    ExtTextOutW(surface.DC, origin.x, origin.y, 0, nullptr, reinterpret_cast<LPCWSTR>(text.c_str()),
                UINT(text.size()), nullptr);
    GdiFlush();
    return PixelsOtherThan(surface, area, SurfacePixel(color));
}

}  // namespace

bool TRunImages::Put(const TRunSurface& surface,
                     POINT at,
                     const WideString& text,
                     const RECT* clip,
                     COLORREF textColor,
                     COLORREF background) {
    if (text.empty() || (textColor >> 24) != 0 || (background >> 24) != 0) return false;
    const size_t hash = (std::hash<std::u16string_view>{}(text) * 31 + textColor) * 31 + background;
    const TKept* kept = FImages.Find(hash, [&](const TKept& k) {
        return k.TextColor == textColor && k.Background == background && k.Text == text;
    });
    if (!kept) {
        if (!SeenBefore(hash)) return false;
        kept = &FImages.Add(hash, [&](TKept& k) {
            k.Text = text;
            k.TextColor = textColor;
            k.Background = background;
            Make(surface, text, textColor, background, k.Image);
        });
    }
    return kept->Image.Usable && Copy(surface, at, clip, kept->Image, SurfacePixel(background));
}

// Remembers the hash for the next time when it is new.
bool TRunImages::SeenBefore(size_t hash) {
    if (FSeen.Find(hash, [hash](size_t seen) { return seen == hash; })) return true;
    FSeen.Add(hash, [hash](size_t& seen) { seen = hash; });
    return false;
}

// With a margin of half the text's height all round: what reaches the margin's edge may reach further, and is
// not kept.
void TRunImages::Make(const TRunSurface& surface,
                      const WideString& text,
                      COLORREF textColor,
                      COLORREF background,
                      TImage& image) {
    image.Usable = false;
    image.Pixels.clear();
    SIZE size{};
    if (!GetTextExtentPoint32W(surface.DC, reinterpret_cast<LPCWSTR>(text.c_str()), int(text.size()), &size)) return;
    const int margin = size.cy / 2 + 1;
    const RECT area{0, surface.Rows, size.cx + 2 * margin, surface.Rows + size.cy + 2 * margin};
    if (area.right > surface.Width || area.bottom > surface.Rows + surface.ScratchRows) return;
    const POINT origin{margin, surface.Rows + margin};
    RECT box = DrawAlone(surface, area, origin, text, FarFrom(textColor));
    const RECT overBackground = DrawAlone(surface, area, origin, text, background);
    UnionRect(&box, &box, &overBackground);
    const bool inside = IsRectEmpty(&box) || (box.left > area.left && box.top > area.top &&
                                              box.right < area.right && box.bottom < area.bottom);
    if (!inside) return;
    for (int y = box.top; y < box.bottom; ++y) {
        const uint32_t* row = surface.Bits + size_t(y) * surface.Width;
        image.Pixels.insert(image.Pixels.end(), row + box.left, row + box.right);
    }
    OffsetRect(&box, -origin.x, -origin.y);
    image.Box = box;
    image.Usable = true;
}

// The part of the image inside the clip and the rows texts are put on, where all of it shows the background.
bool TRunImages::Copy(const TRunSurface& surface, POINT at, const RECT* clip, const TImage& image, uint32_t background) {
    RECT target = image.Box;
    OffsetRect(&target, at.x, at.y);
    const RECT rows{0, 0, surface.Width, surface.Rows};
    RECT part{};
    if (!IntersectRect(&part, &target, &rows) || (clip && !IntersectRect(&part, &part, clip))) return true;
    GdiFlush();
    for (int y = part.top; y < part.bottom; ++y) {
        const uint32_t* row = surface.Bits + size_t(y) * surface.Width;
        if (std::any_of(row + part.left, row + part.right, [&](uint32_t pixel) { return pixel != background; }))
            return false;
    }
    const int width = target.right - target.left;
    for (int y = part.top; y < part.bottom; ++y) {
        const uint32_t* from = image.Pixels.data() + size_t(y - target.top) * width + (part.left - target.left);
        std::copy_n(from, part.right - part.left, surface.Bits + size_t(y) * surface.Width + part.left);
    }
    return true;
}
