// DBGridRecordMove.cpp - moving records by dragging the indicator (gxxRecordMoving): a press on the
// indicator of a record (a selected one when records may be selected) starts mouse mode 7; a dotted line
// marks where the records would go (at a tree level in a tree view), following the mouse and scrolling at
// the ends; the release hands the selected records, or the dragged one, to OnMoveRecords, the record
// cursor or the data service. Every target is checked with the same call before it is offered.
//
//   mode 0 --BeginRecordMove (press on a move handle)--> mode 7
//   mode 7 --TrackRecordMove (mouse moves, timer 1 outside the rows)--> mode 7, target checked
//   mode 7 --EndRecordMove (release: move; cancel mode, Escape: no move)--> mode 0
#include "dbgrid/grid/DBGridGx.h"

namespace {
bool ModifierKeyDown() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0; }
}  // namespace

bool TCustomDBGridGx::BeginRecordMove(Integer x, Integer y, bool testOnly) {
    if (!HasOptionEx(gxxRecordMoving) || !FDataLink->Active() || FIndicatorOffset == 0) return false;
    const TGridCoord cell = MouseCoord(x, y);
    const Integer row = cell.Y - FFirstDataRow;
    if (cell.X != 0 || cell.Y > DataCellRange().Bottom || !RowHasRecord(row) || FDataLink->DataSet()->IsEmpty())
        return false;
    TBookmark mark = 0;
    Integer level = -1;
    {
        TRecordPeekGx peek(this, row);
        mark = FDataLink->DataSet()->Bookmark();
        if (ShowsTree()) level = FRecordCursor->RowLevel();
    }
    // Where records can be selected, only a selected one is dragged, and a modified press selects instead.
    if (SelectionAllowed(gxsRecords) && (FSelectedRows->IndexOfMark(mark) < 0 || ModifierKeyDown())) return false;
    if (testOnly) return true;
    FRecordMove = TRecordMoveGx{};
    FRecordMove.StartRow = FRecordMove.TargetRow = cell.Y;
    FRecordMove.StartLevel = FRecordMove.TargetLevel = level;
    FRecordMove.Dragged = mark;
    FLastMousePos = POINT{x, y};
    if (!CanBeginRecordMove()) return true;
    FMouseMode = 7;
    Invalidate();
    Update();
    FRecordMove.MarkerX = DropLevelAt(cell.Y, x).MarkerX;
    ShowRecordMoveMarker(true);
    StartAutoScroll(60);
    FTracking = true;
    SetMouseCapture(true);
    return true;
}

Integer TCustomDBGridGx::TreeColumnLeft() {
    const RECT data = DataAreaRect();
    if (!ShowsTree() || FVisibleColumns->Count() == 0) return data.left;
    const RECT cell = CellRect(DataColToGridCol(FVisibleColumns->ColumnAt(0)->Index()), TopRow());
    return cell.right > cell.left ? cell.left : data.left;
}

// Above the start row a drop goes before the row, at its level; from the start row on it goes after the
// row, at the least level it allows, or deeper (up to one below the row's next level) as far right as the
// mouse is.
TDropPlaceGx TCustomDBGridGx::DropLevelAt(Integer row, Integer x) {
    const Integer left = TreeColumnLeft();
    if (!ShowsTree()) return TDropPlaceGx{-1, left};
    row = std::clamp(row, FFirstDataRow, RowCount() - 1);
    Integer level = 0, next = 0, least = 0;
    {
        TRecordPeekGx peek(this, row - FFirstDataRow);
        level = FRecordCursor->RowLevel();
        next = FRecordCursor->RowNextLevel();
        least = std::max(1, FRecordCursor->RowLeastLevel());
    }
    TDropPlaceGx place{level, left + level * kTreeStepGx};
    if (row >= FRecordMove.StartRow) {
        place = TDropPlaceGx{least, left + least * kTreeStepGx};
        if (row > FRecordMove.StartRow) next = level;
    }
    if (x > place.MarkerX) {
        place.Level = std::min((x - left) / kTreeStepGx, next + 1);
        place.MarkerX = left + place.Level * kTreeStepGx;
    }
    return place;
}

// Outside the rows the view scrolls by a row (the data set by a record outside the view) and the row at
// that end becomes the candidate.
void TCustomDBGridGx::TrackRecordMove(Integer x, Integer y) {
    if (UseRightToLeftAlignment()) x = ClientWidth() - x;
    const RECT data = DataAreaRect();
    Integer first = 0, last = 0;
    VisibleRecordRows(first, last);
    const bool above = y < data.top, below = y >= data.bottom;
    if (above || below) {
        ShowRecordMoveMarker(false);
        if (InCursorViewMode())
            SafeSetTopRow(TopRow() + (above ? -1 : 1));
        else
            FDataLink->DataSet()->MoveBy(above ? first - CurrentRecordRow() - 1 : last - CurrentRecordRow() + 1);
        // The marker goes on the repainted rows.
        Update();
        VisibleRecordRows(first, last);
        if (InCursorViewMode()) last = std::min(last, TopRow() + VisibleRowCount() - 1 - FFirstDataRow);
        ShowRecordMoveMarker(true);
    }
    Integer row = above ? first : below ? last : MouseCoord(x, y).Y - FFirstDataRow;
    row = std::clamp(row, std::max(0, first), std::max(0, last)) + FFirstDataRow;
    const TDropPlaceGx place = DropLevelAt(row, x);
    if (row == FRecordMove.TargetRow && place.Level == FRecordMove.TargetLevel) return;
    if (!MoveDraggedRecords(row - FFirstDataRow, place.Level, true)) return;
    ShowRecordMoveMarker(false);
    FRecordMove.TargetRow = row;
    FRecordMove.TargetLevel = place.Level;
    FRecordMove.MarkerX = place.MarkerX;
    ShowRecordMoveMarker(true);
}

