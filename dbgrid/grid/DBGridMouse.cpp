// DBGridMouse.cpp - the mouse: focusing on a press, moving record and column to the pressed cell, title
// buttons and sort markers, sizing of frozen columns, selecting records by the indicator, columns by the
// lower edge of a title and cell rectangles by dragging, automatic scrolling while selecting, check-box
// and image cells, presses on the filter row, and the cursors of these modes.
//
// Mouse modes: 0 none, 1 selecting records by dragging over rows, 2 selecting columns, 3 selecting a
// cell rectangle, 6 sizing at a frozen-column border, 7 moving records (DBGridRecordMove.cpp).
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/tools/FinallyGx.h"
#include "platform/ui/Services.h"

namespace {
bool HasShiftFlag(TShiftState shift, TShiftStateFlag flag) { return shift & ShiftBit(flag); }
}  // namespace

bool TCustomDBGridGx::AcquireFocus() {
    if (FFocusOnPress && CanFocus() && !InState(csDesigning) && !Focused() &&
        !(InplaceEditor() && InplaceEditor()->Focused()))
        SetFocus();
    if (FFilterEditor && FFilterEditor->Focused()) return true;
    return Focused() || (InplaceEditor() && InplaceEditor()->Focused()) || InState(csDesigning);
}

bool TCustomDBGridGx::IsColumnSelectPoint(Integer x, Integer y) {
    if (InState(csDesigning) || !FDataLink->Active() || !HasOption(gxMultiSelect) || !HasOption(gxTitles) ||
        HasOption(gxRowSelect) || !SelectionAllowed(gxsColumns))
        return false;
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.Y != 0 || cell.X < FIndicatorOffset) return false;
    const RECT rect = CellRect(cell.X, 0);
    return y >= rect.bottom - std::min<Integer>(7, rect.bottom - rect.top);
}

bool TCustomDBGridGx::HitFrozenColumnsBorder(Integer x, Integer y, Integer& index, Integer& position, Integer& offset) {
    const bool sizing = HasOption(gxColumnResize) || InState(csDesigning);
    if (!sizing || FFrozenCols == 0 || y >= RowHeights(0) * std::max(1, TitleRowCount())) return false;
    if (UseRightToLeftAlignment()) x = ClientWidth() - x;
    const Integer line = HasOption(gxColLines) ? GridLineWidth() : 0;
    const Integer d = line > 6 ? 0 : (7 - line) / 2;
    Integer total = FIndicatorOffset > 0 ? ColWidths(0) + line : 0;
    for (Integer i = FIndicatorOffset; i < FIndicatorOffset + FFrozenCols && i < ColCount(); ++i) {
        if (ColWidths(i) < 0) continue;
        total += ColWidths(i);
        if (x >= total - d && x <= total + std::max<Integer>(line, 7) - d) {
            index = i;
            position = total;
            offset = total - x;
            return true;
        }
        total += line;
    }
    return false;
}

bool TCustomDBGridGx::IsOverSizingBorder(Integer x, Integer y) {
    Integer index = 0, position = 0, offset = 0;
    return FMouseMode != 0 || HitFrozenColumnsBorder(x, y, index, position, offset);
}

void TCustomDBGridGx::CalcSizingState(Integer x, Integer y, TGridState& state, Integer& index, Integer& sizingPos,
                                      Integer& sizingOfs, const TGridDrawInfo& info) {
    TCustomGrid::CalcSizingState(x, y, state, index, sizingPos, sizingOfs, info);
    if (state == gsColSizing) index = std::min(index, ColCount() - 1);
    if (state == gsRowSizing && x < (FIndicatorOffset > 0 ? ColWidths(0) : 0)) state = gsNormal;
}

void TCustomDBGridGx::DrawSizingMarkLine() {
    HDC dc = GetDC(Handle());
    const Integer old = SetROP2(dc, R2_NOT);
    MoveToEx(dc, FSizingPosition, 0, nullptr);
    LineTo(dc, FSizingPosition, ClientHeight());
    SetROP2(dc, old);
    ReleaseDC(Handle(), dc);
}

void TCustomDBGridGx::EndMouseTracking() {
    if (!FTracking) return;
    if (FMouseMode == 7) EndRecordMove(0, 0, false);
    StopAutoScroll();
    FRowSelecting = false;
    if (FTitlePressed) {
        FTitlePressed = false;
        InvalidateGridRow(0);
    }
    FTracking = false;
    SetMouseCapture(false);
    FPressedTitleColumn = -1;
    FRectSelecting = false;
    FMouseMode = 0;
}

