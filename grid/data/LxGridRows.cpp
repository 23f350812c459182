// LxGridRows.cpp - changing the grid's row and column structure: clearing rectangles, rows, columns, the
// selection and the whole grid; inserting, removing and exchanging rows with everything that belongs to
// them (heights, cell properties, hidden columns' cells, modified and disabled marks, the disjunct
// selection, the hidden-row store's indexes); inserting and removing columns; merging equal cells of a
// column. Every operation that moves many rows runs inside the redraw lock.
#include <algorithm>

#include "grid/model/LxGrid.h"

namespace {

// Deletes the entry at index of a per-row list while the index lies inside it.
void DeleteEntry(TIntList* list, Integer index, Integer times = 1) {
    for (Integer i = 0; i < times && index < list->Count(); ++i) list->Delete(index);
}

void InsertZeros(TIntList* list, Integer index, Integer count) {
    for (Integer i = 0; i < count && index < list->Count(); ++i) list->Insert(index, 0);
}

}  // namespace

// --- clearing

void TLxStringGrid::ClearRect(Integer col1, Integer row1, Integer col2, Integer row2) {
    for (Integer row = row1; row <= row2; ++row)
        for (Integer col = col1; col <= col2; ++col) {
            if (HasCellProperties(col, row)) {
                if (FDetachOnly) {
                    ResetCell(col, row);
                    continue;
                }
                RemoveCellGraphic(col, row);
                FreeCellProperties(col, row);
            }
            if (!Destroying() && !GetRawCell(col, row).empty()) SetCells(col, row, "");
        }
    // Cells kept beyond the counts may still have properties for the destructor to free.
    if (col1 == 0 && row1 == 0 && col2 >= std::max(FMaxColCount, TotalColCount()) - 1 &&
        row2 >= std::max(FMaxRowCount, RowCount()) - 1)
        ClearCellPropsUsed();
    if (!Destroying() && !FSuppressChanged) CellsChanged(TRect{col1, row1, col2, row2});
}

void TLxStringGrid::CellsChanged(const TRect& rect) {
    if (OnCellsChanged) OnCellsChanged(this, rect);
    RecalcFooter(-1);
}

void TLxStringGrid::Clear() {
    PassEditGate();
    if (HasNodes() && !Destroying()) RemoveAllNodes();
    if (RowCount() > 0 && ColCount() > 0) ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
    FLookupText.clear();
    if (HiddenColCount() > 0) Invalidate();
}

// Hidden rows stay hidden (with their index, height and level) but lose their texts; every cell property
// goes, also of the cells kept beyond the counts.
void TLxStringGrid::ClearAll() {
    Clear();
    FreeCellPropertiesRect(0, 0, std::max(FMaxColCount, TotalColCount()) - 1, std::max(FMaxRowCount, RowCount()) - 1);
    FreeHiddenRowProperties();
    for (Integer i = 0; i < FHiddenRows->Count(); ++i) FHiddenRows->Items(i)->Items()->Clear();
    ClearCellPropsUsed();
}

void TLxStringGrid::ClearRows(Integer row, Integer count) {
    if (RowCount() <= 0 || ColCount() <= 0 || count <= 0) return;
    ClearRect(0, row, TotalColCount() - 1, row + count - 1);
}

void TLxStringGrid::ClearCols(Integer col, Integer count) {
    if (RowCount() <= 0 || ColCount() <= 0 || count <= 0) return;
    ClearRect(col, 0, col + count - 1, RowCount() - 1);
}

void TLxStringGrid::ClearSelection() {
    if (FMouseActions->DisjunctRowSelect()) {
        for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row) {
            const Integer flagRow = FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row;
            if (flagRow < TotalRowCount() && CheckRowSelected(flagRow)) ClearRows(row, 1);
        }
        return;
    }
    if (FMouseActions->DisjunctColSelect()) {
        for (Integer col = TBaseGrid::FixedCols(); col < ColCount(); ++col)
            if (CheckColSelected(col)) ClearCols(col, 1);
        return;
    }
    const TGridRect sel = Selection();
    ClearRect(std::min(sel.Left, sel.Right), std::min(sel.Top, sel.Bottom), std::max(sel.Left, sel.Right),
              std::max(sel.Top, sel.Bottom));
}

