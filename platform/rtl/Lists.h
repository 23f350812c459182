// Lists.h - TList, a list of untyped pointers (callers also keep integers in the slots), with a hook
// that hears every item added, extracted or deleted; TObjectList, which may own and free its objects.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

enum TListNotification { lnAdded, lnExtracted, lnDeleted };
// Negative when a sorts before b, 0 when equal, positive after.
using TListSortCompare = Integer (*)(void* a, void* b);

class TList : public TObject {
    HX_CLASS(TList, TObject)
public:
    TList() = default;
    ~TList() override;

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    void SetCount(Integer count);  // growing adds nil slots, shrinking deletes from the end
    Integer Capacity() const { return static_cast<Integer>(FItems.capacity()); }
    void SetCapacity(Integer capacity);
    // Index errors raise EListError "List index out of bounds (<index>)".
    void* Items(Integer index) const;
    void SetItems(Integer index, void* item);

    Integer Add(void* item);
    void Insert(Integer index, void* item);
    void Delete(Integer index);
    // Deletes the first occurrence; its former index, or -1.
    Integer Remove(void* item);
    // Takes the first occurrence out without deleting it (lnExtracted); the item, or nil when absent.
    void* Extract(void* item);
    Integer IndexOf(const void* item) const;
    void Exchange(Integer index1, Integer index2);
    void Move(Integer curIndex, Integer newIndex);
    virtual void Clear();
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    void Sort(TListSortCompare compare);
    // Drops the nil slots.
    void Pack();

protected:
    virtual void Notify(void* item, TListNotification action) {}
    void CheckIndex(Integer index, Integer limit) const;

private:
    std::vector<void*> FItems;
};

class TObjectList : public TList {
    HX_CLASS(TObjectList, TList)
public:
    explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
    ~TObjectList() override;

    TObject* Items(Integer index) const { return static_cast<TObject*>(TList::Items(index)); }
    void SetItems(Integer index, TObject* object) { TList::SetItems(index, object); }
    Integer Add(TObject* object) { return TList::Add(object); }
    Integer Remove(TObject* object) { return TList::Remove(object); }
    TObject* Extract(TObject* object) { return static_cast<TObject*>(TList::Extract(object)); }
    Integer IndexOf(const TObject* object) const { return TList::IndexOf(object); }
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool owns) { FOwnsObjects = owns; }

protected:
    // An owning list frees what it deletes.
    void Notify(void* item, TListNotification action) override;

private:
    bool FOwnsObjects;
};
