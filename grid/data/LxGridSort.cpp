// LxGridSort.cpp - sorting the normal rows in place: by one column with tie-breaks to the right (QSort),
// by the sort index list (QSortIndexed), inside expanded node groups (QSortGroup, QSortGroupIndexed), and
// back to the unsorted order (UnSort); the comparison of two cells by the column's sort format, and the
// header-click sort. The text comparisons are SortCompare.cpp's.
//
// During a sort RowCount is three higher (scratch rows; the second holds the pivot) and the hidden
// columns are counted in ColCount, so hidden cells move with their rows. Both are undone also when an
// event handler raises in the middle of a sort.
#include <algorithm>
#include <memory>

#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/Icon.h"

namespace {

constexpr Integer kScratchRows = 3;

}  // namespace

void TLxStringGrid::ResetRowIndexList() {
    FRowIndexList->Clear();
    for (Integer row = 0; row < RowCount(); ++row) FRowIndexList->Insert(row, row);
}

TSortStyle TLxStringGrid::GetCellFormat(Integer col, TSortStyle style, String& prefix, String& suffix) {
    if (OnGetFormat) OnGetFormat(this, col, style, prefix, suffix);
    return style;
}

String TLxStringGrid::SortText(Integer col, Integer row) {
    return FSortSettings->SortOnVirtualCells ? GetCells(col, row) : GetRawCell(col, row);
}

Integer TLxStringGrid::CompareCells(Integer col, Integer row1, Integer row2, Integer direction) {
    TSortStyle style = FSortSettings->AutoFormat ? ssAutomatic : FSortSettings->IgnoreCase ? ssAlphaNoCase : ssAlphabetic;
    String prefix, suffix;
    style = GetCellFormat(col, style, prefix, suffix);
    String text1 = SortText(col, row1), text2 = SortText(col, row2);
    if (style == ssAutomatic)
        style = ResolveAutomaticStyle(text1, text2, IsCheckBoxType(GetCellType(col, row1)), FSortSettings->IgnoreCase);
    style = ResolveAlphaNumericStyle(style, text1, text2);
    Integer result = 1;
    if (IsTextSortStyle(style)) {
        result = CompareSortTexts(style, text1, text2, prefix, suffix);
    } else {
        switch (style) {
            case ssCustom:
                result = 0;
                if (OnCustomCompare) OnCustomCompare(this, text1, text2, result);
                break;
            case ssRaw:
                result = 0;
                if (OnRawCompare) OnRawCompare(this, col, row1, row2, result);
                break;
            case ssImages: {
                const Integer key1 = GetCellGraphicKey(col, row1), key2 = GetCellGraphicKey(col, row2);
                result = key2 < key1 ? 1 : key2 == key1 ? 0 : -1;
                break;
            }
            case ssCheckBox: {
                bool state1 = false, state2 = false;
                GetCheckBoxState(col, RealRowIndex(row1), state1);
                GetCheckBoxState(col, RealRowIndex(row2), state2);
                result = state1 == state2 ? 0 : state1 ? 1 : -1;
                break;
            }
            case ssUnicode: {
                const WideString wide1 = DecodeWideCellText(text1), wide2 = DecodeWideCellText(text2);
                result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<LPCWSTR>(wide1.c_str()),
                                        Integer(wide1.size()), reinterpret_cast<LPCWSTR>(wide2.c_str()),
                                        Integer(wide2.size())) -
                         CSTR_EQUAL;
                break;
            }
            default:
                break;
        }
    }
    result = SignOf(result);
    if (FSortSettings->IgnoreBlanks)
        result = ApplyBlankPosition(result, text1.empty(), text2.empty(), direction == 1,
                                    FSortSettings->BlankPos == blLast);
    return result;
}

Integer TLxStringGrid::CompareRows(Integer col, Integer row1, Integer row2) {
    const Integer direction = FSortSettings->Direction == sdAscending ? 0 : 1;
    for (Integer c = col;; ++c) {
        const Integer result = FIgnoredColumns->HasValue(c) ? 0 : CompareCells(c, row1, row2, direction);
        if (result != 0 || !FSortSettings->Full || c > ColCount() - 2) return result;
    }
}

