// DBGridKeys.cpp - the keyboard: navigation that moves the data set, range extension with Shift, record
// insertion and deletion, the clipboard keys, the filter row by the up arrow, check-box and image columns
// by the space bar, and the incremental search over the current column.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/tools/DBGridGxImpExp.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"
#include "dbgrid/tools/GridletNRV.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"

namespace {

bool Has(TShiftState shift, TShiftStateFlag flag) { return shift & ShiftBit(flag); }

TShiftState Modifiers(TShiftState shift) {
    return shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt));
}

}  // namespace

bool TCustomDBGridGx::SelectionAllowed(TDBGridGxSelectionKind kind) const {
    if (kind == gxsNone) return true;
    if (!HasOption(gxMultiSelect) || !(FAllowedSelections & Bit(kind))) return false;
    return !(HasOption(gxRowSelect) && (kind == gxsRectangle || kind == gxsColumns));
}

void TCustomDBGridGx::DropSelection() {
    if (!FSelection) return;
    if (HasOption(gxMultiSelect) && HasOptionEx(gxxClearSelectionOnMove)) FSelectedRows->RemoveAll();
    FRangeExtension = false;
    if (FSelection->Kind() != gxsNone && HasOptionEx(gxxClearSelectionOnMove)) {
        FSelection->Reset();
        Invalidate();
        RefreshEditor();
    }
}

bool TCustomDBGridGx::ClearsInsertedEmptyRecord() const {
    TDataSet* dataSet = FDataLink->DataSet();
    return dataSet && dataSet->State() == dsInsert && !dataSet->Modified() && !FDataLink->Modified();
}

void TCustomDBGridGx::MoveByRows(bool extend, Integer distance, bool rowMode, bool toEnd) {
    if (HasOption(gxRowSelect)) rowMode = true;
    extend = extend && HasOption(gxMultiSelect) && SelectionAllowed(rowMode ? gxsRecords : gxsRectangle);
    TDataSet* dataSet = FDataLink->DataSet();
    if (!dataSet) return;
    EnterLayoutCounter();
    TScopeExit leave{[this] {
        LeaveLayoutCounter();
        if (FUpdateCounter == 0 && FSizePending) ApplyPendingSize();
    }};
    if (rowMode && HasOption(gxMultiSelect) && FDataLink->Active()) {
        while (distance != 0) {
            const Integer step = distance > 0 ? 1 : -1;
            if (!extend) {
                DropSelection();
            } else if (FRangeExtension) {
                const Integer order = FSelectedRows->CompareMarks(dataSet->Bookmark(), FAnchorBookmark);
                if (order != 0 && (order > 0) != (step > 0))
                    FSelectedRows->MarkCurrentRow(FToggleSelection ? FExtendState : false);
            } else {
                FAnchorBookmark = dataSet->Bookmark();
                FExtendState = FSelectedRows->IsCurrentRowMarked();
                FSelectedRows->MarkCurrentRow(FToggleSelection ? !FExtendState : true);
                FRangeExtension = true;
            }
            if (dataSet->MoveBy(step) == 0) break;
            if (extend && FRangeExtension) FSelectedRows->MarkCurrentRow(FToggleSelection ? !FExtendState : true);
            if (!toEnd) distance -= step;
        }
        return;
    }
    if (!rowMode && extend) {
        if (FSelection->Kind() != gxsRectangle) {
            FSelection->Reset();
            FSelection->Rect()->SpanTo(CurrentDataColumn(), dataSet->Bookmark(), false);
        }
        if (toEnd)
            distance > 0 ? dataSet->Last() : dataSet->First();
        else
            dataSet->MoveBy(distance);
        FSelection->Rect()->SpanTo(CurrentDataColumn(), dataSet->Bookmark(), true);
        return;
    }
    if (toEnd)
        distance > 0 ? dataSet->Last() : dataSet->First();
    else
        dataSet->MoveBy(distance);
}

void TCustomDBGridGx::MoveUpKey(bool extend) {
    TDataSet* dataSet = FDataLink->DataSet();
    if (ClearsInsertedEmptyRecord() && dataSet->Eof()) {
        dataSet->Cancel();
        return;
    }
    MoveByRows(extend, -1, !SelectionAllowed(gxsRectangle), false);
}

void TCustomDBGridGx::MoveDownKey(bool extend) {
    TDataSet* dataSet = FDataLink->DataSet();
    if (ClearsInsertedEmptyRecord()) {
        if (!dataSet->Eof()) dataSet->Cancel();
        return;
    }
    MoveByRows(extend, 1, !extend || !SelectionAllowed(gxsRectangle), false);
    if (dataSet->Eof() && dataSet->CanModify() && !FReadOnly && HasOption(gxEditing) && Allows(gxaAppend))
        dataSet->Append();
}

