// Printers.h - the printer types that units share: a page's orientation is one type whether the string
// grid's print settings or a report page names it.
#pragma once

#include "platform/rtl/TypInfo.h"

enum TPrinterOrientation { poPortrait, poLandscape };
HX_ENUM_INFO(TPrinterOrientation, poPortrait, poLandscape)
