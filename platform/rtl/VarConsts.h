// VarConsts.h - the messages of the variant units, as translatable resource strings. The raisers fill
// them in with Format.
#pragma once

#include "platform/rtl/ResourceString.h"

HX_RESOURCESTRING(SVarTypeCouldNotConvert, "Could not convert variant of type (%s) into type (%s)")
HX_RESOURCESTRING(SVarInvalidOp, "Invalid variant operation")
HX_RESOURCESTRING(SVarOverflow, "Variant overflow")
HX_RESOURCESTRING(SVarBadType, "Invalid variant type")
HX_RESOURCESTRING(SVarNotArray, "Variant is not an array")
HX_RESOURCESTRING(SVarArrayCreate, "Error creating variant or safe array")
HX_RESOURCESTRING(SVarArrayBounds, "Variant or safe array index out of bounds")
HX_RESOURCESTRING(SVarStaleObject, "Variant holds an object that no longer exists")
HX_RESOURCESTRING(SDivByZero, "Division by zero")
HX_RESOURCESTRING(SZeroDivide, "Floating point division by zero")
