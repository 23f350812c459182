// LxGridSelection.cpp - selection beyond the class library's rectangle: disjunct row, column and cell
// selections, modified and disabled rows, hiding the selection, scrolling a cell into view, the Enter
// advance to the next editable cell, text highlighting, and the repaint helpers the other units call.
#include <algorithm>

#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/SysUtils.h"

namespace {

[[noreturn]] void InvalidRow() { throw ELxGridError("Invalid row accessed"); }
[[noreturn]] void InvalidCol() { throw ELxGridError("Invalid column accessed"); }

bool FlagAt(const TList* list, Integer index) {
    return index < list->Count() && list->Items(index) != nullptr;
}

void* FlagSlot(bool on) { return on ? reinterpret_cast<void*>(1) : nullptr; }

}  // namespace

void TLxStringGrid::GrowFlags(TList* list, Integer index) {
    if (list->Count() <= index) list->SetCount(index + 1);
}

// --- rows and columns

bool TLxStringGrid::CheckRowSelected(Integer row) {
    if (row < 0 || row >= TotalRowCount()) InvalidRow();
    if (FMouseActions->DisjunctRowSelect()) {
        GrowFlags(FRowSelectFlags, row);
        return FlagAt(FRowSelectFlags, row);
    }
    const TGridRect sel = Selection();
    return row >= std::min(sel.Top, sel.Bottom) && row <= std::max(sel.Top, sel.Bottom);
}

bool TLxStringGrid::CheckColSelected(Integer col) {
    if (col < 0 || col >= ColCount()) InvalidCol();
    GrowFlags(FColSelectFlags, col);
    return FlagAt(FColSelectFlags, col);
}

void TLxStringGrid::SetRowSelected(Integer row, bool selected) {
    if (row < 0 || (row >= TotalRowCount() && RowCount() > TBaseGrid::FixedRows())) InvalidRow();
    if (row < FRowSelectFlags->Count() && FlagAt(FRowSelectFlags, row) == selected) return;
    bool allow = true;
    if (OnRowDisjunctSelect) OnRowDisjunctSelect(this, row, selected, allow);
    if (!allow) return;
    GrowFlags(FRowSelectFlags, row);
    if (FlagAt(FRowSelectFlags, row) != selected) {
        FRowSelectFlags->SetItems(row, FlagSlot(selected));
        RepaintRow(row);
    }
    if (selected) {
        if (!FSelectedRows->HasValue(row)) FSelectedRows->Add(row);
    } else {
        FSelectedRows->DeleteValue(row);
    }
    if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, row);
}

void TLxStringGrid::SetColSelected(Integer col, bool selected) {
    if (col < 0 || col >= ColCount()) InvalidCol();
    GrowFlags(FColSelectFlags, col);
    if (FlagAt(FColSelectFlags, col) == selected) return;
    FColSelectFlags->SetItems(col, FlagSlot(selected));
    RepaintCol(col);
}

void TLxStringGrid::ClearRowSelection() {
    for (Integer row = 0; row < FRowSelectFlags->Count(); ++row) {
        if (!FlagAt(FRowSelectFlags, row)) continue;
        FRowSelectFlags->SetItems(row, nullptr);
        RepaintRow(row);
    }
    FSelectedRows->Clear();
}

void TLxStringGrid::ClearColSelection() {
    for (Integer col = 0; col < FColSelectFlags->Count(); ++col) {
        if (!FlagAt(FColSelectFlags, col)) continue;
        FColSelectFlags->SetItems(col, nullptr);
        RepaintCol(col);
    }
}

void TLxStringGrid::SyncRowSelection(bool allRows) {
    const TGridRect sel = Selection();
    const Integer top = std::min(sel.Top, sel.Bottom), bottom = std::max(sel.Top, sel.Bottom);
    for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row) {
        const bool inside = row >= top && row <= bottom;
        if (!allRows && !inside) continue;
        SetRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row, inside);
    }
    if (HiddenRowCount() > 0) Invalidate();
}

