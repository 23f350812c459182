// DBGridFilterRow.cpp - the filter row: one shared editor moved from cell to cell, its list of the
// column's distinct values and special items, the keys that move between cells, and applying the
// conditions through the grid's event or the data service.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"

bool TCustomDBGridGx::ColumnHasFilterCell(Integer dataCol) const {
    if (dataCol < 0 || dataCol >= FColumns->Count()) return false;
    TColumnGx* column = FColumns->ColumnAt(dataCol);
    return column->Visible() && column->STFilter()->Visible();
}

String TCustomDBGridGx::FilterTextOfColumn(Integer dataCol) const {
    if (dataCol < 0 || dataCol >= FColumns->Count()) return "";
    return FColumns->ColumnAt(dataCol)->STFilter()->FilterText();
}

bool TCustomDBGridGx::FilterEditorAllowed() const { return FFilterEditorActive && FSelection->Kind() == gxsNone; }

TInplaceFilterEditGx* TCustomDBGridGx::MakeFilterEditor() {
    auto* editor = new TInplaceFilterEditGx(this);
    editor->SetVisible(false);
    editor->SetParent(this);
    editor->SetInplaceEditHolder(this);
    editor->SetBorderStyle(bsNone);
    editor->Font()->Assign(Font());
    editor->Font()->SetColor(clBlue);
    editor->SetColor(LightenColorBy(FixedColor(), 8));
    editor->OnKeyPress = TKeyPressEvent::Of<&TCustomDBGridGx::FilterEditorKeyPressed>(this);
    editor->SetFlat(FFlat);
    return editor;
}

void TCustomDBGridGx::OpenFilterEditor(Integer dataCol) {
    if (!FSTFilter->Visible() || !ColumnHasFilterCell(dataCol)) return;
    if (FDataLink->Active()) FDataLink->DataSet()->CheckBrowseMode();
    if (!FFilterEditor) FFilterEditor = MakeFilterEditor();
    const Integer previous = FFilterRowColumn;
    if (previous != dataCol && FFilterEditor->Visible()) HideFilterEditor();
    FFilterRowColumn = dataCol;
    FFilterEditorActive = true;
    if (InplaceEditor()) HideEditor();
    {
        EnterLayoutCounter();
        const bool running = FLayoutRunning;
        FLayoutRunning = true;
        TScopeExit restore{[this, running] {
            FLayoutRunning = running;
            LeaveLayoutCounter();
        }};
        const Integer gridCol = DataColToGridCol(dataCol);
        if (HasOption(gxRowSelect)) {
            if (gridCol < LeftCol()) SetLeftCol(gridCol);
            while (gridCol >= LeftCol() + VisibleColCount() && LeftCol() < ColCount() - 1)
                SetLeftCol(LeftCol() + 1);
        } else {
            FLayoutRunning = running;
            SelectDataColumn(gridCol, 0, false);
        }
    }
    InvalidateCell(DataColToGridCol(dataCol), FFirstDataRow - 1);
    if (previous >= 0 && previous != dataCol) InvalidateCell(DataColToGridCol(previous), FFirstDataRow - 1);
    PlaceFilterEditor(true);
}

void TCustomDBGridGx::ShowFilterEditor(bool show) {
    if (!show) CloseFilterEditor();
}

void TCustomDBGridGx::PlaceFilterEditor(bool reload) {
    if (!FFilterEditor || FSTFilter->UpdateCount() > 0) return;
    if (!FSTFilter->Visible() || !ColumnHasFilterCell(FFilterRowColumn) || !FFilterEditorActive) {
        if (FFilterEditorActive || FFilterEditor->Visible()) CloseFilterEditor();
        return;
    }
    RECT target = CellRect(DataColToGridCol(FFilterRowColumn), FFirstDataRow - 1);
    ++target.left;
    if (!FilterEditorAllowed()) {
        FFilterEditor->HideEditor();
        return;
    }
    if (reload) FFilterEditor->MoveEditorTo(RECT{});
    if (reload) {
        LoadFilterEditor(FFilterRowColumn);
        FFilterEditor->SelectAll();
    }
    FFilterEditor->MoveEditorTo(target);
    if (FFilterEditor->CanFocus()) FFilterEditor->SetFocus();
}

