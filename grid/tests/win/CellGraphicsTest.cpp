// Cell graphics and node rows: check boxes with undo, the hotmail row check box, radio groups, hidden-row
// check states, graphic sizes, picture fitting, the node tree (contracting nested nodes, expand-one,
// child rows inside groups) and the grid's built-in glyphs.
#include "grid/tests/win/GridFixture.h"

#include "grid/paint/GridGlyphs.h"
#include "platform/rtl/NumberParse.h"

namespace {

using CellGraphicsTest = GridTest;

TCellGraphic* AddGraphic(TLxStringGrid* grid, Integer col, Integer row, TCellType type) {
    TCellGraphic* graphic = grid->CreateCellGraphic(col, row);
    graphic->CellType = type;
    return graphic;
}

TEST_F(CellGraphicsTest, TogglingRecordsTheCheckTextsForUndo) {
    auto* undo = new TLxGridUndoRedo(Form);
    Grid->SetUndoRedo(undo);
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    for (TCellType type : {ctCheckBox, ctDataCheckBox}) {
        SCOPED_TRACE(type);
        undo->Items()->Clear();
        AddGraphic(Grid, 2, 2, type);
        Grid->SetCells(2, 2, "X");  // neither check text: a data check box reads unchecked
        bool state = true;
        ASSERT_TRUE(Grid->GetCheckBoxState(2, 2, state));
        EXPECT_FALSE(state);
        EXPECT_TRUE(Grid->ToggleCheck(2, 2, true));
        Grid->GetCheckBoxState(2, 2, state);
        EXPECT_TRUE(state);
        if (type == ctDataCheckBox) {
            EXPECT_EQ(Grid->GetCells(2, 2), "Y");
        }
        Grid->ToggleCheck(2, 2, true);
        ASSERT_EQ(undo->Items()->Count(), 2);
        EXPECT_EQ(undo->Items()->Items(0)->OrigValue + ">" + undo->Items()->Items(0)->Value, "N>Y");
        EXPECT_EQ(undo->Items()->Items(1)->OrigValue + ">" + undo->Items()->Items(1)->Value, "Y>N");
    }
}

TEST_F(CellGraphicsTest, ReadOnlyCellsToggleOnlyWhenAlwaysActive) {
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    AddGraphic(Grid, 1, 1, ctCheckBox);
    Grid->CellProperties(1, 1)->ReadOnly = true;
    EXPECT_FALSE(Grid->ToggleCheck(1, 1, true));
    EXPECT_TRUE(Grid->ToggleCheck(1, 1, false));
    Grid->ControlLook()->SetCheckAlwaysActive(true);
    EXPECT_TRUE(Grid->ToggleCheck(1, 1, true));
}

TEST_F(CellGraphicsTest, HotmailColumnAnswersAsRowCheckBoxes) {
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->MouseActions()->SetHotmailRowSelect(true);
    EXPECT_EQ(Grid->GetCellType(0, 5), ctRowCheckBox);
    EXPECT_EQ(Grid->GetCellGraphicAt(0, 0)->CellAngle, 0);
    Grid->SetRowSelected(3, true);
    EXPECT_EQ(Grid->GetCellGraphicAt(0, 0)->CellAngle, 1);  // some rows, not all: the header shows partial
    EXPECT_TRUE(Grid->GetCellGraphicAt(0, 3)->CellBoolean);
    EXPECT_FALSE(Grid->GetCellGraphicAt(0, 4)->CellBoolean);
}

TEST_F(CellGraphicsTest, RadioGroupsCycleAndClear) {
    TCellGraphic* radio = AddGraphic(Grid, 2, 3, ctRadio);
    auto* options = new TStringList;
    options->SetText("a\r\nb\r\nc\r\n");
    radio->CellBitmap = options;
    radio->CellCreated = true;
    radio->CellIndex = -1;
    Grid->SetCells(2, 3, "b");
    Grid->NextRadioOption(2, 3, false);
    EXPECT_EQ(Grid->GetCells(2, 3), "c");
    Grid->NextRadioOption(2, 3, false);
    EXPECT_EQ(Grid->GetCells(2, 3), "a");  // wraps
    EXPECT_EQ(Grid->GetRadioStrings(2, 3), options);
    EXPECT_TRUE(Grid->SetRadioIndex(2, 3, -1));
    EXPECT_EQ(Grid->GetCells(2, 3), "");
}

TEST_F(CellGraphicsTest, RadioButtonsOfAColumnAreExclusive) {
    for (Integer row = 1; row <= 3; ++row) AddGraphic(Grid, 1, row, ctRadioButton);
    Grid->SetRadioButtonColumn(1, 2);
    EXPECT_TRUE(Grid->GetCellGraphicAt(1, 2)->CellBoolean);
    EXPECT_TRUE(Grid->ToggleRadio(1, 3, false));
    EXPECT_FALSE(Grid->GetCellGraphicAt(1, 2)->CellBoolean);
    EXPECT_TRUE(Grid->GetCellGraphicAt(1, 3)->CellBoolean);
}

TEST_F(CellGraphicsTest, CheckStatesOfHiddenRowsGoByRealRow) {
    AddGraphic(Grid, 1, 2, ctCheckBox);
    AddGraphic(Grid, 1, 4, ctDataCheckBox);
    Grid->HideRow(2);
    // real row 4 now shows at display row 3
    EXPECT_TRUE(Grid->SetCheckBoxState(1, 4, true));
    EXPECT_EQ(Grid->GetCells(1, 3), "Y");
    EXPECT_TRUE(Grid->SetCheckBoxState(1, 2, true));  // the stored row
    bool state = false;
    EXPECT_TRUE(Grid->GetCheckBoxState(1, 2, state));
    EXPECT_TRUE(state);
    Integer changes = 0;
    struct TCount {
        Integer* Changes;
        void Change(TObject*, Integer, Integer, bool) { ++*Changes; }
    } count{&changes};
    Grid->OnCheckBoxChange = TCheckBoxClickEvent::Of<&TCount::Change>(&count);
    EXPECT_TRUE(Grid->SetCheckStateReal(1, 3, true));  // a display row; already checked: no event
    EXPECT_TRUE(Grid->SetCheckStateReal(1, 3, false));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Grid->GetCells(1, 3), "N");
}

