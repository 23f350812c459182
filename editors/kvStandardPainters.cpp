// kvStandardPainters.cpp - the standard (two-pixel 3-D bevels) and flat (one-pixel bevels) painters.
#include "editors/kvLookAndFeelPainters.h"

#include "editors/kvPainterShared.h"
#include "platform/ui/Bitmap.h"

namespace {

// A one-pixel edge on all sides: left and top in one colour, right and bottom in the other.
void Edge(TkvCanvas* canvas, const TRect& r, TColor leftTop, TColor rightBottom, TkvBorders borders = kvAllBorders) {
    canvas->DrawFrameColors(r, leftTop, rightBottom, borders, 1);
}

TRect Shrunk(const TRect& r, Integer by = 1) { return InflatedRect(r, -by, -by); }

void FillWith(TkvCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(color);
    canvas->FillRect(r);
}

void FillTrack(TkvCanvas* canvas, const TRect& r, TkvButtonState state) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetBitmap(ScrollTrackPattern(state == kvbsPressed));
    canvas->FillRect(r);
    canvas->Brush()->SetBitmap(nullptr);
    canvas->Brush()->SetStyle(bsSolid);
}

TkvArrowDirection ScrollArrowDirection(bool horizontal, TkvScrollBarPart part) {
    if (horizontal) return part == spLineUp ? arLeft : arRight;
    return part == spLineUp ? arUp : arDown;
}

void PaintTabBorderStrip(TkvCanvas* canvas, TRect r, Integer side, TkvBorders borders, bool vertical) {
    TColor color = clBtnHighlight;
    if (!vertical) {
        if (side == 0 || side == 2) {
            if (HasBorder(borders, bTop)) r.top += 2;
            if (HasBorder(borders, bBottom)) r.bottom -= 1;
        } else if (side == 1) {
            ++r.left, --r.right;
            canvas->SetPixel(r.left - 1, r.top + 1, clBtnHighlight);
            canvas->SetPixel(r.right, r.top + 1, clBtnHighlight);
        }
        if (side == 2) color = clBtnShadow;
    } else {
        if (side == 0) {
            r.top += HasBorder(borders, bTop) ? 2 : 1;
            r.bottom -= HasBorder(borders, bBottom) ? 2 : 1;
            canvas->SetPixel(r.left + 1, r.top - 1, clBtnHighlight);
            canvas->SetPixel(r.left + 1, r.bottom, clBtnHighlight);
        } else if ((side == 1 || side == 3) && HasBorder(borders, bLeft)) {
            ++r.left;
        }
        if (side == 3) color = clBtnShadow;
    }
    FillWith(canvas, r, color);
}

// Two lines across the splitter's ends, R grown along it and shrunk across, then the background.
TRect PaintSplitterLines(TkvCanvas* canvas, TRect r, bool horizontal, TColor first, TColor second) {
    if (horizontal) {
        FillWith(canvas, {r.left, r.top, r.right, r.top + 1}, first);
        FillWith(canvas, {r.left, r.bottom - 1, r.right, r.bottom}, second);
        return InflatedRect(r, 1, -1);
    }
    FillWith(canvas, {r.left, r.top, r.left + 1, r.bottom}, first);
    FillWith(canvas, {r.right - 1, r.top, r.right, r.bottom}, second);
    return InflatedRect(r, -1, 1);
}

}  // namespace

// --- Standard ---

HX_CLASS_IMPL(TkvStandardLookAndFeelPainter)

const TkvStandardLookAndFeelPainter* TkvStandardLookAndFeelPainter::Instance() {
    static const TkvStandardLookAndFeelPainter instance;
    return &instance;
}

TColor TkvStandardLookAndFeelPainter::PaletteColor(Integer index) const {
    return index == 40 ? clWindow : TkvCustomLookAndFeelPainter::PaletteColor(index);
}

void TkvStandardLookAndFeelPainter::PaintFrame(TkvCanvas* canvas, const TRect& r) const {
    Edge(canvas, r, clBtnShadow, clBtnHighlight);
    Edge(canvas, Shrunk(r), cl3DDkShadow, cl3DLight);
}

