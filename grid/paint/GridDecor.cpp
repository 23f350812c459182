// GridDecor.cpp - the defaults behind gGridDecor: each entry hands the grid's arguments, in the grid's
// order, to the cell-text library's painter of that decoration, and DrawGradient to the drop-down library's.
#include "grid/paint/GridDecor.h"

#include "dropdowns/LxDropDownPaint.h"
#include "grid/paint/GridGlyphs.h"

namespace {

void GradientRect(TCanvas* canvas, TColor from, TColor to, bool horizontal, const TRect& rect, Integer steps) {
    DrawGradientRect(canvas, from, to, steps, rect, horizontal);
}

void GradientRectPart(TCanvas* canvas, TColor from, TColor to, bool horizontal, const TRect& rect, Integer steps,
                      const TRect& shown) {
    DrawGradientRectPart(canvas, from, to, steps, rect, horizontal, shown);
}

void MirrorGradient(TCanvas* canvas,
                    const TRect& rect,
                    TColor color,
                    TColor colorTo,
                    TColor mirrorColor,
                    TColor mirrorColorTo,
                    TColor borderColor,
                    bool fill,
                    bool sideLinesOnly,
                    bool vertical) {
    DrawMirrorGradient(canvas, rect, color, colorTo, mirrorColor, mirrorColorTo, vertical, borderColor, sideLinesOnly,
                       fill);
}

// The grid's segment covers its rectangle less the bottom 2 and right 1 pixels; the painter lays its
// segment out on a rectangle 2 taller and 1 wider than the one it is given.
void SegmentFrame(TCanvas* canvas,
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
                  TColor mirrorTo) {
    const TRect inner{rect.left, rect.top, rect.right - 2, rect.bottom - 4};
    DrawSegmentFrame(canvas, fillFrom, fillTo, mirrorFrom, mirrorTo, upperLine, lowerLine, frame, corner, surround, inner,
                     kind);
}

void ComboButton(TCanvas* canvas, HWND window, const TRect& rect, bool enabled, bool themed) {
    DrawComboButton(canvas, window, rect, themed, false, enabled);
}

void SpinButtons(TCanvas* canvas, HWND window, const TRect& rect, bool enabled, bool themed) {
    DrawSpinButtons(canvas, window, rect, themed, false, enabled);
}

// The program's bitmap of that name, or the grid's own drawing of it; nothing for an unknown name.
void ResourceBitmap(TCanvas* canvas, TColor backColor, const TRect& rect, const String& name) {
    if (TBitmap* glyph = GridGlyph(name)) DrawBitmapTransparent(canvas, glyph, backColor, rect);
}

void CellShape(TCanvas* canvas, Integer x, Integer y, TColor pen, TColor brush, Integer kind, Integer height, Integer width) {
    DrawCellShape(canvas, x, y, width, height, kind, brush, pen);
}

void PieMark(TCanvas* canvas, const TRect& rect, TColor fill, Integer percent, bool flag) {
    DrawPieMark(canvas, rect, fill, percent, flag);
}

void FormattedProgress(TCanvas* canvas,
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
                       Integer marginY) {
    DrawFormattedProgress(canvas, rect, color, textColor, colorTo, textColorTo, value, marginX, marginY, minimum, maximum,
                          format, borderColor, false);
}

void PlainProgress(TCanvas* canvas, const TRect& rect, Integer value, Integer maximum, bool showNumber, TColor negative,
                   TColor positive) {
    DrawPlainProgress(canvas, rect, value, maximum, showNumber, negative, positive);
}

TColor BlendAt(TColor from, TColor to, Integer start, Integer pos, Integer end) { return BlendColorAt(from, to, start, end, pos); }

}  // namespace

TGridDecor gGridDecor{&GradientRect,     &GradientRectPart,  &MirrorGradient,        &SegmentFrame,
                      &DrawGradient,     &DrawTriangleMark,  &ComboButton,           &SpinButtons,
                      &DrawBitmapTransparent, &ResourceBitmap, &CellShape,          &PieMark,
                      &DrawCellProgress, &FormattedProgress, &PlainProgress,         &HalfColor,
                      &BlendAt};
