// uRecordGrid.cpp - the record grid's layout and rows.
#include "app/uRecordGrid.h"

#include "app/uRecordTexts.h"
#include "grid/model/LxGrid.h"

void InitRecordGrid(TLxStringGrid* grid) {
    grid->ClearAll();
    grid->SetColCount(kRecordColumns);
    for (Integer col = 0; col < kRecordColumns; ++col) {
        grid->SetCells(col, 0, kRecordHeaders[col]);
        grid->SetColWidths(col, kRecordWidths[col]);
    }
    grid->SetRowCount(2);
}

void ClearRecordRows(TLxStringGrid* grid) {
    grid->ClearRows(1, grid->RowCount() - 1);
    grid->SetRowCount(2);
}

void SetRecordRowCount(TLxStringGrid* grid, Integer count) { grid->SetRowCount(count + 1); }

void WriteRecordRow(TLxStringGrid* grid, Integer row, const String& number, const TLandingTestInfoRecord& record) {
    const TRecordTexts cells = RecordGridCells(record);
    grid->SetCells(0, row, number);
    for (Integer col = 1; col < kRecordColumns; ++col)
        grid->SetCells(col, row, cells[col]);
}

TRecordGridUpdate::TRecordGridUpdate(TLxStringGrid* grid) : FGrid(grid) { FGrid->BeginUpdate(); }

TRecordGridUpdate::~TRecordGridUpdate() { FGrid->EndUpdate(); }
