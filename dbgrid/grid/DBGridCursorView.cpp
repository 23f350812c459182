// DBGridCursorView.cpp - the record-cursor view: a data set that offers IMemTableGx is shown one grid row
// per view row while the grid has no footer rows; rows are read through the cursor without moving the
// data set, further records are fetched as the rows come into sight, and a tree view draws its levels,
// lines and node buttons in the first visible column. Reading the record of a data row (peeking) serves
// both this view and the buffered one.
//
//   no cursor --CheckRecordCursor (data set offers IMemTableGx, UseRecordCursor)--> cursor held
//   cursor held --CheckRecordCursor (other data set, none, UseRecordCursor off)--> no cursor
//   cursor held and FooterRowCount = 0: the view (InCursorViewMode)
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/FinallyGx.h"

// ---- the cursor

void TCustomDBGridGx::SetUseRecordCursor(bool value) {
    if (value == FUseRecordCursor) return;
    FUseRecordCursor = value;
    CheckRecordCursor();
}

void TCustomDBGridGx::CheckRecordCursor() {
    TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
    IMemTableGx* cursor = nullptr;
    if (FUseRecordCursor && dataSet && !dataSet->InState(csDestroying))
        Supports(dataSet, IMemTableGx::IID, reinterpret_cast<void**>(&cursor));
    if (cursor == FRecordCursor) {
        if (cursor) cursor->_Release();
        return;
    }
    DropRecordCursor();
    FRecordCursor = cursor;
    if (cursor) {
        FRecordCursorDataSet = dataSet;
        dataSet->FreeNotification(this);
    }
    LayoutChanged();
}

void TCustomDBGridGx::DropRecordCursor() {
    if (FRecordCursor) FRecordCursor->_Release();
    FRecordCursor = nullptr;
    FRecordCursorDataSet = nullptr;
}

bool TCustomDBGridGx::ShowsTree() const {
    return InCursorViewMode() && FDataLink->Active() && FRecordCursor->IsTreeView();
}

// ---- reading the record of a data row

void TCustomDBGridGx::BeginRecordPeek(Integer dataRow) {
    if (InCursorViewMode()) {
        FRecordCursor->BeginReadRow(dataRow);
        return;
    }
    FPeekSavedRecord = FDataLink->ActiveRecord();
    FDataLink->SetActiveRecord(dataRow);
}

void TCustomDBGridGx::EndRecordPeek() {
    if (InCursorViewMode())
        FRecordCursor->EndReadRow();
    else if (FPeekSavedRecord >= 0)
        FDataLink->SetActiveRecord(FPeekSavedRecord);
    FPeekSavedRecord = -1;
}

bool TCustomDBGridGx::RowHasRecord(Integer dataRow) const {
    if (dataRow < 0 || !FDataLink->Active()) return false;
    return dataRow < (InCursorViewMode() ? FRecordCursor->ViewRowCount() : FDataLink->RecordCount());
}

Integer TCustomDBGridGx::CurrentRecordRow() const {
    if (!InCursorViewMode()) return FDataLink->ActiveRecord();
    return FDataLink->Active() ? FRecordCursor->ViewRowOfCurrentRecord() : -1;
}

void TCustomDBGridGx::VisibleRecordRows(Integer& first, Integer& last) {
    if (!InCursorViewMode()) {
        first = 0;
        last = FDataLink->RecordCount() - 1;
        return;
    }
    first = TopRow() - FFirstDataRow;
    last = std::min(first + VisibleDataRowCount(), RowCount() - FFirstDataRow - 1);
    last = std::min(last, FDataLink->Active() ? FRecordCursor->ViewRowCount() - 1 : -1);
}

Integer TCustomDBGridGx::RecNoOfBufferRow(Integer dataRow) {
    if (InCursorViewMode()) return dataRow + 1;
    TRecordPeekGx peek(this, dataRow);
    return FDataLink->DataSet()->RecNo();
}

// ---- rows of the view

Integer TCustomDBGridGx::CursorRowCount() const {
    return std::max(1, FDataLink->Active() ? FRecordCursor->ViewRowCount() : 0) + FFirstDataRow;
}

