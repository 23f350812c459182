// Collections.h - TCollection and its items: an owned, ordered list of items of one class with ids,
// update counting (Update(item) after an item changes, Update(nil) after the list changes or the last
// update ends) and add/extract/delete notifications; TOwnedCollection names its owner for paths and
// streaming.
#pragma once

#include <vector>

#include "platform/rtl/Classes.h"

class TCollection;
class TCollectionItem;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };
using TCollectionItemFactory = TCollectionItem* (*)(TCollection* collection);

// The factory of an item class: TCollection(TMyItem::StaticClass(), &NewCollectionItem<TMyItem>).
// Add calls it with null and then inserts the finished item, so notifications see the whole item.
template <class Item>
TCollectionItem* NewCollectionItem(TCollection* collection) {
    return new Item(collection);
}

class TCollectionItem : public TPersistent {
    HX_CLASS(TCollectionItem, TPersistent)
public:
    // Joins collection (may be null) at its end; Add is the way to get an item whose class is checked.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    // Leaves the collection while the item is still whole, so its notifications see all of it.
    void BeforeDestruction() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (or out of any, with null).
    void SetCollection(TCollection* collection);
    Integer Index() const;
    void SetIndex(Integer index);
    Integer ID() const { return FID; }
    String DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const String& name) { Changed(false); }

    TPersistent* GetOwner() const override;
    String GetNamePath() const override;

protected:
    virtual String GetDisplayName() const { return ClassName(); }
    // Tells the collection: Update(this), or Update(nil) when allItems; nothing while it is updating.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    Integer FID = 0;
};

class TCollection : public TPersistent {
    HX_CLASS(TCollection, TPersistent)
public:
    TCollection(TClass itemClass, TCollectionItemFactory factory);
    ~TCollection() override;

    TCollectionItem* Add();
    TCollectionItem* Insert(Integer index);
    void Delete(Integer index);
    void Clear();
    // Index errors raise EListError.
    TCollectionItem* Items(Integer index) const;
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TClass ItemClass() const { return FItemClass; }
    TCollectionItem* FindItemID(Integer id) const;

    virtual void BeginUpdate() { ++FUpdateCount; }
    virtual void EndUpdate();
    Integer UpdateCount() const { return FUpdateCount; }

    // Clears, then adds an item per source item and assigns it, inside one update.
    void Assign(TPersistent* source) override;
    String GetNamePath() const override;

protected:
    // The change notification: item changed, or (nil) the list or all items did.
    virtual void Update(TCollectionItem* item) {}
    virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
    void Changed();

private:
    friend class TCollectionItem;
    void CheckItemClass(const TCollectionItem* item) const;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);
    // The name of the owner's published property that holds this collection, or "".
    String PropName() const;

    TClass FItemClass;
    TCollectionItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
    Integer FUpdateCount = 0;
    Integer FNextID = 0;
};

class TOwnedCollection : public TCollection {
    HX_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* owner, TClass itemClass, TCollectionItemFactory factory)
        : TCollection(itemClass, factory), FOwner(owner) {}
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};