void TCustomDBGridGx::LoadFilterEditor(Integer dataCol) {
    TColumnGx* column = FColumns->ColumnAt(dataCol);
    TSTColumnFilterGx* filter = column->STFilter();
    TInplaceFilterEditGx* editor = FFilterEditor;
    editor->Items()->Clear();
    if (filter->ListSource() || HasRecordCursor()) {
        editor->OnCloseUp = TCloseUpEventGx::Of<&TCustomDBGridGx::FilterListClosedUp>(this);
        editor->ClosingUpHook = TCloseUpHookGx::Of<&TCustomDBGridGx::FilterListClosingUp>(this);
        editor->ItemsListHook = TNotifyEvent::Of<&TCustomDBGridGx::FilterListRequested>(this);
        editor->PutValue(Null);
        editor->OnButtonClick = {};
        editor->EditButton()->SetVisible(true);
        editor->DropDownBox()->Sizable = true;
        if (!filter->EffectiveKeyField().empty())
            editor->SetKeyAndText(filter->KeyValues(), filter->FilterText());
        else
            editor->SetText(filter->FilterText());
        editor->DropDownBox()->Width = filter->DropDownWidth() > 0 ? filter->DropDownWidth() : 100;
        editor->DropDownBox()->Rows = filter->DropDownRows() > 0 ? filter->DropDownRows() : 17;
        return;
    }
    editor->PutValue(Null);
    editor->ItemsListHook = {};
    editor->EditButton()->SetVisible(false);
    editor->SetText(FilterTextOfColumn(dataCol));
}

// The distinct values a filter cell lists: its list source's, else, over a record cursor, the column's own
// field's in the grid's data set.
std::shared_ptr<TDatasetFieldValueListGx> TCustomDBGridGx::FilterValueList(TColumnGx* column) const {
    if (column->STFilter()->ListSource()) return column->STFilter()->ListSourceValueList();
    TDataSet* dataSet = FDataLink->DataSet();
    if (!HasRecordCursor() || !dataSet || !dataSet->FindField(column->FieldName())) return nullptr;
    auto values = std::make_shared<TDatasetFieldValueListGx>();
    values->SetDataSet(dataSet);
    values->SetFieldName(column->FieldName());
    return values;
}

void TCustomDBGridGx::FilterListRequested(TObject*) {
    TColumnGx* column = FFilterRowColumn >= 0 ? FColumns->ColumnAt(FFilterRowColumn) : nullptr;
    if (!column) return;
    if (!column->ValueList()) column->ValueList() = FilterValueList(column);
    TStrings* items = FFilterEditor->Items();
    items->BeginUpdate();
    if (column->ValueList()) items->Assign(column->ValueList()->Values());
    auto special = [&](const TResourceString& text, TFilterListItemGx code) {
        items->InsertObject(0, LoadResString(text), reinterpret_cast<TObject*>(NativeInt(code)));
    };
    special(SFilterEmptyGx, fliEmptyGx);
    special(SFilterNotEmptyGx, fliNotEmptyGx);
    special(SFilterAllGx, fliAllGx);
    special(SFilterClearGx, fliClearFilterGx);
    if (HasOptionEx(gxxAutoSortMarking) && column->Title()->TitleButton()) {
        items->InsertObject(0, "-", reinterpret_cast<TObject*>(NativeInt(fliSeparatorGx)));
        special(SFilterSortAscendingGx, fliSortAscendingGx);
        special(SFilterSortDescendingGx, fliSortDescendingGx);
    }
    items->EndUpdate();
}

