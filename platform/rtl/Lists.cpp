// Lists.cpp - TList and TObjectList.
#include "platform/rtl/Lists.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"

HX_CLASS_IMPL(TList)
HX_CLASS_IMPL(TObjectList)

namespace {

[[noreturn]] void ListError(const TResourceString& message, Integer value) {
    throw EListError(LoadResFmt(message, {value}));
}

}  // namespace

// Clear is virtual, but by now a descendant's part is gone: only this class's clearing runs here.
TList::~TList() { TList::Clear(); }

void TList::CheckIndex(Integer index, Integer limit) const {
    if (index < 0 || index >= limit) ListError(SListIndexError, index);
}

void TList::SetCount(Integer count) {
    if (count < 0) ListError(SListCountError, count);
    while (Count() > count)
        Delete(Count() - 1);
    FItems.resize(count, nullptr);
}

void TList::SetCapacity(Integer capacity) {
    if (capacity < Count()) ListError(SListCapacityError, capacity);
    if (capacity > Capacity())
        FItems.reserve(capacity);
    else
        FItems.shrink_to_fit();
}

void* TList::Items(Integer index) const {
    CheckIndex(index, Count());
    return FItems[index];
}

void TList::SetItems(Integer index, void* item) {
    CheckIndex(index, Count());
    void* old = FItems[index];
    if (old == item) return;
    FItems[index] = item;
    if (old) Notify(old, lnDeleted);
    if (item) Notify(item, lnAdded);
}

Integer TList::Add(void* item) {
    FItems.push_back(item);
    if (item) Notify(item, lnAdded);
    return Count() - 1;
}

void TList::Insert(Integer index, void* item) {
    CheckIndex(index, Count() + 1);
    FItems.insert(FItems.begin() + index, item);
    if (item) Notify(item, lnAdded);
}

void TList::Delete(Integer index) {
    CheckIndex(index, Count());
    void* item = FItems[index];
    FItems.erase(FItems.begin() + index);
    if (item) Notify(item, lnDeleted);
}

Integer TList::Remove(void* item) {
    const Integer index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* item) {
    const Integer index = IndexOf(item);
    if (index < 0) return nullptr;
    FItems.erase(FItems.begin() + index);
    if (item) Notify(item, lnExtracted);
    return item;
}

Integer TList::IndexOf(const void* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

void TList::Exchange(Integer index1, Integer index2) {
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    std::swap(FItems[index1], FItems[index2]);
}

void TList::Move(Integer curIndex, Integer newIndex) {
    if (curIndex == newIndex) return;
    CheckIndex(newIndex, Count());
    void* item = Items(curIndex);
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, item);
}

void TList::Clear() {
    SetCount(0);
    FItems.shrink_to_fit();
}

void TList::Sort(TListSortCompare compare) {
    // A stable merge sort stays in bounds even when compare is inconsistent.
    std::stable_sort(FItems.begin(), FItems.end(), [compare](void* a, void* b) { return compare(a, b) < 0; });
}

void TList::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }

TObjectList::~TObjectList() { TObjectList::Clear(); }

void TObjectList::Notify(void* item, TListNotification action) {
    if (!FOwnsObjects || action != lnDeleted) return;
    TObject* object = static_cast<TObject*>(item);
    FreeAndNil(object);
}
