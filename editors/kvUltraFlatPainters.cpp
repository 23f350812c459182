// kvUltraFlatPainters.cpp - the ultra-flat painter (one-pixel frames in system colours, blended highlight
// faces) and the Office 2003 painter (its colours from the Office 2003 table, gradient headers, bitmap
// expanders, themed scroll bars where a theme is available).
#include "editors/kvLookAndFeelPainters.h"

#include "editors/kvPainterShared.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "platform/ui/Bitmap.h"

namespace {

void FillFlat(TkvCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    canvas->FillRect(r);
}

void Frame(TkvCanvas* canvas, const TRect& r, TColor color, TkvBorders borders = kvAllBorders) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FrameRect(r, color, 1, borders);
}

const TkwOffice11Colors& Office() { return Office11Colors(); }

}  // namespace

// --- Ultra-flat ---

HX_CLASS_IMPL(TkvUltraFlatLookAndFeelPainter)

const TkvUltraFlatLookAndFeelPainter* TkvUltraFlatLookAndFeelPainter::Instance() {
    static const TkvUltraFlatLookAndFeelPainter instance;
    return &instance;
}

TColor TkvUltraFlatLookAndFeelPainter::PaletteColor(Integer index) const {
    if (index == 7) return TColor(0x800000);
    if (index == 38) return clBtnShadow;
    return TkvCustomLookAndFeelPainter::PaletteColor(index);
}

void TkvUltraFlatLookAndFeelPainter::PaintFrame(TkvCanvas* canvas, const TRect& r) const { Frame(canvas, r, clBtnShadow); }

TColor TkvUltraFlatLookAndFeelPainter::ButtonFaceColor(TkvButtonState state) const {
    if (state == kvbsHot) return BlendedHighlightColor2();
    if (state == kvbsPressed) return BlendedHighlightColor1();
    return clBtnFace;
}

TRect TkvUltraFlatLookAndFeelPainter::ButtonFocusArea(TkvCanvas*, const TRect& r) const {
    const TRect area = InflatedRect(r, -3, -3);
    return IsRectEmptyEx(area) ? r : area;
}

TRect TkvUltraFlatLookAndFeelPainter::ButtonGroupFrameWidths(Integer count, Integer index) const {
    TRect widths{1, 2, 1, 2};
    if (index == 0)
        ++widths.left;
    else if (index == count - 1)
        ++widths.right;
    return widths;
}

TColor TkvUltraFlatLookAndFeelPainter::ButtonGlyphColor(TkvButtonState state) const {
    return state == kvbsPressed ? clHighlightText : TkvCustomLookAndFeelPainter::ButtonGlyphColor(state);
}

void TkvUltraFlatLookAndFeelPainter::PaintGroupButton(TkvCanvas* canvas, const TRect& bounds, TkvButtonState state,
                                                      Integer count, Integer index, TColor frameColor) const {
    TRect r{bounds.left, bounds.top + 1, bounds.right, bounds.bottom - 1};
    const bool first = index == 0, last = index == count - 1;
    if (first) ++r.left;
    if (last) --r.right;
    if (state == kvbsNormal || state == kvbsDisabled) {
        Frame(canvas, r, frameColor);
        r = InflatedRect(r, -1, -1);
    } else {
        if (!first) FillFlat(canvas, {r.left, r.top, r.left + 1, r.bottom}, HighlightFrameColor()), ++r.left;
        if (!last) FillFlat(canvas, {r.right - 1, r.top, r.right, r.bottom}, HighlightFrameColor()), --r.right;
    }
    FillFlat(canvas, r, ButtonFaceColor(state));
}

void TkvUltraFlatLookAndFeelPainter::PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    switch (state) {
        case kvbsDefault:
            Frame(canvas, r, clWindowFrame);
            Frame(canvas, InflatedRect(r, -1, -1), clWindowFrame);
            break;
        case kvbsNormal: Frame(canvas, r, clBtnText); break;
        case kvbsDisabled: Frame(canvas, r, clBtnShadow); break;
        default: Frame(canvas, r, clHighlight); break;
    }
}

