// vnPixels.cpp - the pixel routines and the nearest-neighbour stretch between pixel buffers.
#include "skinpanels/data/vnPixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void MovePixels(const TvnPixel* source, TvnPixel* dest, Integer count) {
    if (count < 1 || source == dest) return;
    std::memmove(dest, source, size_t(count) * sizeof(TvnPixel));
}

void FillPixels(TvnPixel* dest, Integer count, TvnPixel value) {
    if (count < 1) return;
    std::fill_n(dest, count, value);
}

void FillPixelRect(TvnPixel* pixels, Integer rowLength, TvnPixel value, const TvnRect& rect) {
    for (Integer y = rect.Top; y <= rect.Bottom; ++y)
        FillPixels(pixels + Int64(y) * rowLength + rect.Left, rect.Right - rect.Left + 1, value);
}

void SetAlphaBytes(TvnPixel* pixels, Integer count, Byte alpha) {
    for (Integer i = 0; i < count; ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFF) | (TvnPixel(alpha) << 24);
}

void SetAlphaRect(TvnPixel* pixels, Integer rowLength, Byte alpha, const TvnRect& rect) {
    for (Integer y = rect.Top; y <= rect.Bottom; ++y)
        SetAlphaBytes(pixels + Int64(y) * rowLength + rect.Left, rect.Right - rect.Left + 1, alpha);
}

void ClearAlphaOfColor(TvnPixel* pixels, Integer count, TvnPixel color) {
    for (Integer i = 0; i < count; ++i)
        if ((pixels[i] & 0x00FFFFFF) == (color & 0x00FFFFFF)) pixels[i] &= 0x00FFFFFF;
}

void CopyLineKeyed(const TvnPixel* source, TvnPixel* dest, Integer count) {
    for (Integer i = 0; i < count; ++i)
        if ((source[i] & 0x00FFFFFF) != kvnKeyColor) dest[i] = source[i] | 0xFF000000;
}

namespace {

// Red and blue blend in one multiplication of their masked pair, green in another.
TvnPixel BlendChannels(TvnPixel s, TvnPixel d, TvnPixel a) {
    const TvnPixel redBlue = (((s & 0x00FF00FF) * a + (d & 0x00FF00FF) * (255 - a)) >> 8) & 0x00FF00FF;
    const TvnPixel green = (((s & 0x0000FF00) * a + (d & 0x0000FF00) * (255 - a)) >> 8) & 0x0000FF00;
    return 0xFF000000 | redBlue | green;
}

TvnPixel BlendFourChannels(TvnPixel s, TvnPixel d, Integer a) {
    TvnPixel out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Integer sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= TvnPixel(((dc * 256 + (sc - dc) * a) >> 8) & 0xFF) << shift;
    }
    return out;
}

template <TvnPixel (*Blend)(TvnPixel, TvnPixel)>
void BlendLineWith(const TvnPixel* source, TvnPixel* dest, Integer count) {
    for (Integer i = 0; i < count; ++i) {
        const TvnPixel a = source[i] >> 24;
        if (a == 0) continue;
        dest[i] = a == 255 ? source[i] : Blend(source[i], dest[i]);
    }
}

struct TBlendRoutines {
    TvnPixel (*Pixel)(TvnPixel, TvnPixel);
    void (*Line)(const TvnPixel*, TvnPixel*, Integer);
};

// Process-wide, chosen once at the effects unit's start.
TBlendRoutines gBlend{&BlendPixelPortable, &BlendLinePortable};

}  // namespace

TvnPixel BlendPixelPortable(TvnPixel s, TvnPixel d) {
    const TvnPixel a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    return BlendChannels(s, d, a);
}

void BlendLinePortable(const TvnPixel* source, TvnPixel* dest, Integer count) {
    BlendLineWith<&BlendPixelPortable>(source, dest, count);
}

TvnPixel BlendPixelMMX(TvnPixel s, TvnPixel d) { return BlendFourChannels(s, d, Integer(s >> 24)); }

void BlendLineMMX(const TvnPixel* source, TvnPixel* dest, Integer count) {
    BlendLineWith<&BlendPixelMMX>(source, dest, count);
}