void TCustomDBGridGx::EndRecordMove(Integer x, Integer y, bool move) {
    StopAutoScroll();
    ShowRecordMoveMarker(false);
    FMouseMode = 0;
    if (!move) return;
    Integer origin = FRecordMove.StartRow, destination = FRecordMove.TargetRow;
    const bool moved = FRecordMove.TargetRow != FRecordMove.StartRow || FRecordMove.TargetLevel != FRecordMove.StartLevel;
    if (EndRowDrag(origin, destination, POINT{x, y}) && moved)
        MoveDraggedRecords(FRecordMove.TargetRow - FFirstDataRow, FRecordMove.TargetLevel, false);
}

bool TCustomDBGridGx::MoveDraggedRecords(Integer dataRow, Integer level, bool checkOnly) {
    if (FSelectedRows->SelectedCount() > 0) return MoveRecords(FSelectedRows->Bookmarks(), dataRow, level, checkOnly);
    return MoveRecords(std::vector<TBookmark>{FRecordMove.Dragged}, dataRow, level, checkOnly);
}

bool TCustomDBGridGx::MoveRecords(const std::vector<TBookmark>& bookmarks, Integer dataRow, Integer level,
                                  bool checkOnly) {
    const Integer toRecNo = RecNoOfBufferRow(dataRow);
    if (OnMoveRecords) return OnMoveRecords(this, bookmarks, toRecNo, level, checkOnly);
    return MoveRecordsDefault(bookmarks, toRecNo, level, checkOnly);
}

// Outside the view the data service moves the records; the data set then goes back to where the buffer
// window was, so that the rows stay where they were.
bool TCustomDBGridGx::MoveRecordsDefault(const std::vector<TBookmark>& bookmarks, Integer toRecNo, Integer level,
                                         bool checkOnly) {
    if (InCursorViewMode()) return FRecordCursor->MoveRecordsTo(bookmarks, toRecNo, level, checkOnly);
    TDBGridGxDataService* service = GridDataService();
    if (!service) return false;
    if (checkOnly) return service->MoveRecords(this, bookmarks, toRecNo, level, true) != 0;
    const Integer topRecNo = RecNoOfBufferRow(0);
    const Integer distance = FDataLink->ActiveRecord();
    const bool moved = service->MoveRecords(this, bookmarks, toRecNo, level, false) != 0;
    TDataSet* dataSet = FDataLink->DataSet();
    dataSet->SetRecNo(topRecNo);
    dataSet->MoveBy(distance);
    return moved;
}

// The marker goes on the target row's bottom edge when the records go after the row, else on its top edge;
// hiding it draws the same line again where it was shown.
void TCustomDBGridGx::ShowRecordMoveMarker(bool show) {
    if (FRecordMove.MarkerShown) {
        DrawRecordMoveMarker(FRecordMove.ShownAt);
        FRecordMove.MarkerShown = false;
    }
    if (!show || !HandleAllocated() || FRecordMove.TargetRow < 0) return;
    const RECT cell = CellRect(0, FRecordMove.TargetRow);
    if (cell.bottom <= cell.top) return;
    const bool after = FRecordMove.TargetRow > FRecordMove.StartRow ||
                       (FRecordMove.TargetRow == FRecordMove.StartRow && FRecordMove.TargetLevel < FRecordMove.StartLevel);
    FRecordMove.ShownAt = POINT{FRecordMove.MarkerX, after ? cell.bottom : cell.top};
    DrawRecordMoveMarker(FRecordMove.ShownAt);
    FRecordMove.MarkerShown = true;
}

// Five dotted lines XORed from start to the client's right edge.
void TCustomDBGridGx::DrawRecordMoveMarker(POINT start) {
    HDC dc = GetDC(Handle());
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const Integer oldRop = SetROP2(dc, R2_NOT);
    const Integer oldMode = SetBkMode(dc, TRANSPARENT);
    for (Integer offset = -2; offset <= 2; ++offset) {
        MoveToEx(dc, start.x, start.y + offset, nullptr);
        LineTo(dc, ClientWidth(), start.y + offset);
    }
    SetBkMode(dc, oldMode);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(Handle(), dc);
}
