// kvEditButtonPainting.cpp - frames and contents of edit buttons, and the shared button geometry.
#include "editors/kvEditButtonPainting.h"

#include <algorithm>

#include "editors/kvEditPainting.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/ImgList.h"

namespace {

// Left plus right, and top plus bottom, content margins by button style.
constexpr Integer kHorzMargins[] = {2, 4, 3, 3, 2, 2, 2};
constexpr Integer kVertMargins[] = {0, 4, 2, 2, 2, 2, 2};
// Theme state by paint state (disabled, normal, pressed, hot).
constexpr Integer kNativeStates[] = {4, 1, 3, 2};
constexpr TColor kHotFlatFaces[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow};
constexpr Cardinal kCaptionFlags = kvtfCenterX | kvtfCenterY | kvtfSingleLine | kvtfShowPrefix | kvtfEndEllipsis;

Integer ButtonThemeClass(const TkvEditButtonViewInfo* button) { return button->SingleDropDown ? tcComboBox : tcButton; }

// The content rectangle of part 1, state 1 of a theme class within (0, 0, 100, 100).
TRect ThemeContentIn100(Integer themeClass) {
    RECT content{0, 0, 100, 100};
    if (HTHEME theme = GetThemeHandle(themeClass))
        kwtheme::GetThemeBackgroundContentRect(theme, nullptr, 1, 1, RECT{0, 0, 100, 100}, content);
    return content;
}

void FillLine(TkvCanvas* canvas, TPoint from, TPoint to, TColor color) {
    DrawPolylineWithColor(canvas, {from, to}, 1, color, true);
}

void LeftColumn(TkvCanvas* canvas, TRect& r, TColor color) {
    FillLine(canvas, {r.left, r.top}, {r.left, r.bottom - 1}, color);
    ++r.left;
}

void RightColumn(TkvCanvas* canvas, TRect& r, TColor color) {
    FillLine(canvas, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, color);
    --r.right;
}

void PaintHotFlatFrame(TkvCanvas* canvas, const TkvEditButtonViewInfo* button, TRect& r) {
    const bool fullFrame = button->LeftAlignment ? button->Rightmost : button->Leftmost;
    if (fullFrame) {
        canvas->FrameRect(r, clBtnShadow);
    } else if (button->LeftAlignment) {
        DrawPolylineWithColor(canvas, {{r.right - 1, r.top}, {r.left, r.top}, {r.left, r.bottom - 1},
                                       {r.right - 1, r.bottom - 1}}, 3, clBtnShadow, true);
        ++r.right;
    } else {
        DrawPolylineWithColor(canvas, {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                                       {r.left, r.bottom - 1}}, 3, clBtnShadow, true);
        --r.left;
    }
    r = InflatedRect(r, -1, -1);
}

// Ultra-flat and Office 2003 frames; answers the face colour.
TColor PaintUltraFlatFrame(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, const TkvEditButtonViewInfo* button,
                           TRect& r) {
    const bool office = button->Style == btsOffice11;
    const bool active = button->State == kvbsPressedState || button->State == kvbsHotState;
    TColor face;
    if (button->Transparent)
        face = button->BackgroundColor;
    else if (button->State == kvbsDisabledState)
        face = clBtnFace;
    else if (!active)
        face = office ? Office11Colors().BackgroundColor : clBtnFace;
    else
        face = GetFlatButtonHighlightColor(button->State == kvbsPressedState, office);
    const TColor edge = GetHotBorderColor(office);
    if (!active || button->IsInplace) {
        if (active)
            canvas->FrameRect(r, edge);
        else if (!viewInfo->Transparent)
            canvas->FrameRect(r, button->BackgroundColor);
        r = InflatedRect(r, -1, -1);
        return face;
    }
    const TRect border = viewInfo->BorderRect;
    if (button->LeftAlignment) {
        LeftColumn(canvas, r, button->Leftmost ? face : edge);
        RightColumn(canvas, r, r.right == border.right ? face : edge);
    } else {
        RightColumn(canvas, r, button->Rightmost ? face : edge);
        LeftColumn(canvas, r, r.left == border.left ? face : edge);
    }
    FillLine(canvas, {r.left, r.top}, {r.right - 1, r.top}, face);
    FillLine(canvas, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, face);
    ++r.top;
    --r.bottom;
    return face;
}

void PaintThemedButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index, const TRect& bounds) {
    TkvEditButtonViewInfo* button = viewInfo->Button(index);
    HTHEME theme = GetThemeHandle(ButtonThemeClass(button));
    if (!theme) return;
    kwtheme::DrawThemeBackground(theme, canvas->Handle(), 1, button->NativeState, bounds);
    if (button->SingleDropDown) return;  // the theme draws the arrow
    RECT content = bounds;
    kwtheme::GetThemeBackgroundContentRect(theme, canvas->Handle(), 1, button->NativeState, bounds, content);
    viewInfo->DrawButtonContent(canvas, index, content, clBtnText, 0);
}

