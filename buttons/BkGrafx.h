// BkGrafx.h - the bitmap work of the button controls: colour ramps (gradients in bands, drawn through a
// work bitmap), glyph frames blitted with a transparent colour, and a parent's background copied under a
// control. The ramp's band arithmetic is BkColors'.
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"

class TWinControl;

enum TBkRampDirection {
    rdDiagonal,
    rdDiagonalMirrored,
    rdTopToBottom,
    rdVerticalMirror,
    rdBoxWide,
    rdLeftToRight,
    rdHorizontalMirror,
    rdBoxTall,
    rdBox,
    rdBoxInset
};

// Fills rect with a ramp from colour1 to colour2 in the direction given; colourSteps sets the least band
// thickness. rdTopToBottom runs from colour1 at the top to colour2 at the bottom, rdLeftToRight from the
// left to the right; the mirrored directions have colour1 at both edges and colour2 in the middle; the
// diagonals run from colour1 at the top-left (top-right when mirrored) to colour2; the boxes from colour1
// at the edges to colour2 in the middle. An empty rectangle draws nothing.
void PaintColorRamp(TCanvas* canvas,
                    const TRect& rect,
                    TBkRampDirection direction,
                    TColor colour1,
                    TColor colour2,
                    Integer colourSteps);

// Draws sourceRect of glyph onto destCanvas at destRect's size, at the canvas's origin, leaving the pixels
// of transparentColor out.
void BlitGlyphTransparent(TCanvas* destCanvas,
                          TBitmap* glyph,
                          const TRect& destRect,
                          TColor transparentColor,
                          const TRect& sourceRect);

// Paints control's parent (its background, then its client painting) into dc, moved so that it lies under
// the control. With invalidateParent, a parent that is neither a custom control nor a form is invalidated
// too.
void CopyParentBackground(TWinControl* control, HDC dc, bool invalidateParent);
