// RescanningFormats.h - FormatDateTime and a mask's Fit as first written, where a token rescanned the rest of
// its run or of the pattern and a character refused by every position rescanned the rest of the mask: the
// references that the linear ones must match on seeded inputs.
#pragma once

#include "platform/rtl/MaskText.h"
#include "platform/rtl/System.h"

String RescanningFormatDateTime(const String& format, TDateTime value);
String RescanningFit(const TMaskText& mask, const String& value, bool withLiterals);