// Widens one extent of r to the button's: an even difference splits equally (a pressed button moves one
// further), an odd one puts the larger half first unless pressed.
void WidenToButton(LONG& low, LONG& high, Integer wanted, bool pressed) {
    const Integer d = wanted - (high - low);
    const Integer half = d / 2, rest = d - half;
    if (d % 2 == 0) {
        low -= half;
        high += half;
        if (pressed) ++low, ++high;
    } else if (pressed) {
        low -= half;
        high += rest;
    } else {
        low -= rest;
        high += half;
    }
}

void DrawDownArrowContent(TkvCanvas* canvas, const TkvEditButtonViewInfo* button, const TRect& r, TColor color) {
    const bool pressed = button->State == kvbsPressedState;
    const bool hotFlatUnthemed = button->Style == btsHotFlat && button->NativePart == 0;
    Integer width = RectWidth(button->Bounds);
    if (hotFlatUnthemed && button->Rightmost) --width;
    if (hotFlatUnthemed && button->Leftmost) --width;
    TRect a = r;
    WidenToButton(a.left, a.right, width, pressed);
    if (button->IsInplace) WidenToButton(a.top, a.bottom, RectHeight(button->Bounds), false);
    if (pressed) a = OffsetRectBy(a, 0, 1);
    const TkvCustomLookAndFeelPainter* painter = TkvCustomLookAndFeelPainter::Instance();
    if (button->State != kvbsDisabledState) return painter->PaintArrow(canvas, a, arDown, color);
    painter->PaintArrow(canvas, OffsetRectBy(a, 1, 1), arDown, clBtnHighlight);
    painter->PaintArrow(canvas, a, arDown, clBtnShadow);
}

void DrawEllipsisContent(TkvCanvas* canvas, const TkvEditButtonViewInfo* button, const TRect& r, TColor color) {
    const Integer s = RectWidth(r) < 12 ? 1 : 2;
    const TPoint at = CenterSizeInRect(r, {3 * s + 4, s}, button->State == kvbsPressedState);
    auto dots = [&](Integer x, Integer y, TColor dotColor) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->SetBrushColor(dotColor);
        for (Integer i = 0; i < 3; ++i) canvas->FillRect({x + i * (s + 2), y, x + i * (s + 2) + s, y + s});
    };
    if (button->State != kvbsDisabledState) return dots(at.x, at.y, color);
    dots(at.x + 1, at.y + 1, clBtnHighlight);
    dots(at.x, at.y, clBtnShadow);
}

