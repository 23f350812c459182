// kvMaskLocale.h - the locale separators the masks read: date and time separators for the standard mask
// and the expression items, the decimal separator for "\p". A private stand-in until the run-time
// library's format settings arrive; callers (and tests) may change the values at any time.
#pragma once

#include "platform/rtl/System.h"

struct TkvMaskLocale {
    Char DateSeparator = '/';
    Char TimeSeparator = ':';
    Char DecimalSeparator = '.';
};

// The process-wide settings; only the UI thread touches them.
TkvMaskLocale& MaskLocale();