void TCustomDBGridGx::StartAutoScroll(Integer interval) {
    if (!HandleAllocated()) return;
    if (FAutoScrollTimer && interval == FAutoScrollInterval) return;
    SetTimer(Handle(), 1, UINT(std::max(0, interval)), nullptr);
    FAutoScrollTimer = true;
    FAutoScrollInterval = interval;
}

void TCustomDBGridGx::StopAutoScroll() {
    if (FAutoScrollTimer && HandleAllocated()) KillTimer(Handle(), 1);
    FAutoScrollTimer = false;
}

void TCustomDBGridGx::TrackTitlePress(Integer x, Integer y) {
    const TGridCoord cell = MouseCoord(x, y);
    const RECT client = ClientRect();
    const bool inside = x >= client.left && x < client.right && y >= client.top && y < client.bottom &&
                        cell.Y == 0 && GridColToDataCol(cell.X) == FPressedTitleColumn;
    if (inside == FTitlePressed) return;
    FTitlePressed = inside;
    InvalidateGridRow(0);
}

void TCustomDBGridGx::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (button == mbRight) SetMouseCapture(true);
    FPressedCheckCell = TGridCoord{-1, -1};
    FPressPoint = POINT{x, y};
    if (!AcquireFocus()) return;
    const RECT data = DataAreaRect();
    if (FFilterEditorActive && PtInRect(&data, POINT{x, y})) CloseFilterEditor();
    const TGridCoord cell = MouseCoord(x, y);
    const TCellTypeGx type = cell.X >= 0 && cell.Y >= 0 ? GetCellType(cell.X, cell.Y) : TCellTypeGx{false, crTitleGx, -1, -1};
    TColumnGx* column = type.DataColumn && type.LocalCol < FColumns->Count() ? FColumns->ColumnAt(type.LocalCol) : nullptr;
    if (HasShiftFlag(shift, ssDouble) && button == mbLeft) {
        Integer index = 0, position = 0, offset = 0;
        TGridDrawInfo info;
        CalcDrawInfo(info);
        TGridState state = gsNormal;
        Integer sizeIndex = 0, sizePos = 0, sizeOfs = 0;
        CalcSizingState(x, y, state, sizeIndex, sizePos, sizeOfs, info);
        const bool overBorder = state == gsColSizing || HitFrozenColumnsBorder(x, y, index, position, offset);
        if (overBorder && HasOptionEx(gxxDblClickFitColWidth)) {
            const Integer fitted = state == gsColSizing ? GridColToDataCol(sizeIndex) : GridColToDataCol(index);
            if (fitted >= 0 && fitted < FColumns->Count()) FitWidthOfColumns(FColumns->ColumnAt(fitted));
        } else {
            if (column && type.RowKind == crDataGx && column->DblClickNextVal() &&
                (column->CellKind() == cckImage || column->CellKind() == cckCheckBox))
                column->StepValue(HasShiftFlag(shift, ssShift) ? -1 : 1);
            DblClick();
        }
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        return;
    }
    Integer index = 0, position = 0, offset = 0;
    if (button == mbLeft && HitFrozenColumnsBorder(x, y, index, position, offset)) {
        FMouseMode = 6;
        FSizingIndex = index;
        FSizingPosition = position;
        FSizingOffset = offset;
        FTracking = true;
        SetMouseCapture(true);
        if (!HasOptionEx(gxxLiveColSizing)) DrawSizingMarkLine();
        return;
    }
    {
        TGridDrawInfo info;
        CalcDrawInfo(info);
        TGridState state = gsNormal;
        Integer sizeIndex = 0, sizePos = 0, sizeOfs = 0;
        CalcSizingState(x, y, state, sizeIndex, sizePos, sizeOfs, info);
        if (state != gsNormal) {
            FDataLink->UpdateRecord();
            if (state != gsColSizing || button != mbLeft || !HasOptionEx(gxxLiveColSizing))
                return TCustomGrid::MouseDown(button, shift, x, y);
            // Live sizing: the column's width follows the mouse, no sizing line.
            FSizingIndex = sizeIndex;
            FSizingOffset = sizeOfs;
            SetGridState(gsColSizing);
            SetMouseCapture(true);
            if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
            return;
        }
    }
    if (IsColumnSelectPoint(x, y) && column) {
        FMouseMode = 2;
        FTracking = true;
        SetMouseCapture(true);
        InvalidateColumnArea(cell.X);
        StartAutoScroll(60);
        if (HasShiftFlag(shift, ssShift))
            FSelection->Columns()->ExtendByShift(column);
        else if (HasShiftFlag(shift, ssCtrl))
            FSelection->Columns()->ToggleColumn(column);
        else {
            Invalidate();
            FSelection->Columns()->SelectColumn(column, false);
        }
        return;
    }
    if (type.RowKind == crTitleGx && column && !InState(csDesigning)) {
        if (button == mbRight && HasOption(gxColumnResize)) {
            FRightPress = true;
            button = mbLeft;
        }
        if (button == mbLeft && column->Title()->TitleButton() && CheckTitleButton(type.LocalCol)) {
            FPressedTitleColumn = type.LocalCol;
            FTracking = true;
            SetMouseCapture(true);
            TrackTitlePress(x, y);
            return;
        }
    }
    if ((InState(csDesigning) || HasOption(gxColumnResize)) && cell.Y >= 0 && cell.Y < TitleRowCount()) {
        if (cell.X == 0 && HasOption(gxMultiSelect) && FDataLink->Active() && SelectionAllowed(gxsAll)) {
            if (FSelection->Kind() == gxsAll)
                FSelection->Reset();
            else
                FSelection->SelectEverything();
        }
        FDataLink->UpdateRecord();
        Canvas()->Pen()->SetColor(clSilver);
        return TCustomGrid::MouseDown(button, shift, x, y);
    }
    const TGridRect range = DataCellRange();
    if (cell.Y < FFirstDataRow || cell.Y > range.Bottom || cell.X < 0) {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        return;
    }
    if (!FDataLink->Active()) {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        return;
    }
    if (button == mbLeft && (BeginRecordMove(x, y, false) || TreeButtonClick(x, y, false))) {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        return;
    }
    TDataSet* dataSet = FDataLink->DataSet();
    const bool onIndicator = cell.X < FIndicatorOffset;
    const Integer previousCol = Col(), previousRow = Row();
    EnterLayoutCounter();
    {
        TScopeExit leave{[this] {
            FMouseMove = false;
            LeaveLayoutCounter();
        }};
        FDataLink->UpdateRecord();
        if (InplaceEditor()) HideEditor();
        const bool moves =
            !(HasShiftFlag(shift, ssShift) && HasOption(gxMultiSelect) && (HasOption(gxRowSelect) || onIndicator));
        FMouseMove = true;
        if (moves) dataSet->MoveBy(cell.Y - FFirstDataRow - CurrentRecordRow());
        FMouseMove = false;
        if (!onIndicator) SelectDataColumn(cell.X, 0, false);
    }
    const bool pressedSelected = FSelection->IsDataCellSelected(type.LocalCol, dataSet->Bookmark());
    if (button == mbLeft && !HasShiftFlag(shift, ssShift) && pressedSelected && DragMode() == dmAutomatic) {
        FDragPending = true;
        return;
    }
    const bool multi = HasOption(gxMultiSelect);
    if (!onIndicator && (!multi || !HasOption(gxRowSelect))) {
        FTracking = true;
        SetMouseCapture(true);
        if (!HasShiftFlag(shift, ssCtrl) && !HasShiftFlag(shift, ssShift) && HasOptionEx(gxxClearSelectionOnMove) &&
            !(button == mbRight && pressedSelected))
            DropSelection();
        if (button == mbLeft && column && !dataSet->IsEmpty() && SelectionAllowed(gxsRectangle)) {
            FSelection->Rect()->SpanTo(type.LocalCol, dataSet->Bookmark(), HasShiftFlag(shift, ssShift));
            FMouseMode = 3;
            FRectSelecting = true;
        }
    }
    if (SelectionAllowed(gxsRecords) && (HasOption(gxRowSelect) || onIndicator || !SelectionAllowed(gxsRectangle)))
        RecordRowSelect(button, shift, onIndicator);
    if (button == mbLeft && KeepsEditorShown() &&
        ((cell.X == previousCol && cell.Y == previousRow) || HasOption(gxAlwaysShowEditor)))
        ShowEditorGx();
    if (button == mbRight || onIndicator) {
        RefreshEditor();
    } else if (column) {
        const RECT rect = CellRect(cell.X, cell.Y);
        const Integer buttons = column->EditButtonsWidth();
        const bool inButtons = UseRightToLeftAlignment() ? x < rect.left + buttons : x >= rect.right - buttons;
        if (HasOption(gxAlwaysShowEditor) || (inButtons && column->AlwaysShowEditButton()) ||
            (cell.X == previousCol && cell.Y == previousRow))
            ShowEditorGx();
        if (IsEditorShown() && inButtons) {
            EndMouseTracking();
            const POINT screen = ClientToScreen(POINT{x, y});
            HWND target = WindowFromPoint(screen);
            if (target && target != Handle()) {
                POINT local = screen;
                ::ScreenToClient(target, &local);
                PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
            }
        }
        if (column->CellKind() == cckImage || column->CellKind() == cckCheckBox) FPressedCheckCell = cell;
    }
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TCustomDBGridGx::RecordRowSelect(TMouseButton button, TShiftState shift, bool onIndicator) {
    TDataSet* dataSet = FDataLink->DataSet();
    if (HasShiftFlag(shift, ssShift)) {
        const TGridCoord cell = MouseCoord(FPressPoint.x, FPressPoint.y);
        const Integer distance = cell.Y - FFirstDataRow - CurrentRecordRow();
        if (distance != 0) {
            FToggleSelection = true;
            MoveByRows(true, distance, true, false);
        }
    } else if (button == mbLeft && (HasShiftFlag(shift, ssCtrl) || !HasOptionEx(gxxClearSelectionOnMove))) {
        FSelectedRows->MarkCurrentRow(!FSelectedRows->IsCurrentRowMarked());
    } else if (button == mbLeft) {
        DropSelection();
        FSelectedRows->MarkCurrentRow(true);
    }
    if (!(HasOption(gxRowSelect) || !SelectionAllowed(gxsRectangle) || onIndicator)) return;
    FRowSelecting = true;
    FTracking = true;
    SetMouseCapture(true);
    FAnchorBookmark = dataSet->Bookmark();
    FExtendState = !FSelectedRows->IsCurrentRowMarked();
    FRangeExtension = true;
    FToggleSelection = HasShiftFlag(shift, ssCtrl) || !HasOptionEx(gxxClearSelectionOnMove);
    FMouseMode = 1;
}

