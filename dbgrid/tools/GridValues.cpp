// GridValues.cpp - variant equality, scaled sums, button sizes and colour blends.
#include "dbgrid/tools/GridValues.h"

#include <algorithm>

#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"

bool VarEqualsGx(const Variant& a, const Variant& b) {
    const bool arrayA = VarIsArray(a);
    const bool arrayB = VarIsArray(b);
    if (arrayA || arrayB) {
        if (arrayA != arrayB) return false;
        const Variant left = VarDeref(a);
        const Variant right = VarDeref(b);
        const TVarArray* x = left.RawArray();
        const TVarArray* y = right.RawArray();
        if (x->DimCount() != y->DimCount() || x->LowBound(1) != y->LowBound(1) || x->HighBound(1) != y->HighBound(1) ||
            x->Elements().size() != y->Elements().size())
            return false;
        for (size_t i = 0; i < x->Elements().size(); ++i)
            if (!VarEqualsGx(x->Elements()[i], y->Elements()[i])) return false;
        return true;
    }
    if (VarIsEmpty(a) || VarIsEmpty(b)) return VarIsEmpty(a) && VarIsEmpty(b);
    try {
        return a == b;
    } catch (const Exception&) {
        return false;
    }
}

std::vector<Variant> VariantElements(const Variant& value) {
    if (!VarIsArray(value)) return {value};
    const Variant array = VarDeref(value);
    return array.RawArray()->Elements();
}

Int64 AddScaled(Int64 scaled, double value) { return Round(double(scaled) + value * double(kScaledOne)); }

Int64 ToScaled(double value) { return Round(value * double(kScaledOne)); }

Integer FlatButtonWidthFor(Integer fontHeight, Integer scrollBarWidth) {
    Integer width = Integer(Round(double(fontHeight) / 3 * 2));
    if (width % 2 == 0) ++width;
    return std::min(width, scrollBarWidth);
}

Integer StandardButtonHeight(Integer width, bool flat) {
    return flat ? Integer(Round(double(width) * 1.5)) : width;
}

namespace {

Byte ClampChannel(double value) { return Byte(std::clamp<Int64>(Round(value), 0, 255)); }

Byte BlendChannel(Byte c, Byte g, bool contrast) {
    double v = c + (g - c) * 0.5;
    v = v + (225 - v) * 0.6;
    if (contrast) v = v - (122 - v) * 0.25;
    return ClampChannel(v);
}

Byte LightenChannel(Byte c, Integer divisor) {
    return Byte(std::min<Int64>(255, c + Round(double(c) / double(divisor))));
}

}  // namespace

TColor BlendSelectionRGB(TColor rgb, TColor glassRgb, bool contrast) {
    return RGBColor(BlendChannel(GetRed(rgb), GetRed(glassRgb), contrast),
                    BlendChannel(GetGreen(rgb), GetGreen(glassRgb), contrast),
                    BlendChannel(GetBlue(rgb), GetBlue(glassRgb), contrast));
}

TColor LightenRGB(TColor rgb, Integer divisor) {
    return RGBColor(LightenChannel(GetRed(rgb), divisor), LightenChannel(GetGreen(rgb), divisor),
                    LightenChannel(GetBlue(rgb), divisor));
}

bool ValueInList(const String& list, const String& text) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (AnsiSameText(list.substr(start, end - start), text)) return true;
        start = end + 1;
    }
    return false;
}