void DrawGlyphContent(TkvCanvas* canvas, const TkvEditButtonViewInfo* button, const TRect& r, TColor background) {
    TBitmap* glyph = button->Glyph;
    if (!IsGlyphUsable(glyph)) return;
    const TSize size{std::min(glyph->Width(), RectWidth(r)), std::min(glyph->Height(), RectHeight(r))};
    const TPoint at = CenterSizeInRect(r, size, button->State == kvbsPressedState);
    const TRect g{at.x, at.y, std::min(at.x + glyph->Width(), r.right), std::min(at.y + glyph->Height(), r.bottom)};
    const bool enabled = button->State != kvbsDisabledState;
    if (button->NativeState == 0) {
        FillFrameBetweenRects(canvas, r, g, GetSolidBrush(background));
        return DrawGlyph(canvas, at.x, at.y, glyph, enabled, background);
    }
    // The themed face under the glyph, so that its transparent pixels show the button.
    TBitmap face;
    face.SetSize(RectWidth(g), RectHeight(g));
    if (HTHEME theme = GetThemeHandle(ButtonThemeClass(button)))
        kwtheme::DrawThemeBackground(theme, face.Canvas()->Handle(), 1, button->NativeState,
                                     OffsetRectBy(button->Bounds, -at.x, -at.y));
    DrawGlyph(canvas, at.x, at.y, glyph, enabled, clNone, &face);
}

void DrawCaptionContent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, const TkvEditButtonViewInfo* button,
                        const TRect& r, TColor contentColor) {
    canvas->Brush()->SetStyle(bsClear);
    if (viewInfo->Font) canvas->SetFont(viewInfo->Font);
    const bool active = button->State == kvbsPressedState || button->State == kvbsHotState;
    TColor color = button->TextColor;
    if (button->Style == btsHotFlat && active)
        color = contentColor;
    else if (button->TextColor == clDefault)
        color = viewInfo->TextColor;
    TRect t{r.left + 1, r.top + (button->IsInplace ? -1 : 1), r.right - 1, r.bottom - 1};
    if (button->State == kvbsDisabledState) {
        canvas->Font()->SetColor(clBtnHighlight);
        canvas->DrawTextInRect(button->Caption, OffsetRectBy(t, 1, 1), kCaptionFlags);
        color = clBtnShadow;
    } else if (button->State == kvbsPressedState) {
        t = OffsetRectBy(t, 1, 1);
    }
    canvas->Font()->SetColor(color);
    canvas->DrawTextInRect(button->Caption, t, kCaptionFlags);
    canvas->Brush()->SetStyle(bsSolid);
}

}  // namespace

void PaintEditButtonWithStyle(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index) {
    viewInfo->PaintButton(canvas, index);
}

void PaintEditButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index, TkvEditButtonStyle style,
                     const TRect& bounds) {
    TkvEditButtonViewInfo* button = viewInfo->Button(index);
    if (button->NativeState != 0) return PaintThemedButton(canvas, viewInfo, index, bounds);
    TRect r = bounds;
    const bool pressed = button->State == kvbsPressedState;
    TColor face = button->Transparent ? button->BackgroundColor : clBtnFace;
    TColor content = clBtnText;
    switch (style) {
        case btsDefault: return;
        case bts3D:
            if (pressed) {
                canvas->FrameRect(r, clBtnShadow);
                r = InflatedRect(r, -1, -1);
                canvas->FrameRect(r, face);
            } else {
                canvas->DrawFrameColors(r, cl3DLight, cl3DDkShadow, kvAllBorders);
                r = InflatedRect(r, -1, -1);
                canvas->DrawFrameColors(r, clBtnHighlight, clBtnShadow, kvAllBorders);
            }
            r = InflatedRect(r, -1, -1);
            break;
        case btsFlat:
            LeftColumn(canvas, r, face);
            canvas->DrawFrameColors(r, pressed ? clBtnShadow : clBtnHighlight, pressed ? clBtnHighlight : clBtnShadow,
                                    kvAllBorders);
            r = InflatedRect(r, -1, -1);
            break;
        case btsSimple:
            if (!viewInfo->Transparent) canvas->FrameRect(r, button->BackgroundColor);
            r = InflatedRect(r, -1, -1);
            LeftColumn(canvas, r,
                       !viewInfo->Transparent || button->Transparent ? button->BackgroundColor : clBtnFace);
            break;
        case btsHotFlat: {
            PaintHotFlatFrame(canvas, button, r);
            face = button->Transparent ? button->BackgroundColor : kHotFlatFaces[button->State];
            const bool active = pressed || button->State == kvbsHotState;
            if (active) content = button->Transparent && !pressed ? clBtnShadow : clWindow;
            break;
        }
        case btsUltraFlat:
        case btsOffice11: face = PaintUltraFlatFrame(canvas, viewInfo, button, r); break;
    }
    viewInfo->DrawButtonContent(canvas, index, r, content, face);
}

