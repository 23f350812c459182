// GridTransEdit.cpp - the editor of fixed cells and the grid's operations that open it and give it the
// focus back.
#include "grid/edit/GridTransEdit.h"

#include "grid/model/LxGrid.h"

HX_CLASS_IMPL(TGridTransEdit)

namespace {

// Posted by the grid to itself: a control that refuses to lose the focus cannot take it back while the
// focus change is still running.
constexpr UINT kRefocusTransEdit = WM_USER + 0x723;

}  // namespace

TGridTransEdit::TGridTransEdit(TComponent* owner)
    : TCustomEdit(owner), FGrid(dynamic_cast<TLxStringGrid*>(owner)) {}

void TGridTransEdit::Describe(TClassInfoBuilder& b) {
    b.Property("Col", &TGridTransEdit::Col, &TGridTransEdit::SetCol);
    b.Property("Row", &TGridTransEdit::Row, &TGridTransEdit::SetRow);
}

bool TGridTransEdit::CommitText() {
    if (!FGrid) {
        Hide();
        return true;
    }
    String value = Text();
    bool valid = true;
    if (FGrid->OnCellValidate) FGrid->OnCellValidate(FGrid, FCol, FRow, value, valid);
    if (!valid) {
        // The cell is brought into view; the current cell stays off the fixed cells.
        const Integer displayCol = FGrid->DisplColIndex(FCol);
        if (displayCol >= FGrid->FixedCols()) FGrid->GotoCol(displayCol);
        if (FRow >= FGrid->FixedRows()) FGrid->GotoRow(FRow);
        FGrid->PostTransEditRefocus();
        return false;
    }
    if (FGrid->OnEditingDone) FGrid->OnEditingDone(FGrid);
    FGrid->SetCells(FCol, FRow, value);
    Hide();
    return true;
}

void TGridTransEdit::Cancel() {
    FCancelling = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FCancelling};
    if (FGrid && FGrid->CanFocus()) FGrid->SetFocus();
    Hide();
}

void TGridTransEdit::DoExit() {
    TCustomEdit::DoExit();
    if (!FCancelling && Visible()) CommitText();
}

void TGridTransEdit::KeyPress(char& key) {
    if (key == '\r') key = 0;  // the edit ends when the focus leaves it
    if (key == '\x1b') {
        key = 0;
        Cancel();
        return;
    }
    TCustomEdit::KeyPress(key);
}

// ---------------------------------------------------------------- the grid's side

void TLxStringGrid::CreateTransEdit() {
    FTransEdit = new TGridTransEdit(this);
    FTransEdit->SetVisible(false);
    FTransEdit->SetBorderStyle(bsNone);
    FTransEdit->SetParent(this);
}

void TLxStringGrid::EditFixedCell(Integer col, Integer row) {
    if (!FTransEdit) return;
    if (FTransEdit->Visible() && !FTransEdit->CommitText()) return;
    bool canEdit = true;
    CanEditCell(col, row, canEdit);
    if (!canEdit) return;
    RECT r = MergedCellRect(col, row);
    InflateRect(&r, -1, -1);
    const Integer realCol = RealColIndex(col);
    FTransEdit->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    FTransEdit->SetText(GetCells(realCol, row));
    FTransEdit->SetCol(realCol);
    FTransEdit->SetRow(row);
    FTransEdit->Show();
    FTransEdit->BringToFront();
    if (FTransEdit->CanFocus()) FTransEdit->SetFocus();
}

void TLxStringGrid::PostTransEditRefocus() {
    if (HandleAllocated()) PostMessageW(Handle(), kRefocusTransEdit, 0, 0);
}

bool TLxStringGrid::TransEditRefocusMessage(const TMessage& message) {
    if (message.Msg != kRefocusTransEdit) return false;
    if (FTransEdit && FTransEdit->Visible() && FTransEdit->CanFocus()) FTransEdit->SetFocus();
    return true;
}