TEST_F(CellGraphicsTest, GraphicSizes) {
    TCellGraphic* radio = AddGraphic(Grid, 1, 1, ctRadio);
    auto* options = new TStringList;
    options->SetText("one\r\ntwo\r\nthree\r\n");
    radio->CellBitmap = options;
    radio->CellCreated = true;
    Grid->Canvas()->Font()->Assign(Grid->Font());
    const Integer lineHeight = Grid->Canvas()->TextHeight("gh");
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1).y, 3 * std::max(16, lineHeight));
    AddGraphic(Grid, 2, 1, ctCheckBox);
    EXPECT_EQ(Grid->GetCellGraphicSize(2, 1).x, Grid->ControlLook()->CheckSize());
    AddGraphic(Grid, 3, 1, ctRating)->CellAngle = 5;
    EXPECT_EQ(Grid->GetCellGraphicSize(3, 1).x, 90);
    EXPECT_EQ(Grid->GetCellGraphicSize(4, 1).x, 0);  // no graphic
}

TEST(CellGraphicTest, FitPictureByStretchMode) {
    TCellGraphic graphic;
    graphic.CellType = ctPicture;
    auto* picture = new TPicture;
    picture->Bitmap()->SetSize(200, 100);
    graphic.CellBitmap = picture;
    graphic.CellCreated = true;
    struct TCase {
        Integer Mode, BoxW, BoxH, W, H;
    };
    for (const TCase& c : {TCase{0, 100, 100, 200, 100}, TCase{1, 100, 100, 100, 100}, TCase{2, 100, 100, 100, 50},
                           TCase{3, 300, 300, 200, 100}, TCase{3, 100, 300, 100, 300}, TCase{4, 100, 100, 100, 50},
                           TCase{4, 300, 300, 200, 100}}) {
        SCOPED_TRACE(c.Mode);
        graphic.CellAngle = c.Mode;
        Integer w = -1, h = -1;
        ASSERT_TRUE(graphic.FitPicture(c.BoxW, c.BoxH, w, h));
        EXPECT_EQ(w, c.W);
        EXPECT_EQ(h, c.H);
    }
    graphic.CellType = ctBitmap;
    graphic.CellCreated = false;  // the picture is freed below, not by the graphic
    Integer w = -1, h = -1;
    EXPECT_FALSE(graphic.FitPicture(10, 10, w, h));
    EXPECT_EQ(w, -1);
    delete picture;
    graphic.CellBitmap = nullptr;
}

// Rows 1..8: node A at 1 (span 5: rows 1..5) holding node B at 2 (span 2: rows 2..3); node C at 6 (span 3).
class NodeTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetRowCount(9);
        for (Integer row = 1; row < 9; ++row) Grid->SetCells(1, row, "r" + IntToStr(row));
        Grid->AddNode(1, 5);
        Grid->AddNode(2, 2);
        Grid->AddNode(6, 3);
    }
    String Shown() { return Column(1, 1, Grid->RowCount() - 1); }
};