void TLxStringGrid::SyncColSelection(bool allCols) {
    const TGridRect sel = Selection();
    const Integer left = std::min(sel.Left, sel.Right), right = std::max(sel.Left, sel.Right);
    for (Integer col = TBaseGrid::FixedCols(); col < ColCount(); ++col) {
        const bool inside = col >= left && col <= right;
        if (allCols || inside) SetColSelected(col, inside);
    }
}

Integer TLxStringGrid::SelectedRowCount() {
    if (FMouseActions->DisjunctRowSelect()) {
        Integer count = 0;
        const Integer limit = std::min(FRowSelectFlags->Count(), TotalRowCount());
        for (Integer row = 0; row < limit; ++row) count += FlagAt(FRowSelectFlags, row);
        return count;
    }
    const TGridRect sel = Selection();
    return std::abs(sel.Bottom - sel.Top) + 1;
}

bool TLxStringGrid::InDisjunctCellList(Integer realCol, Integer row) const {
    return std::find(FSelectedCells.begin(), FSelectedCells.end(), TGridCoord{realCol, row}) != FSelectedCells.end();
}

bool TLxStringGrid::IsCellSelected(Integer col, Integer row) {
    if (row < TBaseGrid::FixedRows() || col < TBaseGrid::FixedCols()) return false;
    if (FMouseActions->DisjunctCellSelect()) return InDisjunctCellList(RealColIndex(col), row);
    if (FMouseActions->DisjunctRowSelect())
        return CheckRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row);
    if (FMouseActions->DisjunctColSelect()) return CheckColSelected(col);
    const TGridRect sel = Selection();
    return col >= std::min(sel.Left, sel.Right) && col <= std::max(sel.Left, sel.Right) &&
           row >= std::min(sel.Top, sel.Bottom) && row <= std::max(sel.Top, sel.Bottom);
}

bool TLxStringGrid::IsRowModified(Integer row) const {
    return row >= 0 && row < FModifiedRows->Count() && FModifiedRows->Items(row) == 1;
}

void TLxStringGrid::SetRowModified(Integer row, bool modified) {
    if (row < 0) return;
    while (FModifiedRows->Count() <= row) FModifiedRows->Insert(FModifiedRows->Count(), 0);
    FModifiedRows->SetItem(row, modified ? 1 : 0);
    RepaintCell(0, row);
}

bool TLxStringGrid::IsRowEnabled(Integer row) const {
    return row < 0 || row >= FDisabledRows->Count() || FDisabledRows->Items(row) == 0;
}

bool TLxStringGrid::HasDisabledRows() const {
    for (Integer i = 0; i < FDisabledRows->Count(); ++i)
        if (FDisabledRows->Items(i) != 0) return true;
    return false;
}

// --- hiding the selection

// The class library keeps its current cell inside the grid, so a hidden selection is a flag the painting
// honours rather than a selection moved outside the grid.
void TLxStringGrid::HideSelection() {
    if (FSelectionHidden) return;
    FSavedSelection = Selection();
    FSelectionHidden = true;
    Invalidate();
}

void TLxStringGrid::UnHideSelection() {
    FSelectionHidden = false;
    if (FSavedSelection.Top < RowCount() && FSavedSelection.Left < ColCount()) {
        TCustomGrid::SetSelection(FSavedSelection);
        return;
    }
    const Integer row = FFixedRowAlways && RowCount() == TBaseGrid::FixedRows() ? 0 : TBaseGrid::FixedRows();
    const Integer col = FFixedColAlways && ColCount() == TBaseGrid::FixedCols() ? 0 : TBaseGrid::FixedCols();
    TCustomGrid::SetSelection({col, row, col, row});
}

