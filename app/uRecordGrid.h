// uRecordGrid.h - the grid of the record windows: the sixteen headers and widths and one record per row. The
// grid draws the cells that hold a rich-text document as formatted text itself. Which records fill the rows
// is the windows' business.
#pragma once

#include "app/uTableSql.h"

// Declared only: the grid's header and the editor controls' cannot meet in one file (both name ssNormal at
// namespace scope), and the windows that use this unit hold editor controls.
class TLxStringGrid;

// Clears every cell, writes the headers into row 0, sets two rows and the column widths.
void InitRecordGrid(TLxStringGrid* grid);
// Empties the records' rows and leaves rows for count records below the headers, whose texts and widths
// stay; one empty row when count is 0.
void ResetRecordRows(TLxStringGrid* grid, Integer count);
// Rows for count records below the header row.
void SetRecordRowCount(TLxStringGrid* grid, Integer count);
// Writes the record number and the record's cells into the row.
void WriteRecordRow(TLxStringGrid* grid, Integer row, const String& number, const TLandingTestInfoRecord& record);

// Holds the grid's painting while it lives: the rows written meanwhile are painted once, at its end. A class
// of its own rather than a scope exit in the window: the grid's header and the editors' clash in one unit.
class TRecordGridUpdate {
public:
    explicit TRecordGridUpdate(TLxStringGrid* grid);
    ~TRecordGridUpdate();
    TRecordGridUpdate(const TRecordGridUpdate&) = delete;
    TRecordGridUpdate& operator=(const TRecordGridUpdate&) = delete;

private:
    TLxStringGrid* FGrid;
};
