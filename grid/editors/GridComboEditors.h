// GridComboEditors.h - the combo box editors of the grid's editor types: TGridCombo (8-bit text, edit or
// list style) and TGridUniCombo (wide text). Tab, Enter, Escape and the keys the combo cannot use leave
// the cell through the grid; the list style gives Left and Right to the grid too. Typing completes from the
// items (TGridCombo also from the grid's lookup items), the wheel steps through the items, and item changes
// are reported through the grid's combo events.
#pragma once

#include "celltext/editors/LsgUniControls.h"
#include "celltext/editors/lsgcombo.h"
#include "grid/edit/GridCellEditor.h"
#include "grid/editors/GridEditorCoupling.h"

class TGridCombo : public TLSGComboBox, public TGridCellEditor {
    HX_CLASS(TGridCombo, TLSGComboBox)
public:
    explicit TGridCombo(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }

    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;
    // Widens the list to its widest item.
    void AdjustDropWidth();

    bool LookupActive = true;
    TNotifyEvent OnReturnKey;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void WndProc(TMessage& message) override;

private:
    bool ListStyle() const { return Style() == csDropDownList; }
    bool Routes(Word key) const;
    void SelectCellItem();
    void LookupComplete();
    void ReportItem();

    TGridEditorCoupling FCoupling;
};

class TGridUniCombo : public TLSGUniComboBox, public TGridCellEditor {
    HX_CLASS(TGridUniCombo, TLSGUniComboBox)
public:
    explicit TGridUniCombo(TComponent* owner);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }

    TControl* Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                   TColor color, TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return false; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

    bool LookupActive = true;
    TNotifyEvent OnReturnKey;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void WndProc(TMessage& message) override;

private:
    void LookupComplete();
    void ReportItem();

    TGridEditorCoupling FCoupling;
};
