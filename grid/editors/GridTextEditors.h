// GridTextEditors.h - the editor controls of the grid's editor types that are no drop-downs nor combos: the
// spin editor, the edit with a button and its value-and-unit variant, the wide-text edit, memo and edit
// with a button, the check box and the push button. Each routes its own keys to the grid, writes and
// validates before a key leaves the cell, and keeps the editor open on a rejected value.
#pragma once

#include "celltext/editors/LSGEdit.h"
#include "celltext/editors/LsgUniControls.h"
#include "celltext/editors/lsgspin.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/editors/GridEditorCoupling.h"
#include "platform/ui/ButtonControls.h"

// The spin editor of the integer, float, time and date spin types. Page and jump keys step an integer or
// float value (End to the minimum, Home to the maximum); Up and Down leave the cell.
class TGridSpin : public TLsgSpinEdit, public TGridCellEditor {
    HX_CLASS(TGridSpin, TLsgSpinEdit)
public:
    explicit TGridSpin(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;
    void DoUpClick() override;
    void DoDownClick() override;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;
    void Change() override;
    void WndProc(TMessage& message) override;

private:
    // The value in the form the grid writes it into its cell.
    String CellValue();
    bool StepByKey(Word key);
    void SpinClick(bool up);
    void ReadValue(const String& text);
    void ReloadQuietly(const String& text);

    TGridEditorCoupling FCoupling;
    TCellDateReading FCellDate;
};

// The edit with a button of the plain, numeric and float types: the characters follow the type, the
// button's click runs the grid's ellipsis event, Left and Right at the text's edges can walk to the
// neighbouring cell, and typing completes from the grid's lookup items.
class TGridEditBtn : public TLsgEditBtn, public TGridCellEditor {
    HX_CLASS(TGridEditBtn, TLsgEditBtn)
public:
    explicit TGridEditBtn(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

    bool LookupActive = true;
    bool StopEditAfterClick = false;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;
    void Change() override;
    void DblClick() override;
    void WndProc(TMessage& message) override;

private:
    void ButtonClick(TObject*);
    // Whether a typed character passes the numeric or float rules; rejected ones may beep.
    bool AcceptsChar(char ch);
    void Paste();
    void CursorWalk(Word& key);
    void LookupComplete();
    void Reject(bool caretAtEnd);

    TGridEditorCoupling FCoupling;
    Integer FCaretAtKeyDown = 0;
};

// The value and its unit, written together.
class TGridUnitEditBtn : public TLsgUnitEditBtn, public TGridCellEditor {
    HX_CLASS(TGridUnitEditBtn, TLsgUnitEditBtn)
public:
    explicit TGridUnitEditBtn(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void DoExit() override;
    void WndProc(TMessage& message) override;

private:
    void ButtonClick(TObject*);
    void UnitChanged(TObject*, const String& newUnit);

    TGridEditorCoupling FCoupling;
};

// The wide-text editors: edit, memo (Enter types a line break; only Tab and Escape leave it) and edit with a
// button. They validate the wide text; the cell keeps it in the wide form.
template <class Base>
class TGridWideEditor : public Base, public TGridCellEditor {
public:
    explicit TGridWideEditor(TComponent* owner) : Base(owner), FCoupling(owner) {}
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

protected:
    virtual bool IsMemo() const { return false; }
    // The edit with a button shows the accepted text, as validation left it, after validating.
    virtual bool ReloadsAccepted() const { return false; }

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    void WndProc(TMessage& message) override;

    TGridEditorCoupling FCoupling;
};

class TGridUniEdit : public TGridWideEditor<TLsgUniEdit> {
    HX_CLASS(TGridUniEdit, TLsgUniEdit)
public:
    explicit TGridUniEdit(TComponent* owner) : TGridWideEditor(owner) {}
};

class TGridUniMemo : public TGridWideEditor<TLsgUniMemo> {
    HX_CLASS(TGridUniMemo, TLsgUniMemo)
public:
    explicit TGridUniMemo(TComponent* owner) : TGridWideEditor(owner) {}

protected:
    bool IsMemo() const override { return true; }
};

class TGridUniEditBtn : public TGridWideEditor<TLsgUniEditBtn> {
    HX_CLASS(TGridUniEditBtn, TLsgUniEditBtn)
public:
    explicit TGridUniEditBtn(TComponent* owner) : TGridWideEditor(owner) {}

protected:
    bool ReloadsAccepted() const override { return true; }
};

// The check box over a cell: a click or Space toggles it; Enter, the page keys and the arrows leave the cell.
class TGridCheckBox : public TCheckBox, public TGridCellEditor {
    HX_CLASS(TGridCheckBox, TCheckBox)
public:
    explicit TGridCheckBox(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return false; }
    // It hands nothing back to the cell, so nothing comes back to it.
    void ShowValue(TLxStringGrid*, TEditorType, const String&) override {}

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void DoExit() override;

private:
    TGridEditorCoupling FCoupling;
};

// The push button over a cell: a click runs the grid's ellipsis event on its caption and writes the result;
// the arrows and Escape go to the grid.
class TGridButton : public TButton, public TGridCellEditor {
    HX_CLASS(TGridButton, TButton)
public:
    explicit TGridButton(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }
    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return false; }
    // It hands nothing back to the cell, so nothing comes back to it.
    void ShowValue(TLxStringGrid*, TEditorType, const String&) override {}

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void DoExit() override;
    void WndProc(TMessage& message) override;

private:
    void RunEllipsis();
    // Gives the grid back the focus without ending the edit through the grid.
    void StepAside();

    TGridEditorCoupling FCoupling;
};
