// LxFilter.h - the filter-condition matcher of the grid: wildcards, comparisons against numbers,
// dates or text, negation, and "and"/"or" chains with groups, evaluated strictly left to right.
// Date order and separators come from the format settings in force; nothing here raises.
#pragma once

#include "platform/rtl/System.h"

// "&" is and; "|", ";" and "^" are or; "(...)" groups; double quotes make operator characters text.
bool MatchFilterCondition(const String& condition, const String& value, bool caseSensitive);
bool MatchTermCased(const String& term, const String& value, bool caseSensitive);
// One term: ">x", ">=x", "<x", "<=x", "!pattern" and wildcard patterns with "*" and "?".
bool MatchTerm(const String& term, const String& value);

// A date, optionally followed by a blank and a time, in the locale's day-month-year order.
bool ParseDateTimeText(const String& text, TDateTime& value);
// The decimal separator becomes "." and thousand separators go.
String NormalizeNumberForMatch(const String& text);
String RemoveBlanksOutsideQuotes(const String& text);
// The first character of the set outside double quotes and its 1-based position; 0 and -1 when none.
Char FindFirstOfUnquoted(const String& set, const String& text, Integer& position);
// The position of the ")" that closes the "(" at the start; 0 when there is none.
Integer MatchingParenPos(const String& text);