void TCustomDBGridGx::SelectDataColumn(Integer gridCol, Integer direction, bool extend) {
    const bool rectangles = extend && !HasOption(gxRowSelect) && SelectionAllowed(gxsRectangle);
    TDataSet* dataSet = FDataLink->DataSet();
    if (rectangles && FSelection->Kind() != gxsRectangle && dataSet) {
        FSelection->Reset();
        FSelection->Rect()->SpanTo(CurrentDataColumn(), dataSet->Bookmark(), false);
    }
    FDataLink->UpdateRecord();
    gridCol = std::clamp(gridCol, FIndicatorOffset, std::max(FIndicatorOffset, ColCount() - 1));
    if (direction != 0) {
        while (gridCol >= FIndicatorOffset && gridCol < ColCount() && ColWidths(gridCol) < 1)
            gridCol += direction;
        if (gridCol < FIndicatorOffset || gridCol >= ColCount()) return;
    }
    if (gridCol != Col()) {
        if (!FColumnExitGuard) {
            FColumnExitGuard = true;
            const Integer before = Col();
            {
                TScopeExit restore([&] { FColumnExitGuard = false; });
                ColExit();
            }
            if (Col() != before) return;
        }
        if (!HasOption(gxAlwaysShowEditor) && InplaceEditor()) HideEditor();
        if (!HasOption(gxRowSelect)) MoveToColumn(gridCol);
        TColumnGx* column = CurrentColumn();
        if (column && column->CellKind() != cckImage && column->CellKind() != cckCheckBox && KeepsEditorShown())
            ShowEditorGx();
        ColEnter();
    }
    if (rectangles && dataSet) FSelection->Rect()->SpanTo(CurrentDataColumn(), dataSet->Bookmark(), true);
    StopIncSearch();
}

void TCustomDBGridGx::MoveToColumn(Integer gridCol) {
    if (gridCol < FixedCols() && gridCol >= FIndicatorOffset) {
        FocusCell(gridCol, Row(), false);
        return;
    }
    SetCol(gridCol);
}

void TCustomDBGridGx::SelectField(TField* field) {
    for (Integer i = 0; i < FColumns->Count(); ++i)
        if (FColumns->ColumnAt(i)->BoundField() == field) return SelectDataColumn(DataColToGridCol(i), 0, false);
}

void TCustomDBGridGx::NextTabColumn(bool forward) {
    DropSelection();
    EnterLayoutCounter();
    TScopeExit leave{[this] { LeaveLayoutCounter(); }};
    const Integer start = Col();
    Integer col = start;
    for (Integer guard = 0; guard < 2 * ColCount() + 2; ++guard) {
        col += forward ? 1 : -1;
        if (col >= ColCount()) {
            MoveDownKey(false);
            col = FIndicatorOffset;
        } else if (col < FIndicatorOffset) {
            MoveUpKey(false);
            col = ColCount() - 1;
        }
        if (col == start) return;
        const Integer dataCol = GridColToDataCol(col);
        TColumnGx* column = dataCol < FColumns->Count() ? FColumns->ColumnAt(dataCol) : nullptr;
        if (column && column->Visible() && ColWidths(col) > 0) return SelectDataColumn(col, 0, false);
    }
}

bool TCustomDBGridGx::ConfirmRecordDeletion() {
    if (!HasOption(gxConfirmDelete)) return true;
    const TResourceString& text = FSelectedRows->SelectedCount() >= 2 ? SDeleteMultipleRecordsQuestionGx
                                                                      : SDeleteRecordQuestionGx;
    return MessageDlg(LoadResString(text), mtConfirmation, Bit(mbOK) | Bit(mbCancel), 0) == mrOk;
}

