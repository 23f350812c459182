// LxUtilPaint.cpp - cell decoration painters. They set the canvas's tools as they go and leave them so;
// themed parts go through the visual-styles table of LxXPVS.
#include "celltext/LxUtilPaint.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "celltext/LxXPVS.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/WinText.h"

namespace {

struct TRGB {
    Integer R, G, B;
};

TRGB Channels(TColor color) {
    const Integer rgb = ColorToRGB(color);
    return TRGB{rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
}

TColor FromChannels(Integer r, Integer g, Integer b) { return TColor(r | (g << 8) | (b << 16)); }

// from + round(part * (to - from)) per channel.
TColor Mix(const TRGB& from, const TRGB& to, double part) {
    auto channel = [part](Integer a, Integer b) { return a + Integer(Round(part * (b - a))); };
    return FromChannels(channel(from.R, to.R), channel(from.G, to.G), channel(from.B, to.B));
}

void PenAndBrush(TCanvas* canvas, TColor color) {
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetColor(color);
}

void Line(TCanvas* canvas, Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

void Frame(TCanvas* canvas, const TRect& rect, TColor color) {
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(rect);
}

// A gradient over the first or second half of rect (split across the direction of the gradient).
TRect Half(const TRect& rect, bool vertical, bool second) {
    TRect r = rect;
    if (vertical) {
        const Integer middle = (rect.top + rect.bottom) / 2;
        (second ? r.top : r.bottom) = middle;
    } else {
        const Integer middle = (rect.left + rect.right) / 2;
        (second ? r.left : r.right) = middle;
    }
    return r;
}

// Draws a themed part of a class for wnd; false when the theme library is missing or the class does not open.
bool DrawThemedPart(HWND wnd, HDC dc, const wchar_t* themeClass, int part, int state, const RECT& rect) {
    if (!XPVSCanDraw()) return false;
    const TXPVisualStyles& vs = XPVS();
    HTHEME theme = vs.OpenThemeData(wnd, themeClass);
    if (!theme) return false;
    vs.DrawThemeBackground(theme, dc, part, state, &rect, nullptr);
    vs.CloseThemeData(theme);
    return true;
}

// The conversion character of the first "%" specifier of a format ("%%" skipped), or 0.
char FirstConversion(const String& format) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && std::strchr("0123456789.-:*", format[j]))
            ++j;
        return j < format.size() ? char(std::tolower(static_cast<unsigned char>(format[j]))) : 0;
    }
    return 0;
}

// A segment of a progress bar along the bar (from offset over length pixels from the inner edge) and
// across it (inset from each side), solid or as two mirrored gradient halves across the bar.
struct TBarGeometry {
    TRect Rect;
    bool Vertical;
};

TRect BarSegment(const TBarGeometry& bar, Integer offset, Integer length, Integer inset) {
    const TRect& r = bar.Rect;
    if (bar.Vertical)
        return TRect{r.left + inset, r.bottom - 1 - offset - length, r.right - inset, r.bottom - 1 - offset};
    return TRect{r.left + 1 + offset, r.top + inset, r.left + 1 + offset + length, r.bottom - inset};
}

void FillSegment(TCanvas* canvas,
                 const TRect& segment,
                 TColor color,
                 TColor colorTo,
                 const TCellProgressSettings& s,
                 bool vertical) {
    if (segment.right <= segment.left || segment.bottom <= segment.top) return;
    if (!s.ShowGradient) {
        PenAndBrush(canvas, color);
        canvas->Rectangle(segment);
        return;
    }
    // The halves lie side by side across the bar; each gradient runs across the bar too.
    const bool acrossIsHorizontal = vertical;
    DrawGradientRect(canvas, colorTo, color, s.Steps, Half(segment, !vertical, false), acrossIsHorizontal);
    DrawGradientRect(canvas, color, colorTo, s.Steps, Half(segment, !vertical, true), acrossIsHorizontal);
}

void LevelColors(const TCellProgressSettings& s, Integer percent, TColor& color, TColor& colorTo) {
    if (percent < s.Level1Perc) {
        color = s.Level0Color, colorTo = s.Level0ColorTo;
    } else if (percent < s.Level2Perc) {
        color = s.Level1Color, colorTo = s.Level1ColorTo;
    } else if (percent > 99) {
        color = s.Level3Color, colorTo = s.Level3ColorTo;
    } else {
        color = s.Level2Color, colorTo = s.Level2ColorTo;
    }
}

