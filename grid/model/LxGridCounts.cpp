// LxGridCounts.cpp - the grid's shape: row and column counts with the fixed rows and columns kept by
// FixedRowAlways and FixedColAlways, heights and widths, integral height, headers written into the fixed
// cells, column and row moves with their cell controls, zoom and the merged-columns list.
#include <algorithm>

#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"

void TLxStringGrid::SetRowCount(Integer value) {
    const Integer oldCount = RowCount();
    if (RowCount() == TBaseGrid::FixedRows() && FFixedRowAlways && FSelectionHidden) UnHideSelection();
    TBaseGrid::SetRowCount(value);
    if (FFixedRowAlways && FFixedRowsSaved < RowCount()) TBaseGrid::SetFixedRows(FFixedRowsSaved);
    FMaxRowCount = std::max(FMaxRowCount, value);
    SetNormalRowCount(value);
    RepaintFooter();
    UpdateProportionalScroll(true);
    UpdateProportionalScroll(false);
    UpdateScrollBarsAlways(false);
    if (FFloatingFooter->Visible() && value != oldCount && oldCount > 0 && value > 0) {
        // The footer row stays the last row: its cells move to the new last row and the old place is
        // detached. What the new last row held goes first, so no properties are lost or held twice.
        FreeCellPropertiesRect(0, value - 1, TotalColCount() - 1, value - 1);
        for (Integer col = 0; col < TotalColCount(); ++col) {
            SetRawCell(col, value - 1, GetRawCell(col, oldCount - 1));
            SetRawObject(col, value - 1, GetRawObject(col, oldCount - 1));
        }
        FDetachOnly = true;
        ClearRows(oldCount - 1, 1);
        FDetachOnly = false;
        RecalcFooter(-1);
    }
}

void TLxStringGrid::SetColCount(Integer value) {
    TBaseGrid::SetColCount(value);
    if (FFixedColAlways && FFixedColsSaved < ColCount()) TBaseGrid::SetFixedCols(FFixedColsSaved);
    FMaxColCount = std::max(FMaxColCount, value);
    RepaintFooter();
    SetBounds(Left(), Top(), Width(), Height());
    UpdateProportionalScroll(false);
    UpdateProportionalScroll(true);
    UpdateScrollBarsAlways(false);
}

Integer TLxStringGrid::FixedRows() const {
    const Integer fixed = TBaseGrid::FixedRows();
    return fixed == 0 && FFixedRowAlways ? 1 : fixed;
}

Integer TLxStringGrid::FixedCols() const {
    const Integer fixed = TBaseGrid::FixedCols();
    return fixed == 0 && FFixedColAlways ? 1 : fixed;
}

void TLxStringGrid::SetFixedRows(Integer value) {
    const Integer clipped = FFixedRowAlways && value >= RowCount() ? RowCount() - 1 : value;
    TBaseGrid::SetFixedRows(clipped);
    if (!Loading()) FFixedRowsSaved = value;
}

void TLxStringGrid::SetFixedCols(Integer value) {
    const Integer clipped = FFixedColAlways && value >= ColCount() ? ColCount() - 1 : value;
    TBaseGrid::SetFixedCols(clipped);
    if (!Loading()) FFixedColsSaved = value;
}

void TLxStringGrid::SetDefaultRowHeight(Integer value) {
    TCustomGrid::SetDefaultRowHeight(value);
    if (Designing()) FFixedRowHeight = value;
    FFloatingFooter->Height = value;
}

void TLxStringGrid::SetFixedRowHeight(Integer value) {
    FFixedRowHeight = value;
    if (Loading()) return;
    if (value == DefaultRowHeight()) return SetDefaultRowHeight(value);
    for (Integer row = 0; row < TBaseGrid::FixedRows(); ++row) SetRowHeights(row, value);
}

void TLxStringGrid::SetFixedColWidth(Integer value) {
    if (Loading() || value == DefaultColWidth()) return;
    for (Integer col = 0; col < TBaseGrid::FixedCols(); ++col) SetColWidths(col, value);
}

void TLxStringGrid::SetFixedFooters(Integer value) {
    FFixedFooters = value;
    Invalidate();
}

void TLxStringGrid::SetFixedRightCols(Integer value) {
    FFixedRightCols = value;
    Invalidate();
}

void TLxStringGrid::SetDefaultAlignment(TAlignment value) { Repaint(FDefaultAlignment, value); }

void TLxStringGrid::SetVAlignment(TVAlignment value) {
    FVAlignment = value;
    if (FUpdateCount == 0) Invalidate();
}

void TLxStringGrid::SetWordWrap(bool value) {
    FWordWrapSetting = value;
    SetWordWrapDefault(value);
    if (FUpdateCount == 0) Invalidate();
}

void TLxStringGrid::SetIntegralHeight(bool value) {
    FIntegralHeight = value;
    SetBounds(Left(), Top(), Width(), Height());
}

