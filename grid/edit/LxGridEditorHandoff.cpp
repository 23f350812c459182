// LxGridEditorHandoff.cpp - how editors hand control back to the grid: showing the editor on the current
// cell, finishing an edit, the editing-done notification ("GridEditDone" posted to the grid itself),
// routed navigation keys, the ellipsis relay and the simulated cell click; and the editor-related parts of
// the grid's window procedure (the registered message, the editors' change notifications, theme changes),
// the key release with the disjunct cell selection, and the dialog code.
#include "celltext/LxStyleIF.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/edit/LxInplaceEdit.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

void TLxStringGrid::ShowCellEditor() {
    if (IsRadioCell(RealColIndex(Col()), Row())) return;
    if (Row() < TopRow()) SetTopRow(Row());
    if (Col() < LeftCol()) SetLeftCol(Col());
    ShowEditor();
}

void TLxStringGrid::CommitEdit() {
    if (!FEdit.EditActive) return;
    // A value typed into the default editor is validated before the editor closes; refused, the editor stays
    // open over its cell with the typed text.
    if (!LeaveDefaultEditor()) return;
    HideEditor();
    HideInplaceEdit(Col(), Row());
    FEdit.EditActive = false;
    // A special editor handed its value to the session as it closed; refused, it opened again on its cell.
    if (!ValidateHandedValue()) return;
    SelectCell(Col(), Row());
}

void TLxStringGrid::PassEditGate(const TCellShift& shift) {
    // A handler's change while a value is validated: the value goes into its own cell, wherever it moved.
    if (FSession.Validating()) return FSession.Carry(shift);
    // A move by code takes the cell along (reported once made): the default editor follows its cell; a
    // special editor stands where the cell was, so its edit ends, written into the cell that moved.
    if (shift.Kind == TCellShift::csMove) {
        FSession.Carry(shift);
        if (FEdit.EditorShown) EndEditForChange();
        return;
    }
    EndEditForChange();
}

void TLxStringGrid::EndEditForChange() {
    auto* editor = dynamic_cast<TLxInplaceEdit*>(InplaceEditor());
    auto editorOpen = [&] { return FEdit.EditActive || (editor && editor->Visible()); };
    // A refused value waiting in its editor is dropped: the cell keeps its text.
    if (FSession.Refused() || !editorOpen()) FSession.Cancel();
    if (!editorOpen()) return;
    FEdit.EditActive = true;
    // Refused now, the editor goes back to the cell's own text and closes unchanged.
    if (!LeaveDefaultEditor()) {
        const TQuietEditorChange quiet(this);
        editor->Restore();
        FSession.Cancel();
    }
    CommitEdit();
    FSession.Cancel();
    if (editorOpen()) {
        HideEditor();
        HideInplaceEdit(Col(), Row());
    }
    FEdit.EditActive = false;
}

void TLxStringGrid::PostEditDone(Integer wParam, Integer lParam) {
    if (OnEditingDone) OnEditingDone(this);
    FEdit.EditActive = false;
    if (HandleAllocated()) PostMessageW(Handle(), LxGridEditDoneMessage(), WPARAM(wParam), LPARAM(lParam));
}

void TLxStringGrid::EditorNavigationKey(Word key, TShiftState shift) {
    FEditorNavigationKey = true;
    struct TEnd {
        TLxStringGrid* Grid;
        bool AlwaysEdit;
        ~TEnd() {
            Grid->FNavigation->AlwaysEdit = AlwaysEdit;
            Grid->FEditorNavigationKey = false;
        }
    } end{this, FNavigation->AlwaysEdit};
    // Escape gives the edit up: nothing the editor hands back is written.
    if (key == VK_ESCAPE) FSession.Cancel();
    CommitEdit();
    // A refused value keeps the editor over its cell: the key leaves nothing.
    if (FEdit.EditActive) return;
    if (FNavigation->AppendOnArrowDown && key == VK_DOWN && IsLastDataRow()) AddRowOnArrowDown();
    if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN)) {
        Word routed = key;
        KeyDown(routed, shift);
    }
    FNavigation->AlwaysEdit = false;
    if (CanFocus()) SetFocus();
    if (key == VK_RETURN) AdvanceEdit(Col(), Row(), false, true, true, false, true);
}

void TLxStringGrid::EllipsClick(const String& oldText, String& newText) {
    newText = oldText;
    if (OnEllipsClick) OnEllipsClick(this, RealColIndex(Col()), Row(), newText);
}

// A click made by the program: the application's mouse handlers do not see it.
void TLxStringGrid::SimulateCellClick(Integer col, Integer row) {
    const RECT r = MergedCellRect(col, row);
    const bool silent = FSilentMove;
    FSilentMove = true;
    const TMouseEvent down = OnMouseDown, up = OnMouseUp;
    OnMouseDown = TMouseEvent();
    OnMouseUp = TMouseEvent();
    Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({r.left + 2, r.top + 2}));
    Perform(WM_LBUTTONUP, 0, PointToLParam({r.left + 2, r.top + 2}));
    OnMouseDown = down;
    OnMouseUp = up;
    FSilentMove = silent;
}

