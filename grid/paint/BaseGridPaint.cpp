// BaseGridPaint.cpp - the base layer of one cell, under what the component adds: a merged area painted
// once per paint pass from whichever of its cells the walk reaches first, the cell's colours and gradient
// (or the segmented selection frame of the looks), the grid lines the grid draws inside its cells, and the
// content, clipped away from the fixed area.
#include "grid/model/BaseGrid.h"
#include "grid/paint/GridDecor.h"
#include "platform/ui/WinText.h"

namespace {

// Selection frame colours by style when focused; the last row serves every style unfocused.
struct TSegmentColors {
    TColor FillFrom, FillTo, Corner, Frame, LowerLine, UpperLine, MirrorFrom, MirrorTo;
};
constexpr TSegmentColors kSegmentColors[] = {
    {0xFDF8F1, 0xFCEFD5, 0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, clNone, clNone},
    {0xFCEBDC, 0xFCDBC1, 0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, clNone, clNone},
    {0xD7FFFD, 0x58D4FC, 0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0x58D4FC, 0xB3F1FC},
};
constexpr TSegmentColors kUnfocusedSegment{0xF8F8F8, 0xE5E5E5, 0xEFEFEF, 0xD9D9D9, 0xF0F0F0, 0xFBFAFA, clNone, clNone};

}  // namespace

void TBaseGrid::DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    if (FHideLastRow && row == RowCount() - 1) {
        canvas->Brush()->SetColor(Color());
        canvas->Pen()->SetColor(Color());
        canvas->FillRect(rect);
        return;
    }
    TGridCoord base;
    TCellProperties* baseProps = nullptr;
    if (!ResolveDrawCell(col, row, base)) {
        // A covered cell: its area is painted once per pass, from whichever cell of it comes first.
        baseProps = FindCellProperties(base.X, base.Y);
        if (baseProps && baseProps->PaintStamp != FPaintPass) DrawCell(base.X, base.Y, rect, state);
        return;
    }
    if (IsMergedCell(col, row)) {
        baseProps = FindCellProperties(col, row);
        if (baseProps->PaintStamp == FPaintPass) return;
        baseProps->PaintStamp = FPaintPass;
    }
    const bool fixed = IsFixedCell(col, row) || col < FixedCols() || row < FixedRows();
    if (IsFixedCell(col, row)) state = (state & ~Bit(gdSelected)) | Bit(gdFixed);
    // A cell without properties is neither merged nor holds a control: its area is the rectangle the class
    // library hands over, and the grid's layout need not be worked out again for every cell.
    RECT area = HasCellProperties(col, row) ? MergedCellRect(col, row) : rect;
    const Integer fixedWidth = col >= FixedCols() ? FixedColsWidth() : 0;
    const Integer fixedHeight = row >= FixedRows() ? FixedRowsHeight() : 0;
    HRGN clip = nullptr;
    if ((col >= FixedCols() && FixedCols() > 0 && area.left < fixedWidth) ||
        (row >= FixedRows() && FixedRows() > 0 && area.top < fixedHeight)) {
        clip = CreateRectRgn(fixedWidth, fixedHeight, Width(), Height());
        SelectClipRgn(canvas->Handle(), clip);
    }
    canvas->Pen()->SetWidth(1);
    canvas->Font()->Assign(Font());
    TCellDrawColors colors;
    GetCellDrawColor(col, row, canvas->Font(), canvas->Brush(), colors, true, true, false, state);
    canvas->Pen()->SetColor(canvas->Brush()->Color());
    if (FHoverRow && row == FHoverRowIndex && !(state & Bit(gdSelected))) {
        canvas->Brush()->SetColor(FHoverRowColor);
        colors.ColorTo = FHoverRowColorTo;
        colors.MirrorColor = colors.MirrorColorTo = clNone;
        colors.Direction = GradientVertical;
    }
    if (FActiveRowShow && row == Row() && (col != Col() || !FShowSelection) && col >= FixedCols()) {
        canvas->Brush()->SetColor(FActiveRowColor);
        colors.ColorTo = FActiveRowColorTo;
        colors.MirrorColor = FActiveRowMirrorColor;
        colors.MirrorColorTo = FActiveRowMirrorColorTo;
        canvas->Pen()->SetColor(canvas->Brush()->Color());
    }
    RECT content = area;
    if (fixed) {
        content.right -= 1;
        content.bottom -= 2;
    } else {
        InflateRect(&content, -FGridLineWidth, -FGridLineWidth);
    }
    FCellFill = clNone;
    if ((state & Bit(gdSelected)) && FSelectionStyle != 0 && FShowSelection) {
        DrawSelectionSegment(col, area);
    } else {
        const bool covered = fixed && canvas->Brush()->Color() != clNone && CoversFixedCellContent(col, row, state);
        DrawCellBackground(area, covered ? FixedBackgroundShown(col, area, content) : area, state, colors);
        const TPen* pen = canvas->Pen();
        const bool plainFill = colors.ColorTo == clNone && colors.MirrorColorTo == clNone && !covered &&
                               pen->Style() == psSolid && pen->Mode() == pmCopy && canvas->Brush()->Style() == bsSolid;
        if (plainFill) FCellFill = canvas->Brush()->Color();
    }
    DrawCellLines(col, row, area, fixed);
    DrawCellContent(canvas, col, row, content, state);
    FCellFill = clNone;
    if (clip) {
        SelectClipRgn(canvas->Handle(), nullptr);
        DeleteObject(clip);
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetStyle(psSolid);
}

