// SkinTransforms.cpp - the pixel loops of the skin bitmap transforms, on 24-bit scan lines.
#include "skin/controls/SkinTransforms.h"

#include <cstring>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace {

// A new 24-bit bitmap of the given size whose pixel (x, y) is source's pixel at from(x, y), assigned back
// to source. The rows are looked up once: each ScanLine may flush the thread's pending drawing.
template <class From>
void Remap(TBitmap* source, Integer width, Integer height, From from) {
    source->SetPixelFormat(pf24bit);
    TBitmap result;
    result.SetPixelFormat(pf24bit);
    result.SetSize(width, height);
    if (width == 0 || height == 0) return source->Assign(&result);
    std::vector<const Byte*> sourceRows;
    for (Integer y = 0; y < source->Height(); ++y)
        sourceRows.push_back(static_cast<const Byte*>(source->ScanLine(y)));
    for (Integer y = 0; y < height; ++y) {
        Byte* pixel = static_cast<Byte*>(result.ScanLine(y));
        for (Integer x = 0; x < width; ++x, pixel += 3) {
            const POINT at = from(x, y);
            std::memcpy(pixel, sourceRows[at.y] + 3 * at.x, 3);
        }
    }
    source->Assign(&result);
}

}  // namespace

void GrayBitmap(TBitmap* bitmap) {
    bitmap->SetPixelFormat(pf24bit);
    for (Integer y = 0; y < bitmap->Height(); ++y) {
        Byte* pixel = static_cast<Byte*>(bitmap->ScanLine(y));
        for (Integer x = 0; x < bitmap->Width(); ++x, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = Byte((pixel[0] + pixel[1] + pixel[2]) / 3);
    }
}

void MirrorBitmap(TBitmap* bitmap) {
    const Integer w = bitmap->Width(), h = bitmap->Height();
    Remap(bitmap, w, h, [w](Integer x, Integer y) { return POINT{w - 1 - x, y}; });
}

void FlipBitmap(TBitmap* bitmap) {
    const Integer w = bitmap->Width(), h = bitmap->Height();
    Remap(bitmap, w, h, [h](Integer x, Integer y) { return POINT{x, h - 1 - y}; });
}

void RotateBitmapLeft(TBitmap* bitmap) {
    const Integer w = bitmap->Width(), h = bitmap->Height();
    Remap(bitmap, h, w, [w](Integer x, Integer y) { return POINT{w - 1 - y, x}; });
}

void RotateBitmapRight(TBitmap* bitmap) {
    const Integer w = bitmap->Width(), h = bitmap->Height();
    Remap(bitmap, h, w, [h](Integer x, Integer y) { return POINT{y, h - 1 - x}; });
}
