// LxGridCellEditors.cpp - the grid's side of the editor controls of its editor types: it makes one hidden
// control per editor type at run time, parented to itself, and reports the drop-down editors' header and
// footer buttons for the current cell.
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

// Stands for the grid drop-down editor until a cell first needs it, then makes it and hands on.
class TGridDropDownOnFirstUse : public TComponent, public TGridCellEditor {
public:
    explicit TGridDropDownOnFirstUse(TLxStringGrid* grid) : TComponent(grid) {}
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override {
        if (!FEditor) FEditor = MakeEditor<TGridLxGridDropDown>(grid);
        return FEditor->Show(grid, type, realCol, row, cell, color, font);
    }
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override {
        if (FEditor) FEditor->Hide(grid, type, realCol, row);
    }
    bool TakesPendingKey(TEditorType) const override { return true; }
    TGridLxGridDropDown* Editor() const { return FEditor; }

private:
    TGridLxGridDropDown* FEditor = nullptr;  // owned by the grid
};

}  // namespace

void TLxStringGrid::CreateCellEditors() {
    auto* spin = MakeEditor<TGridSpin>(this);
    for (TEditorType type : {edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit}) SetCellEditor(type, spin);
    auto* editBtn = MakeEditor<TGridEditBtn>(this);
    for (TEditorType type : {edEditBtn, edNumericEditBtn, edFloatEditBtn}) SetCellEditor(type, editBtn);
    SetCellEditor(edUnitEditBtn, MakeEditor<TGridUnitEditBtn>(this));
    SetCellEditor(edUniEdit, MakeEditor<TGridUniEdit>(this));
    SetCellEditor(edUniMemo, MakeEditor<TGridUniMemo>(this));
    SetCellEditor(edUniEditBtn, MakeEditor<TGridUniEditBtn>(this));
    SetCellEditor(edCheckBox, MakeEditor<TGridCheckBox>(this));
    SetCellEditor(edButton, MakeEditor<TGridButton>(this));
    // Without the pickers of the common controls the date and time types open nothing.
    if (LxGridHasDatePickers()) {
        auto* picker = MakeEditor<TGridDatePicker>(this);
        for (TEditorType type : {edDateEdit, edDateEditUpDown, edTimeEdit}) SetCellEditor(type, picker);
        SetCellEditor(edDateTimeEdit, MakeEditor<TGridDateTimePicker>(this));
    }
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
    SetCellEditor(edLxGridDropDown, new TGridDropDownOnFirstUse(this));
}

void TLxStringGrid::DropDownHeaderButtonClick(TObject*, Integer buttonIndex) {
    if (OnDropDownHeaderButtonClick) OnDropDownHeaderButtonClick(this, Col(), Row(), buttonIndex);
}

void TLxStringGrid::DropDownFooterButtonClick(TObject*, Integer buttonIndex) {
    if (OnDropDownFooterButtonClick) OnDropDownFooterButtonClick(this, Col(), Row(), buttonIndex);
}
