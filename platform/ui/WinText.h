// WinText.h - text across the boundary to the W functions: code-page-936 String to UTF-16 and back, and
// the user locale's comparison and case mapping (CompareStringW, LCMapStringW), which the start-up list
// installs as the run-time's locale-aware text routines. The conversions themselves are CodePage.h's.
#pragma once

#include <string>

#include "platform/rtl/System.h"

// UTF-16 for a W function (wchar_t is 16 bits here). Embedded nul bytes are kept.
std::wstring ToWin(const String& text);
// Code-page-936 text from a W function's output; a null pointer gives "".
String FromWin(const wchar_t* text);
String FromWin(const wchar_t* text, size_t length);

// Compares in the user locale; answers <0, 0 or >0. Double-byte characters compare as characters.
Integer LocaleCompare(const String& s1, const String& s2, bool ignoreCase);
// Upper or lower case in the user locale; double-byte characters whose trail byte is an ASCII letter
// stay intact.
String LocaleChangeCase(const String& s, bool upper);
