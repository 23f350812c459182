// GlowBlur.cpp - kernel, band blur and alpha blend of the focus glow.
#include "grid/paint/GlowBlur.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Integer kMaxHalfWidth = 10;
constexpr Integer kBand = 20;   // rows (columns) 0..20 and from size-20 on are blurred
constexpr Integer kInside = 15;  // the row (column) the inside copies

Byte ClampChannel(double value) {
    // The weights sum to 1 only up to rounding: a uniform 255 must stay 255.
    value += 1e-9;
    if (value >= 255) return 255;
    if (value < 0) return 0;
    return Byte(value);
}

bool InBand(Integer index, Integer size) { return index <= kBand || index >= size - kBand; }

// One line of pixels (count of them, step bytes apart) blurred from a copy of itself.
void BlurLine(Byte* first, Integer count, Integer step, const TBlurKernel& kernel, std::vector<Byte>& scratch) {
    scratch.assign(size_t(count) * 3, 0);
    for (Integer i = 0; i < count; ++i)
        for (Integer c = 0; c < 3; ++c) scratch[size_t(i * 3 + c)] = first[size_t(i) * size_t(step) + size_t(c)];
    for (Integer i = 0; i < count; ++i)
        for (Integer c = 0; c < 3; ++c) {
            double sum = 0;
            for (Integer k = -kernel.HalfWidth; k <= kernel.HalfWidth; ++k) {
                const Integer at = std::clamp(i + k, 0, count - 1);
                sum += kernel.At(k) * scratch[size_t(at * 3 + c)];
            }
            first[size_t(i) * size_t(step) + size_t(c)] = ClampChannel(sum);
        }
}

}  // namespace

TBlurKernel MakeBlurKernel(double radius) {
    std::vector<double> full(size_t(2 * kMaxHalfWidth + 1));
    double total = 0;
    for (Integer k = -kMaxHalfWidth; k <= kMaxHalfWidth; ++k) {
        const double x = k / radius;
        total += full[size_t(k + kMaxHalfWidth)] = std::exp(-x * x / 2);
    }
    for (double& w : full) w /= total;
    Integer half = kMaxHalfWidth;
    double dropped = 0;
    while (half > 1 && dropped + 2 * full[size_t(half + kMaxHalfWidth)] < 1.0 / 510) {
        dropped += 2 * full[size_t(half + kMaxHalfWidth)];
        --half;
    }
    TBlurKernel kernel;
    kernel.HalfWidth = half;
    kernel.Weights.assign(full.begin() + (kMaxHalfWidth - half), full.begin() + (kMaxHalfWidth + half + 1));
    double kept = 0;
    for (double w : kernel.Weights) kept += w;
    for (double& w : kernel.Weights) w /= kept;
    return kernel;
}

void BlurPixels(Byte* bits, Integer width, Integer height, Integer stride, double radius) {
    if (width <= 0 || height <= 0 || radius <= 0) return;
    const TBlurKernel kernel = MakeBlurKernel(radius);
    std::vector<Byte> scratch;
    auto row = [&](Integer y) { return bits + size_t(y) * size_t(stride); };
    for (Integer y = 0; y < height; ++y)
        if (InBand(y, height)) BlurLine(row(y), width, 3, kernel, scratch);
    for (Integer y = 0; y < height; ++y)
        if (!InBand(y, height)) std::copy(row(kInside), row(kInside) + width * 3, row(y));
    for (Integer x = 0; x < width; ++x)
        if (InBand(x, width)) BlurLine(bits + x * 3, height, stride, kernel, scratch);
    for (Integer y = 0; y < height; ++y)
        for (Integer x = 0; x < width; ++x)
            if (!InBand(x, width)) std::copy(row(y) + kInside * 3, row(y) + kInside * 3 + 3, row(y) + x * 3);
}

void BlendAlphaPixels(const Byte* alphaBits,
                      Integer alphaStride,
                      const Byte* colorBits,
                      Integer colorStride,
                      Byte* out,
                      Integer outStride,
                      Integer width,
                      Integer height) {
    for (Integer y = 0; y < height; ++y) {
        const Byte* alphaRow = alphaBits + size_t(y) * size_t(alphaStride);
        const Byte* colorRow = colorBits + size_t(y) * size_t(colorStride);
        Byte* outRow = out + size_t(y) * size_t(outStride);
        for (Integer x = 0; x < width; ++x) {
            const Integer alpha = alphaRow[x * 3 + 2];  // the red byte of a BGR pixel
            for (Integer c = 0; c < 3; ++c)
                outRow[x * 4 + c] = Byte(std::lround(colorRow[x * 3 + c] * alpha / 255.0));
            outRow[x * 4 + 3] = Byte(alpha);
        }
    }
}
