// sq_text.h - the few text routines the script engine needs: case-insensitive comparison and upper
// case of code page 936 text (double-byte characters are left alone), and integer conversion.
// Private stand-ins: they give way to the class library's SysUtils routines once those exist.
#pragma once

#include "platform/rtl/System.h"

namespace sq {

String UpperCase(const String& text);
String LowerCase(const String& text);
// Compares without regard to letter case: <0, 0 or >0.
int CompareText(const String& a, const String& b);
bool SameText(const String& a, const String& b);
// Decimal (or "$"-prefixed hexadecimal) integer with an optional sign; raises EConvertError otherwise.
Integer StrToInt(const String& text);
String Trim(const String& text);

}  // namespace sq
