// GridValues.h - portable value rules the data-aware library shares: variant equality that never
// raises, the sums kept as 64-bit integers scaled by 10 000 with each addition rounded half to even,
// the default button sizes, and the colour blends of selected and lightened cells (on RGB values; the
// caller resolves system colours first).
#pragma once

#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/ui/Colors.h"

// Arrays: equal shape (dimension count, first dimension's bounds) and equal elements. Empty equals
// only Empty; otherwise the variant comparison, a comparison that raises giving false.
bool VarEqualsGx(const Variant& a, const Variant& b);
// The elements of an array (a copy), or the value alone.
std::vector<Variant> VariantElements(const Variant& value);

// Whether text is one of the ';'-separated entries of list, ignoring case.
bool ValueInList(const String& list, const String& text);

// One unit of a scaled sum.
constexpr Int64 kScaledOne = 10000;
// round(scaled + value x 10 000), half to even.
Int64 AddScaled(Int64 scaled, double value);
// round(value x 10 000), half to even.
Int64 ToScaled(double value);
inline double FromScaled(Int64 scaled) { return double(scaled) / double(kScaledOne); }

// The flat edit-button width for a screen font height: round(h / 3 x 2), made odd, at most the
// vertical scroll bar's width.
Integer FlatButtonWidthFor(Integer fontHeight, Integer scrollBarWidth);
// Flat buttons are round(w x 1.5) high (half to even), others w.
Integer StandardButtonHeight(Integer width, bool flat);

// Each channel: halfway to the glass colour, 60 % of the way to 225, with contrast pushed 25 % away
// from 122; rounded half to even and kept within 0..255.
TColor BlendSelectionRGB(TColor rgb, TColor glassRgb, bool contrast);
// Each channel c becomes min(255, c + round(c / divisor)).
TColor LightenRGB(TColor rgb, Integer divisor);