void TCustomDBGridGx::MouseMove(TShiftState shift, Integer x, Integer y) {
    FLastMousePos = POINT{x, y};
    FLastShift = shift;
    if (FDragPending) {
        FDragPending = false;
        BeginDrag(true);
        return;
    }
    if (FTracking && FPressedTitleColumn >= 0) {
        TrackTitlePress(x, y);
        if (std::abs(x - FPressPoint.x) > 3 && HasOption(gxColumnResize)) {
            EndMouseTracking();
            Canvas()->Pen()->SetColor(clSilver);
            TCustomGrid::MouseDown(mbLeft, ShiftBit(ssLeft), FPressPoint.x, FPressPoint.y);
        }
        return;
    }
    if (FMouseMode == 1 || FMouseMode == 3) {
        const RECT data = DataAreaRect();
        const Integer cx = std::clamp<Integer>(x, 0, ClientWidth() - 1);
        const Integer cy = std::clamp<Integer>(y, 0, ClientHeight() - 1);
        const TGridCoord cell = MouseCoord(cx, cy);
        if (cy >= data.top && cy < data.bottom && cell.Y >= FFirstDataRow && cell.Y != Row())
            MoveByRows(HasShiftFlag(shift, ssLeft), cell.Y - Row(), FMouseMode != 3, false);
        if (FMouseMode == 3 && cx >= data.left && cx < data.right && cell.X >= FIndicatorOffset && cell.X != Col()) {
            SelectDataColumn(cell.X, cell.X > Col() ? 1 : -1, false);
            FSelection->Rect()->SpanTo(CurrentDataColumn(), FDataLink->DataSet()->Bookmark(), true);
        }
        AutoScrollTick();
        return;
    }
    if (FMouseMode == 2) {
        const RECT data = DataAreaRect();
        const TGridCoord cell = MouseCoord(x, std::max(0, y));
        if (x < data.left || x >= data.right || cell.X < FIndicatorOffset)
            AutoScrollTick();
        else if (GridColToDataCol(cell.X) < FColumns->Count())
            FSelection->Columns()->ExtendByShift(FColumns->ColumnAt(GridColToDataCol(cell.X)));
        return;
    }
    if (FMouseMode == 7) return TrackRecordMove(x, y);
    if (FMouseMode == 6) {
        if (HasOptionEx(gxxLiveColSizing)) return ApplyLiveSizing(x);
        DrawSizingMarkLine();
        FSizingPosition = x + FSizingOffset;
        DrawSizingMarkLine();
        return;
    }
    if (GridState() == gsColSizing && HasOptionEx(gxxLiveColSizing)) return ApplyLiveSizing(x);
    TCustomGrid::MouseMove(shift, x, y);
}