void TCustomDBGridGx::KeyDown(Word& key, TShiftState shift) {
    FToggleSelection = Has(shift, ssCtrl) || !HasOptionEx(gxxClearSelectionOnMove);
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (key == 0) return;
    TDataSet* dataSet = FDataLink->DataSet();
    // Up from the first record goes to the filter row at once, not only after a move that found no record
    // before it (a data set without record numbers knows only the latter).
    const bool atFirstRecord =
        FDataLink->Active() && (dataSet->Bof() || (dataSet->IsSequenced() && dataSet->RecNo() == 1));
    if (key == VK_UP && FSTFilter->Visible() && FDataLink->Active() && (atFirstRecord || Has(shift, ssCtrl))) {
        Integer dataCol = CurrentDataColumn();
        if (HasOption(gxRowSelect)) {
            dataCol = std::max(0, FFilterRowColumn);
            while (dataCol < FColumns->Count() && !ColumnHasFilterCell(dataCol))
                ++dataCol;
            const Integer gridCol = DataColToGridCol(dataCol);
            if (gridCol < LeftCol() || gridCol > LeftCol() + VisibleColCount()) {
                dataCol = GridColToDataCol(LeftCol());
                while (dataCol < FColumns->Count() && !ColumnHasFilterCell(dataCol))
                    ++dataCol;
            }
        }
        OpenFilterEditor(dataCol);
        key = 0;
        return;
    }
    if (UseRightToLeftAlignment()) {
        if (key == VK_LEFT)
            key = VK_RIGHT;
        else if (key == VK_RIGHT)
            key = VK_LEFT;
    }
    if (!FDataLink->Active() || !CanGridAcceptKey(key, shift)) return;
    const TShortCut pressed = ShortCut(key, Modifiers(shift));
    const TGridGxShortcuts& shortcuts = GridShortcuts();
    if (pressed == shortcuts.CopyFromAbove) return CopyValueFromAbove();
    if (pressed == shortcuts.IncSearch && HasOptionEx(gxxIncSearch)) {
        if (FIncSearch && HasOptionEx(gxxFindDialog)) {
            StopIncSearch();
            if (ShowFindDialogHookGx) ShowFindDialogHookGx(this, "", FindDialogOption());
        } else {
            IncrementalSearch("", -1, 0);
        }
        return;
    }
    if (pressed == shortcuts.FindDialog && HasOptionEx(gxxFindDialog)) {
        if (ShowFindDialogHookGx) ShowFindDialogHookGx(this, "", FindDialogOption());
        return;
    }
    if (FIncSearch) {
        if ((key == VK_RETURN || key == VK_ESCAPE || key == VK_F2) && Modifiers(shift) == 0) return StopIncSearch();
        if (key == VK_BACK && Modifiers(shift) == 0) {
            if (!FSearchText.empty()) {
                const size_t size = FSearchText.size();
                const bool doubleByte = size >= 2 && IsLeadByte(static_cast<Byte>(FSearchText[size - 2]));
                FSearchText.erase(size - (doubleByte ? 2 : 1));
            }
            InvalidateGridRow(Row());
            StartIncSearchTimer();
            return;
        }
        if (pressed == shortcuts.SearchNext) return IncrementalSearch("", FSearchTimeout, 1);
        if (pressed == shortcuts.SearchPrior) return IncrementalSearch("", FSearchTimeout, 2);
    }
    const bool shiftDown = Has(shift, ssShift);
    const bool multi = HasOption(gxMultiSelect);
    Integer firstShown = 0, lastShown = 0;
    VisibleRecordRows(firstShown, lastShown);
    if (Has(shift, ssCtrl)) {
        if (!shiftDown && (key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP ||
                           key == VK_DOWN))
            DropSelection();
        switch (key) {
            case VK_PRIOR:
            case VK_UP:
            case VK_NEXT:
            case VK_DOWN: {
                const bool up = key == VK_PRIOR || key == VK_UP;
                const Integer distance = (up ? firstShown : lastShown) - CurrentRecordRow();
                if (shiftDown && multi)
                    MoveByRows(true, distance, false, false);
                else
                    dataSet->MoveBy(distance);
                return;
            }
            case VK_END:
                if (shiftDown && multi)
                    MoveByRows(true, 1, false, true);
                else
                    dataSet->Last();
                return;
            case VK_HOME:
                if (shiftDown && multi)
                    MoveByRows(true, -1, false, true);
                else
                    dataSet->First();
                return;
            case VK_LEFT:
                return SelectDataColumn(FIndicatorOffset, 1, false);
            case VK_RIGHT:
                return SelectDataColumn(ColCount() - 1, -1, false);
            case VK_INSERT:
            case 'C':
                if (CanCopySelection() && (FEditActions & Bit(gxeCopy))) GridCopyToClipboard(this, false);
                return;
            case VK_DELETE:
                if ((FEditActions & Bit(gxeDelete)) && FSelection->Kind() != gxsNone) {
                    if (CanDeleteSelection()) GridDeleteSelection(this, false);
                    return;
                }
                if (FReadOnly || dataSet->IsEmpty() || !dataSet->CanModify() || !Allows(gxaDelete)) return;
                if (!ConfirmRecordDeletion()) return;
                if (FSelectedRows->SelectedCount() > 0)
                    FSelectedRows->DeleteMarkedRecords();
                else
                    dataSet->Delete();
                return;
            case 'A':
                if (CanSelectAll() && (FEditActions & Bit(gxeSelectAll))) SelectAllRecords();
                return;
            case 'V':
                if (FIncSearch) return IncrementalSearch(Clipboard()->AsText(), FSearchTimeout, 0);
                if (CanPasteClipboard() && (FEditActions & Bit(gxePaste))) GridPasteFromClipboard(this, false);
                return;
            case 'X':
                if (CanCutSelection() && (FEditActions & Bit(gxeCut))) GridCutToClipboard(this, false);
                return;
            default:
                return;
        }
    }
    switch (key) {
        case VK_TAB:
            if (!Has(shift, ssAlt)) NextTabColumn(!shiftDown);
            return;
        case VK_RETURN:
            if (HasOptionEx(gxxEnterMovesNext)) NextTabColumn(!shiftDown);
            return;
        case VK_ESCAPE:
            FDataLink->ResetEdit();
            DropSelection();
            if (!HasOption(gxAlwaysShowEditor) && InplaceEditor()) HideEditor();
            if (GridState() != gsNormal || FMouseMode == 6 || FMouseMode == 7) Perform(WM_CANCELMODE);
            return;
        case VK_PRIOR:
        case VK_NEXT: {
            if (key == VK_NEXT && InCursorViewMode()) FetchPageBelow();
            const Integer distance = key == VK_PRIOR ? -VisibleDataRowCount() : VisibleDataRowCount();
            if (shiftDown && multi) {
                MoveByRows(true, distance, !SelectionAllowed(gxsRectangle), false);
            } else {
                DropSelection();
                dataSet->MoveBy(distance);
            }
            return;
        }
        case VK_END:
        case VK_HOME: {
            const bool end = key == VK_END;
            if (FColumns->Count() != 1 && !HasOption(gxRowSelect))
                return SelectDataColumn(end ? ColCount() - 1 : FIndicatorOffset, end ? -1 : 1, shiftDown && multi);
            if (shiftDown && multi) return MoveByRows(true, end ? 1 : -1, true, true);
            DropSelection();
            end ? dataSet->Last() : dataSet->First();
            return;
        }
        case VK_LEFT:
        case VK_RIGHT: {
            const Integer step = key == VK_LEFT ? -1 : 1;
            if (HasOption(gxRowSelect)) {
                if (step < 0 && LeftCol() > FixedCols()) SetLeftCol(LeftCol() - 1);
                if (step > 0 && LeftCol() + VisibleColCount() < ColCount()) SetLeftCol(LeftCol() + 1);
                return;
            }
            if (!(shiftDown && multi)) DropSelection();
            return SelectDataColumn(Col() + step, step, shiftDown && multi);
        }
        case VK_UP:
            return MoveUpKey(shiftDown);
        case VK_DOWN:
            return MoveDownKey(shiftDown);
        case VK_INSERT:
            if (shiftDown) {
                if (CanPasteClipboard() && (FEditActions & Bit(gxePaste))) GridPasteFromClipboard(this, false);
                return;
            }
            if (dataSet->CanModify() && !FReadOnly && HasOption(gxEditing)) {
                DropSelection();
                if (Allows(gxaInsert))
                    dataSet->Insert();
                else if (Allows(gxaAppend))
                    dataSet->Append();
            }
            return;
        case VK_DELETE:
            if (shiftDown) {
                if (CanCutSelection() && (FEditActions & Bit(gxeCut))) GridCutToClipboard(this, false);
                return;
            }
            break;
        case VK_F2:
            SetEditorMode(true);
            ShowEditorGx();
            return;
        case VK_MULTIPLY:
        case VK_ADD:
        case VK_SUBTRACT:
            if (!ShowsTree()) break;
            ChangeCurrentNode(key == VK_MULTIPLY ? ncToggleGx : key == VK_ADD ? ncExpandGx : ncCollapseGx);
            return;
        default:
            break;
    }
    TColumnGx* column = CurrentColumn();
    if (key == VK_DELETE && Modifiers(shift) == 0 && !HasOption(gxRowSelect) && column && column->BoundField() &&
        (column->CellKind() == cckImage || column->CellKind() == cckCheckBox) && !column->BoundField()->Required() &&
        column->IsEditable(true))
        column->WriteCellValue("", Null, false);
}

