// Row and column operations and sorting: clearing, inserting, removing and exchanging rows with what
// belongs to them, merging equal cells of a column, the sort formats in a column, tie-breaks, the indexed
// sort and the header click cycle.
#include "grid/tests/win/GridFixture.h"

namespace {

using RowsTest = GridTest;

struct TChangedLog {
    Integer Count = 0;
    TRect Last{};
    void Changed(TObject*, TRect r) {
        ++Count;
        Last = r;
    }
};

TEST_F(RowsTest, ClearAllKeepsShapeAndHiddenRowsWithoutTexts) {
    Fill({{"a"}, {"b"}, {"c"}, {"d"}});
    Grid->MergeCells(1, 1, 2, 1);
    Grid->CreateCellGraphic(2, 3)->CellType = ctCheckBox;
    Grid->SetRowHeights(5, 30);
    Grid->HideRows(2, 3);
    TChangedLog log;
    Grid->OnCellsChanged = TCellsChangedEvent::Of<&TChangedLog::Changed>(&log);
    Grid->ClearAll();
    EXPECT_EQ(log.Count, 1);
    EXPECT_EQ(Grid->HiddenRowCount(), 2);
    EXPECT_EQ(Grid->HiddenRowStore()->Items(0)->Items()->Count(), 0);
    EXPECT_EQ(Grid->RowCount(), 8);
    EXPECT_FALSE(Grid->IsMergedCell(1, 1));
    EXPECT_EQ(Grid->GetCells(1, 1), "");
    EXPECT_EQ(Grid->RowHeights(3), 30);  // row 5 moved up to 3 when 2 and 3 were hidden
    EXPECT_FALSE(Grid->CellPropsUsed());
}

// ClearAll frees every cell's properties with the objects their graphics own: those of the rows, of the
// hidden rows and of the cells kept beyond the row count.
TEST_F(RowsTest, ClearAllFreesEveryCellProperty) {
    static Integer freed;
    freed = 0;
    struct TCounted : TObject {
        ~TCounted() override { ++freed; }
    };
    for (const TGridCoord cell : {TGridCoord{1, 1}, TGridCoord{1, 3}, TGridCoord{2, 9}}) {
        TCellGraphic* graphic = Grid->CreateCellGraphic(cell.X, cell.Y);
        graphic->CellType = ctBitmap;
        graphic->CellBitmap = new TCounted;
        graphic->CellCreated = true;
    }
    Grid->HideRows(3, 3);
    Grid->SetRowCount(6);  // the last of them is now kept beyond the count
    Grid->ClearAll();
    EXPECT_EQ(freed, 3);
    Grid->SetRowCount(9);
    EXPECT_FALSE(Grid->HasCellProperties(2, 8));
}

TEST_F(RowsTest, InsertRowsCarriesHeightsAndProperties) {
    for (Integer row = 1; row < 10; ++row) Grid->SetCells(1, row, std::to_string(row));
    Grid->SetRowHeights(2, 33);
    Grid->CellProperties(1, 2)->CellObject = 2;
    Grid->InsertRows(2, 3);
    EXPECT_EQ(Grid->RowCount(), 13);
    EXPECT_EQ(Column(1, 1, 6), "1,,,,2,3");
    EXPECT_EQ(Grid->RowHeights(2), 22);
    EXPECT_EQ(Grid->RowHeights(5), 33);
    EXPECT_EQ(Grid->GetCellObject(1, 5), 2);
    EXPECT_FALSE(Grid->HasCellProperties(1, 2));
}

// The changed rectangle of a row or column operation holds the rows or columns it took or gave, no more.
TEST_F(RowsTest, RowAndColumnChangesReportOnlyTheirOwnCells) {
    TChangedLog log;
    Grid->OnCellsChanged = TCellsChangedEvent::Of<&TChangedLog::Changed>(&log);
    auto last = [&] {
        return std::vector<LONG>{log.Last.left, log.Last.top, log.Last.right, log.Last.bottom};
    };
    Grid->InsertRows(2, 3);
    EXPECT_EQ(last(), (std::vector<LONG>{0, 2, 4, 4}));
    Grid->RemoveRows(2, 3);
    EXPECT_EQ(last(), (std::vector<LONG>{0, 2, 4, 4}));
    Grid->ShiftRowsUp(1, 2);
    EXPECT_EQ(last(), (std::vector<LONG>{0, 1, 4, 2}));
    Grid->RemoveCols(1, 2);
    EXPECT_EQ(last(), (std::vector<LONG>{1, 0, 2, Grid->RowCount() - 1}));
}

TEST_F(RowsTest, AppendRowStaysAboveTheFloatingFooter) {
    Grid->FloatingFooter()->SetVisible(true);
    Grid->SetCells(1, 9, "sum");
    Grid->AppendRow();
    EXPECT_EQ(Grid->RowCount(), 11);
    EXPECT_EQ(Grid->GetCells(1, 10), "sum");
    EXPECT_EQ(Grid->GetCells(1, 9), "");
}

TEST_F(RowsTest, RemoveRowsKeepsOrMovesTheCurrentRow) {
    for (Integer row = 1; row < 10; ++row) Grid->SetCells(1, row, std::to_string(row));
    Grid->FocusCell(1, 4);
    Grid->RemoveRows(4, 1);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Column(1, 3, 5), "3,5,6");
    Grid->FocusCell(1, 8);
    Grid->RemoveRows(7, 2);
    EXPECT_EQ(Grid->RowCount(), 7);
    EXPECT_EQ(Grid->Row(), 6);
    Grid->RemoveRows(20, 1);  // beyond the count: nothing
    EXPECT_EQ(Grid->RowCount(), 7);
}