void TkvStandardLookAndFeelPainter::PaintButtonFrame(TkvCanvas* canvas, const TRect& bounds, TkvButtonState state) const {
    TRect r = bounds;
    if (state == kvbsPressed) {
        canvas->FrameRect(r, clBlack);
        canvas->FrameRect(Shrunk(r), clBtnShadow);
        return;
    }
    if (state == kvbsDefault) {
        canvas->FrameRect(r, clBlack);
        r = Shrunk(r);
    }
    Edge(canvas, r, clBtnHighlight, cl3DDkShadow);
    Edge(canvas, Shrunk(r), cl3DLight, clBtnShadow);
}

void TkvStandardLookAndFeelPainter::PaintExpander(TkvCanvas* canvas, const TRect& bounds, bool expanded,
                                                  TColor color) const {
    TRect r = bounds;
    Edge(canvas, r, clBtnHighlight, cl3DDkShadow);
    r = Shrunk(r);
    Edge(canvas, r, clBtnShadow, clBtnShadow, kvBorder(bRight) | kvBorder(bBottom));
    --r.right, --r.bottom;
    FillWith(canvas, r, color == clDefault ? clBtnFace : color);
    PaintExpandMark(canvas, r, clBtnText, expanded);
    canvas->ExcludeClipArea(bounds);
}

void TkvStandardLookAndFeelPainter::PaintGroupExpandButton(TkvCanvas* canvas, const TRect& r, bool expanded,
                                                           TkvButtonState state) const {
    TkvFlatLookAndFeelPainter::Instance()->TkvCustomLookAndFeelPainter::PaintGroupExpandButton(canvas, r, expanded, state);
}

void TkvStandardLookAndFeelPainter::PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState) const {
    canvas->DrawBevel(r, true, true);
    canvas->DrawBevel(Shrunk(r), true, false);
}

void TkvStandardLookAndFeelPainter::PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors,
                                                      TkvBorders borders) const {
    canvas->DrawBevel(r, false, false);
    if (HasBorder(borders, bLeft)) {
        canvas->SetPixel(r.left, r.top + 1, clBtnFace);
        canvas->SetPixel(r.left, r.bottom - 2, clBtnFace);
    }
    if (HasBorder(borders, bRight)) {
        canvas->SetPixel(r.right - 1, r.top, clBtnHighlight);
        canvas->SetPixel(r.right - 1, r.top + 1, clBtnFace);
        canvas->SetPixel(r.right - 1, r.bottom - 2, clBtnFace);
    }
}

void TkvStandardLookAndFeelPainter::PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r,
                                                                    TkvBorders borders, TkvButtonState state) const {
    if (state == kvbsPressed) return Edge(canvas, r, clBtnShadow, clBtnShadow, borders);
    Edge(canvas, r, clBtnHighlight, cl3DDkShadow, borders);
    Edge(canvas, Shrunk(r), cl3DLight, clBtnShadow, borders);
}

void TkvStandardLookAndFeelPainter::PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const {
    PaintSortMark(canvas, SortMarkSize(), r, ascending, clBtnHighlight, clBtnShadow);
}

void TkvStandardLookAndFeelPainter::PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const {
    canvas->DrawBevel(r, false, false);
}

void TkvStandardLookAndFeelPainter::PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const {
    canvas->DrawBevel(r, true, true);
}

void TkvStandardLookAndFeelPainter::PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                                              bool active) const {
    canvas->DrawBevel(r, state == kvbsPressed, state == kvbsPressed);
    FillWith(canvas, Shrunk(r), clBtnFace);
    PaintArrowGlyph(canvas, Shrunk(r), active ? clBlue : clBtnText);
}

void TkvStandardLookAndFeelPainter::PaintPlusGlyph(TkvCanvas* canvas, const TRect& bounds, TkvButtonState state) const {
    TRect r{bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1};
    if (state == kvbsPressed) r = OffsetRectBy(r, 1, 1);
    TkvCustomLookAndFeelPainter::PaintPlusGlyph(canvas, r, state);
}