void TCustomDBGridGx::KeyPress(char& key) {
    if (HasOptionEx(gxxEnterMovesNext) && key == '\r') key = '\t';
    if (!HasOption(gxAlwaysShowEditor) && key == '\r') FDataLink->UpdateRecord();
    TCustomGrid::KeyPress(key);
    if (key == 0) return;
    TColumnGx* column = CurrentColumn();
    const bool readOnlyColumn = column && !ColumnCanModify(column->Index());
    const bool searching = FIncSearch || (HasOptionEx(gxxIncSearch) && readOnlyColumn) ||
                           (HasOptionEx(gxxTypeStartsSearch) && !HasOption(gxAlwaysShowEditor) && !IsEditorShown());
    TDataSet* dataSet = FDataLink->DataSet();
    if (!searching || static_cast<unsigned char>(key) <= 31 || !FDataLink->Active() ||
        dataSet->State() == dsEdit || dataSet->State() == dsInsert || dataSet->State() == dsSetKey)
        return;
    IncrementalSearch(FKeyText.empty() ? String(1, key) : FKeyText, FIncSearch ? FSearchTimeout
                                                                               : GridShortcuts().SearchTimeout,
                      0);
    key = 0;
}

void TCustomDBGridGx::KeyUp(Word& key, TShiftState shift) {
    TCustomGrid::KeyUp(key, shift);
    if (key == VK_CONTROL && FMultiSortClick) {
        FMultiSortClick = false;
        SortMarkingChanged();
    }
}

