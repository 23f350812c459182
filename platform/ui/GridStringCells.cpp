// GridStringCells.cpp - two-level storage of the string grid's cells: rows grow on demand, each row holds
// its columns up to the last one written. Indexes are checked by the grid; negative ones are ignored here.
#include "platform/ui/GridStringCells.h"

#include <algorithm>

namespace {

const String kEmpty;

template <class T>
void MoveItem(std::vector<T>& items, Integer from, Integer to) {
    const Integer last = std::max(from, to);
    if (from == to || from < 0 || to < 0) return;
    if (static_cast<size_t>(last) >= items.size()) items.resize(static_cast<size_t>(last) + 1);
    auto first = items.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

}  // namespace

const TGridStringCells::TCell* TGridStringCells::Find(Integer col, Integer row) const {
    if (row < 0 || col < 0 || static_cast<size_t>(row) >= FRows.size()) return nullptr;
    const TRowCells& cells = FRows[static_cast<size_t>(row)];
    return static_cast<size_t>(col) < cells.size() ? &cells[static_cast<size_t>(col)] : nullptr;
}

TGridStringCells::TCell& TGridStringCells::Need(Integer col, Integer row) {
    if (static_cast<size_t>(row) >= FRows.size()) FRows.resize(static_cast<size_t>(row) + 1);
    TRowCells& cells = FRows[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= cells.size()) cells.resize(static_cast<size_t>(col) + 1);
    return cells[static_cast<size_t>(col)];
}

const String& TGridStringCells::Text(Integer col, Integer row) const {
    const TCell* cell = Find(col, row);
    return cell ? cell->Text : kEmpty;
}

TObject* TGridStringCells::Object(Integer col, Integer row) const {
    const TCell* cell = Find(col, row);
    return cell ? cell->Object : nullptr;
}

void TGridStringCells::SetText(Integer col, Integer row, const String& text) {
    if (col < 0 || row < 0) return;
    if (text.empty() && !Find(col, row)) return;
    Need(col, row).Text = text;
}

void TGridStringCells::SetObject(Integer col, Integer row, TObject* object) {
    if (col < 0 || row < 0) return;
    if (!object && !Find(col, row)) return;
    Need(col, row).Object = object;
}

void TGridStringCells::MoveRow(Integer from, Integer to) { MoveItem(FRows, from, to); }

void TGridStringCells::MoveCol(Integer from, Integer to) {
    const size_t needed = static_cast<size_t>(std::max(from, to)) + 1;
    for (TRowCells& cells : FRows) {
        // A row that stores neither column has nothing to move.
        if (cells.size() <= static_cast<size_t>(std::min(from, to))) continue;
        if (cells.size() < needed) cells.resize(needed);
        MoveItem(cells, from, to);
    }
}

void TGridStringCells::ClearRow(Integer row) {
    if (row >= 0 && static_cast<size_t>(row) < FRows.size()) FRows[static_cast<size_t>(row)].clear();
}

void TGridStringCells::ClearCol(Integer col) {
    for (TRowCells& cells : FRows)
        if (col >= 0 && static_cast<size_t>(col) < cells.size()) cells[static_cast<size_t>(col)] = TCell{};
}
