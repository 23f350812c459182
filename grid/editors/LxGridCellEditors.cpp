// LxGridCellEditors.cpp - the grid's side of the editor controls of its editor types: it makes one hidden
// control per editor type at run time, parented to itself, and reports the drop-down editors' header and
// footer buttons for the current cell.
#include "grid/edit/EditLink.h"
#include "grid/edit/LxRichEdit.h"
#include "grid/editors/GridComboEditors.h"
#include "grid/editors/GridDatePickers.h"
#include "grid/editors/GridDropDownEditors.h"
#include "grid/editors/GridTextEditors.h"

namespace {

template <class Editor>
Editor* MakeEditor(TLxStringGrid* grid) {
    auto* editor = new Editor(grid);
    editor->SetVisible(false);
    editor->SetParent(grid);
    return editor;
}

// Stands for an editor that few grids need until a cell first needs it, then makes it and hands on.
template <class Editor>
class TEditorOnFirstUse : public TComponent, public TGridCellEditor {
public:
    explicit TEditorOnFirstUse(TLxStringGrid* grid) : TComponent(grid) {}
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override {
        if (!FEditor) FEditor = MakeEditor<Editor>(grid);
        return FEditor->Show(grid, type, realCol, row, cell, color, font);
    }
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override {
        if (FEditor) FEditor->Hide(grid, type, realCol, row);
    }
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override {
        if (FEditor) FEditor->ShowValue(grid, type, value);
    }

private:
    Editor* FEditor = nullptr;  // owned by the grid
};

}  // namespace

void TLxStringGrid::CreateCellEditors() {
    FColumnButton = new TPopupButton(this);
    FColumnButton->SetVisible(false);
    FColumnButton->SetEnabled(false);
    auto* spin = MakeEditor<TGridSpin>(this);
    for (TEditorType type : {edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit}) SetCellEditor(type, spin);
    auto* editBtn = MakeEditor<TGridEditBtn>(this);
    for (TEditorType type : {edEditBtn, edNumericEditBtn, edFloatEditBtn}) SetCellEditor(type, editBtn);
    SetCellEditor(edUnitEditBtn, MakeEditor<TGridUnitEditBtn>(this));
    SetCellEditor(edUniEdit, MakeEditor<TGridUniEdit>(this));
    SetCellEditor(edUniMemo, MakeEditor<TGridUniMemo>(this));
    SetCellEditor(edCheckBox, MakeEditor<TGridCheckBox>(this));
    SetCellEditor(edButton, MakeEditor<TGridButton>(this));
    // Without the pickers of the common controls the date and time types open nothing.
    if (LxGridHasDatePickers()) {
        auto* picker = MakeEditor<TGridDatePicker>(this);
        for (TEditorType type : {edDateEdit, edDateEditUpDown, edTimeEdit}) SetCellEditor(type, picker);
        SetCellEditor(edDateTimeEdit, MakeEditor<TGridDateTimePicker>(this));
    }
    auto* uniEditBtn = MakeEditor<TGridUniEditBtn>(this);
    uniEditBtn->OnClickBtn = TNotifyEvent::Of<&TLxStringGrid::WideEllipsClick>(this);
    SetCellEditor(edUniEditBtn, uniEditBtn);
    auto* combo = MakeEditor<TGridCombo>(this);
    SetCellEditor(edComboEdit, combo);
    SetCellEditor(edComboList, combo);
    auto* uniCombo = MakeEditor<TGridUniCombo>(this);
    SetCellEditor(edUniComboEdit, uniCombo);
    SetCellEditor(edUniComboList, uniCombo);
    SetCellEditor(edTrackbarDropDown, MakeEditor<TGridTrackbarDropDown>(this));
    SetCellEditor(edMemoDropDown, MakeEditor<TGridMemoDropDown>(this));
    SetCellEditor(edCalculatorDropDown, MakeEditor<TGridCalculatorDropDown>(this));
    SetCellEditor(edTimePickerDropDown, MakeEditor<TGridTimepickerDropDown>(this));
    SetCellEditor(edGridDropDown, MakeEditor<TGridGridDropDown>(this));
    SetCellEditor(edDetailDropDown, MakeEditor<TGridDetailPickerDropDown>(this));
    SetCellEditor(edColorPickerDropDown, MakeEditor<TGridColorDropDown>(this));
    SetCellEditor(edImagePickerDropDown, MakeEditor<TGridImageDropDown>(this));
    SetCellEditor(edLxGridDropDown, new TEditorOnFirstUse<TGridLxGridDropDown>(this));
    SetCellEditor(edCustom, MakeLinkCellEditor(this));
    // The rich edit needs the rich-edit library, loaded by the program's ComCtrls unit.
    SetCellEditor(edRichEdit, new TEditorOnFirstUse<TLxRichEdit>(this));
}

