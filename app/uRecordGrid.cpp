// uRecordGrid.cpp - the record grid's layout and rows.
#include "app/uRecordGrid.h"

#include <algorithm>

#include "app/uRecordTexts.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/ScopeExit.h"

void InitRecordGrid(TLxStringGrid* grid) {
    grid->ClearAll();
    grid->SetColCount(kRecordColumns);
    for (Integer col = 0; col < kRecordColumns; ++col) {
        grid->SetCells(col, 0, kRecordHeaders[col]);
        grid->SetColWidths(col, kRecordWidths[col]);
    }
    grid->SetRowCount(2);
}

// A count set anew lays the grid out again, so one that stays is left alone. A new count may move the view,
// which paints what is pending at once: the grid's lock holds that paint back until the rows are in.
void ResetRecordRows(TLxStringGrid* grid, Integer count) {
    grid->ClearRows(1, grid->RowCount() - 1);
    const Integer rows = std::max(count, 1) + 1;
    if (grid->RowCount() == rows) return;
    grid->BeginUpdate();
    const TScopeExit unlock([grid] { grid->EndUpdate(); });
    grid->SetRowCount(rows);
}

void SetRecordRowCount(TLxStringGrid* grid, Integer count) { grid->SetRowCount(count + 1); }

void WriteRecordRow(TLxStringGrid* grid, Integer row, const String& number, const TLandingTestInfoRecord& record) {
    const TRecordTexts cells = RecordGridCells(record);
    grid->SetCells(0, row, number);
    for (Integer col = 1; col < kRecordColumns; ++col)
        grid->SetCells(col, row, cells[col]);
}

// The strings' update keeps each written cell from invalidating its rectangle (a window-system call apiece)
// until the whole grid is invalidated at the end; nothing paints meanwhile, as no message is handled. Not the
// grid's own lock: it switches the window's redrawing off and on, a style change after which Wine repaints
// the window's frame and scroll bars too (several milliseconds), though nothing in them changed.
TRecordGridUpdate::TRecordGridUpdate(TLxStringGrid* grid) : FGrid(grid) { FGrid->Rows(0)->BeginUpdate(); }

TRecordGridUpdate::~TRecordGridUpdate() { FGrid->Rows(0)->EndUpdate(); }
