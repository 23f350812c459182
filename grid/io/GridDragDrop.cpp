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

// What the body answers; what a default answer is (nothing taken) when it raised.
template <class Body>
auto Guarded(Body body) -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        if (Application) Application->HandleException(std::current_exception());
    }
    return decltype(body())();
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

DWORD TGridDropTarget::TextDropped(POINT point, const String& text) {
    return Guarded([&] { return DropTextAt(point, text); });
}

DWORD TGridDropTarget::CellTextsDropped(POINT point, const String& texts) {
    return Guarded([&] { return DropTextAt(point, texts, tfExact); });
}

DWORD TGridDropTarget::CellsDropped(POINT point, TMemoryStream* stream) {
    return Guarded([&] { return DropCellsAt(point, stream); });
}

DWORD TGridDropTarget::ColumnDropped(POINT point, Integer column) {
    return Guarded([&] { return DropColumnAt(point, column); });
}

DWORD TGridDropTarget::RichTextDropped(POINT point, const String& text) {
    return Guarded([&] { return DropRichTextAt(point, text); });
}

DWORD TGridDropTarget::FilesDropped(POINT point, TStrings* files) {
    return Guarded([&] { return DropFilesAt(point, files); });
}

DWORD TGridDropTarget::URLDropped(POINT point, const String& url) {
    return Guarded([&] { return DropURLAt(point, url); });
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
        if (BringsOnlyText(formats) && !grid.PastesText()) allow = false;
        if (grid.OnOleDragOver) grid.OnOleDragOver(&grid, cell.Y, cell.X, allow);
        if (!onCell && !(formats & dfFiles)) allow = false;
        if (allow && onCell)
            ShowMarkers(cell.X, cell.Y, column);
        else
            DragLeaveHook();
    });
}

bool TGridDropTarget::BringsOnlyText(Cardinal formats) const {
    const bool other = (formats & (dfColumn | dfCells)) || ((formats & dfRichText) && OleDropRTF()) ||
                       ((formats & dfFiles) && AcceptFiles) || ((formats & dfURL) && AcceptURLs);
    return (formats & (dfText | dfCellTexts)) && !other;
}

DWORD TGridDropTarget::TakenEffect(const TLxStringGrid::TCellsPlaced& placed) const {
    if (placed.Written == 0) return DROPEFFECT_NONE;
    return placed.Missed == 0 && !FGrid->DropCoversDragSource(placed.Area) ? kDropTakenWhole : DROPEFFECT_COPY;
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

DWORD TGridDropTarget::DropTextAt(POINT point, const String& text, TTransferForm form) {
    if (!FGrid) return DROPEFFECT_NONE;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    if (cell.X < 0 || cell.Y < 0) return DROPEFFECT_NONE;
    Integer col = cell.X, row = cell.Y, fields = 0, breaks = 0;
    TLxStringGrid::TextBlockSize(text, fields, breaks, form);
    const bool rowSelect = grid.HasOption(goRowSelect);
    const Integer fixedCols = grid.TBaseGrid::FixedCols();
    if (rowSelect) col = grid.DragDropSettings()->OleEntireRows ? 0 : fixedCols;
    bool allow = true;
    if (grid.OnOleDrop) grid.OnOleDrop(&grid, row, col, text, allow);
    TLxStringGrid::TCellsPlaced placed;
    if (allow) {
        if (row == 0 && grid.FixedRowAlways() && grid.RowCount() == 1) row = 1;
        if (grid.DragDropSettings()->OleInsertRows) grid.InsertDroppedRows(row, breaks + 1);
        Integer lines = 0, pasted = 0;
        grid.PasteText(col, row, lines, pasted, text, &placed, form);
        const Integer right = rowSelect ? col + fields - fixedCols : col + fields - 1;
        grid.SetSelectionRect({std::max(col, fixedCols), row, std::min(right, grid.ColCount() - 1),
                               std::min(row + breaks, grid.RowCount() - 1)});
    }
    if (grid.OnOleDropped) grid.OnOleDropped(&grid, grid.Selection());
    return TakenEffect(placed);
}

DWORD TGridDropTarget::DropCellsAt(POINT point, TMemoryStream* stream) {
    if (!FGrid) return DROPEFFECT_NONE;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    grid.HideColumnButton();
    if (cell.X < 0 || cell.Y < 0) return DROPEFFECT_NONE;
    stream->SetPosition(0);
    const TLxStringGrid::TCellsPlaced placed = grid.LoadRectFromStream(TPoint{cell.X, cell.Y}, stream);
    if (grid.OnOleDropped) grid.OnOleDropped(&grid, grid.Selection());
    return TakenEffect(placed);
}

// The column is the application's to move (OnOleDropCol).
DWORD TGridDropTarget::DropColumnAt(POINT point, Integer column) {
    if (!FGrid) return DROPEFFECT_NONE;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    grid.HideColumnButton();
    if (grid.OnOleDropCol) grid.OnOleDropCol(&grid, cell.Y, cell.X, column);
    return kDropTakenWhole;
}

DWORD TGridDropTarget::DropRichTextAt(POINT point, const String& text) { return DropCellText(point, text, false); }

DWORD TGridDropTarget::DropURLAt(POINT point, const String& url) { return DropCellText(point, url, true); }

DWORD TGridDropTarget::DropCellText(POINT point, const String& text, bool url) {
    if (!FGrid) return DROPEFFECT_NONE;
    TLxStringGrid& grid = *FGrid;
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    DragLeaveHook();
    if (cell.X < 0 || cell.Y < 0 || text.empty()) return DROPEFFECT_NONE;
    bool allow = true;
    const auto& event = url ? grid.OnOleDropURL : grid.OnOleDrop;
    if (event) event(&grid, cell.Y, cell.X, text, allow);
    if (!allow) return DROPEFFECT_NONE;
    grid.SetCells(grid.RealColIndex(cell.X), cell.Y, text);
    TLxStringGrid::TCellsPlaced placed;
    placed.Add(cell.X, cell.Y);
    return TakenEffect(placed);
}

// The file's extension decides, compared whole: "data.csv.xls" is a spreadsheet, "notes.csv.exe" nothing.
DWORD TGridDropTarget::DropFilesAt(POINT point, TStrings* files) {
    if (!FGrid) return DROPEFFECT_NONE;
    TLxStringGrid& grid = *FGrid;
    DragLeaveHook();
    if (files->Count() != 1) return DROPEFFECT_NONE;
    const String fileName = files->Get(0);
    const TGridCoord cell = grid.CellAtScreenPoint(point);
    bool allow = true;
    if (grid.OnOleDropFile) grid.OnOleDropFile(&grid, cell.Y, cell.X, fileName, allow);
    if (!allow) return DROPEFFECT_NONE;
    const bool csv = IsFileOfType(fileName, {".CSV"});
    const bool sheet = IsFileOfType(fileName, {".XLS", ".XLSX"});
    if (!csv && !sheet) return DROPEFFECT_NONE;
    if (grid.OnOleDrop) grid.OnOleDrop(&grid, -1, -1, fileName, allow);
    if (!allow) return DROPEFFECT_NONE;
    if (csv)
        grid.LoadFromCSVFile(fileName, 0);
    else
        grid.LoadFromXLS(fileName);
    return DROPEFFECT_COPY;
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
