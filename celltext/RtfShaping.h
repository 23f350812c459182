// RtfShaping.h - how the rich-edit library's text services shape a paragraph: through Uniscribe, which cuts it
// into items (a run of letters, of digits, a stop...), each run of the paragraph cut at their starts, and which
// places each item's glyphs itself, kerning pairs of letters where the font asks for it. Where it places a run
// as GDI does (the same glyphs at the same advances), the run can be drawn with GDI alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Win32.h"

#include <usp10.h>

// Where the items of text start, 0 first.
std::vector<size_t> ShapingItemStarts(std::u16string_view text);

// What one font does with pairs of characters, learnt as they come and kept.
class TShapingCheck {
public:
    TShapingCheck() = default;
    ~TShapingCheck();
    TShapingCheck(const TShapingCheck&) = delete;
    TShapingCheck& operator=(const TShapingCheck&) = delete;

    // Whether text in the font selected into dc (the font this check is for) comes out of shaping as the glyphs
    // GDI draws for it at GDI's advances: every character alone, and every two next to each other, whether an
    // item joins them or not.
    bool PlacedAsGdi(HDC dc, std::u16string_view text);

private:
    bool PairPlacedAsGdi(HDC dc, char16_t first, char16_t second);

    static constexpr size_t kKeptPairs = 4096;
    SCRIPT_CACHE FCache = nullptr;
    std::unordered_map<uint32_t, bool> FPairs;  // (first << 16 | second), first 0 for a character alone
};
