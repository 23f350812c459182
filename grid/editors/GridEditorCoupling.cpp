// GridEditorCoupling.cpp - the grid side shared by the editor controls of the editor types.
#include "grid/editors/GridEditorCoupling.h"

#include "grid/model/DodAdu.h"
#include "platform/ui/Forms.h"

bool KeyIn(Word key, std::initializer_list<Word> keys) {
    for (Word k : keys)
        if (k == key) return true;
    return false;
}

TGridEditorCoupling::TGridEditorCoupling(TComponent* owner) : FGrid(dynamic_cast<TLxStringGrid*>(owner)) {
    if (!FGrid) throw EInvalidCast("Invalid class typecast");
}

bool TGridEditorCoupling::WriteAndValidate(const String& text, const String& value) {
    return FGrid->ValidateCell(TextChanged(text) ? value : FShownRaw);
}

void TGridEditorCoupling::NoteShown(const String& value, const String& text) {
    FShown = value;
    FShownText = text;
    FShownRaw = FGrid->GetCurrentCellRaw();
}

void TGridEditorCoupling::FocusGrid() {
    if (FGrid->CanFocus()) FGrid->SetFocus();
}

void TGridEditorCoupling::TabLeave(TShiftState shift) {
    FGrid->CommitEdit();
    FocusGrid();
    FGrid->TabAdvance((shift & ShiftBit(ssShift)) != 0);
}

bool TGridEditorCoupling::AdvancesOnEnter() const { return FGrid->Navigation()->AdvanceOnEnter; }

void TGridEditorCoupling::ReopenAfterAdvance() {
    if (FGrid->Navigation()->AdvanceOnEnter && FGrid->Navigation()->AdvanceAutoEdit) FGrid->ShowCellEditor();
}

bool TGridEditorCoupling::GoTabs() const { return FGrid->HasOption(goTabs); }

void TGridEditorCoupling::ClaimKeys(TMessage& message, bool enterEscape, TTabClaim tab) const {
    if (message.Result != 0) return;
    const Word key = MsgCharCode(message);
    bool claimed = enterEscape && (key == VK_RETURN || key == VK_ESCAPE);
    if (key == VK_TAB) claimed = (tab == tcGoTabs && GoTabs()) || (tab == tcGrid && FGrid->TabValidates());
    if (claimed) message.Result = 1;
}

void TGridEditorCoupling::TakeCaretRequest(TWinControl* control, HWND edit) {
    if (!FGrid->CaretPositionRequest() || !edit) return;
    POINT mouse;
    GetCursorPos(&mouse);
    RECT bounds;
    GetWindowRect(control->Handle(), &bounds);
    if (!PtInRect(&bounds, mouse)) return;
    ScreenToClient(edit, &mouse);
    const LRESULT hit = SendMessageW(edit, EM_CHARFROMPOS, 0, MAKELPARAM(mouse.x, mouse.y));
    const WPARAM caret = LOWORD(hit);
    SendMessageW(edit, EM_SETSEL, caret, caret);
    FGrid->ClearCaretPositionRequest();
}

void TGridEditorCoupling::Place(TWinControl* control, const RECT& cell, TColor color) {
    control->SetBounds(cell.left, cell.top, cell.right - cell.left - 1, cell.bottom - cell.top - 1);
    control->SetEnabled(true);
    control->SetColor(color);
    control->Show();
}

void TGridEditorCoupling::FocusControl(TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
}
