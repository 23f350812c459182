// GridDrawingGx.cpp - cell text, turned text, shortened text, clipped images, the shared text bitmap.
#include "dbgrid/grid/GridDrawingGx.h"

#include <algorithm>

#include "platform/ui/Bitmap.h"
#include "platform/ui/WinText.h"

namespace {

TBitmap* gTextBitmap = nullptr;
Integer gTextBitmapUses = 0;

constexpr UINT kAlignFlags[3] = {DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX, DT_RIGHT | DT_EXPANDTABS | DT_NOPREFIX,
                                 DT_CENTER | DT_EXPANDTABS | DT_NOPREFIX};

// Whether the brush colour is one the device shows solid.
bool SolidBrush(TCanvas* canvas) {
    const COLORREF color = ColorToRGB(canvas->Brush()->Color());
    return GetNearestColor(canvas->Handle(), color) == color;
}

void DrawBoxed(TCanvas* canvas, RECT rect, bool rightToLeftReading, Integer rightMargin, Integer leftMargin,
               bool endEllipsis, bool wordWrap, Integer layout, Integer alignment, const String& text,
               Integer verticalMargin, Integer horizontalMargin) {
    UINT format = kAlignFlags[std::clamp<Integer>(alignment, 0, 2)];
    if (rightToLeftReading) format |= DT_RTLREADING;
    if (wordWrap) format |= DT_WORDBREAK;
    if (endEllipsis) format |= DT_END_ELLIPSIS;
    DRAWTEXTPARAMS params{};
    params.cbSize = sizeof(params);
    params.iLeftMargin = leftMargin;
    params.iRightMargin = rightMargin;
    InflateRect(&rect, -horizontalMargin, -verticalMargin);
    std::wstring wide = ToWin(text);
    if (layout != 0) {
        RECT measure = rect;
        DrawTextExW(canvas->Handle(), wide.data(), Integer(wide.size()), &measure, format | DT_CALCRECT, &params);
        const Integer height = measure.bottom - measure.top;
        if (layout == 1)
            rect.top += std::max<Integer>(0, (rect.bottom - rect.top - height) / 2);
        else
            rect.top = std::max<Integer>(rect.top, rect.bottom - height);
    }
    if (horizontalMargin > 0) ++rect.bottom;
    DrawTextExW(canvas->Handle(), wide.data(), Integer(wide.size()), &rect, format, &params);
}

}  // namespace

void AcquireTextBitmap() {
    if (gTextBitmapUses++ == 0) gTextBitmap = new TBitmap();
}

void ReleaseTextBitmap() {
    if (gTextBitmapUses > 0 && --gTextBitmapUses == 0) {
        delete gTextBitmap;
        gTextBitmap = nullptr;
    }
}

String ShortenTextToWidth(const String& text, TCanvas* canvas, Integer width) {
    if (canvas->TextWidth(text) <= width) return text;
    String shortened = text;
    for (Integer i = 1; i <= Integer(text.size()); ++i) {
        shortened = text.substr(0, size_t(std::max<Integer>(0, Integer(text.size()) - i - 1))) + "...";
        if (canvas->TextWidth(shortened) <= width) break;
    }
    return shortened;
}

void DrawCellText(TCanvas* canvas, RECT rect, bool fill, bool rightToLeftReading, Integer rightMargin,
                  Integer leftMargin, bool endEllipsis, bool wordWrap, Integer layout, Integer alignment,
                  const String& text, Integer verticalMargin, Integer horizontalMargin) {
    if (fill && gTextBitmap && !SolidBrush(canvas)) {
        // A dithered colour under the text would break it up: draw on the solid bitmap, then copy.
        const Integer w = rect.right - rect.left, h = rect.bottom - rect.top;
        if (gTextBitmap->Width() < w || gTextBitmap->Height() < h)
            gTextBitmap->SetSize(std::max(gTextBitmap->Width(), w), std::max(gTextBitmap->Height(), h));
        TCanvas* target = gTextBitmap->Canvas();
        target->Font()->Assign(canvas->Font());
        target->Brush()->Assign(canvas->Brush());
        target->FillRect(RECT{0, 0, w, h});
        SetBkMode(target->Handle(), TRANSPARENT);
        DrawBoxed(target, RECT{0, 0, w, h}, rightToLeftReading, rightMargin, leftMargin, endEllipsis, wordWrap, layout,
                  alignment, text, verticalMargin, horizontalMargin);
        BitBlt(canvas->Handle(), rect.left, rect.top, w, h, target->Handle(), 0, 0, SRCCOPY);
        return;
    }
    if (wordWrap) {
        if (fill) canvas->FillRect(rect);
        const TBrushStyle style = canvas->Brush()->Style();
        SetBkMode(canvas->Handle(), TRANSPARENT);
        DrawBoxed(canvas, rect, rightToLeftReading, rightMargin, leftMargin, endEllipsis, wordWrap, layout, alignment,
                  text, verticalMargin, horizontalMargin);
        canvas->Brush()->SetStyle(style);
        return;
    }
    String shown = text;
    if (endEllipsis) shown = ShortenTextToWidth(text, canvas, rect.right - rect.left - horizontalMargin);
    const SIZE extent = canvas->TextExtent(shown);
    Integer width = extent.cx;
    if (alignment != taLeftGx && (canvas->Font()->Style() & (FontStyle(fsBold) | FontStyle(fsItalic)))) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas->Handle(), &metrics);
        width += metrics.tmOverhang;
    }
    Integer x = rect.left + horizontalMargin;
    if (alignment == taRightGx) x = rect.right - width - 3;
    if (alignment == taCenterGx) x = rect.right <= rect.left ? 0 : rect.left + (rect.right - rect.left) / 2 - width / 2;
    Integer y = rect.top + verticalMargin;
    if (extent.cy < rect.bottom - rect.top - verticalMargin) {
        if (layout == 1) y = (rect.top + rect.bottom - extent.cy) / 2;
        if (layout == 2) y = rect.bottom - extent.cy;
    }
    if (fill) {
        canvas->TextRect(rect, x, y, shown);
        return;
    }
    const Integer saved = SaveDC(canvas->Handle());
    IntersectClipRect(canvas->Handle(), rect.left, rect.top, rect.right, rect.bottom);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    canvas->TextOut(x, y, shown);
    RestoreDC(canvas->Handle(), saved);
    canvas->Refresh();
}