void DrawEditButtonContent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, Integer index, const TRect& r,
                           TColor contentColor, TColor backgroundColor) {
    if (IsRectEmptyEx(r)) return;
    TkvEditButtonViewInfo* button = viewInfo->Button(index);
    const bool glyphFills = button->Kind == bkGlyph && IsGlyphUsable(button->Glyph);
    if (button->NativeState == 0 && !glyphFills) FillRectWithBrush(canvas->Handle(), r, GetSolidBrush(backgroundColor));
    switch (button->Kind) {
        case bkEllipsis: return DrawEllipsisContent(canvas, button, r, contentColor);
        case bkDown: return DrawDownArrowContent(canvas, button, r, contentColor);
        case bkGlyph: return DrawGlyphContent(canvas, button, r, backgroundColor);
        case bkText: return DrawCaptionContent(canvas, viewInfo, button, r, contentColor);
    }
}

void CalcEditButtonNativeInfo(TkvEditButtonViewInfo* button) {
    HTHEME theme = button->NativeStyle ? GetThemeHandle(ButtonThemeClass(button)) : nullptr;
    button->NativePart = theme ? 1 : 0;
    if (!theme) {
        button->BackgroundPartiallyTransparent = false;
        button->NativeState = 0;
        return;
    }
    button->BackgroundPartiallyTransparent =
        kwtheme::IsThemeBackgroundPartiallyTransparent(theme, button->NativePart, button->NativeState);
    button->NativeState = kNativeStates[button->State];
}

Integer GetEditButtonWidth(TkvCanvas* canvas, TkvEditButtonViewInfo* button) {
    if (button->NativeStyle && !UseThemedPainting(true, ButtonThemeClass(button))) button->NativeStyle = false;
    const Integer margins =
        button->NativeStyle ? 100 - RectWidth(ThemeContentIn100(ButtonThemeClass(button))) : kHorzMargins[button->Style];
    if (button->Width > 0) return std::max(button->Width, margins);
    if (button->Kind == bkGlyph && IsGlyphUsable(button->Glyph)) return button->Glyph->Width() + margins;
    const Integer systemWidth = GetSystemMetrics(SM_CYHSCROLL);
    if (button->Kind == bkText) return std::max(margins + canvas->TextWidth(button->VisibleCaption) + 3, systemWidth);
    return systemWidth;
}

Integer GetEditButtonVertMargins(TkvCanvas*, TkvCustomEditViewInfo* viewInfo) {
    if (viewInfo->NativeStyle) {
        const TRect content = ThemeContentIn100(tcButton);
        return content.top + 100 - content.bottom;
    }
    return kVertMargins[viewInfo->ButtonCount() > 0 ? viewInfo->Button(0)->Style : btsDefault];
}

TSize CalcArrowSize(TSize size, TkvArrowDirection direction) {
    Integer a = (std::min(size.cx, size.cy) - 1) / 2;
    if (a % 2 == 0) ++a;
    const TSize result{a, a / 2 + 1};
    return direction == arLeft || direction == arRight ? TSize{result.cy, result.cx} : result;
}

