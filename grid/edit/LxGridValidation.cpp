// LxGridValidation.cpp - the second half of the editing engine: validating the value an editor hands back
// (the cell checker, OnCellValidate, the invalid-entry balloon, undo, the modified-row mark), deciding
// whether the current cell may move and switching editing on and off per cell (SelectCell). The cell a value
// belongs to is the edit session's (GridEditSession.h).
//
//   editing --ValidateCell--> validating --valid--> written into the session's cell, idle
//                                        --refused (or the handler raised)--> the cell keeps its text (or takes
//                                          the handler's correction), refused, the editor reopened over it
#include <algorithm>
#include <utility>

#include "celltext/editors/lsgcheck.h"
#include "grid/edit/LxInplaceEdit.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/WinText.h"

bool TLxStringGrid::TabValidates() const {
    return HasOption(goTabs) || static_cast<bool>(OnCellValidate) || static_cast<bool>(OnCellValidateWide);
}

bool TLxStringGrid::IsCellEditable(Integer col, Integer row) {
    if (!HasOption(goEditing) && !FMouseActions->RangeSelectAndEdit && !FEditPermit) return false;
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    return GetCellEditable(base.X, base.Y) && !GetIsFixedCell(base.X, base.Y);
}

// Runs the shared frame of both validations. A handler that raises refuses the value (shown, the value in the
// form the editor shows again): the cell keeps its text, the editor stays over it with the value, and the next
// attempt validates again.
template <class Body>
bool TLxStringGrid::ValidationFrame(const String& shown, Body body) {
    if (!FSession.BeginValidating()) return true;
    struct TRefuseRaised {
        TLxStringGrid* Grid;
        const String& Shown;
        ~TRefuseRaised() {
            if (!Grid->FSession.Validating()) return;
            // The error goes on to the application; a second one while the editor reopens has nowhere to go.
            try {
                Grid->RejectEntry();
                Grid->ShowRefusedText(Shown);
            } catch (...) {
                Grid->FSession.EndValidating(false);
            }
        }
    } refuseRaised{this, shown};
    const bool valid = body();
    if (!valid) return false;
    FSession.EndValidating(true);
    HideCellFrameWindow();
    if (const TGridEditSession::TCarry carry = FSession.TakePendingCarry(); carry && FSession.Col() >= 0)
        carry(FSession.Col(), FSession.Row());
    return true;
}

void TLxStringGrid::ApplyWhenAccepted(TGridEditSession::TCarry apply) {
    if (FSession.Validatable())
        FSession.SetPendingCarry(std::move(apply));
    else if (FSession.Col() >= 0)
        apply(FSession.Col(), FSession.Row());
}

bool TLxStringGrid::ValidateHandedValue() {
    if (!FSession.Validatable()) return true;
    if (!FSession.HasHanded()) return ValidateCell(FSession.CellText());
    if (FSession.HandedWide()) return ValidateCellWide(FSession.HandedWideValue());
    return ValidateCell(FSession.Handed());
}

// The session's cell is read after the handlers ran: one that moved rows or columns carried it along.
bool TLxStringGrid::ValidateCell(const String& value) {
    return ValidationFrame(value, [&] {
        FEdit.ValidatedText = value;
        const String stored = FSession.CellText();
        if (value == stored) return true;
        bool valid = true;
        const bool advanceOnEnter = FNavigation->AdvanceOnEnter;
        FNavigation->AdvanceOnEnter = false;
        struct TRestoreAdvance {
            TNavigation* Navigation;
            bool Value;
            ~TRestoreAdvance() { Navigation->AdvanceOnEnter = Value; }
        } restoreAdvance{FNavigation, advanceOnEnter};
        String text = value;
        if (FCellChecker && FCellChecker->AutoCorrect) text = FCellChecker->Correct(FSession.Col(), FSession.Row(), text);
        if (OnCellValidate) OnCellValidate(this, FSession.Col(), FSession.Row(), text, valid);
        const Integer col = FSession.Col(), row = FSession.Row();
        if (col < 0) return valid;  // a handler's change took the cell away: the value goes nowhere
        if (valid && text != stored && TBaseGrid::FixedCols() > 0) {
            SetRowModified(RealRowIndex(row), true);
            if (FShowModified->Enabled()) RepaintCell(0, row);
        }
        if (valid) CellChanged(col);
        if (FCellChecker && FCellChecker->AutoMarkError) text = FCellChecker->MarkError(col, row, text);
        if (valid && UndoRedo()) UndoRedo()->AddChange(col, row, stored, text);
        if (valid) CellsChanged(TRect{col, row, col, row});
        FEdit.ValidatedText = text;
        if (valid) {
            FSession.Write(text);
            return true;
        }
        FEdit.EntryValid = false;
        // Refused as it stands, the cell keeps its text; a text the handler corrected is written.
        if (text != value) FSession.Write(text);
        RejectEntry();
        ShowRefusedText(text);
        ShowInvalidEntryBalloon();
        return false;
    });
}

bool TLxStringGrid::ValidateCellWide(const WideString& value) {
    return ValidationFrame(EncodeWideCellText(value), [&] {
        const WideString stored = FSession.CellWideText();
        if (value == stored) return true;
        bool valid = true;
        CellChanged(FSession.Col());
        WideString text = value;
        if (OnCellValidateWide) OnCellValidateWide(this, FSession.Col(), FSession.Row(), text, valid);
        const Integer row = FSession.Row();
        if (FSession.Col() < 0) return valid;
        if (valid && text != stored && FShowModified->Enabled() && TBaseGrid::FixedCols() > 0) {
            SetRowModified(row, true);
            RepaintCell(0, row);
        }
        if (valid) {
            FSession.WriteWide(text);
            return true;
        }
        // Refused as it stands, the cell keeps its text in the form it had (a plain text stays plain).
        if (text != value) FSession.WriteWide(text);
        RejectEntry();
        ShowRefusedText(EncodeWideCellText(text));
        return false;
    });
}

