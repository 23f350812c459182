// MRUDropDownGx.cpp - filling, placing, closing and steering the MRU drop-down.
#include "dbgrid/editors/MRUDropDownGx.h"

#include <algorithm>

#include "platform/ui/ControlMessages.h"

TMRUDropDownGx::~TMRUDropDownGx() = default;

bool IsListNavigationKey(Word key, TShiftState shift) {
    const bool alt = shift & ShiftBit(ssAlt);
    const bool ctrl = shift & ShiftBit(ssCtrl);
    switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
            return !alt;
        case VK_HOME:
        case VK_END:
            return ctrl;
        default:
            return false;
    }
}

TShiftState KeyMessageShift(const TMessage& message) { return KeyDataToShiftState(message.LParam); }

void TMRUDropDownGx::Open(TMRUListGx* list, const String& text, const RECT& screenRect, Integer minWidth) {
    if (!FBox) {
        FBox = std::make_unique<TMRUListboxGx>(nullptr);
        FBox->SizeGrip()->OnHostResized = TNotifyEvent::Of<&TMRUDropDownGx::BoxResized>(this);
    }
    FList = list;
    FBox->Items()->Clear();
    list->CopyMatching(FBox->Items(), text);
    const Integer count = FBox->Items()->Count();
    if (count == 0) {
        list->CloseUp(false);
        return;
    }
    if (FOpen) {
        TPopupListboxGx::FitListboxToRows(FBox.get(), std::min(count, list->Rows()));
        ShowDropDownAt(FBox.get(), PlaceDropDownRect(screenRect, FBox.get(), 0));
        FBox->UpdateScrollBar();
        return;
    }
    FBox->SetColor(FEditor->Color());
    FBox->Font()->Assign(FEditor->Font());
    FBox->SetItemHeight(TPopupListboxGx::FontLineHeightOf(FEditor));
    FBox->SetItemIndex(-1);
    const Integer width = std::max<Integer>(screenRect.right - screenRect.left, minWidth);
    FBox->SetBounds(FBox->Left(), FBox->Top(), width, FBox->Height());
    TPopupListboxGx::FitListboxToRows(FBox.get(), std::min(count, list->Rows()));
    ShowDropDownAt(FBox.get(), PlaceDropDownRect(screenRect, FBox.get(), 0));
    FBox->SizeGrip()->ShowGrip(true);
    FBox->UpdateScrollBar();
    FOpen = true;
    FBox->SetResized(false);
}

bool TMRUDropDownGx::Close(bool accept, String& chosen) {
    if (!FOpen) return false;
    if (GetCapture()) ReleaseCapture();
    const bool hadFocus = FBox->Focused();
    HideDropDown(FBox.get());
    FOpen = false;
    if (hadFocus && FEditor->CanFocus()) FEditor->SetFocus();
    const Integer index = FBox->ItemIndex();
    if (!accept || index < 0) return false;
    chosen = FBox->Items()->Strings(index);
    return true;
}

void TMRUDropDownGx::BoxResized(TObject*) {
    FBox->SetResized(true);
    if (!FOpen || !FList) return;
    FList->SetRows(FBox->RowCount());
    FList->SetWidth(FBox->Width());
}

bool TMRUDropDownGx::RouteKey(const TMessage& message, bool& closeNow, bool& accept) {
    closeNow = false;
    if (!FOpen) return false;
    if (message.Msg == WM_CHAR && (message.WParam == VK_RETURN || message.WParam == VK_ESCAPE)) {
        closeNow = true;
        accept = message.WParam == VK_RETURN;
        return true;
    }
    if (message.Msg != WM_KEYDOWN && message.Msg != WM_SYSKEYDOWN) return false;
    const Word key = Word(message.WParam);
    if (key == VK_RETURN || key == VK_ESCAPE) return false;  // the character closes the list
    if (!IsListNavigationKey(key, KeyMessageShift(message))) return false;
    FBox->Perform(message.Msg, message.WParam, message.LParam);
    return true;
}

bool TMRUDropDownGx::Owns(HWND window) const {
    if (!FBox || !FBox->HandleAllocated() || !window) return false;
    return window == FBox->Handle() || IsChild(FBox->Handle(), window);
}
