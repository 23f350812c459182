// VirtualListBox.cpp - the items of a virtual list box, read through the list box's data requests.
#include "platform/ui/VirtualListBox.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/ListBox.h"

HX_CLASS_IMPL(TVirtualListItems)

void TVirtualListItems::SetCount(Integer count) {
    if (count < 0) throw EListError("List count out of bounds (" + std::to_string(count) + ")");
    FCount = count;
    if (FListBox->HandleAllocated() && FListBox->IsVirtual()) MoveToWindow();
}

void TVirtualListItems::MoveToWindow() { SendMessageW(FListBox->Handle(), LB_SETCOUNT, WPARAM(FCount), 0); }

String TVirtualListItems::Get(Integer index) const {
    CheckIndex(index, FCount);
    return FListBox->DoGetData(index);
}

TObject* TVirtualListItems::GetObject(Integer index) const {
    CheckIndex(index, FCount);
    return FListBox->DoGetDataObject(index);
}

Integer TVirtualListItems::IndexOf(const String& text) const { return FListBox->DoFindData(text); }

void TVirtualListItems::Refuse() { throw EListError("A virtual list box holds no items of its own"); }

void TVirtualListItems::Put(Integer, const String&) { Refuse(); }
void TVirtualListItems::PutObject(Integer, TObject*) { Refuse(); }
void TVirtualListItems::Insert(Integer, const String&) { Refuse(); }
void TVirtualListItems::Delete(Integer) { Refuse(); }
