// Column totals and the floating footer: sums, averages, minima and maxima that skip what is no number,
// group rows left out while grouped, hidden rows counted, the footer row's calculation kinds, the panel's
// columns and clicks.
#include "grid/tests/win/GridFixture.h"

#include "grid/data/FloatingFooter.h"

namespace {

using FooterTest = GridTest;

// Totals count only numbers: empty cells and other texts neither raise nor take part, not even as the
// first cell of a minimum, and the average divides by the numbers counted.
TEST_F(FooterTest, TotalsSkipWhatIsNoNumber) {
    Fill({{"1"}, {""}, {"x"}, {"2"}});
    EXPECT_DOUBLE_EQ(double(Grid->ColumnSum(1, 1, 4)), 3);
    EXPECT_DOUBLE_EQ(double(Grid->ColumnAvg(1, 1, 4)), 1.5);
    EXPECT_DOUBLE_EQ(double(Grid->ColumnMin(1, 1, 4)), 1);
    EXPECT_DOUBLE_EQ(double(Grid->ColumnMax(1, 1, 4)), 2);
    EXPECT_DOUBLE_EQ(double(Grid->ColumnAvg(1, 4, 1)), 0);
    Grid->SetCells(1, 3, "1.2.3");
    EXPECT_DOUBLE_EQ(double(Grid->ColumnMin(1, 2, 4)), 2);
    EXPECT_DOUBLE_EQ(double(Grid->ColumnMax(1, 2, 3)), 0);  // no number in the range
    EXPECT_DOUBLE_EQ(double(Grid->ColumnMin(1, 1, 4)), 1);
    Grid->SetCells(1, 1, "-4");
    EXPECT_DOUBLE_EQ(double(Grid->ColumnMax(1, 1, 1)), -4);
}

TEST_F(FooterTest, GroupRowsCountOnlyWhileNotGrouped) {
    Grid->SetRowCount(4);
    Fill({{"1"}, {"2"}, {"4"}});
    Grid->CreateCellGraphic(0, 2)->CellType = ctSummary;
    EXPECT_DOUBLE_EQ(double(Grid->ColumnSum(1, 1, 3)), 7);
    Grid->RemoveCellGraphic(0, 2);
    Fill({{"g"}, {"g"}, {"g"}}, 1, 2);
    Grid->GroupSorted(2);
    Grid->SetCells(1, 1, "100");  // the header row
    EXPECT_DOUBLE_EQ(double(Grid->ColumnSum(1, 1, 4)), 7);
}

TEST_F(FooterTest, TheFooterRowCalculatesItsKindsIncludingHiddenRows) {
    Grid->SetRowCount(10);
    Fill({{"1", "1"}, {"2", "1"}, {"3", "1"}, {"5", "1"}, {"4", "1"}, {"6", "1"}, {"7", "1"}, {"8", "1"}});
    Grid->FloatingFooter()->SetVisible(true);
    EXPECT_EQ(Grid->FixedFooters(), 1);
    Grid->CellProperties(1, 9)->CalcKind = TLxStringGrid::kFooterSum;
    Grid->CellProperties(2, 9)->CalcKind = TLxStringGrid::kFooterCount;
    Grid->CellProperties(3, 9)->CalcKind = TLxStringGrid::kFooterCustom;
    Grid->HideRow(4);  // holds 5
    Grid->RecalcFooter(-1);
    EXPECT_EQ(Grid->GetCells(1, 8), "36.00");  // the footer row is now row 8
    EXPECT_EQ(Grid->GetCells(2, 8), "8");
    EXPECT_EQ(Grid->GetCells(3, 8), "");
    Grid->FloatingFooter()->CalculateHiddenRows = false;
    Grid->RecalcFooter(-1);
    EXPECT_EQ(Grid->GetCells(1, 8), "31.00");
    EXPECT_EQ(Grid->GetCells(2, 8), "7");
    Grid->FloatingFooter()->SetVisible(false);
    EXPECT_EQ(Grid->FixedFooters(), 0);
    Grid->SetCells(1, 8, "keep");
    Grid->RecalcFooter(-1);  // not visible: nothing changes
    EXPECT_EQ(Grid->GetCells(1, 8), "keep");
}

TEST_F(FooterTest, AMinimumFooterRecalculatesAfterATextEdit) {
    Grid->SetRowCount(5);
    Fill({{"3"}, {"2"}, {"4"}});
    Grid->FloatingFooter()->SetVisible(true);
    Grid->CellProperties(1, 4)->CalcKind = TLxStringGrid::kFooterMinimum;
    Grid->CellProperties(2, 4)->CalcKind = TLxStringGrid::kFooterAverage;
    EXPECT_NO_THROW(Grid->SetCells(1, 1, "n/a"));
    EXPECT_NO_THROW(Grid->RecalcFooter(-1));
    EXPECT_EQ(Grid->GetCells(1, 4), "2.00");
}

TEST_F(FooterTest, ThePanelKnowsItsColumnsAndReportsClicks) {
    Form->Show();
    Grid->FloatingFooter()->SetVisible(true);
    Grid->SetColCount(12);
    Grid->SetLeftCol(3);
    TFooterPanel* panel = Grid->FooterPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->ColumnAt(Grid->ColWidths(0) + 1), 3);
    Integer clicked = -1;
    struct TSink {
        Integer* Col;
        void Click(TObject*, Integer, Integer col) { *Col = col; }
    } sink{&clicked};
    Grid->OnClickCell = TClickCellEvent::Of<&TSink::Click>(&sink);
    panel->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({Grid->ColWidths(0) + 1, 5}));
    panel->Perform(WM_LBUTTONUP, 0, PointToLParam({Grid->ColWidths(0) + 1, 5}));
    EXPECT_EQ(clicked, 3);
}

TEST_F(FooterTest, UsedCellRect) {
    Grid->SetCells(3, 7, "only");
    const TGridRect used = Grid->UsedCellRect();
    EXPECT_EQ(used, (TGridRect{3, 7, 3, 7}));
    Grid->SetCells(3, 7, "");
    EXPECT_EQ(Grid->UsedCellRect(), (TGridRect{0, 0, 0, 0}));
}

}  // namespace