void DrawButtonArrows(TkvCanvas* canvas, Integer size, const TRect& r, TkvArrowDirection direction,
                      Integer extraCount, bool shifted, TColor color) {
    const Integer count = extraCount + 1;
    const bool vertical = direction == arUp || direction == arDown;
    const TSize area = vertical ? TSize{2 * size - 1, count * size} : TSize{count * size, 2 * size - 1};
    Integer x = r.left + (RectWidth(r) - area.cx) / 2, y = r.top + (RectHeight(r) - area.cy) / 2;
    if (shifted) ++x, ++y;
    HBRUSH brush = GetSolidBrush(color);
    HDC dc = canvas->Handle();
    for (Integer arrow = 0; arrow < count; ++arrow) {
        for (Integer k = 0; k < size; ++k) {
            // Half-width of this row or column: widening from the apex, or narrowing from the base.
            const Integer half = direction == arUp || direction == arLeft ? k : size - 1 - k;
            if (vertical)
                FillRectWithBrush(dc, {x + size - 1 - half, y + k, x + size + half, y + k + 1}, brush);
            else
                FillRectWithBrush(dc, {x + k, y + size - 1 - half, x + k + 1, y + size + half}, brush);
        }
        (vertical ? y : x) += size;
    }
}

void DrawGlyph(TkvCanvas* canvas, Integer x, Integer y, TBitmap* glyph, bool enabled, TColor backgroundColor,
               TBitmap* backgroundBitmap) {
    const Integer width = glyph->Width(), height = glyph->Height();
    TImageList images(nullptr);
    images.SetWidth(width);
    images.SetHeight(height);
    images.AddMasked(glyph, glyph->TransparentColor());
    TBitmap filled;
    TBitmap* target = backgroundBitmap;
    if (!target && backgroundColor != clNone) {
        filled.SetSize(width, height);
        FillRectWithBrush(filled.Canvas()->Handle(), {0, 0, width, height}, GetSolidBrush(backgroundColor));
        target = &filled;
    }
    if (!target) return images.Draw(canvas->Canvas(), x, y, 0, enabled);
    images.Draw(target->Canvas(), 0, 0, 0, enabled);
    canvas->DrawGraphic(x, y, target);
}

TPoint CenterSizeInRect(const TRect& r, TSize size, bool shifted) {
    const Integer dx = RectWidth(r) - size.cx, dy = RectHeight(r) - size.cy;
    TPoint p{r.left + dx / 2, r.top + dy / 2};
    if (shifted && dx % 2 != 0) ++p.x;
    if (shifted && dy % 2 != 0) ++p.y;
    return p;
}

void DrawPolylineWithColor(TkvCanvas* canvas, const std::vector<TPoint>& points, Integer lastIndex, TColor color,
                           bool byFill) {
    if (lastIndex < 0 || points.empty()) return;
    const TPoint last = points[size_t(lastIndex)];
    if (!byFill) {
        canvas->Pen()->SetColor(color);
        canvas->Polyline(std::vector<TPoint>(points.begin(), points.begin() + lastIndex + 1));
        return canvas->SetPixel(last.x, last.y, color);
    }
    HBRUSH brush = GetSolidBrush(color);
    HDC dc = canvas->Handle();
    // Each segment from its first point up to, not including, the next.
    for (Integer i = 0; i < lastIndex; ++i) {
        const TPoint a = points[size_t(i)], b = points[size_t(i) + 1];
        TRect band{a.x, a.y, a.x + 1, a.y + 1};
        if (a.y == b.y) band = a.x <= b.x ? TRect{a.x, a.y, b.x, a.y + 1} : TRect{b.x + 1, a.y, a.x + 1, a.y + 1};
        if (a.x == b.x) band = a.y <= b.y ? TRect{a.x, a.y, a.x + 1, b.y} : TRect{a.x, b.y + 1, a.x + 1, a.y + 1};
        FillRectWithBrush(dc, band, brush);
    }
    FillRectWithBrush(dc, {last.x, last.y, last.x + 1, last.y + 1}, brush);
}

bool IsGlyphUsable(TBitmap* bitmap) {
    return bitmap && !bitmap->Empty() && bitmap->Width() >= 1 && bitmap->Height() >= 1;
}
