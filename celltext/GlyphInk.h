// GlyphInk.h - how far the ink of a font's glyphs reaches past the box its text is laid out in (as wide as the
// advance, as high as the font): an italic's hook past its advance, a letter left of its origin, a mark above the
// ascent. Read from each glyph's metrics as characters come, and kept.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Win32.h"

// Pixels the ink may pass each side of the box by, a pixel more for what smoothing spreads.
struct TInkOverhang {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TGlyphInk {
public:
    // How far text in the font selected into dc (the font this is for, of those metrics) may ink past its box;
    // nothing where a glyph's metrics cannot be had (not an outline font): its ink may be anywhere.
    std::optional<TInkOverhang> Overhang(HDC dc, const TEXTMETRICW& metrics, std::u16string_view text);

private:
    std::optional<TInkOverhang> GlyphOverhang(HDC dc, const TEXTMETRICW& metrics, char16_t c);

    static constexpr size_t kKeptGlyphs = 4096;
    std::unordered_map<char16_t, std::optional<TInkOverhang>> FGlyphs;
};