// Only rows that exist go: a count past the end is clipped, a start at or past the end does nothing.
TEST_F(RowsTest, RemoveRowsTakesOnlyTheRowsAskedFor) {
    struct TCase {
        Integer Row, Count, RowCount;
        String Left;
    };
    const std::vector<TCase> cases = {
        {8, 5, 8, "0,1,2,3,4,5,6,7"}, {10, 1, 10, "0,1,2,3,4,5,6,7,8,9"}, {9, 1, 9, "0,1,2,3,4,5,6,7,8"},
        {-1, 2, 10, "0,1,2,3,4,5,6,7,8,9"}, {3, 2, 8, "0,1,2,5,6,7,8,9"},
    };
    for (const TCase& c : cases) {
        Grid->SetRowCount(10);
        for (Integer row = 0; row < 10; ++row) Grid->SetCells(0, row, std::to_string(row));
        Grid->RemoveRows(c.Row, c.Count);
        EXPECT_EQ(Grid->RowCount(), c.RowCount) << c.Row << "," << c.Count;
        EXPECT_EQ(Column(0, 0, Grid->RowCount() - 1), c.Left) << c.Row << "," << c.Count;
    }
}

TEST_F(RowsTest, RemoveSelectedRowsTakesExactlyTheDisjunctSelection) {
    for (Integer row = 1; row < 10; ++row) Grid->SetCells(1, row, std::to_string(row));
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    for (Integer row : {7, 2, 5}) Grid->SetRowSelected(row, true);
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Column(1, 1, 6), "1,3,4,6,8,9");
    EXPECT_EQ(Grid->SelectedRowCount(), 0);
}

TEST_F(RowsTest, ShiftRowsUpFreesTheRemovedRowsProperties) {
    for (Integer row = 1; row < 10; ++row) Grid->SetCells(1, row, std::to_string(row));
    Grid->CellProperties(1, 2)->CellObject = 2;
    Grid->CellProperties(1, 4)->CellObject = 4;
    Grid->ShiftRowsUp(2, 1);
    EXPECT_EQ(Column(1, 1, 3), "1,3,4");
    EXPECT_EQ(Grid->GetCellObject(1, 3), 4);
    EXPECT_EQ(Grid->GetCellObject(1, 8), 0);  // vacated: no reference kept twice
}

TEST_F(RowsTest, SwapRowsWithSingleColumnMovesOnlyThatColumn) {
    Fill({{"a1", "b1"}, {"a2", "b2"}});
    Grid->SortSettings()->SingleColumn = true;
    Grid->SortSettings()->Column = 2;
    Grid->SwapRows(1, 2);
    EXPECT_EQ(Column(1, 1, 2), "a1,a2");
    EXPECT_EQ(Column(2, 1, 2), "b2,b1");
}

TEST_F(RowsTest, MergeColumnCellsMergesRunsOfEqualTexts) {
    Grid->SetRowCount(6);
    const char* texts[] = {"A", "A", "B", "B", "B"};
    for (Integer row = 1; row <= 5; ++row) Grid->SetCells(1, row, texts[row - 1]);
    Grid->MergeColumnCells(1, false);  // no other merged column: nothing
    EXPECT_FALSE(Grid->IsMergedCell(1, 1));
    Grid->MergeColumnCells(1, true);
    EXPECT_EQ(Grid->CellSpan(1, 2), (TGridCoord{0, 1}));
    EXPECT_EQ(Grid->BaseCell(1, 5), (TGridCoord{1, 3}));
    EXPECT_EQ(Grid->CellSpan(1, 4), (TGridCoord{0, 2}));
}

