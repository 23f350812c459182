// GridDecor.cpp - the defaults behind gGridDecor: each entry hands the grid's arguments, in the grid's
// order, to the cell-text library's painter of that decoration. DrawGradient, which belongs to the drop-down
// library, is the grid's own stand-in until that library is built.
#include "grid/paint/GridDecor.h"

#include <algorithm>

#include "grid/paint/GridGlyphs.h"

namespace {

void GradientRect(TCanvas* canvas, TColor from, TColor to, bool horizontal, const TRect& rect, Integer steps) {
    DrawGradientRect(canvas, from, to, steps, rect, horizontal);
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

// Steps bands (0 counts as 1) of a linear RGB ramp, band by band from the top (the left when horizontal);
// pen and brush stay at the last band's colour.
void Gradient(TCanvas* canvas, TColor from, TColor to, Integer steps, const TRect& rect, bool horizontal) {
    steps = std::max<Integer>(steps, 1);
    const Integer extent = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    auto channel = [&](Integer shift, Integer band) {
        const Integer ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return TColor(ca + (cb - ca) * band / std::max<Integer>(steps - 1, 1)) << shift;
    };
    canvas->Brush()->SetStyle(bsSolid);
    for (Integer band = 0; band < steps; ++band) {
        const TColor color = channel(0, band) | channel(8, band) | channel(16, band);
        canvas->Pen()->SetColor(color);
        canvas->Brush()->SetColor(color);
        const Integer start = extent * band / steps, stop = extent * (band + 1) / steps;
        if (stop <= start) continue;
        canvas->FillRect(horizontal ? TRect{rect.left + start, rect.top, rect.left + stop, rect.bottom}
                                    : TRect{rect.left, rect.top + start, rect.right, rect.top + stop});
    }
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

TGridDecor gGridDecor{&GradientRect,  &MirrorGradient,  &SegmentFrame,          &Gradient,       &DrawTriangleMark,
                      &ComboButton,   &SpinButtons,     &DrawBitmapTransparent, &ResourceBitmap, &CellShape,
                      &PieMark,       &DrawCellProgress, &FormattedProgress,    &PlainProgress,  &HalfColor,
                      &BlendAt};