TEST_F(NodeTest, LevelsAndParents) {
    EXPECT_EQ(Grid->NodeCount(), 3);
    EXPECT_EQ(Grid->GetNodeLevel(1), 1);
    EXPECT_EQ(Grid->GetNodeLevel(2), 2);
    EXPECT_EQ(Grid->CellProperties(0, 3)->NodeLevel, 2);
    EXPECT_EQ(Grid->CellProperties(0, 5)->NodeLevel, 1);
    EXPECT_EQ(Grid->ParentNodeRow(3), 2);
    EXPECT_EQ(Grid->ParentNodeRow(2), 1);
    EXPECT_EQ(Grid->ParentNodeRow(5), 1);
    EXPECT_EQ(Grid->ParentNodeRow(7), 6);
    EXPECT_EQ(Grid->TreeLineKind(1), 0);
    EXPECT_EQ(Grid->TreeLineKind(4), 2);
    EXPECT_EQ(Grid->TreeLineKind(5), 2);
    EXPECT_EQ(Grid->TreeLineKind(8), 1);
}

TEST_F(NodeTest, AddingANodeMovesTheCurrentCellOffColumnZero) {
    TLxStringGrid* grid = Grid;
    grid->RemoveAllNodes();
    EXPECT_EQ(grid->NodeCount(), 0);
    grid->SetFixedCols(0);
    grid->FocusCell(0, 3);
    grid->AddNode(3, 2);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(NodeTest, ContractingANodeWithAContractedChildAndExpandingItShowsAll) {
    Grid->ContractNode(2);
    EXPECT_EQ(Shown(), "r1,r2,r4,r5,r6,r7,r8");
    Grid->ContractNode(1);
    EXPECT_EQ(Shown(), "r1,r6,r7,r8");
    EXPECT_EQ(Grid->HiddenRowCount(), 4);
    Grid->ExpandNode(1);
    EXPECT_EQ(Shown(), "r1,r2,r3,r4,r5,r6,r7,r8");
    EXPECT_FALSE(Grid->IsNodeContracted(2));
    EXPECT_EQ(Grid->HiddenRowCount(), 0);
}

TEST_F(NodeTest, ExpandOneLeavesOneNodeOpen) {
    Grid->CellNode()->ExpandOne = true;
    Grid->ContractAll();
    EXPECT_EQ(Shown(), "r1,r6");
    Grid->ExpandNode(Grid->RealRowIndex(2));  // node C, shown at row 2
    EXPECT_EQ(Shown(), "r1,r6,r7,r8");
    Grid->ExpandNode(1);
    EXPECT_TRUE(Grid->IsNodeContracted(Grid->DisplRowIndex(6)));
    EXPECT_FALSE(Grid->IsNodeContracted(1));
}

TEST_F(NodeTest, ChildRowsInsideAGroupKeepItsCount) {
    const Integer shownCount = Grid->NodeSpan(6) - Grid->GetNodeExcluded(6) - 1;
    Grid->InsertChildRow(7, true);
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->NodeSpan(6), 4);
    EXPECT_EQ(Grid->NodeSpan(6) - Grid->GetNodeExcluded(6) - 1, shownCount);
    EXPECT_EQ(Grid->CellProperties(0, 8)->NodeLevel, 1);
    Grid->RemoveChildRow(8);
    EXPECT_EQ(Grid->RowCount(), 9);
    EXPECT_EQ(Grid->NodeSpan(6), 3);
    EXPECT_EQ(Shown(), "r1,r2,r3,r4,r5,r6,r7,r8");
}

TEST_F(NodeTest, RemovingANodeLowersTheLevelsOfItsRows) {
    Grid->ContractNode(1);
    EXPECT_TRUE(Grid->RemoveNode(1));
    EXPECT_EQ(Shown(), "r1,r2,r3,r4,r5,r6,r7,r8");
    EXPECT_EQ(Grid->CellProperties(0, 5)->NodeLevel, 0);
    EXPECT_EQ(Grid->CellProperties(0, 3)->NodeLevel, 1);
    EXPECT_EQ(Grid->NodeCount(), 2);
    EXPECT_FALSE(Grid->RemoveNode(4));
}

TEST(GridGlyphTest, BuiltInGlyphsHaveTheirSizeAndATransparentCorner) {
    struct TCase {
        const char* Name;
        Integer Size;
    };
    for (const TCase& c : {TCase{"LSGCHK01", 20}, TCase{"LSGCHK05", 16}, TCase{"LSGRAD08", 16}, TCase{"XPNODEC", 9},
                           TCase{"LSGCLOSE", 14}, TCase{"INTLI2", 26}}) {
        SCOPED_TRACE(c.Name);
        TBitmap* glyph = GridGlyph(c.Name);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->Width(), c.Size);
        EXPECT_EQ(glyph->Canvas()->Pixels(0, c.Size - 1), glyph->Canvas()->Pixels(0, 0));
        EXPECT_NE(glyph->Canvas()->Pixels(c.Size / 2, c.Size / 2), glyph->Canvas()->Pixels(0, 0));
    }
    EXPECT_EQ(GridGlyph("NOSUCHGLYPH"), nullptr);
}

}  // namespace
