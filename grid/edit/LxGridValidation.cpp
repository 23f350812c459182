// LxGridValidation.cpp - the second half of the editing engine: validating the value an editor hands back
// (the cell checker, OnCellValidate, the invalid-entry balloon, undo, the modified-row mark), deciding
// whether the current cell may move and switching editing on and off per cell (SelectCell), and the cell
// whose edit is validated next (StoreOriginalCell).
//
//   Editing --ValidateCell--> Validating --valid--> written, idle
//                                        --refused--> old (or corrected) text back, Editing again, editor reopened
#include <algorithm>
#include <utility>

#include "celltext/editors/lsgcheck.h"
#include "grid/edit/LxInplaceEdit.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/WinText.h"

namespace {

// The editors that hand back wide text; any other editor's value is the cell's text.
bool IsWideEditorType(TEditorType type) {
    return type == edUniEdit || type == edUniComboEdit || type == edUniComboList || type == edUniEditBtn ||
           type == edUniMemo;
}

}  // namespace

void TLxStringGrid::StoreOriginalCell(Integer col, Integer row) {
    FEdit.StoredCol = col;
    FEdit.StoredRow = row;
    const Integer real = RealColIndex(col);
    FEdit.StoredText = GetRawCell(real, row);
    FEdit.StoredWideText = GetCellWideText(real, row);
}

bool TLxStringGrid::TabValidates() const {
    return HasOption(goTabs) || static_cast<bool>(OnCellValidate) || static_cast<bool>(OnCellValidateWide);
}

bool TLxStringGrid::IsCellEditable(Integer col, Integer row) {
    if (!HasOption(goEditing) && !FMouseActions->RangeSelectAndEdit && !FEditPermit) return false;
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    return GetCellEditable(base.X, base.Y) && !GetIsFixedCell(base.X, base.Y);
}

void TLxStringGrid::Click() {
    TBaseGrid::Click();
    StoreOriginalCell(Col(), Row());
}

// Runs the shared frame of both validations: the stored cell and Validating are refreshed also when an
// event handler raises.
template <class Body>
bool TLxStringGrid::ValidationFrame(Body body) {
    if (!FEdit.Editing || FEdit.Validating) return true;
    FEdit.Editing = false;
    FEdit.Validating = true;
    struct TFinish {
        TLxStringGrid* Grid;
        ~TFinish() {
            Grid->StoreOriginalCell(Grid->Col(), Grid->Row());
            Grid->FEdit.Validating = false;
        }
    } finish{this};
    const bool valid = body();
    const std::function<void()> carry = std::exchange(FEdit.PendingCarry, nullptr);
    if (valid) {
        FEdit.RefusedWaiting = false;
        HideCellFrameWindow();
        if (carry) carry();
    }
    return valid;
}

void TLxStringGrid::ApplyWhenAccepted(std::function<void()> apply) {
    if (FEdit.Editing && !FEdit.Validating)
        FEdit.PendingCarry = std::move(apply);
    else
        apply();
}

bool TLxStringGrid::ValidateCell(const String& value) {
    return ValidationFrame([&] {
        const Integer col = RealColIndex(FEdit.StoredCol), row = FEdit.StoredRow;
        FEdit.ValidatedText = value;
        if (value == FEdit.StoredText) return true;
        bool valid = true;
        const bool advanceOnEnter = FNavigation->AdvanceOnEnter;
        FNavigation->AdvanceOnEnter = false;
        String text = value;
        if (FCellChecker && FCellChecker->AutoCorrect) text = FCellChecker->Correct(col, row, text);
        if (OnCellValidate) OnCellValidate(this, col, row, text, valid);
        if (valid && text != FEdit.StoredText && TBaseGrid::FixedCols() > 0) {
            SetRowModified(RealRowIndex(Row()), true);
            if (FShowModified->Enabled()) RepaintCell(0, Row());
        }
        if (valid) CellChanged(col);
        if (FCellChecker && FCellChecker->AutoMarkError) text = FCellChecker->MarkError(col, row, text);
        if (valid && UndoRedo()) UndoRedo()->AddChange(col, row, FEdit.StoredText, text);
        if (valid) CellsChanged(TRect{col, row, col, row});
        FNavigation->AdvanceOnEnter = advanceOnEnter;
        FEdit.ValidatedText = text;
        if (valid) {
            SetCells(col, row, text);
            const TGridCoord base = BaseCell(col, row);
            if (base.X != col || base.Y != row) SetCells(base.X, base.Y, text);
        } else {
            FEdit.EntryValid = false;
            RejectEntry(col, row, text == value ? FEdit.StoredText : text, [&](const String& back) { SetCells(col, row, back); });
            ShowRefusedText(text);
            ShowInvalidEntryBalloon();
        }
        FEdit.StoredText = GetRawCell(col, row);
        return valid;
    });
}