void TCustomDBGridGx::UpdateCursorRowCount() {
    SetRowCount(CursorRowCount());
    if (HandleAllocated()) ClampTopRow();
    if (FDataLink->Active() && FRecordCursor->ViewRowOfCurrentRecord() != Row() - FFirstDataRow) MoveToCursorRecord();
    FetchVisibleRows();
    Invalidate();
}

// The current cell goes to the current record's row (the first data row when the view has none); the
// selection anchor follows unless the mouse moved the record.
void TCustomDBGridGx::MoveToCursorRecord() {
    InvalidateGridRow(Row());
    const Integer current = FRecordCursor->ViewRowOfCurrentRecord();
    FocusCell(Col(), std::min(RowCount() - 1, current < 0 ? FFirstDataRow : current + FFirstDataRow), !FMouseMove);
    InvalidateGridRow(Row());
}

void TCustomDBGridGx::SyncCursorRow() {
    if (!FSearchMoveGuard && FIncSearch) StopIncSearch();
    SetRowCount(CursorRowCount());
    if (FDataLink->Active()) {
        InvalidateGridRow(Row());
        if (HandleAllocated() && !InState(csLoading) &&
            FRecordCursor->ViewRowOfCurrentRecord() + FFirstDataRow != Row()) {
            if (!HasOption(gxAlwaysShowEditor) && InplaceEditor()) HideEditor();
            MoveToCursorRecord();
            RefreshEditor();
        }
        RefreshStaleEditor();
    }
    RefreshVertScrollBar();
}

void TCustomDBGridGx::FetchVisibleRows() {
    if (FFetchGuard || !InCursorViewMode() || !FDataLink->Active() || !HandleAllocated()) return;
    FFetchGuard = true;
    TScopeExit guard{[this] { FFetchGuard = false; }};
    TGridDrawInfo info;
    CalcDrawInfo(info);
    Integer wanted = 0;
    if (info.Vert.GridBoundary < info.Vert.GridExtent)
        wanted = (info.Vert.GridExtent - info.Vert.GridBoundary) / std::max(1, DefaultRowHeight()) + 1;
    else if (info.Vert.LastFullVisibleCell >= RowCount() - 1)
        wanted = 1;
    if (wanted == 0) return;
    FRecordCursor->FetchRecords(wanted);
    if (RowCount() != CursorRowCount()) UpdateCursorRowCount();
}

// Before a page down: the records of a page that are not below the view yet.
void TCustomDBGridGx::FetchPageBelow() {
    const Integer page = VisibleRowCount();
    const Integer below = RowCount() - TopRow() - page;
    if (below >= page) return;
    FRecordCursor->FetchRecords(page - below);
    if (RowCount() != CursorRowCount()) UpdateCursorRowCount();
}

// ---- the tree

bool TCustomDBGridGx::IsTreeColumn(const TColumnGx* column) const {
    return ShowsTree() && FVisibleColumns->Count() > 0 && FVisibleColumns->ColumnAt(0) == column;
}

Integer TCustomDBGridGx::TreeIndentWidth() {
    return ShowsTree() ? std::max(0, FRecordCursor->RowLevel() * kTreeStepGx) : 0;
}

void TCustomDBGridGx::DrawTreeArea(TCanvas* canvas, const RECT& area, TColor background) {
    const TColor brush = canvas->Brush()->Color();
    canvas->Brush()->SetColor(background);
    canvas->FillRect(area);
    DrawTreeLines(canvas, area);
    canvas->Brush()->SetColor(brush);
}

