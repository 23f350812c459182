// DBGridScroll.cpp - how the grid scrolls: the vertical bar shows the record number of a sequenced data
// set, else three positions (start, middle, end); scrolling moves the data set; the external bars, the
// horizontal bar and the mouse wheel.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"

void TCustomDBGridGx::RefreshVertScrollBar() {
    if (!FDataLink || !HandleAllocated()) return;
    SCROLLINFO old{};
    FVertScrollBar->ReadScrollInfo(old);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = 0;
    info.nMax = 1;
    info.nPage = 2;
    info.nPos = 0;
    if (FDataLink->Active()) {
        TDataSet* dataSet = FDataLink->DataSet();
        if (FSumList->DataSetIsSequenced() || dataSet->IsSequenced()) {
            info.nMin = 1;
            info.nPage = UINT(VisibleDataRowCount());
            info.nMax = Integer(FSumList->DataSetRecordCount() > 0 ? FSumList->DataSetRecordCount()
                                                                   : dataSet->RecordCount()) +
                        Integer(info.nPage) - 1;
            const TDataSetState state = dataSet->State();
            info.nPos = state == dsInactive || state == dsBrowse || state == dsEdit
                            ? (FSumList->Active() ? FSumList->RecordNumber() : dataSet->RecNo())
                            : old.nPos;
        } else {
            info.nMin = 0;
            info.nPage = 0;
            info.nMax = 4;
            info.nPos = dataSet->Bof() ? 0 : dataSet->Eof() ? 4 : 2;
        }
    }
    const bool own = FVertScrollBar->Visible() && !FVertScrollBar->ExtScrollBar();
    SCROLLINFO window = info;
    if (!own) window.nMax = window.nMin;
    if (FVertScrollBar->VisibleMode() == sbAlwaysShowGx) window.fMask |= SIF_DISABLENOSCROLL;
    if (FVertScrollBar->VisibleMode() == sbNeverShowGx) {
        ShowScrollBar(Handle(), SB_VERT, FALSE);
    } else {
        SetScrollInfo(Handle(), SB_VERT, &window, TRUE);
    }
    if (TScrollBar* bar = FVertScrollBar->ExtScrollBar()) {
        bar->SetPageSize(0);
        bar->SetMin(std::min(info.nMin, info.nMax));
        bar->SetMax(info.nMax);
        bar->SetPosition(info.nPos);
        bar->SetPageSize(Integer(info.nPage));
    }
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
    if (!AcquireFocus() || !FDataLink->Active()) return;
    TDataSet* dataSet = FDataLink->DataSet();
    const Integer code = LOWORD(message.WParam);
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
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            if (code == SB_THUMBTRACK && !FVertScrollBar->Tracking()) break;
            SCROLLINFO info{};
            FVertScrollBar->ReadScrollInfo(info);
            const Integer position = code == SB_THUMBTRACK ? info.nTrackPos : HIWORD(message.WParam);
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
            break;
        }
        default:
            break;
    }
    RefreshVertScrollBar();
}

void TCustomDBGridGx::WMHScroll(TMessage& message) {
    if (FHorzScrollBar->Tracking() && LOWORD(message.WParam) == SB_THUMBTRACK)
        message.WParam = MAKEWPARAM(SB_THUMBPOSITION, HIWORD(message.WParam));
    TCustomGrid::WMHScroll(message);
    RefreshHorzScrollBar();
}

bool TCustomDBGridGx::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    if (FDataLink->Active()) FDataLink->DataSet()->MoveBy(1);
    return true;
}

bool TCustomDBGridGx::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    if (FDataLink->Active()) FDataLink->DataSet()->MoveBy(-1);
    return true;
}

void TCustomDBGridGx::TopLeftChanged() {
    if (HasOption(gxTitles) && HandleAllocated()) InvalidateGridRow(0);
    TCustomGrid::TopLeftChanged();
    RefreshHorzScrollBar();
    PlaceFilterEditor(false);
}
