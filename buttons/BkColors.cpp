// BkColors.cpp - hue, saturation and lightness on the 0..240 scale, and colour ramp bands.
#include "buttons/BkColors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Half to even, as the button colours were always rounded.
Integer RoundEven(double value) { return static_cast<Integer>(std::nearbyint(value)); }

Integer Channel(TColor rgb, int shift) { return (rgb >> shift) & 0xFF; }

TColor WithLum(TColor rgb, Integer lum) {
    const THueSatLum hsl = RgbToHueSatLum(rgb);
    return HueSatLumToColor(hsl.Hue, hsl.Sat, std::clamp(lum, 0, 255));
}

}  // namespace

THueSatLum RgbToHueSatLum(TColor rgb) {
    const double r = GetRed(rgb) / 255.0, g = GetGreen(rgb) / 255.0, b = GetBlue(rgb) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0, s = 0;
    if (max != min) {
        const double d = max - min;
        s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            h = (g - b) / d;
        else if (g == max)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h /= 6;
        if (h < 0) h += 1;
    }
    return THueSatLum{RoundEven(h * 240), RoundEven(s * 240), RoundEven(l * 240)};
}

TColor HueSatLumToColor(Integer hue, Integer sat, Integer lum) {
    const double l = lum / 240.0, s = sat / 240.0;
    const double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    if (m2 <= 0) return 0;
    const double h6 = hue / 239.0 * 6;
    const Integer sextant = static_cast<Integer>(h6);
    const double f = h6 - sextant;
    const double v = m2 * ((m2 - m1) / m2) * f;
    const double mid1 = m1 + v, mid2 = m2 - v;
    double r = m2, g = mid1, b = m1;  // sextant 0, and any sextant beyond 5 (hue 240)
    switch (sextant) {
        case 1:
            r = mid2, g = m2, b = m1;
            break;
        case 2:
            r = m1, g = m2, b = mid1;
            break;
        case 3:
            r = m1, g = mid2, b = m2;
            break;
        case 4:
            r = mid1, g = m1, b = m2;
            break;
        case 5:
            r = m2, g = m1, b = mid2;
            break;
        default:
            break;
    }
    auto byte = [](double c) { return static_cast<Byte>(RoundEven(std::min(c, 1.0) * 255)); };
    return RGBColor(byte(r), byte(g), byte(b));
}

TColor ShadeRgb(TColor rgb, Integer amount) { return WithLum(rgb, RgbToHueSatLum(rgb).Lum - amount); }

TColor TintRgb(TColor rgb, Integer amount) { return WithLum(rgb, RgbToHueSatLum(rgb).Lum + amount); }

TColor MixRgb(TColor fore, TColor back, Integer alpha) {
    const float a = static_cast<float>(alpha) / 255.0f;
    auto mix = [a](Integer f, Integer b) {
        return static_cast<Byte>(RoundEven(f * double(a) + b * (1.0 - double(a))));
    };
    return RGBColor(mix(GetRed(fore), GetRed(back)), mix(GetGreen(fore), GetGreen(back)),
                    mix(GetBlue(fore), GetBlue(back)));
}

bool RgbNearlyEqual(TColor a, TColor b) {
    const THueSatLum ha = RgbToHueSatLum(a), hb = RgbToHueSatLum(b);
    return std::abs(ha.Hue - hb.Hue) < 20 && std::abs(ha.Lum - hb.Lum) < 60;
}

TColor OppositeHueRgb(TColor rgb, Integer lum) {
    const Integer hue = RgbToHueSatLum(rgb).Hue;
    return HueSatLumToColor(hue < 120 ? hue + 120 : hue - 120, 240, lum);
}

Integer RampMinBand(Integer colourSteps, Integer divisor) {
    const Integer band = colourSteps <= 8 ? colourSteps : divisor / colourSteps + 1;
    return band < 1 ? 1 : band;
}

std::vector<TRampBand> RampBands(Integer length, TColor from, TColor to, Integer steps, Integer minBand) {
    std::vector<TRampBand> bands;
    Int64 start[3], step[3];
    for (int c = 0; c < 3; ++c) {
        start[c] = Int64(Channel(from, 8 * c)) << 16;
        step[c] = steps > 0 ? ((Int64(Channel(to, 8 * c)) - Channel(from, 8 * c)) << 16) / steps : 0;
    }
    auto colourAt = [&](Integer position) {
        Integer channels[3];
        for (int c = 0; c < 3; ++c)
            channels[c] = static_cast<Integer>(std::clamp<Int64>((start[c] + step[c] * position) >> 16, 0, 255));
        return RGBColor(Byte(channels[0]), Byte(channels[1]), Byte(channels[2]));
    };
    const Integer least = std::max(minBand, 1);
    for (Integer position = 0; position < length;) {
        const TColor colour = colourAt(position);
        Integer thickness = least;
        while (position + thickness < length && colourAt(position + thickness) == colour)
            ++thickness;
        thickness = std::min(thickness, length - position);
        bands.push_back(TRampBand{position, thickness, colour});
        position += thickness;
    }
    return bands;
}
