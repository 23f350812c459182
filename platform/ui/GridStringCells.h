// GridStringCells.h - the string grid's cell storage: a text and an object per cell, kept by row and column
// independently of the grid's counts, so cells beyond a lowered count survive and show again when it grows.
// Portable; the grid (StringGrid.h) decides which cells are shown and repaints them.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

class TGridStringCells {
public:
    // "" and null for a cell never written.
    const String& Text(Integer col, Integer row) const;
    TObject* Object(Integer col, Integer row) const;
    void SetText(Integer col, Integer row, const String& text);
    void SetObject(Integer col, Integer row, TObject* object);
    // The row (column) at from goes to to, with everything stored in it; the ones between shift by one.
    void MoveRow(Integer from, Integer to);
    void MoveCol(Integer from, Integer to);
    // Forgets every cell of a row (column), also those beyond the grid's counts.
    void ClearRow(Integer row);
    void ClearCol(Integer col);
    void Clear() { FRows.clear(); }

private:
    struct TCell {
        String Text;
        TObject* Object = nullptr;  // the caller's; never freed here
    };
    using TRowCells = std::vector<TCell>;
    const TCell* Find(Integer col, Integer row) const;
    TCell& Need(Integer col, Integer row);

    std::vector<TRowCells> FRows;  // grown on demand; a row holds columns 0..the last one written
};
