// RtfShaping.cpp - Uniscribe's items of a paragraph, and its glyphs and advances for one or two characters set
// beside GDI's.
#include "celltext/RtfShaping.h"

namespace {

LPCWSTR Wide(const char16_t* text) { return reinterpret_cast<LPCWSTR>(text); }

// GDI's glyphs and advances for the characters.
struct TGdiPlacement {
    WORD Glyphs[2]{};
    int Advances[2]{};
};

bool GdiPlacement(HDC dc, const char16_t* text, int length, TGdiPlacement& placement) {
    if (GetGlyphIndicesW(dc, Wide(text), length, placement.Glyphs, GGI_MARK_NONEXISTING_GLYPHS) != DWORD(length))
        return false;
    INT extents[2]{};
    SIZE size{};
    if (!GetTextExtentExPointW(dc, Wide(text), length, 0, nullptr, extents, &size)) return false;
    for (int i = 0; i < length; ++i)
        placement.Advances[i] = extents[i] - (i > 0 ? extents[i - 1] : 0);
    return true;
}

// Whether shaping the characters [from, to) as one item of the analysis gives GDI's glyphs at GDI's advances.
bool ShapedAsGdi(HDC dc,
                 SCRIPT_CACHE& cache,
                 const char16_t* text,
                 int from,
                 int to,
                 SCRIPT_ANALYSIS analysis,
                 const TGdiPlacement& gdi) {
    const int length = to - from;
    WORD glyphs[4]{}, clusters[2]{};
    SCRIPT_VISATTR attributes[4]{};
    int count = 0;
    if (ScriptShape(dc, &cache, Wide(text + from), length, 4, &analysis, glyphs, clusters, attributes, &count) !=
            S_OK ||
        count != length)
        return false;
    int advances[4]{};
    GOFFSET offsets[4]{};
    ABC whole{};
    if (ScriptPlace(dc, &cache, glyphs, count, attributes, &analysis, advances, offsets, &whole) != S_OK) return false;
    for (int i = 0; i < count; ++i)
        if (glyphs[i] != gdi.Glyphs[from + i] || advances[i] != gdi.Advances[from + i] || offsets[i].du != 0 ||
            offsets[i].dv != 0)
            return false;
    return true;
}

}  // namespace

std::vector<size_t> ShapingItemStarts(std::u16string_view text) {
    std::vector<SCRIPT_ITEM> items(text.size() + 2);
    int count = 0;
    if (text.empty() || FAILED(ScriptItemize(Wide(text.data()), int(text.size()), int(items.size()) - 1, nullptr,
                                             nullptr, items.data(), &count)))
        return {0};
    std::vector<size_t> starts;
    starts.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        starts.push_back(size_t(items[size_t(i)].iCharPos));
    return starts;
}

TShapingCheck::~TShapingCheck() {
    if (FCache) ScriptFreeCache(&FCache);
}

bool TShapingCheck::PlacedAsGdi(HDC dc, std::u16string_view text) {
    char16_t before = 0;
    for (char16_t c : text) {
        if (!PairPlacedAsGdi(dc, 0, c) || (before && !PairPlacedAsGdi(dc, before, c))) return false;
        before = c;
    }
    return true;
}

bool TShapingCheck::PairPlacedAsGdi(HDC dc, char16_t first, char16_t second) {
    const uint32_t key = uint32_t(first) << 16 | second;
    if (const auto found = FPairs.find(key); found != FPairs.end()) return found->second;
    if (FPairs.size() >= kKeptPairs) FPairs.clear();
    const char16_t pair[2] = {first, second};
    const char16_t* text = first ? pair : pair + 1;
    const int length = first ? 2 : 1;
    SCRIPT_ITEM items[4]{};
    int count = 0;
    TGdiPlacement gdi;
    bool alike = SUCCEEDED(ScriptItemize(Wide(text), length, 3, nullptr, nullptr, items, &count)) &&
                 GdiPlacement(dc, text, length, gdi);
    for (int i = 0; alike && i < count; ++i)
        alike = ShapedAsGdi(dc, FCache, text, items[i].iCharPos, items[i + 1].iCharPos, items[i].a, gdi);
    // Apart here, the two may share an item in a longer text.
    if (alike && count > 1) alike = ShapedAsGdi(dc, FCache, text, 0, length, items[0].a, gdi);
    FPairs.emplace(key, alike);
    return alike;
}
