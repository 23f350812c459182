// vnSkinLayout.cpp - tiles, resize modes, layouts for a size, caption movement and mask rectangles.
#include "skinpanels/controls/vnSkinLayout.h"

#include <algorithm>

std::vector<TvnTile> TileSpan(Integer start, Integer span, Integer tile) {
    std::vector<TvnTile> tiles;
    if (tile < 1 || span < 1) return tiles;
    const Integer count = span / tile + 1;
    for (Integer i = 0; i < count; ++i) {
        const Integer offset = i * tile;
        const Integer length = std::min(tile, span - offset);
        if (length > 0) tiles.push_back(TvnTile{start + offset, length});
    }
    return tiles;
}

TvnRect PictureClientRect(const TvnSkinFrame& f) { return OffsetRect(f.ClientRect, f.SkinRect.Left, f.SkinRect.Top); }

TvnResizeMode ResizeModeOf(const TvnSkinFrame& f) {
    if (IsEmptyRect(f.SkinRect)) return rmNone;
    if (f.RightBottom.X != 0 && f.RightBottom.Y != 0) return rmBoth;
    if (f.RightTop.X != 0 || f.RightTop.Y != 0) return rmWidth;
    if (f.LeftBottom.X != 0 || f.LeftBottom.Y != 0) return rmHeight;
    return rmFixed;
}

namespace {

TvnPoint Moved(const TvnPoint& p, Integer dx, Integer dy) { return TvnPoint{p.X + dx, p.Y + dy}; }

}  // namespace

TvnSkinLayout CalcNewSize(const TvnSkinFrame& f, TvnResizeMode mode, Integer& width, Integer& height) {
    TvnSkinLayout layout{f.LeftTop, f.RightTop, f.LeftBottom, f.RightBottom, f.ClientRect};
    const Integer skinWidth = RectWidth(f.SkinRect), skinHeight = RectHeight(f.SkinRect);
    const Integer dw = width - skinWidth, dh = height - skinHeight;
    switch (mode) {
        case rmNone:
            break;
        case rmFixed:
            width = skinWidth;
            height = skinHeight;
            break;
        case rmBoth:
            layout.RightTop = Moved(f.RightTop, dw, 0);
            layout.LeftBottom = Moved(f.LeftBottom, 0, dh);
            layout.RightBottom = Moved(f.RightBottom, dw, dh);
            layout.ClientRect.Right += dw;
            layout.ClientRect.Bottom += dh;
            break;
        case rmWidth:
            height = skinHeight;
            layout.RightTop = Moved(f.RightTop, dw, 0);
            layout.ClientRect.Right += dw;
            break;
        case rmHeight:
            width = skinWidth;
            layout.LeftBottom = Moved(f.LeftBottom, 0, dh);
            layout.ClientRect.Bottom += dh;
            break;
    }
    return layout;
}

namespace {

enum TCorner { cnTopLeft, cnTopRight, cnBottomLeft, cnBottomRight, cnNone };

// The four fixed corner areas of a skin of size w x h.
void CornerAreas(const TvnSkinFrame& f, TvnRect (&areas)[4]) {
    const Integer w = RectWidth(f.SkinRect), h = RectHeight(f.SkinRect);
    areas[cnTopLeft] = TvnRect{0, 0, f.LeftTop.X, f.LeftTop.Y};
    areas[cnTopRight] = TvnRect{f.RightTop.X, 0, w, f.RightTop.Y};
    areas[cnBottomLeft] = TvnRect{0, f.LeftBottom.Y, f.LeftBottom.X, h};
    areas[cnBottomRight] = TvnRect{f.RightBottom.X, f.RightBottom.Y, w, h};
}

TCorner CornerOf(const TvnRect (&areas)[4], const TvnPoint& p) {
    for (int c = cnTopLeft; c <= cnBottomRight; ++c)
        if (PointInRectInclusive(areas[c], p)) return static_cast<TCorner>(c);
    return cnNone;
}

// Resize mode 1: a rectangle inside one corner area moves with that corner; one that spans two areas
// stretches between them.
TvnRect MoveInFrame(const TvnRect& r, const TvnSkinFrame& f, Integer dw, Integer dh) {
    TvnRect areas[4];
    CornerAreas(f, areas);
    if (RectInRect(r, areas[cnTopLeft])) return r;
    if (RectInRect(r, areas[cnTopRight])) return OffsetRect(r, dw, 0);
    if (RectInRect(r, areas[cnBottomLeft])) return OffsetRect(r, 0, dh);
    if (RectInRect(r, areas[cnBottomRight])) return OffsetRect(r, dw, dh);
    const TCorner from = CornerOf(areas, TvnPoint{r.Left, r.Top}), to = CornerOf(areas, TvnPoint{r.Right, r.Bottom});
    if (from == cnTopLeft && to == cnBottomRight) return TvnRect{r.Left, r.Top, r.Right + dw, r.Bottom + dh};
    if (from == cnTopLeft && to == cnTopRight) return TvnRect{r.Left, r.Top, r.Right + dw, r.Bottom};
    if (from == cnBottomLeft && to == cnBottomRight) return TvnRect{r.Left, r.Top + dh, r.Right + dw, r.Bottom + dh};
    if (from == cnTopLeft && to == cnBottomLeft) return TvnRect{r.Left, r.Top, r.Right, r.Bottom + dh};
    if (from == cnTopRight && to == cnBottomRight) return TvnRect{r.Left + dw, r.Top, r.Right + dw, r.Bottom + dh};
    return r;
}

}  // namespace

