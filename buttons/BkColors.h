// BkColors.h - the colour arithmetic of the button controls on RGB colours: hue, saturation and lightness
// on a 0..240 scale, shades and tints by lightness units, mixing, near-equality, the opposite hue, and the
// bands a colour ramp is painted in. Portable; BkCommon resolves system colours before calling these.
#pragma once

#include <vector>

#include "platform/ui/Colors.h"

struct THueSatLum {
    Integer Hue = 0, Sat = 0, Lum = 0;
    bool operator==(const THueSatLum&) const = default;
};

// rgb must be an RGB value (red in the low byte). Each of the three is rounded half to even.
THueSatLum RgbToHueSatLum(TColor rgb);
// lum may exceed 240 (up to 255, as TintColor gives it); the hue is taken over 239.
TColor HueSatLumToColor(Integer hue, Integer sat, Integer lum);
// Lightness lowered (raised) by amount units, not below 0 (not above 255).
TColor ShadeRgb(TColor rgb, Integer amount);
TColor TintRgb(TColor rgb, Integer amount);
// Per channel Round(fore * a + back * (1 - a)), a = alpha / 255 in single precision.
TColor MixRgb(TColor fore, TColor back, Integer alpha);
// Hues less than 20 and lightnesses less than 60 apart (saturation ignored).
bool RgbNearlyEqual(TColor a, TColor b);
// The hue half way round the circle, full saturation, the given lightness.
TColor OppositeHueRgb(TColor rgb, Integer lum);

// One band of a colour ramp: Length pixels from Start, in one colour.
struct TRampBand {
    Integer Start = 0, Length = 0;
    TColor Color = 0;
    bool operator==(const TRampBand&) const = default;
};

// The bands of a ramp over length pixels from colour from (at 0) towards colour to, reached after steps
// pixels. Channels advance in 16.16 fixed point; a band is at least minBand pixels thick and runs on while
// the colour stays the same.
std::vector<TRampBand> RampBands(Integer length, TColor from, TColor to, Integer steps, Integer minBand);
// The minimum band thickness for a colour-steps argument: the argument itself up to 8, else
// divisor div colourSteps + 1 (divisor 255, or 256 in the box fill); 0 counts as 1.
Integer RampMinBand(Integer colourSteps, Integer divisor = 255);
