// kvSpinEditValues.cpp - the spin editor's value types: ends, conversions, text reading and steps.
#include "editors/controls/kvSpinEditValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/rtl/NumberParse.h"

namespace {

constexpr Int64 kIntLow = std::numeric_limits<Int64>::min();
constexpr Int64 kIntHigh = std::numeric_limits<Int64>::max();
// 2^63: the first whole number past Int64's end, exact in every floating type.
constexpr Extended kIntEnd = 9223372036854775808.0L;

bool HoldsWholeNumber(const Variant& v) {
    switch (VarType(v)) {
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varBoolean:
            return true;
        default:
            return false;
    }
}

bool HoldsNumber(const Variant& v) {
    const TVarType type = VarType(v);
    return HoldsWholeNumber(v) || type == varDouble || type == varSingle || type == varCurrency || type == varUInt64;
}

// x rounded to an Int64; held at the ends. NaN has no place in the type and gives 0.
Int64 ToInt64(Extended x) {
    if (std::isnan(x)) return 0;
    const Extended rounded = std::round(x);
    if (rounded >= kIntEnd) return kIntHigh;
    if (rounded < -kIntEnd) return kIntLow;
    return static_cast<Int64>(rounded);
}

}  // namespace

bool IsInSpinTypeRange(TkvSpinEditValueType type, Extended x) {
    if (type == vtFloat) return x >= -kvSpinFloatEnd && x <= kvSpinFloatEnd;
    return x >= -kIntEnd && x < kIntEnd;
}

Variant ToSpinType(TkvSpinEditValueType type, Extended x) {
    if (type == vtInt) return Variant(ToInt64(x));
    if (std::isnan(x)) return Variant(Double(0));
    return Variant(Double(std::clamp<Extended>(x, -kvSpinFloatEnd, kvSpinFloatEnd)));
}

Variant ToSpinType(TkvSpinEditValueType type, const Variant& number) {
    if (!HoldsNumber(number)) return number;
    if (type == vtInt && HoldsWholeNumber(number)) return Variant(number.AsInt64());
    return ToSpinType(type, Extended(number.AsDouble()));
}

bool IsInSpinTypeRange(TkvSpinEditValueType type, const Variant& number) {
    return HoldsWholeNumber(number) || IsInSpinTypeRange(type, Extended(number.AsDouble()));
}

Extended SpinNumber(const Variant& number) {
    return HoldsWholeNumber(number) ? Extended(number.AsInt64()) : Extended(number.AsDouble());
}

// The float reading decides what is a number; a whole number is then read again exactly.
bool ReadWholeNumber(const String& text, Int64& value) {
    double number = 0;
    return TextToFloat(text, number) && TryStrToInt64(text, value);
}

bool IsWholeNumber(const Variant& number, Int64& value) {
    if (HoldsWholeNumber(number)) {
        value = number.AsInt64();
        return true;
    }
    if (!HoldsNumber(number)) return false;
    const Extended x = SpinNumber(number);
    if (x != std::round(x) || !IsInSpinTypeRange(vtInt, x)) return false;
    value = ToInt64(x);
    return true;
}

TkvSpinTextReading ReadSpinText(TkvSpinEditValueType type, const String& text, Variant& value) {
    Int64 whole = 0;
    if (type == vtInt && ReadWholeNumber(text, whole)) {
        value = Variant(whole);
        return strNumber;
    }
    double number = 0;
    if (!TextToFloat(text, number)) return strNoNumber;
    if (!IsInSpinTypeRange(type, number)) return strOutOfRange;
    value = ToSpinType(type, Extended(number));
    return strNumber;
}

// Integers add exactly; an increment beyond Int64's reach already stops at the end.
Variant SpinStep(TkvSpinEditValueType type, const Variant& current, Extended increment) {
    const Variant start = ToSpinType(type, current);
    if (type == vtFloat) return ToSpinType(type, SpinNumber(start) + increment);
    const Int64 step = ToInt64(increment);
    Int64 sum = 0;
    if (__builtin_add_overflow(start.AsInt64(), step, &sum)) sum = step > 0 ? kIntHigh : kIntLow;
    return Variant(sum);
}
