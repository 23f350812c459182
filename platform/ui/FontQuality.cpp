// FontQuality.cpp - the system's font smoothing setting as a font quality, read once per settings change:
// every font a canvas makes asks for it, and under Wine each reading is several round trips to the server.
#include "platform/ui/FontQuality.h"

#include <atomic>

namespace {

constexpr int kUnread = -1;
std::atomic<int> gQuality{kUnread};

BYTE ReadSystemFontQuality() {
    BOOL smoothing = FALSE;
    UINT type = 0;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0)) return DEFAULT_QUALITY;
    if (!smoothing) return NONANTIALIASED_QUALITY;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0)) return DEFAULT_QUALITY;
    return type == FE_FONTSMOOTHINGSTANDARD ? ANTIALIASED_QUALITY : DEFAULT_QUALITY;
}

}  // namespace

BYTE SystemFontQuality() {
    int quality = gQuality.load();
    if (quality == kUnread) {
        quality = ReadSystemFontQuality();
        gQuality = quality;
    }
    return BYTE(quality);
}

void ForgetSystemFontQuality() { gQuality = kUnread; }