void DrawStackedBar(TCanvas* canvas,
                    const TBarGeometry& bar,
                    Integer percent,
                    Integer length,
                    const TCellProgressSettings& s) {
    const Integer shares[3] = {Min(percent, s.Level1Perc), Max(0, Min(percent, s.Level2Perc) - s.Level1Perc),
                               Max(0, percent - s.Level2Perc)};
    const TColor colors[3][2] = {
        {s.Level0Color, s.Level0ColorTo}, {s.Level1Color, s.Level1ColorTo}, {s.Level3Color, s.Level3ColorTo}};
    Integer offset = 0;
    for (int i = 0; i < 3; ++i) {
        Integer size = Integer(Round(shares[i] / 100.0 * length));
        if (i == 2 && percent >= 100) size = length - offset;  // ends exactly at the inner edge
        if (shares[i] <= 0) continue;
        FillSegment(canvas, BarSegment(bar, offset, size, 1), colors[i][0], colors[i][1], s, bar.Vertical);
        offset += size;
    }
}

void DrawBlocks(TCanvas* canvas,
                const TBarGeometry& bar,
                Integer percent,
                Integer length,
                TColor color,
                TColor colorTo,
                const TCellProgressSettings& s) {
    const Integer filled = Integer(Round(double(percent) * length / 100));
    if (filled < 10) {
        if (filled > 1) FillSegment(canvas, BarSegment(bar, 1, filled - 1, 2), color, colorTo, s, bar.Vertical);
        return;
    }
    const Integer blocks = filled / 9;
    for (Integer i = 0; i < blocks; ++i)
        FillSegment(canvas, BarSegment(bar, 1 + i * 9, 7, 2), color, colorTo, s, bar.Vertical);
    if (filled % 9 > 2)
        FillSegment(canvas, BarSegment(bar, 1 + blocks * 9, filled % 9 - 1, 2), color, colorTo, s, bar.Vertical);
}

void DrawPercentage(TCanvas* canvas, const TRect& rect, Integer percent, const TCellProgressSettings& s) {
    if (s.Font) canvas->Font()->Assign(s.Font);
    canvas->Font()->SetColor(s.CompleteFontColor);
    canvas->Brush()->SetStyle(bsClear);
    const String text = IntToStr(percent) + "%";
    const TSize size = canvas->TextExtent(text);
    const Integer width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (!s.Vertical) {
        canvas->TextOut(rect.left + (width - size.cx) / 2, rect.top + (height - size.cy) / 2, text);
        return;
    }
    LOGFONTW font{};
    GetObjectW(canvas->Font()->Handle(), sizeof(font), &font);
    font.lfEscapement = font.lfOrientation = 900;
    HFONT rotated = CreateFontIndirectW(&font);
    HDC dc = canvas->Handle();
    HGDIOBJ previous = SelectObject(dc, rotated);
    const std::wstring wide = ToWin(text);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, COLORREF(ColorToRGB(s.CompleteFontColor)));
    TextOutW(dc, rect.left + (width - size.cy) / 2, rect.bottom - (height - size.cx) / 2, wide.c_str(),
             int(wide.size()));
    SelectObject(dc, previous);
    DeleteObject(rotated);
}

}  // namespace

// --- gradients and frames

void DrawGradientRect(TCanvas* canvas, TColor from, TColor to, Integer steps, TRect rect, bool horizontal) {
    constexpr Integer kFar = 1 << 30;
    DrawGradientRectPart(canvas, from, to, steps, rect, horizontal, TRect{-kFar, -kFar, kFar, kFar});
}

// A rectangle outlined and filled in one colour with a plain pen covers what a fill of it covers.
bool OutlineIsFill(TCanvas* canvas, const TRect& rect) {
    const TPen* pen = canvas->Pen();
    return pen->Width() <= 1 && pen->Style() == psSolid && pen->Mode() == pmCopy && rect.right - rect.left >= 2 &&
           rect.bottom - rect.top >= 2;
}