void TCustomDBGridGx::FilterListClosingUp(TObject*, bool& accept) {
    if (!accept || FFilterRowColumn < 0) return;
    TColumnGx* column = FColumns->ColumnAt(FFilterRowColumn);
    TSTColumnFilterGx* filter = column->STFilter();
    filter->SetDropDownWidth(FFilterEditor->DropDownBox()->Width);
    filter->SetDropDownRows(FFilterEditor->DropDownBox()->Rows);
    const Integer picked = FFilterEditor->PopupListIndex();
    const Integer code = picked >= 0 && picked < FFilterEditor->Items()->Count()
                             ? Integer(reinterpret_cast<NativeInt>(FFilterEditor->Items()->Objects(picked)))
                             : 0;
    if (code < 1) return;
    accept = false;
    if (code > fliSeparatorGx) {
        for (Integer i = 0; i < FColumns->Count(); ++i)
            FColumns->ColumnAt(i)->Title()->SetSortMarker(smNoneGx);
        FSortMarkedColumns->Clear();
    }
    switch (code) {
        case fliEmptyGx:
            filter->SetFilterText("=" + STFilterOperatorText(fopNull));
            break;
        case fliNotEmptyGx:
            filter->SetFilterText("<>" + STFilterOperatorText(fopNotNull));
            break;
        case fliAllGx:
            filter->SetFilterText("");
            break;
        case fliClearFilterGx:
            ClearRowFilter();
            break;
        case fliSortAscendingGx:
            column->Title()->SetSortMarker(smDownGx);
            break;
        case fliSortDescendingGx:
            column->Title()->SetSortMarker(smUpGx);
            break;
        default:
            break;
    }
    const bool applyOnCloseUp = FStyle && FStyle->FilterApplyOnCloseUp();
    if (code == fliClearFilterGx || (code <= fliAllGx && applyOnCloseUp)) ApplyRowFilter();
    if (code > fliSeparatorGx) SortMarkingChanged();
}

void TCustomDBGridGx::FilterListClosedUp(TObject*, bool accept) {
    if (accept && FStyle && FStyle->FilterApplyOnCloseUp()) ApplyRowFilter();
}

void TCustomDBGridGx::FilterEditorKeyPressed(TObject*, char& key) {
    if (key != '\r') return;
    key = 0;
    ApplyRowFilter();
}

bool TCustomDBGridGx::FilterEditorKeyDown(Word& key, TShiftState shift) {
    if (!FFilterEditor || FFilterEditor->ListVisible()) return false;
    const TShiftState modifiers = shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt));
    const bool ctrl = modifiers & ShiftBit(ssCtrl);
    const String text = FFilterEditor->Text();
    const Integer length = Integer(text.size());
    const Integer caret = FFilterEditor->SelStart();
    const Integer selection = FFilterEditor->SelLength();
    const bool atStart = caret <= 0 && (selection == 0 || selection == length);
    const bool atEnd = caret + selection == length && (caret == 0 || selection == 0);
    switch (key) {
        case VK_LEFT:
            if (ctrl || atStart) MoveFilterEditor(false, ctrl);
            return key == 0;
        case VK_RIGHT:
            if (ctrl || atEnd) MoveFilterEditor(true, ctrl);
            return key == 0;
        case VK_HOME:
            if (ctrl || atStart) MoveFilterEditor(false, true);
            return key == 0;
        case VK_END:
            if (ctrl || atEnd) MoveFilterEditor(true, true);
            return key == 0;
        case VK_TAB:
            if (!HasOption(gxTabs)) return false;
            MoveFilterEditor(!(modifiers & ShiftBit(ssShift)), false);
            return true;
        case VK_UP:
            if (modifiers != 0) return false;
            key = 0;
            return true;
        case VK_DOWN:
            if ((modifiers != 0 && modifiers != ShiftBit(ssCtrl)) || !FDataLink->Active()) return false;
            {
                const Integer column = FFilterRowColumn;
                CloseFilterEditor();
                GoToDataColumn(column);
                Integer first = 0, last = 0;
                VisibleRecordRows(first, last);
                if (modifiers == 0) FDataLink->DataSet()->MoveBy(first - CurrentRecordRow());
            }
            key = 0;
            return true;
        case VK_F2:
            FFilterEditor->SetSelStart(length);
            FFilterEditor->SetSelLength(0);
            key = 0;
            return true;
        default:
            return false;
    }
}

