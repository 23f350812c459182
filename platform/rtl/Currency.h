// Currency.h - the class library's fixed-point money type: a 64-bit count of ten-thousandths. Its
// texts live in FloatText.h and its parsing in NumberParse.h.
#pragma once

#include "platform/rtl/System.h"

struct Currency {
    static constexpr Int64 kScale = 10000;
    Int64 Raw = 0;  // the value times 10,000

    static constexpr Currency FromRaw(Int64 raw) { return Currency{raw}; }
    // Rounds to four decimals, ties to even; EMathError when the value does not fit.
    static Currency FromDouble(double value);
    double ToDouble() const { return double(Raw) / kScale; }

    friend bool operator==(Currency a, Currency b) { return a.Raw == b.Raw; }
    friend bool operator!=(Currency a, Currency b) { return a.Raw != b.Raw; }
    friend bool operator<(Currency a, Currency b) { return a.Raw < b.Raw; }
};