void DrawGradientRectPart(TCanvas* canvas,
                          TColor from,
                          TColor to,
                          Integer steps,
                          TRect rect,
                          bool horizontal,
                          const TRect& needed) {
    if (rect.top == rect.bottom) return;
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    if (to == clNone) {
        // Filled with the brush alone, the canvas keeps the pen it has selected.
        PenAndBrush(canvas, from);
        if (needed.left >= needed.right || needed.top >= needed.bottom) return;
        if (OutlineIsFill(canvas, rect))
            canvas->FillRect(rect);
        else
            canvas->Rectangle(rect);
        return;
    }
    const TRGB a = Channels(from), b = Channels(to);
    const Integer extent = horizontal ? rect.right - rect.left - 1 : rect.bottom - rect.top - 1;
    steps = Min(steps, extent);
    if (steps <= 0) steps = 1;
    const double band = double(extent) / steps;
    const Integer thickness = Integer(Trunc(band + 1));
    const Integer neededFrom = horizontal ? needed.left : needed.top,
                  neededTo = horizontal ? needed.right : needed.bottom;
    // The bands go straight to the device with its own brush, two calls a band instead of a selection of
    // pen and brush each; a band too thin for that is drawn as before. Bands follow each other without a
    // gap, so a run of filled bands of one colour goes out as one fill (a shallow gradient repeats colours).
    const HDC dc = canvas->Handle();
    const HBRUSH bandBrush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    TRect pending{};
    TColor pendingColor = clNone;
    auto flush = [&] {
        if (pendingColor == clNone) return;
        SetDCBrushColor(dc, static_cast<COLORREF>(pendingColor));
        ::FillRect(dc, &pending, bandBrush);
        pendingColor = clNone;
    };
    for (Integer i = 0; i <= steps; ++i) {
        const Integer start = (horizontal ? rect.left : rect.top) + Integer(Trunc(i * band));
        const Integer end = Min(Integer(start + thickness), Integer(horizontal ? rect.right : rect.bottom));
        if (start >= neededTo || end <= neededFrom) continue;
        const TColor color = Mix(a, b, double(i) / steps);
        TRect r = rect;
        if (horizontal) {
            r.left = start;
            r.right = end;
        } else {
            r.top = start;
            r.bottom = end;
        }
        if (!OutlineIsFill(canvas, r)) {
            flush();
            PenAndBrush(canvas, color);
            canvas->Rectangle(r);
        } else if (LONG& pendingEnd = horizontal ? pending.right : pending.bottom;
                   color == pendingColor && start <= pendingEnd) {
            pendingEnd = Max(pendingEnd, end);
        } else {
            flush();
            pending = r;
            pendingColor = color;
        }
    }
    flush();
    PenAndBrush(canvas, Mix(a, b, 1.0));
}

