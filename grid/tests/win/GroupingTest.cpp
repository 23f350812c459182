// Grouping: header rows with nodes over runs of equal values, summary rows, merged headers, the group count
// in the header, ungrouping back to the original grid, and an inner grouping level.
#include "grid/tests/win/GridFixture.h"

#include "grid/data/Grouping.h"

namespace {

// Column 2 holds B, A, B, A under the header "kind"; column 1 names the rows.
class GroupingTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetRowCount(5);
        Grid->SetCells(2, 0, "kind");
        Grid->SetColWidths(2, 77);
        Fill({{"r1", "B"}, {"r2", "A"}, {"r3", "B"}, {"r4", "A"}});
        Grid->SortSettings()->AutoSortForGrouping = true;
    }
};

TEST_F(GroupingTest, GroupSortedMakesAHeaderWithANodePerValueAndUngroupGivesTheGridBack) {
    Grid->GroupSorted(2);
    ASSERT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->GroupColumn(), 2);
    EXPECT_EQ(Grid->ColCount(), 4);  // the grouped column went
    EXPECT_TRUE(Grid->IsNodeRow(1));
    EXPECT_EQ(Grid->GetCells(1, 1), "A");
    EXPECT_EQ(Grid->NodeSpan(1), 3);
    EXPECT_TRUE(Grid->IsNodeRow(4));
    EXPECT_EQ(Grid->GetCells(1, 4), "B");
    EXPECT_EQ(Grid->NodeSpan(4), 3);
    Grid->UnGroup();
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->GetCells(2, 0), "kind");
    EXPECT_EQ(Grid->ColWidths(2), 77);
    EXPECT_EQ(Column(2, 1, 4), "A,A,B,B");
    EXPECT_EQ(Grid->NodeCount(), 0);
    EXPECT_EQ(Grid->GroupColumn(), -1);
}

TEST_F(GroupingTest, SummaryRowsFollowEveryGroup) {
    Grid->Grouping()->Summary = true;
    Grid->GroupSorted(2);
    ASSERT_EQ(Grid->RowCount(), 9);
    EXPECT_TRUE(Grid->IsSummaryRow(4));
    EXPECT_TRUE(Grid->IsNodeRow(5));
    EXPECT_TRUE(Grid->IsSummaryRow(8));
    EXPECT_EQ(Grid->NodeSpan(5), 3);
    Grid->UnGroup();
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Column(2, 1, 4), "A,A,B,B");
}

TEST_F(GroupingTest, MergedHeadersCarryTheHeaderColours) {
    Grid->Grouping()->MergeHeader = true;
    Grid->Grouping()->HeaderColor = 0x00FF00;
    Grid->GroupSorted(2);
    EXPECT_EQ(Grid->CellSpan(1, 1).X, Grid->ColCount() - 2);
    EXPECT_EQ(Grid->CellProperties(1, 1)->BrushColor(), 0x00FF00);
    Grid->UnGroup();
    EXPECT_FALSE(Grid->IsMergedCell(1, 1));
}

TEST_F(GroupingTest, TheGroupCountShowsInTheHeader) {
    Grid->Grouping()->ShowGroupCount = true;
    Grid->GroupSorted(2);
    EXPECT_EQ(Grid->GetCells(1, 1), "A (2)");
    Grid->Grouping()->GroupCountFormat = " [%d]";
    EXPECT_EQ(Grid->GetCells(1, 4), "B [2]");
}

TEST_F(GroupingTest, AnInnerLevelGroupsInsideTheOuterGroups) {
    Grid->SetColCount(6);
    Grid->SetCells(3, 1, "x");
    Grid->SetCells(3, 2, "x");
    Grid->SetCells(3, 3, "y");
    Grid->SetCells(3, 4, "x");
    Grid->GroupSorted(2);  // A: r2 (x), r4 (x); B: r1 (x), r3 (y); the x/y column is now 2
    Grid->Group(2);
    EXPECT_TRUE(Grid->IsNodeRow(2));
    EXPECT_EQ(Grid->GetCells(3, 2), "x");
    EXPECT_EQ(Grid->GetNodeLevel(2), 2);
    Grid->RemoveGroupLevel(2);
    EXPECT_FALSE(Grid->IsNodeRow(2));
    EXPECT_EQ(Grid->RowCount(), 7);
}

}  // namespace
