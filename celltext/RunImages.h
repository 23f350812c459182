// RunImages.h - the pixels of texts a font device (FontDevices.h) drew over a solid colour, kept to be copied
// where the same text is put again over that colour: copying a few hundred pixels costs a fraction of drawing
// a text under Wine, and a grid puts the same unit words in row after row. A text is kept the second time it is
// put: drawn alone on the surface's scratch rows over its background, and over a colour far from its own to find
// every pixel it touches. It is copied only where all those pixels still show the background, so a copy gives
// the pixels drawing would.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

// Where a device's texts are drawn and kept: its view of the surface, the rows texts are put on and the scratch
// rows below them.
struct TRunSurface {
    HDC DC;
    uint32_t* Bits;
    int Width;
    int Rows;         // texts are put on rows [0, Rows)
    int ScratchRows;  // rows [Rows, Rows + ScratchRows) are the keeper's own
};

class TRunImages {
public:
    // Puts text as ExtTextOutW(surface.DC, at.x, at.y, ETO_CLIPPED or 0, clip, text) would, in the device's
    // text colour (textColor) on a transparent background, when it is kept and every pixel it touches shows
    // background. False: nothing was put, the caller draws.
    bool Put(const TRunSurface& surface,
             POINT at,
             const WideString& text,
             const RECT* clip,
             COLORREF textColor,
             COLORREF background);

private:
    struct TKey {
        WideString Text;
        COLORREF TextColor;
        COLORREF Background;
        bool operator==(const TKey&) const = default;
    };
    struct TKeyHash {
        size_t operator()(const TKey& key) const;
    };
    struct TImage {
        bool Usable = false;  // false: the text reaches past the scratch rows' room; always drawn
        RECT Box{};           // the pixels it touches, from the point it is put at
        std::vector<uint32_t> Pixels;  // over the background, row by row
    };

    bool SeenBefore(size_t hash);
    TImage Make(const TRunSurface& surface, const WideString& text, COLORREF textColor, COLORREF background) const;
    static bool Copy(const TRunSurface& surface, POINT at, const RECT* clip, const TImage& image, uint32_t background);

    static constexpr size_t kKept = 64;
    std::unordered_map<TKey, TImage, TKeyHash> FImages;
    std::array<size_t, 64> FSeen{};  // hashes of texts put once, newest over oldest
    size_t FNextSeen = 0;
};
