// LxPickerList.cpp - keyboard moves and type-ahead of a picker's item list.
#include "dropdowns/LxPickerList.h"

#include <algorithm>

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
