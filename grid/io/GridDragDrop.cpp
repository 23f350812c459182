// GridDragDrop.cpp - the grid's drop target and drop source. Their operations run inside the system's drag
// loop, so no exception may leave them: a failure goes to the application's handler and the drag goes on.
#include "grid/io/GridDragDrop.h"

#include <algorithm>

#include "grid/io/DragDropSettings.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/ArrowWindow.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace {

template <class Body>
void Guarded(Body body) {
    try {
        body();
    } catch (...) {
        if (Application) Application->HandleException(std::current_exception());
    }
}

constexpr Integer kTickParity = 2;

bool IsFileOfType(const String& fileName, std::initializer_list<const char*> extensions) {
    const String extension = UpperCase(ExtractFileExt(fileName));
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return extension == e; });
}

}  // namespace

// --- the drop target

HRESULT TGridDropTarget::DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) {
    const TDragDropSettings* settings = FGrid ? FGrid->DragDropSettings() : nullptr;
    AcceptText = settings && settings->OleAcceptText;
    AcceptFiles = settings && settings->OleAcceptFiles;
    AcceptURLs = settings && settings->OleAcceptURLs;
    AcceptCols = settings != nullptr;
    return TLSGDropTarget::DragEnter(dataObject, keyState, point, effect);
}

void TGridDropTarget::TextDropped(POINT point, const String& text) {
    Guarded([&] { DropTextAt(point, text); });
}

void TGridDropTarget::CellsDropped(POINT point, TMemoryStream* stream) {
    Guarded([&] { DropCellsAt(point, stream); });
}

void TGridDropTarget::ColumnDropped(POINT point, Integer column) {
    Guarded([&] { DropColumnAt(point, column); });
}

void TGridDropTarget::RichTextDropped(POINT point, const String& text) {
    Guarded([&] { DropRichTextAt(point, text); });
}

void TGridDropTarget::FilesDropped(POINT point, TStrings* files) {
    Guarded([&] { DropFilesAt(point, files); });
}

void TGridDropTarget::URLDropped(POINT point, const String& url) {
    Guarded([&] { DropURLAt(point, url); });
}

void TGridDropTarget::DragLeft() {
    Guarded([&] { DragLeaveHook(); });
}

void TGridDropTarget::DragMouseMove(POINT point, bool& allow, Cardinal formats) {
    if (!FGrid) {
        allow = false;
        return;
    }
    Guarded([&] {
        TLxStringGrid& grid = *FGrid;
        const TGridCoord cell = grid.CellAtScreenPoint(point);
        const bool onCell = cell.X >= 0 && cell.Y >= 0;
        const bool column = formats & dfColumn;
        allow = onCell;
        if (onCell && !column) ScrollNearEdges(point, cell.X, cell.Y);
        const Integer fixedRows = grid.TBaseGrid::FixedRows(), fixedCols = grid.TBaseGrid::FixedCols();
        if (!column && cell.Y < fixedRows && !(grid.RowCount() == 1 && grid.FixedRowAlways())) allow = false;
        if (column && (cell.Y >= fixedRows || cell.X < fixedCols)) allow = false;
        if (formats & (dfFiles | dfCells)) allow = true;
        if (grid.OnOleDragOver) grid.OnOleDragOver(&grid, cell.Y, cell.X, allow);
        if (!onCell && !(formats & dfFiles)) allow = false;
        if (allow && onCell)
            ShowMarkers(cell.X, cell.Y, column);
        else
            DragLeaveHook();
    });
}

// Near the edges the grid scrolls: a row per move, a column at most every second timer tick.
void TGridDropTarget::ScrollNearEdges(POINT point, Integer col, Integer row) {
    TLxStringGrid& grid = *FGrid;
    const POINT client = grid.ScreenToClient(point);
    const Integer fixedRows = grid.TBaseGrid::FixedRows(), fixedCols = grid.TBaseGrid::FixedCols();
    if ((row == 0 && grid.TopRow() > fixedRows) || (client.y < 8 && fixedRows == 0 && grid.TopRow() > 0))
        grid.SetTopRowChecked(grid.TopRow() - 1);
    else if (row == grid.TopRow() + grid.VisibleRowCount())
        grid.SetTopRowChecked(grid.TopRow() + 1);
    if (grid.FTickCount % kTickParity != 0) return;
    ++grid.FTickCount;
    if (col == 0 && grid.LeftCol() > fixedCols)
        grid.SetLeftCol(grid.LeftCol() - 1);
    else if (col == grid.LeftCol() + grid.VisibleColCount() && col < grid.ColCount())
        grid.SetLeftCol(grid.LeftCol() + 1);
}