void TkvUltraFlatLookAndFeelPainter::PaintButtonGroupFrame(TkvCanvas* canvas, const TRect& r, bool dark,
                                                           bool highlighted) const {
    Frame(canvas, r, dark ? clBtnText : highlighted ? HighlightFrameColor() : clBtnShadow);
}

void TkvUltraFlatLookAndFeelPainter::PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded,
                                                   TColor color) const {
    Frame(canvas, r, clBtnShadow);
    FillFlat(canvas, InflatedRect(r, -1, -1), color == clDefault ? clBtnFace : color);
    PaintExpandMark(canvas, r, clBtnText, expanded);
    canvas->ExcludeClipArea(r);
}

void TkvUltraFlatLookAndFeelPainter::PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    Frame(canvas, r, clBtnText);
    Frame(canvas, InflatedRect(r, -1, -1), CheckFaceColor(state));
}

void TkvUltraFlatLookAndFeelPainter::PaintHeaderPlain(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                                      TkvNeighbors neighbors, TkvBorders borders, TkvButtonState state,
                                                      const TkvPainterText& text, TColor bkColor,
                                                      const TkvDrawBackgroundEvent& onDrawBackground) const {
    PaintCellContent(canvas, bounds, InflatedRect(textBounds, -1, -1), state, text, bkColor, onDrawBackground, false);
    PaintHeaderBorder(canvas, InflatedRect(bounds, -1, -1), neighbors, borders);
}

void TkvUltraFlatLookAndFeelPainter::PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors,
                                                       TkvBorders borders) const {
    const TkvBorders sides = (borders & (kvBorder(bLeft) | kvBorder(bTop))) | kvBorder(bRight) | kvBorder(bBottom);
    Frame(canvas, r, clBtnText, sides);
}

void TkvUltraFlatLookAndFeelPainter::PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r,
                                                                     TkvBorders borders, TkvButtonState state) const {
    Frame(canvas, r, state == kvbsDisabled ? clBtnShadow : clBlack, borders);
}

void TkvUltraFlatLookAndFeelPainter::PaintHeaderControlSectionContent(TkvCanvas* canvas, const TRect& r,
                                                                      const TRect& textBounds, TkvButtonState state,
                                                                      const TkvPainterText& text,
                                                                      TColor bkColor) const {
    const bool faced = state == kvbsHot || state == kvbsPressed || state == kvbsDisabled;
    FillFlat(canvas, r, faced ? ButtonFaceColor(state) : bkColor);
    PaintHeaderControlSectionText(canvas, textBounds, state, text);
}

void TkvUltraFlatLookAndFeelPainter::PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const {
    PaintSortMark(canvas, SortMarkSize(), r, ascending, clBtnShadow, clBtnShadow);
}

TkvBorders TkvUltraFlatLookAndFeelPainter::GetHeaderBorders(TkvNeighbors neighbors) const {
    TkvBorders borders = kvAllBorders;
    if (neighbors & kvNeighbor(nbLeft)) borders &= ~kvBorder(bLeft);
    if (neighbors & kvNeighbor(nbTop)) borders &= ~kvBorder(bTop);
    return borders;
}

void TkvUltraFlatLookAndFeelPainter::PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const {
    Frame(canvas, r, FooterSeparatorColor(), kvBorder(bRight) | kvBorder(bBottom));
}

void TkvUltraFlatLookAndFeelPainter::PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const {
    Frame(canvas, r, FooterSeparatorColor());
}

void TkvUltraFlatLookAndFeelPainter::PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                                               bool active) const {
    Frame(canvas, r, ButtonBorderColor(state));
    FillFlat(canvas, InflatedRect(r, -1, -1), ButtonFaceColor(state));
    PaintArrowGlyph(canvas, InflatedRect(r, -1, -1), active ? clBlue : ButtonGlyphColor(state));
}

void TkvUltraFlatLookAndFeelPainter::PaintTabBorder(TkvCanvas* canvas, const TRect& bounds, Integer side, TkvBorders,
                                                    bool vertical) const {
    TRect r = bounds;
    const bool textSide = vertical ? side == 3 : side == 2;
    if (!vertical && textSide) r.bottom -= TabBorderWidth(vertical);
    FillFlat(canvas, r, textSide ? TabTextColor() : TabBorderColor());
}

