// kvLookAndFeelPainters.cpp - the base painter's buttons, frames, arrows, expanders and check boxes, its
// palette, and the helpers the painters share.
#include "editors/kvLookAndFeelPainters.h"

#include <algorithm>

namespace {

// Half of v rounded away from zero, as MulDiv(v, 1, 2) rounds.
Integer RoundedHalf(Integer v) { return MulDiv(v, 1, 2); }

std::vector<TPoint> Triangle(const TPoint points[3]) { return {points[0], points[1], points[2]}; }

void FillPolygon(TkvCanvas* canvas, const TPoint points[3], TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    canvas->Pen()->SetColor(color);
    canvas->Polygon(Triangle(points));
}

}  // namespace

TkvLookAndFeelKind PainterStyleToKind(TkvPainterStyle style) {
    switch (style) {
        case psFlat: return lfFlat;
        case psUltraFlat: return lfUltraFlat;
        case psOffice11: return lfOffice11;
        default: return lfStandard;
    }
}

Cardinal PainterTextFlags(const TkvPainterText& text) {
    static const Cardinal kHorz[] = {kvtfLeft, kvtfRight, kvtfCenterX};
    static const Cardinal kVert[] = {kvtfTop, kvtfBottom, kvtfCenterY};
    return kHorz[text.HorzAlign] | kVert[text.VertAlign] | (text.MultiLine ? kvtfWordBreak : kvtfSingleLine) |
           (text.ShowEndEllipsis ? Cardinal(kvtfEndEllipsis) : 0u);
}

HX_CLASS_IMPL(TkvCustomLookAndFeelPainter)

const TkvCustomLookAndFeelPainter* TkvCustomLookAndFeelPainter::Instance() {
    static const TkvCustomLookAndFeelPainter instance;
    return &instance;
}

void TkvCustomLookAndFeelPainter::CalcArrowPoints(TRect r, TkvArrowDirection direction, bool proportional,
                                                  TPoint points[3]) {
    if (proportional) {
        const Integer d = RectWidth(r) - RectHeight(r);
        if (d > 0)
            InflateRect(&r, (-d) / 2, 0);
        else
            InflateRect(&r, 0, d / 2);
    }
    const Integer w = RectWidth(r), h = RectHeight(r);
    Integer x, y;
    if (direction == arUp || direction == arDown) {
        x = (w - 1) / 2;
        if (x % 2 == 0) ++x;
        y = x / 2 + 1;
    } else {
        y = (h - 1) / 2;
        if (y % 2 == 0) ++y;
        x = y / 2 + 1;
    }
    const Integer l = r.left, t = r.top, rt = r.right, b = r.bottom;
    switch (direction) {
        case arUp:
            points[0] = {(l + rt - 1) / 2, RoundedHalf(t + b - y)};
            points[1] = {(l + rt - x) / 2, points[0].y + y - 1};
            points[2] = {points[1].x + x - 1, points[1].y};
            break;
        case arDown:
            points[0] = {(l + rt - x) / 2, RoundedHalf(t + b - y)};
            points[1] = {points[0].x + x - 1, points[0].y};
            points[2] = {(l + rt - 1) / 2, points[0].y + y - 1};
            break;
        case arLeft:
            points[0] = {(l + rt - x) / 2, (t + b) / 2};
            points[1] = {points[0].x + x - 1, RoundedHalf(t + b - y)};
            points[2] = {points[1].x, points[1].y + y - 1};
            break;
        case arRight:
            points[0] = {(l + rt - x) / 2, RoundedHalf(t + b - y)};
            points[1] = {points[0].x, points[0].y + y - 1};
            points[2] = {points[0].x + x - 1, (t + b) / 2};
            break;
    }
}

void TkvCustomLookAndFeelPainter::PaintArrowGlyph(TkvCanvas* canvas, const TRect& r, TColor color) const {
    Integer x = RectWidth(r) / 2;
    if (x % 2 == 0) ++x;
    const Integer y = x / 2 + 1;
    TPoint points[3];
    points[0] = {(r.left + r.right - x) / 2, RoundedHalf(r.top + r.bottom - y)};
    points[1] = {points[0].x + x - 1, points[0].y};
    points[2] = {points[0].x + x / 2, points[0].y + y - 1};
    FillPolygon(canvas, points, color);
}

void TkvCustomLookAndFeelPainter::PaintCellContent(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                                   TkvButtonState, const TkvPainterText& text, TColor bkColor,
                                                   const TkvDrawBackgroundEvent& onDrawBackground, bool) const {
    if (!onDrawBackground || !onDrawBackground(canvas, bounds)) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->SetBrushColor(bkColor);
        canvas->FillRect(bounds);
    }
    PaintHeaderText(canvas, textBounds, text);
}

void TkvCustomLookAndFeelPainter::PaintHeaderText(TkvCanvas* canvas, const TRect& r, const TkvPainterText& text) const {
    if (!text.Text) return;
    canvas->Brush()->SetStyle(bsClear);
    if (text.Font) canvas->SetFont(text.Font);
    canvas->Font()->SetColor(text.TextColor);
    canvas->DrawTextInRect(*text.Text, r, PainterTextFlags(text), true);
    canvas->Brush()->SetStyle(bsSolid);
}