HFONT CreateRotatedFont(TFont* font) {
    LOGFONTW log{};
    log.lfHeight = font->Height();
    log.lfEscapement = log.lfOrientation = 900;
    log.lfWeight = (font->Style() & FontStyle(fsBold)) ? 700 : 400;
    log.lfItalic = (font->Style() & FontStyle(fsItalic)) ? 1 : 0;
    log.lfUnderline = (font->Style() & FontStyle(fsUnderline)) ? 1 : 0;
    log.lfStrikeOut = (font->Style() & FontStyle(fsStrikeOut)) ? 1 : 0;
    log.lfCharSet = font->Charset();
    log.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfPitchAndFamily = font->Pitch() == fpVariable ? VARIABLE_PITCH : font->Pitch() == fpFixed ? FIXED_PITCH : 0;
    const std::wstring face = ToWin(font->Name() == "Default" ? String("MS Sans Serif") : font->Name());
    wcsncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&log);
}

Integer DrawCellTextVertical(TCanvas* canvas, RECT rect, bool fill, bool measureOnly, bool endEllipsis,
                             Integer layout, Integer alignment, const String& text, Integer verticalMargin,
                             Integer horizontalMargin) {
    HDC dc = canvas->Handle();
    HFONT rotated = CreateRotatedFont(canvas->Font());
    HGDIOBJ old = SelectObject(dc, rotated);
    const std::wstring wide = ToWin(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), Integer(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const Integer length = extent.cx + ((metrics.tmItalic && (metrics.tmPitchAndFamily & TMPF_TRUETYPE))
                                            ? metrics.tmHeight / 4
                                            : 0);
    if (!measureOnly) {
        const Integer height = metrics.tmHeight;
        Integer x = rect.left + horizontalMargin;
        if (alignment == taRightGx) x = rect.right - height;
        if (alignment == taCenterGx) x = (rect.left + rect.right - height) / 2;
        Integer y = (rect.top + rect.bottom + length) / 2;
        if (layout == 0) y = rect.bottom - verticalMargin;
        if (layout == 2) y = rect.top + length + verticalMargin;
        if (fill) {
            HBRUSH brush = CreateSolidBrush(ColorToRGB(canvas->Brush()->Color()));
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        }
        const Integer saved = SaveDC(dc);
        IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(canvas->Font()->Color()));
        ExtTextOutW(dc, x, y, 0, nullptr, wide.c_str(), UINT(wide.size()), nullptr);
        RestoreDC(dc, saved);
    }
    SelectObject(dc, old);
    DeleteObject(rotated);
    canvas->Refresh();
    return length;
}

void DrawImageClipped(TCustomImageList* images, TCanvas* canvas, Integer alignment, Integer offset,
                      Integer imageIndex, const RECT& rect) {
    if (!images || imageIndex < 0 || imageIndex >= images->Count()) return;
    const Integer w = images->Width(), h = images->Height();
    Integer x = rect.left + offset;
    if (alignment == taRightGx) x = rect.right - w + offset;
    if (alignment == taCenterGx) x = (rect.left + rect.right - w) / 2 + offset;
    const Integer y = (rect.top + rect.bottom - h) / 2;
    const bool inside = x >= rect.left && y >= rect.top && x + w <= rect.right && y + h <= rect.bottom;
    if (inside) return images->Draw(canvas, x, y, imageIndex);
    HDC dc = canvas->Handle();
    const Integer saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    images->Draw(canvas, x, y, imageIndex);
    RestoreDC(dc, saved);
}