// --- inserting and removing rows

void TLxStringGrid::InsertRows(Integer row, Integer count, bool updateControls) {
    PassEditGate(TCellShift::Insert(true, row, std::max(count, 0)));
    if (count <= 0) return;
    if (FSelectionHidden || Row() >= RowCount() || Col() >= ColCount()) UnHideSelection();
    {
        THiddenColsWiden widen(this);
        SetRowCount(RowCount() + count);  // the grid's own: a floating footer row moves to the new end
        const Integer last = RowCount() - 1 - (FFloatingFooter->Visible() ? 1 : 0);
        for (Integer target = last; target >= row + count; --target) CopyRow(target - count, target, true);
        for (Integer target = row; target < row + count; ++target) {
            SetRowHeights(target, DefaultRowHeight());
            DetachRow(target);
        }
    }
    if (FShowModified->Enabled()) InsertZeros(FModifiedRows, row, count);
    InsertZeros(FDisabledRows, row, count);
    if (updateControls) PlaceCellControls();
    if (!Destroying()) CellsChanged(TRect{0, row, ColCount() - 1, row + count - 1});
}

void TLxStringGrid::AppendRow() {
    if (FFloatingFooter->Visible()) {
        InsertRows(RowCount() - 1, 1, true);
        if (FFloatingFooter->FooterStyle() == fsFixedLastRow) ClearRows(RowCount() - 2, 1);
        return;
    }
    InsertRows(RowCount(), 1, true);
    ClearRows(RowCount() - 1, 1);
}

bool TLxStringGrid::CanAddRow() {
    bool allow = true;
    if (OnCanAddRow) OnCanAddRow(this, allow);
    return allow;
}

// Puts the current row back after rows went: the saved row when it is still a normal row, else the last
// normal row, else the selection is hidden.
namespace {

struct TRowRestore {
    Integer Row, TopRow;
};

}  // namespace

void TLxStringGrid::RemoveRows(Integer row, Integer count) {
    PassEditGate(TCellShift::Remove(true, row, std::max(count, 0)));
    if (row < 0 || row >= RowCount() || count <= 0) return;
    count = std::min(count, RowCount() - row);  // only the rows that exist go
    FreeCellPropertiesRect(0, row, TotalColCount() - 1, row + count - 1);
    SelectCell(Col(), Row());
    BeginUpdate();
    const TRowRestore saved{Row(), TopRow()};
    const bool footerVisible = FFloatingFooter->Visible();
    const Integer fixedFooters = FFixedFooters;
    try {
        THiddenColsWiden widen(this);
        FFloatingFooter->SetVisibleFlag(false);
        if (HiddenRowCount() > 0) {
            const Integer real = RealRowIndex(row);
            for (Integer i = 0; i < FHiddenRows->Count(); ++i)
                if (FHiddenRows->Items(i)->Idx > real) FHiddenRows->Items(i)->Idx -= count;
        }
        if (FShowModified->Enabled()) DeleteEntry(FModifiedRows, row, count);
        DeleteEntry(FDisabledRows, row, count);
        if (FMouseActions->DisjunctRowSelect())
            for (Integer i = 0; i < count && row < FRowSelectFlags->Count(); ++i) FRowSelectFlags->Delete(row);
        for (Integer target = row; target < RowCount(); ++target) {
            if (target + count < RowCount())
                CopyRow(target + count, target, true);
            else
                DetachRow(target);
        }
        TCustomGrid::SetRowCount(std::max(RowCount() - count, 1));
        SetNormalRowCount(RowCount());
        FMaxRowCount = std::max(FMaxRowCount - count, RowCount());
    } catch (...) {
        FFloatingFooter->SetVisibleFlag(footerVisible);
        FFixedFooters = fixedFooters;
        EndUpdate();
        throw;
    }
    if (saved.Row < RowCount() - FFixedFooters) {
        SetRow(saved.Row);
        SetTopRow(saved.TopRow);
    } else if (RowCount() - FFixedFooters > TBaseGrid::FixedRows()) {
        SetRow(RowCount() - FFixedFooters - 1);
    } else {
        HideSelection();
    }
    FFloatingFooter->SetVisibleFlag(footerVisible);
    FFixedFooters = fixedFooters;
    EndUpdate();
    if (FMouseActions->DisjunctRowSelect()) {
        FSelectedRows->Clear();
        for (Integer r = 0; r < FRowSelectFlags->Count(); ++r)
            if (FRowSelectFlags->Items(r)) FSelectedRows->Add(r);
    }
    CellsChanged(TRect{0, row, ColCount() - 1, row + count - 1});
    const Integer visible = VisibleRowCount();
    if (TopRow() >= RowCount() + TBaseGrid::FixedRows() - visible - 2 && RowCount() - visible - 1 > 0)
        SetTopRow(RowCount() + TBaseGrid::FixedRows() - visible - 2);
    PlaceCellControls();
}

