// GridDropDownEditors.h - the drop-down editor controls of the grid's editor types: each is a drop-down
// control of the drop-down library coupled to the grid that owns it. Tab, Enter, Escape and the page and
// vertical keys are taken from the control and handed to the grid; Enter, Up and Down (and Tab when the
// grid validates Tab) write and validate the value first, and a rejected value keeps the editor open on its
// cell. The controls never write the cell while typing; Escape leaves the cell's text as it is, also where a
// control would show it reformatted (the calculator's precision).
#pragma once

#include "dropdowns/LxCalculatorDropdown.h"
#include "dropdowns/LxColorPickerDropDown.h"
#include "dropdowns/LxDetailDropDown.h"
#include "dropdowns/LxImagePickerDropDown.h"
#include "dropdowns/LxMemoDropDown.h"
#include "dropdowns/LxMultiColumnDropDown.h"
#include "dropdowns/LxTimePickerDropDown.h"
#include "dropdowns/LxTrackBarDropDown.h"
#include "grid/dropdown/LxCustomGridDropDown.h"
#include "grid/edit/GridCellEditor.h"
#include "platform/rtl/NumberParse.h"
#include "grid/editors/GridEditorCoupling.h"

// The routing and value transfer the drop-down editors share; the members fill in their value.
template <class Base>
class TGridDropDownEditor : public Base, public TGridCellEditor {
public:
    explicit TGridDropDownEditor(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }

    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

protected:
    // The value of the cell into the control, and the text the cell gets back.
    virtual void LoadValue(Integer realCol, Integer row, const String& editText) { this->SetText(editText); }
    virtual void StoreValue(Integer realCol, Integer row) { Grid()->HandEditedValue(CellValue()); }
    // The text the control writes into its cell: the value validation is given.
    virtual String CellValue() { return this->Text(); }
    // A value handed back in the form CellValue gives it (a refused one).
    virtual void LoadHandedBack(Integer realCol, Integer row, const String& value) { LoadValue(realCol, row, value); }
    // What stands for the value StoreValue would write; unchanged since the editor showed, nothing is stored.
    virtual String ShownValue() { return this->Text(); }
    virtual bool Routes(Word key, TShiftState shift) const;
    virtual bool ValidatesOn(Word key) const { return KeyIn(key, {VK_RETURN, VK_UP, VK_DOWN}); }
    virtual void BeforeValidate(Word key) {}
    virtual bool ClaimsEnterEscape() const { return true; }
    virtual bool PositionsCaret() const { return false; }
    // A selection is the user's while the control is shown on its cell; not while it loads the cell's value.
    bool Picking() const { return !FLoading && this->Visible() && Grid(); }

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void WndProc(TMessage& message) override;

private:
    // Loads text through loader as the user's value would be, not as a pick.
    using TLoader = void (TGridDropDownEditor::*)(Integer, Integer, const String&);
    void Load(Integer realCol, Integer row, const String& text, TLoader loader);
    void Reject(bool caretAtEnd);

    TGridEditorCoupling FCoupling;
    bool FCancelling = false;
    bool FLoading = false;
};

class TGridTrackbarDropDown : public TGridDropDownEditor<TLxTrackBarDropDown> {
    HX_CLASS(TGridTrackbarDropDown, TLxTrackBarDropDown)
public:
    explicit TGridTrackbarDropDown(TComponent* owner) : TGridDropDownEditor(owner) {}

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    bool PositionsCaret() const override { return true; }
};

class TGridMemoDropDown : public TGridDropDownEditor<TLxMemoDropDown> {
    HX_CLASS(TGridMemoDropDown, TLxMemoDropDown)
public:
    explicit TGridMemoDropDown(TComponent* owner) : TGridDropDownEditor(owner) {}

protected:
    void StoreValue(Integer realCol, Integer row) override;
    String ShownValue() override { return MemoText()->Text(); }
    bool ClaimsEnterEscape() const override { return false; }
    bool PositionsCaret() const override { return true; }
};

