// kvSpinEditValues.h - the spin editor's value types without a window: the ends of each type, a number or a
// text brought into the type, and a step that stops at the type's end. Integers stay Int64 throughout (a
// double holds them only up to 2^53); nothing is converted past a type's end. Portable, so that the native
// tree's sanitizers watch the conversions.
#pragma once

#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

enum TkvSpinEditValueType : Byte { vtInt, vtFloat };
HX_ENUM_INFO(TkvSpinEditValueType, vtInt, vtFloat)

// The largest magnitude of the float type.
constexpr double kvSpinFloatEnd = 1.7e308;

// Whether x lies between the type's ends.
bool IsInSpinTypeRange(TkvSpinEditValueType type, Extended x);
// x in the type: rounded to an Int64 for vtInt, a Double for vtFloat, held at the type's ends.
Variant ToSpinType(TkvSpinEditValueType type, Extended x);
// A number of any variant kind in the type; Int64 values keep every digit. Anything else is returned as it is.
Variant ToSpinType(TkvSpinEditValueType type, const Variant& number);
// Whether a number of any variant kind lies between the type's ends (every whole number kind does).
bool IsInSpinTypeRange(TkvSpinEditValueType type, const Variant& number);
// A number of any variant kind with every digit of an Int64 (long double holds 64 bits of mantissa).
Extended SpinNumber(const Variant& number);

// A text that is a whole number, with every digit of an Int64 (what the float reading refuses is none).
bool ReadWholeNumber(const String& text, Int64& value);
// A number of any variant kind that is whole and within Int64, exactly.
bool IsWholeNumber(const Variant& number, Int64& value);

enum TkvSpinTextReading { strNumber, strOutOfRange, strNoNumber };
// A text as a number of the type: whole numbers exactly over all of Int64, others as floats (rounded for
// vtInt). A number past the type's ends is out of range and leaves value as it was.
TkvSpinTextReading ReadSpinText(TkvSpinEditValueType type, const String& text, Variant& value);
// current (a number of the type) moved by increment; the result stops at the type's end.
Variant SpinStep(TkvSpinEditValueType type, const Variant& current, Extended increment);