// The headers of the active cell follow the selection.
void TLxStringGrid::SetSelectionRect(const TGridRect& rect) {
    TCustomGrid::SetSelection(rect);
    if (!FActiveCellShow) return;
    RepaintRow(0);
    RepaintCol(0);
}

// --- scrolling a cell into view

void TLxStringGrid::ScrollInView(Integer col, Integer row) {
    if (col >= ColCount() || row >= RowCount()) return;
    Integer left = LeftCol(), top = TopRow();
    if (col < LeftCol() || col >= LeftCol() + VisibleColCount()) {
        GotoCol(col);
        left = std::max(col - VisibleColCount() / 2, TBaseGrid::FixedCols());
    }
    if (row < TopRow() || row >= TopRow() + VisibleRowCount()) {
        SetRow(row);
        top = std::max(row - VisibleRowCount() / 2, TBaseGrid::FixedRows());
    }
    if (TBaseGrid::FixedCols() + VisibleColCount() < ColCount())
        SetLeftCol(std::min(left, ColCount() + 1 - VisibleColCount()));
    if (TBaseGrid::FixedRows() + VisibleRowCount() < RowCount()) {
        SetTopRow(std::min(top, RowCount() + 1 - VisibleRowCount()));
        if (FSearchFooter->Visible() && RowCount() - VisibleRowCount() == TopRow()) SetTopRow(TopRow() + 1);
    }
}

void TLxStringGrid::ScrollAboveSearchPanel() {
    if (!FSearchFooter->Visible()) return;
    const Integer limit = ClientHeight() - kSearchPanelHeight + 2;
    while (Row() <= RowCount() - 1 && TopRow() < RowCount()) {
        const RECT last = CellRect(0, RowCount() - 1);
        if (IsRectEmpty(&last) || last.bottom <= limit) break;
        const Integer before = TopRow();
        SetTopRow(TopRow() + 1);
        if (TopRow() == before) break;
    }
}

bool TLxStringGrid::IsLastRowAboveSearchPanel() {
    if (!FSearchFooter->Visible()) return false;
    const RECT last = CellRect(0, RowCount() - 1);
    if (IsRectEmpty(&last)) return false;
    return last.bottom <= ClientHeight() - kSearchPanelHeight + 2;
}

// --- repainting

void TLxStringGrid::RepaintRow(Integer row) {
    if (!HandleAllocated() || row < 0) return;
    const RECT first = CellRect(0, row);
    RECT area = BoxRect(0, row, std::min(LeftCol() + VisibleColCount(), ColCount() - 1), row);
    if (IsRectEmpty(&area)) area = first;
    ::InvalidateRect(Handle(), &area, FALSE);
}

void TLxStringGrid::RepaintCol(Integer col) {
    if (!HandleAllocated() || col < 0) return;
    RECT area = BoxRect(col, TopRow(), col, std::min(TopRow() + VisibleRowCount(), RowCount() - 1));
    ::InvalidateRect(Handle(), &area, FALSE);
    if (TBaseGrid::FixedRows() > 0) {
        RECT header = BoxRect(col, 0, col, TBaseGrid::FixedRows() - 1);
        ::InvalidateRect(Handle(), &header, FALSE);
    }
}

void TLxStringGrid::RepaintRect(const TGridRect& rect) {
    if (!HandleAllocated()) return;
    if (rect.Left < 0 || rect.Top < 0 || rect.Right < 0 || rect.Bottom < 0) return;
    const RECT first = MergedCellRect(rect.Left, rect.Top);
    const RECT last = MergedCellRect(std::min(rect.Right, TBaseGrid::FixedCols() + VisibleColCount()), rect.Bottom);
    if (IsRectEmpty(&first) || IsRectEmpty(&last)) return Invalidate();
    RECT area;
    UnionRect(&area, &first, &last);
    ::InvalidateRect(Handle(), &area, TRUE);
}

// --- text highlighting

