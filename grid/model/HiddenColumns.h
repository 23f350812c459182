// HiddenColumns.h - the grid's hidden-column map: one entry per real column (shown or hidden, with the width
// it had when hidden) and the translation between real columns, where the cells live, and display columns,
// where they show. Only real columns 0..511 take part; 512 and above always show and map to themselves.
// Portable; the grid (LxGridHidden.cpp) moves widths and counts.
#pragma once

#include <array>

#include "platform/rtl/System.h"

class THiddenColumns {
public:
    static constexpr Integer kWorkingSize = 512;

    bool IsHidden(Integer col) const { return col >= 0 && col < kWorkingSize && !FShown[size_t(col)]; }
    Integer Count() const { return FCount; }
    // Marks col hidden (shown) and counts it; nothing for a column already so or outside the working size.
    void Hide(Integer col, Integer width);
    void Show(Integer col);
    Integer SavedWidth(Integer col) const { return FWidths[size_t(col)]; }
    Integer DisplColIndex(Integer col) const;
    // The shown real column with exactly displCol shown columns before it; 0 when there is none.
    Integer RealColIndex(Integer displCol) const;
    // Columns inserted or removed at col: the entries after them move along; new columns show.
    void InsertColumns(Integer col, Integer count);
    void RemoveColumns(Integer col, Integer count);
    // A column moved from one real place to another takes its entry along; nothing outside the working size.
    void MoveColumn(Integer from, Integer to);

private:
    void Recount();

    std::array<bool, kWorkingSize + 1> FShown = MakeAllShown();
    std::array<int16_t, kWorkingSize + 1> FWidths{};
    Integer FCount = 0;

    static std::array<bool, kWorkingSize + 1> MakeAllShown() {
        std::array<bool, kWorkingSize + 1> shown;
        shown.fill(true);
        return shown;
    }
};