// A column drop: two arrows at the left edge of the cell; any other: one arrow left of the row's cell.
void TGridDropTarget::ShowMarkers(Integer col, Integer row, bool column) {
    TLxStringGrid& grid = *FGrid;
    if (!grid.FArrows[0]) return;
    if (column) {
        const RECT r = grid.ScreenCellRect(col, row);
        grid.FArrows[TArrowWindow::kUp]->ShowAt(r.left - 5, r.bottom);
        grid.FArrows[TArrowWindow::kDown]->ShowAt(r.left - 5, r.top - 8);
        grid.FArrows[TArrowWindow::kRight]->Hide();
        return;
    }
    if (row == 0 && grid.FixedRowAlways()) row = 1;
    const RECT r = grid.ScreenCellRect(grid.DragDropSettings()->OleEntireRows ? grid.TBaseGrid::FixedCols() : col, row);
    grid.FArrows[TArrowWindow::kRight]->ShowAt(r.left - 10, r.top + (r.bottom - r.top - TArrowWindow::kSize) / 2);
    grid.FArrows[TArrowWindow::kUp]->Hide();
    grid.FArrows[TArrowWindow::kDown]->Hide();
}

void TGridDropTarget::DragLeaveHook() {
    if (FGrid) FGrid->HideArrows();
}

void TGridDropTarget::DropTextAt(POINT point, const String& text) {
    if (!FGrid) return;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    if (cell.X < 0 || cell.Y < 0) return;
    Integer col = cell.X, row = cell.Y, fields = 0, breaks = 0;
    TLxStringGrid::TextBlockSize(text, fields, breaks);
    const bool rowSelect = grid.HasOption(goRowSelect);
    const Integer fixedCols = grid.TBaseGrid::FixedCols();
    if (rowSelect) col = grid.DragDropSettings()->OleEntireRows ? 0 : fixedCols;
    bool allow = true;
    if (grid.OnOleDrop) grid.OnOleDrop(&grid, row, col, text, allow);
    if (allow) {
        if (row == 0 && grid.FixedRowAlways() && grid.RowCount() == 1) row = 1;
        if (grid.DragDropSettings()->OleInsertRows) grid.InsertDroppedRows(row, breaks + 1);
        Integer lines = 0, pasted = 0;
        grid.PasteText(col, row, lines, pasted, text);
        const Integer right = rowSelect ? col + fields - fixedCols : col + fields - 1;
        grid.SetSelectionRect({std::max(col, fixedCols), row, std::min(right, grid.ColCount() - 1),
                               std::min(row + breaks, grid.RowCount() - 1)});
    }
    if (grid.OnOleDropped) grid.OnOleDropped(&grid, grid.Selection());
}

void TGridDropTarget::DropCellsAt(POINT point, TMemoryStream* stream) {
    if (!FGrid) return;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    grid.HideColumnButton();
    if (cell.X < 0 || cell.Y < 0) return;
    stream->SetPosition(0);
    grid.LoadRectFromStream(TPoint{cell.X, cell.Y}, stream);
    if (grid.OnOleDropped) grid.OnOleDropped(&grid, grid.Selection());
}

void TGridDropTarget::DropColumnAt(POINT point, Integer column) {
    if (!FGrid) return;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    grid.HideColumnButton();
    if (grid.OnOleDropCol) grid.OnOleDropCol(&grid, cell.Y, cell.X, column);
}

void TGridDropTarget::DropRichTextAt(POINT point, const String& text) { DropCellText(point, text, false); }

void TGridDropTarget::DropURLAt(POINT point, const String& url) { DropCellText(point, url, true); }

void TGridDropTarget::DropCellText(POINT point, const String& text, bool url) {
    if (!FGrid) return;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    if (cell.X < 0 || cell.Y < 0) return;
    bool allow = true;
    const auto& event = url ? grid.OnOleDropURL : grid.OnOleDrop;
    if (event) event(&grid, cell.Y, cell.X, text, allow);
    if (allow) grid.SetCells(grid.RealColIndex(cell.X), cell.Y, text);
}

// The file's extension decides, compared whole: "data.csv.xls" is a spreadsheet, "notes.csv.exe" nothing.
void TGridDropTarget::DropFilesAt(POINT point, TStrings* files) {
    if (!FGrid) return;
    TLxStringGrid& grid = *FGrid;
    DragLeaveHook();
    if (files->Count() != 1) return;
    const String fileName = files->Get(0);
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    bool allow = true;
    if (grid.OnOleDropFile) grid.OnOleDropFile(&grid, cell.Y, cell.X, fileName, allow);
    if (!allow) return;
    const bool csv = IsFileOfType(fileName, {".CSV"});
    const bool sheet = IsFileOfType(fileName, {".XLS", ".XLSX"});
    if (!csv && !sheet) return;
    if (grid.OnOleDrop) grid.OnOleDrop(&grid, -1, -1, fileName, allow);
    if (!allow) return;
    if (csv)
        grid.LoadFromCSVFile(fileName, 0);
    else
        grid.LoadFromXLS(fileName);
}

// --- the drop source

void TGridDropSource::EffectChanged(DWORD effect) {
    Guarded([&] { NoteEffect(effect); });
}

void TGridDropSource::DragQueried() {
    Guarded([&] { FollowCursor(); });
}

void TGridDropSource::DragFinished() {
    Guarded([&] { DragDropStop(); });
}

void TGridDropSource::NoteEffect(DWORD effect) {
    if (effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE) FLastEffect = effect;
}

void TGridDropSource::FollowCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    FGrid->MoveDragFeedback(cursor);
}

void TGridDropSource::DragDropStop() { FGrid->FreeDragImage(); }
