// IntList.h - the grid's integer lists: TIntList keeps integers unboxed in a TList's pointer slots and tells
// one listener about each change, naming the column and row the list was made for; TSortIndexList is the
// ordered column list of a multi-column sort, bit 31 of an entry marking a descending column. Portable.
#pragma once

#include "platform/rtl/Delegate.h"
#include "platform/rtl/Lists.h"

using TIntListChangeEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow)>;

class TIntList : public TList {
    HX_CLASS(TIntList, TList)
public:
    TIntList(Integer col, Integer row) : FCol(col), FRow(row) {}

    Integer Col() const { return FCol; }
    Integer Row() const { return FRow; }

    // Index errors are TList's EListError. Add, SetItem and Delete tell the listener; Insert does not.
    Integer Items(Integer index) const { return FromSlot(TList::Items(index)); }
    void SetItem(Integer index, Integer value);
    Integer Add(Integer value);
    void Insert(Integer index, Integer value) { TList::Insert(index, ToSlot(value)); }
    void Delete(Integer index);
    // Removes the first item equal to value; the listener hears only of a removal.
    void DeleteValue(Integer value);
    bool HasValue(Integer value) const { return IndexOf(value) >= 0; }
    Integer IndexOf(Integer value) const { return TList::IndexOf(ToSlot(value)); }

    // "3,-1,12"; "" for an empty list.
    String CommaText() const;
    // Clears silently, then adds each item (one change each). A non-integer item raises EConvertError;
    // the items before it stay.
    void SetCommaText(const String& text);

    TIntListChangeEvent OnChange;

protected:
    static void* ToSlot(Integer value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
    static Integer FromSlot(void* slot) { return static_cast<Integer>(reinterpret_cast<intptr_t>(slot)); }

private:
    void Changed();

    Integer FCol;
    Integer FRow;
};

constexpr Integer kSortDescendingBit = Integer(0x80000000u);
constexpr Integer kSortColumnMask = 0x7FFFFFFF;

class TSortIndexList : public TIntList {
    HX_CLASS(TSortIndexList, TIntList)
public:
    TSortIndexList() : TIntList(0, 0) {}

    void AddIndex(Integer col, bool ascending) { Add(ascending ? col : (col | kSortDescendingBit)); }
    // Position of the entry for col, the direction ignored; -1 when absent.
    Integer FindIndex(Integer col) const;
    Integer GetIndex(Integer position) const { return Items(position) & kSortColumnMask; }
    bool IsAscending(Integer position) const { return (Items(position) & kSortDescendingBit) == 0; }
    // Flips the direction of col's first entry through SetItem; nothing when col is absent.
    void ToggleIndex(Integer col);
};