// One 18-pixel step per level: the ancestors' lines, then the record's own node. Under the steps the row
// line is covered (Paint draws it after the cell, CoverTreeRowLine covers it again) so that the lines of
// a subtree run on, except from the least level on.
void TCustomDBGridGx::DrawTreeLines(TCanvas* canvas, const RECT& area) {
    const Integer level = FRecordCursor->RowLevel();
    const Integer least = FRecordCursor->RowLeastLevel();
    const bool rowLines = HasOption(gxRowLines);
    const Integer parity = (DefaultDataRowPitch() * (TopRow() - FFirstDataRow)) % 2;
    FTreeLineCover.clear();
    for (Integer step = 0; step < level; ++step) {
        const RECT cell{area.left + step * kTreeStepGx, area.top, area.left + (step + 1) * kTreeStepGx, area.bottom};
        const Integer stepLevel = step + 1;
        if (rowLines && (step == 0 || least < 0 || stepLevel < least)) FTreeLineCover.push_back({cell.left, cell.right});
        if (stepLevel < level) {
            if (FRecordCursor->RowHasFollowingSibling(stepLevel)) DrawTreeElement(canvas, cell, 9, 1, 1, parity);
            continue;
        }
        const bool goesOn = FRecordCursor->RowHasFollowingSibling(level);
        Integer kind = goesOn ? 6 : 7;
        if (FRecordCursor->RowHasChildren()) kind = FRecordCursor->RowExpanded() ? (goesOn ? 0 : 1) : (goesOn ? 3 : 4);
        DrawTreeElement(canvas, cell, kind, 1, 1, parity);
    }
    FTreeLineCell = area;
    if (!rowLines || level == 0) return;
    const TColor pen = canvas->Pen()->Color();
    canvas->Pen()->SetColor(clSilver);
    const Integer x = area.left + level * kTreeStepGx - 1;
    canvas->MoveTo(x, area.bottom);
    canvas->LineTo(x, area.top - 2);
    canvas->Pen()->SetColor(pen);
}

void TCustomDBGridGx::CoverTreeRowLine(TCanvas* canvas) {
    if (FTreeLineCover.empty()) return;
    canvas->Brush()->SetColor(Color());
    for (const auto& [left, right] : FTreeLineCover)
        canvas->FillRect(RECT{left, FTreeLineCell.bottom, right, FTreeLineCell.bottom + GridLineWidth()});
    FTreeLineCover.clear();
}

bool TCustomDBGridGx::TreeButtonClick(Integer x, Integer y, bool testOnly) {
    if (!ShowsTree()) return false;
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.Y < FFirstDataRow || cell.X < FIndicatorOffset) return false;
    const Integer dataCol = GridColToDataCol(cell.X);
    const Integer row = cell.Y - FFirstDataRow;
    if (dataCol >= FColumns->Count() || !IsTreeColumn(FColumns->ColumnAt(dataCol)) || !RowHasRecord(row)) return false;
    Integer indent = 0;
    bool expanded = false;
    {
        TRecordPeekGx peek(this, row);
        indent = TreeIndentWidth();
        expanded = FRecordCursor->RowExpanded();
    }
    const RECT rect = CellRect(cell.X, cell.Y);
    const Integer offset = UseRightToLeftAlignment() ? rect.right - x : x - rect.left;
    if (offset >= indent) return false;
    if (testOnly) return true;
    if (offset >= indent - kTreeStepGx) ApplyRowExpansion(row, !expanded);
    return true;
}

void TCustomDBGridGx::ChangeCurrentNode(TNodeChangeGx change) {
    if (!ShowsTree()) return;
    const Integer row = FRecordCursor->ViewRowOfCurrentRecord();
    if (row < 0) return;
    bool expanded = change == ncExpandGx;
    if (change == ncToggleGx) {
        TRecordPeekGx peek(this, row);
        expanded = !FRecordCursor->RowExpanded();
    }
    ApplyRowExpansion(row, expanded);
}

// The view changes under disabled controls; the cursor stays on its record (or goes where the cursor
// says) and the view keeps its top row.
void TCustomDBGridGx::ApplyRowExpansion(Integer dataRow, bool expanded) {
    TDataSet* dataSet = FDataLink->DataSet();
    const Integer top = TopRow();
    SettleRecordGx(dataSet);
    const Integer recNo = dataSet->RecNo();
    dataSet->DisableControls();
    {
        TScopeExit restore{[this, dataSet] {
            dataSet->EnableControls();
            FLayoutRunning = false;
            FMouseMove = false;
        }};
        FLayoutRunning = true;
        FMouseMove = true;
        const Integer position = FRecordCursor->CursorPosition();
        const Integer target = FRecordCursor->SetRowExpanded(dataRow, expanded);
        if (target < 1 || target == recNo)
            FRecordCursor->RestoreCursorPosition(position);
        else
            dataSet->SetRecNo(target);
    }
    if (!InCursorViewMode()) return;
    if (RowCount() != CursorRowCount()) UpdateCursorRowCount();
    SafeSetTopRow(top);
    Invalidate();
    UpdateCursorScrollBar();
}