void TCustomDBGridGx::ApplyLiveSizing(Integer x) {
    if (FSizingIndex < 0 || FSizingIndex >= ColCount()) return;
    Integer left = 0;
    const Integer line = HasOption(gxColLines) ? GridLineWidth() : 0;
    for (Integer i = 0; i < FSizingIndex; ++i)
        if (ColWidths(i) >= 0 && (i < FixedCols() || i >= LeftCol())) left += ColWidths(i) + line;
    SetColWidths(FSizingIndex, std::max(1, x + FSizingOffset - left));
}

void TCustomDBGridGx::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const Integer mode = FMouseMode;
    if (mode == 7) EndRecordMove(x, y, true);
    if (mode == 6) {
        if (!HasOptionEx(gxxLiveColSizing)) {
            DrawSizingMarkLine();
            Integer left = 0;
            const Integer line = HasOption(gxColLines) ? GridLineWidth() : 0;
            for (Integer i = 0; i < FSizingIndex; ++i)
                if (ColWidths(i) >= 0) left += ColWidths(i) + line;
            const Integer width = FSizingPosition - left;
            if (width > 1) SetColWidths(FSizingIndex, width);
        }
    }
    if (FDragPending) {
        FDragPending = false;
        if (HasShiftFlag(shift, ssCtrl) && HasOption(gxRowSelect))
            FSelectedRows->MarkCurrentRow(!FSelectedRows->IsCurrentRowMarked());
        else if (HasOptionEx(gxxClearSelectionOnMove))
            DropSelection();
    }
    if (EndLiveSizing()) return;
    FMouseMode = 0;
    FRangeExtension = false;
    const TGridCoord cell = MouseCoord(x, y);
    if (FPressedTitleColumn >= 0 && FTracking) {
        const Integer dataCol = FPressedTitleColumn;
        const RECT client = ClientRect();
        const bool click = x >= 0 && x < client.right && y >= 0 && y < client.bottom && cell.Y == 0 &&
                           GridColToDataCol(cell.X) == dataCol;
        EndMouseTracking();
        if (click && dataCol < FColumns->Count()) {
            TColumnGx* column = FColumns->ColumnAt(dataCol);
            TitleBtnClick(dataCol, column);
            FMultiSortClick = HasShiftFlag(shift, ssCtrl);
            if (HasOptionEx(gxxAutoSortMarking))
                column->Title()->ToggleSortMarker(HasShiftFlag(shift, ssCtrl) && HasOptionEx(gxxMultiSortMarking));
            if (!HasShiftFlag(shift, ssCtrl)) SortMarkingChanged();
        }
        if (FRightPress) {
            FRightPress = false;
            SetMouseCapture(false);
        }
        return;
    }
    if (FRowSelecting || FRectSelecting || mode != 0) EndMouseTracking();
    StopAutoScroll();
    const TGridState stateBefore = GridState();
    TCustomGrid::MouseUp(button, shift, x, y);
    if (stateBefore == gsColSizing || stateBefore == gsRowSizing) {
        if (stateBefore == gsRowSizing) FUserRowSize = true;
        return;
    }
    if (IsEditorShown() && InplaceEditor()->MouseCapture()) return;
    const TCellTypeGx type = cell.X >= 0 && cell.Y >= 0 ? GetCellType(cell.X, cell.Y) : TCellTypeGx{false, crTitleGx, -1, -1};
    TColumnGx* column = type.DataColumn && type.LocalCol >= 0 && type.LocalCol < FColumns->Count()
                            ? FColumns->ColumnAt(type.LocalCol)
                            : nullptr;
    if (button == mbLeft && column) {
        if (type.RowKind == crTitleGx) TitleClick(column);
        if (type.RowKind == crDataGx) CellClick(column);
    }
    FUserRowSize = false;
    if (column && cell == FPressedCheckCell && !column->DblClickNextVal() && !HasShiftFlag(shift, ssDouble) &&
        column->IsEditable(false))
        column->StepValue(HasShiftFlag(shift, ssShift) ? -1 : 1);
    FPressedCheckCell = TGridCoord{-1, -1};
}