// Integral height cuts the control to whole default rows, counting the horizontal scroll bar when the
// columns do not all fit and the single border.
void TLxStringGrid::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (FIntegralHeight && FUpdateCount == 0 && DefaultRowHeight() > 0) {
        const Integer bar = VisibleColCount() + TBaseGrid::FixedCols() < ColCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        const Integer border = BorderStyle() == bsSingle ? 2 : 0;
        const Integer inner = height - bar - border;
        height = bar + (inner - inner % DefaultRowHeight()) + 2 * border;
    }
    TBaseGrid::SetBounds(left, top, width, height);
    if (Parent() && Parent()->HandleAllocated() && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TLxStringGrid::CalcSizingState(Integer x,
                                    Integer y,
                                    TGridState& state,
                                    Integer& index,
                                    Integer& sizingPos,
                                    Integer& sizingOfs,
                                    const TGridDrawInfo& info) {
    TBaseGrid::CalcSizingState(x, y, state, index, sizingPos, sizingOfs, info);
    Integer col = 0, row = 0;
    MouseToCell(x - 6, y, col, row);
    if (col >= 0 && row >= 0 && row < TBaseGrid::FixedRows() && OnColumnSize) {
        bool allow = true;
        OnColumnSize(this, col, allow);
        if (!allow) state = gsNormal;
    }
    MouseToCell(x, y - 6, col, row);
    if (row >= 0 && col >= 0 && col < TBaseGrid::FixedCols() && OnRowSize) {
        bool allow = true;
        OnRowSize(this, row, allow);
        if (!allow) state = gsNormal;
    }
}

void TLxStringGrid::GotoCol(Integer col) {
    SetCol(col);
    TStringGrid* linked = FSyncGrid->Grid();
    if (linked && FSyncGrid->SelectionColumn && col < linked->ColCount()) linked->SetCol(col);
}

void TLxStringGrid::MoveColumn(Integer fromIndex, Integer toIndex) {
    if (FColumnOrder->Count() == 0)
        for (Integer col = 0; col < ColCount(); ++col) FColumnOrder->Add(col);
    TBaseGrid::MoveColumn(fromIndex, toIndex);
    PlaceCellControls();
}

void TLxStringGrid::MoveRow(Integer fromIndex, Integer toIndex) {
    if (MovesFooterRow(fromIndex, toIndex)) return;
    TBaseGrid::MoveRow(fromIndex, toIndex);
    PlaceCellControls();
}

// Everything the grid keeps per column goes with the moved column: its cells (by real column), the column
// order, the hidden-column map, the texts of the hidden rows, the sort column and the sort index; the move
// repeats on a linked grid.
void TLxStringGrid::ColumnMoved(Integer fromIndex, Integer toIndex) {
    const bool hidden = HiddenColCount() > 0;
    const Integer from = hidden ? RealColIndex(fromIndex) : fromIndex;
    const Integer to = hidden ? RealColIndex(toIndex) : toIndex;
    const TCellShift moved = TCellShift::Move(false, from, to);
    if (from < FColumnOrder->Count() && to < FColumnOrder->Count()) FColumnOrder->Move(from, to);
    if (hidden) FHiddenCols.MoveColumn(from, to);
    TBaseGrid::ColumnMoved(from, to);
    for (Integer i = 0; i < FHiddenRows->Count(); ++i) {
        TStrings* texts = FHiddenRows->Items(i)->Items();
        if (texts->Count() <= std::min(from, to)) continue;
        while (texts->Count() <= std::max(from, to)) texts->Add(String());
        texts->Move(from, to);
    }
    FSortSettings->Column = moved.Map(FSortSettings->Column);
    for (Integer i = 0; i < FSortIndexes->Count(); ++i) {
        const Integer entry = FSortIndexes->Items(i);
        FSortIndexes->SetItem(i, (entry & kSortDescendingBit) | moved.Map(entry & kSortColumnMask));
    }
    if (FFloatingFooter->Visible() && FFooterPanel) FFooterPanel->Invalidate();
    PassEditGate(moved);
    auto* linked = dynamic_cast<TLxStringGrid*>(FSyncGrid->Grid());
    if (!linked || !FSyncGrid->MoveColumn || FReentrantSync) return;
    linked->FReentrantSync = true;
    linked->MoveColumn(fromIndex, toIndex);
    linked->FReentrantSync = false;
}

void TLxStringGrid::RowMoved(Integer fromIndex, Integer toIndex) {
    TBaseGrid::RowMoved(fromIndex, toIndex);
    // Rows removed move to the end on their way out; their gate was passed already.
    if (!FRemovingRows) PassEditGate(TCellShift::Move(true, fromIndex, toIndex));
    auto* linked = dynamic_cast<TLxStringGrid*>(FSyncGrid->Grid());
    if (!linked || !FSyncGrid->MoveRow || FReentrantSync) return;
    linked->FReentrantSync = true;
    linked->MoveRow(fromIndex, toIndex);
    linked->FReentrantSync = false;
}

bool TLxStringGrid::MovesFooterRow(Integer fromIndex, Integer toIndex) const {
    if (!FFloatingFooter->Visible() || FFloatingFooter->FooterStyle() != fsFixedLastRow) return false;
    return fromIndex == RowCount() - 1 || toIndex == RowCount() - 1;
}

bool TLxStringGrid::EndRowDrag(Integer& origin, Integer& destination, POINT mousePt) {
    return !MovesFooterRow(origin, destination) && TBaseGrid::EndRowDrag(origin, destination, mousePt);
}

void TLxStringGrid::ZoomBy(Integer step) {
    const Integer level = FZoomLevel + step;
    if (level < -10 || level > 10) return;
    FZoomLevel = level;
    FZooming = true;
    for (Integer col = 0; col < ColCount(); ++col)
        if (ColWidths(col) > 0 && ColWidths(col) + step > 0) SetColWidths(col, ColWidths(col) + step);
    for (Integer row = 0; row < RowCount(); ++row)
        if (RowHeights(row) > 0 && RowHeights(row) + step > 0) SetRowHeights(row, RowHeights(row) + step);
    FZooming = false;
    if (FScrollProportional) {
        UpdateProportionalScroll(true);
        UpdateProportionalScroll(false);
    }
}

// --- headers

void TLxStringGrid::SetColumnHeaders(TStrings* value) {
    FColumnHeaders->Assign(value);
    if (TBaseGrid::FixedRows() > 0)
        for (Integer col = 0; col < TotalColCount(); ++col) SetCells(col, 0, "");
    WriteColumnHeaders();
}

void TLxStringGrid::ColumnHeadersChanged(TObject*) {
    HeadersChangedHook();
    WriteColumnHeaders();
}

void TLxStringGrid::WriteColumnHeaders() {
    if (TBaseGrid::FixedRows() <= 0) return;
    const Integer count = std::min(FColumnHeaders->Count(), TotalColCount());
    for (Integer col = 0; col < count; ++col) SetCells(col, 0, ExpandNewlineEscapes(FColumnHeaders->Get(col)));
}

void TLxStringGrid::SetRowHeaders(TStrings* value) {
    FRowHeaders->Assign(value);
    if (Designing() && TBaseGrid::FixedCols() > 0)
        for (Integer row = 0; row < RowCount(); ++row) SetCells(0, row, "");
    WriteRowHeaders();
}

void TLxStringGrid::RowHeadersChanged(TObject*) { WriteRowHeaders(); }

void TLxStringGrid::WriteRowHeaders() {
    if (TBaseGrid::FixedCols() <= 0) return;
    const Integer count = std::min(FRowHeaders->Count(), RowCount());
    for (Integer row = 0; row < count; ++row) SetCells(0, row, ExpandNewlineEscapes(FRowHeaders->Get(row)));
}

void TLxStringGrid::SetLookupItems(TStrings* value) {
    if (value) FLookupItems->Assign(value);
}

void TLxStringGrid::SetMergedColumns(TIntList* value) {
    FMergedColumns->Clear();
    for (Integer i = 0; value && i < value->Count(); ++i) FMergedColumns->Add(value->Items(i));
}

void TLxStringGrid::MergedColumnsChanged(TObject*, Integer, Integer) {
    SplitAllColumnMerges();
    ApplyMergedColumns();
}

void TLxStringGrid::SetCursor(TCursor value) {
    TBaseGrid::SetCursor(value);
    FSavedCursor = value;
}

// Scroll bars that stay (disabled) when everything fits, and those hidden when not needed.
void TLxStringGrid::UpdateScrollBarsAlways(bool hideUnneeded) {
    if (!HandleAllocated()) return;
    const bool rowsFit = VisibleRowCount() + TBaseGrid::FixedRows() >= RowCount();
    const bool colsFit = VisibleColCount() + TBaseGrid::FixedCols() >= ColCount();
    if (FScrollBarAlways == saNone) {
        if (!hideUnneeded) return;
        if (rowsFit) ShowScrollBar(Handle(), SB_VERT, FALSE);
        if (colsFit) ShowScrollBar(Handle(), SB_HORZ, FALSE);
        return;
    }
    auto keep = [this](int bar, bool fits, bool always) {
        if (fits) {
            ShowScrollBar(Handle(), bar, always);
            EnableScrollBar(Handle(), bar, ESB_DISABLE_BOTH);
        } else {
            EnableScrollBar(Handle(), bar, ESB_ENABLE_BOTH);
        }
    };
    keep(SB_VERT, rowsFit, FScrollBarAlways == saVert || FScrollBarAlways == saBoth);
    keep(SB_HORZ, colsFit, FScrollBarAlways == saHorz || FScrollBarAlways == saBoth);
}