namespace {

struct TCellArea {
    Integer Left, Top, Right, Bottom;
};

// Removes the highlight tags alone: the escapes around them may be the cell's own.
String WithoutHighlightTags(const String& text) {
    return StringReplace(StringReplace(text, "<hi>", "", rfReplaceAll | rfIgnoreCase), "</hi>", "",
                         rfReplaceAll | rfIgnoreCase);
}

}  // namespace

// Both walk the same cells (real columns): all of them, or those outside the fixed rows, columns and footers.
template <class Visit>
void TLxStringGrid::ForEachHighlightCell(bool wholeGrid, Visit visit) {
    const TCellArea area =
        wholeGrid ? TCellArea{0, 0, TotalColCount() - 1, RowCount() - 1}
                  : TCellArea{TBaseGrid::FixedCols(), TBaseGrid::FixedRows(), TotalColCount() - FFixedRightCols - 1,
                              RowCount() - FFixedFooters - 1};
    for (Integer row = area.Top; row <= area.Bottom; ++row)
        for (Integer col = area.Left; col <= area.Right; ++col)
            if (IsBaseCell(col, row)) visit(col, row, GetRawCell(col, row));
}

void TLxStringGrid::HighlightText(bool wholeGrid, bool caseSensitive, const String& text) {
    ForEachHighlightCell(wholeGrid, [&](Integer col, Integer row, const String& stored) {
        const String marked = HighlightInHTML(stored, text, "hi", caseSensitive);
        if (marked == stored) return;
        const auto found = FHighlighted.find({col, row});
        if (found != FHighlighted.end() && found->second.Marked == stored)
            found->second.Marked = marked;  // marked again: the text before the first marking stays
        else
            FHighlighted[{col, row}] = {stored, marked};
        SetCells(col, row, marked);
    });
}

void TLxStringGrid::UnHighlightAll(bool wholeGrid) {
    ForEachHighlightCell(wholeGrid, [&](Integer col, Integer row, const String& stored) {
        String restored = WithoutHighlightTags(stored);
        const auto found = FHighlighted.find({col, row});
        if (found != FHighlighted.end()) {
            if (found->second.Marked == stored) restored = found->second.Original;
            FHighlighted.erase(found);
        }
        if (restored != stored) SetCells(col, row, restored);
    });
}

// --- navigation helpers

Integer TLxStringGrid::FirstNavigableCol() {
    return TBaseGrid::FixedCols() == 0 && HasNodes() ? 1 : TBaseGrid::FixedCols();
}

Integer TLxStringGrid::VisibleFixedRightCols() const {
    if (HiddenColCount() == 0) return FFixedRightCols;
    Integer visible = 0;
    for (Integer col = TotalColCount() - FFixedRightCols; col < TotalColCount(); ++col)
        if (!IsHiddenColumn(col)) ++visible;
    return visible;
}

// --- the Enter advance

// One step of the advance from (col, row), wrapping as the direction says; a new row or column may be
// added at the end (Navigation.AdvanceInsert). True when a row was appended.
bool TLxStringGrid::AdvanceStep(Integer& col, Integer& row, bool forward, TGridCoord span) {
    const Integer lastCol = ColCount() - 1 - VisibleFixedRightCols();
    const Integer lastRow = RowCount() - FFixedFooters - 1;
    const Integer firstCol = FirstNavigableCol();
    const Integer rightCol = ColCount() - FFixedRightCols - 1;
    const bool leftRight = FNavigation->AdvanceDirection() == adLeftRight;
    if (forward && leftRight) {
        if (col + span.X < lastCol) {
            col = col + span.X + 1;
        } else if (row != lastRow) {
            col = firstCol;
            ++row;
        } else if (FNavigation->AdvanceInsert()) {
            col = firstCol;
            if (CanAddRow()) {
                AppendRow();
                row = RowCount() - FFixedFooters - 1;
                if (OnAutoAddRow) OnAutoAddRow(this, row);
                return true;
            }
        } else {
            col = firstCol;
            row = TBaseGrid::FixedRows();
        }
    } else if (forward) {
        if (row == lastRow) {
            if (col != rightCol) {
                col = col + 1 >= ColCount() ? firstCol : col + 1;
            } else if (FNavigation->AdvanceInsert()) {
                SetColCount(ColCount() + 1);
                col = col + span.X + 1;
                if (OnAutoInsertCol) OnAutoInsertCol(this, ColCount() - FFixedRightCols - 1);
            } else {
                col = firstCol;
            }
            row = TBaseGrid::FixedRows();
            Invalidate();
        } else {
            ++row;
        }
    } else if (leftRight) {
        if (col > firstCol) {
            --col;
        } else {
            row = row > TBaseGrid::FixedRows() ? row - 1 : lastRow;
            col = rightCol;
        }
    } else if (row > TBaseGrid::FixedRows()) {
        --row;
    } else {
        col = col > firstCol ? col - 1 : rightCol;
        row = lastRow;
    }
    return false;
}

