// GridTransEdit.h - TGridTransEdit, the borderless edit that edits a fixed cell in place. The value is
// validated (OnCellValidate) and written when the edit loses the focus; a refused value keeps the edit
// open on its cell with the focus. Enter does not end the edit; Escape leaves it without writing.
#pragma once

#include "platform/ui/Edit.h"

class TLxStringGrid;

class TGridTransEdit : public TCustomEdit {
    HX_CLASS(TGridTransEdit, TCustomEdit)
public:
    // An owner that is no string grid leaves the edit without a grid: it then accepts every text.
    explicit TGridTransEdit(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    // The fixed cell being edited (real column).
    Integer Col() const { return FCol; }
    void SetCol(Integer value) { FCol = value; }
    Integer Row() const { return FRow; }
    void SetRow(Integer value) { FRow = value; }

    // Validates the text and writes it to the cell, then hides; false when OnCellValidate refused it.
    bool CommitText();
    // Hides without writing; the grid takes the focus.
    void Cancel();

protected:
    void DoExit() override;
    void KeyPress(char& key) override;

private:
    TLxStringGrid* FGrid;
    Integer FCol = 0;
    Integer FRow = 0;
    bool FCancelling = false;  // the focus leaves through Cancel: nothing is committed
};
