// HiddenColumns.cpp - the real and display column mapping.
#include "grid/model/HiddenColumns.h"

#include <algorithm>

void THiddenColumns::Hide(Integer col, Integer width) {
    if (col < 0 || col >= kWorkingSize || !FShown[size_t(col)]) return;
    FShown[size_t(col)] = false;
    FWidths[size_t(col)] = static_cast<int16_t>(width);
    ++FCount;
}

void THiddenColumns::Show(Integer col) {
    if (!IsHidden(col)) return;
    FShown[size_t(col)] = true;
    --FCount;
}

Integer THiddenColumns::DisplColIndex(Integer col) const {
    if (FCount == 0 || col >= kWorkingSize) return col;
    Integer displ = col;
    for (Integer c = 0; c < col; ++c)
        if (!FShown[size_t(c)]) --displ;
    return displ;
}

Integer THiddenColumns::RealColIndex(Integer displCol) const {
    if (FCount == 0 || displCol >= kWorkingSize) return displCol;
    Integer shownBefore = 0;
    for (Integer c = 0; c < kWorkingSize; ++c) {
        if (!FShown[size_t(c)]) continue;
        if (shownBefore == displCol) return c;
        ++shownBefore;
    }
    return 0;
}

void THiddenColumns::InsertColumns(Integer col, Integer count) {
    if (col < 0 || count <= 0 || col >= kWorkingSize) return;
    for (Integer c = kWorkingSize - 1; c >= col + count; --c) {
        FShown[size_t(c)] = FShown[size_t(c - count)];
        FWidths[size_t(c)] = FWidths[size_t(c - count)];
    }
    for (Integer c = col; c < std::min(col + count, kWorkingSize); ++c) FShown[size_t(c)] = true;
    Recount();
}

void THiddenColumns::RemoveColumns(Integer col, Integer count) {
    if (col < 0 || count <= 0 || col >= kWorkingSize) return;
    for (Integer c = col; c < kWorkingSize; ++c) {
        const bool inside = c + count < kWorkingSize;
        FShown[size_t(c)] = inside ? FShown[size_t(c + count)] : true;
        FWidths[size_t(c)] = inside ? FWidths[size_t(c + count)] : 0;
    }
    Recount();
}

void THiddenColumns::MoveColumn(Integer from, Integer to) {
    if (from < 0 || to < 0 || from >= kWorkingSize || to >= kWorkingSize || from == to) return;
    const auto moveEntry = [from, to](auto& table) {
        const auto entry = table[size_t(from)];
        if (from < to)
            std::copy(table.begin() + from + 1, table.begin() + to + 1, table.begin() + from);
        else
            std::copy_backward(table.begin() + to, table.begin() + from, table.begin() + from + 1);
        table[size_t(to)] = entry;
    };
    moveEntry(FShown);
    moveEntry(FWidths);
}

void THiddenColumns::Recount() {
    FCount = 0;
    for (Integer c = 0; c < kWorkingSize; ++c) FCount += FShown[size_t(c)] ? 0 : 1;
}
