// HTMLControlEditors.cpp - the form-control editors and the grid's operations that open and close them.
#include "grid/edit/HTMLControlEditors.h"

#include "celltext/LsgHTMLMarkup.h"
#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ControlMessages.h"

HX_CLASS_IMPL(TControlEdit)
HX_CLASS_IMPL(TControlCombo)

namespace {

// Enter and Tab end the edit through OnExit; Tab then goes on to the next control.
void ControlKeyPress(TWinControl* editor, char& key) {
    if (key != '\r' && key != '\t') return;
    auto* grid = dynamic_cast<TLxStringGrid*>(editor->Owner());
    const bool tab = key == '\t';
    key = 0;
    if (!grid) return;
    const String editedID = grid->HTMLControlState().ID;
    const Integer col = grid->HTMLControlState().Col, row = grid->HTMLControlState().Row;
    grid->HTMLControlEditDone(editor);
    if (!tab) {
        if (grid->CanFocus()) grid->SetFocus();
    } else if (grid->Navigation()->AdvanceAuto()) {
        if (grid->CanFocus()) grid->SetFocus();
        grid->AdvanceEdit(grid->Col(), grid->Row(), true, true, true, false, true);
    } else {
        grid->EditHTMLControl(col, row, editedID);
    }
}

}  // namespace

// Tab is the edit's, not the dialog's; Enter is left to the dialog.
void TControlEdit::WndProc(TMessage& message) {
    TMaskEdit::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY && MsgCharCode(message) == VK_TAB) message.Result = 1;
    if (message.Msg == CM_WANTSPECIALKEY && MsgCharCode(message) == VK_RETURN) message.Result = 0;
}

void TControlEdit::KeyPress(char& key) {
    ControlKeyPress(this, key);
    if (key) TMaskEdit::KeyPress(key);
}

void TControlCombo::WndProc(TMessage& message) {
    TLSGComboBox::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY && MsgCharCode(message) == VK_TAB) message.Result = 1;
}

void TControlCombo::KeyPress(char& key) {
    ControlKeyPress(this, key);
    if (key) TLSGComboBox::KeyPress(key);
}

// ---------------------------------------------------------------- the grid's side

void TLxStringGrid::CreateHTMLControlEditors() {
    FControlEdit = new TControlEdit(this);
    FControlEdit->SetVisible(false);
    FControlCombo = new TControlCombo(this);
    FControlCombo->SetVisible(false);
}

void TLxStringGrid::EditHTMLControl(Integer col, Integer row, const String& controlID) {
    THTMLHit hit;
    hit.ControlID = FindHTMLControlID(GetCells(col, row), controlID);
    if (hit.ControlID.empty()) {
        if (CanFocus()) SetFocus();
        return;
    }
    const Integer displ = DisplColIndex(col);
    if (!HitTestHTML(displ, row, -1, -1, hit) || hit.ControlType.empty()) return;
    ShowHTMLControlEditor(displ, row, hit);
}

void TLxStringGrid::ShowHTMLControlEditor(Integer col, Integer row, const THTMLHit& hit) {
    const String& type = hit.ControlType;
    const bool edit = type == "EDIT" || type == "PASSWORD" || type == "MASK";
    if (!edit && type != "COMBO") return;
    FHTMLControl = {RealColIndex(col), row, hit.ControlID, type, true};
    const String text = GetCells(FHTMLControl.Col, row);
    const Integer maxLength = GetHTMLControlMaxLen(text, hit.ControlID);
    const TRect& r = hit.ControlRect;
    TWinControl* editor = nullptr;
    if (edit) {
        FControlEdit->SetWidth(0);
        FControlEdit->SetPasswordChar(type == "PASSWORD" ? '*' : '\0');
        FControlEdit->SetEditMask(type == "MASK" ? GetHTMLControlProp(text, hit.ControlID) : String());
        FControlEdit->OnExit = TNotifyEvent::Of<&TLxStringGrid::HTMLControlEditDone>(this);
        FControlEdit->SetText(hit.ControlValue);
        FControlEdit->SetBorderStyle(bsNone);
        FControlEdit->SetBounds(r.left + 1, r.top + 8, r.right - r.left - 4, 14);
        FControlEdit->SetMaxLength(maxLength);
        editor = FControlEdit;
    } else {
        FControlCombo->SetWidth(0);
        FControlCombo->SetFlat(false);
        FControlCombo->OnSelect = TNotifyEvent::Of<&TLxStringGrid::HTMLControlComboSelect>(this);
        FControlCombo->Items()->Clear();
        bool editable = true;
        Integer dropCount = 8;
        if (OnControlComboList)
            OnControlComboList(this, row, FHTMLControl.Col, hit.ControlID, type, hit.ControlValue,
                               FControlCombo->Items(), editable, dropCount);
        FControlCombo->SetStyle(editable ? csDropDown : csDropDownList);
        Integer selected = -1;
        for (Integer i = 0; i < FControlCombo->Items()->Count() && selected < 0; ++i)
            if (SameText(FControlCombo->Items()->Strings(i), hit.ControlValue)) selected = i;
        FControlCombo->SetItemIndex(selected);
        FControlCombo->SetText(hit.ControlValue);
        FControlCombo->SetDropDownCount(dropCount);
        FControlCombo->OnExit = TNotifyEvent::Of<&TLxStringGrid::HTMLControlEditDone>(this);
        FControlCombo->SetBounds(r.left - 1, r.top + 4, r.right - r.left,
                                 FControlCombo->ItemHeight() * (dropCount + 2));
        FControlCombo->SetMaxLength(maxLength);
        editor = FControlCombo;
    }
    editor->SetParent(this);
    editor->Show();
    editor->BringToFront();
    if (editor == FControlCombo) FControlCombo->SetDroppedDown(true);
    if (editor->CanFocus()) editor->SetFocus();
}

// The value goes into the control's VALUE attribute of the cell text, escaped there.
void TLxStringGrid::HTMLControlEditDone(TObject*) {
    if (!FHTMLControl.Active) return;
    FHTMLControl.Active = false;
    TWinControl* editor = FHTMLControl.Type == "COMBO" ? static_cast<TWinControl*>(FControlCombo) : FControlEdit;
    const String value = editor->Text();
    String text = GetCells(FHTMLControl.Col, FHTMLControl.Row);
    if (SetHTMLControlValue(text, FHTMLControl.ID, value)) SetCells(FHTMLControl.Col, FHTMLControl.Row, text);
    editor->Hide();
    if (OnControlEditDone)
        OnControlEditDone(this, FHTMLControl.Row, FHTMLControl.Col, FHTMLControl.ID, FHTMLControl.Type, value);
    FHTMLControl.Type.clear();
}

void TLxStringGrid::HTMLControlComboSelect(TObject*) {
    if (!OnControlComboSelect) return;
    const Integer index = FControlCombo->ItemIndex();
    const String text = index >= 0 ? FControlCombo->Items()->Strings(index) : String();
    OnControlComboSelect(this, FHTMLControl.Row, FHTMLControl.Col, index, FHTMLControl.ID, text);
}
