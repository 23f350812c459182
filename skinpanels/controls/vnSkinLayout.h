// vnSkinLayout.h - the arithmetic of laying a fixed-size piece of a skin picture out for a control of any
// size: tiles along a span, a control's resize mode and the corner points and client rectangle for its
// size, where a caption rectangle moves to, and the rectangles of a mask's black pixels (the data of a
// window region). Portable: the drawing that uses it is vnSkinDraw's and the controls'.
#pragma once

#include <functional>
#include <vector>

#include "skinpanels/data/vnSkinValues.h"

// One tile along a span: where it starts and how much of it is drawn.
struct TvnTile {
    Integer Position = 0, Length = 0;
    bool operator==(const TvnTile&) const = default;
};

// Tiles of length tile from start over span pixels: (span div tile) + 1 of them, the last cut so that
// nothing passes the span's end (and dropped when nothing of it is left). None for a tile below 1.
std::vector<TvnTile> TileSpan(Integer start, Integer span, Integer tile);

// How a skinned control may be sized: -1 no skin rectangle, 0 fixed, 1 both ways, 2 width only, 3 height
// only.
enum TvnResizeMode { rmNone = -1, rmFixed = 0, rmBoth = 1, rmWidth = 2, rmHeight = 3 };

// The frame geometry of an element: skin rectangle, corner points and client rectangle.
struct TvnSkinFrame {
    TvnRect SkinRect;
    TvnPoint LeftTop, RightTop, LeftBottom, RightBottom;
    TvnRect ClientRect;
};

// The corner points and client rectangle laid out for a control's size.
struct TvnSkinLayout {
    TvnPoint LeftTop, RightTop, LeftBottom, RightBottom;
    TvnRect ClientRect;
};

// Where the client piece lies in the picture: the client rectangle moved by the skin rectangle's origin.
TvnRect PictureClientRect(const TvnSkinFrame& frame);

// 1 when the right-bottom point has both coordinates; else 2 when the right-top point has one; else 3 when
// the left-bottom point has one; else 0. -1 for an empty skin rectangle.
TvnResizeMode ResizeModeOf(const TvnSkinFrame& frame);
// Corrects width and height as the mode demands (a fixed skin its own size, width-only and height-only
// skins the other dimension) and answers the layout for the result. Mode -1 changes nothing.
TvnSkinLayout CalcNewSize(const TvnSkinFrame& frame, TvnResizeMode mode, Integer& width, Integer& height);
// Where a caption rectangle of the skin lies in a control of the given size.
TvnRect MoveCaptionRect(const TvnRect& caption,
                        const TvnSkinFrame& frame,
                        TvnResizeMode mode,
                        Integer width,
                        Integer height);

// The maximal runs of black pixels, row by row from the top, as rectangles moved by (dx, dy). isBlack(x, y)
// tells a pixel. There is no cap on their number: a mask of many runs gives a region of many rectangles
// rather than one with holes, and its size is bounded by the bitmap class's pixel limit.
std::vector<TvnRect> MaskRects(Integer width,
                               Integer height,
                               Integer dx,
                               Integer dy,
                               const std::function<bool(Integer x, Integer y)>& isBlack);
// The bytes of a rectangle region's data: a 32-byte header (size 32, type 1, count, size 0, bounds) and
// the rectangles, 16 bytes each, all little-endian.
std::vector<Byte> RegionData(const std::vector<TvnRect>& rects, const TvnRect& bounds);