void TkvUltraFlatLookAndFeelPainter::PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool vertical,
                                                   TkvBorders borders) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FrameRect(r, TabBorderColor(), TabBorderWidth(vertical), borders);
}

void TkvUltraFlatLookAndFeelPainter::PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r,
                                                        TkvScrollBarPart part, TkvButtonState state) const {
    if (IsRectEmptyEx(r) || part == spNone || (part == spThumb && state == kvbsDisabled)) return;
    if (part == spPageUp || part == spPageDown) return FillScrollTrack(canvas, r, state);
    PaintPushButton(canvas, r, String(), state, true, clDefault, clDefault);
    if (part != spThumb) PaintButtonSymbolArrow(canvas, r, state, ScrollPartDirection(horizontal, part));
}

void TkvUltraFlatLookAndFeelPainter::PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal,
                                                   TBitmap* backgroundBitmap, TColor backgroundColor) const {
    const TRect rest = PaintSplitterEdges(canvas, r, horizontal, PaletteColor(38));
    canvas->FrameRectWithBorders(rest, backgroundBitmap, backgroundColor, 0, clDefault);
}

TColor TkvUltraFlatLookAndFeelPainter::ButtonBorderColor(TkvButtonState state) const {
    return state == kvbsNormal ? clBtnShadow : clHighlight;
}

// --- Office 2003 ---

HX_CLASS_IMPL(TkvOffice11LookAndFeelPainter)

const TkvOffice11LookAndFeelPainter* TkvOffice11LookAndFeelPainter::Instance() {
    static const TkvOffice11LookAndFeelPainter instance;
    return &instance;
}

TColor TkvOffice11LookAndFeelPainter::HeaderGradientEndColor() const { return Office().HeaderDarkColor; }
TColor TkvOffice11LookAndFeelPainter::HeaderSeparatorColor() const { return Office().SeparatorColor; }
TColor TkvOffice11LookAndFeelPainter::HeaderHighlightColor() const { return Office().SeparatorLightColor; }
TColor TkvOffice11LookAndFeelPainter::HeaderGradientStartColor() const {
    return BlendColors(Office().HeaderLightColor, Office().HeaderDarkColor, 50);
}
TColor TkvOffice11LookAndFeelPainter::HighlightFrameColor() const { return Office().SelectedBorderColor; }

TColor TkvOffice11LookAndFeelPainter::ButtonBorderColor(TkvButtonState state) const {
    return state == kvbsNormal ? HeaderSeparatorColor() : Office().SelectedBorderColor;
}

TColor TkvOffice11LookAndFeelPainter::PaletteColor(Integer index) const {
    const TkwOffice11Colors& c = Office();
    switch (index) {
        case 5: return c.PanelColor;
        case 15: return c.ShadowColor;
        case 16: return c.LightColor;
        case 18: return PaletteColor(25);
        case 19: return PaletteColor(26);
        case 21: return c.FaceColor;
        case 23: return c.PanelColor;
        case 24: return c.HeaderLightColor;
        case 25: return c.BackgroundColor;
        case 27: return PaletteColor(23);
        case 33: return c.BackgroundColor;
        case 34: return c.SelectionColor;
        case 35: return clWindowText;
        case 38: return c.BorderColor;
        case 39: return c.ContentColor;
        case 45: return c.LightBackgroundColor;
        case 47: return PaletteColor(45);
        default: return TkvUltraFlatLookAndFeelPainter::PaletteColor(index);
    }
}