void TCustomDBGridGx::WMChar(TMessage& message) {
    const char c = char(MsgCharCode(message));
    FKeyText = String(1, c);
    MSG trail{};
    const bool lead = IsLeadByte(static_cast<Byte>(c)) &&
                      PeekMessageW(&trail, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE);
    if (lead) FKeyText += char(trail.wParam);
    if (FFilterEditorActive && FFilterEditor && (static_cast<unsigned char>(c) >= 32 || c == '\b')) {
        PlaceFilterEditor(false);
        PostMessageW(FFilterEditor->Handle(), WM_CHAR, message.WParam, message.LParam);
        return;
    }
    // The tree keys change nodes (on their key-down) and never open the editor.
    if (ShowsTree() && (c == '*' || c == '+' || c == '-')) {
        DoKeyPress(message);
        return;
    }
    TColumnGx* column = CurrentColumn();
    if (c == ' ' && column && !HasOption(gxRowSelect) &&
        (column->CellKind() == cckImage || column->CellKind() == cckCheckBox)) {
        column->StepValue(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
        return;
    }
    TCustomGrid::WMChar(message);
    if (lead && message.Result != 0) DropPendingMessage(Handle(), WM_CHAR);
    FKeyText.clear();
}

// ---- incremental search

void TCustomDBGridGx::IncrementalSearch(const String& text, Integer timeout, Integer direction) {
    TColumnGx* column = CurrentColumn();
    if (!FDataLink->Active() || !column) return;
    const String candidate = FSearchText + text;
    TDataSet* dataSet = FDataLink->DataSet();
    auto matches = [&] {
        const String shown = column->CellDisplayText();
        return UpperCaseText(shown.substr(0, candidate.size())) == UpperCaseText(candidate);
    };
    bool found = false;
    if (!candidate.empty()) {
        found = matches() && direction == 0;
        if (!found) {
            FSearchMoveGuard = true;
            TScopeExit unguard{[this] { FSearchMoveGuard = false; }};
            SettleRecordGx(dataSet);
            TControlsDisabledGx disabled(dataSet);
            RememberRecordPosition();
            if (direction == 0) dataSet->First();
            if (direction == 1) dataSet->Next();
            if (direction == 2) dataSet->Prior();
            while (!(direction == 2 ? dataSet->Bof() : dataSet->Eof())) {
                if (matches()) {
                    found = true;
                    break;
                }
                direction == 2 ? dataSet->Prior() : dataSet->Next();
            }
            if (!found) RecallRecordPosition();
        }
    }
    if (InplaceEditor()) HideEditor();
    FIncSearch = true;
    if (found) FSearchText = candidate;
    InvalidateGridRow(Row());
    FSearchTimeout = timeout;
    StartIncSearchTimer();
}

void TCustomDBGridGx::StartIncSearchTimer() {
    if (!HandleAllocated()) return;
    if (FSearchTimer) KillTimer(Handle(), 2);
    FSearchTimer = false;
    if (FSearchTimeout >= 0) {
        SetTimer(Handle(), 2, UINT(FSearchTimeout), nullptr);
        FSearchTimer = true;
    }
}

void TCustomDBGridGx::StopIncSearch() {
    if (FSearchTimer && HandleAllocated()) KillTimer(Handle(), 2);
    FSearchTimer = false;
    if (!FIncSearch) return;
    FIncSearch = false;
    FSearchText.clear();
    InvalidateGridRow(Row());
    if (HasOption(gxAlwaysShowEditor) && KeepsEditorShown()) ShowEditorGx();
}
