// EditLink.cpp - the edit link: opening it on a cell (in place or in its own popup form), its key routing,
// the popup's loss of activation, and the grid's editor of edCustom cells that drives the grid's link.
#include "grid/edit/EditLink.h"

#include "grid/edit/GridCellEditor.h"
#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"

HX_CLASS_IMPL(TEditLink)

void TEditLink::Describe(TClassInfoBuilder& b) {
    using L = TEditLink;
    b.Property("EditStyle", &L::EditStyle, &L::EditStyle).Default(esInplace);
    b.Property("PopupWidth", &L::PopupWidth, &L::PopupWidth).Default(0);
    b.Property("PopupHeight", &L::PopupHeight, &L::PopupHeight).Default(0);
    b.Property("PopupLeft", &L::PopupLeft, &L::PopupLeft).Default(-1);
    b.Property("PopupTop", &L::PopupTop, &L::PopupTop).Default(-1);
    b.Property("AutoPopupWidth", &L::AutoPopupWidth, &L::AutoPopupWidth).Default(false);
    b.Property("WantKeyLeftRight", &L::WantKeyLeftRight, &L::WantKeyLeftRight).Default(false);
    b.Property("WantKeyUpDown", &L::WantKeyUpDown, &L::WantKeyUpDown).Default(false);
    b.Property("WantKeyHomeEnd", &L::WantKeyHomeEnd, &L::WantKeyHomeEnd).Default(false);
    b.Property("WantKeyPriorNext", &L::WantKeyPriorNext, &L::WantKeyPriorNext).Default(false);
    b.Property("WantKeyReturn", &L::WantKeyReturn, &L::WantKeyReturn).Default(false);
    b.Property("WantKeyEscape", &L::WantKeyEscape, &L::WantKeyEscape).Default(false);
    b.Property("Tag", &L::Tag, &L::Tag).Default(0);
}

TEditLink::~TEditLink() {
    if (FHookedControl) FHookedControl->WindowProc = FSavedWndProc;
}

void TEditLink::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FGrid) FGrid = nullptr;
    if (component == FHookedControl) FHookedControl = nullptr;
    if (component == FPopupForm) FPopupForm = nullptr;
}

// --- opening and closing

TWinControl* TEditLink::Open(TLxStringGrid* grid,
                             Integer realCol,
                             Integer row,
                             const RECT& cell,
                             TColor color,
                             TFont* font) {
    if (grid != FGrid) {
        if (FGrid) FGrid->RemoveFreeNotification(this);
        FGrid = grid;
        FGrid->FreeNotification(this);
    }
    FEditCol = realCol;
    FEditRow = row;
    grid->EditState().EditActive = true;
    if (EditStyle == esPopup) {
        OpenPopup(cell);
        CreateEditor(FPopupForm);
        SetBounds({0, 0, PopupWidth, PopupHeight});
    } else {
        CreateEditor(grid);
        SetBounds(cell);
    }
    SetVisible(true);
    SetCellInfo(color, font);
    ApplyProperties();
    grid->GetEditorProp(realCol, row, this);
    SetEditorValue(grid->GetEditText(grid->DisplColIndex(realCol), row));
    FShownValue = GetEditorValue();
    FShownRaw = grid->GetRawCell(realCol, row);
    ShowControl(true);
    return GetEditControl();
}

// The form is the link's own: two grids or two links never share a popup.
void TEditLink::OpenPopup(const RECT& cell) {
    if (AutoPopupWidth) PopupWidth = cell.right - cell.left;
    if (!FPopupForm) {
        FPopupForm = CreateNew<TForm>(this);
        FPopupForm->OnDeactivate = TNotifyEvent::Of<&TEditLink::PopupDeactivate>(this);
    }
    const bool atCell = PopupLeft == -1 || PopupTop == -1;
    const POINT at = atCell ? FGrid->ClientToScreen({cell.left, cell.top}) : POINT{PopupLeft, PopupTop};
    FPopupForm->SetBounds(at.x, at.y, 0, 0);
    FPopupForm->SetFormStyle(fsStayOnTop);
    FPopupForm->SetBorderStyle(bsNone);
    FPopupForm->Show();
    FPopupForm->SetWidth(PopupWidth);
    FPopupForm->SetHeight(PopupHeight);
}

void TEditLink::Close() {
    if (!FGrid) return;
    FGrid->HandEditedValue(CellValue());
    if (EditStyle != esPopup) SetVisible(false);
    HideControl();
    FGrid->EditState().EditActive = false;
}

void TEditLink::HideControl() {
    if (FHookedControl) {
        FHookedControl->WindowProc = FSavedWndProc;
        FHookedControl->RemoveFreeNotification(this);
        FHookedControl = nullptr;
    }
    TWinControl* control = GetEditControl();
    if (EditStyle == esInplace && control && control->HandleAllocated()) ShowWindow(control->Handle(), SW_HIDE);
}

// --- the base behaviour of the control operations

void TEditLink::ShowControl(bool show) {
    TWinControl* control = GetEditControl();
    if (!control || !FGrid) return;
    if (!show) {
        ForceGridFocus();
        return;
    }
    if (!control->Visible()) control->SetVisible(true);
    if (!control->Enabled()) control->SetEnabled(true);
    if (EditStyle == esInplace && !FHookedControl) {
        FSavedWndProc = control->WindowProc;
        control->WindowProc = TWndMethod::Of<&TEditLink::LinkControlWndProc>(this);
        FHookedControl = control;
        control->FreeNotification(this);
    }
    if (control->CanFocus()) control->SetFocus();
}