// shown: the part of rect that stays in view once the cell is painted (all of it unless the content layer
// covers the rest).
void TBaseGrid::DrawCellBackground(const RECT& rect, const RECT& shown, TGridDrawState, const TCellDrawColors& colors) {
    TCanvas* canvas = Canvas();
    const TColor color = canvas->Brush()->Color();
    const bool horizontal = colors.Direction == GradientHorizontal;
    if (colors.MirrorColorTo != clNone)
        gGridDecor.DrawMirrorGradient(canvas, rect, color, colors.ColorTo, colors.MirrorColor, colors.MirrorColorTo,
                                      clNone, true, false, true);
    else if (EqualRect(&rect, &shown))
        gGridDecor.DrawGradientRect(canvas, color, colors.ColorTo, horizontal, rect, 64);
    else
        gGridDecor.DrawGradientRectPart(canvas, color, colors.ColorTo, horizontal, rect, 64, shown);
}

// What stays in view of a fixed cell's background when its content rectangle is painted over: the strips
// right of and under the content, less the grid's lines over them (as DrawCellLines draws them, with the
// plain pen it sets). The bounding box of what is left; empty when nothing is.
RECT TBaseGrid::FixedBackgroundShown(Integer col, const RECT& area, const RECT& content) {
    const TPen* pen = Canvas()->Pen();
    const bool linesCover = pen->Style() == psSolid && pen->Mode() == pmCopy;
    const bool lineRight = linesCover && HasOption(goFixedVertLine) && !UseRightToLeftAlignment();
    const bool lineBelow = linesCover && HasOption(goFixedHorzLine) && !(col == 0 && HasNodes());
    const RECT below{area.left, content.bottom, content.right, lineBelow ? area.bottom - 1 : area.bottom};
    const RECT right{content.right, area.top, area.right, lineRight ? area.top : area.bottom};
    RECT shown{};
    UnionRect(&shown, &below, &right);  // an empty strip adds nothing
    return shown;
}

void TBaseGrid::DrawSelectionSegment(Integer col, const RECT& cell) {
    RECT rect = cell;
    if (!HasOption(goHorzLine)) rect.bottom += 1;
    if (!HasOption(goVertLine)) rect.right += 1;
    if (HasCellBorders()) {
        rect.left += 1;
        rect.right -= 1;
        rect.bottom -= 1;
    }
    if (BiDiMode() == bdRightToLeft) {
        rect.right += 1;
        rect.bottom += 1;
    }
    const TGridRect sel = Selection();
    const Integer left = std::min(sel.Left, sel.Right), right = std::max(sel.Left, sel.Right);
    const Integer kind = col == left && left < right ? 1 : col == right && right > left ? 2 : left < col && col < right ? 3 : 0;
    const bool focused = Focused() || HasOption(goDrawFocusSelected);
    const TSegmentColors& c =
        focused && FSelectionStyle >= 1 && FSelectionStyle <= 3 ? kSegmentColors[FSelectionStyle - 1] : kUnfocusedSegment;
    gGridDecor.DrawSegmentFrame(Canvas(), rect, kind, c.FillFrom, c.FillTo, Color(), c.Corner, c.Frame, c.LowerLine,
                                c.UpperLine, c.MirrorFrom, c.MirrorTo);
}

// The grid's own lines, inside the cell: at the bottom and at the right edge.
void TBaseGrid::DrawCellLines(Integer col, Integer row, const RECT& rect, bool fixed) {
    TCanvas* canvas = Canvas();
    Integer half = 1;
    if (fixed) {
        canvas->Pen()->SetColor(FGridFixedLineColor);
        canvas->Pen()->SetWidth(1);
    } else {
        if (FGridLineWidth <= 0) return;
        canvas->Pen()->SetColor(FGridLineColor);
        canvas->Pen()->SetWidth(FGridLineWidth);
        half = (FGridLineWidth + 1) / 2;
    }
    const bool horz = fixed ? HasOption(goFixedHorzLine) : HasOption(goHorzLine);
    const bool vert = fixed ? HasOption(goFixedVertLine) : HasOption(goVertLine);
    // Both lines go in one call: a paint draws them for every cell, and each call is a trip into the system.
    TPoint points[4];
    DWORD counts[2];
    int lines = 0;
    auto line = [&](TPoint from, TPoint to) {
        points[2 * lines] = from;
        points[2 * lines + 1] = to;
        counts[lines++] = 2;
    };
    if (horz && !(col == 0 && HasNodes()))
        line({rect.left - half + 1, rect.bottom - half}, {rect.right - half + 1, rect.bottom - half});
    if (vert) {
        const Integer x = UseRightToLeftAlignment() ? rect.right - half + 1 : rect.right - half;
        line({x, rect.bottom - half}, {x, rect.top - half});
    }
    if (lines) canvas->PolyPolyline(points, counts, lines);
}

void TBaseGrid::DrawCellContent(TCanvas* canvas, Integer col, Integer row, RECT rect, TGridDrawState) {
    const std::wstring text = ToWin(GetCells(col, row));
    canvas->Brush()->SetStyle(bsClear);
    DrawTextW(canvas->Handle(), text.c_str(), Integer(text.size()), &rect,
              DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}