bool TLxStringGrid::ValidateCellWide(const WideString& value) {
    return ValidationFrame([&] {
        const Integer col = RealColIndex(FEdit.StoredCol), row = FEdit.StoredRow;
        if (value == FEdit.StoredWideText) return true;
        bool valid = true;
        CellChanged(col);
        WideString text = value;
        if (OnCellValidateWide) OnCellValidateWide(this, col, row, text, valid);
        if (valid && text != FEdit.StoredWideText && FShowModified->Enabled() && TBaseGrid::FixedCols() > 0) {
            SetRowModified(FEdit.StoredRow, true);
            RepaintCell(0, Row());
        }
        if (valid) {
            SetCellWideText(col, row, text);
        } else {
            // Refused as it stands, the cell gets back its own text in the form it had (a plain text stays plain).
            RejectEntry(col, row, FEdit.StoredText, [&](const String& back) {
                if (text == value)
                    SetCells(col, row, back);
                else
                    SetCellWideText(col, row, text);
            });
            ShowRefusedText(EncodeWideCellText(text));
        }
        FEdit.StoredWideText = GetCellWideText(col, row);
        return valid;
    });
}

// A refused value: the editor closes, the cell gets back text (write), the edited cell becomes current
// again and its editor reopens.
template <class Write>
void TLxStringGrid::RejectEntry(Integer col, Integer row, const String& text, Write write) {
    const bool movedAway = Col() != FEdit.StoredCol;
    HideEditor();
    write(text);
    MoveColRow(FEdit.StoredCol, row, true, true);
    FEdit.Validating = false;
    FEdit.Editing = true;
    ShowCellEditor();
    ReopenSpecialEditor();
    if (movedAway) InvalidateEditor();
}

// A special editor closed by the way the user left it (the focus went elsewhere) opens again over the cell of
// the refused value, where the grid's own showing of the editor did not reach it.
void TLxStringGrid::ReopenSpecialEditor() {
    if (UsesDefaultEditor(FEdit.CurrentEditorType) || FEdit.EditorShown || !HandleAllocated()) return;
    FEdit.EditActive = true;
    ShowInplaceEdit(Col(), Row());
    FEdit.EditorOpened = true;
}

// The editor kept or reopened on a refused value shows what the user typed or chose (or what validation made
// of it), not the cell's text it loaded; the cell keeps its own until a value is accepted.
void TLxStringGrid::ShowRefusedText(const String& text) {
    const TQuietEditorChange quiet(this);
    if (!UsesDefaultEditor(FEdit.CurrentEditorType)) {
        FEdit.RefusedWaiting = true;
        FEdit.RefusedCol = FEdit.StoredCol;
        FEdit.RefusedRow = FEdit.StoredRow;
        FEdit.RefusedValue = text;
        if (FEdit.EditorShown) ShowWaitingRefusedValue();
        return;
    }
    TInplaceEdit* editor = InplaceEditor();
    if (!editor || !editor->Visible()) return;
    editor->SetText(text);
    editor->SetSelStart(Integer(text.size()));
}

// The special editor open on the cell of a refused value shows it, also when it opens again later (a click,
// a key or the focus reopens it); the value is the user's change, not the cell's text. The caller keeps the
// grid from copying the change into the cell.
void TLxStringGrid::ShowWaitingRefusedValue() {
    if (!FEdit.RefusedWaiting || Col() != FEdit.RefusedCol || Row() != FEdit.RefusedRow) return;
    CellEditorOf(FEdit.CurrentEditorType)->ShowValue(this, FEdit.CurrentEditorType, FEdit.RefusedValue);
}

