// uRecordGrid.cpp - the record grid's layout and cell painting.
#include "app/uRecordGrid.h"

#include "app/uRecordTexts.h"
#include "grid/celltext/rtfrender.h"
#include "platform/ui/WinText.h"

void InitRecordGrid(TStringGrid* grid) {
    for (Integer row = 0; row < grid->RowCount(); ++row)
        for (Integer col = 0; col < grid->ColCount(); ++col) grid->SetCells(col, row, String());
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
    for (Integer col = 1; col < kRecordColumns; ++col) grid->SetCells(col, row, cells[col]);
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
    HDC dc = canvas->Handle();
    if (IsRichText(text)) {
        const RECT inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
        DrawRtfWindowless(dc, inner, text, false);
        return;
    }
    const bool selected = (state & (1u << gdSelected)) && !(state & (1u << gdFixed));
    canvas->Font()->SetColor(selected ? clHighlightText : grid->Font()->Color());
    SetBkMode(dc, TRANSPARENT);
    RECT box = rect;
    const std::wstring wide = ToWin(text);
    DrawTextW(dc, wide.c_str(), Integer(wide.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
