// Currency.cpp - conversion from floating point with the same ties-to-even rule as Round.
#include "platform/rtl/Currency.h"

#include "platform/rtl/MathUtils.h"

Currency Currency::FromDouble(double value) { return FromRaw(Round(value * kScale)); }
