// LxDropDownText.h - the portable text rules of the drop-down edit's typed entry: how a text classifies as a
// number, thousand separators taken out and put back, where a separator may be typed, and when the fraction
// is full. Positions follow the edit: a caret is the 0-based count of characters before it, a text position
// (Pos) is 1-based. The separators are the format settings in force at every call.
#pragma once

#include "platform/rtl/System.h"

// Classes of ClassifyNumber.
enum TNumberClass : Integer { ncInteger = 0, ncDecimal = 1, ncNone = 2, ncHexadecimal = 5 };

// 0 integer, 1 decimal, 2 none, 5 hexadecimal; an empty text is none.
Integer ClassifyNumber(const String& text);
String StripThousandSeparators(const String& text);
// Thousand separators taken out, then converted; a text that does not convert gives 0.
double TextToFloatOrZero(const String& text);
// The text without thousand separators as a finite number; false for a text that is none.
bool TryTextToFloat(const String& text, double& value);
// The value of a grouped text: separators out, a trailing decimal separator dropped; empty or "-" is 0.
double GroupedTextValue(const String& text);
// True when a thousand separator typed at the caret would not stand exactly three digits after the last one.
bool GroupingMisplaced(String text, Integer caret);
// True when the caret stands in a fraction that already holds precision digits (precision above 0).
bool FractionFull(const String& text, Integer caret, Integer precision);
// The text with its integer part grouped anew ("%n" of the whole units of |value|), keeping the sign and
// the fraction as typed. An empty text stays empty.
String RegroupThousands(const String& text, double value);
