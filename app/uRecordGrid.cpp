// uRecordGrid.cpp - the record grid's layout and cell painting.
#include "app/uRecordGrid.h"

#include "app/uRecordTexts.h"
#include "grid/celltext/rtfrender.h"

void InitRecordGrid(TStringGrid* grid) {
    for (Integer row = 0; row < grid->RowCount(); ++row)
        for (Integer col = 0; col < grid->ColCount(); ++col)
            grid->SetCells(col, row, String());
    grid->SetColCount(kRecordColumns);
    for (Integer col = 0; col < kRecordColumns; ++col) {
        grid->SetCells(col, 0, kRecordHeaders[col]);
        grid->SetColWidths(col, kRecordWidths[col]);
    }
    grid->SetRowCount(2);
}

void WriteRecordRow(TStringGrid* grid, Integer row, const String& number, const TLandingTestInfoRecord& record) {
    const TRecordTexts cells = RecordGridCells(record);
    grid->SetCells(0, row, number);
    for (Integer col = 1; col < kRecordColumns; ++col)
        grid->SetCells(col, row, cells[col]);
}

namespace {

bool IsRichText(const String& text) { return text.rfind("{\\rtf", 0) == 0; }

TColor CellColor(TStringGrid* grid, TGridDrawState state) {
    if (state & (1u << gdFixed)) return grid->FixedColor();
    if (state & (1u << gdSelected)) return clHighlight;
    return grid->Color();
}

}  // namespace

void DrawRecordCell(TStringGrid* grid, Integer col, Integer row, const RECT& rect, TGridDrawState state) {
    TCanvas* canvas = grid->Canvas();
    canvas->Brush()->SetColor(CellColor(grid, state));
    canvas->FillRect(rect);
    const String& text = grid->Cells(col, row);
    if (text.empty()) return;
    if (IsRichText(text)) {
        // The rich-text drawing selects fonts and colours of its own; the canvas keeps its tools selected.
        HDC dc = canvas->Handle();
        const int saved = SaveDC(dc);
        const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        DrawRtfWindowless(dc, inner, text, false);
        RestoreDC(dc, saved);
        return;
    }
    const bool selected = (state & (1u << gdSelected)) && !(state & (1u << gdFixed));
    canvas->Font()->SetColor(selected ? clHighlightText : grid->Font()->Color());
    // Through the canvas, so that its font and colour are the ones selected, whatever the cell before left.
    const TSize extent = canvas->TextExtent(text);
    canvas->TextRect(rect, (rect.left + rect.right - extent.cx) / 2, (rect.top + rect.bottom - extent.cy) / 2, text);
}