TvnRect MoveCaptionRect(const TvnRect& r, const TvnSkinFrame& f, TvnResizeMode mode, Integer width, Integer height) {
    const Integer dw = width - RectWidth(f.SkinRect), dh = height - RectHeight(f.SkinRect);
    switch (mode) {
        case rmBoth:
            return MoveInFrame(r, f, dw, dh);
        case rmWidth:
            if (r.Left <= f.LeftTop.X && r.Right >= f.RightTop.X) return TvnRect{r.Left, r.Top, r.Right + dw, r.Bottom};
            if (r.Left >= f.RightTop.X && r.Right > f.RightTop.X) return OffsetRect(r, dw, 0);
            return r;
        case rmHeight:
            if (r.Top <= f.LeftTop.Y && r.Bottom >= f.LeftBottom.Y)
                return TvnRect{r.Left, r.Top, r.Right, r.Bottom + dh};
            if (r.Top >= f.LeftBottom.Y && r.Bottom > f.LeftBottom.Y) return OffsetRect(r, 0, dh);
            return r;
        case rmNone:
        case rmFixed:
            return r;
    }
    return r;
}

std::vector<TvnRect> MaskRects(Integer width,
                               Integer height,
                               Integer dx,
                               Integer dy,
                               const std::function<bool(Integer x, Integer y)>& isBlack) {
    std::vector<TvnRect> rects;
    for (Integer y = 0; y < height; ++y) {
        Integer x = 0;
        while (x < width) {
            if (!isBlack(x, y)) {
                ++x;
                continue;
            }
            const Integer start = x;
            while (x < width && isBlack(x, y))
                ++x;
            rects.push_back(TvnRect{start + dx, y + dy, x + dx, y + dy + 1});
        }
    }
    return rects;
}

namespace {

void Put32(std::vector<Byte>& data, size_t at, Integer value) {
    const auto v = static_cast<Cardinal>(value);
    for (int i = 0; i < 4; ++i)
        data[at + i] = Byte(v >> (8 * i));
}

void PutRect(std::vector<Byte>& data, size_t at, const TvnRect& r) {
    Put32(data, at, r.Left);
    Put32(data, at + 4, r.Top);
    Put32(data, at + 8, r.Right);
    Put32(data, at + 12, r.Bottom);
}

}  // namespace

std::vector<Byte> RegionData(const std::vector<TvnRect>& rects, const TvnRect& bounds) {
    std::vector<Byte> data(32 + 16 * rects.size());
    Put32(data, 0, 32);  // header size
    Put32(data, 4, 1);   // rectangles
    Put32(data, 8, static_cast<Integer>(rects.size()));
    Put32(data, 12, 0);
    PutRect(data, 16, bounds);
    for (size_t i = 0; i < rects.size(); ++i)
        PutRect(data, 32 + 16 * i, rects[i]);
    return data;
}
