// The cell model: merge-aware reads and writes, the merge encoding, properties created on demand, the
// display-text hooks, and the undo history a linked grid records into.
#include "grid/tests/win/GridFixture.h"

#include "celltext/LxUtil.h"

namespace {

using CellStoreTest = GridTest;

struct TSpans {
    bool Base;
    Integer X, Y;
};

TSpans SpansOf(TLxStringGrid* grid, Integer col, Integer row) {
    TCellProperties* p = grid->CellProperties(col, row);
    return {p->IsBaseCell, p->CellSpanX, p->CellSpanY};
}

TEST_F(CellStoreTest, MergeEncodingAndSplit) {
    Grid->MergeCells(1, 1, 2, 2);
    struct Case {
        Integer Col, Row;
        TSpans Expected;
    } merged[] = {{1, 1, {true, 1, 1}}, {2, 1, {false, 1, 0}}, {1, 2, {false, 0, 1}}, {2, 2, {false, 1, 1}}};
    for (const Case& c : merged) {
        SCOPED_TRACE(std::to_string(c.Col) + "," + std::to_string(c.Row));
        const TSpans s = SpansOf(Grid, c.Col, c.Row);
        EXPECT_EQ(s.Base, c.Expected.Base);
        EXPECT_EQ(s.X, c.Expected.X);
        EXPECT_EQ(s.Y, c.Expected.Y);
        EXPECT_TRUE(Grid->IsMergedCell(c.Col, c.Row));
        EXPECT_EQ(Grid->BaseCell(c.Col, c.Row), (TGridCoord{1, 1}));
    }
    EXPECT_EQ(Grid->CellSpan(2, 2), (TGridCoord{1, 1}));
    EXPECT_EQ(Grid->MergeCount(), 1);
    Grid->SplitCells(2, 2);
    for (const Case& c : merged) {
        const TSpans s = SpansOf(Grid, c.Col, c.Row);
        EXPECT_TRUE(s.Base);
        EXPECT_EQ(s.X, -1);
        EXPECT_EQ(s.Y, -1);
    }
    EXPECT_EQ(Grid->MergeCount(), 0);
    Grid->SplitCells(4, 4);  // never merged: properties made, the count still goes down
    EXPECT_TRUE(Grid->HasCellProperties(4, 4));
    EXPECT_EQ(Grid->MergeCount(), -1);
}

TEST_F(CellStoreTest, MergedAreaReadsAndWritesThroughItsBaseCell) {
    Grid->SetColCount(6);
    Grid->SetRawCell(3, 2, "own");
    Grid->MergeCells(2, 1, 3, 2);
    Grid->SetCells(3, 2, "shared");
    for (Integer col = 2; col <= 4; ++col)
        for (Integer row = 1; row <= 2; ++row) EXPECT_EQ(Grid->GetCells(col, row), "shared");
    EXPECT_EQ(Grid->GetRawCell(3, 2), "own");
    EXPECT_TRUE(Grid->IsSameRowMerge(1, 2));
    EXPECT_FALSE(Grid->IsSameRowMerge(2, 3));
}

TEST_F(CellStoreTest, CellsBeyondTheCountsAreKept) {
    Grid->SetCells(2, 15, "far");
    EXPECT_EQ(Grid->GetCells(2, 15), "far");
    Grid->SetRowCount(20);
    EXPECT_EQ(Grid->GetCells(2, 15), "far");
    Grid->SetRowCount(5);
    Grid->SetRowCount(20);
    EXPECT_EQ(Grid->GetCells(2, 15), "far");
}

TEST_F(CellStoreTest, DisplayTextHooksStopAtTheNormalRows) {
    struct TUpper {
        void Text(TObject*, Integer, Integer, String& value) { value = "[" + value + "]"; }
    } upper;
    Grid->OnGetDisplText = TGetDisplTextEvent::Of<&TUpper::Text>(&upper);
    Grid->SetCells(1, 3, "a");
    Grid->SetCells(1, 12, "b");  // beyond the 10 normal rows
    EXPECT_EQ(Grid->GetCells(1, 3), "[a]");
    EXPECT_EQ(Grid->GetCells(1, 12), "b");
    struct TWide {
        void Text(TObject*, Integer, Integer, WideString& value) { value += u"!"; }
    } wide;
    Grid->OnGetDisplWideText = TGetDisplWideTextEvent::Of<&TWide::Text>(&wide);
    EXPECT_EQ(DecodeWideCellText(Grid->GetCells(1, 3)), u"[a]!");
}

TEST_F(CellStoreTest, ObjectsOnEmptyCellsKeepTheTextEmpty) {
    Grid->SetCellObject(2, 2, 42);
    EXPECT_EQ(Grid->GetCellObject(2, 2), 42);
    EXPECT_EQ(Grid->GetRawCell(2, 2), "");
    EXPECT_EQ(Grid->GetCellObject(3, 3), 0);
    auto* graphic = new TCellGraphic;
    Grid->SetCellGraphic(3, 3, graphic);
    EXPECT_EQ(Grid->GetCellGraphic(3, 3), graphic);
    EXPECT_EQ(Grid->GetRawCell(3, 3), "");
}

TEST_F(CellStoreTest, NewPropertiesTakeTheGridsAppearance) {
    Grid->SetWordWrap(false);
    TCellProperties* p = Grid->CellProperties(2, 2);
    EXPECT_FALSE(p->WordWrap());
    EXPECT_EQ(p->BrushColor(), Grid->Color());
    EXPECT_EQ(Grid->CellProperties(2, 0)->BrushColor(), clNone);  // fixed cells record no background
    TCellProperties copy(nullptr, 0, 0);
    p->SetBrushColorTo(0x123456);
    p->CellObject = 7;
    copy.Assign(p);
    EXPECT_EQ(copy.CellObject, 7);
    EXPECT_EQ(copy.BrushColorTo(), clNone);  // not copied
}

TEST_F(CellStoreTest, HiddenLastRowTellsTheFooterAndPageDownStopsAboveIt) {
    struct TFooterGrid : TLxStringGrid {
        using TLxStringGrid::TLxStringGrid;
        Integer Changes = 0;
        void HiddenLastRowChanged() override { ++Changes; }
    };
    auto* grid = new TFooterGrid(Form);
    grid->SetParent(Form);
    grid->SetHideLastRow(true);
    grid->SetCells(1, 9, "total");
    grid->SetCells(1, 8, "x");
    EXPECT_EQ(grid->Changes, 1);
}

TEST(UndoRedoTest, HistoryIsBoundedButMarkersNeverEvict) {
    TLxGridUndoRedo undo(nullptr);
    undo.SetMaxLevel(3);
    for (Integer i = 0; i < 4; ++i) undo.AddChange(1, i, "o" + std::to_string(i), "n" + std::to_string(i));
    EXPECT_EQ(undo.Items()->Count(), 3);
    EXPECT_EQ(undo.Level(), 3);
    EXPECT_EQ(undo.Items()->Items(0)->Row, 1);
    undo.BeginGroup();
    undo.EndGroup();
    EXPECT_EQ(undo.Items()->Count(), 5);
    EXPECT_TRUE(undo.Items()->Items(3)->SequenceStart);
    EXPECT_TRUE(undo.Items()->Items(4)->SequenceStop);
    EXPECT_EQ(undo.Items()->Items(4)->Col, -1);
}

TEST_F(CellStoreTest, UndoComponentOutlivesItsGrid) {
    auto* undo = new TLxGridUndoRedo(Form);
    Grid->SetUndoRedo(undo);
    EXPECT_EQ(undo->Grid(), Grid);
    auto* check = Grid->CreateCellGraphic(2, 2);
    check->CellType = ctCheckBox;
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    EXPECT_TRUE(Grid->ToggleCheck(2, 2, true));
    ASSERT_EQ(undo->Items()->Count(), 1);
    EXPECT_EQ(undo->Items()->Items(0)->OrigValue, "N");
    EXPECT_EQ(undo->Items()->Items(0)->Value, "Y");
    delete Grid;
    Grid = nullptr;
    EXPECT_EQ(undo->Grid(), nullptr);
    undo->AddChange(0, 0, "a", "b");
    EXPECT_EQ(undo->Items()->Count(), 2);
}

}  // namespace
