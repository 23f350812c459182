// ControlList.h - the grid's list of the controls embedded in cells: which control sits in which cell.
// The list owns its items, not the controls (their owner is whoever made them).
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"

class TControl;

class TControlItem {
public:
    TControlItem(Integer x, Integer y, TControl* object) : X(x), Y(y), Object(object) {}
    Integer X;  // real column
    Integer Y;  // row
    TControl* Object;
};

class TControlList {
public:
    void AddControl(Integer x, Integer y, TControl* object);
    TControlItem* GetItem(Integer index) const { return FItems.at(size_t(index)).get(); }
    void DeleteItem(Integer index);
    Integer Count() const { return Integer(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TControlItem>> FItems;
};