TEST_F(RowsTest, InsertAndRemoveColumns) {
    Fill({{"a", "b", "c"}});
    Grid->InsertCols(2, 1);
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Grid->GetCells(3, 1), "b");
    EXPECT_EQ(Grid->GetCells(2, 1), "");
    Grid->RemoveCols(1, 2);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->GetCells(1, 1), "b");
}

using SortTest = GridTest;

TEST_F(SortTest, AutomaticFormatsAndTieBreaks) {
    struct Case {
        const char* Name;
        std::vector<std::vector<String>> Rows;
        bool IgnoreCase;
        TSortDirection Direction;
        const char* Expected;
    } cases[] = {
        {"numbers", {{"10"}, {"9"}, {"100"}}, false, sdAscending, "9,10,100"},
        {"case blind, ties by bytes", {{"b"}, {"B"}, {"a"}}, true, sdAscending, "a,B,b"},
        {"descending", {{"10"}, {"9"}, {"100"}}, false, sdDescending, "100,10,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetRowCount(1 + Integer(c.Rows.size()));
        Fill(c.Rows);
        Grid->SortSettings()->IgnoreCase = c.IgnoreCase;
        Grid->SortSettings()->Column = 1;
        Grid->SortSettings()->Direction = c.Direction;
        Grid->QSort();
        EXPECT_EQ(Column(1, 1, Grid->RowCount() - 1), c.Expected);
    }
}

TEST_F(SortTest, FullSortBreaksTiesOnTheColumnsToTheRight) {
    Grid->SetRowCount(5);
    Fill({{"z", "1", "b"}, {"y", "1", "a"}, {"x", "0", "c"}, {"w", "1", "a"}});
    Grid->SortSettings()->Column = 2;
    Grid->QSort();
    EXPECT_EQ(Column(2, 1, 4), "0,1,1,1");
    EXPECT_EQ(Column(3, 1, 4), "c,a,a,b");
    EXPECT_EQ(Grid->GetCells(1, 1), "x");
    EXPECT_EQ(Grid->RowCount(), 5);  // the scratch rows are gone
}

TEST_F(SortTest, BlanksLastInBothDirections) {
    Grid->SetRowCount(5);
    Fill({{"2"}, {""}, {"1"}, {"3"}});
    Grid->SortSettings()->IgnoreBlanks = true;
    Grid->SortSettings()->BlankPos = blLast;
    Grid->SortSettings()->Column = 1;
    Grid->QSort();
    EXPECT_EQ(Column(1, 1, 4), "1,2,3,");
    Grid->SortSettings()->Direction = sdDescending;
    Grid->QSort();
    EXPECT_EQ(Column(1, 1, 4), "3,2,1,");
}

TEST_F(SortTest, NormalCellsOnlyKeepsColumnZeroAndFixedRowsStay) {
    Grid->SetRowCount(4);
    Fill({{"h0", "h1"}}, 0, 0);
    Fill({{"r1", "c"}, {"r2", "a"}, {"r3", "b"}}, 1, 0);
    Grid->SortSettings()->NormalCellsOnly = true;
    Grid->SortSettings()->Column = 1;
    Grid->QSort();
    EXPECT_EQ(Column(0, 0, 3), "h0,r1,r2,r3");
    EXPECT_EQ(Column(1, 0, 3), "h1,a,b,c");
}

TEST_F(SortTest, IndexedSortNeedsIndexes) {
    Grid->SetRowCount(3);
    Fill({{"b"}, {"a"}});
    EXPECT_THROW(Grid->QSortIndexed(), ELxGridError);
    EXPECT_EQ(Column(1, 1, 2), "b,a");
    Grid->SortIndexes()->AddIndex(1, false);
    Grid->QSortIndexed();
    EXPECT_EQ(Column(1, 1, 2), "b,a");
    Grid->SortIndexes()->ToggleIndex(1);
    Grid->QSortIndexed();
    EXPECT_EQ(Column(1, 1, 2), "a,b");
}

TEST_F(SortTest, AnEventRaisingMidSortGivesTheScratchRowsBack) {
    Fill({{"b"}, {"a"}, {"c"}});
    Grid->HideColumn(3);
    struct TFail {
        void Compare(TObject*, const String&, const String&, Integer&) { throw Exception("stop"); }
        void Format(TObject*, Integer, TSortStyle& style, String&, String&) { style = ssCustom; }
    } fail;
    Grid->OnGetFormat = TGetFormatEvent::Of<&TFail::Format>(&fail);
    Grid->OnCustomCompare = TCustomCompareEvent::Of<&TFail::Compare>(&fail);
    Grid->SortSettings()->Column = 1;
    EXPECT_THROW(Grid->QSort(), Exception);
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

TEST_F(SortTest, HeaderClicksCycleThroughDirectionsAndBack) {
    Grid->SetRowCount(4);
    Fill({{"b"}, {"c"}, {"a"}});
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->UndoSort = true;
    const POINT header = Centre(1, 0);
    Click(header.x, header.y);
    EXPECT_EQ(Column(1, 1, 3), "a,b,c");
    Click(header.x, header.y);
    EXPECT_EQ(Column(1, 1, 3), "c,b,a");
    Click(header.x, header.y);
    EXPECT_EQ(Column(1, 1, 3), "b,c,a");
    EXPECT_EQ(Grid->SortSettings()->Column, -1);
}

TEST_F(SortTest, TheSortColumnMovesWithItsColumn) {
    const struct {
        Integer Sorted, From, To, After;
    } cases[] = {{2, 2, 4, 4}, {3, 2, 4, 2}, {1, 2, 4, 1}, {2, 4, 1, 3}, {4, 4, 1, 1}};
    for (const auto& c : cases) {
        Grid->SortSettings()->Column = c.Sorted;
        Grid->MoveColumn(c.From, c.To);
        EXPECT_EQ(Grid->SortSettings()->Column, c.After) << c.Sorted << " " << c.From << "->" << c.To;
    }
}

// With a column hidden, a moved column takes its cells (by real column), its hidden neighbour's place, the
// texts of hidden rows, the sort column and its sort index entry along.
TEST_F(SortTest, AMovedColumnTakesAllItsSettingsAlong) {
    Grid->SetColCount(7);
    for (Integer col = 0; col < 7; ++col) {
        Grid->SetCells(col, 1, std::to_string(col));
        Grid->SetCells(col, 4, "h" + std::to_string(col));
    }
    Grid->HideRows(4, 4);
    Grid->HideColumns(2, 2);  // displays real 0 1 3 4 5 6
    Grid->SortSettings()->Column = 1;
    Grid->SortIndexes()->AddIndex(3, true);
    Grid->SortIndexes()->AddIndex(5, false);
    Grid->MoveColumn(1, 3);  // display 1 (real 1) to display 3 (real 4)
    String real, shown;
    for (Integer col = 0; col < 7; ++col) real += Grid->GetRawCell(col, 1);
    for (Integer col = 0; col < Grid->ColCount(); ++col) shown += Grid->GetCells(Grid->RealColIndex(col), 1);
    EXPECT_EQ(real, "0234156");
    EXPECT_EQ(shown, "034156");
    EXPECT_TRUE(Grid->IsHiddenColumn(1));
    EXPECT_EQ(Grid->SortSettings()->Column, 4);
    ASSERT_EQ(Grid->SortIndexes()->Count(), 2);
    EXPECT_EQ(Grid->SortIndexes()->GetIndex(0), 2);
    EXPECT_EQ(Grid->SortIndexes()->GetIndex(1), 5);
    EXPECT_FALSE(Grid->SortIndexes()->IsAscending(1));
    Grid->UnHideRows(4, 4);
    String hiddenRow;
    for (Integer col = 0; col < 7; ++col) hiddenRow += Grid->GetRawCell(col, 4) + " ";
    EXPECT_EQ(hiddenRow, "h0 h2 h3 h4 h1 h5 h6 ");
}

TEST_F(SortTest, TheSortRowMustBeOneOfTheFixedRows) {
    ASSERT_EQ(Grid->FixedRows(), 1);
    EXPECT_THROW(Grid->SortSettings()->SetRow(1), Exception);  // the first data row
    EXPECT_THROW(Grid->SortSettings()->SetRow(2), Exception);
    EXPECT_EQ(Grid->SortSettings()->Row(), 0);
    Grid->SetFixedRows(2);
    Grid->SortSettings()->SetRow(1);
    EXPECT_EQ(Grid->SortSettings()->Row(), 1);
    EXPECT_THROW(Grid->SortSettings()->SetRow(2), Exception);
}

}  // namespace