// With goTabs the control keeps Tab and the arrows from the dialog manager, so that FilterKey sees them.
void TEditLink::LinkControlWndProc(TMessage& message) {
    if (message.Msg == WM_GETDLGCODE && FGrid && FGrid->HasOption(goTabs)) {
        message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
        return;
    }
    FSavedWndProc(message);
}

void TEditLink::SetBounds(const RECT& rect) {
    TWinControl* control = GetEditControl();
    if (!control || !FGrid) return;
    const Integer line = FGrid->GridLineWidth();
    control->SetBounds(rect.left, rect.top, rect.right - rect.left - line, rect.bottom - rect.top - line);
}

void TEditLink::SetVisible(bool visible) {
    if (TWinControl* control = GetEditControl()) control->SetVisible(visible);
}

// --- keys

bool TEditLink::LeavesControl(Word key) const {
    switch (key) {
        case VK_TAB:
            return true;
        case VK_RETURN:
            return !WantKeyReturn;
        case VK_ESCAPE:
            return !WantKeyEscape;
        case VK_PRIOR:
        case VK_NEXT:
            return !WantKeyPriorNext;
        case VK_END:
            return !WantKeyHomeEnd;
        case VK_LEFT:
        case VK_RIGHT:
            return !WantKeyLeftRight;
        case VK_UP:
        case VK_DOWN:
            return !WantKeyUpDown;
        default:
            return false;  // Home among them: the control keeps it
    }
}

void TEditLink::ForceGridFocus() {
    if (!FGrid) return;
    FForcedExit = true;
    struct TEnd {
        bool& Flag;
        ~TEnd() { Flag = false; }
    } end{FForcedExit};
    if (FGrid->CanFocus()) FGrid->SetFocus();
}

void TEditLink::FilterKey(TObject*, Word& key, TShiftState shift) {
    if (!FGrid || !LeavesControl(key)) return;
    TLxStringGrid* grid = FGrid;
    auto& edit = grid->EditState();
    if (key == VK_ESCAPE) {
        SetEditorValue(FShownValue);
        grid->CancelEdit();
    }
    ForceGridFocus();
    grid->HideEditor();  // the class library's editor mode ends too: a move then writes nothing back
    grid->CommitEdit();
    if (key == VK_RETURN && edit.EntryValid) {
        grid->AdvanceEdit(grid->Col(), grid->Row(), false, true, !(shift & ShiftBit(ssShift)), false, true);
        key = 0;
        return;
    }
    if (!edit.EntryValid) {
        // The value was just rejected: the link opens again on the same cell.
        edit.EntryValid = true;
        grid->ShowInplaceEdit(grid->Col(), grid->Row());
        return;
    }
    if (key == VK_ESCAPE) {
        key = 0;
        return;
    }
    if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN)) {
        Word routed = key;
        grid->KeyDown(routed, shift);
    }
    if (TWinControl* control = GetEditControl()) control->SetEnabled(false);
    ForceGridFocus();
    if (key == VK_TAB && grid->HasOption(goTabs)) PostMessageW(grid->Handle(), WM_KEYDOWN, VK_F2, 0);
}

// --- the popup

void TEditLink::PopupDeactivate(TObject*) {
    if (!FGrid) return;
    if (TInplaceEdit* editor = FGrid->InplaceEditor()) editor->SetText(GetEditorValue());
    if (FForcedExit) {
        WriteValue();
        return;
    }
    ClosePopup();
}

// The activation leaves the popup while it closes: the grid does not take the focus it may be handed
// meanwhile for the start of a new edit. The suspension ends with the close.
void TEditLink::ClosePopup() {
    TLxStringGrid* grid = FGrid;
    grid->SetIgnoreSetFocus(true);
    struct TResume {
        TLxStringGrid* Grid;
        ~TResume() { Grid->SetIgnoreSetFocus(false); }
    } resume{grid};
    CommitValue();
    if (EditStyle != esPopup || !FPopupForm) return;
    ReleaseEditor();
    FPopupForm->Hide();
}

void TEditLink::CommitValue() {
    WriteValue();
    FGrid->CommitEdit();
    HideControl();
}

void TEditLink::WriteValue() { FGrid->HandEditedValue(CellValue()); }

// Left as it showed, the control hands back the cell's own text, which it may not have shown whole.
String TEditLink::CellValue() {
    const String value = GetEditorValue();
    return value == FShownValue ? FShownRaw : value;
}

// ---------------------------------------------------------------- the grid's edCustom editor

namespace {

class TGridLinkEditor : public TComponent, public TGridCellEditor {
public:
    explicit TGridLinkEditor(TComponent* owner) : TComponent(owner) {}
    TControl* Show(TLxStringGrid* grid,
                   TEditorType,
                   Integer realCol,
                   Integer row,
                   const RECT& cell,
                   TColor color,
                   TFont* font) override {
        TEditLink* link = grid->EditLink();
        return link ? link->Open(grid, realCol, row, cell, color, font) : nullptr;
    }
    void Hide(TLxStringGrid* grid, TEditorType, Integer, Integer) override {
        TEditLink* link = grid->EditLink();
        if (link && grid->EditState().EditActive) link->Close();
    }
    bool TakesPendingKey(TEditorType) const override { return true; }
    void ShowValue(TLxStringGrid* grid, TEditorType, const String& value) override {
        if (TEditLink* link = grid->EditLink()) link->SetEditorValue(value);
    }
};

}  // namespace

TGridCellEditor* MakeLinkCellEditor(TLxStringGrid* grid) { return new TGridLinkEditor(grid); }
