// LxRichEdit.h - TLxRichEdit, the grid's editor of edRichEdit cells: it loads the cell as rich text (one the
// rich-edit library cannot take as its plain text, read-only), grows the row while typing
// (SizeWhileTyping.Height), leaves a single-line cell with Up and Down, and commits when the focus goes to the
// grid.
#pragma once

#include "grid/edit/GridCellEditor.h"
#include "grid/editors/GridEditorCoupling.h"
#include "platform/ui/RichEdit.h"

class TLxRichEdit : public TRichEdit, public TGridCellEditor {
    HX_CLASS(TLxRichEdit, TRichEdit)
public:
    // Raises EInvalidCast when owner is not a string grid.
    explicit TLxRichEdit(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    TLxStringGrid* Grid() const { return FCoupling.Grid(); }

    // The size the text last asked for.
    Integer ReqWidth() const { return FReqWidth; }
    Integer ReqHeight() const { return FReqHeight; }
    // While locked the row does not follow the text (the grid fills the editor).
    void Lock() { FLocked = true; }
    void Unlock() { FLocked = false; }

    TControl* Show(TLxStringGrid* grid,
                   TEditorType type,
                   Integer realCol,
                   Integer row,
                   const RECT& cell,
                   TColor color,
                   TFont* font) override;
    void Hide(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row) override;
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType type, const String& value) override;

protected:
    void RequestSize(const RECT& rect) override;
    void SelectionChange() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void WndProc(TMessage& message) override;

private:
    void LoadCell(TLxStringGrid* grid, Integer realCol, Integer row);
    void GrowRow(Integer height);

    TGridEditorCoupling FCoupling;
    Integer FReqWidth = 0, FReqHeight = 0;
    bool FLocked = false;
};
