// DBGridScroll.cpp - how the grid scrolls: the vertical bar shows the record number of a sequenced data
// set, else three positions (start, middle, end), and scrolling moves the data set; in the record-cursor
// view the bar and the wheel scroll rows like any grid. The external bars, the horizontal bar and the
// mouse wheel.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"

void TCustomDBGridGx::RefreshVertScrollBar() {
    if (!FDataLink || !HandleAllocated()) return;
    if (InCursorViewMode()) return UpdateCursorScrollBar();
    ApplyScrollInfo(BufferScrollInfo());
}

// The record number of a sequenced data set, else three positions: 0 at the start, 4 at the end, 2 between.
SCROLLINFO TCustomDBGridGx::BufferScrollInfo() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = 1;
    info.nPage = 2;
    info.nPos = 0;
    if (!FDataLink->Active()) return info;
    TDataSet* dataSet = FDataLink->DataSet();
    if (FSumList->DataSetIsSequenced() || dataSet->IsSequenced()) {
        SCROLLINFO old{};
        FVertScrollBar->ReadScrollInfo(old);
        info.nMin = 1;
        info.nPage = UINT(VisibleDataRowCount());
        info.nMax = Integer(FSumList->DataSetRecordCount() > 0 ? FSumList->DataSetRecordCount()
                                                               : dataSet->RecordCount()) +
                    Integer(info.nPage) - 1;
        const TDataSetState state = dataSet->State();
        // Inserting, setting a key and the like keep the old position.
        info.nPos = state == dsInactive || state == dsBrowse || state == dsEdit
                        ? (FSumList->Active() ? FSumList->RecordNumber() : dataSet->RecNo())
                        : old.nPos;
    } else {
        info.nMin = 0;
        info.nPage = 0;
        info.nMax = 4;
        info.nPos = dataSet->Bof() ? 0 : dataSet->Eof() ? 4 : 2;
    }
    return info;
}

// Rows of the view: the top row's number among the data rows, a page of fully visible rows.
void TCustomDBGridGx::UpdateCursorScrollBar() {
    if (!HandleAllocated()) return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 1;
    info.nPage = UINT(VisibleRowCount());
    info.nMax = RowCount() - FixedRows();
    info.nPos = TopRow() - FixedRows() + 1;
    ApplyScrollInfo(info);
}

// The window's bar shows the range unless the bar is hidden or an external bar stands in for it.
void TCustomDBGridGx::ApplyScrollInfo(const SCROLLINFO& info) {
    const TScrollBarVisibleModeGx mode = FVertScrollBar->VisibleMode();
    TScrollBar* external = FVertScrollBar->ExtScrollBar();
    SCROLLINFO window = info;
    if (!FVertScrollBar->Visible() || external) window.nMax = window.nMin;
    if (mode == sbNeverShowGx) {
        ShowScrollBar(Handle(), SB_VERT, FALSE);
    } else {
        if (mode == sbAlwaysShowGx && !external)
            window.fMask |= SIF_DISABLENOSCROLL;
        else if (FAppliedBarMode == sbAlwaysShowGx)
            EnableScrollBar(Handle(), SB_VERT, ESB_ENABLE_BOTH);
        SetScrollInfo(Handle(), SB_VERT, &window, TRUE);
    }
    FAppliedBarMode = mode;
    if (!external) return;
    external->SetPageSize(0);
    external->SetMin(std::min(info.nMin, info.nMax));
    external->SetMax(info.nMax);
    external->SetPosition(info.nPos);
    external->SetPageSize(Integer(info.nPage));
}

void TCustomDBGridGx::RefreshHorzScrollBar() {
    TScrollBar* bar = FHorzScrollBar->ExtScrollBar();
    if (!bar) return;
    const Integer fixed = FixedCols();
    Integer lastLeft = LeftCol();
    TGridDrawInfo info;
    CalcDrawInfo(info);
    lastLeft = MaxFirstCell(info.Horz);
    const Integer maximum = lastLeft > fixed ? 127 : 0;
    const Integer position = lastLeft > fixed ? MulDiv(LeftCol() - fixed, 127, lastLeft - fixed) : 0;
    if (bar->Max() != maximum) bar->SetMax(maximum);
    if (bar->PageSize() != VisibleColCount()) bar->SetPageSize(std::min(VisibleColCount(), maximum));
    if (bar->Position() != position) bar->SetPosition(position);
}

void TCustomDBGridGx::WMVScroll(TMessage& message) {
    if (!AcquireFocus()) return;
    const Integer code = LOWORD(message.WParam);
    if (InCursorViewMode()) return CursorVScroll(code);
    if (!FDataLink->Active()) return;
    TDataSet* dataSet = FDataLink->DataSet();
    switch (code) {
        case SB_LINEUP:
            dataSet->MoveBy(-FDataLink->ActiveRecord() - 1);
            break;
        case SB_LINEDOWN:
            dataSet->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord());
            break;
        case SB_PAGEUP:
            dataSet->MoveBy(-VisibleDataRowCount());
            break;
        case SB_PAGEDOWN:
            dataSet->MoveBy(VisibleDataRowCount());
            break;
        case SB_TOP:
            dataSet->First();
            break;
        case SB_BOTTOM:
            dataSet->Last();
            break;
        case SB_THUMBTRACK: {
            // The three positions of a data set without record numbers only count on release.
            if (!FVertScrollBar->Tracking() || !dataSet->IsSequenced()) break;
            SCROLLINFO info{};
            FVertScrollBar->ReadScrollInfo(info);
            dataSet->MoveBy(info.nTrackPos - dataSet->RecNo());
            FSkipTrack = true;
            break;
        }
        case SB_THUMBPOSITION:
            // The release after tracking: the data set is there already.
            if (FSkipTrack) {
                FSkipTrack = false;
                break;
            }
            MoveToThumbPosition(HIWORD(message.WParam));
            break;
        default:
            break;
    }
    RefreshVertScrollBar();
}

