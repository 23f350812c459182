// GridDropDownEditors.cpp - the drop-down editor controls: key routing, the grid's events and the value
// each member loads from its cell and writes back.
#include "grid/editors/GridDropDownEditors.h"

#include "grid/model/DodAdu.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

template <class Base>
TGridDropDownEditor<Base>::TGridDropDownEditor(TComponent* owner) : Base(owner), FCoupling(owner) {}

// --- showing and hiding on a cell

template <class Base>
TControl* TGridDropDownEditor<Base>::Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row,
                                          const RECT& cell, TColor color, TFont* font) {
    this->SetAppearanceStyle(grid->LastPreset());
    this->OnDropDownHeaderButtonClick = TDropDownButtonItemClick::Of<&TLxStringGrid::DropDownHeaderButtonClick>(grid);
    this->OnDropDownFooterButtonClick = TDropDownButtonItemClick::Of<&TLxStringGrid::DropDownFooterButtonClick>(grid);
    this->SetParent(grid);
    this->SetBounds(cell.left, cell.top, 0, 0);
    this->SetBorderStyle(bsNone);
    Load(realCol, row, grid->CellEditText(realCol, row), &TGridDropDownEditor::LoadValue);
    TGridEditorCoupling::Place(this, cell, color);
    grid->GetEditorProp(realCol, row, this);
    TGridEditorCoupling::FocusControl(this);
    FCoupling.NoteShown(ShownValue(), CellValue());
    if (grid->MouseActions()->DirectComboDrop) this->OpenDropDown();
    return this;
}

template <class Base>
void TGridDropDownEditor<Base>::Load(Integer realCol, Integer row, const String& text, TLoader loader) {
    FLoading = true;
    struct TLoaded {
        bool& Flag;
        ~TLoaded() { Flag = false; }
    } loaded{FLoading};
    (this->*loader)(realCol, row, text);
}

template <class Base>
void TGridDropDownEditor<Base>::ShowValue(TLxStringGrid* grid, TEditorType, const String& value) {
    Load(grid->RealCurrentCol(), grid->CurrentRow(), value, &TGridDropDownEditor::LoadHandedBack);
    this->Invalidate();
}

template <class Base>
void TGridDropDownEditor<Base>::Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) {
    if (!grid->EditState().EditActive) return;
    if (this->DroppedDown()) this->CloseDropDown(false);
    if (!FCancelling && FCoupling.Changed(ShownValue())) StoreValue(realCol, row);
    this->SetEnabled(false);
    this->TControl::Hide();
}

// --- keys

template <class Base>
bool TGridDropDownEditor<Base>::Routes(Word key, TShiftState shift) const {
    if ((shift & ShiftBit(ssAlt)) && (key == VK_DOWN || key == VK_UP)) return false;  // opens or closes
    return KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN});
}

// The grid showed the refused value; a key other than Tab selects it for retyping.
template <class Base>
void TGridDropDownEditor<Base>::Reject(bool caretAtEnd) {
    if (caretAtEnd) {
        this->SetSelStart(Integer(this->Text().size()));
        this->SetSelLength(0);
    } else {
        this->SelectAll();
    }
    this->Invalidate();
}