void SelectPixelRoutines(bool mmx) {
    gBlend =
        mmx ? TBlendRoutines{&BlendPixelMMX, &BlendLineMMX} : TBlendRoutines{&BlendPixelPortable, &BlendLinePortable};
}

TvnPixel BlendPixel(TvnPixel s, TvnPixel d) { return gBlend.Pixel(s, d); }

void BlendLine(const TvnPixel* source, TvnPixel* dest, Integer count) { gBlend.Line(source, dest, count); }

std::vector<Integer> StretchMap(Integer sourceStart,
                                Integer sourceLength,
                                Integer destStart,
                                Integer destLength,
                                Integer clipStart,
                                Integer clipLength) {
    std::vector<Integer> map(static_cast<size_t>(std::max(clipLength, 0)));
    for (Integer i = 0; i < clipLength; ++i) {
        if (destLength < 2) {
            map[size_t(i)] = (2 * sourceStart + sourceLength - 1) / 2;
            continue;
        }
        const long double position =
            static_cast<long double>(clipStart + i - destStart) * (sourceLength - 1) / (destLength - 1) + sourceStart;
        map[size_t(i)] = static_cast<Integer>(std::nearbyintl(position));  // the default mode: half to even
    }
    return map;
}

namespace {

void ApplyRow(TvnPixelOp op, const TvnPixel* source, TvnPixel* dest, Integer count) {
    switch (op) {
        case poCopy:
            MovePixels(source, dest, count);
            return;
        case poKeyed:
            CopyLineKeyed(source, dest, count);
            return;
        case poBlend:
            BlendLine(source, dest, count);
            return;
    }
}

TvnRect Intersect(const TvnRect& a, const TvnRect& b) {
    return TvnRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                   std::min(a.Bottom, b.Bottom)};
}

}  // namespace

void StretchPixels(const TvnPixelBuffer& source,
                   const TvnRect& S,
                   const TvnPixelBuffer& dest,
                   const TvnRect& R,
                   const TvnRect& clip,
                   TvnPixelOp op) {
    const TvnRect C = Intersect(Intersect(R, clip), TvnRect{0, 0, dest.Width, dest.Height});
    if (IsEmptyRect(S) || IsEmptyRect(C)) return;
    if (S.Left < 0 || S.Top < 0 || S.Right > source.Width || S.Bottom > source.Height) return;
    const Integer width = RectWidth(C);
    if (RectWidth(S) == RectWidth(R) && RectHeight(S) == RectHeight(R)) {
        const Integer dx = S.Left - R.Left, dy = S.Top - R.Top;
        for (Integer y = C.Top; y < C.Bottom; ++y)
            ApplyRow(op, source.Row(y + dy) + C.Left + dx, dest.Row(y) + C.Left, width);
        return;
    }
    const std::vector<Integer> columns = StretchMap(S.Left, RectWidth(S), R.Left, RectWidth(R), C.Left, width);
    const std::vector<Integer> rows = StretchMap(S.Top, RectHeight(S), R.Top, RectHeight(R), C.Top, RectHeight(C));
    std::vector<TvnPixel> buffer(static_cast<size_t>(width));
    Integer bufferedRow = -1;
    for (Integer j = 0; j < RectHeight(C); ++j) {
        TvnPixel* target = dest.Row(C.Top + j) + C.Left;
        const Integer sourceRow = rows[size_t(j)];
        // A repeated source row: the plain copy repeats the row just written, the others reuse the buffer.
        if (op == poCopy && j > 0 && sourceRow == rows[size_t(j - 1)]) {
            MovePixels(dest.Row(C.Top + j - 1) + C.Left, target, width);
            continue;
        }
        if (sourceRow != bufferedRow) {
            const TvnPixel* line = source.Row(sourceRow);
            for (Integer i = 0; i < width; ++i)
                buffer[size_t(i)] = line[columns[size_t(i)]];
            bufferedRow = sourceRow;
        }
        ApplyRow(op, buffer.data(), target, width);
    }
}