void TCustomDBGridGx::MoveToThumbPosition(Integer position) {
    TDataSet* dataSet = FDataLink->DataSet();
    if (!dataSet->IsSequenced()) {
        if (position == 0) dataSet->First();
        if (position == 1) dataSet->MoveBy(-VisibleDataRowCount());
        if (position == 3) dataSet->MoveBy(VisibleDataRowCount());
        if (position == 4) dataSet->Last();
    } else if (position > 1 && position < dataSet->RecordCount()) {
        dataSet->SetRecNo(position);
    } else if (position >= dataSet->RecordCount()) {
        dataSet->Last();
    } else {
        dataSet->First();
    }
}

void TCustomDBGridGx::CursorVScroll(Integer code) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const Integer top = TopRow();
    switch (code) {
        case SB_LINEUP:
            SafeSetTopRow(top - 1);
            break;
        case SB_LINEDOWN:
            SafeSetTopRow(top + 1);
            break;
        case SB_PAGEUP:
            SafeSetTopRow(top - std::max(1, top - FirstCellShowing(info.Vert, top)));
            break;
        case SB_PAGEDOWN:
            SafeSetTopRow(top + std::max(1, info.Vert.LastFullVisibleCell - top));
            break;
        case SB_TOP:
            SafeSetTopRow(FFirstDataRow);
            break;
        case SB_BOTTOM:
            SafeSetTopRow(RowCount());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            if (code == SB_THUMBTRACK && !FVertScrollBar->Tracking()) break;
            SCROLLINFO bar{};
            FVertScrollBar->ReadScrollInfo(bar);
            SafeSetTopRow(FFirstDataRow + bar.nTrackPos - 1);
            break;
        }
        default:
            break;
    }
    UpdateCursorScrollBar();
}

void TCustomDBGridGx::SafeSetTopRow(Integer row) {
    row = std::clamp(row, FixedRows(), std::max(FixedRows(), RowCount() - 1));
    row = std::min(row, LastTopLeft(TGridCoord{ColCount() - 1, RowCount() - 1}).Y);
    SetTopRow(row);
    UpdateCursorScrollBar();
}

void TCustomDBGridGx::ClampTopRow() {
    const Integer last = LastTopLeft(TGridCoord{ColCount() - 1, RowCount() - 1}).Y;
    if (TopRow() > last) SetTopRow(last);
}

TGridCoord TCustomDBGridGx::LastTopLeft(TGridCoord cell) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    return TGridCoord{cell.X < FixedCols() ? cell.X : FirstCellShowing(info.Horz, cell.X),
                      cell.Y < FixedRows() ? cell.Y : FirstCellShowing(info.Vert, cell.Y)};
}

void TCustomDBGridGx::WMHScroll(TMessage& message) {
    if (FHorzScrollBar->Tracking() && LOWORD(message.WParam) == SB_THUMBTRACK)
        message.WParam = MAKEWPARAM(SB_THUMBPOSITION, HIWORD(message.WParam));
    TCustomGrid::WMHScroll(message);
    RefreshHorzScrollBar();
}

bool TCustomDBGridGx::DoMouseWheelDown(TShiftState shift, POINT mousePos) { return WheelStep(shift, mousePos, 1); }

bool TCustomDBGridGx::DoMouseWheelUp(TShiftState shift, POINT mousePos) { return WheelStep(shift, mousePos, -1); }

// Outside the view the wheel moves the record. In the view the control's wheel event comes first; then
// Shift+Ctrl moves the record by a page, Shift by one; Ctrl scrolls the view by a page, no key by a row.
bool TCustomDBGridGx::WheelStep(TShiftState shift, POINT mousePos, Integer direction) {
    if (!FDataLink->Active()) return true;
    TDataSet* dataSet = FDataLink->DataSet();
    if (!InCursorViewMode()) {
        dataSet->MoveBy(direction);
        return true;
    }
    const bool handled = direction > 0 ? TCustomControl::DoMouseWheelDown(shift, mousePos)
                                       : TCustomControl::DoMouseWheelUp(shift, mousePos);
    if (handled) return true;
    const bool shiftDown = shift & ShiftBit(ssShift), ctrlDown = shift & ShiftBit(ssCtrl);
    if (shiftDown) {
        dataSet->MoveBy(ctrlDown ? direction * VisibleDataRowCount() : direction);
    } else if (ctrlDown) {
        if (direction > 0) FetchPageBelow();
        SafeSetTopRow(TopRow() + direction * VisibleRowCount());
    } else {
        SafeSetTopRow(TopRow() + direction);
    }
    return true;
}

void TCustomDBGridGx::TopLeftChanged() {
    if (HasOption(gxTitles) && HandleAllocated()) InvalidateGridRow(0);
    TCustomGrid::TopLeftChanged();
    RefreshHorzScrollBar();
    FetchVisibleRows();
    PlaceFilterEditor(false);
}
