// GridDrawInfo.h - the arithmetic of one grid axis: column widths or row heights with their default, and the
// draw information the grid computes per axis for painting, hit tests and scrolling. Portable: no window
// is involved; the grid (Grids.h) fills the client size and the options that decide the line width.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

// Widths (heights) of an axis: the default until one is set; setting the default resets them all.
class TGridExtents {
public:
    Integer Default() const { return FDefault; }
    void SetDefault(Integer value);
    Integer Count() const { return FCount; }
    void SetCount(Integer count);
    // The default for an index outside the count.
    Integer Get(Integer index) const {
        return FValues.empty() || index < 0 || index >= FCount ? FDefault : FValues[static_cast<size_t>(index)];
    }
    // The caller checks the index against the count.
    void Set(Integer index, Integer value);
    bool AllDefault() const;
    // The extent at from goes to to; the ones between shift by one place towards from.
    void Move(Integer from, Integer to);

private:
    Integer FDefault = 0;
    Integer FCount = 0;
    std::vector<Integer> FValues;  // empty while every extent is the default
};

// One axis as painted: positions are client pixels, indexes are cells.
struct TGridAxisDrawInfo {
    Integer EffectiveLineWidth = 0;   // the line after each cell
    Integer FixedBoundary = 0;        // end of the fixed cells and their lines
    Integer GridBoundary = 0;         // end of the last cell drawn, at most GridExtent
    Integer GridExtent = 0;           // the client size along the axis
    Integer LastFullVisibleCell = 0;  // the last cell that ends inside GridExtent (at least FirstGridCell)
    Integer FullVisBoundary = 0;      // end of LastFullVisibleCell with its line
    Integer FixedCellCount = 0;
    Integer FirstGridCell = 0;  // the first scrolling cell shown: LeftCol or TopRow
    Integer GridCellCount = 0;
    const TGridExtents* Extents = nullptr;

    Integer GetExtent(Integer index) const { return Extents->Get(index); }
    // The room a cell takes with its line; a negative extent hides both.
    Integer Advance(Integer index) const {
        const Integer extent = GetExtent(index);
        return extent < 0 ? 0 : extent + EffectiveLineWidth;
    }
};

struct TGridDrawInfo {
    TGridAxisDrawInfo Horz;
    TGridAxisDrawInfo Vert;
};

// Fills the boundaries from the line width, extents, counts, first cell and grid extent already set.
void CalcAxisBoundaries(TGridAxisDrawInfo& axis);
// Where a cell starts, or -1 when it is scrolled off or starts at or after GridBoundary.
Integer CellStart(const TGridAxisDrawInfo& axis, Integer index);
// The cell under a client position (a cell's trailing line belongs to it); -1 outside the drawn cells.
Integer CellAtPos(const TGridAxisDrawInfo& axis, Integer pos);
// The largest first scrolling cell that still shows cell last whole (or alone); at least FixedCellCount.
Integer FirstCellShowing(const TGridAxisDrawInfo& axis, Integer last);
// The largest first scrolling cell that still fills the view to the last cell.
inline Integer MaxFirstCell(const TGridAxisDrawInfo& axis) { return FirstCellShowing(axis, axis.GridCellCount - 1); }
// The client span of the visible part of cells first..last; false when none of them shows.
bool CellSpan(const TGridAxisDrawInfo& axis, Integer first, Integer last, Integer& start, Integer& end);
