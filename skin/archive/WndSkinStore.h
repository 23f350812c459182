// WndSkinStore.h - the skin store: a non-visual component that carries packed skin archives in a form's
// stored properties, one per item of its Store collection, each streamed as the binary property
// "DataStream". Opening an archive is TSkinReader's; loading one as the current skin is the skin data
// component's.
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/ResourceString.h"

class TMemoryStream;

inline constexpr TResourceString SSkinNameUsed{"skin", "The name %s is already used."};

class TSkinCollectionItem : public TCollectionItem {
    HX_CLASS(TSkinCollectionItem, TCollectionItem)
public:
    explicit TSkinCollectionItem(TCollection* collection);
    ~TSkinCollectionItem() override;
    static void Describe(TClassInfoBuilder& builder);

    // Another skin item gives its name and a copy of its data; its stream position is kept.
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    const String& Name() const { return FName; }
    // Raises Exception when another item of the collection has that name (compared with case).
    void SetName(const String& value);
    // A hook for a design-time editor that loads an archive file: reads a fixed text, takes nothing.
    String SkinData() const { return "Load Skin"; }
    void SetSkinData(const String&) {}
    Integer DataSize() const;
    // The packed archive, owned by the item.
    TMemoryStream* DataStream() const { return FData.get(); }

protected:
    String GetDisplayName() const override { return FName; }

private:
    friend class TSkinCollection;
    // Gives a new item its first name once it has an ID in a collection.
    void NameAfterID();
    bool NameUsedByOther(const String& name) const;

    std::unique_ptr<TMemoryStream> FData;
    String FName;
    bool FNamed = false;
};

class TSkinCollection : public TOwnedCollection {
    HX_CLASS(TSkinCollection, TOwnedCollection)
public:
    explicit TSkinCollection(TPersistent* owner);
    TSkinCollectionItem* Items(Integer index) const {
        return static_cast<TSkinCollectionItem*>(inherited::Items(index));
    }

protected:
    void Notify(TCollectionItem* item, TCollectionNotification action) override;
};

class TSkinStore : public TComponent {
    HX_CLASS(TSkinStore, TComponent)
public:
    explicit TSkinStore(TComponent* owner);
    ~TSkinStore() override;
    static void Describe(TClassInfoBuilder& builder);

    TSkinCollection* Store() const { return FStore.get(); }
    // Copies value's items into the store; null changes nothing.
    void SetStore(TSkinCollection* value);

private:
    std::unique_ptr<TSkinCollection> FStore;
};

// The unit's start and finish steps: make the store known to form reading by its class name, and forget it.
void StartSkinStore();
void FinishSkinStore();
