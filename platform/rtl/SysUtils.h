// SysUtils.h - the string routines of the run-time: 1-based Copy/Pos/Insert/Delete, trimming, case
// and comparison, replacing, quoting. Strings are code-page-936 bytes: the "Ansi" routines step over
// double-byte characters; the plain ones work on bytes and ASCII only. Numbers, dates and files have
// units of their own.
#pragma once

#include "platform/rtl/System.h"

// Count bytes of s from the 1-based index; an index below 1 counts from the first byte.
String Copy(const String& s, Integer index, Integer count);
// The 1-based position of the first substr in s, 0 when absent or substr is empty.
Integer Pos(const String& substr, const String& s);
// Inserts source before the 1-based index, clamped to the string.
void Insert(const String& source, String& s, Integer index);
// Removes count bytes from the 1-based index; nothing for an index outside the string.
void Delete(String& s, Integer index, Integer count);
String StringOfChar(Char ch, Integer count);

// Remove leading and/or trailing blanks and control characters (bytes up to the space).
String Trim(const String& s);
String TrimLeft(const String& s);
String TrimRight(const String& s);

// ASCII letters only, byte by byte.
String UpperCase(const String& s);
String LowerCase(const String& s);
Integer CompareStr(const String& s1, const String& s2);
Integer CompareText(const String& s1, const String& s2);
bool SameText(const String& s1, const String& s2);
// True for a Pascal identifier: a letter or "_", then letters, digits or "_".
bool IsValidIdent(const String& ident);

// Locale-aware case and comparison. Without a hook: ASCII folding that leaves double-byte characters
// (including trail bytes in the ASCII range) intact, and byte order.
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
Integer AnsiCompareStr(const String& s1, const String& s2);
Integer AnsiCompareText(const String& s1, const String& s2);
bool AnsiSameText(const String& s1, const String& s2);

// The Win32 layer installs the user locale's comparison and case mapping here; null restores the
// portable behaviour.
struct TAnsiTextHooks {
    Integer (*Compare)(const String& s1, const String& s2, bool ignoreCase);
    String (*ChangeCase)(const String& s, bool upper);
};
void SetAnsiTextHooks(const TAnsiTextHooks* hooks);

// A set of these: StringReplace(s, "a", "b", rfReplaceAll | rfIgnoreCase).
enum TReplaceFlag : int { rfReplaceAll = 1, rfIgnoreCase = 2 };
using TReplaceFlags = int;

// Matches start on character boundaries only, so a trail byte never matches.
String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags);

// 'text' with inner quotes doubled.
String QuotedStr(const String& s);
// Reads a quoted string at src (which must start with quote), undoubling inner quotes, and moves src
// past the closing quote. Empty, and src unmoved, when src does not start with quote. Without a
// closing quote the rest of the text is taken.
String AnsiExtractQuotedStr(const char*& src, Char quote);

// Upper-case hexadecimal with at least digits digits; negative values show their two's complement.
String IntToHex(Integer value, Integer digits);
String IntToHex(Int64 value, Integer digits);

// Turns every CR, LF, CR LF and LF CR into CR LF.
String AdjustLineBreaks(const String& s);
