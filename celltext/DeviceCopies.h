// DeviceCopies.h - where a drawing may be kept as a bitmap and copied in place of drawing it again: the
// rich-text drawer's and the mini-HTML paint cache's copies.
#pragma once

#include "platform/ui/Win32.h"

// Bits a pixel of what a display device draws on: a memory device's bitmap, or the screen.
int DeviceBits(HDC dc);
// A copy stands for drawing only where pixels map one to one and come out alike: a display device without
// palette, in plain pixel units, not mirrored or transformed.
bool TakesCopies(HDC dc);
