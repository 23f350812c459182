// BkGrafx.cpp - colour ramps through a work bitmap, transparent glyph blits, the parent's background.
#include "buttons/BkGrafx.h"

#include <algorithm>
#include <cmath>

#include "buttons/BkColors.h"
#include "platform/ui/Forms.h"

namespace {

// Every band is filled with a brush of its own.
void FillBand(HDC dc, const RECT& r, TColor color) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// The bands of a ramp over count rows (vertical) or columns from offset on, in a strip across pixels
// thick; the ramp starts at colour from at the span's near end, or at its far end.
void FillStrip(HDC dc,
               bool vertical,
               Integer across,
               Integer offset,
               Integer count,
               TColor from,
               TColor to,
               Integer minBand,
               bool fromFarEnd) {
    for (const TRampBand& band : RampBands(count, from, to, count, minBand)) {
        const Integer start = fromFarEnd ? offset + count - band.Start - band.Length : offset + band.Start;
        const RECT r =
            vertical ? RECT{0, start, across, start + band.Length} : RECT{start, 0, start + band.Length, across};
        FillBand(dc, r, band.Color);
    }
}

// Copies the first columns (rows) over the rest by doubling.
void Replicate(HDC dc, bool acrossWidth, Integer filled, Integer total, Integer other) {
    while (filled < total) {
        const Integer n = std::min(filled, total - filled);
        if (acrossWidth)
            BitBlt(dc, filled, 0, n, other, dc, 0, 0, SRCCOPY);
        else
            BitBlt(dc, 0, filled, other, n, dc, 0, 0, SRCCOPY);
        filled += n;
    }
}

constexpr Integer kStrip = 8;

void LinearRamp(HDC dc, Integer w, Integer h, bool vertical, bool mirrored, TColor c1, TColor c2, Integer minBand) {
    const Integer length = vertical ? h : w, across = std::min(kStrip, vertical ? w : h);
    if (!mirrored) {
        FillStrip(dc, vertical, across, 0, length, c2, c1, minBand, true);
    } else {
        const Integer middle = length / 2;
        FillStrip(dc, vertical, across, 0, middle, c1, c2, minBand, false);
        FillStrip(dc, vertical, across, middle, length - middle, c1, c2, minBand, true);
    }
    Replicate(dc, vertical, across, vertical ? w : h, vertical ? h : w);
}

// Bands swept along the diagonal as four-point polygons, from the top-left (top-right when mirrored).
void DiagonalRamp(HDC dc, Integer w, Integer h, bool mirrored, TColor c1, TColor c2, Integer minBand) {
    if (c1 == c2) {
        FillBand(dc, RECT{0, 0, w, h}, c1);
        return;
    }
    const Integer steps = static_cast<Integer>(std::nearbyint(std::sqrt(double(w) * w + double(h) * h))) + 1;
    const Int64 half = std::max(steps / 2, 1);
    const Int64 dx = (Int64(w) << 16) / half, dy = (Int64(h) << 16) / half;
    for (const TRampBand& band : RampBands(steps, c1, c2, steps, minBand)) {
        const Integer x0 = Integer((dx * band.Start) >> 16), x1 = Integer((dx * (band.Start + band.Length)) >> 16) + 1;
        const Integer y0 = Integer((dy * band.Start) >> 16), y1 = Integer((dy * (band.Start + band.Length)) >> 16) + 1;
        auto x = [&](Integer v) { return mirrored ? w - v : v; };
        const POINT points[4] = {{x(x0), 0}, {x(x1), 0}, {x(0), y1}, {x(0), y0}};
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(band.Color));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Polygon(dc, points, 4);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
}

// Nested L-shaped bands in the top-left quarter, from colour2 at its inner corner out to colour1, mirrored
// into the other three quarters.
void BoxRamp(HDC dc, Integer w, Integer h, TBkRampDirection direction, TColor c1, TColor c2, Integer colourSteps) {
    if (c1 == c2 || w < 5 || h < 5) {
        FillBand(dc, RECT{0, 0, w, h}, c1);
        return;
    }
    const bool wide = direction == rdBoxWide || direction == rdBoxInset;
    const bool tall = direction == rdBoxTall || direction == rdBoxInset;
    const Integer mx = wide ? w / 4 : 0, my = tall ? h / 4 : 0;
    if (direction == rdBoxWide || direction == rdBox) FillBand(dc, RECT{0, 0, w, h}, c1);
    const Integer qw = (w + 1) / 2, qh = (h + 1) / 2;
    const Integer steps = std::max(qw - mx, qh - my) + 1;
    const std::vector<TRampBand> bands = RampBands(steps, c2, c1, steps, RampMinBand(colourSteps, 256));
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        const Integer reach = band->Start + band->Length;
        FillBand(dc, RECT{std::max(qw - mx - reach, 0), std::max(qh - my - reach, 0), qw, qh}, band->Color);
    }
    StretchBlt(dc, w - 1, 0, -qw, qh, dc, 0, 0, qw, qh, SRCCOPY);
    StretchBlt(dc, 0, h - 1, qw, -qh, dc, 0, 0, qw, qh, SRCCOPY);
    StretchBlt(dc, w - 1, h - 1, -qw, -qh, dc, 0, 0, qw, qh, SRCCOPY);
}

}  // namespace

