// MathUtils.h - rounding and the few numeric helpers the system uses, with the class library's rules:
// Round is half to even, MulDiv follows the Windows rules. Nothing here enables floating-point traps;
// NaN and infinities pass through the real-valued functions for callers to test.
#pragma once

#include "platform/rtl/System.h"

// Nearest integer, ties to even (Round(2.5) = 2). EMathError for NaN, infinities and values outside Int64.
Int64 Round(double value);
// Toward zero; the same errors as Round.
Int64 Trunc(double value);
double Frac(double value);
double Int(double value);

inline Integer Min(Integer a, Integer b) { return a < b ? a : b; }
inline Int64 Min(Int64 a, Int64 b) { return a < b ? a : b; }
inline double Min(double a, double b) { return a < b ? a : b; }
inline Integer Max(Integer a, Integer b) { return a > b ? a : b; }
inline Int64 Max(Int64 a, Int64 b) { return a > b ? a : b; }
inline double Max(double a, double b) { return a > b ? a : b; }

// base to the exponent; Power(x, 0) = 1. A negative base with a fractional exponent gives NaN.
double Power(double base, double exponent);
double IntPower(double base, Integer exponent);
double Sqrt(double value);
double Ln(double value);
double Exp(double value);

// number * numerator / denominator through a 64-bit product, rounded half away from zero; -1 for a
// zero denominator or a result outside Integer. On Windows it is the system's own, declared as the system
// headers declare it, so that every unit calls the same function whichever header it saw first.
#ifdef _WIN32
extern "C" __declspec(dllimport) Integer __stdcall MulDiv(Integer number, Integer numerator, Integer denominator);
#else
Integer MulDiv(Integer number, Integer numerator, Integer denominator);
#endif