void TLxStringGrid::DropDownHeaderButtonClick(TObject*, Integer buttonIndex) {
    if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), Row(), buttonIndex);
}

void TLxStringGrid::DropDownFooterButtonClick(TObject*, Integer buttonIndex) {
    if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), Row(), buttonIndex);
}

void TLxStringGrid::ColorSelect(TObject* sender) {
    auto* picker = dynamic_cast<TLxColorPickerDropDown*>(sender);
    if (!picker || !OnColorSelect) return;
    String value;
    picker->GetColorText(value);
    OnColorSelect(this, Col(), Row(), picker->SelectedColor(), value);
}

void TLxStringGrid::ImageSelect(TObject* sender) {
    auto* picker = dynamic_cast<TLxImagePickerDropDown*>(sender);
    if (picker && OnImageSelect) OnImageSelect(this, Col(), Row(), picker->ItemIndex());
}

void TLxStringGrid::WideEllipsClick(TObject* sender) {
    auto* editor = dynamic_cast<TGridUniEditBtn*>(sender);
    if (!editor || !OnWideEllipsClick) return;
    WideString text = editor->Text();
    OnWideEllipsClick(this, Col(), Row(), text);
    if (text != editor->Text()) editor->SetText(text);
}

namespace {

void FireComboChange(TLxStringGrid* grid, Integer col, TGridCombo* combo) {
    const Integer index = combo->ItemIndex();
    const String text = index >= 0 ? combo->Items()->Strings(index) : combo->Text();
    if (grid->OnComboChange) grid->OnComboChange(grid, col, grid->Row(), index, text);
    if (grid->OnComboObjectChange)
        grid->OnComboObjectChange(grid, col, grid->Row(), index, text, index >= 0 ? combo->Items()->Objects(index) : nullptr);
}

}  // namespace

void TLxStringGrid::EditorComboCommand(TMessage& message) {
    const Word code = HIWORD(message.WParam);
    if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE && code != CBN_CLOSEUP) return;
    auto* combo = dynamic_cast<TGridCombo*>(CellEditorOf(edComboList));
    if (!combo) return;
    const bool fromCombo = combo->HandleAllocated() && reinterpret_cast<HWND>(message.LParam) == combo->Handle();
    if (!fromCombo) {
        // Another control's edit change is told with the grid combo's text.
        if (code == CBN_EDITCHANGE && OnComboChange) OnComboChange(this, Col(), Row(), -1, combo->Text());
        return;
    }
    if (code != CBN_CLOSEUP) {
        if (FSession.Validatable()) FireComboChange(this, RealColIndex(Col()), combo);
        return;
    }
    if (FMouseActions->DirectComboClose) {
        if (combo->ItemIndex() >= 0) combo->SetText(combo->Items()->Strings(combo->ItemIndex()));
        FireComboChange(this, RealColIndex(Col()), combo);
        FSession.SetType(edComboList);
        const bool directEdit = FMouseActions->DirectEdit;
        FMouseActions->DirectEdit = false;
        CommitEdit();
        FMouseActions->DirectEdit = directEdit;
        if (CanFocus()) SetFocus();
    }
    if (OnComboCloseUp) OnComboCloseUp(this, Row(), RealColIndex(Col()));
}
