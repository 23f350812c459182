// kvEditButtonPainting.h - painting an editor's buttons from their button view infos: the frame in each of
// the seven button styles or through the visual theme, the content by kind (ellipsis, arrow, glyph,
// caption), and the geometry the view data and the spin, calendar and popup controls reuse (button width
// and margins, arrow size, stacked arrows, one-pixel polylines, glyphs with a disabled look).
#pragma once

#include <vector>

#include "editors/kvEditViewInfo.h"

// The editor view info's PaintButton.
void PaintEditButtonWithStyle(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index);
// The frame by style (or theme), then the view info's DrawButtonContent.
void PaintEditButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index, TkvEditButtonStyle style,
                     const TRect& bounds);
void DrawEditButtonContent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index, const TRect& r,
                           TColor contentColor, TColor backgroundColor);
// Theme part, theme state and partial transparency of a button.
void CalcEditButtonNativeInfo(TkvEditButtonViewInfo* button);
Integer GetEditButtonWidth(TkvCanvas* canvas, TkvEditButtonViewInfo* button);
// Top plus bottom margin of the buttons.
Integer GetEditButtonVertMargins(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo);
// The size of an arrow (odd width, half height) for a button of size; swapped for left and right.
TSize CalcArrowSize(TSize size, TkvArrowDirection direction);
// extraCount + 1 arrows of size, side by side or stacked, centred in r.
void DrawButtonArrows(TkvCanvas* canvas, Integer size, const TRect& r, TkvArrowDirection direction, Integer extraCount,
                      bool shifted, TColor color);
// backgroundColor clNone keeps what is under the transparent pixels.
void DrawGlyph(TkvCanvas* canvas, Integer x, Integer y, TBitmap* glyph, bool enabled, TColor backgroundColor,
               TBitmap* backgroundBitmap = nullptr);
TPoint CenterSizeInRect(const TRect& r, TSize size, bool shifted);
// Both end points are painted; byFill fills 1-pixel rectangles (horizontal and vertical segments only).
void DrawPolylineWithColor(TkvCanvas* canvas, const std::vector<TPoint>& points, Integer lastIndex, TColor color,
                           bool byFill);
bool IsGlyphUsable(TBitmap* bitmap);