Integer TLxStringGrid::CompareRowsIndexed(Integer entry, Integer row1, Integer row2) {
    for (Integer k = entry; k < FSortIndexes->Count(); ++k) {
        const Integer col = FSortIndexes->GetIndex(k);
        const bool descending = !FSortIndexes->IsAscending(k);
        const Integer result = FIgnoredColumns->HasValue(col) ? 0 : CompareCells(col, row1, row2, descending ? 1 : 0);
        if (result != 0 || !FSortSettings->Full) return descending ? -result : result;
    }
    return 0;
}

// The pivot goes into the second scratch row, with the display text when the application supplies one
// (scratch rows lie beyond the normal rows, where the display-text hook is not applied).
void TLxStringGrid::CopyPivotRow(Integer row, Integer pivot) {
    if (!OnGetDisplText) return CopyRow(row, pivot, false);
    for (Integer col = 0; col < ColCount(); ++col) {
        SetRawCell(col, pivot, FSortSettings->SortOnVirtualCells ? GetCells(col, row) : GetRawCell(col, row));
        SetRawObject(col, pivot, GetRawObject(col, row));
    }
}

void TLxStringGrid::QuickSortRows(Integer col, Integer left, Integer right) {
    const Integer sign = FSortSettings->Direction == sdAscending ? 1 : -1;
    const Integer pivot = RowCount() - kScratchRows + 1;
    CopyPivotRow((left + right) / 2, pivot);
    Integer i = left, j = right;
    do {
        while (CompareRows(col, pivot, i) == sign && i < right) ++i;
        while (CompareRows(col, j, pivot) == sign && left < j) --j;
        if (i <= j) {
            if (i != j && CompareRows(col, i, j) != 0) SwapRows(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    if (left < j) QuickSortRows(col, left, j);
    if (i < right) QuickSortRows(col, i, right);
}

void TLxStringGrid::QuickSortRowsIndexed(Integer left, Integer right) {
    const Integer pivot = RowCount() - kScratchRows + 1;
    CopyPivotRow((left + right) / 2, pivot);
    Integer i = left, j = right;
    do {
        while (CompareRowsIndexed(0, pivot, i) == 1 && i < right) ++i;
        while (CompareRowsIndexed(0, j, pivot) == 1 && left < j) --j;
        if (i <= j) {
            if (i != j) SwapRows(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    if (left < j) QuickSortRowsIndexed(left, j);
    if (i < right) QuickSortRowsIndexed(i, right);
}

// The state a sort changes and gives back: the scratch rows, the hidden columns, column 0 with
// NormalCellsOnly, the top row, the floating footer and the redraw lock. Its destructor restores them
// also when an event handler raised.
struct TLxStringGrid::TSortRun {
    TLxStringGrid* Grid;
    Integer OldRowCount;
    Integer SavedTopRow;
    bool FooterVisible;
    Integer FixedFooters;
    bool KeepColumn0;
    std::vector<std::pair<String, TObject*>> Column0;
    std::unique_ptr<THiddenColsWiden> Widen;

    TSortRun(TLxStringGrid* grid, bool touchFooter) : Grid(grid) {
        if (Grid->FRowIndexList->Count() != Grid->RowCount()) Grid->ResetRowIndexList();
        KeepColumn0 = Grid->FSortSettings->NormalCellsOnly && Grid->TBaseGrid::FixedCols() > 0;
        if (KeepColumn0)
            for (Integer row = 0; row < Grid->RowCount(); ++row)
                Column0.emplace_back(Grid->GetRawCell(0, row), Grid->GetRawObject(0, row));
        SavedTopRow = Grid->TopRow();
        Grid->BeginUpdate();
        FooterVisible = Grid->FFloatingFooter->Visible();
        FixedFooters = Grid->FFixedFooters;
        if (touchFooter) Grid->FFloatingFooter->SetVisibleFlag(false);
        OldRowCount = Grid->RowCount();
        Grid->TCustomGrid::SetRowCount(OldRowCount + kScratchRows);
        Grid->SetNormalRowCount(OldRowCount);
        if (Grid->FMaxRowCount - Grid->HiddenRowCount() > OldRowCount) EmptyScratchRows();
        Widen = std::make_unique<THiddenColsWiden>(Grid);
    }

    ~TSortRun() {
        EmptyScratchRows();
        Widen.reset();
        Grid->TCustomGrid::SetRowCount(OldRowCount);
        Grid->SetNormalRowCount(OldRowCount);
        for (Integer row = 0; KeepColumn0 && row < Integer(Column0.size()); ++row) {
            Grid->SetRawCell(0, row, Column0[size_t(row)].first);
            Grid->SetRawObject(0, row, Column0[size_t(row)].second);
        }
        if (Grid->FNavigation->KeepScrollOnSort) Grid->SetTopRow(SavedTopRow);
        Grid->FFloatingFooter->SetVisibleFlag(FooterVisible);
        Grid->FFixedFooters = FixedFooters;
        Grid->EndUpdate();
    }

    // The scratch rows' properties belong to the sorted rows: detach them, and tell nobody.
    void EmptyScratchRows() {
        Grid->FDetachOnly = true;
        Grid->FSuppressChanged = true;
        Grid->ClearRect(0, OldRowCount, Grid->ColCount() - 1, OldRowCount + kScratchRows - 1);
        Grid->FDetachOnly = false;
        Grid->FSuppressChanged = false;
    }
};

void TLxStringGrid::RunSort(bool indexed) {
    const Integer savedRow = Row();
    {
        TSortRun run(this, true);
        FSortFollowRow = savedRow;
        const Integer last = run.OldRowCount - run.FixedFooters - 1;
        if (indexed) {
            QuickSortRowsIndexed(TBaseGrid::FixedRows(), last);
        } else {
            QuickSortRows(FSortSettings->Column, TBaseGrid::FixedRows(), last);
        }
        if (indexed || !FMouseActions->DisjunctRowSelect()) {
            if (FNavigation->MoveRowOnSort && FSortFollowRow < run.OldRowCount) {
                SetRow(FSortFollowRow);
                FLastRowUpdate = -1;
            } else if (savedRow < run.OldRowCount) {
                SetRow(savedRow);
            }
        }
    }
    if (!indexed && !FNavigation->MoveRowOnSort && OnRowUpdate) OnRowUpdate(this, savedRow, Row());
    RepaintFooter();
}

void TLxStringGrid::QSort() {
    PassEditGate(TCellShift::Loses());
    if (FSortSettings->Column < 0) return;
    FSortIndexes->Clear();
    RunSort(false);
}

void TLxStringGrid::QSortIndexed() {
    PassEditGate(TCellShift::Loses());
    if (FSortIndexes->Count() == 0) throw ELxGridError("No indexes specified for indexed sort");
    RunSort(true);
}

void TLxStringGrid::QSortGroup() {
    PassEditGate(TCellShift::Loses());
    SortNodeGroups(false);
}

void TLxStringGrid::QSortGroupIndexed() {
    PassEditGate(TCellShift::Loses());
    if (FSortIndexes->Count() == 0) throw ELxGridError("No indexes specified for indexed sort");
    SortNodeGroups(true);
}

// Sorts the children of every expanded node of the deepest level.
void TLxStringGrid::SortNodeGroups(bool indexed) {
    const Integer savedRow = Row();
    TSortRun run(this, false);
    Integer deepest = 0;
    for (Integer row = TBaseGrid::FixedRows(); row < run.OldRowCount; ++row)
        if (IsNodeRow(row)) {
            const TCellProperties* props = FindCellProperties(0, row);
            deepest = std::max(deepest, props ? props->NodeLevel : 0);
        }
    for (Integer row = TBaseGrid::FixedRows(); row < run.OldRowCount; ++row) {
        if (!IsNodeRow(row)) continue;
        const TCellProperties* props = FindCellProperties(0, row);
        const TCellGraphic* node = GetCellGraphicAt(0, row);
        if (!props || props->NodeLevel != deepest || !node || node->CellBoolean) continue;
        const Integer span = node->CellIndex;
        if (span - 1 <= 1) continue;
        if (indexed)
            QuickSortRowsIndexed(row + 1, std::min(row + span - 1, run.OldRowCount - 1));
        else
            QuickSortRows(FSortSettings->Column, row + 1, std::min(row + span - 1, run.OldRowCount - 1));
    }
    if (savedRow < run.OldRowCount) SetRow(savedRow);
}

void TLxStringGrid::QuickSortByRowIndex(std::vector<Integer>& order, Integer left, Integer right) {
    const Integer pivot = order[size_t((left + right) / 2)];
    Integer i = left, j = right;
    do {
        while (order[size_t(i)] < pivot && i < right) ++i;
        while (order[size_t(j)] > pivot && left < j) --j;
        if (i <= j) {
            if (i != j && order[size_t(i)] != order[size_t(j)]) {
                SwapRows(i, j);
                std::swap(order[size_t(i)], order[size_t(j)]);
            }
            ++i;
            --j;
        }
    } while (i <= j);
    if (left < j) QuickSortByRowIndex(order, left, j);
    if (i < right) QuickSortByRowIndex(order, i, right);
}

void TLxStringGrid::UnSort() {
    PassEditGate(TCellShift::Loses());
    if (FRowIndexList->Count() != RowCount() || RowCount() < 2) return;
    std::vector<Integer> order;
    for (Integer row = 0; row < FRowIndexList->Count(); ++row) order.push_back(FRowIndexList->Items(row));
    const bool keepColumn0 = FSortSettings->NormalCellsOnly && TBaseGrid::FixedCols() > 0;
    std::vector<std::pair<String, TObject*>> column0;
    for (Integer row = 0; keepColumn0 && row < RowCount(); ++row)
        column0.emplace_back(GetRawCell(0, row), GetRawObject(0, row));
    BeginUpdate();
    try {
        THiddenColsWiden widen(this);
        QuickSortByRowIndex(order, 0, RowCount() - 1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    for (Integer row = 0; row < Integer(column0.size()); ++row) {
        SetRawCell(0, row, column0[size_t(row)].first);
        SetRawObject(0, row, column0[size_t(row)].second);
    }
    EndUpdate();
}

// --- the header click

void TLxStringGrid::SortByHeaderClick(Integer col, TShiftState shift) {
    bool doSort = !FIgnoredColumns->HasValue(col);
    if (OnCanSort) OnCanSort(this, col, doSort);
    if (!doSort) return RepaintCell(DisplColIndex(col), FSortSettings->Row());
    CommitEdit();
    if (FRowIndexList->Count() != RowCount()) ResetRowIndexList();
    if (FSortSettings->AutoColumnMerge) SplitAllColumnMerges();
    const Integer leftCol = LeftCol();
    if (FSortSettings->IndexShow) {
        const bool keyDown = FSortSettings->IndexSortKey == ikShift ? (shift & ShiftBit(ssShift)) : (shift & ShiftBit(ssCtrl));
        const bool initAscending = FSortSettings->InitSortDirection == sdAscending;
        if (keyDown) {
            if (FSortIndexes->FindIndex(col) < 0)
                FSortIndexes->AddIndex(col, initAscending);
            else
                FSortIndexes->ToggleIndex(col);
        } else if (FSortIndexes->Count() == 1 && FSortIndexes->GetIndex(0) == col) {
            FSortIndexes->ToggleIndex(col);
        } else {
            FSortIndexes->Clear();
            FSortIndexes->AddIndex(col, initAscending);
        }
        if (HasNodes())
            QSortGroupIndexed();
        else
            QSortIndexed();
        FSortSettings->Column = FSortIndexes->Count() > 0 ? FSortIndexes->GetIndex(0) : -1;
    } else {
        bool undo = false;
        if (FSortSettings->Column == col) {
            const TSortDirection before = FSortSettings->Direction;
            FSortSettings->Direction = before == sdAscending ? sdDescending : sdAscending;
            undo = FSortSettings->UndoSort && before != FSortSettings->InitSortDirection;
        } else {
            FSortSettings->Column = col;
            FSortSettings->Direction = FSortSettings->InitSortDirection;
        }
        if (undo) {
            UnSort();
            FSortSettings->Column = -1;
        } else if (HasNodes()) {
            QSortGroup();
        } else {
            QSort();
        }
    }
    SetLeftCol(leftCol);
    if (FSortSettings->AutoColumnMerge) ApplyMergedColumns();
    PlaceCellControls();
    if (OnClickSort) OnClickSort(this, FSortSettings->Column);
}