void TCustomDBGridGx::AutoScrollTick() {
    const RECT data = DataAreaRect();
    if (FMouseMode == 2) {
        const POINT cursor = ScreenToClient(Services().CursorPos());
        const Integer visible = VisibleColCount(), left = LeftCol(), fixed = FixedCols(), count = ColCount();
        if (cursor.x >= data.right) {
            if (visible + left < count) {
                SetLeftCol(left + 1);
                const Integer target = visible + left + fixed < count ? visible + left + fixed : visible + left - 1;
                if (GridColToDataCol(target) < FColumns->Count())
                    FSelection->Columns()->ExtendByShift(FColumns->ColumnAt(GridColToDataCol(target)));
            }
            StartAutoScroll(std::max<Integer>(0, 200 - 10 * (cursor.x - data.right)));
        } else if (cursor.x < data.left) {
            if (left > fixed) SetLeftCol(left - 1);
            const Integer target = LeftCol() > fixed ? LeftCol() - 1 : LeftCol();
            if (GridColToDataCol(target) >= 0 && GridColToDataCol(target) < FColumns->Count())
                FSelection->Columns()->ExtendByShift(FColumns->ColumnAt(GridColToDataCol(target)));
            StartAutoScroll(std::max<Integer>(0, 200 - 10 * (data.left - cursor.x)));
        }
        return;
    }
    const POINT point = FLastMousePos;
    Integer vertical = 0;
    if (point.y < data.top) vertical = data.top - point.y;
    if (point.y >= data.bottom) vertical = point.y - data.bottom + 1;
    Integer horizontal = 0;
    if (point.x < data.left) horizontal = data.left - point.x;
    if (point.x >= data.right) horizontal = point.x - data.right + 1;
    const Integer distance = std::max(vertical, horizontal);
    if (distance == 0) return StopAutoScroll();
    EnterLayoutCounter();
    {
        TScopeExit leave{[this] { LeaveLayoutCounter(); }};
        const Integer step = std::min(8, std::max(1, vertical / 6));
        const Integer sign = point.y < data.top ? -1 : 1;
        if (vertical > 0) {
            if (FMouseMode == 3) {
                FDataLink->DataSet()->MoveBy(sign * step);
                FSelection->Rect()->SpanTo(CurrentDataColumn(), FDataLink->DataSet()->Bookmark(), true);
            } else {
                MoveByRows((FLastShift & ShiftBit(ssLeft)) != 0, sign * step, true, false);
            }
        }
        if (horizontal > 0 && FRectSelecting) {
            const bool leftwards = point.x < data.left;
            if (leftwards && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
            if (!leftwards && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
            if (FMouseMode != 1) SelectDataColumn(Col() + (leftwards ? -1 : 1), leftwards ? -1 : 1, false);
        }
    }
    if (FUpdateCounter == 0) Update();
    StartAutoScroll(std::max<Integer>(0, 200 - 15 * distance));
}

void TCustomDBGridGx::TimedScroll(TGridScrollDirection direction) {
    if (!FDataLink->Active()) return TCustomGrid::TimedScroll(direction);
    Integer first = 0, last = 0;
    VisibleRecordRows(first, last);
    if (direction & Bit(sdUp)) FDataLink->DataSet()->MoveBy(first - CurrentRecordRow() - 1);
    if (direction & Bit(sdDown)) FDataLink->DataSet()->MoveBy(last - CurrentRecordRow() + 1);
    if (direction & (Bit(sdLeft) | Bit(sdRight))) TCustomGrid::TimedScroll(direction & (Bit(sdLeft) | Bit(sdRight)));
}

void TCustomDBGridGx::WMTimer(TMessage& message) {
    TCustomGrid::WMTimer(message);
    if (message.WParam == 1 && (FMouseMode == 1 || FMouseMode == 2 || FMouseMode == 3)) AutoScrollTick();
    if (message.WParam == 1 && FMouseMode == 7) {
        // Ticks only scroll: a mouse resting over the rows leaves the target alone.
        const RECT data = DataAreaRect();
        if (FLastMousePos.y < data.top || FLastMousePos.y >= data.bottom) TrackRecordMove(FLastMousePos.x, FLastMousePos.y);
    }
    if (message.WParam == 2) StopIncSearch();
}

void TCustomDBGridGx::WMSetCursor(TMessage& message) {
    const POINT point = ScreenToClient(Services().CursorPos());
    Integer index = 0, position = 0, offset = 0;
    if (LOWORD(message.LParam) == HTCLIENT) {
        if (FMouseMode == 6 || (FMouseMode == 0 && HitFrozenColumnsBorder(point.x, point.y, index, position, offset))) {
            ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEWE)));
            message.Result = 1;
            return;
        }
        if (!InState(csDesigning) && FDataLink->Active() && HasOption(gxMultiSelect) &&
            !BeginRecordMove(point.x, point.y, true)) {
            const TGridCoord cell = MouseCoord(point.x, point.y);
            if (cell.X == 0 && FIndicatorOffset > 0 && cell.Y >= FFirstDataRow && !FDataLink->DataSet()->IsEmpty() &&
                SelectionAllowed(gxsRecords)) {
                ::SetCursor(RecordSelectCursor(UseRightToLeftAlignment()));
                message.Result = 1;
                return;
            }
            if (IsColumnSelectPoint(point.x, point.y)) {
                ::SetCursor(ColumnSelectCursor());
                message.Result = 1;
                return;
            }
        }
    }
    TCustomGrid::WMSetCursor(message);
}