TRect TkvCustomLookAndFeelPainter::GetFooterCellContentBounds(const TRect& r) const {
    return InflatedRect(r, -FooterCellBorderWidth(), -FooterCellBorderWidth());
}

TRect TkvCustomLookAndFeelPainter::GetFooterCellTextBounds(const TRect& r) const {
    return InflatedRect(GetFooterCellContentBounds(r), -2, -2);
}

TColor TkvCustomLookAndFeelPainter::PaletteColor(Integer index) const {
    static const TColor kColors[47] = {
        TColor(0xF0FBFF), clWindowText, TColor(0xF0FBFF), clWindowText, clBtnShadow, clWindowText, clWindowText,
        clWindowText, clWindow, clWindow, clWindow, clWindowText, clWindow, clWindowText, clBtnShadow,
        clBtnHighlight, clBtnText, clBtnFace, clBtnText, clBtnShadow, clBtnFace, clBtnText, clBtnShadow, clBtnFace,
        clBtnFace, clBtnText, clBtnShadow, clBtnFace, clBtnFace, clBtnText, clBlue, clBtnShadow /* = 20 */,
        clBtnFace, clHighlight, clHighlightText, clWindow, clWindowText, clRed, clBtnFace, TColor(0xD5FFFF),
        clWindowText, clHighlight, clHighlightText, clBtnFace, clBtnFace, clBtnText, clBtnFace};
    if (index == 32) return PaletteColor(20);
    return index >= 1 && index <= 47 ? kColors[index - 1] : clNone;
}

void TkvCustomLookAndFeelPainter::PaintArrow(TkvCanvas* canvas, const TRect& r, TkvArrowDirection direction,
                                             TColor color) const {
    TPoint points[3];
    CalcArrowPoints(r, direction, true, points);
    FillPolygon(canvas, points, color);
}

void TkvCustomLookAndFeelPainter::PaintArrowButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                                   TkvArrowDirection direction, bool paintFace) const {
    TPoint points[3];
    CalcArrowPoints(r, direction, false, points);
    canvas->Brush()->SetStyle(bsSolid);
    if (paintFace) {
        PaintButtonFace(canvas, r, state);
    } else {
        canvas->SetBrushColor(ButtonFaceColor(state));
        canvas->FillRect(r);
    }
    FillPolygon(canvas, points, ButtonGlyphColor(state));
}

void TkvCustomLookAndFeelPainter::PaintButtonFace(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(ButtonFaceColor(state));
    canvas->FillRect(r);
    PaintButtonFrame(canvas, r, state);
}

void TkvCustomLookAndFeelPainter::PaintButtonSymbolArrow(TkvCanvas* canvas, const TRect& bounds, TkvButtonState state,
                                                         TkvArrowDirection direction) const {
    TRect r = bounds;
    if (state == kvbsPressed) r = OffsetRectBy(r, ButtonPressedShift(), ButtonPressedShift());
    TPoint points[3];
    CalcArrowPoints(r, direction, true, points);
    if (state != kvbsDisabled) return FillPolygon(canvas, points, ButtonGlyphColor(state));
    TPoint shifted[3] = {{points[0].x + 1, points[0].y + 1}, {points[1].x + 1, points[1].y + 1},
                         {points[2].x + 1, points[2].y + 1}};
    FillPolygon(canvas, shifted, clBtnHighlight);
    FillPolygon(canvas, points, clBtnShadow);
}

TRect TkvCustomLookAndFeelPainter::ButtonFocusArea(TkvCanvas*, const TRect& r) const {
    TRect area = InflatedRect(r, -4, -4);
    return IsRectEmptyEx(area) ? r : area;
}

TRect TkvCustomLookAndFeelPainter::ButtonGroupFrameWidths(Integer, Integer) const {
    const Integer w = ButtonFrameWidth(kvbsNormal);
    return TRect{w, w, w, w};
}

TColor TkvCustomLookAndFeelPainter::ButtonGlyphColor(TkvButtonState state) const {
    return state == kvbsDisabled ? clBtnShadow : clBtnText;
}

void TkvCustomLookAndFeelPainter::PaintPushButton(TkvCanvas* canvas, const TRect& bounds, const String& caption,
                                                  TkvButtonState state, bool drawFrame, TColor bkColor,
                                                  TColor textColor) const {
    TRect r = bounds;
    if (drawFrame) {
        PaintButtonFrame(canvas, r, state);
        r = InflatedRect(r, -ButtonFrameWidth(state), -ButtonFrameWidth(state));
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(bkColor == clDefault ? ButtonFaceColor(state) : bkColor);
    canvas->FillRect(r);
    canvas->Font()->SetColor(textColor == clDefault ? ButtonGlyphColor(state) : textColor);
    canvas->Brush()->SetStyle(bsClear);
    if (RectHeight(r) % 2 != 0) --r.bottom;
    if (RectHeight(r) < 18) --r.top;
    if (state == kvbsPressed) r = OffsetRectBy(r, ButtonPressedShift(), ButtonPressedShift());
    if (!caption.empty())
        canvas->DrawTextInRect(caption, r, kvtfCenterX | kvtfCenterY | kvtfSingleLine | kvtfShowPrefix,
                               state != kvbsDisabled);
    canvas->Brush()->SetStyle(bsSolid);
}

void TkvCustomLookAndFeelPainter::PaintGroupButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, Integer,
                                                   Integer, TColor) const {
    PaintPushButton(canvas, r, String(), state, true, clDefault, clDefault);
}

