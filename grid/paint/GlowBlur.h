// GlowBlur.h - the pixel work of the focus glow: the trimmed Gaussian kernel, the band-only blur of a
// 24-bit image whose inside is uniform (the glow frame), and the premultiplied alpha mask made from an
// alpha image and a colour image. Portable; FocusGlow.cpp puts the pixels into bitmaps and windows.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

struct TBlurKernel {
    Integer HalfWidth = 0;        // weights run from -HalfWidth to HalfWidth
    std::vector<double> Weights;  // 2 * HalfWidth + 1, summing to 1
    double At(Integer k) const { return Weights[size_t(k + HalfWidth)]; }
};

// 21 weights exp(-(k / radius)^2 / 2), the outer ones dropped while together they stay below 1/510.
TBlurKernel MakeBlurKernel(double radius);

// Blurs BGR pixels (3 bytes each, rows stride bytes apart) in place: the 21-pixel bands along the edges
// are blurred, the inside takes row (column) 15; an image under 42 pixels in a direction is blurred fully.
void BlurPixels(Byte* bits, Integer width, Integer height, Integer stride, double radius);

// BGRA premultiplied pixels: alpha is the red byte of the alpha image, the colour channels the colour
// image's scaled by it (rounded).
void BlendAlphaPixels(const Byte* alphaBits,
                      Integer alphaStride,
                      const Byte* colorBits,
                      Integer colorStride,
                      Byte* out,
                      Integer outStride,
                      Integer width,
                      Integer height);