// The removed rows' properties are freed first: nothing else holds them once the rows below move up.
void TLxStringGrid::ShiftRowsUp(Integer row, Integer count) {
    PassEditGate(TCellShift::Remove(true, row, std::max(count, 0)));
    if (count <= 0 || row >= RowCount()) return;
    FreeCellPropertiesRect(0, row, TotalColCount() - 1, row + count - 1);
    const TRowRestore saved{Row(), TopRow()};
    BeginUpdate();
    {
        THiddenColsWiden widen(this);
        for (Integer target = row; target < RowCount(); ++target) {
            if (target + count < RowCount())
                CopyRow(target + count, target, false);
            else
                DetachRow(target);
        }
        for (Integer i = 0; i < count && row < FRowSelectFlags->Count(); ++i) FRowSelectFlags->Delete(row);
        TCustomGrid::SetRowCount(std::max(RowCount() - count, 1));
        SetNormalRowCount(RowCount());
        FMaxRowCount = std::max(FMaxRowCount - count, RowCount());
    }
    if (saved.Row < RowCount()) {
        SetRow(saved.Row);
        SetTopRow(saved.TopRow);
    } else if (RowCount() > TBaseGrid::FixedRows()) {
        SetRow(TBaseGrid::FixedRows());
    }
    EndUpdate();
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx > row + count - 1) FHiddenRows->Items(i)->Idx -= count;
    CellsChanged(TRect{0, row, ColCount() - 1, row + count - 1});
}

void TLxStringGrid::RemoveRowsAndProps(Integer row, Integer count) {
    FreeCellPropertiesRect(0, row, ColCount() - 1, row + count - 1);
    DeleteRowRange(row, count, true);
}