class TGridCalculatorDropDown : public TGridDropDownEditor<TLxCalculatorDropdown> {
    HX_CLASS(TGridCalculatorDropDown, TLxCalculatorDropdown)
public:
    explicit TGridCalculatorDropDown(TComponent* owner) : TGridDropDownEditor(owner) {}

protected:
    // Enter completes a pending calculation before the result is written.
    void BeforeValidate(Word key) override {
        if (key == VK_RETURN) DoCalc();
    }
    bool ClaimsEnterEscape() const override { return false; }
    bool PositionsCaret() const override { return true; }
};

class TGridTimepickerDropDown : public TGridDropDownEditor<TLxTimePickerDropDown> {
    HX_CLASS(TGridTimepickerDropDown, TLxTimePickerDropDown)
public:
    explicit TGridTimepickerDropDown(TComponent* owner);

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    bool ClaimsEnterEscape() const override { return false; }
};

class TGridGridDropDown : public TGridDropDownEditor<TLxMultiColumnDropDown> {
    HX_CLASS(TGridGridDropDown, TLxMultiColumnDropDown)
public:
    explicit TGridGridDropDown(TComponent* owner) : TGridDropDownEditor(owner) {}

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    bool ClaimsEnterEscape() const override { return false; }
};

class TGridDetailPickerDropDown : public TGridDropDownEditor<TLxDetailDropDown> {
    HX_CLASS(TGridDetailPickerDropDown, TLxDetailDropDown)
public:
    explicit TGridDetailPickerDropDown(TComponent* owner) : TGridDropDownEditor(owner) {}

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    bool ClaimsEnterEscape() const override { return false; }
};

// Only Tab, Enter and Escape leave it while the colours show; Home leaves it when they do not. The colour's
// text goes back as the cell text and, once accepted, the colour as the cell's brush colour (the shape
// colour of a shape cell).
class TGridColorDropDown : public TGridDropDownEditor<TLxColorPickerDropDown> {
    HX_CLASS(TGridColorDropDown, TLxColorPickerDropDown)
public:
    // It offers the 16 named colours; a colour picked is told to the grid's ColorSelect.
    explicit TGridColorDropDown(TComponent* owner);

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    void StoreValue(Integer realCol, Integer row) override;
    String ShownValue() override { return IntToStr(SelectedColor()); }
    String CellValue() override;
    void LoadHandedBack(Integer realCol, Integer row, const String& value) override;
    bool Routes(Word key, TShiftState shift) const override;
    bool ValidatesOn(Word key) const override { return key == VK_RETURN; }

private:
    void Picked(TObject* sender);
};

// Picks the image of an image-list or data-image cell from the grid's images; an image-list cell takes the
// index once the cell's value is accepted.
class TGridImageDropDown : public TGridDropDownEditor<TLxImagePickerDropDown> {
    HX_CLASS(TGridImageDropDown, TLxImagePickerDropDown)
public:
    // An image picked is told to the grid's ImageSelect.
    explicit TGridImageDropDown(TComponent* owner);

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    void StoreValue(Integer realCol, Integer row) override;
    String ShownValue() override { return IntToStr(GetSelectedImageIndex()); }
    // A data-image cell holds the image's index as its text; an image-list cell keeps its text.
    String CellValue() override;
    void LoadHandedBack(Integer realCol, Integer row, const String& value) override;
    bool ClaimsEnterEscape() const override { return false; }

private:
    void Picked(TObject* sender);
    void ShowCaption();
};

// The drop-down whose list is a string grid; the grid makes it the first time a cell needs it.
class TGridLxGridDropDown : public TGridDropDownEditor<TCustomLxGridDropDown> {
    HX_CLASS(TGridLxGridDropDown, TCustomLxGridDropDown)
public:
    explicit TGridLxGridDropDown(TComponent* owner) : TGridDropDownEditor(owner) {}

protected:
    void LoadValue(Integer realCol, Integer row, const String& editText) override;
    bool ClaimsEnterEscape() const override { return false; }
};
