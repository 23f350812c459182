// SkinTransforms.h - in-place transforms of skin bitmaps: grey, mirrored, flipped and turned images for
// disabled glyphs, right-to-left combo buttons and tabs on the other sides of a tab control. Each works on
// a 24-bit copy of the pixels: the bitmap is 24 bits per pixel afterwards.
#pragma once

class TBitmap;

// Each pixel's three channels become their mean (integer division).
void GrayBitmap(TBitmap* bitmap);
// Left to right: pixel x takes pixel width - 1 - x.
void MirrorBitmap(TBitmap* bitmap);
// Top to bottom: row y takes row height - 1 - y.
void FlipBitmap(TBitmap* bitmap);
// 90 degrees counter-clockwise: width and height change places; new (x, y) is old (width - 1 - y, x).
void RotateBitmapLeft(TBitmap* bitmap);
// 90 degrees clockwise: new (x, y) is old (y, height - 1 - x).
void RotateBitmapRight(TBitmap* bitmap);