void TkvOffice11LookAndFeelPainter::PaintCellContent(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                                     TkvButtonState state, const TkvPainterText& text, TColor,
                                                     const TkvDrawBackgroundEvent& onDrawBackground, bool flat) const {
    if (!onDrawBackground || !onDrawBackground(canvas, bounds)) {
        const bool hot = state == kvbsHot;
        const TColor c1 = hot ? Office().HeaderLightColor : HeaderGradientStartColor();
        const TColor c2 = hot ? Office().HeaderLightColor : HeaderGradientEndColor();
        HDC dc = canvas->Handle();
        if (flat) {
            FillRectWithColor(dc, bounds, c1);
        } else {
            FillRectWithColor(dc, {bounds.left, bounds.top, bounds.right, bounds.bottom - 3}, c1);
            FillGradientRect(dc, {bounds.left, bounds.bottom - 4, bounds.right, bounds.bottom}, c1, false, c2);
        }
        PaintHeaderText(canvas, textBounds, text);
        if (hot)
            FillGradientRect(dc, {bounds.left - 1, bounds.bottom - 2, bounds.right, bounds.bottom + 1},
                             Office().HotColor, false, Office().HotGradientEndColor);
        return;
    }
    PaintHeaderText(canvas, textBounds, text);
}

void TkvOffice11LookAndFeelPainter::PaintFrame(TkvCanvas* canvas, const TRect& r) const {
    Frame(canvas, r, Office().FrameColor);
}

TColor TkvOffice11LookAndFeelPainter::ButtonFaceColor(TkvButtonState state) const {
    switch (state) {
        case kvbsHot: return Office().HotColor;
        case kvbsPressed: return Office().PressedColor;
        case kvbsDisabled: return clBtnFace;
        default: return Office().BackgroundColor;
    }
}

TColor TkvOffice11LookAndFeelPainter::ButtonGlyphColor(TkvButtonState state) const {
    if (state == kvbsPressed && !Office11LunaScheme()) return clHighlightText;
    return state == kvbsDisabled ? Office().DisabledTextColor : Office().TextColor;
}

void TkvOffice11LookAndFeelPainter::PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    switch (state) {
        case kvbsDefault: return TkvUltraFlatLookAndFeelPainter::PaintButtonFrame(canvas, r, state);
        case kvbsNormal: return Frame(canvas, r, clBtnText);
        case kvbsDisabled: return Frame(canvas, r, Office().DisabledTextColor);
        default: return Frame(canvas, r, Office().SelectedBorderColor);
    }
}

void TkvOffice11LookAndFeelPainter::PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor) const {
    TBitmap* bitmap = expanded ? Office11ExpandMinusBitmap() : Office11ExpandPlusBitmap();
    if (!bitmap || bitmap->Empty()) return;
    TCanvas* image = bitmap->Canvas();
    const TColor topLeft = canvas->Canvas()->Pixels(r.left, r.top);
    const TColor bottomRight = canvas->Canvas()->Pixels(r.right - 1, r.bottom - 1);
    image->SetPixel(0, 0, BlendColors(Office11ExpandOuterCornerColor, topLeft, 25));
    const TColor inner = BlendColors(Office11ExpandInnerCornerColor, bottomRight, 25);
    image->SetPixel(10, 10, inner);
    image->SetPixel(0, 10, inner);
    image->SetPixel(10, 0, inner);
    canvas->DrawGraphic(r.left, r.top, bitmap);
}

void TkvOffice11LookAndFeelPainter::PaintSmallExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor,
                                                       TColor bkColor) const {
    PaintExpander(canvas, r, expanded, bkColor);
}

TColor TkvOffice11LookAndFeelPainter::CheckFaceColor(TkvButtonState state) const {
    if (state == kvbsHot || state == kvbsPressed || state == kvbsDisabled) return ButtonFaceColor(state);
    return TkvCustomLookAndFeelPainter::CheckFaceColor(state);
}

void TkvOffice11LookAndFeelPainter::PaintHeader(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                                TkvNeighbors neighbors, TkvBorders borders, TkvButtonState state,
                                                const TkvPainterText& text, TColor bkColor,
                                                const TkvDrawBackgroundEvent&, bool isLast) const {
    TkvCustomLookAndFeelPainter::PaintHeader(canvas, bounds, textBounds, neighbors, borders, state, text, bkColor,
                                             nullptr, isLast);
}

