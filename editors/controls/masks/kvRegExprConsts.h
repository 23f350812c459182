// kvRegExprConsts.h - the messages of the expression compiler and matcher. "%s" stands for one
// character, or for " ' " when the character is a quote.
#pragma once

#include "platform/rtl/FormatText.h"
#include "platform/rtl/ResourceString.h"

HX_RESOURCESTRING(SkvRegExprSourceNotAssigned, "The source stream is not assigned")
HX_RESOURCESTRING(SkvRegExprSourceEmpty, "The source stream is empty")
HX_RESOURCESTRING(SkvRegExprMissing, "Missing '%s'")
HX_RESOURCESTRING(SkvRegExprUnnecessary, "Unnecessary '%s'")
HX_RESOURCESTRING(SkvRegExprSpaceAfterBackslash, "The space character is not allowed after '\\'")
HX_RESOURCESTRING(SkvRegExprHexExpected, "Hexadecimal number expected")
HX_RESOURCESTRING(SkvRegExprHexExpectedFound, "Hexadecimal number expected but '%s' found")
HX_RESOURCESTRING(SkvRegExprIllegal, "Illegal '%s'")
HX_RESOURCESTRING(SkvRegExprIllegalQuantifier, "Illegal quantifier '%s'")
HX_RESOURCESTRING(SkvRegExprIllegalInteger, "Illegal integer value")
HX_RESOURCESTRING(SkvRegExprTooBigReference, "Too big reference number")
HX_RESOURCESTRING(SkvRegExprEmptyEnumeration, "Can't create empty enumeration")
HX_RESOURCESTRING(SkvRegExprSubrangeOrder, "The starting character of the subrange must be less than the finishing one")
HX_RESOURCESTRING(SkvRegExprIncorrectCount, "Incorrect parameter quantifier")
HX_RESOURCESTRING(SkvRegExprCountNotApplicable, "The parameter quantifier cannot be applied here")
HX_RESOURCESTRING(SkvRegExprPlusNotApplicable, "The '+' quantifier cannot be applied here")
HX_RESOURCESTRING(SkvRegExprStarNotApplicable, "The '*' quantifier cannot be applied here")
HX_RESOURCESTRING(SkvRegExprEmptyAlternative, "The alternative should not be empty")
HX_RESOURCESTRING(SkvRegExprEmptyBlock, "The block should not be empty")
HX_RESOURCESTRING(SkvRegExprNotCompiled, "Regular expression is not compiled")
HX_RESOURCESTRING(SkvRegExprLine, "Line")
HX_RESOURCESTRING(SkvRegExprChar, "Char")

// Fills the "%s" of a message with the character c, written " ' " when it is a quote.
inline String FormatRegExprMessage(const TResourceString& message, Char c) {
    return LoadResFmt(message, {c == '\'' ? String(" ' ") : String(1, c)});
}
