// RunImages.h - the pixels of texts a font device (FontDevices.h) drew over a solid colour, kept to be copied
// where the same text is put again over that colour: copying a few hundred pixels costs a fraction of drawing
// a text under Wine, and a grid puts the same unit words in row after row, and the same values in paint after
// paint. A text is kept the second time it is put: drawn alone on the surface's scratch rows over its
// background, and over a colour far from its own to find every pixel it touches. It is copied only where all
// those pixels still show the background, so a copy gives the pixels drawing would. The texts seen and kept
// have room for a screen of cells or a few, as the paint caches have (RecyclingMap.h).
#pragma once

#include <cstdint>
#include <vector>

#include "celltext/RecyclingMap.h"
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
    struct TImage {
        bool Usable = false;  // false: the text reaches past the scratch rows' room; always drawn
        RECT Box{};           // the pixels it touches, from the point it is put at
        std::vector<uint32_t> Pixels;  // over the background, row by row
    };
    struct TKept {
        WideString Text;
        COLORREF TextColor = 0;
        COLORREF Background = 0;
        TImage Image;
    };

    bool SeenBefore(size_t hash);
    // Draws text on the scratch rows into image, whose storage it reuses.
    static void Make(const TRunSurface& surface,
                     const WideString& text,
                     COLORREF textColor,
                     COLORREF background,
                     TImage& image);
    static bool Copy(const TRunSurface& surface, POINT at, const RECT* clip, const TImage& image, uint32_t background);

    // A text is seen once before it is kept: room for the texts of a screen of cells or two, doubling when they
    // come back. The texts seen have no more room than the images kept: more texts than that come back only
    // after their images would have gone, and are drawn, not made again and again.
    static constexpr size_t kMostKept = 512;
    TRecyclingMap<TKept> FImages{64, kMostKept};
    TRecyclingMap<size_t> FSeen{256, kMostKept};  // hashes of texts put once
};
