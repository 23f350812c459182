// Collections.cpp - TCollection, TCollectionItem and TOwnedCollection.
#include "platform/rtl/Collections.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/TypInfo.h"

HX_CLASS_IMPL(TCollectionItem)
HX_CLASS_IMPL(TCollection)
HX_CLASS_IMPL(TOwnedCollection)

// An item built here is still only its base part, so its class cannot be checked yet; Add builds the
// whole item first.
TCollectionItem::TCollectionItem(TCollection* collection) {
    if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::BeforeDestruction() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == FCollection) return;
    if (collection) collection->CheckItemClass(this);
    if (FCollection) FCollection->RemoveItem(this);
    if (collection) collection->InsertItem(this);
}

Integer TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer index) {
    const Integer current = Index();
    if (current < 0 || current == index) return;
    auto& items = FCollection->FItems;
    index = std::clamp(index, 0, static_cast<Integer>(items.size()) - 1);
    items.erase(items.begin() + current);
    items.insert(items.begin() + index, this);
    Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

String TCollectionItem::GetNamePath() const {
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

void TCollectionItem::Changed(bool allItems) {
    if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TClass itemClass, TCollectionItemFactory factory) : FItemClass(itemClass), FFactory(factory) {}

TCollection::~TCollection() {
    FUpdateCount = 1;  // no notifications from a dying collection
    Clear();
}

TCollectionItem* TCollection::Add() {
    TCollectionItem* item = FFactory(nullptr);
    try {
        item->SetCollection(this);
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

TCollectionItem* TCollection::Insert(Integer index) {
    TCollectionItem* item = Add();
    item->SetIndex(index);
    return item;
}

void TCollection::Delete(Integer index) {
    TCollectionItem* item = Items(index);
    Notify(item, cnDeleting);
    FreeAndNil(item);
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty()) {
        TCollectionItem* item = FItems.back();
        FreeAndNil(item);
    }
    EndUpdate();
}

TCollectionItem* TCollection::Items(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError(LoadResFmt(SListIndexError, {index}));
    return FItems[index];
}

TCollectionItem* TCollection::FindItemID(Integer id) const {
    for (TCollectionItem* item : FItems)
        if (item->FID == id) return item;
    return nullptr;
}

void TCollection::EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
    Changed();
}

void TCollection::Changed() {
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::CheckItemClass(const TCollectionItem* item) const {
    if (!item->InheritsFrom(FItemClass)) throw EInvalidOperation(LoadResString(SInvalidItemClass));
}

void TCollection::InsertItem(TCollectionItem* item) {
    FItems.push_back(item);
    item->FCollection = this;
    item->FID = FNextID++;
    Notify(item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
    Notify(item, cnExtracting);
    FItems.erase(std::find(FItems.begin(), FItems.end(), item));
    item->FCollection = nullptr;
    Changed();
}

void TCollection::Assign(TPersistent* source) {
    auto* collection = dynamic_cast<TCollection*>(source);
    if (!collection) {
        TPersistent::Assign(source);
        return;
    }
    if (collection == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* item : collection->FItems)
            Add()->Assign(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

String TCollection::PropName() const {
    const TPersistent* owner = GetOwner();
    if (!owner) return "";
    for (const TPropInfo& prop : GetClassInfo(owner->ClassType()).Props)
        if (prop.Kind == tkClass && prop.GetObj(owner) == this) return prop.Name;
    return "";
}

String TCollection::GetNamePath() const {
    const TPersistent* owner = GetOwner();
    const String ownerPath = owner ? owner->GetNamePath() : String();
    const String prop = ownerPath.empty() ? String() : PropName();
    return prop.empty() ? ClassName() : ownerPath + "." + prop;
}
