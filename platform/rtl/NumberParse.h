// NumberParse.h - integers, floating-point and currency values between text and numbers: IntToStr,
// the StrToXxx family (EConvertError with the class library's texts) and Val. Floating-point text
// uses the decimal separator in force, except Val, which always takes ".". Number output beyond
// IntToStr lives in FloatText.h.
#pragma once

#include "platform/rtl/Currency.h"
#include "platform/rtl/System.h"

// An ASCII decimal digit, whatever the locale counts as one.
constexpr bool IsDecimalDigit(Char c) { return c >= '0' && c <= '9'; }
// 0 to 15 for a hexadecimal digit of either case, else -1.
constexpr int HexDigitValue(Char c) {
    if (IsDecimalDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

String IntToStr(Integer value);
String IntToStr(Int64 value);

// Decimal, or hexadecimal after "$", "0x" or "x" (hexadecimal may use every bit, so "$FFFFFFFF" is -1).
// Leading blanks are skipped; anything else, an empty text or an overflow is an error.
Integer StrToInt(const String& s);
Integer StrToIntDef(const String& s, Integer defaultValue);
bool TryStrToInt(const String& s, Integer& value);
Int64 StrToInt64(const String& s);
Int64 StrToInt64Def(const String& s, Int64 defaultValue);
bool TryStrToInt64(const String& s, Int64& value);

// code is 0 on success, else the 1-based position of the first character that could not be used.
void Val(const String& s, Integer& value, Integer& code);
void Val(const String& s, Int64& value, Integer& code);
void Val(const String& s, double& value, Integer& code);

// [sign] digits [separator digits] [E [sign] digits], blanks around it allowed.
double StrToFloat(const String& s);
double StrToFloatDef(const String& s, double defaultValue);
bool TryStrToFloat(const String& s, double& value);
// The same, reporting failure instead of raising.
bool TextToFloat(const String& s, double& value);

// Exact decimal conversion, rounded to four decimals with ties to even.
Currency StrToCurr(const String& s);
Currency StrToCurrDef(const String& s, Currency defaultValue);
bool TryStrToCurr(const String& s, Currency& value);
