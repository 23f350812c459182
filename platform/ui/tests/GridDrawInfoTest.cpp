// Axis arithmetic of the grid: boundaries, hit tests, the largest first cell and spans, with hidden cells.
#include <gtest/gtest.h>

#include "platform/ui/GridDrawInfo.h"

namespace {

// Five cells of 10 pixels and a line of 1, one fixed; a client of 35 pixels.
struct AxisFixture {
    TGridExtents Extents;
    TGridAxisDrawInfo Axis;
    explicit AxisFixture(Integer first = 1, Integer extent = 35) {
        Extents.SetDefault(10);
        Extents.SetCount(5);
        Axis.EffectiveLineWidth = 1;
        Axis.Extents = &Extents;
        Axis.FixedCellCount = 1;
        Axis.FirstGridCell = first;
        Axis.GridCellCount = 5;
        Axis.GridExtent = extent;
        CalcAxisBoundaries(Axis);
    }
};

TEST(GridDrawInfoTest, BoundariesCountACellWhosePixelsFitAsFullyVisible) {
    struct TCase {
        const char* Name;
        Integer First, Extent;
        Integer GridBoundary, LastFull, FullVisBoundary;
    } cases[] = {
        {"cell 3 cut", 1, 35, 35, 2, 33},
        {"line cut only", 1, 43, 43, 3, 44},
        {"scrolled to the end", 3, 40, 33, 4, 33},
        {"room for nothing", 1, 5, 5, 1, 11},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        AxisFixture f(c.First, c.Extent);
        EXPECT_EQ(f.Axis.FixedBoundary, 11);
        EXPECT_EQ(f.Axis.GridBoundary, c.GridBoundary);
        EXPECT_EQ(f.Axis.LastFullVisibleCell, c.LastFull);
        EXPECT_EQ(f.Axis.FullVisBoundary, c.FullVisBoundary);
    }
}

TEST(GridDrawInfoTest, HitTestsAndStartsFollowTheScrolledView) {
    AxisFixture f(2, 60);  // fixed 0 at 0, then cells 2, 3, 4 at 11, 22, 33; cell 1 is scrolled off
    struct TCase {
        Integer Pos, Cell;
    } hits[] = {{0, 0}, {10, 0}, {11, 2}, {21, 2}, {22, 3}, {43, 4}, {44, -1}, {-1, -1}};
    for (const auto& h : hits) {
        SCOPED_TRACE(h.Pos);
        EXPECT_EQ(CellAtPos(f.Axis, h.Pos), h.Cell);
    }
    EXPECT_EQ(CellStart(f.Axis, 0), 0);
    EXPECT_EQ(CellStart(f.Axis, 1), -1) << "scrolled off";
    EXPECT_EQ(CellStart(f.Axis, 3), 22);
    EXPECT_EQ(CellStart(f.Axis, 5), -1);
}

TEST(GridDrawInfoTest, HiddenCellsTakeNoRoomAndZeroWidthKeepsTheLine) {
    AxisFixture f(1, 60);
    f.Extents.Set(2, -1);
    f.Extents.Set(3, 0);
    CalcAxisBoundaries(f.Axis);
    EXPECT_EQ(CellStart(f.Axis, 3), 22) << "cell 2 and its line are gone";
    EXPECT_EQ(CellStart(f.Axis, 4), 23) << "cell 3 left its line";
    EXPECT_EQ(CellAtPos(f.Axis, 22), 3);
    EXPECT_EQ(f.Axis.GridBoundary, 34);
}

TEST(GridDrawInfoTest, MaxFirstCellAndSpans) {
    AxisFixture f(1, 35);
    EXPECT_EQ(MaxFirstCell(f.Axis), 3) << "cells 3 and 4 fill the 24 pixels after the fixed one";
    EXPECT_EQ(FirstCellShowing(f.Axis, 2), 1);
    AxisFixture wide(1, 500);
    EXPECT_EQ(MaxFirstCell(wide.Axis), 1) << "everything shows: no scrolling";

    Integer start = 0, end = 0;
    ASSERT_TRUE(CellSpan(f.Axis, 1, 2, start, end));
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 32);
    ASSERT_TRUE(CellSpan(f.Axis, 2, 4, start, end));
    EXPECT_EQ(end, 35) << "clipped to the client";
    EXPECT_FALSE(CellSpan(f.Axis, 4, 4, start, end)) << "beyond the view";
    AxisFixture scrolled(3, 60);
    ASSERT_TRUE(CellSpan(scrolled.Axis, 1, 3, start, end)) << "a block reaching into view shows its visible part";
    EXPECT_EQ(start, 11);
    EXPECT_EQ(end, 21);
}

TEST(GridDrawInfoTest, ExtentsMoveAndResetWithTheirDefault) {
    TGridExtents e;
    e.SetDefault(10);
    e.SetCount(4);
    EXPECT_TRUE(e.AllDefault());
    e.Set(0, 5);
    e.Set(3, 7);
    e.Move(0, 2);
    EXPECT_EQ(e.Get(0), 10);
    EXPECT_EQ(e.Get(2), 5);
    e.Move(3, 0);
    EXPECT_EQ(e.Get(0), 7);
    e.SetCount(6);
    EXPECT_EQ(e.Get(5), 10) << "new cells take the default";
    EXPECT_EQ(e.Get(9), 10) << "outside the count: the default";
    e.SetDefault(20);
    EXPECT_TRUE(e.AllDefault());
    EXPECT_EQ(e.Get(0), 20);
}

}  // namespace
