// uRecordGrid.h - the grid of the record windows: the sixteen headers and widths, one record per row, and a
// cell painter that draws a cell holding a rich-text document as formatted text and any other centred.
// Which records fill the rows is the windows' business.
#pragma once

#include "app/uTableSql.h"
#include "platform/ui/StringGrid.h"

// Clears every cell, writes the headers into row 0, sets two rows and the column widths.
void InitRecordGrid(TStringGrid* grid);
// Writes the record number and the record's cells into the row.
void WriteRecordRow(TStringGrid* grid, Integer row, const String& number, const TLandingTestInfoRecord& record);
// For the grid's draw-cell event (default drawing off): background, then the cell's text centred.
void DrawRecordCell(TStringGrid* grid, Integer col, Integer row, const RECT& rect, TGridDrawState state);
