// GridDrawInfo.cpp - extents of an axis and the draw information arithmetic (boundaries, hit tests, the
// largest first cell, cell spans). The grid decides what it paints with these values.
#include "platform/ui/GridDrawInfo.h"

#include <algorithm>

void TGridExtents::SetDefault(Integer value) {
    FDefault = value;
    FValues.clear();
}

void TGridExtents::SetCount(Integer count) {
    FCount = count;
    if (!FValues.empty()) FValues.resize(static_cast<size_t>(count), FDefault);
}

void TGridExtents::Set(Integer index, Integer value) {
    if (FValues.empty()) {
        if (value == FDefault) return;
        FValues.assign(static_cast<size_t>(FCount), FDefault);
    }
    FValues[static_cast<size_t>(index)] = value;
}

bool TGridExtents::AllDefault() const {
    return std::all_of(FValues.begin(), FValues.end(), [this](Integer v) { return v == FDefault; });
}

void TGridExtents::Move(Integer from, Integer to) {
    if (FValues.empty() || from == to) return;
    auto first = FValues.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void CalcAxisBoundaries(TGridAxisDrawInfo& axis) {
    axis.FixedBoundary = 0;
    for (Integer i = 0; i < axis.FixedCellCount; ++i)
        axis.FixedBoundary += axis.Advance(i);
    Integer pos = axis.FixedBoundary;
    axis.GridBoundary = pos;
    axis.LastFullVisibleCell = axis.FirstGridCell;
    axis.FullVisBoundary = pos;
    for (Integer i = axis.FirstGridCell; i < axis.GridCellCount; ++i) {
        pos += axis.Advance(i);
        // The trailing line may be cut: a cell whose pixels all fit counts as fully visible.
        if (pos > axis.GridExtent + axis.EffectiveLineWidth) {
            axis.GridBoundary = axis.GridExtent;
            return;
        }
        axis.GridBoundary = pos;
        axis.LastFullVisibleCell = i;
        axis.FullVisBoundary = pos;
    }
}

Integer CellStart(const TGridAxisDrawInfo& axis, Integer index) {
    if (index < 0 || index >= axis.GridCellCount) return -1;
    Integer pos = 0;
    Integer first = 0;
    if (index >= axis.FixedCellCount) {
        if (index < axis.FirstGridCell) return -1;
        pos = axis.FixedBoundary;
        first = axis.FirstGridCell;
    }
    for (Integer i = first; i < index && pos < axis.GridBoundary; ++i)
        pos += axis.Advance(i);
    return pos < axis.GridBoundary ? pos : -1;
}

Integer CellAtPos(const TGridAxisDrawInfo& axis, Integer pos) {
    if (pos < 0 || pos >= axis.GridBoundary) return -1;
    Integer start = 0;
    Integer first = 0;
    Integer stop = axis.FixedCellCount;
    if (pos >= axis.FixedBoundary) {
        start = axis.FixedBoundary;
        first = axis.FirstGridCell;
        stop = axis.GridCellCount;
    }
    for (Integer i = first; i < stop; ++i) {
        start += axis.Advance(i);
        if (pos < start) return i;
    }
    return -1;
}

Integer FirstCellShowing(const TGridAxisDrawInfo& axis, Integer last) {
    Integer result = last;
    Integer room = axis.GridExtent + axis.EffectiveLineWidth - axis.FixedBoundary;
    for (Integer i = last; i >= axis.FixedCellCount; --i) {
        room -= axis.Advance(i);
        if (room < 0) break;
        result = i;
    }
    return std::max(result, axis.FixedCellCount);
}

bool CellSpan(const TGridAxisDrawInfo& axis, Integer first, Integer last, Integer& start, Integer& end) {
    if (first >= axis.FixedCellCount && first < axis.FirstGridCell) first = axis.FirstGridCell;
    if (last < first) return false;
    start = CellStart(axis, first);
    if (start < 0) return false;
    end = start;
    for (Integer i = first; i <= last && end < axis.GridBoundary; ++i) {
        if (i == axis.FixedCellCount && i < axis.FirstGridCell) {
            i = axis.FirstGridCell;
            if (i > last) break;
        }
        end += axis.Advance(i);
    }
    // The span ends at the last cell's pixels, not after its line.
    end = std::min(end - axis.EffectiveLineWidth, axis.GridExtent);
    return end > start;
}