void TkvStandardLookAndFeelPainter::PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders,
                                                   bool vertical) const {
    PaintTabBorderStrip(canvas, r, side, borders, vertical);
}

void TkvStandardLookAndFeelPainter::PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool, TkvBorders borders) const {
    canvas->DrawBevel(r, false, false, borders);
}

void TkvStandardLookAndFeelPainter::PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r,
                                                       TkvScrollBarPart part, TkvButtonState state) const {
    if (IsRectEmptyEx(r) || part == spNone || (part == spThumb && state == kvbsDisabled)) return;
    if (state == kvbsHot) state = kvbsNormal;
    if (part == spPageUp || part == spPageDown) return FillTrack(canvas, r, state);
    const bool pressedArrow = part != spThumb && state == kvbsPressed;
    if (part == spThumb) {
        FillWith(canvas, Shrunk(r, ButtonFrameWidth(kvbsNormal)), clBtnFace);
    } else {
        static const UINT kArrowStates[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
        UINT flags = kArrowStates[ScrollArrowDirection(horizontal, part)];
        if (state == kvbsDisabled) flags |= DFCS_INACTIVE;
        if (state == kvbsPressed) flags |= DFCS_FLAT;
        RECT box = pressedArrow ? OffsetRectBy(r, 1, 1) : r;
        DrawFrameControl(canvas->Canvas()->HandleWithTools(), &box, DFC_SCROLL, flags);
    }
    if (pressedArrow) {
        Edge(canvas, r, clBtnShadow, clBtnShadow);
        Edge(canvas, Shrunk(r), clBtnFace, clBtnFace);
    } else {
        Edge(canvas, r, clBtnFace, cl3DDkShadow);
        Edge(canvas, Shrunk(r), clBtnHighlight, clBtnShadow);
    }
}

void TkvStandardLookAndFeelPainter::PaintNavigationHeader(TkvCanvas* canvas, const TRect& r,
                                                          const TkvDrawBackgroundEvent& onDrawBackground,
                                                          Integer arrowOffset, Integer arrows,
                                                          const TkvNavigationViewParams& view, TkvNeighbors neighbors,
                                                          const String* text) const {
    static const TkvBorders kFrames[4] = {15, 11, 14, 10};
    const Integer index = ((neighbors & kvNeighbor(nbRight)) ? 1 : 0) + 2 * ((neighbors & kvNeighbor(nbLeft)) ? 1 : 0);
    const TkvBorders frame = kFrames[index];
    canvas->FrameRect(r, clBlack, 1, frame);
    TkvPainterText caption{text, view.Font, view.TextColor, taCenter, taVCenter, false, false};
    const TRect inside = GetHeaderContentBounds(r, frame);
    PaintHeader(canvas, inside, inside, neighbors, kvAllBorders, kvbsNormal, caption, view.Color, onDrawBackground,
                false);
    PaintSideArrows(canvas, r, arrowOffset, arrows);
}

void TkvStandardLookAndFeelPainter::PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal,
                                                  TBitmap* backgroundBitmap, TColor backgroundColor) const {
    TRect rest = PaintSplitterLines(canvas, r, horizontal, clBtnFace, cl3DDkShadow);
    rest = PaintSplitterLines(canvas, rest, horizontal, clBtnHighlight, clBtnShadow);
    canvas->FrameRectWithBorders(rest, backgroundBitmap, backgroundColor, 0, clDefault);
}

// --- Flat ---

HX_CLASS_IMPL(TkvFlatLookAndFeelPainter)

const TkvFlatLookAndFeelPainter* TkvFlatLookAndFeelPainter::Instance() {
    static const TkvFlatLookAndFeelPainter instance;
    return &instance;
}

void TkvFlatLookAndFeelPainter::PaintFrame(TkvCanvas* canvas, const TRect& r) const {
    Edge(canvas, r, clBtnShadow, clBtnHighlight);
}