void TLxStringGrid::DeleteRowRange(Integer row, Integer count, bool withStore) {
    PassEditGate(TCellShift::Remove(true, row, std::max(count, 0)));
    if (row >= RowCount() || count <= 0) return;
    const Integer fixedFooters = FFixedFooters;
    FFixedFooters = 0;
    const bool footerVisible = FFloatingFooter->Visible();
    const bool disjunct = FMouseActions->DisjunctRowSelect();
    if (footerVisible) BeginUpdate();
    FFloatingFooter->SetVisibleFlag(false);
    FMouseActions->SetDisjunctRowSelect(false);
    bool rowSelectRemoved = false;
    BeginUpdate();
    try {
        THiddenColsWiden widen(this);
        const TRowRestore saved{Row(), TopRow()};
        if (HasOption(goRowSelect) && RowCount() - TBaseGrid::FixedRows() > 1) {
            SetOptions(Options() & ~Bit(goRowSelect));
            rowSelectRemoved = true;
        }
        if (HasNodes() && Row() < RowCount()) SetCol(TBaseGrid::FixedCols());
        std::vector<Integer> heights;
        for (Integer r = 0; r < RowCount(); ++r) heights.push_back(RowHeights(r));
        if (withStore && HiddenRowCount() > 0) {
            const Integer real = RealRowIndex(row);
            for (Integer i = 0; i < FHiddenRows->Count(); ++i)
                if (FHiddenRows->Items(i)->Idx > real) FHiddenRows->Items(i)->Idx -= count;
        }
        const bool removing = std::exchange(FRemovingRows, true);
        struct TRemoved {
            bool& Flag;
            bool Was;
            ~TRemoved() { Flag = Was; }
        } removed{FRemovingRows, removing};
        for (Integer i = 0; i < count && row < RowCount(); ++i) {
            TStringGrid::DeleteRow(row);
            if (row < Integer(heights.size())) heights.erase(heights.begin() + row);
            if (disjunct && !FMouseActions->RowSelectPersistent && row < FRowSelectFlags->Count())
                FRowSelectFlags->Delete(row);
        }
        SetNormalRowCount(RowCount());
        if (saved.Row < RowCount()) {
            SetRow(saved.Row);
            SetTopRow(std::min(saved.TopRow, RowCount() - 1));
        } else if (RowCount() > TBaseGrid::FixedRows()) {
            SetRow(RowCount() - 1);
        } else {
            HideSelection();
        }
        for (Integer r = 0; r < RowCount() && r < Integer(heights.size()); ++r) SetRowHeights(r, heights[size_t(r)]);
    } catch (...) {
        EndUpdate();
        FFixedFooters = fixedFooters;
        FFloatingFooter->SetVisibleFlag(footerVisible);
        FMouseActions->SetDisjunctRowSelect(disjunct);
        if (footerVisible) EndUpdate();
        throw;
    }
    EndUpdate();
    CellsChanged(TRect{0, row, ColCount() - 1, row + count - 1});
    FFixedFooters = fixedFooters;
    FFloatingFooter->SetVisibleFlag(footerVisible);
    FMouseActions->SetDisjunctRowSelect(disjunct);
    if (footerVisible) EndUpdate();
    if (TopRow() >= RowCount() - 1 && RowCount() - 1 >= TBaseGrid::FixedRows()) SetTopRow(RowCount() - 1);
    const bool normalRows = RowCount() > TBaseGrid::FixedRows();
    if (Row() >= RowCount() && normalRows) {
        SelectSingleCell(TBaseGrid::FixedCols(), TBaseGrid::FixedRows());
        if (rowSelectRemoved) SetOptions(Options() | Bit(goRowSelect));
        HideSelection();
    } else if (rowSelectRemoved && normalRows) {
        SetOptions(Options() | Bit(goRowSelect));
    }
    PlaceCellControls();
}

void TLxStringGrid::RemoveSelectedRows() {
    BeginUpdate();
    if (FMouseActions->DisjunctRowSelect()) {
        std::vector<Integer> rows;
        for (Integer row = RowCount() - FFixedFooters - 1; row >= TBaseGrid::FixedRows(); --row) {
            const Integer flagRow = FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row;
            if (flagRow < TotalRowCount() && CheckRowSelected(flagRow)) rows.push_back(row);
        }
        for (Integer row : rows) RemoveRowsAndProps(row, 1);
        ClearRowSelection();
    } else {
        const TGridRect sel = Selection();
        for (Integer row = std::max(sel.Top, sel.Bottom); row >= std::min(sel.Top, sel.Bottom); --row)
            RemoveRowsAndProps(row, 1);
    }
    EndUpdate();
}

// --- columns

void TLxStringGrid::InsertCols(Integer col, Integer count) {
    PassEditGate(TCellShift::Insert(false, col, std::max(count, 0)));
    if (count <= 0) return;
    TCustomGrid::SetColCount(ColCount() + count);
    FMaxColCount = std::max(FMaxColCount, ColCount());
    for (Integer target = TotalColCount() - 1; target >= col + count; --target) {
        const Integer source = target - count;
        for (Integer row = 0; row < RowCount(); ++row) {
            SetRawCell(target, row, GetRawCell(source, row));
            SetRawObject(target, row, GetRawObject(source, row));
        }
        if (target < ColCount()) SetColWidths(target, ColWidths(source));
    }
    for (Integer target = col; target < col + count; ++target) {
        if (target < ColCount()) SetColWidths(target, DefaultColWidth());
        for (Integer row = 0; row < RowCount(); ++row) ResetCell(target, row);
    }
    FHiddenCols.InsertColumns(col, count);
}

