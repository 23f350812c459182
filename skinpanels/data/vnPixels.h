// vnPixels.h - the pixel routines of the effects bitmap: 32-bit pixels 0xAARRGGBB (bytes blue, green, red,
// alpha), copied, filled, keyed on the colour RGB(127, 0, 127), alpha-blended, and stretched by nearest
// neighbour between pixel buffers. The blend has two forms that round differently; the effects unit picks
// one at its start (SelectPixelRoutines). Portable: the DIB sections these buffers live in are vneffects'.
#pragma once

#include <vector>

#include "platform/rtl/System.h"
#include "skinpanels/data/vnSkinValues.h"

using TvnPixel = Cardinal;

// The key colour: source pixels of this colour (low 24 bits) leave the destination as it is.
constexpr TvnPixel kvnKeyColor = 0x7F007F;

// Counts are pixels; a count below 1 does nothing.
void MovePixels(const TvnPixel* source, TvnPixel* dest, Integer count);
void FillPixels(TvnPixel* dest, Integer count, TvnPixel value);
// Rectangles of these two are inclusive (Left..Right, Top..Bottom) in a buffer of rowLength pixels a row
// and must lie inside it; a rectangle without pixels does nothing.
void FillPixelRect(TvnPixel* pixels, Integer rowLength, TvnPixel value, const TvnRect& rect);
void SetAlphaRect(TvnPixel* pixels, Integer rowLength, Byte alpha, const TvnRect& rect);
void SetAlphaBytes(TvnPixel* pixels, Integer count, Byte alpha);
// Pixels whose colour (low 24 bits) is colour's get alpha 0.
void ClearAlphaOfColor(TvnPixel* pixels, Integer count, TvnPixel color);
// Non-key source pixels go to dest with alpha 255.
void CopyLineKeyed(const TvnPixel* source, TvnPixel* dest, Integer count);

// The blend in force: one source pixel s over a destination pixel d by s's alpha a.
TvnPixel BlendPixel(TvnPixel s, TvnPixel d);
// Per pixel: alpha 0 keeps the destination, 255 copies the source, anything else blends.
void BlendLine(const TvnPixel* source, TvnPixel* dest, Integer count);
// Portable form: each colour channel (s*a + d*(255-a)) shr 8, alpha 255; BlendPixel passes s for a = 255
// and d for a = 0.
TvnPixel BlendPixelPortable(TvnPixel s, TvnPixel d);
void BlendLinePortable(const TvnPixel* source, TvnPixel* dest, Integer count);
// Four-channel form of the MMX routines: every channel, alpha included, (d*256 + (s-d)*a) shr 8; the
// pixel routine blends for every a.
TvnPixel BlendPixelMMX(TvnPixel s, TvnPixel d);
void BlendLineMMX(const TvnPixel* source, TvnPixel* dest, Integer count);
// Installs the four-channel forms when mmx, else the portable ones (the default).
void SelectPixelRoutines(bool mmx);

// A buffer of Width x Height pixels; row 0 is the top row, stored first or (BottomUp) last.
struct TvnPixelBuffer {
    TvnPixel* Bits = nullptr;
    Integer Width = 0, Height = 0;
    bool BottomUp = false;
    TvnPixel* Row(Integer y) const { return Bits + Int64(Width) * (BottomUp ? Height - 1 - y : y); }
};

enum TvnPixelOp { poCopy, poKeyed, poBlend };

// Copies (keyed or blended) the source rectangle onto the destination rectangle, stretching by nearest
// neighbour, clipped to clip and to the destination. Nothing when the source rectangle is empty or not
// inside the source, or when nothing is left after clipping.
void StretchPixels(const TvnPixelBuffer& source,
                   const TvnRect& sourceRect,
                   const TvnPixelBuffer& dest,
                   const TvnRect& destRect,
                   const TvnRect& clip,
                   TvnPixelOp op);
// The source column (row) of each destination column (row) from clipStart on, clipLength of them: position
// p maps to Round((p - destStart) * (sourceLength - 1) / (destLength - 1) + sourceStart), half to even; a
// destination one pixel long takes the source's middle, (2 * sourceStart + sourceLength - 1) div 2.
std::vector<Integer> StretchMap(Integer sourceStart,
                                Integer sourceLength,
                                Integer destStart,
                                Integer destLength,
                                Integer clipStart,
                                Integer clipLength);
