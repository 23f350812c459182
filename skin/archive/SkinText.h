// SkinText.h - the few text routines the archive and ini readers need. They stand in for the class library's
// AnsiLowerCase, Trim and StrToIntDef until those land in platform/rtl, and should then give way to them.
#pragma once

#include "platform/rtl/System.h"

namespace skintext {

// Lower-cases the ASCII letters of code-page-936 text, leaving both bytes of double-byte characters alone
// (a trail byte may look like an upper-case letter).
String AnsiLowerCase(const String& text);
// Removes leading and trailing spaces and control characters.
String Trim(const String& text);
// Decimal with an optional sign, or '$' and up to 8 hexadecimal digits; def for anything else or overflow.
Integer StrToIntDef(const String& text, Integer def);

}  // namespace skintext
