// GridDecor.h - the seam between the grid's painting and the cell decoration painters (gradients, mirror
// gradients, selection frame segments, combo and spin buttons, marks, shapes, progress bars). The grid
// calls them only through gGridDecor, with its own argument orders; the defaults in GridDecor.cpp hand them
// to the cell-text library's painters (LxUtilPaint.h), except DrawGradient, the drop-down library's
// gradient. Named bitmaps come from GridGlyphs.h. Tests replace entries to watch what the grid paints.
#pragma once

#include "celltext/LxUtilPaint.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"

struct TGridDecor {
    // Steps bands from from to to (across the width when horizontal); to clNone: a solid rectangle.
    void (*DrawGradientRect)(TCanvas* canvas, TColor from, TColor to, bool horizontal, const TRect& rect, Integer steps);
    // The same where only shown stays in view: the bands that reach into it.
    void (*DrawGradientRectPart)(TCanvas* canvas, TColor from, TColor to, bool horizontal, const TRect& rect,
                                 Integer steps, const TRect& shown);
    void (*DrawMirrorGradient)(TCanvas* canvas,
                               const TRect& rect,
                               TColor color,
                               TColor colorTo,
                               TColor mirrorColor,
                               TColor mirrorColorTo,
                               TColor borderColor,
                               bool fill,
                               bool sideLinesOnly,
                               bool vertical);
    // kind 0 whole frame, 1 left end, 2 right end, 3 middle piece.
    void (*DrawSegmentFrame)(TCanvas* canvas,
                             const TRect& rect,
                             Integer kind,
                             TColor fillFrom,
                             TColor fillTo,
                             TColor surround,
                             TColor corner,
                             TColor frame,
                             TColor lowerLine,
                             TColor upperLine,
                             TColor mirrorFrom,
                             TColor mirrorTo);
    // Steps (0 counts as 1) bands from from to to, from the top (the left when horizontal).
    void (*DrawGradient)(TCanvas* canvas, TColor from, TColor to, Integer steps, const TRect& rect, bool horizontal);
    void (*DrawTriangleMark)(TCanvas* canvas, Integer x, Integer y, TColor color);
    void (*DrawComboButton)(TCanvas* canvas, HWND window, const TRect& rect, bool enabled, bool themed);
    void (*DrawSpinButtons)(TCanvas* canvas, HWND window, const TRect& rect, bool enabled, bool themed);
    void (*DrawBitmapTransparent)(TCanvas* canvas, TBitmap* bitmap, TColor backColor, const TRect& rect);
    void (*DrawResourceBitmap)(TCanvas* canvas, TColor backColor, const TRect& rect, const String& name);
    void (*DrawCellShape)(TCanvas* canvas, Integer x, Integer y, TColor pen, TColor brush, Integer shape,
                          Integer height, Integer width);
    void (*DrawPieMark)(TCanvas* canvas, const TRect& rect, TColor fill, Integer percent, bool flag);
    void (*DrawCellProgress)(TCanvas* canvas, const TRect& rect, Integer percent, const TCellProgressSettings& settings);
    void (*DrawFormattedProgress)(TCanvas* canvas,
                                  const TRect& rect,
                                  TColor color,
                                  TColor textColor,
                                  TColor colorTo,
                                  TColor textColorTo,
                                  double value,
                                  double minimum,
                                  double maximum,
                                  const String& format,
                                  TColor borderColor,
                                  Integer marginX,
                                  Integer marginY);
    void (*DrawPlainProgress)(TCanvas* canvas, const TRect& rect, Integer value, Integer maximum, bool showNumber,
                              TColor negative, TColor positive);
    // Each RGB channel halved (system colours resolved first).
    TColor (*HalfColor)(TColor color);
    // The colour at pos of a linear RGB ramp from from (at start) to to (at end); from when to is clNone.
    TColor (*BlendColorAt)(TColor from, TColor to, Integer start, Integer pos, Integer end);
};

extern TGridDecor gGridDecor;
