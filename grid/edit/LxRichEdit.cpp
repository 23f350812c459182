// LxRichEdit.cpp - the rich-text cell editor.
#include "grid/edit/LxRichEdit.h"

#include "grid/io/RtfPlainText.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/Exceptions.h"

HX_CLASS_IMPL(TLxRichEdit)

TLxRichEdit::TLxRichEdit(TComponent* owner) : TRichEdit(owner), FCoupling(owner) {}

void TLxRichEdit::Describe(TClassInfoBuilder& b) {
    b.Property("ReqWidth", &TLxRichEdit::ReqWidth);
    b.Property("ReqHeight", &TLxRichEdit::ReqHeight);
}

TControl* TLxRichEdit::Show(TLxStringGrid* grid,
                            TEditorType,
                            Integer realCol,
                            Integer row,
                            const RECT& cell,
                            TColor color,
                            TFont*) {
    SetBorderStyle(bsNone);
    SetHideSelection(false);
    Lock();
    struct TUnlock {
        TLxRichEdit* Editor;
        ~TUnlock() { Editor->Unlock(); }
    } unlock{this};
    LoadCell(grid, realCol, row);
    Perform(EM_SETMODIFY, FALSE, 0);  // what the user changes from here on is written back
    TGridEditorCoupling::Place(this, cell, color);
    if (grid->Navigation()->EditSelectAll) SelectAll();
    RECT format{2, 2, cell.right - cell.left - 2, cell.bottom - cell.top - 2};
    Perform(EM_SETRECT, 0, reinterpret_cast<intptr_t>(&format));
    TGridEditorCoupling::FocusControl(this);
    return this;
}

// A document the library cannot take opens as its plain text, read-only: nothing done in the editor can write
// over the cell.
void TLxRichEdit::LoadCell(TLxStringGrid* grid, Integer realCol, Integer row) {
    SetReadOnly(false);
    try {
        grid->CellToRichEdit(realCol, row, this);
    } catch (const EReadError&) {
        SetText(RtfPlainText(grid->GetCells(realCol, row)));
        SetReadOnly(true);
    }
}

// The value handed back is the user's: it is written when the edit ends. One the library cannot take (a
// handler's correction) leaves the editor as it is.
void TLxRichEdit::ShowValue(TLxStringGrid* grid, TEditorType, const String& value) {
    Lock();
    struct TUnlock {
        TLxRichEdit* Editor;
        ~TUnlock() { Editor->Unlock(); }
    } unlock{this};
    try {
        grid->TextToRichEdit(value, this);
    } catch (const EReadError&) {
        return;
    }
    Perform(EM_SETMODIFY, TRUE, 0);
}

void TLxRichEdit::Hide(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row) {
    if (Perform(EM_GETMODIFY, 0, 0)) grid->HandEditedValue(grid->RichEditToText(this));
    SetEnabled(false);
    TControl::Hide();
}

void TLxRichEdit::RequestSize(const RECT& rect) {
    FReqWidth = rect.right - rect.left;
    FReqHeight = rect.bottom - rect.top;
    if (!InState(csDesigning) && !FLocked && Visible() && Grid()->SizeWhileTyping()->Height) GrowRow(FReqHeight);
    TRichEdit::RequestSize(rect);
}

void TLxRichEdit::SelectionChange() {
    TRichEdit::SelectionChange();
    if (Grid()->OnRichEditSelectionChange) Grid()->OnRichEditSelectionChange(Grid());
}

// The row grows to the text while the grown cell still fits in the grid.
void TLxRichEdit::GrowRow(Integer height) {
    TLxStringGrid* grid = Grid();
    const Integer row = grid->Row();
    const RECT cell = grid->CellRect(grid->Col(), row);
    if (grid->RowHeights(row) >= height + 5 || cell.top + height + 5 >= grid->Height()) return;
    SetHeight(height + 9);
    grid->SetRowHeights(row, height + 10);
    if (grid->OnEndRowSize) grid->OnEndRowSize(grid, row);
}

void TLxRichEdit::KeyDown(Word& key, TShiftState shift) {
    TLxStringGrid* grid = Grid();
    // Escape gives the edit up, as in every other editor of the grid: nothing is written back.
    if (key == VK_ESCAPE) {
        Perform(EM_SETMODIFY, FALSE, 0);
        grid->EditorNavigationKey(key, shift);
        key = 0;
        return;
    }
    TRichEdit::KeyDown(key, shift);
    if ((key != VK_UP && key != VK_DOWN) || grid->WordWrap() || grid->Multilinecells()) return;
    FCoupling.FocusGrid();
    grid->EditorKeyDown(key, shift);
}

// The edit ends when the focus goes to the grid; not while a popup editor hands the focus around.
void TLxRichEdit::WndProc(TMessage& message) {
    if (message.Msg == WM_KILLFOCUS && !Grid()->IgnoreSetFocus() && Grid()->HandleAllocated() &&
        reinterpret_cast<HWND>(message.WParam) == Grid()->Handle())
        Grid()->CommitEdit();
    TRichEdit::WndProc(message);
}
