// SysConsts.h - the texts of the run-time routines (conversions, Format, dates and times), each a
// resource string so the translation runtime can replace it. Raisers format them with Format.
#pragma once

#include "platform/rtl/ResourceString.h"

HX_RESOURCESTRING(SInvalidInteger, "'%s' is not a valid integer value")
HX_RESOURCESTRING(SInvalidFloat, "'%s' is not a valid floating point value")
HX_RESOURCESTRING(SInvalidDate, "'%s' is not a valid date")
HX_RESOURCESTRING(SInvalidTime, "'%s' is not a valid time")
HX_RESOURCESTRING(SInvalidDateTime, "'%s' is not a valid date and time")
HX_RESOURCESTRING(SDateEncodeError, "Invalid argument to date encode")
HX_RESOURCESTRING(STimeEncodeError, "Invalid argument to time encode")
HX_RESOURCESTRING(SInvalidFormat, "Format '%s' invalid or incompatible with argument")
HX_RESOURCESTRING(SArgumentMissing, "No argument for format '%s'")
HX_RESOURCESTRING(SInvalidOp, "Invalid floating point operation")