void TLxStringGrid::AdvanceEdit(Integer col, Integer row, bool force, bool autoEdit, bool forward, bool repeat, bool edit) {
    if (!FNavigation->AdvanceOnEnter && !force) return;
    if (FMouseActions->RangeSelectAndEdit && !HasOption(goEditing)) SetOptions(Options() | Bit(goEditing));
    if (!repeat) FAdvanceStartCell = {col, row};
    // Walks over cells that cannot be edited; a walk that comes back to where it started, or that has
    // passed every cell (appending refused at the end keeps it circling the last row), moves nothing.
    Integer newCol = col, newRow = row;
    const Integer limit = std::max(ColCount() * RowCount(), 1);
    for (Integer steps = 0;; ++steps) {
        if (AdvanceStep(newCol, newRow, forward, CellSpan(RealColIndex(newCol), newRow))) {
            bool anyEditable = false;
            for (Integer c = TBaseGrid::FixedCols(); c < ColCount() && !anyEditable; ++c)
                anyEditable = GetCellEditable(RealColIndex(c), newRow);
            if (!anyEditable) return;
        }
        if (GetCellEditable(RealColIndex(newCol), newRow)) break;
        if ((newCol == FAdvanceStartCell.X && newRow == FAdvanceStartCell.Y) || steps >= limit) return;
    }
    bool allow = true;
    if (OnAutoAdvance) OnAutoAdvance(this, FAdvanceStartCell.Y, FAdvanceStartCell.X, newRow, newCol, allow);
    if (allow && OnCellChanging) OnCellChanging(this, FAdvanceStartCell.Y, FAdvanceStartCell.X, newRow, newCol, allow);
    if (!allow) return;
    FAdvancing = true;
    GotoCol(newCol);
    SetRow(newRow);
    FAdvancing = false;
    const bool radio = IsRadioCell(RealColIndex(newCol), newRow);
    if (edit && ((autoEdit && FNavigation->AdvanceAutoEdit) || radio) && GetCellEditable(RealColIndex(newCol), newRow)) {
        ShowEditor();
        if (radio) AdvanceOntoRadio(col, row, newCol, newRow);
    }
    if (FMouseActions->DisjunctRowSelect()) {
        ClearRowSelection();
        SetRowSelected(Row(), true);
    }
}

// Entering a radio cell by Enter from another kind of cell clicks it, as the mouse would.
void TLxStringGrid::AdvanceOntoRadio(Integer fromCol, Integer fromRow, Integer col, Integer row) {
    if (!IsRadioCell(RealColIndex(fromCol), fromRow)) {
        SimulateCellClick(col, row);
        if (FNavigation->AdvanceDirection() == adTopBottom) HideEditor();
    }
    bool allow = true;
    CellChanging(col, row, allow);
    if (!IsDefaultEditorType(GetEditorType(RealColIndex(fromCol), fromRow, FDefaultEditor))) HideEditor();
}
