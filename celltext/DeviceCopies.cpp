// DeviceCopies.cpp - where a drawing may be kept as a bitmap and copied in place of drawing it again.
#include "celltext/DeviceCopies.h"

namespace {

int ScreenBits() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits;
}

}  // namespace

// Asking a window's device costs a round trip under Wine (about 0.1 ms), so the screen's depth is read once:
// it stays while the program runs.
int DeviceBits(HDC dc) {
    static const int screenBits = ScreenBits();
    if (GetObjectType(dc) != OBJ_MEMDC) return screenBits;
    BITMAP bitmap{};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap)) return 0;
    return bitmap.bmBitsPixel * bitmap.bmPlanes;
}

bool TakesCopies(HDC dc) {
    return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY && DeviceBits(dc) > 8 && GetMapMode(dc) == MM_TEXT &&
           GetGraphicsMode(dc) == GM_COMPATIBLE && GetLayout(dc) == 0;
}
