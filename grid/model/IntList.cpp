// IntList.cpp - TIntList and TSortIndexList.
#include "grid/model/IntList.h"

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/StringList.h"

HX_CLASS_IMPL(TIntList)
HX_CLASS_IMPL(TSortIndexList)

void TIntList::Changed() {
    if (OnChange) OnChange(this, FCol, FRow);
}

void TIntList::SetItem(Integer index, Integer value) {
    TList::SetItems(index, ToSlot(value));
    Changed();
}

Integer TIntList::Add(Integer value) {
    const Integer index = TList::Add(ToSlot(value));
    Changed();
    return index;
}

void TIntList::Delete(Integer index) {
    TList::Delete(index);
    Changed();
}

void TIntList::DeleteValue(Integer value) {
    const Integer index = IndexOf(value);
    if (index >= 0) Delete(index);
}

String TIntList::CommaText() const {
    String text;
    for (Integer i = 0; i < Count(); ++i) {
        if (i > 0) text += ",";
        text += IntToStr(Items(i));
    }
    return text;
}

void TIntList::SetCommaText(const String& text) {
    TList::Clear();
    TStringList items;
    items.SetCommaText(text);
    for (Integer i = 0; i < items.Count(); ++i) Add(StrToInt(items.Get(i)));
}

Integer TSortIndexList::FindIndex(Integer col) const {
    for (Integer i = 0; i < Count(); ++i)
        if (GetIndex(i) == (col & kSortColumnMask)) return i;
    return -1;
}

void TSortIndexList::ToggleIndex(Integer col) {
    const Integer position = FindIndex(col);
    if (position >= 0) SetItem(position, Items(position) ^ kSortDescendingBit);
}
