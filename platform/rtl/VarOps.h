// VarOps.h - arithmetic, logic and comparisons over variants. Null in an operation gives Null; Empty
// counts as 0 (or "" beside text); text meets numbers as a number read by the locale; + joins two texts
// (8-bit when both are 8-bit, OLE text otherwise). Integers widen instead of wrapping; a result beyond
// 64 bits raises EVariantError "Variant overflow". Arrays, interfaces and error codes take no part:
// EVariantError "Invalid variant operation".
#pragma once

#include "platform/rtl/Variant.h"

Variant operator+(const Variant& a, const Variant& b);
Variant operator-(const Variant& a, const Variant& b);
Variant operator*(const Variant& a, const Variant& b);
// Floating-point division, always a Double; EMathError "Floating point division by zero" for a zero divisor.
Variant operator/(const Variant& a, const Variant& b);
// Integer division and remainder of the operands rounded to integers; EIntError "Division by zero".
Variant VarIntDiv(const Variant& a, const Variant& b);
Variant operator%(const Variant& a, const Variant& b);
// Logical on two Boolean values (or "True"/"False" texts), bitwise on integers otherwise.
Variant operator&(const Variant& a, const Variant& b);
Variant operator|(const Variant& a, const Variant& b);
Variant operator^(const Variant& a, const Variant& b);
Variant operator~(const Variant& a);
// Shifts in the left operand's width (32 bits, or 64 for Int64 and UInt64); shr is logical.
Variant operator<<(const Variant& a, const Variant& b);
Variant operator>>(const Variant& a, const Variant& b);
Variant operator-(const Variant& a);

// Comparisons: Null equals Null and lies below every other value. Text meets a number as a number, a
// Boolean as a Boolean, a date as a date; when it cannot be read so, the values are not comparable and
// the conversion error is raised.
bool operator==(const Variant& a, const Variant& b);
bool operator!=(const Variant& a, const Variant& b);
bool operator<(const Variant& a, const Variant& b);
bool operator<=(const Variant& a, const Variant& b);
bool operator>(const Variant& a, const Variant& b);
bool operator>=(const Variant& a, const Variant& b);

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

// Empty and Null equal only themselves (vrNotEqual against anything else); other values as compared above.
TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);
// Empty and Null equal only themselves; other values as ==.
bool VarSameValue(const Variant& a, const Variant& b);
