// GridGxTypes.cpp - the column list and the cell parameters.
#include "dbgrid/columns/GridGxTypes.h"

#include <algorithm>

HX_CLASS_IMPL(TColCellParamsGx)

Integer TColumnsGxList::IndexOf(const TColumnGx* column) const {
    const auto found = std::find(FItems.begin(), FItems.end(), column);
    return found == FItems.end() ? -1 : Integer(found - FItems.begin());
}

void TColumnsGxList::Remove(const TColumnGx* column) {
    FItems.erase(std::remove(FItems.begin(), FItems.end(), column), FItems.end());
}

TColCellParamsGx::TColCellParamsGx() : FFont(std::make_unique<TFont>()) {}

TColCellParamsGx::~TColCellParamsGx() = default;
