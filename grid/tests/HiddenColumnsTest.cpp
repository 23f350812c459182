// The hidden-column map: real and display indexes both ways, the working size, and columns inserted or
// removed around hidden ones.
#include "grid/model/HiddenColumns.h"

#include <gtest/gtest.h>

namespace {

TEST(HiddenColumns, MapsRealAndDisplayColumns) {
    THiddenColumns map;
    EXPECT_EQ(map.DisplColIndex(7), 7);
    EXPECT_EQ(map.RealColIndex(7), 7);
    map.Hide(2, 80);
    map.Hide(4, 50);
    EXPECT_EQ(map.Count(), 2);
    // Real 0 1 [2] 3 [4] 5 6 show as 0 1 2 3 4.
    struct Case {
        Integer Real, Displ;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {5, 3}, {6, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Real);
        EXPECT_EQ(map.DisplColIndex(c.Real), c.Displ);
        EXPECT_EQ(map.RealColIndex(c.Displ), c.Real);
    }
    EXPECT_EQ(map.SavedWidth(2), 80);
    map.Show(2);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.RealColIndex(2), 2);
}

TEST(HiddenColumns, AMovedColumnTakesItsStateAndWidthAlong) {
    THiddenColumns map;
    map.Hide(2, 80);
    map.MoveColumn(2, 5);  // right: 3 4 5 move one left
    EXPECT_TRUE(map.IsHidden(5));
    EXPECT_FALSE(map.IsHidden(2));
    EXPECT_EQ(map.SavedWidth(5), 80);
    map.MoveColumn(6, 1);  // left over it: 1 .. 5 move one right
    EXPECT_TRUE(map.IsHidden(6));
    EXPECT_EQ(map.SavedWidth(6), 80);
    EXPECT_EQ(map.Count(), 1);
    map.MoveColumn(6, THiddenColumns::kWorkingSize);  // outside the working size: nothing
    EXPECT_TRUE(map.IsHidden(6));
}

TEST(HiddenColumns, ColumnsFromTheWorkingSizeOnAlwaysShow) {
    THiddenColumns map;
    map.Hide(THiddenColumns::kWorkingSize, 10);
    map.Hide(600, 10);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.IsHidden(512));
    map.Hide(0, 10);
    EXPECT_EQ(map.DisplColIndex(512), 512);  // mapped to itself even with hidden columns
    EXPECT_EQ(map.RealColIndex(600), 600);
}

TEST(HiddenColumns, InsertedAndRemovedColumnsCarryTheMarks) {
    THiddenColumns map;
    map.Hide(3, 40);
    map.InsertColumns(1, 2);  // the hidden column is now real column 5
    EXPECT_FALSE(map.IsHidden(3));
    EXPECT_TRUE(map.IsHidden(5));
    EXPECT_EQ(map.SavedWidth(5), 40);
    map.RemoveColumns(0, 4);  // back to real column 1
    EXPECT_TRUE(map.IsHidden(1));
    EXPECT_EQ(map.Count(), 1);
    map.RemoveColumns(1, 1);
    EXPECT_EQ(map.Count(), 0);
}

}  // namespace
