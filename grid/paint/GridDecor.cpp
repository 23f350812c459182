// GridDecor.cpp - the stand-in decoration painters behind gGridDecor: each paints the simplest faithful
// shape of its decoration (a solid fill in the first colour, a frame, a filled triangle), so the grid draws
// sensibly before the cell-text library's painters are wired in.
#include "grid/paint/GridDecor.h"

#include <algorithm>

#include "platform/ui/GraphicsObjects.h"

namespace {

void FillSolid(TCanvas* canvas, TColor color, const TRect& rect) {
    if (color == clNone) return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

void FrameIn(TCanvas* canvas, TColor color, const TRect& rect) {
    if (color == clNone) return;
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(rect);
}

void GradientRect(TCanvas* canvas, TColor from, TColor, bool, const TRect& rect, Integer) {
    if (rect.bottom <= rect.top) return;
    FillSolid(canvas, from, rect);
}

void MirrorGradient(TCanvas* canvas,
                    const TRect& rect,
                    TColor color,
                    TColor,
                    TColor mirrorColor,
                    TColor,
                    TColor borderColor,
                    bool fill,
                    bool sideLinesOnly,
                    bool vertical) {
    if (fill && color != clNone) {
        TRect upper = rect, lower = rect;
        if (vertical)
            upper.bottom = lower.top = rect.top + (rect.bottom - rect.top) / 2;
        else
            upper.right = lower.left = rect.left + (rect.right - rect.left) / 2;
        FillSolid(canvas, color, mirrorColor == clNone ? rect : upper);
        if (mirrorColor != clNone) FillSolid(canvas, mirrorColor, lower);
    }
    if (borderColor == clNone) return;
    if (!sideLinesOnly) return FrameIn(canvas, borderColor, rect);
    canvas->Pen()->SetColor(borderColor);
    canvas->MoveTo(rect.left, rect.top);
    canvas->LineTo(rect.left, rect.bottom);
    canvas->MoveTo(rect.right - 1, rect.top);
    canvas->LineTo(rect.right - 1, rect.bottom);
}

void SegmentFrame(TCanvas* canvas,
                  const TRect& rect,
                  Integer,
                  TColor fillFrom,
                  TColor,
                  TColor,
                  TColor,
                  TColor frame,
                  TColor,
                  TColor,
                  TColor,
                  TColor) {
    const TRect inner{rect.left, rect.top, rect.right - 1, rect.bottom - 2};
    FillSolid(canvas, fillFrom, inner);
    FrameIn(canvas, frame, inner);
}

void Gradient(TCanvas* canvas, TColor from, TColor, Integer, const TRect& rect, bool) { FillSolid(canvas, from, rect); }

void TriangleMark(TCanvas* canvas, Integer x, Integer y, TColor color) {
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetColor(color);
    canvas->Polygon({{x - 3, y}, {x + 3, y}, {x, y + 3}});
}

void ComboButton(TCanvas* canvas, HWND, const TRect& rect, bool enabled, bool) {
    RECT button{rect.right - 19, rect.top + 1, rect.right - 2, rect.bottom - 1};
    DrawFrameControl(canvas->Handle(), &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | DFCS_FLAT | (enabled ? 0u : DFCS_INACTIVE));
}

void SpinButtons(TCanvas* canvas, HWND, const TRect& rect, bool enabled, bool) {
    const Integer middle = rect.top + (rect.bottom - rect.top) / 2;
    const UINT state = DFCS_FLAT | (enabled ? 0u : DFCS_INACTIVE);
    RECT up{rect.right - 15, rect.top, rect.right, middle};
    RECT down{rect.right - 15, middle, rect.right, rect.bottom};
    DrawFrameControl(canvas->Handle(), &up, DFC_SCROLL, DFCS_SCROLLUP | state);
    DrawFrameControl(canvas->Handle(), &down, DFC_SCROLL, DFCS_SCROLLDOWN | state);
}

// The bitmap in its own size at rect's top-left, its top-left pixel's colour replaced by backColor.
void BitmapTransparent(TCanvas* canvas, TBitmap* bitmap, TColor backColor, const TRect& rect) {
    if (!bitmap || bitmap->Empty()) return;
    const TRect source{0, 0, bitmap->Width(), bitmap->Height()};
    const TRect dest{rect.left, rect.top, rect.left + bitmap->Width(), rect.top + bitmap->Height()};
    canvas->Brush()->SetColor(backColor == clNone ? clWhite : backColor);
    canvas->BrushCopy(dest, bitmap, source, bitmap->Canvas()->Pixels(0, 0));
}

void ResourceBitmap(TCanvas* canvas, TColor backColor, const TRect& rect, const String& name) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), name);
    } catch (const Exception&) {
        return;  // a program without the grid's bitmaps draws nothing in their place
    }
    BitmapTransparent(canvas, &bitmap, backColor, rect);
}

