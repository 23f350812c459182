// LxGridCellControls.cpp - the controls embedded in cells and the cell scroll bar: the list of embedded
// controls rebuilt from the cell properties and each control kept on its cell while the grid scrolls,
// sizes and hides rows and columns; the one scroll bar shown over a scroll-bar cell under the mouse and
// its scrolling of that cell's text.
#include <algorithm>

#include "grid/model/ControlList.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/ScrollBar.h"

void TLxStringGrid::CreateCellScrollBar() {
    FCellScrollBar = new TScrollBar(this);
    FCellScrollBar->SetKind(sbVertical);
    FCellScrollBar->SetTabStop(false);
    FCellScrollBar->SetVisible(false);
    FCellScrollBar->SetParent(this);
}

void TLxStringGrid::PlaceCellControls() { UpdateCellControls(true); }

void TLxStringGrid::RebuildControlList() {
    FControlList->Clear();
    if (!CellPropsUsed()) return;
    for (Integer row = 0; row < RowCount(); ++row)
        for (Integer col = 0; col < TotalColCount(); ++col)
            if (TControl* control = GetCellControl(col, row)) FControlList->AddControl(col, row, control);
}

bool TLxStringGrid::IsCellInView(Integer col, Integer row) {
    return col >= LeftCol() && col <= LeftCol() + VisibleColCount() && row >= TopRow() &&
           row <= TopRow() + VisibleRowCount();
}

void TLxStringGrid::UpdateCellControls(bool rebuild) {
    if (!HandleAllocated()) return;
    if (rebuild) RebuildControlList();
    if (FCellScrollBar && FCellScrollBar->Visible()) {
        const Integer col = DisplColIndex(FCellScrollCell.X), row = FCellScrollCell.Y;
        if (IsCellInView(col, row) && col < ColCount() && row < RowCount()) {
            const RECT r = CellRect(col, row);
            FCellScrollBar->SetBounds(r.right - FCellScrollBar->Width(), r.top, FCellScrollBar->Width(),
                                      r.bottom - r.top);
        } else {
            FCellScrollBar->SetHeight(0);
        }
    }
    for (Integer i = 0; i < FControlList->Count(); ++i)
        PlaceCellControl(*FControlList->GetItem(i));
}

// A control of a hidden column, or of a scrolled-off normal cell, is hidden; otherwise it covers its cell
// (the grid line at its left and top included).
void TLxStringGrid::PlaceCellControl(const TControlItem& item) {
    TControl* control = item.Object;
    const Integer col = DisplColIndex(item.X), row = item.Y;
    const bool fixed = col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows();
    if (IsHiddenColumn(item.X) || col >= ColCount() || row >= RowCount() || (!fixed && !IsCellInView(col, row))) {
        control->SetVisible(false);
        return;
    }
    if (control->Parent() != this) control->SetParent(this);
    const RECT r = CellRect(col, row);
    control->SetBounds(r.left - 1, r.top - 1, r.right - r.left + 1, r.bottom - r.top + 1);
    control->SetVisible(true);
    control->Invalidate();
}

// Over a scroll-bar cell whose text is longer than the cell, the bar sits at the cell's right edge.
void TLxStringGrid::TrackCellScrollBar(Integer col, Integer row) {
    if (!FCellScrollBar) return;
    const Integer real = col >= 0 ? RealColIndex(col) : -1;
    if (col < 0 || row < 0 || !IsScrollBarCell(real, row)) {
        FCellScrollBar->SetVisible(false);
        return;
    }
    const TPoint range = GetCellScrollBarRange(real, row);
    const bool shownHere = FCellScrollBar->Visible() && FCellScrollCell == TGridCoord{real, row};
    FCellScrollCell = {real, row};
    if (range.x >= range.y || shownHere) return;
    const RECT r = CellRect(col, row);
    const Integer line = GridLineWidth(), width = 17;
    FCellScrollBar->SetBounds(r.right - width - line, r.top + line, width, r.bottom - r.top - 2 * line);
    FCellScrollBar->SetParams(0, 0, range.y);
    FCellScrollBar->SetPageSize(range.x);
    FCellScrollBar->SetPosition(std::max(0, GetCellScrollBarPos(real, row)));
    FCellScrollBar->SetVisible(true);
}

// The bar's scrolling moves the text of its cell.
void TLxStringGrid::CellScrollBarScroll(TMessage& message) {
    const Integer code = LOWORD(message.WParam);
    const Integer pos = static_cast<short>(HIWORD(message.WParam));
    const Integer old = FCellScrollBar->Position();
    Integer position = old;
    switch (code) {
        case SB_LINEUP:
            position -= 1;
            break;
        case SB_LINEDOWN:
            position += 1;
            break;
        case SB_PAGEUP:
            position -= 10;
            break;
        case SB_PAGEDOWN:
            position += 10;
            break;
        case SB_THUMBTRACK:
            position = pos;
            break;
        default:
            break;
    }
    FCellScrollBar->SetPosition(position);
    position = FCellScrollBar->Position();
    const TGridCoord cell = FCellScrollCell;
    message.Result = 1;
    if (position != old) SetCellScrollBarPos(cell.X, cell.Y, position);
    if (OnScrollCell) OnScrollCell(this, cell.X, cell.Y, position, FCellScrollBar->Min(), FCellScrollBar->Max());
}

bool TLxStringGrid::IsCellScrollBarMessage(const TMessage& message) const {
    return FCellScrollBar && message.LParam && FCellScrollBar->HandleAllocated() &&
           reinterpret_cast<HWND>(message.LParam) == FCellScrollBar->Handle();
}
