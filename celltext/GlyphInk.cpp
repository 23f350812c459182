// GlyphInk.cpp - each glyph's black box against its origin and advance, gathered into a text's overhang.
#include "celltext/GlyphInk.h"

#include <algorithm>

namespace {

// Smoothing (subpixel filters) may spread ink a pixel past a glyph's black box.
constexpr int kSpread = 1;

}  // namespace

std::optional<TInkOverhang> TGlyphInk::Overhang(HDC dc, const TEXTMETRICW& metrics, std::u16string_view text) {
    TInkOverhang overhang{kSpread, kSpread, kSpread, kSpread};
    for (char16_t c : text) {
        const std::optional<TInkOverhang> glyph = GlyphOverhang(dc, metrics, c);
        if (!glyph) return std::nullopt;
        // A glyph starts at its pen position, no further left than the text's start; it ends no further right
        // than the pen after it, which is no further than the text's end.
        overhang.Left = std::max(overhang.Left, glyph->Left);
        overhang.Top = std::max(overhang.Top, glyph->Top);
        overhang.Right = std::max(overhang.Right, glyph->Right);
        overhang.Bottom = std::max(overhang.Bottom, glyph->Bottom);
    }
    return overhang;
}

std::optional<TInkOverhang> TGlyphInk::GlyphOverhang(HDC dc, const TEXTMETRICW& metrics, char16_t c) {
    if (const auto found = FGlyphs.find(c); found != FGlyphs.end()) return found->second;
    if (FGlyphs.size() >= kKeptGlyphs) FGlyphs.clear();
    static const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS glyph{};
    std::optional<TInkOverhang> overhang;
    if (GetGlyphOutlineW(dc, c, GGO_METRICS, &glyph, 0, nullptr, &kIdentity) != GDI_ERROR) {
        const int left = glyph.gmptGlyphOrigin.x, right = left + int(glyph.gmBlackBoxX);
        const int above = glyph.gmptGlyphOrigin.y, below = int(glyph.gmBlackBoxY) - above;
        overhang = TInkOverhang{std::max(0, -left) + kSpread, std::max(0, above - int(metrics.tmAscent)) + kSpread,
                                std::max(0, right - glyph.gmCellIncX) + kSpread,
                                std::max(0, below - int(metrics.tmDescent)) + kSpread};
    }
    FGlyphs.emplace(c, overhang);
    return overhang;
}