void TkvCustomLookAndFeelPainter::PaintExpandMark(TkvCanvas* canvas, const TRect& r, TColor color, bool expanded) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    const Integer xm = (r.left + r.right) / 2, ym = (r.top + r.bottom) / 2, h = (RectWidth(r) - 4) / 2;
    canvas->FillRect({xm - h, ym, xm + h + 1, ym + 1});
    if (!expanded) canvas->FillRect({xm, ym - h, xm + 1, ym + h + 1});
}

void TkvCustomLookAndFeelPainter::PaintGroupExpandButton(TkvCanvas* canvas, const TRect& r, bool expanded,
                                                         TkvButtonState state) const {
    PaintPushButton(canvas, r, String(), state, true, clDefault, clDefault);
    canvas->Pen()->SetColor(ButtonGlyphColor(state));
    const Integer s = 3, x0 = (r.left + r.right - 7) / 2, y0 = (r.top + r.bottom - 8) / 2;
    const Integer t = expanded ? s : 0, dir = expanded ? 1 : -1;
    const Integer o = expanded ? RectWidth(r) % 2 : 1 - RectWidth(r) % 2;
    for (Integer y : {y0, y0 + 1, y0 + 4, y0 + 5}) {
        canvas->MoveTo(x0 + o, y + t - dir * o);
        canvas->LineTo(x0 + s, y + t - dir * s);
        canvas->LineTo(x0 + 2 * s + 1 - o, y + t + dir * (1 - o));
    }
}

void TkvCustomLookAndFeelPainter::PaintSmallExpander(TkvCanvas* canvas, const TRect& r, bool expanded,
                                                     TColor frameColor, TColor bkColor) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(frameColor);
    canvas->FrameRect(r, clDefault);
    if (bkColor != clDefault) {
        canvas->SetBrushColor(bkColor);
        canvas->FillRect(InflatedRect(r, -1, -1));
    }
    PaintExpandMark(canvas, r, clBtnText, expanded);
}

TColor TkvCustomLookAndFeelPainter::CheckFaceColor(TkvButtonState state) const {
    return state == kvbsPressed || state == kvbsDisabled ? clBtnFace : clWindow;
}

void TkvCustomLookAndFeelPainter::PaintTick(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool checked,
                                            TColor color) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(CheckFaceColor(state));
    canvas->FillRect(r);
    if (!checked) return;
    const Integer x = RectWidth(r) - 2, y = RectHeight(r) - 4, xm = (r.left + r.right) / 2 - 1;
    canvas->Pen()->SetColor(color);
    for (Integer d = 0; d < 3; ++d) {
        const Integer row = (r.top + r.bottom + y) / 2 - 2 + d;
        canvas->MoveTo(xm - (x / 2 - 1), row - y / 2);
        canvas->LineTo(xm, row);
        canvas->LineTo(xm + x / 2 + 2, row - y);
    }
}

void TkvCustomLookAndFeelPainter::PaintCheckGlyph(TkvCanvas* canvas, const TRect& bounds, TkvButtonState state,
                                                  bool checked) const {
    PaintCheckFrame(canvas, bounds, state);
    const TRect r = InflatedRect(bounds, -CheckFrameWidth(), -CheckFrameWidth());
    PaintTick(canvas, r, state, checked, state == kvbsDisabled ? clGrayText : clBtnText);
}

void TkvCustomLookAndFeelPainter::PaintRadioGlyph(TkvCanvas* canvas, Integer x, Integer y, TkvButtonState state,
                                                  bool checked, bool focused, TColor bkColor, bool selected) const {
    DrawRadioImage(canvas, x, y, state, checked, focused, bkColor, selected, PainterStyleToKind(GetPainterStyle()));
}

void TkvCustomLookAndFeelPainter::PaintCloseCross(TkvCanvas* canvas, const TRect& r, TColor color,
                                                  TkvButtonState state) const {
    Integer size = CloseButtonSize().x / 2;
    if (size % 2 == 0) --size;
    Integer x = (r.left + r.right - size) / 2, y = (r.top + r.bottom - size) / 2;
    if (state == kvbsPressed) ++x, ++y;
    canvas->Pen()->SetColor(color);
    for (Integer pass = 0; pass < 2; ++pass, ++x) {
        canvas->MoveTo(x, y);
        canvas->LineTo(x + size, y + size);
        canvas->MoveTo(x, y + size - 1);
        canvas->LineTo(x + size, y - 1);
    }
}