void TkvFlatLookAndFeelPainter::PaintButtonFrame(TkvCanvas* canvas, const TRect& bounds, TkvButtonState state) const {
    TRect r = bounds;
    if (state == kvbsPressed) return Edge(canvas, r, clBtnShadow, clBtnHighlight);
    if (state == kvbsDefault) {
        canvas->FrameRect(r, clBlack);
        r = Shrunk(r);
    }
    Edge(canvas, r, clBtnHighlight, clBtnShadow);
}

void TkvFlatLookAndFeelPainter::PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const {
    PaintPushButton(canvas, r, String(), kvbsNormal, true, color, clDefault);
    PaintExpandMark(canvas, Shrunk(r), clBtnText, expanded);
    canvas->ExcludeClipArea(r);
}

void TkvFlatLookAndFeelPainter::PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    canvas->DrawBevel(r, true, true);
    canvas->FrameRect(Shrunk(r), CheckFaceColor(state));
}

void TkvFlatLookAndFeelPainter::PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors,
                                                  TkvBorders borders) const {
    TkvStandardLookAndFeelPainter::Instance()->PaintHeaderBorder(canvas, r, neighbors, borders);
}

void TkvFlatLookAndFeelPainter::PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r, TkvBorders borders,
                                                                TkvButtonState state) const {
    if (state == kvbsPressed)
        Edge(canvas, r, clBtnShadow, clBtnHighlight, borders);
    else
        Edge(canvas, r, clBtnHighlight, clBtnShadow, borders);
}

void TkvFlatLookAndFeelPainter::PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const {
    PaintSortMark(canvas, SortMarkSize(), r, ascending, clBtnHighlight, clBtnShadow);
}

void TkvFlatLookAndFeelPainter::PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const {
    canvas->DrawBevel(r, false, false);
}

void TkvFlatLookAndFeelPainter::PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const {
    canvas->DrawBevel(r, true, true);
}

void TkvFlatLookAndFeelPainter::PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                                          bool active) const {
    TkvStandardLookAndFeelPainter::Instance()->PaintFilterDropDownButton(canvas, r, state, active);
}

void TkvFlatLookAndFeelPainter::PaintPlusGlyph(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    TkvStandardLookAndFeelPainter::Instance()->PaintPlusGlyph(canvas, r, state);
}

void TkvFlatLookAndFeelPainter::PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders,
                                               bool vertical) const {
    PaintTabBorderStrip(canvas, r, side, borders, vertical);
}

void TkvFlatLookAndFeelPainter::PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool, TkvBorders borders) const {
    canvas->DrawBevel(r, false, false, borders);
}

void TkvFlatLookAndFeelPainter::PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r,
                                                   TkvScrollBarPart part, TkvButtonState state) const {
    if (IsRectEmptyEx(r) || part == spNone || (part == spThumb && state == kvbsDisabled)) return;
    if (state == kvbsHot) state = kvbsNormal;
    if (part == spPageUp || part == spPageDown) return FillTrack(canvas, r, state);
    PaintPushButton(canvas, r, String(), state, true, clDefault, clDefault);
    if (part != spThumb)
        PaintButtonSymbolArrow(canvas, Shrunk(r, ButtonFrameWidth(kvbsNormal)), state,
                               ScrollArrowDirection(horizontal, part));
}

void TkvFlatLookAndFeelPainter::PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal,
                                              TBitmap* backgroundBitmap, TColor backgroundColor) const {
    const TRect rest = PaintSplitterLines(canvas, r, horizontal, clBtnHighlight, clBtnShadow);
    canvas->FrameRectWithBorders(rest, backgroundBitmap, backgroundColor, 0, clDefault);
}

TRect PaintSplitterEdges(TkvCanvas* canvas, const TRect& r, bool horizontal, TColor color) {
    return PaintSplitterLines(canvas, r, horizontal, color, color);
}
void FillScrollTrack(TkvCanvas* canvas, const TRect& r, TkvButtonState state) { FillTrack(canvas, r, state); }
TkvArrowDirection ScrollPartDirection(bool horizontal, TkvScrollBarPart part) {
    return ScrollArrowDirection(horizontal, part);
}