void DrawMirrorGradient(TCanvas* canvas,
                        const TRect& rect,
                        TColor color,
                        TColor colorTo,
                        TColor mirrorColor,
                        TColor mirrorColorTo,
                        bool vertical,
                        TColor borderColor,
                        bool sidesOnly,
                        bool fill) {
    if (fill && color != clNone) {
        if (mirrorColor != clNone) {
            DrawGradientRect(canvas, color, colorTo, 128, Half(rect, vertical, false), !vertical);
            DrawGradientRect(canvas, mirrorColor, mirrorColorTo, 128, Half(rect, vertical, true), !vertical);
        } else if (colorTo != clNone) {
            DrawGradientRect(canvas, color, colorTo, 128, rect, !vertical);
        } else {
            PenAndBrush(canvas, color);
            canvas->Pen()->SetStyle(psSolid);
            canvas->Pen()->SetWidth(1);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Rectangle(rect.left, rect.top, rect.right, rect.bottom + 1);
        }
    }
    if (borderColor == clNone) return;
    if (sidesOnly) {
        canvas->Pen()->SetColor(borderColor);
        Line(canvas, rect.left, rect.top, rect.left, rect.bottom);
        Line(canvas, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    } else {
        Frame(canvas, rect, borderColor);
    }
}

void DrawSegmentFrame(TCanvas* canvas,
                      TColor color,
                      TColor colorTo,
                      TColor mirrorColor,
                      TColor mirrorColorTo,
                      TColor lightLineColor,
                      TColor darkLineColor,
                      TColor borderColor,
                      TColor cornerColor,
                      TColor outerCornerColor,
                      TRect r,
                      Integer kind) {
    r.bottom += 2;
    r.right += 1;
    const bool leftClosed = kind == 0 || kind == 1, rightClosed = kind == 0 || kind == 2;
    const Integer leftInset = leftClosed || kind == 4 ? 2 : 0, rightInset = rightClosed || kind == 4 ? 2 : 0;
    const Integer middle = (r.top + r.bottom) / 2;

    // The face first: the lines and the border lie over its edges.
    const TRect face{r.left + leftInset, r.top + 2, r.right - rightInset, r.bottom - 1};
    if (colorTo == clNone) {
        PenAndBrush(canvas, color);
        canvas->Rectangle(face);
    } else if (mirrorColor == clNone) {
        DrawGradientRect(canvas, color, colorTo, 16, face, false);
    } else {
        DrawGradientRect(canvas, color, colorTo, 16, Half(face, true, false), false);
        DrawGradientRect(canvas, mirrorColor, mirrorColorTo, 16, Half(face, true, true), false);
    }

    canvas->Pen()->SetColor(lightLineColor);
    Line(canvas, r.left, r.top + 1, r.right, r.top + 1);
    if (leftClosed) Line(canvas, r.left + 1, r.top + 1, r.left + 1, middle);
    if (rightClosed) Line(canvas, r.right - 2, r.top + 1, r.right - 2, middle);
    canvas->Pen()->SetColor(darkLineColor);
    Line(canvas, r.left, r.bottom - 2, r.right, r.bottom - 2);
    if (leftClosed) Line(canvas, r.left + 1, middle, r.left + 1, r.bottom - 1);
    if (rightClosed) Line(canvas, r.right - 2, middle, r.right - 2, r.bottom - 1);

    canvas->Pen()->SetColor(borderColor);
    Line(canvas, r.left + leftInset, r.top, r.right - rightInset, r.top);
    Line(canvas, r.left + leftInset, r.bottom - 1, r.right - rightInset, r.bottom - 1);
    auto closedEnd = [&](Integer outer, Integer inner) {
        canvas->Pen()->SetColor(borderColor);
        Line(canvas, outer, r.top + 2, outer, r.bottom - 1);
        for (Integer y : {r.top, r.bottom - 1}) {
            const Integer next = y == r.top ? y + 1 : y - 1;
            canvas->SetPixel(inner, y, cornerColor);
            canvas->SetPixel(outer, next, cornerColor);
            canvas->SetPixel(inner, next, cornerColor);
            canvas->SetPixel(outer, y, outerCornerColor);
        }
    };
    if (leftClosed) closedEnd(r.left, r.left + 1);
    if (rightClosed) closedEnd(r.right - 1, r.right - 2);
}

// --- colours and small marks

TColor BlendColorAt(TColor from, TColor to, Integer low, Integer high, Integer position) {
    if (to == clNone || high == low) return from;
    const TRGB a = Channels(from), b = Channels(to);
    const double scale = double(position) / (high - low);
    return Mix(a, b, scale);
}

TColor HalfColor(TColor color) {
    const TRGB c = Channels(color);
    return FromChannels(c.R / 2, c.G / 2, c.B / 2);
}

void FillRectColor(TCanvas* canvas, const TRect& rect, TColor color) {
    canvas->Brush()->SetColor(color);
    canvas->FillRect(rect);
}

void DrawTriangleMark(TCanvas* canvas, Integer x, Integer y, TColor color) {
    PenAndBrush(canvas, color);
    canvas->Polygon({TPoint{x - 3, y}, TPoint{x + 3, y}, TPoint{x, y + 3}});
}

void DrawBitmapTransparent(TCanvas* canvas, TBitmap* bitmap, TColor color, const TRect& rect) {
    const TRect source{0, 0, bitmap->Width(), bitmap->Height()};
    const TRect dest{rect.left, rect.top, rect.left + source.right, rect.top + source.bottom};
    const TColor key = bitmap->Canvas()->Pixels(0, 0);
    canvas->Brush()->SetColor(color);
    canvas->BrushCopy(dest, bitmap, source, key);
}

void DrawResourceBitmap(TCanvas* canvas, TColor color, const TRect& rect, const String& resourceName) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), resourceName);
    DrawBitmapTransparent(canvas, &bitmap, color, rect);
}

// --- progress bars