// The edit balloon of an invalid entry, when a title or text is set, on the editor that is shown.
void TLxStringGrid::ShowInvalidEntryBalloon() {
    if (FInvalidEntryText.empty() && FInvalidEntryTitle.empty()) return;
    TWinControl* target = nullptr;
    if (FEdit.EditorShown || !FEdit.EditActive)
        target = dynamic_cast<TWinControl*>(FEdit.ActiveEditorControl);
    else
        target = InplaceEditor();
    if (!target || !target->HandleAllocated()) return;
    HWND window = target->Handle();
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof(combo);
    if (GetComboBoxInfo(window, &combo) && combo.hwndItem) window = combo.hwndItem;
    const std::wstring title = ToWin(FInvalidEntryTitle), text = ToWin(FInvalidEntryText);
    EDITBALLOONTIP tip{};
    tip.cbStruct = sizeof(tip);
    tip.pszTitle = title.c_str();
    tip.pszText = text.c_str();
    tip.ttiIcon = Integer(FInvalidEntryIcon);
    SendMessageW(window, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
}

void TLxStringGrid::CellChanging(Integer col, Integer row, bool& allow) {
    if (FAdvancing) return;
    const Integer oldRow = Row(), oldCol = Col();
    if (row != oldRow && OnRowChanging) OnRowChanging(this, oldRow, row, allow);
    if (col != oldCol && OnColChanging) OnColChanging(this, oldCol, col, allow);
    if ((row != oldRow || col != oldCol) && OnCellChanging) OnCellChanging(this, oldRow, oldCol, row, col, allow);
}

// --- moving the current cell

// The floating and search footers must not hide the new cell; false refuses the footer row itself.
bool TLxStringGrid::KeepAboveFooters(Integer row) {
    const Integer visible = VisibleRowCount();
    auto bottomBelow = [&](Integer limit) {
        const RECT r = CellRect(Col(), row);
        return !IsRectEmpty(&r) && r.bottom > limit;
    };
    if (FFloatingFooter->Visible()) {
        const Integer limit = ClientHeight() - FFloatingFooter->Height + 2;
        if (FFloatingFooter->FooterStyle() == fsFixedLastRow) {
            if (row >= TopRow() + visible - 1) SetTopRowChecked(row + TBaseGrid::FixedRows() - visible);
            if (bottomBelow(limit) && row < RowCount() - 1) SetTopRowChecked(TopRow() + 1);
            if (row == RowCount() - 1) return false;
        } else {
            RepaintFooter();
            if (bottomBelow(limit) && row < RowCount()) SetTopRowChecked(TopRow() + 1);
        }
    }
    if (FSearchFooter->Visible()) {
        const Integer limit = ClientHeight() - kSearchPanelHeight + 2;
        while (bottomBelow(limit) && row <= RowCount() - 1 && TopRow() < RowCount() - 1) {
            const Integer before = TopRow();
            SetTopRowChecked(TopRow() + 1);
            if (TopRow() == before) break;
        }
    }
    return true;
}

// Editing is on for an editable cell and off for one that is not (noted, so that editable cells later
// turn it on again).
void TLxStringGrid::SwitchEditingFor(Integer col, Integer row, String& text) {
    const Integer real = RealColIndex(col);
    auto setOptions = [this](TGridOptions options) {
        if (options == Options()) return;
        SkipNextInvalidate();
        SetOptions(options);
    };
    auto reread = [&] { text = GetRawCell(BaseCell(real, row).X, BaseCell(real, row).Y); };
    if (IsRadioCell(real, row)) {
        bool editable = GetCellEditable(real, row);
        if (!FEditPermit && !editable && (HasOption(goEditing) || FMouseActions->RangeSelectAndEdit)) FEditPermit = true;
        if (!HasOption(goEditing) && !HasOption(goRowSelect) && editable) setOptions(Options() | Bit(goEditing));
        return;
    }
    bool editable = HasOption(goEditing) || FEditPermit;
    editable = editable && GetCellEditable(real, row);
    if (editable && FMouseActions->DirectEdit) {
        FEdit.CurrentEditorType = FDefaultEditor;
        if (IsNoEditorCell(real, row)) editable = false;
    }
    if (FMouseActions->EditOnDblClickOnly()) editable = false;
    if (editable) {
        FEditPermit = false;
        if (!HasOption(goEditing)) {
            if (!FEdit.Editing) StoreOriginalCell(col, row);
            TGridOptions options = Options();
            if ((options & Bit(goRowSelect)) && FMouseActions->RangeSelectAndEdit) options &= ~Bit(goRowSelect);
            setOptions(options | Bit(goEditing));
        }
        if (FEdit.Editing) {
            CommitEdit();
            reread();
        }
        return;
    }
    if (FEdit.Editing) {
        CommitEdit();
        reread();
    }
    if (HasOption(goEditing)) {
        FEditPermit = true;
        setOptions(Options() & ~Bit(goEditing));
    }
}

// The value of the open editor is validated before the current cell moves: a special editor writes it back
// as it hides and the cell is validated; refused, the editor is over its cell again showing the value.
bool TLxStringGrid::LeaveEditor() {
    if (UsesDefaultEditor(FEdit.CurrentEditorType)) return LeaveDefaultEditor();
    if (!FEdit.Editing || !FEdit.EditorShown || FEdit.Validating) return true;
    CommitEdit();
    return !FEdit.EditorShown;
}

bool TLxStringGrid::LeaveDefaultEditor() {
    auto* editor = dynamic_cast<TLxInplaceEdit*>(InplaceEditor());
    if (!FEdit.Editing || !editor || !editor->Visible() || !UsesDefaultEditor(FEdit.CurrentEditorType)) return true;
    if (!ValidateCell(editor->CellValue())) return false;
    // The accepted text (validation may have changed it) is what the editor writes back as it hides.
    if (editor->Text() != FEdit.ValidatedText) editor->SetText(FEdit.ValidatedText);
    return true;
}

bool TLxStringGrid::SelectCell(Integer col, Integer row) {
    const TGridRect oldSelection = Selection();
    auto repaintIndicators = [&] {
        if (FRowIndicator->Empty() || TBaseGrid::FixedCols() == 0) return;
        RepaintCell(0, Row());
        RepaintCell(0, row);
    };
    if (FSilentMove) {
        repaintIndicators();
        return true;
    }
    if (!Parent()) return true;
    if (!KeepAboveFooters(row)) return false;
    if (col < 0 || row < 0) return false;
    const Integer real = RealColIndex(col);
    const TGridCoord base = BaseCell(real, row);
    const Integer oldCol = Col(), oldRow = Row();
    if (!HasOption(goRangeSelect) && (base.X != real || base.Y != row)) {
        MoveColRow(DisplColIndex(base.X), base.Y, true, true);
        RepaintCell(DisplColIndex(base.X), base.Y);
        if (FMouseActions->DirectEdit || (FControlLook->DropDownAlwaysVisible() && HasComboBox(real, row))) ShowEditor();
        return false;
    }
    if (col == 0 && HasNodes() && !HasOption(goRowSelect)) return false;
    String text = GetRawCell(base.X, base.Y);
    const bool defaultEditorFocused = InplaceEditor() && InplaceEditor()->Focused();
    // The value in the editor is validated before the current cell moves at all, whatever moves it (a key the
    // editor hands on, a click, the wheel); a refused value reopened the editor on its cell.
    if ((col != oldCol || row != oldRow) && !LeaveEditor()) return false;
    SwitchEditingFor(col, row, text);
    bool allow = true;
    bool result = false;
    if (!FEdit.Editing || defaultEditorFocused) {
        CellChanging(col, row, allow);
        result = !IsFixedCell(col, row) && allow && TBaseGrid::SelectCell(col, row);
    } else {
        const Integer current = RealColIndex(Col());
        const bool wideEditor = IsWideEditorType(FEdit.CurrentEditorType);
        // The editor wrote its value back as it hid: a wide one in the wide form.
        const bool valid = wideEditor && IsWideCellText(current, Row()) ? ValidateCellWide(GetCellWideText(current, Row()))
                                                                         : ValidateCell(GetRawCell(current, Row()));
        CellChanging(col, row, allow);
        result = valid && allow && TBaseGrid::SelectCell(col, row);
        if (!result) text = FEdit.EditStartText;
    }
    repaintIndicators();
    if (TStringGrid* linked = FSyncGrid->Grid()) {
        if (FSyncGrid->SelectionColumn && col < linked->ColCount()) linked->SetCol(col);
        if (FSyncGrid->SelectionRow && row < linked->RowCount()) linked->SetRow(row);
    }
    if (FActiveCellShow) {
        RepaintActiveHeaders(oldCol, oldRow);
        RepaintActiveHeaders(col, row);
        if (oldSelection.Left != oldCol && oldSelection.Top != oldRow) RepaintActiveHeaders(oldSelection.Left, oldSelection.Top);
    }
    if (ActiveRowShow()) {
        RepaintRow(row);
        RepaintRow(oldSelection.Top);
    }
    if (FSelectionRectangle) RepaintRect(oldSelection);
    if (!Loading() && row != FLastRowUpdate && OnRowUpdate) {
        OnRowUpdate(this, FLastRowUpdate, row);
        FLastRowUpdate = row;
    }
    if (OnGetCellBorder)
        for (Integer r = oldSelection.Top; r <= oldSelection.Bottom; ++r) RepaintRow(r);
    FEdit.EditStartText = text;
    return result;
}

// The header cells of a cell: its column in the last fixed row and its row in the last fixed column.
void TLxStringGrid::RepaintActiveHeaders(Integer col, Integer row) {
    if (TBaseGrid::FixedRows() > 0) RepaintCell(col, TBaseGrid::FixedRows() - 1);
    if (TBaseGrid::FixedCols() > 0) RepaintCell(TBaseGrid::FixedCols() - 1, row);
}