void TCustomDBGridGx::MoveFilterEditor(bool forward, bool toEnd) {
    Integer col = toEnd ? (forward ? ColCount() : FIndicatorOffset - 1) : DataColToGridCol(FFilterRowColumn);
    const Integer step = toEnd ? (forward ? -1 : 1) : (forward ? 1 : -1);
    bool wrapped = toEnd;
    for (Integer guard = 0; guard <= ColCount() + 1; ++guard) {
        col += step;
        if (!wrapped && col >= ColCount()) {
            col = FIndicatorOffset;
            wrapped = true;
        } else if (!wrapped && col < FIndicatorOffset) {
            col = ColCount() - 1;
            wrapped = true;
        }
        if (col < FIndicatorOffset || col >= ColCount()) return;
        if (ColumnHasFilterCell(GridColToDataCol(col))) return OpenFilterEditor(GridColToDataCol(col));
    }
}

POINT TCustomDBGridGx::TakeClickPoint(Cardinal& time) {
    time = FFilterPressTime;
    FFilterPressTime = 0;
    return ClientToScreen(FPressPoint);
}

void TCustomDBGridGx::HideFilterEditor() {
    if (!FFilterEditor || !FFilterEditor->Visible()) return;
    if (Visible() && CanFocus() && FFilterEditor->Focused()) SetFocus();
    FFilterEditor->HideEditor();
    StoreFilterText(FFilterRowColumn);
    InvalidateCell(DataColToGridCol(FFilterRowColumn), FFirstDataRow - 1);
}

void TCustomDBGridGx::CloseFilterEditor() {
    if (FSTFilter->UpdateCount() > 0) return;
    HideFilterEditor();
    FFilterEditorActive = false;
    LeaveFilterRow();
}

void TCustomDBGridGx::LeaveFilterRow() {
    if (HasOption(gxAlwaysShowEditor))
        ShowEditorGx();
    else if (InplaceEditor())
        HideEditor();
}

void TCustomDBGridGx::StoreFilterText(Integer dataCol) {
    if (dataCol < 0 || dataCol >= FColumns->Count() || !FFilterEditor) return;
    TColumnGx* column = FColumns->ColumnAt(dataCol);
    if (!column->FieldName().empty()) column->STFilter()->AcceptText(FFilterEditor->Text());
}

void TCustomDBGridGx::CommitFilterText() {
    if (FFilterRowColumn >= 0) StoreFilterText(FFilterRowColumn);
}

void TCustomDBGridGx::ApplyRowFilter() {
    if (FFilterEditor && FFilterEditor->Visible()) CommitFilterText();
    const Integer left = LeftCol();
    auto after = [&] {
        if (left < ColCount()) SetLeftCol(left);
        PlaceFilterEditor(true);
        if (FSumList->Active()) FSumList->RecalculateAll();
    };
    try {
        if (OnApplyFilter)
            OnApplyFilter(this);
        else
            DefaultApplyFilter();
    } catch (...) {
        after();
        throw;
    }
    after();
    Invalidate();
}

void TCustomDBGridGx::DefaultApplyFilter() {
    const bool running = FLayoutRunning;
    FLayoutRunning = true;
    TScopeExit restore{[this, running] { FLayoutRunning = running; }};
    if (GridDataService()) GridDataService()->FilterGrid(this);
}

void TCustomDBGridGx::ClearRowFilter() {
    CloseFilterEditor();
    for (Integer i = 0; i < FColumns->Count(); ++i)
        FColumns->ColumnAt(i)->STFilter()->ClearFilter();
    Invalidate();
}