void DrawPlainProgress(TCanvas* canvas,
                       TRect rect,
                       Integer value,
                       Integer maximum,
                       bool showValue,
                       TColor negativeColor,
                       TColor positiveColor) {
    InflateRect(&rect, -2, -2);
    const Integer half = (rect.right - rect.left) / 2;
    const Integer middle = rect.left + half;
    if (maximum > 0) {
        value = Max(-maximum, Min(value, maximum));
        const Integer length = Integer(Round(double(half) * value / maximum));
        if (length > 0) {
            PenAndBrush(canvas, positiveColor);
            canvas->Rectangle(middle, rect.top, middle + length, rect.bottom);
        } else if (length < 0) {
            PenAndBrush(canvas, negativeColor);
            canvas->Rectangle(middle + length, rect.top, middle, rect.bottom);
        }
    }
    if (!showValue) return;
    const std::wstring text = ToWin(IntToStr(value));
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

String ProgressText(double position, double minimum, double maximum, const String& format, Integer& percent) {
    String text;
    if (format.empty()) {
        text = IntToStr(Integer(Round(position))) + "%";
        percent = Integer(Round(position));
    } else {
        // Only the conversion decides: a "d" elsewhere in the text ("%.1f done") must not pick the integer form.
        const char conversion = FirstConversion(format);
        text = conversion == 'd' || conversion == 'u' ? Format(format, {Integer(Round(position))})
                                                      : Format(format, {position});
        percent = maximum != minimum ? Integer(Round((position - minimum) * 100 / (maximum - minimum))) : 0;
    }
    percent = Max(0, Min(percent, 100));
    return text;
}

void DrawFormattedProgress(TCanvas* canvas,
                           TRect rect,
                           TColor color,
                           TColor textColor,
                           TColor restColor,
                           TColor restTextColor,
                           double position,
                           Integer marginX,
                           Integer marginY,
                           double minimum,
                           double maximum,
                           const String& format,
                           TColor borderColor,
                           bool verticalText) {
    const TColor background = canvas->Brush()->Color();
    Integer percent = 0;
    const String text = ProgressText(position, minimum, maximum, format, percent);

    InflateRect(&rect, -marginX, -marginY);
    const Integer width = rect.right - rect.left, height = rect.bottom - rect.top;
    const TRect done{rect.left, rect.top, rect.left + Integer(Round(double(percent) * width / 100)), rect.bottom};
    const TRect rest{done.right, rect.top, rect.right, rect.bottom};
    const TSize size = canvas->TextExtent(text);
    const Integer textHeight = verticalText ? -size.cy : size.cy;
    const Integer x = rect.left + (width - size.cx) / 2, y = rect.top + (height - textHeight) / 2;

    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->Font()->SetColor(textColor);
    canvas->TextRect(done, x, y, text);
    canvas->Brush()->SetColor(restColor);
    canvas->Font()->SetColor(restTextColor);
    canvas->TextRect(rest, x, y, text);

    InflateRect(&rect, 1, 1);
    if (borderColor != clNone) Frame(canvas, rect, borderColor);
    InflateRect(&rect, 1, 1);
    Frame(canvas, rect, background);
}

void DrawCellProgress(TCanvas* canvas, const TRect& rect, Integer percent, const TCellProgressSettings& s) {
    const Integer length = (s.Vertical ? rect.bottom - rect.top : rect.right - rect.left) - 2;
    const TColor outline = s.ShowBorder ? s.BorderColor : s.UnCompleteColor;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(s.UnCompleteColor);
    canvas->Pen()->SetColor(outline);
    canvas->Rectangle(rect);

    const TBarGeometry bar{rect, s.Vertical};
    if (percent > 0) {
        if (s.Stacked) {
            DrawStackedBar(canvas, bar, percent, length, s);
        } else {
            TColor color, colorTo;
            LevelColors(s, percent, color, colorTo);
            if (s.CompletionSmooth)
                FillSegment(canvas, BarSegment(bar, 0, Integer(Round(percent / 100.0 * length)), 1), color, colorTo, s,
                            s.Vertical);
            else
                DrawBlocks(canvas, bar, percent, length, color, colorTo, s);
        }
    }
    if (s.ShowPercentage) DrawPercentage(canvas, rect, percent, s);

    canvas->Pen()->SetColor(outline);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(rect);
}

// --- marks and shapes

void DrawPieMark(TCanvas* canvas, const TRect& rect, TColor color, double percent, bool seedAbove) {
    constexpr TColor kOutline = 0x808080;
    canvas->Pen()->SetColor(kOutline);
    canvas->Pen()->SetWidth(1);
    canvas->Ellipse(rect);
    const Integer w = rect.right - rect.left, h = rect.bottom - rect.top;
    const Integer mx = rect.left + w / 2, my = rect.top + h / 2;
    const double angle = percent / 100 * 2 * std::numbers::pi;
    canvas->MoveTo(mx, rect.top);
    canvas->LineTo(mx, my);
    canvas->LineTo(mx + Integer(Round((w + 1) / 2.0 * std::sin(angle))),
                   my - Integer(Round((h + 1) / 2.0 * std::cos(angle))));
    canvas->Brush()->SetColor(color);
    canvas->FloodFill(mx + 2, seedAbove ? rect.top - 2 : rect.top + 2, kOutline, fsBorder);
}

namespace {

// Points of the star on a unit circle scaled to the shape; odd corners lie at a third of the radius.
TPoint StarPoint(Integer mx, Integer y, Integer hw, Integer hh, Integer degrees, bool outer) {
    const double r = outer ? hw : hw / 3.0, s = outer ? hh : hh / 3.0;
    const double a = degrees * std::numbers::pi / 180;
    return TPoint{mx + Integer(Round(std::sin(a) * r)), y + hh - Integer(Round(std::cos(a) * s))};
}

// An arrow pointing up that fills the shape: a head of half its height on a shaft of half its (even) width.
std::vector<TPoint> ArrowUp(Integer x, Integer y, Integer width, Integer height) {
    const Integer evenWidth = width / 2 * 2, hh = height / 2;
    return {{x, y + hh},
            {x + evenWidth / 2, y},
            {x + evenWidth, y + hh},
            {x + evenWidth / 4 * 3, y + hh},
            {x + evenWidth / 4 * 3, y + height},
            {x + evenWidth / 4, y + height},
            {x + evenWidth / 4, y + hh}};
}

// An arrow pointing left: a head of half the width on a shaft of half the (even) height.
std::vector<TPoint> ArrowLeft(Integer x, Integer y, Integer width, Integer height) {
    const Integer mx = x + width / 2, evenHeight = height / 2 * 2, q = evenHeight / 4;
    return {{x, y + evenHeight / 2}, {mx, y},         {mx, y + q},         {x + width, y + q},
            {x + width, y + 3 * q},  {mx, y + 3 * q}, {mx, y + evenHeight}};
}

std::vector<TPoint> MirrorX(std::vector<TPoint> points, Integer x, Integer width) {
    for (TPoint& p : points)
        p.x = x + width - (p.x - x);
    return points;
}

std::vector<TPoint> MirrorY(std::vector<TPoint> points, Integer y, Integer height) {
    for (TPoint& p : points)
        p.y = y + height - (p.y - y);
    return points;
}

}  // namespace

void DrawCellShape(TCanvas* canvas,
                   Integer x,
                   Integer y,
                   Integer width,
                   Integer height,
                   Integer kind,
                   TColor fillColor,
                   TColor lineColor) {
    canvas->Brush()->SetColor(fillColor);
    canvas->Pen()->SetColor(lineColor);
    if ((kind == 1 || kind == 11 || kind == 12) && width != height) width = height = Min(width, height);
    const Integer mx = x + width / 2, hw = width / 2, hh = height / 2;
    switch (kind) {
        case 0:
        case 11:
            canvas->Rectangle(x + 1, y + 1, x + width - 1, y + height - 1);
            break;
        case 1:
        case 10:
            canvas->Ellipse(x, y, x + width, y + height);
            break;
        case 2:
            canvas->Polygon({{x + width, y}, {x + width, y + height}, {x, y + hh}});
            break;
        case 3:
            canvas->Polygon({{x, y}, {x, y + height}, {x + width, y + hh}});
            break;
        case 4:
            canvas->Polygon({{x, y + height}, {x + width, y + height}, {mx, y}});
            break;
        case 5:
            canvas->Polygon({{x, y}, {x + width, y}, {mx, y + height}});
            break;
        case 6:
            canvas->Polygon({{x, y + hh}, {mx, y}, {x + 2 * hw, y + hh}, {mx, y + 2 * hh}});
            break;
        case 7:
            canvas->Rectangle(mx, y, mx + 1, y + height);
            break;
        case 8:
            canvas->Rectangle(x, y + hh, x + width, y + hh + 1);
            break;
        case 9:
        case 12:
            canvas->RoundRect(x, y, x + width, y + height, 10, 10);
            break;
        case 13: {
            std::vector<TPoint> star;
            for (Integer k = 0; k < 10; ++k)
                star.push_back(StarPoint(mx, y, hw, hh, k * 36, k % 2 == 0));
            canvas->Polygon(star);
            break;
        }
        case 14:
            canvas->Polygon(ArrowUp(x, y, width, height));
            break;
        case 15:
            canvas->Polygon(MirrorY(ArrowUp(x, y, width, height), y, height));
            break;
        case 16:
            canvas->Polygon(ArrowLeft(x, y, width, height));
            break;
        case 17:
            canvas->Polygon(MirrorX(ArrowLeft(x, y, width, height), x, width));
            break;
        case 18: {
            std::vector<TPoint> half;
            for (Integer degrees : {0, 180, 216, 252, 288, 324})
                half.push_back(StarPoint(mx, y, hw, hh, degrees, degrees == 0 || degrees == 216 || degrees == 288));
            canvas->Polygon(half);
            break;
        }
        default:
            break;
    }
}

void DrawErrorUnderline(HWND parent,
                        TCanvas* canvas,
                        const String& text,
                        const TRect& rect,
                        Integer yOffset,
                        Integer start,
                        Integer length) {
    const std::wstring wide = ToWin(text);
    HWND edit = CreateWindowExW(0, L"EDIT", wide.c_str(), WS_CHILD | ES_AUTOHSCROLL, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!edit) return;
    SendMessageW(edit, WM_SETFONT, WPARAM(canvas->Font()->Handle()), 0);
    const Integer count = Integer(wide.size());
    auto positionOf = [edit](Integer index, POINT& point) {
        const LRESULT result = SendMessageW(edit, EM_POSFROMCHAR, WPARAM(index), 0);
        if (result == -1) return false;
        point = POINT{short(LOWORD(result)), short(HIWORD(result))};
        return true;
    };
    POINT from{}, to{};
    positionOf(start, from);
    const Integer last = start + length - 1;
    if (last >= count || !positionOf(last, to)) {
        positionOf(Max(0, count - 1), to);
        to.x += 4;
        to.y = from.y;
    }
    DestroyWindow(edit);

    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(2);
    Integer x = rect.left + from.x;
    bool low = true;
    canvas->MoveTo(x, rect.top + from.y + yOffset + 3);
    while (x + 3 <= rect.left + to.x) {
        x += 3;
        low = !low;
        canvas->LineTo(x, rect.top + to.y + yOffset + (low ? 3 : 0));
    }
}

// --- buttons

void DrawComboButton(TCanvas* canvas, HWND wnd, const TRect& rect, bool themed, bool, bool enabled) {
    TRect r{rect.right - 17, rect.top + 1, rect.right, rect.bottom - 1};
    OffsetRect(&r, -2, 0);
    HDC dc = canvas->Handle();
    if (themed && DrawThemedPart(wnd, dc, L"combobox", 1, enabled ? 1 : 4, r)) return;
    DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT | (enabled ? 0 : DFCS_INACTIVE));
}

