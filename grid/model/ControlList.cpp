// ControlList.cpp - the list of cell-embedded controls.
#include "grid/model/ControlList.h"

void TControlList::AddControl(Integer x, Integer y, TControl* object) {
    FItems.push_back(std::make_unique<TControlItem>(x, y, object));
}

void TControlList::DeleteItem(Integer index) { FItems.erase(FItems.begin() + index); }
