// MathUtils.cpp - rounding written without the floating-point environment, so a changed rounding mode
// elsewhere cannot alter results.
#include "platform/rtl/MathUtils.h"

#include <cmath>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysConsts.h"

namespace {

// 2^63: the first double outside Int64.
constexpr double kInt64Limit = 9223372036854775808.0;

Int64 CheckedInt64(double integral) {
    if (!(integral >= -kInt64Limit && integral < kInt64Limit)) throw EMathError(LoadResString(SInvalidOp));
    return Int64(integral);
}

}  // namespace

Int64 Round(double value) {
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return CheckedInt64(whole);
}

Int64 Trunc(double value) { return CheckedInt64(std::trunc(value)); }

double Frac(double value) { return value - std::trunc(value); }

double Int(double value) { return std::trunc(value); }

double Power(double base, double exponent) { return std::pow(base, exponent); }

double IntPower(double base, Integer exponent) {
    UInt64 n = exponent < 0 ? UInt64(-Int64(exponent)) : UInt64(exponent);
    double result = 1.0;
    for (double square = base; n != 0; n >>= 1, square *= square) {
        if (n & 1) result *= square;
    }
    return exponent < 0 ? 1.0 / result : result;
}

double Sqrt(double value) { return std::sqrt(value); }

double Ln(double value) { return std::log(value); }

double Exp(double value) { return std::exp(value); }

#ifndef _WIN32
Integer MulDiv(Integer number, Integer numerator, Integer denominator) {
    if (denominator == 0) return -1;
    const Int64 product = Int64(number) * numerator;
    Int64 quotient = product / denominator;
    const Int64 remainder = product % denominator;
    if (2 * std::llabs(remainder) >= std::llabs(Int64(denominator))) {
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    }
    if (quotient < INT32_MIN || quotient > INT32_MAX) return -1;
    return Integer(quotient);
}
#endif