template <class Base>
void TGridDropDownEditor<Base>::KeyDown(Word& key, TShiftState shift) {
    if (!Routes(key, shift)) {
        Base::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = Grid();
    if (key == VK_ESCAPE) {
        if (this->DroppedDown()) this->CloseDropDown(true);
        this->SetText(grid->GetCurrentCellRaw());
        FCancelling = true;
        grid->CancelEdit();
        FCancelling = false;
        FCoupling.FocusGrid();
        return;
    }
    if (ValidatesOn(key)) {
        BeforeValidate(key);
        const String typed = CellValue();
        if (!FCoupling.WriteAndValidate(typed)) {
            Reject(false);
            key = 0;
            return;
        }
        // What validation left in the cell, unless the editor still shows the cell as it opened: the cell may
        // hold what the control cannot show. A control whose value is no text of its own shows what it chose.
        if (FCoupling.TextChanged(typed) && typed == this->Text()) this->SetText(grid->GetCurrentCellRaw());
    }
    if (key == VK_TAB && grid->TabValidates()) {
        if (!FCoupling.WriteAndValidate(CellValue())) {
            Reject(true);
            key = 0;
            return;
        }
        if (FCoupling.GoTabs()) {
            FCoupling.TabLeave(shift);
            return;
        }
        PostMessageW(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (this->DroppedDown()) {
        grid->CommitEdit();
        if (key == VK_LEFT || key == VK_RIGHT) grid->EditorKeyDown(key, shift);
        if (KeyIn(key, {VK_PRIOR, VK_NEXT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) key = 0;
    } else if (key == VK_END) {
        Base::KeyDown(key, shift);
        return;
    }
    grid->EditorNavigationKey(key, shift);
    FCoupling.ReopenAfterAdvance();
    key = 0;
    Base::KeyDown(key, shift);
}

template <class Base>
void TGridDropDownEditor<Base>::KeyPress(char& key) {
    TLxStringGrid* grid = Grid();
    if (grid->OnKeyPress) grid->OnKeyPress(this, key);
    if (key == '\x1b' || key == '\r' || key == '\t') key = 0;
    Base::KeyPress(key);
}

template <class Base>
void TGridDropDownEditor<Base>::WndProc(TMessage& message) {
    Base::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, ClaimsEnterEscape(), TGridEditorCoupling::tcGrid);
}

// --- focus and change

template <class Base>
void TGridDropDownEditor<Base>::DoEnter() {
    Base::DoEnter();
    if (PositionsCaret() && this->HandleAllocated()) FCoupling.TakeCaretRequest(this, this->Handle());
}

template <class Base>
void TGridDropDownEditor<Base>::DoExit() {
    Grid()->CommitEdit();
    Base::DoExit();
}

template <class Base>
void TGridDropDownEditor<Base>::Change() {
    Base::Change();
    TLxStringGrid* grid = Grid();
    grid->EditorCanModify();
    if (grid->OnEditChange) grid->OnEditChange(grid, grid->CurrentCol(), grid->CurrentRow(), this->Text());
}

template class TGridDropDownEditor<TLxTrackBarDropDown>;
template class TGridDropDownEditor<TLxMemoDropDown>;
template class TGridDropDownEditor<TLxCalculatorDropdown>;
template class TGridDropDownEditor<TLxTimePickerDropDown>;
template class TGridDropDownEditor<TLxMultiColumnDropDown>;
template class TGridDropDownEditor<TLxDetailDropDown>;
template class TGridDropDownEditor<TLxColorPickerDropDown>;
template class TGridDropDownEditor<TLxImagePickerDropDown>;
template class TGridDropDownEditor<TCustomLxGridDropDown>;

// --- the members

HX_CLASS_IMPL(TGridTrackbarDropDown)
HX_CLASS_IMPL(TGridMemoDropDown)
HX_CLASS_IMPL(TGridCalculatorDropDown)
HX_CLASS_IMPL(TGridTimepickerDropDown)
HX_CLASS_IMPL(TGridGridDropDown)
HX_CLASS_IMPL(TGridDetailPickerDropDown)
HX_CLASS_IMPL(TGridColorDropDown)
HX_CLASS_IMPL(TGridImageDropDown)
HX_CLASS_IMPL(TGridLxGridDropDown)

// The leading integer of a text, as a lenient number read does: 0 when there is none.
static Integer LeadingInteger(const String& text) {
    Integer value = 0;
    TryStrToInt(Trim(text), value);
    return value;
}

void TGridTrackbarDropDown::LoadValue(Integer, Integer, const String& editText) { SetPosition(LeadingInteger(editText)); }

// The lines without the break after the last one, so that each edit does not add one.
void TGridMemoDropDown::StoreValue(Integer realCol, Integer row) {
    String text = MemoText()->Text();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    Grid()->HandEditedValue(text);
}

TGridTimepickerDropDown::TGridTimepickerDropDown(TComponent* owner) : TGridDropDownEditor(owner) {
    // The grid paints the cell; a highlighted text would hide the caret's place in a read-only edit.
    SetPaintFocusHighlight(false);
}

void TGridTimepickerDropDown::LoadValue(Integer, Integer, const String& editText) {
    SetEditorEnabled(true);
    SetText(editText);
}

void TGridGridDropDown::LoadValue(Integer, Integer, const String& editText) {
    SetEditorEnabled(true);
    Integer found = editText.empty() && Items()->Count() > 0 ? 0 : -1;
    for (Integer i = 0; found < 0 && i < Items()->Count(); ++i)
        if (Items()->Items(i)->ColumnText(LookupColumn) == editText) found = i;
    SetItemIndex(found);
    SetText(editText);
}

void TGridDetailPickerDropDown::LoadValue(Integer, Integer, const String& editText) {
    SetEditorEnabled(true);
    SetText(editText);
    const Integer found = Items()->IndexOfCaption(editText);
    if (found >= 0) SetItemIndex(found);
}

TGridColorDropDown::TGridColorDropDown(TComponent* owner) : TGridDropDownEditor(owner) {
    AddDefaultColors();
    OnSelect = TNotifyEvent::Of<&TGridColorDropDown::Picked>(this);
}

void TGridColorDropDown::Picked(TObject*) {
    if (Picking()) Grid()->ColorSelect(this);
}

bool TGridColorDropDown::Routes(Word key, TShiftState shift) const {
    if (DroppedDown()) return KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE});
    return key == VK_HOME || TGridDropDownEditor::Routes(key, shift);
}

void TGridColorDropDown::LoadValue(Integer realCol, Integer row, const String&) {
    TLxStringGrid* grid = Grid();
    if (grid->GetCellType(realCol, row) == ctShape) {
        SetSelectedColor(grid->GetShapeColor(realCol, row));
        return;
    }
    const TCellProperties* props = grid->FindCellProperties(realCol, row);
    SetSelectedColor(props ? props->BrushColor() : clNone);
}

String TGridColorDropDown::CellValue() {
    String text;
    GetColorText(text);
    return text;
}

// The colour offered whose text the value is; none such leaves the colour shown.
void TGridColorDropDown::LoadHandedBack(Integer, Integer, const String& value) {
    if (CellValue() == value) return;
    const TColor shown = SelectedColor();
    for (Integer i = 0; i < Colors()->Count(); ++i) {
        SetSelectedColor(Colors()->Items(i)->Color());
        if (CellValue() == value) return;
    }
    SetSelectedColor(shown);
}

void TGridColorDropDown::StoreValue(Integer realCol, Integer row) {
    TLxStringGrid* grid = Grid();
    TColor color = SelectedColor();
    String value = CellValue();
    if (grid->OnColorSelected) grid->OnColorSelected(grid, realCol, row, color, value);
    grid->HandEditedValue(value);
    grid->ApplyWhenAccepted([grid, color](Integer realCol, Integer row) {
        if (grid->GetCellType(realCol, row) == ctShape)
            grid->SetShapeColor(realCol, row, color);
        else
            grid->CellProperties(realCol, row)->SetBrushColor(color);
        grid->RepaintCell(grid->DisplColIndex(realCol), row);
    });
}

TGridImageDropDown::TGridImageDropDown(TComponent* owner) : TGridDropDownEditor(owner) {
    OnSelect = TNotifyEvent::Of<&TGridImageDropDown::Picked>(this);
}

void TGridImageDropDown::Picked(TObject*) {
    if (Picking()) Grid()->ImageSelect(this);
}

void TGridImageDropDown::LoadValue(Integer realCol, Integer row, const String&) {
    TLxStringGrid* grid = Grid();
    const TCellType type = grid->GetCellType(realCol, row);
    if (type == ctImageList || type == ctDataImage) {
        SetImages(grid->GridImages());
        if (Items()->Count() == 0) AddAllImages();
        Integer index = -1;
        if (type == ctImageList)
            grid->GetCellImageIndex(realCol, row, index);
        else
            index = grid->GetInteger(realCol, row);  // raises for a text that is no whole number
        SelectByImageIndex(index);
    }
    ShowCaption();
}

// Only a data-image cell's value is an index; an image-list cell keeps its text and nothing comes back.
void TGridImageDropDown::LoadHandedBack(Integer realCol, Integer row, const String& value) {
    if (Grid()->GetCellType(realCol, row) != ctDataImage) return;
    SelectByImageIndex(LeadingInteger(value));
    ShowCaption();
}

void TGridImageDropDown::ShowCaption() {
    SetText(ItemIndex() >= 0 ? static_cast<TPickerItem*>(Items()->Items(ItemIndex()))->Caption() : String());
}

String TGridImageDropDown::CellValue() {
    TLxStringGrid* grid = Grid();
    if (grid->GetCellType(grid->RealCurrentCol(), grid->CurrentRow()) == ctDataImage) return IntToStr(GetSelectedImageIndex());
    return grid->GetCurrentCellRaw();
}

void TGridImageDropDown::StoreValue(Integer realCol, Integer row) {
    TLxStringGrid* grid = Grid();
    Integer index = GetSelectedImageIndex();
    if (grid->OnImageSelected) grid->OnImageSelected(grid, realCol, row, index);
    const TCellType type = grid->GetCellType(realCol, row);
    if (type == ctImageList)
        grid->ApplyWhenAccepted([grid, index](Integer realCol, Integer row) { grid->SetCellImageIndex(realCol, row, index); });
    else if (type == ctDataImage)
        grid->HandEditedValue(IntToStr(index));
}

void TGridLxGridDropDown::LoadValue(Integer, Integer, const String& editText) {
    SetEditorEnabled(true);
    GetGrid()->SetFixedRowAlways(true);
    Refresh();
    SetText(editText);
}