void CellShape(TCanvas* canvas, Integer x, Integer y, TColor pen, TColor brush, Integer, Integer height, Integer width) {
    canvas->Pen()->SetColor(pen);
    canvas->Brush()->SetColor(brush);
    canvas->Ellipse(x, y, x + width, y + height);
}

void PieMark(TCanvas* canvas, const TRect& rect, TColor fill, Integer, bool) {
    canvas->Pen()->SetColor(clGray);
    canvas->Brush()->SetColor(fill);
    canvas->Ellipse(rect);
}

void ProgressBar(TCanvas* canvas, const TRect& rect, Integer percent, const TCellProgressSettings& settings) {
    TRect done = rect;
    done.right = rect.left + (rect.right - rect.left) * std::clamp(percent, 0, 100) / 100;
    FillSolid(canvas, settings.UnCompleteColor, rect);
    FillSolid(canvas, settings.CompleteColor, done);
}

void FormattedProgress(TCanvas* canvas,
                       const TRect& rect,
                       TColor color,
                       TColor,
                       TColor colorTo,
                       TColor,
                       double value,
                       double minimum,
                       double maximum,
                       const String&,
                       TColor borderColor,
                       Integer,
                       Integer) {
    TRect done = rect;
    if (maximum > minimum)
        done.right = rect.left + Integer((rect.right - rect.left) * std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0));
    FillSolid(canvas, colorTo, rect);
    FillSolid(canvas, color, done);
    FrameIn(canvas, borderColor, rect);
}

void PlainProgress(TCanvas* canvas, const TRect& rect, Integer value, Integer maximum, bool, TColor negative, TColor positive) {
    if (maximum <= 0) return;
    const Integer middle = (rect.left + rect.right) / 2;
    const Integer reach = (rect.right - rect.left - 4) / 2 * std::clamp(value, -maximum, maximum) / maximum;
    const TRect bar = reach >= 0 ? TRect{middle, rect.top + 2, middle + reach, rect.bottom - 2}
                                 : TRect{middle + reach, rect.top + 2, middle, rect.bottom - 2};
    FillSolid(canvas, reach >= 0 ? positive : negative, bar);
}

TColor HalfColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return ((rgb & 0xFF) / 2) | ((((rgb >> 8) & 0xFF) / 2) << 8) | ((((rgb >> 16) & 0xFF) / 2) << 16);
}

TColor BlendColorAt(TColor from, TColor to, Integer start, Integer pos, Integer end) {
    if (to == clNone || end <= start) return from;
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    auto channel = [&](Integer shift) {
        const Integer ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return (ca + (cb - ca) * (pos - start) / (end - start)) & 0xFF;
    };
    return channel(0) | (channel(8) << 8) | (channel(16) << 16);
}

}  // namespace

TGridDecor gGridDecor{&GradientRect,      &MirrorGradient, &SegmentFrame,   &Gradient,     &TriangleMark,
                      &ComboButton,       &SpinButtons,    &BitmapTransparent, &ResourceBitmap, &CellShape,
                      &PieMark,           &ProgressBar,    &FormattedProgress, &PlainProgress,  &HalfColor,
                      &BlendColorAt};