void DrawSpinButtons(TCanvas* canvas, HWND wnd, const TRect& rect, bool themed, bool, bool enabled) {
    TRect r{rect.right - 15, rect.top, rect.right, rect.bottom};
    OffsetRect(&r, -1, -1);
    const Integer middle = r.top + (r.bottom - r.top) / 2;
    TRect up{r.left, r.top, r.right, middle}, down{r.left, middle, r.right, r.bottom};
    HDC dc = canvas->Handle();
    const int state = enabled ? 1 : 4;
    if (themed && DrawThemedPart(wnd, dc, L"spin", 1, state, up)) {
        DrawThemedPart(wnd, dc, L"spin", 2, state, down);
        return;
    }
    const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
    down.top += 1;
    DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | DFCS_FLAT | inactive);
    DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_FLAT | inactive);
}

// --- layered windows

namespace {

template <class F>
F User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"USER32.DLL");
    return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

bool CallUpdateLayeredWindow(HWND wnd,
                             HDC destDC,
                             POINT* destPoint,
                             SIZE* size,
                             HDC sourceDC,
                             POINT* sourcePoint,
                             COLORREF key,
                             BLENDFUNCTION* blend,
                             DWORD flags) {
    auto update = User32Function<decltype(&::UpdateLayeredWindow)>("UpdateLayeredWindow");
    return !update || update(wnd, destDC, destPoint, size, sourceDC, sourcePoint, key, blend, flags);
}

bool CallSetLayeredWindowAttributes(HWND wnd, COLORREF key, Byte alpha, DWORD flags) {
    auto set = User32Function<decltype(&::SetLayeredWindowAttributes)>("SetLayeredWindowAttributes");
    return !set || set(wnd, key, alpha, flags);
}
