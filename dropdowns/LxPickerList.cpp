// LxPickerList.cpp - keyboard moves and type-ahead of a picker's item list.
#include "dropdowns/LxPickerList.h"

#include <algorithm>

#include "dropdowns/LxDropDown.h"
#include "dropdowns/LxDropDownForm.h"

TPickerList::TPickerList(TComponent* owner) : FTimer(new TTimer(owner)) {
    FTimer->SetEnabled(false);
    FTimer->SetInterval(500);
    FTimer->SetOnTimer(TNotifyEvent::Of<&TPickerList::TypeAheadExpired>(this));
}

void TPickerList::MoveTo(Integer target) {
    if (!List || target < 0 || target >= Count()) return;
    KeyboardSelecting = true;
    List->SetItemIndex(target);
    KeyboardSelecting = false;
}

void TPickerList::MoveBy(Integer delta) { MoveTo(Position() < 0 ? 0 : Position() + delta); }

void TPickerList::PageUp() {
    if (!List || List->VisibleItemCount() == 0) return;
    MoveTo(std::max(0, Position() - List->VisibleItemCount()));
}

void TPickerList::PageDown() {
    if (!List || List->VisibleItemCount() == 0) return;
    MoveTo(std::min(Count() - 1, Position() + List->VisibleItemCount()));
}

void TPickerList::Run(void (TLxCustomItemSelector::*move)()) {
    if (!List) return;
    KeyboardSelecting = true;
    (List->*move)();
    KeyboardSelecting = false;
}

void TPickerList::TypeAhead(Word key) {
    const bool character = key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
    if (!List || !character) return;
    FTypeAheadText += char(key);
    KeyboardSelecting = true;
    List->SelectByCaption(FTypeAheadText);
    KeyboardSelecting = false;
    FTimer->SetEnabled(false);
    FTimer->SetEnabled(true);
}

void TPickerList::TypeAheadExpired(TObject*) {
    FTimer->SetEnabled(false);
    FTypeAheadText.clear();
}

bool TPickerList::HandleKey(Word key,
                            bool droppedDown,
                            bool editorEnabled,
                            Integer columns,
                            const TListKeyRules& rules,
                            IPickerEntries& entries) {
    const Integer rowStep = rules.StepByColumns ? columns : 1;
    switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
            if (!List) return false;
            if (Count() != entries.EntryCount()) entries.PrepareList();
            if (key == VK_PRIOR)
                PageUp();
            else
                PageDown();
            return droppedDown;
        case VK_END:
        case VK_HOME: {
            const bool end = key == VK_END;
            if (droppedDown)
                Run(end ? &TLxCustomItemSelector::SelectLast : &TLxCustomItemSelector::SelectFirst);
            else if (!rules.HomeEndOnlyWithoutEditor || !editorEnabled)
                end ? entries.SelectLast() : entries.SelectFirst();
            return false;
        }
        case VK_LEFT:
        case VK_RIGHT:
            if (droppedDown && !editorEnabled)
                Run(key == VK_LEFT ? &TLxCustomItemSelector::SelectPrevious : &TLxCustomItemSelector::SelectNext);
            return droppedDown;
        case VK_UP:
        case VK_DOWN:
            if (droppedDown) {
                MoveBy(key == VK_UP ? -rowStep : rowStep);
                return true;
            }
            key == VK_UP ? entries.SelectPrevious() : entries.SelectNext();
            return false;
        default:
            if (GetKeyState(VK_CONTROL) >= 0) TypeAhead(key);
            return false;
    }
}

namespace {

// A window's own frame, from its styles: what surrounds its client area besides the scroll bars.
TSize WindowFrame(TWinControl* control) {
    if (!control->HandleAllocated()) return TSize{0, 0};
    RECT r{0, 0, 0, 0};
    const DWORD style = DWORD(GetWindowLongW(control->Handle(), GWL_STYLE)) & ~DWORD(WS_VSCROLL | WS_HSCROLL);
    AdjustWindowRectEx(&r, style, FALSE, DWORD(GetWindowLongW(control->Handle(), GWL_EXSTYLE)));
    return TSize{r.right - r.left, r.bottom - r.top};
}

}  // namespace

// The popup holds the list inside its border, the list holds its entries inside its own frame; a vertical bar
// is added only when the entries are taller than the room, so that no horizontal bar is needed beside it.
void SizeListPopup(TLxCustomDropDown* picker, TLxCustomItemSelector* list, TSize listSize) {
    TDropDownForm* popup = picker->PopupForm();
    const Integer border = 2 * picker->DropDownBorderWidth();
    const TSize frame = WindowFrame(list);
    const Integer frameX = frame.cx, frameY = frame.cy;
    list->SetAlign(alNone);
    list->SetBounds(list->Left(), list->Top(), picker->DropDownWidth() >= 1 ? list->Width() : listSize.cx + frameX + border,
                    picker->DropDownHeight() >= 1 ? list->Height() : listSize.cy + frameY);
    picker->TLxCustomDropDown::SizeDropDownForm();
    Integer room = popup->Height() - border - frameY;
    if (picker->DropDownHeader()->Visible()) room -= picker->DropDownHeader()->Height();
    if (picker->DropDownFooter()->Visible()) room -= picker->DropDownFooter()->Height();
    if (list->GetPanelSize().cy > room)
        popup->SetBounds(popup->Left(), popup->Top(), popup->Width() + GetSystemMetrics(SM_CXVSCROLL),
                         popup->Height());
}
