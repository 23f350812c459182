// FloatText.h - floating-point and currency values as text: FloatToStr and FloatToStrF in the five
// formats, FormatFloat's picture strings, and the Currency counterparts. Separators and currency
// layout come from the format settings in force. Decimal digits are rounded half away from zero;
// a value that rounds to zero prints without a minus sign. Parsing lives in NumberParse.h.
#pragma once

#include "platform/rtl/Currency.h"
#include "platform/rtl/System.h"

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: 1.24f widened to double prints "1.24000000953674".
String FloatToStr(double value);
// precision: significant digits (1-18); digits: exponent digits for ffGeneral/ffExponent, decimals
// for the other formats (0-18).
String FloatToStrF(double value, TFloatFormat format, Integer precision, Integer digits);
// Picture "positive;negative;zero" of 0 # . , E+ E- e+ e- and "..." or '...' literals.
String FormatFloat(const String& format, double value);

String CurrToStr(Currency value);
String CurrToStrF(Currency value, TFloatFormat format, Integer digits);
String FormatCurr(const String& format, Currency value);