// A refused value: the editor closes, the session's cell becomes current again and its editor reopens. A
// special editor left standing where the cell was (a handler moved rows under it) closes and opens over it.
void TLxStringGrid::RejectEntry() {
    const Integer col = DisplColIndex(FSession.Col()), row = FSession.Row();
    HideEditor();
    if (FEdit.EditorShown && FSession.Moved()) HideInplaceEdit(col, row);
    MoveColRow(col, row, true, true);
    FSession.EndValidating(false);
    ShowCellEditor();
    ReopenSpecialEditor();
}

// A special editor closed by the way the user left it (the focus went elsewhere) opens again over the cell of
// the refused value, where the grid's own showing of the editor did not reach it.
void TLxStringGrid::ReopenSpecialEditor() {
    if (UsesDefaultEditor(FSession.Type()) || FEdit.EditorShown || !HandleAllocated()) return;
    FEdit.EditActive = true;
    ShowInplaceEdit(Col(), Row());
    FEdit.EditorOpened = true;
}

// The editor kept or reopened on a refused value shows what the user typed or chose (or what validation made
// of it), not the cell's text it loaded; the cell keeps its own until a value is accepted.
void TLxStringGrid::ShowRefusedText(const String& text) {
    const TQuietEditorChange quiet(this);
    if (!UsesDefaultEditor(FSession.Type())) {
        FSession.KeepRefusedValue(text);
        if (FEdit.EditorShown) ShowWaitingRefusedValue();
        return;
    }
    TInplaceEdit* editor = InplaceEditor();
    if (!editor || !editor->Visible()) return;
    editor->SetText(text);
    editor->SetSelStart(Integer(text.size()));
}

// The special editor open on the cell of a refused value shows it, also when it opens again later (a click,
// a key or the focus reopens it); the value is the user's change, not the cell's text.
void TLxStringGrid::ShowWaitingRefusedValue() {
    if (!FSession.Refused() || !FSession.On(RealColIndex(Col()), Row())) return;
    CellEditorOf(FSession.Type())->ShowValue(this, FSession.Type(), FSession.RefusedValue());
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
void TLxStringGrid::SwitchEditingFor(Integer col, Integer row) {
    const Integer real = RealColIndex(col);
    auto setOptions = [this](TGridOptions options) {
        if (options == Options()) return;
        SkipNextInvalidate();
        SetOptions(options);
    };
    if (IsRadioCell(real, row)) {
        bool editable = GetCellEditable(real, row);
        if (!FEditPermit && !editable && (HasOption(goEditing) || FMouseActions->RangeSelectAndEdit)) FEditPermit = true;
        if (!HasOption(goEditing) && !HasOption(goRowSelect) && editable) setOptions(Options() | Bit(goEditing));
        return;
    }
    bool editable = HasOption(goEditing) || FEditPermit;
    editable = editable && GetCellEditable(real, row);
    if (editable && FMouseActions->DirectEdit) {
        FSession.SetType(FDefaultEditor);
        if (IsNoEditorCell(real, row)) editable = false;
    }
    if (FMouseActions->EditOnDblClickOnly()) editable = false;
    if (editable) {
        FEditPermit = false;
        if (!HasOption(goEditing)) {
            TGridOptions options = Options();
            if ((options & Bit(goRowSelect)) && FMouseActions->RangeSelectAndEdit) options &= ~Bit(goRowSelect);
            setOptions(options | Bit(goEditing));
        }
        if (FSession.Validatable()) CommitEdit();
        return;
    }
    if (FSession.Validatable()) CommitEdit();
    if (HasOption(goEditing)) {
        FEditPermit = true;
        setOptions(Options() & ~Bit(goEditing));
    }
}

// The value of the open editor is validated before the current cell moves: a special editor writes it back
// as it hides and the cell is validated; refused, the editor is over its cell again showing the value.
bool TLxStringGrid::LeaveEditor() {
    if (UsesDefaultEditor(FSession.Type())) return LeaveDefaultEditor();
    if (!FSession.Validatable() || !FEdit.EditorShown) return true;
    CommitEdit();
    return !FEdit.EditorShown;
}

bool TLxStringGrid::LeaveDefaultEditor() {
    auto* editor = dynamic_cast<TLxInplaceEdit*>(InplaceEditor());
    if (!FSession.Validatable() || !editor || !editor->Visible() || !UsesDefaultEditor(FSession.Type())) return true;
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
    // The value in the editor is validated before the current cell moves at all, whatever moves it (a key the
    // editor hands on, a click, the wheel); a refused value reopened the editor on its cell.
    if ((col != oldCol || row != oldRow) && !LeaveEditor()) return false;
    SwitchEditingFor(col, row);
    bool allow = true;
    CellChanging(col, row, allow);
    const bool result = !IsFixedCell(col, row) && allow && TBaseGrid::SelectCell(col, row);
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
    return result;
}

// The header cells of a cell: its column in the last fixed row and its row in the last fixed column.
void TLxStringGrid::RepaintActiveHeaders(Integer col, Integer row) {
    if (TBaseGrid::FixedRows() > 0) RepaintCell(col, TBaseGrid::FixedRows() - 1);
    if (TBaseGrid::FixedCols() > 0) RepaintCell(TBaseGrid::FixedCols() - 1, row);
}