// --- the window procedure's editor part

void TLxStringGrid::WndProc(TMessage& message) {
    if (TransEditRefocusMessage(message)) return;
    if (message.Msg == LxGridEditDoneMessage() && message.Msg != 0) {
        if (OnEditCellDone) OnEditCellDone(this, Integer(message.WParam), Integer(message.LParam));
        if (FMouseActions->EditOnDblClickOnly()) {
            CommitEdit();
            FEdit.EditActive = false;
            SetOptions(Options() & ~Bit(goEditing));
        }
    }
    TBaseGrid::WndProc(message);
}

// Editors' notifications reach their control first. The value stays the editor's until the edit session has
// it validated and written; meanwhile typed text stands in the cell as a live copy.
void TLxStringGrid::WMCommand(TMessage& message) {
    Inherited(message);
    EditorComboCommand(message);
    if (HIWORD(message.WParam) == EN_CHANGE) CopyTypedText(reinterpret_cast<HWND>(message.LParam));
}

namespace {

// The editor types whose typed text is copied into the cell as it changes: the default editor's but the
// valid-characters type, the spin editor's and the edit-with-button editor's.
bool CopiesTypingLive(TEditorType type) {
    switch (type) {
        case edValidChars:
            return false;
        case edSpinEdit:
        case edFloatSpinEdit:
        case edTimeSpinEdit:
        case edDateSpinEdit:
        case edEditBtn:
        case edNumericEditBtn:
        case edFloatEditBtn:
            return true;
        default:
            return IsDefaultEditorType(type);
    }
}

}  // namespace

// A change the grid makes itself (loading an editor, a button press it handles) is no typing.
void TLxStringGrid::CopyTypedText(HWND sender) {
    const TEditorType type = FSession.Type();
    if (!CopiesTypingLive(type) || FButtonDown || FEdit.ChangeEventsOff) return;
    TWinControl* editor = IsDefaultEditorType(type) ? InplaceEditor() : dynamic_cast<TWinControl*>(CellEditorOf(type));
    if (!editor || !editor->HandleAllocated() || editor->Handle() != sender) return;
    auto* inplace = dynamic_cast<TLxInplaceEdit*>(editor);
    FSession.CopyLive(inplace ? inplace->CellValue() : editor->Text());
}

void TLxStringGrid::WMThemeChanged(TMessage& message) {
    Inherited(message);
    if (FAutoThemeAdapt) ThemeAdapt();
}

void TLxStringGrid::WMCancelMode(TMessage& message) {
    const bool moving = GridState() == gsRowMoving || GridState() == gsColMoving;
    if (moving && FEnhRowColMove && Screen->Cursor() == crDrag) {
        Screen->SetCursor(crDefault);
        KillTimer(Handle(), 1);
        SetGridState(gsNormal);
    }
    Inherited(message);
}

void TLxStringGrid::WMGetDlgCode(TMessage& message) {
    TBaseGrid::WMGetDlgCode(message);
    if (FNavigation->AutoGotoWhenSorted || !HasOption(goEditing)) message.Result |= DLGC_WANTCHARS;
}

// --- the key release

void TLxStringGrid::KeyUp(Word& key, TShiftState shift) {
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_END || (key >= VK_LEFT && key <= VK_DOWN) || key == VK_INSERT ||
        key == VK_DELETE)
        FLookupText.clear();
    const Word released = key;
    TBaseGrid::KeyUp(key, shift);
    const bool arrow = released >= VK_LEFT && released <= VK_DOWN;
    if (FNavigation->AlwaysEdit && (arrow || (released == VK_TAB && HasOption(goTabs))) &&
        !IsRadioCell(RealColIndex(Col()), Row()))
        ShowCellEditor();
    if (FMouseActions->DisjunctCellSelect() && released == VK_SPACE && !HasOption(goEditing)) SelectCellBySpace(shift);
}

// Space toggles the current cell in the disjunct cell selection (with Ctrl) or makes it the only one.
void TLxStringGrid::SelectCellBySpace(TShiftState shift) {
    const TGridCoord base = BaseCell(RealColIndex(Col()), Row());
    if (!GetIsFixedCell(base.X, base.Y)) {
        bool canSelect = true;
        if (OnSelectCell) OnSelectCell(this, base.X, base.Y, canSelect);
        if (!canSelect) return;
        PickDisjunctCell(base, shift & ShiftBit(ssCtrl));
    }
    AddSelectionToDisjunctCells(base);
    RepaintCell(Col(), Row());
}
