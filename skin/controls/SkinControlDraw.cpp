// SkinControlDraw.cpp - elements, cells, captions and arrows for the control skins.
#include "skin/controls/SkinControlDraw.h"

#include <algorithm>

#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"

void DrawSkinElement(HDC dc, const TRect& rect, const TDataSkinObject& element, Integer frame, Integer frameCount) {
    if (IsInverted(rect)) return;
    auto bitmap =
        MakeSkinBitmap(rect, element.Bitmap.get(), element.Margins(), frame, frameCount, element.Tile == 1, false);
    if (element.Trans == 1)
        DrawTransparentBitmap(dc, rect, bitmap.get(), kSkinKeyColor);
    else
        BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SkinDC(bitmap.get()), 0, 0, SRCCOPY);
}

void DrawSkinCell(HDC dc, const TRect& rect, TBitmap* bitmap, Integer cell, Integer count) {
    StretchSkinImageFrame(dc, rect, bitmap, cell, count, true);
}

void DrawSkinCellOnCanvas(TCanvas* canvas, const TRect& rect, TBitmap* bitmap, Integer cell, Integer count) {
    DrawSkinCell(canvas->Handle(), rect, bitmap, cell, count);
}

void UseWindowFont(TCanvas* canvas, HWND wnd) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0));
    LOGFONTW log{};
    if (font && GetObjectW(font, sizeof(log), &log)) canvas->Font()->SetHandle(CreateFontIndirectW(&log));
}

namespace {

// Transparent text in the canvas's font, clBtnShadow when disabled.
HDC PrepareText(TCanvas* canvas, bool enabled) {
    canvas->Brush()->SetStyle(bsClear);
    if (!enabled) canvas->Font()->SetColor(clBtnShadow);
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    return dc;
}

}  // namespace

void DrawSkinCaption(TCanvas* canvas, const TRect& rect, const WideString& text, UINT alignment, bool enabled) {
    canvas->Font()->SetStyle(0);
    HDC dc = PrepareText(canvas, enabled);
    TRect r = rect;
    DrawSkinText(dc, text, r, DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | alignment);
    const Integer w = RectWidth(r), h = RectHeight(r);
    if (alignment & DT_CENTER) {
        r.left = rect.left + (RectWidth(rect) - w) / 2;
        r.right = r.left + w;
    } else {
        r.left = rect.left;
        r.right = rect.right;
    }
    r.top = rect.top + (RectHeight(rect) - h) / 2 - 1;
    r.bottom = r.top + h;
    DrawSkinText(dc, text, r, DT_EXPANDTABS | alignment);
}

void DrawIconAndCaption(TCanvas* canvas,
                        const TRect& rect,
                        TSkinTextAlign alignment,
                        const WideString& text,
                        Integer imageIndex,
                        HIMAGELIST images,
                        bool enabled) {
    HDC dc = PrepareText(canvas, enabled);
    constexpr UINT kFlags = DT_SINGLELINE | DT_EXPANDTABS | DT_END_ELLIPSIS;
    int iconW = 0, iconH = 0;
    if (images) ImageList_GetIconSize(images, &iconW, &iconH);
    const bool withIcon = images && imageIndex != -1 && iconW < RectWidth(rect);
    const Integer iconWidth = withIcon ? iconW + 1 : 0;
    TRect measured{0, 0, RectWidth(rect), RectHeight(rect)};
    DrawSkinText(dc, text, measured, kFlags | DT_CALCRECT | DT_NOCLIP);
    const Integer block = iconWidth + RectWidth(measured);
    Integer x = rect.left + 2;
    if (alignment == staCenter) x = rect.left + (RectWidth(rect) - block) / 2;
    if (alignment == staRight) x = rect.right - 2 - block;
    x = std::max<Integer>(x, rect.left + 2);
    if (withIcon) {
        const Integer y = rect.top + (RectHeight(rect) - iconH) / 2;
        ImageList_Draw(images, imageIndex, dc, x, y, ILD_TRANSPARENT);
    }
    const Integer h = RectHeight(measured);
    TRect r{x + iconWidth, rect.top + (RectHeight(rect) - h) / 2, x + block, 0};
    r.bottom = r.top + h;
    IntersectRect(&r, &r, &rect);
    DrawSkinText(dc, text, r, kFlags);
}

void DrawSkinTabText(TCanvas* canvas, const TRect& rect, const WideString& text, UINT alignment, bool enabled) {
    HDC dc = PrepareText(canvas, enabled);
    constexpr UINT kFlags = DT_EXPANDTABS | DT_SINGLELINE;
    TRect measured = rect;
    DrawSkinText(dc, text, measured, kFlags | DT_CALCRECT | DT_NOCLIP | alignment);
    const Integer w = RectWidth(measured), h = RectHeight(measured);
    TRect r{rect.left + (RectWidth(rect) - w) / 2, rect.top + (RectHeight(rect) - h) / 2, 0, 0};
    r.right = r.left + w;
    r.bottom = r.top + h;
    DrawSkinText(dc, text, r, kFlags | alignment);
}

void DrawArrowLines(TCanvas* canvas, Integer x, Integer y, TArrowDirection direction) {
    if (direction == adUp || direction == adDown) {
        // A one-pixel tip, then rows two, three and four pixels wide on each side, away from the tip.
        const Integer step = direction == adUp ? 1 : -1;
        canvas->MoveTo(x, y);
        canvas->LineTo(x + 1, y);
        for (Integer row = 1; row < 4; ++row) {
            canvas->MoveTo(x - row, y + step * row);
            canvas->LineTo(x + row + 1, y + step * row);
        }
        return;
    }
    // A triangle outline two pixels wide and four high, its point at (x, y).
    const Integer back = direction == adLeft ? x + 2 : x - 2;
    canvas->MoveTo(x, y);
    canvas->LineTo(back, y - 2);
    canvas->LineTo(back, y + 2);
    canvas->LineTo(x, y);
    canvas->LineTo(x, y + 1);
}