// Live sizing drew no line for the class library to take away, and has applied every width already.
bool TCustomDBGridGx::EndLiveSizing() {
    if (GridState() != gsColSizing || !HasOptionEx(gxxLiveColSizing)) return false;
    SetGridState(gsNormal);
    SetMouseCapture(false);
    return true;
}

void TCustomDBGridGx::WMCancelMode(TMessage& message) {
    EndLiveSizing();
    EndMouseTracking();
    if (FMouseMode == 6) DrawSizingMarkLine();
    StopAutoScroll();
    FMouseMode = 0;
    TCustomGrid::WMCancelMode(message);
    if (FFilterEditor && FFilterEditor->HandleAllocated()) FFilterEditor->Perform(CM_CANCELMODE, 0, 0);
}

bool TCustomDBGridGx::OpenFilterCellAt(POINT point) {
    const TGridCoord cell = MouseCoord(point.x, point.y);
    if (InState(csDesigning) || !FSTFilter->Visible() || !IsFilterRow(cell.Y) || cell.X < FIndicatorOffset ||
        !ColumnHasFilterCell(GridColToDataCol(cell.X)))
        return false;
    DropSelection();
    OpenFilterEditor(GridColToDataCol(cell.X));
    FFilterPressTime = Cardinal(GetMessageTime());
    FPressPoint = point;
    return true;
}

