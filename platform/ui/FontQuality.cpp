// FontQuality.cpp - the system's font smoothing setting as a font quality.
#include "platform/ui/FontQuality.h"

BYTE SystemFontQuality() {
    BOOL smoothing = FALSE;
    UINT type = 0;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0)) return DEFAULT_QUALITY;
    if (!smoothing) return NONANTIALIASED_QUALITY;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0)) return DEFAULT_QUALITY;
    return type == FE_FONTSMOOTHINGSTANDARD ? ANTIALIASED_QUALITY : DEFAULT_QUALITY;
}