void PaintColorRamp(TCanvas* canvas,
                    const TRect& rect,
                    TBkRampDirection direction,
                    TColor colour1,
                    TColor colour2,
                    Integer colourSteps) {
    const Integer w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return;
    const TColor c1 = ColorToRGB(colour1), c2 = ColorToRGB(colour2);
    const Integer minBand = RampMinBand(colourSteps);
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(w, h);
    HDC dc = work.Canvas()->Handle();
    switch (direction) {
        case rdTopToBottom:
            LinearRamp(dc, w, h, true, false, c1, c2, minBand);
            break;
        case rdVerticalMirror:
            LinearRamp(dc, w, h, true, true, c1, c2, minBand);
            break;
        case rdLeftToRight:
            LinearRamp(dc, w, h, false, false, c1, c2, minBand);
            break;
        case rdHorizontalMirror:
            LinearRamp(dc, w, h, false, true, c1, c2, minBand);
            break;
        case rdDiagonal:
            DiagonalRamp(dc, w, h, false, c1, c2, minBand);
            break;
        case rdDiagonalMirrored:
            DiagonalRamp(dc, w, h, true, c1, c2, minBand);
            break;
        case rdBoxWide:
        case rdBoxTall:
        case rdBox:
        case rdBoxInset:
            BoxRamp(dc, w, h, direction, c1, c2, colourSteps);
            break;
    }
    canvas->Draw(rect.left, rect.top, &work);
}

void BlitGlyphTransparent(TCanvas* destCanvas,
                          TBitmap* glyph,
                          const TRect& destRect,
                          TColor transparentColor,
                          const TRect& sourceRect) {
    const Integer w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
    if (w <= 0 || h <= 0 || glyph->Empty()) return;
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(w, h);
    HDC workDC = work.Canvas()->Handle();
    StretchBlt(workDC, 0, 0, w, h, glyph->Canvas()->Handle(), sourceRect.left, sourceRect.top,
               sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top, SRCCOPY);

    // The mask: white where the work bitmap has the transparent colour, black elsewhere.
    HDC maskDC = CreateCompatibleDC(workDC);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    SetBkColor(workDC, static_cast<COLORREF>(ColorToRGB(transparentColor)));
    BitBlt(maskDC, 0, 0, w, h, workDC, 0, 0, SRCCOPY);

    // dest = ((dest xor glyph) and mask) xor glyph: the glyph where the mask is black, dest elsewhere.
    HDC dc = destCanvas->Handle();
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, destRect.left, destRect.top, w, h, workDC, 0, 0, SRCINVERT);
    BitBlt(dc, destRect.left, destRect.top, w, h, maskDC, 0, 0, SRCAND);
    BitBlt(dc, destRect.left, destRect.top, w, h, workDC, 0, 0, SRCINVERT);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

void CopyParentBackground(TWinControl* control, HDC dc, bool invalidateParent) {
    TWinControl* parent = control->Parent();
    if (!parent) return;
    const bool designing = control->InState(csDesigning);
    const int saved = SaveDC(dc);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    SetViewportOrgEx(dc, origin.x - control->Left(), origin.y - control->Top(), nullptr);
    const RECT client = parent->ClientRect();
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    try {
        parent->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(dc), 0);
        parent->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(dc), PRF_CLIENT);
    } catch (...) {
        RestoreDC(dc, saved);
        if (!designing) throw;
        return;
    }
    RestoreDC(dc, saved);
    if (invalidateParent && !parent->Is<TCustomControl>() && !parent->Is<TCustomForm>() && !designing)
        parent->Invalidate();
}
