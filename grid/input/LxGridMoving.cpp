// LxGridMoving.cpp - the grid's look while the class library moves a column or row (EnhRowColMove): an image
// of the moved column or row (or the header button) follows the mouse, arrows mark the target, the cursor
// says whether the target is taken (OnColumnMoving, OnRowMoving), and the grid scrolls at its edges. The
// release performs the move itself.
//
//   press on a header --moves (class library: gsColMoving | gsRowMoving)--> TrackEnhancedMove ...
//   --release (EndEnhancedMove: MoveColumn | MoveRow on a valid target)--> gsNormal
#include <algorithm>

#include "grid/io/DragDropSettings.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/ArrowWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

constexpr UINT_PTR kClassLibraryScrollTimer = 1;

}  // namespace

void TLxStringGrid::TrackEnhancedMove(Integer col, Integer row, Integer x, Integer y) {
    const bool columns = GridState() == gsColMoving;
    const Integer fixedCols = TBaseGrid::FixedCols(), fixedRows = TBaseGrid::FixedRows();
    const POINT at = ClientToScreen(POINT{x - FClickOffset.x, y - FClickOffset.y});
    const bool onLine = columns ? row >= 0 : col >= 0;
    const bool moving = columns ? FHeaderClickIndex >= fixedCols : FHeaderClickIndex >= fixedRows;
    if (moving && onLine) {
        if (FDragDropSettings->ShowCells && !FDragImage) {
            const TGridRect range =
                columns
                    ? TGridRect{FHeaderClickIndex, 0, FHeaderClickIndex,
                                std::min(TopRow() + VisibleRowCount() - fixedRows, RowCount() - 1)}
                    : TGridRect{0, FHeaderClickIndex,
                                std::min(LeftCol() + VisibleColCount() - fixedCols, ColCount() - 1), FHeaderClickIndex};
            ShowDragImage(range);
        }
        ShowMoveButton(columns, col, row, at);
    }
    if (FDragImage && FDragImage->HandleAllocated()) {
        const Integer left = UseRightToLeftAlignment() ? at.x + ColWidths(0) - FDragImage->Width() : at.x;
        SetWindowPos(FDragImage->Handle(), nullptr, left, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    bool valid = true;
    if (columns && onLine) {
        FMoveTargetCol = col;
        FMoveTargetRow = 0;
        ShowMoveArrows(true, col);
        if (OnColumnMoving) OnColumnMoving(this, col, valid);
    } else if (!columns && onLine) {
        FMoveTargetCol = 0;
        FMoveTargetRow = row;
        ShowMoveArrows(false, row);
        if (OnRowMoving) OnRowMoving(this, row, valid);
    }
    ScrollWhileMoving(columns, x, y);
    if (Screen) Screen->SetCursor(valid ? crDrag : crNoDrop);
}

// The two arrows point at the border the moved column (row) would land on; none outside the visible ones.
void TLxStringGrid::ShowMoveArrows(bool columns, Integer target) {
    if (!FArrows[0]) return;
    HideArrows();
    if (columns) {
        if (target < TBaseGrid::FixedCols() || target >= LeftCol() + VisibleColCount()) return;
        const RECT e = ScreenCellRect(target, 0);
        const Integer border = target < FHeaderClickIndex ? e.left : e.left + ColWidths(target);
        FArrows[TArrowWindow::kUp]->ShowAt(border - 5, e.bottom);
        FArrows[TArrowWindow::kDown]->ShowAt(border - 5, e.top - 8);
        return;
    }
    if (MovesFooterRow(FHeaderClickIndex, target) || target < TBaseGrid::FixedRows() ||
        target - TopRow() >= VisibleRowCount() || target < TopRow())
        return;
    const RECT e = ScreenCellRect(0, target);
    const Integer border = target < FHeaderClickIndex ? e.top : e.top + RowHeights(target);
    FArrows[TArrowWindow::kRight]->ShowAt(e.left - 10, border - 5);
    FArrows[TArrowWindow::kLeft]->ShowAt(e.right, border - 5);
}

// Past the fixed cells or past the client area the grid scrolls one column (row) per move, while not all
// of them are visible.
void TLxStringGrid::ScrollWhileMoving(bool columns, Integer x, Integer y) {
    const Integer count = columns ? ColCount() : RowCount();
    const Integer fixed = columns ? TBaseGrid::FixedCols() : TBaseGrid::FixedRows();
    const Integer visible = columns ? VisibleColCount() : VisibleRowCount();
    const Integer first = columns ? LeftCol() : TopRow();
    if (visible + fixed >= count) return;
    Integer fixedExtent = 0;
    for (Integer i = 0; i < fixed; ++i)
        fixedExtent += columns ? ColWidths(i) : RowHeights(i);
    const Integer at = columns ? x : y;
    Integer step = 0;
    if (at < fixedExtent && first > fixed) step = -1;
    if (at > (columns ? ClientWidth() : ClientHeight()) && first + visible < count) step = 1;
    if (step == 0) return;
    if (columns)
        SetLeftCol(first + step);
    else
        SetTopRowChecked(first + step);
    Repaint();
}

// Without ShowCells the header button stands for the moved column or row: its text and size, the look's
// gradient.
void TLxStringGrid::ShowMoveButton(bool columns, Integer col, Integer row, POINT at) {
    if (!FColumnButton || FDragDropSettings->ShowCells) return;
    const bool gradient = FLook == glXP || FLook == glLarch || FLook == glVista;
    FColumnButton->SetCaption(columns ? GetCells(RealColIndex(FHeaderClickIndex), 0) : GetCells(0, FHeaderClickIndex));
    FColumnButton->GradFrom = gradient ? FFixedGradient.From : clNone;
    FColumnButton->GradTo = gradient ? FFixedGradient.To : clNone;
    FColumnButton->GradMirrorFrom = FLook == glVista ? FFixedGradient.MirrorFrom : clNone;
    FColumnButton->GradMirrorTo = FLook == glVista ? FFixedGradient.MirrorTo : clNone;
    FColumnButton->Images = FGridImages;
    const Integer width = columns ? ColWidths(FHeaderClickIndex) : ColWidths(std::max(col, 0));
    const Integer height = columns ? RowHeights(std::max(row, 0)) : RowHeights(FHeaderClickIndex);
    FColumnButton->SetBounds(at.x, at.y, width, height);
    SetWindowPos(FColumnButton->Handle(), HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FColumnButton->Invalidate();
}

bool TLxStringGrid::EndEnhancedMove(Integer col, Integer row) {
    const TCursor cursor = Screen ? Screen->Cursor() : crDefault;
    const TGridState state = GridState();
    if ((cursor != crDrag && cursor != crNoDrop) || (state != gsColMoving && state != gsRowMoving) || !FEnhRowColMove)
        return false;
    HideColumnButton();
    FreeDragImage();
    HideArrows();
    Screen->SetCursor(crDefault);
    if (HandleAllocated()) KillTimer(Handle(), kClassLibraryScrollTimer);
    SetGridState(gsNormal);
    const Integer from = FHeaderClickIndex;
    if (cursor == crDrag && state == gsColMoving && col >= TBaseGrid::FixedCols() && col != from && from >= 0)
        MoveColumn(from, col);
    else if (cursor == crDrag && state == gsRowMoving && row >= TBaseGrid::FixedRows() && row != from && from >= 0)
        MoveRow(from, row);
    // The class library's insertion mark is drawn inverted over the client; a repaint takes it away.
    Invalidate();
    return true;
}