void TkvOffice11LookAndFeelPainter::PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors,
                                                      TkvBorders borders) const {
    const TColor c1 = HeaderGradientStartColor(), c2 = HeaderGradientEndColor(), separator = HeaderSeparatorColor();
    const Integer l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (HasBorder(borders, bTop)) FillFlat(canvas, {l, t, rt, t + 1}, c1);
    if (HasBorder(borders, bBottom)) FillFlat(canvas, {l, b - 1, rt, b}, separator);
    if (HasBorder(borders, bLeft)) {
        canvas->SetPixel(l, t + 1, c1);
        if (neighbors & kvNeighbor(nbLeft)) {
            canvas->SetPixel(l, t + 2, c1);
            canvas->SetPixel(l, b - 3, BlendColors(c1, c2, 25));
            canvas->SetPixel(l, b - 2, c2);
            FillFlat(canvas, {l, t + 2, l + 1, b - 3}, HeaderHighlightColor());
        } else {
            canvas->SetPixel(l, b - 2, c2);
            FillFlat(canvas, {l, t + 1, l + 1, b - 2}, HeaderHighlightColor());
        }
    }
    if (HasBorder(borders, bRight)) {
        if (neighbors & kvNeighbor(nbRight)) {
            canvas->SetPixel(rt - 1, t + 1, c1);
            canvas->SetPixel(rt - 1, t + 2, c1);
            canvas->SetPixel(rt - 1, b - 3, BlendColors(c1, c2, 25));
            canvas->SetPixel(rt - 1, b - 2, c2);
            FillFlat(canvas, {rt - 1, t + 2, rt, b - 3}, separator);
        } else {
            canvas->SetPixel(rt - 1, t, BlendColors(c1, separator, 50));
            canvas->SetPixel(rt - 1, b - 2, BlendColors(c2, separator, 50));
            FillFlat(canvas, {rt - 1, t + 1, rt, b - 2}, separator);
        }
    }
}

void TkvOffice11LookAndFeelPainter::PaintHeaderControlSection(TkvCanvas* canvas, const TRect& r,
                                                              const TRect& textBounds, TkvNeighbors neighbors,
                                                              TkvBorders borders, TkvButtonState state,
                                                              const TkvPainterText& text, TColor bkColor) const {
    PaintHeader(canvas, r, textBounds, neighbors, borders, state, text, bkColor, nullptr, false);
    if (state == kvbsPressed) InvertHeaderArea(canvas, r);
}

void TkvOffice11LookAndFeelPainter::PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const {
    PaintSortMark(canvas, SortMarkSize(), r, ascending, HeaderHighlightColor(), HeaderSeparatorColor());
}

void TkvOffice11LookAndFeelPainter::PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r,
                                                       TkvScrollBarPart part, TkvButtonState state) const {
    if (ThemeClassAvailable(tcScrollBar))
        TkvWinXPLookAndFeelPainter::Instance()->PaintScrollElement(canvas, horizontal, r, part, state);
    else
        TkvStandardLookAndFeelPainter::Instance()->PaintScrollElement(canvas, horizontal, r, part, state);
}

void TkvOffice11LookAndFeelPainter::PaintNavigationHeader(TkvCanvas* canvas, const TRect& r,
                                                          const TkvDrawBackgroundEvent& onDrawBackground,
                                                          Integer arrowOffset, Integer arrows,
                                                          const TkvNavigationViewParams& view, TkvNeighbors,
                                                          const String* text) const {
    const TRect inside = InflatedRect(r, -1, -1);
    if (!onDrawBackground || !onDrawBackground(canvas, inside))
        canvas->FrameRectWithBorders(inside, view.Bitmap, view.Color, 0, clDefault);
    if (text) {
        canvas->Brush()->SetStyle(bsClear);
        if (view.Font) canvas->SetFont(view.Font);
        canvas->Font()->SetColor(view.TextColor);
        canvas->DrawTextInRect(*text, inside, kvtfSingleLine | kvtfCenterX | kvtfCenterY);
        canvas->Brush()->SetStyle(bsSolid);
    }
    PaintSideArrows(canvas, r, arrowOffset, arrows);
}

void TkvOffice11LookAndFeelPainter::PaintNavigationFrame(TkvCanvas* canvas, const TRect& r) const {
    Frame(canvas, r, PaletteColor(38));
}
