// Alignment.h - TAlignment, the horizontal alignment shared by data fields and controls, with its
// names for streaming. Each user applies it in its own way.
#pragma once

#include "platform/rtl/TypInfo.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
HX_ENUM_INFO(TAlignment, taLeftJustify, taRightJustify, taCenter)
