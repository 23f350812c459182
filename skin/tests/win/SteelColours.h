// SteelColours.h - the colours of the Steel skin that the skinning tests look for in the pixels they read.
#pragma once

#include "platform/ui/Colors.h"
#include "platform/ui/Win32.h"

constexpr TColor kFace = RGB(214, 219, 226), kShadow = RGB(124, 134, 150), kDark = RGB(62, 70, 84),
                 kWhite = RGB(255, 255, 255), kHot = RGB(96, 140, 200), kMenu = RGB(242, 244, 247);