void TCustomDBGridGx::WMLButtonDown(TMessage& message) {
    const POINT point = MsgPoint(message);
    if (OpenFilterCellAt(point)) {
        if (FFilterEditor && FFilterEditor->HandleAllocated() && IsWindowVisible(FFilterEditor->Handle())) {
            POINT local = ClientToScreen(point);
            ::ScreenToClient(FFilterEditor->Handle(), &local);
            PostMessageW(FFilterEditor->Handle(), WM_LBUTTONDOWN, message.WParam, MAKELPARAM(local.x, local.y));
        }
        return;
    }
    TCustomGrid::WMLButtonDown(message);
}

void TCustomDBGridGx::WMRButtonDown(TMessage& message) {
    if (OpenFilterCellAt(MsgPoint(message))) return;
    TCustomGrid::WMRButtonDown(message);
}

void TCustomDBGridGx::FitWidthOfColumns(TColumnGx* column) {
    TColumnsGxList list;
    if (FSelection->Kind() == gxsColumns) list.Items() = FSelection->Columns()->Items();
    if (FSelection->Kind() == gxsAll)
        for (Integer i = 0; i < FColumns->Count(); ++i)
            list.Add(FColumns->ColumnAt(i));
    if (column && !list.Contains(column)) list.Add(column);
    OptimizeColumnWidths(list);
}
