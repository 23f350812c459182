// WndSkinStore.cpp - the skin store component, its collection and items, and the items' "DataStream".
#include "skin/archive/WndSkinStore.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

HX_CLASS_IMPL_DESCRIBED(TSkinCollectionItem)
HX_CLASS_IMPL(TSkinCollection)
HX_COMPONENT_IMPL(TSkinStore)

// The item joins its collection only once it is whole, so the collection may name it.
TSkinCollectionItem::TSkinCollectionItem(TCollection* collection)
    : TCollectionItem(nullptr), FData(std::make_unique<TMemoryStream>()) {
    SetCollection(collection);
}

TSkinCollectionItem::~TSkinCollectionItem() = default;

void TSkinCollectionItem::Describe(TClassInfoBuilder& b) {
    b.Property("Name", &TSkinCollectionItem::Name, &TSkinCollectionItem::SetName);
    b.Property("SkinData", &TSkinCollectionItem::SkinData, &TSkinCollectionItem::SetSkinData).Stored(false);
    b.Property("DataSize", &TSkinCollectionItem::DataSize);
}

void TSkinCollectionItem::Assign(TPersistent* source) {
    if (!source || !source->Is<TSkinCollectionItem>()) return inherited::Assign(source);
    if (source == this) return;
    auto* item = static_cast<TSkinCollectionItem*>(source);
    SetName(item->FName);
    const Int64 position = item->FData->Position();
    FData->LoadFromStream(item->FData.get());
    item->FData->SetPosition(position);
}

void TSkinCollectionItem::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    // Written even when empty, so that reading a store restores every item's data as it was.
    filer->DefineBinaryProperty(
        "DataStream", [this](TStream* stream) { FData->LoadFromStream(stream); },
        [this](TStream* stream) { FData->SaveToStream(stream); }, true);
}

void TSkinCollectionItem::SetName(const String& value) {
    if (value == FName) return;
    if (NameUsedByOther(value)) throw Exception(LoadResFmt(SSkinNameUsed, {value}));
    FName = value;
    FNamed = true;
}

Integer TSkinCollectionItem::DataSize() const { return Integer(FData->Size()); }

void TSkinCollectionItem::NameAfterID() {
    if (FNamed) return;
    FNamed = true;
    // A renamed item may already hold "SkinItem<ID>"; the next free number keeps names unique, since a
    // store with two equal names could not be read back.
    for (Integer n = ID();; ++n) {
        FName = "SkinItem" + IntToStr(n);
        if (!NameUsedByOther(FName)) return;
    }
}

bool TSkinCollectionItem::NameUsedByOther(const String& name) const {
    const TCollection* collection = Collection();
    for (Integer i = 0; collection && i < collection->Count(); ++i) {
        const auto* item = dynamic_cast<const TSkinCollectionItem*>(collection->Items(i));
        if (item && item != this && item->FName == name) return true;
    }
    return false;
}

TSkinCollection::TSkinCollection(TPersistent* owner)
    : TOwnedCollection(owner, TSkinCollectionItem::StaticClass(), &NewCollectionItem<TSkinCollectionItem>) {}

void TSkinCollection::Notify(TCollectionItem* item, TCollectionNotification action) {
    inherited::Notify(item, action);
    if (action == cnAdded) static_cast<TSkinCollectionItem*>(item)->NameAfterID();
}

TSkinStore::TSkinStore(TComponent* owner) : TComponent(owner), FStore(std::make_unique<TSkinCollection>(this)) {}

TSkinStore::~TSkinStore() = default;

void TSkinStore::Describe(TClassInfoBuilder& b) { b.Property("Store", &TSkinStore::Store, &TSkinStore::SetStore); }

void TSkinStore::SetStore(TSkinCollection* value) {
    if (value) FStore->Assign(value);
}

void StartSkinStore() { RegisterClass(TSkinStore::StaticClass()); }

void FinishSkinStore() { UnRegisterClass(TSkinStore::StaticClass()); }