void TLxStringGrid::RemoveCols(Integer col, Integer count) {
    PassEditGate(TCellShift::Remove(false, col, std::max(count, 0)));
    count = std::min(count, TotalColCount() - col);
    if (count <= 0) return;
    ClearCols(col, count);
    {
        THiddenColsWiden widen(this);
        for (Integer target = col; target < ColCount(); ++target) {
            const Integer source = target + count;
            for (Integer row = 0; row < RowCount(); ++row) {
                SetRawCell(target, row, source < ColCount() ? GetRawCell(source, row) : String());
                SetRawObject(target, row, source < ColCount() ? GetRawObject(source, row) : nullptr);
            }
            if (source < ColCount()) SetColWidths(target, ColWidths(source));
        }
    }
    FHiddenCols.RemoveColumns(col, count);
    TCustomGrid::SetColCount(std::max(ColCount() - count, 1));
    CellsChanged(TRect{col, 0, col + count - 1, RowCount() - 1});
}

// --- exchanging rows

void TLxStringGrid::SwapRows(Integer row1, Integer row2) {
    PassEditGate(TCellShift::Swap(true, row1, row2));
    if (row1 < FRowIndexList->Count() && row2 < FRowIndexList->Count()) FRowIndexList->Exchange(row1, row2);
    if (FSortSettings->SingleColumn) {
        const Integer col = FSortSettings->Column;
        const String text = GetRawCell(col, row1);
        TObject* object = GetRawObject(col, row1);
        SetRawCell(col, row1, GetRawCell(col, row2));
        SetRawObject(col, row1, GetRawObject(col, row2));
        SetRawCell(col, row2, text);
        SetRawObject(col, row2, object);
        return;
    }
    if (RowHeights(row1) != RowHeights(row2)) {
        const Integer height = RowHeights(row1);
        SetRowHeights(row1, RowHeights(row2));
        SetRowHeights(row2, height);
    }
    FSwapScratch->Assign(Rows(row1));
    for (Integer col = 0; col < ColCount(); ++col) {
        SetRawCell(col, row1, GetRawCell(col, row2));
        SetRawObject(col, row1, GetRawObject(col, row2));
        SetRawCell(col, row2, col < FSwapScratch->Count() ? FSwapScratch->Get(col) : String());
        SetRawObject(col, row2, col < FSwapScratch->Count() ? FSwapScratch->Objects(col) : nullptr);
    }
    if (FMouseActions->DisjunctRowSelect() && FNavigation->MoveRowOnSort) {
        const Integer real1 = HiddenRowCount() > 0 ? RealRowIndex(row1) : row1;
        const Integer real2 = HiddenRowCount() > 0 ? RealRowIndex(row2) : row2;
        GrowFlags(FRowSelectFlags, std::max(real1, real2));
        FRowSelectFlags->Exchange(real1, real2);
    }
    if (FShowModified->Enabled()) {
        while (FModifiedRows->Count() <= std::max(row1, row2)) FModifiedRows->Insert(FModifiedRows->Count(), 0);
        FModifiedRows->Exchange(row1, row2);
    }
    if (FSortFollowRow == row1)
        FSortFollowRow = row2;
    else if (FSortFollowRow == row2)
        FSortFollowRow = row1;
}

// --- merging equal cells of a column

void TLxStringGrid::MergeColumnCells(Integer col, bool ignoreProps) {
    Integer start = TBaseGrid::FixedRows(), length = 1;
    const Integer last = RowCount() - FFixedFooters - 1;
    auto close = [&] {
        if (length > 1) MergeCells(col, start, 1, length);
    };
    for (Integer row = TBaseGrid::FixedRows() + 1; row <= last; ++row) {
        const bool same = GetCells(col, row) == GetCells(col, row - 1) && (ignoreProps || IsSameRowMerge(row - 1, row));
        if (same) {
            ++length;
            continue;
        }
        close();
        start = row;
        length = 1;
    }
    close();
}

void TLxStringGrid::SplitColumnCells(Integer col) {
    Integer row = 0;
    while (row < RowCount() - FFixedFooters - 1) {
        const TGridCoord span = CellSpan(col, row);
        if (span.Y > 0 && IsBaseCell(col, row)) {
            SplitCells(col, row);
            row += span.Y + 1;
        } else {
            ++row;
        }
    }
}

void TLxStringGrid::SplitAllColumnMerges() {
    for (Integer col = 0; col < ColCount(); ++col) SplitColumnCells(col);
}

void TLxStringGrid::ApplyMergedColumns() {
    for (Integer i = 0; i < FMergedColumns->Count(); ++i) MergeColumnCells(FMergedColumns->Items(i), i == 0);
}
