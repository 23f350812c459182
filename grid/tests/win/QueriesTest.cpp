// The per-cell questions the grid answers with its own rule before its event: editor kinds, combo and
// spin buttons, fixed cells, editability, cell styles and borders, alignment, check texts, filter values,
// rotation, the parent form, and the colours a Look applies.
#include "grid/tests/win/GridFixture.h"

#include <tuple>

#include "grid/data/Grouping.h"
#include "grid/model/CellGraphic.h"

namespace {

class QueriesTest : public GridTest {
public:
    void EditorType(TObject*, Integer col, Integer, TEditorType& editor) {
        if (col == 2) editor = edNone;
    }
    void ComboInColumn3(TObject*, Integer col, Integer, bool& has) { has = col == 3; }
    void SpinEverywhere(TObject*, Integer, Integer, bool& has) { has = true; }
    void FixedColumn3(TObject*, Integer row, Integer col, bool& fixed) {
        Log += std::to_string(col) + "," + std::to_string(row) + ";";
        fixed = col == 3;
    }
    void RefuseColumn2(TObject*, Integer, Integer col, bool& canEdit) {
        if (col == 2) canEdit = false;
    }
    void FilterEvent(TObject*, Integer col, TStrings* filter) {
        Log += "filter " + std::to_string(col) + ":";
        for (Integer i = 0; i < filter->Count(); ++i)
            Log += " " + filter->Get(i);
        filter->Add("extra");
    }
    void CheckTrueOfRow2(TObject*, Integer, Integer row, String& value) {
        if (row == 2) value = "yes";
    }
    void BottomCentred(TObject*, Integer, Integer, TAlignment&, TVAlignment& vAlign) { vAlign = vtaBottom; }
};

TEST_F(QueriesTest, ComboAndSpinButtonsWithoutTheirEvents) {
    EXPECT_FALSE(Grid->IsNoEditorCell(1, 1));
    Grid->SetDefaultEditor(edComboList);
    EXPECT_FALSE(Grid->HasComboBox(1, 1)) << "not while DropDownAlwaysVisible is off";
    Grid->ControlLook()->SetDropDownAlwaysVisible(true);
    Grid->ControlLook()->SetSpinButtonsAlwaysVisible(true);
    const struct {
        TEditorType Editor;
        bool Combo, Spin;
    } cases[] = {
        {edNormal, false, false},       {edComboEdit, true, false},    {edComboList, true, false},
        {edUniComboEdit, true, false},  {edUniComboList, true, false}, {edSpinEdit, false, true},
        {edFloatSpinEdit, false, true}, {edTimeSpinEdit, false, true}, {edDateSpinEdit, false, true},
        {edDateEdit, false, false},
    };
    for (const auto& c : cases) {
        Grid->SetDefaultEditor(c.Editor);
        EXPECT_EQ(Grid->HasComboBox(1, 1), c.Combo) << c.Editor;
        EXPECT_EQ(Grid->HasSpinEdit(1, 1), c.Spin) << c.Editor;
        EXPECT_FALSE(Grid->HasSpinEdit(0, 1)) << "a fixed cell shows no spin buttons";
    }
}

TEST_F(QueriesTest, TheEventsHaveTheLastWordExceptOnFixedCells) {
    Grid->OnGetEditorType = TGetEditorTypeEvent::Of<&QueriesTest::EditorType>(this);
    EXPECT_TRUE(Grid->IsNoEditorCell(2, 1));
    EXPECT_FALSE(Grid->IsNoEditorCell(1, 1));

    Grid->ControlLook()->SetDropDownAlwaysVisible(true);
    Grid->SetDefaultEditor(edComboList);
    Grid->OnHasComboBox = THasComboBoxEvent::Of<&QueriesTest::ComboInColumn3>(this);
    EXPECT_TRUE(Grid->HasComboBox(3, 1));
    EXPECT_FALSE(Grid->HasComboBox(1, 1)) << "the event's answer replaces the combo editor rule";

    Grid->OnHasSpinEdit = THasSpinEditEvent::Of<&QueriesTest::SpinEverywhere>(this);
    EXPECT_TRUE(Grid->HasSpinEdit(1, 1));
    EXPECT_FALSE(Grid->HasSpinEdit(0, 1));
    EXPECT_FALSE(Grid->HasSpinEdit(1, 0));
}

TEST_F(QueriesTest, FixedCellsAskTheEventOnlyForNormalCells) {
    Grid->OnIsFixedCell = TIsFixedCellEvent::Of<&QueriesTest::FixedColumn3>(this);
    EXPECT_TRUE(Grid->GetIsFixedCell(0, 2));
    EXPECT_TRUE(Grid->GetIsFixedCell(2, 0));
    EXPECT_TRUE(Grid->GetIsFixedCell(2, 2, true));
    EXPECT_EQ(Log, "");
    EXPECT_TRUE(Grid->GetIsFixedCell(3, 2));
    EXPECT_FALSE(Grid->GetIsFixedCell(2, 2));
    EXPECT_EQ(Log, "3,2;2,2;");

    // A grid reduced to its header row keeps that row fixed without asking.
    Grid->SetFixedRowAlways(true);
    Grid->SetRowCount(1);
    Log.clear();
    EXPECT_TRUE(Grid->GetIsFixedCell(2, 0));
    EXPECT_EQ(Log, "");
}

TEST_F(QueriesTest, Editability) {
    EXPECT_FALSE(Grid->GetCellEditable(1, 1)) << "editing is off";
    Grid->MouseActions()->RangeSelectAndEdit = true;
    EXPECT_TRUE(Grid->GetCellEditable(1, 1));
    Grid->MouseActions()->RangeSelectAndEdit = false;
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    EXPECT_TRUE(Grid->GetCellEditable(1, 1));

    Grid->CellProperties(3, 2)->ReadOnly = true;
    Grid->MergeCells(3, 2, 2, 2);
    EXPECT_FALSE(Grid->GetCellEditable(3, 2));
    EXPECT_FALSE(Grid->GetCellEditable(4, 3)) << "a covered cell answers for its base cell";
    EXPECT_TRUE(Grid->GetCellEditable(3, 4));

    Grid->OnCanEditCell = TCanEditCellEvent::Of<&QueriesTest::RefuseColumn2>(this);
    EXPECT_FALSE(Grid->GetCellEditable(2, 1));
    EXPECT_TRUE(Grid->GetCellEditable(1, 1));
}

TEST_F(QueriesTest, CellStyleFromTheActiveCellAndTheProperties) {
    Grid->SetActiveCellShow(true);
    Grid->SetActiveCellColor(0x00AA00);
    Grid->ActiveCellFont()->SetColor(0x0000AA);
    Grid->FocusCell(2, 3);
    auto style = [this](Integer col, Integer row) {
        TFont font;
        TBrush brush;
        brush.SetColor(clWhite);
        Grid->GetCellStyle(col, row, &font, &brush, 0);
        return std::make_pair(brush.Color(), font.Color());
    };
    EXPECT_EQ(style(0, 3), std::make_pair(TColor(0x00AA00), TColor(0x0000AA))) << "row header of the current row";
    EXPECT_EQ(style(2, 0), std::make_pair(TColor(0x00AA00), TColor(0x0000AA))) << "column header of the current column";
    EXPECT_EQ(style(0, 2).first, clWhite);
    EXPECT_EQ(style(2, 3).first, clWhite) << "the current cell itself";

    TCellProperties* props = Grid->CellProperties(1, 1);
    props->SetBrushColor(0x123456);
    props->FontColor = 0x654321;
    props->FontSize = 17;
    TFont font;
    TBrush brush;
    Grid->GetCellStyle(1, 1, &font, &brush, 0);
    EXPECT_EQ(brush.Color(), TColor(0x123456));
    EXPECT_EQ(font.Color(), TColor(0x654321));
    EXPECT_EQ(font.Size(), 17);

    // A check box cell keeps the brush it came with; its font still follows the properties.
    Grid->CreateCellGraphic(1, 1)->CellType = ctCheckBox;
    TFont checkFont;
    TBrush checkBrush;
    checkBrush.SetColor(clWhite);
    Grid->GetCellStyle(1, 1, &checkFont, &checkBrush, 0);
    EXPECT_EQ(checkBrush.Color(), clWhite);
    EXPECT_EQ(checkFont.Color(), TColor(0x654321));
}

TEST_F(QueriesTest, GroupRowBorders) {
    Grid->SetRowCount(4);
    Fill({{"r1", "B"}, {"r2", "A"}, {"r3", "B"}});
    Grid->SortSettings()->AutoSortForGrouping = true;
    Grid->Grouping()->Summary = true;
    Grid->Grouping()->HeaderUnderline = true;
    Grid->Grouping()->HeaderLineColor = 0x0000FF;
    Grid->Grouping()->HeaderLineWidth = 3;
    Grid->Grouping()->SummaryLine = true;
    Grid->Grouping()->SummaryLineColor = 0x00FF00;
    Grid->Grouping()->SummaryLineWidth = 2;
    Grid->GroupSorted(2);
    ASSERT_TRUE(Grid->IsNodeRow(1));
    ASSERT_TRUE(Grid->IsSummaryRow(3));
    auto border = [this](Integer col, Integer row) {
        TCellBorders borders = 0;
        TPen pen;
        Grid->GetCellBorder(col, row, borders, &pen);
        return std::make_tuple(borders, pen.Color(), pen.Width());
    };
    EXPECT_EQ(border(1, 1), std::make_tuple(TCellBorders(Bit(cbBottom)), TColor(0x0000FF), 3));
    EXPECT_EQ(border(2, 3), std::make_tuple(TCellBorders(Bit(cbTop)), TColor(0x00FF00), 2));
    EXPECT_EQ(std::get<0>(border(0, 1)), 0) << "column 0 holds the node glyph and takes no line";
    EXPECT_EQ(std::get<0>(border(1, 2)), 0);
}

TEST_F(QueriesTest, AlignmentOfTheHotmailColumnAndTheEvent) {
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    Grid->MouseActions()->SetHotmailRowSelect(true);
    Grid->GetCellAlignment(0, 1, h, v);
    EXPECT_EQ(h, taCenter);
    h = taLeftJustify;
    Grid->GetCellAlignment(1, 1, h, v);
    EXPECT_EQ(h, taLeftJustify);
    Grid->OnGetAlignment = TGridAlignEvent::Of<&QueriesTest::BottomCentred>(this);
    Grid->GetCellAlignment(1, 1, h, v);
    EXPECT_EQ(v, vtaBottom);
}

TEST_F(QueriesTest, CheckTextsStartFromTheGridsValues) {
    Grid->SetCheckTrue("Y");
    Grid->SetCheckFalse("N");
    Grid->OnGetCheckTrue = TGetCheckEvent::Of<&QueriesTest::CheckTrueOfRow2>(this);
    EXPECT_EQ(Grid->GetCheckTrue(1, 1), "Y");
    EXPECT_EQ(Grid->GetCheckTrue(1, 2), "yes");
    EXPECT_EQ(Grid->GetCheckFalse(1, 2), "N");
}

// The automatic filter list takes the normal rows, hidden ones included, never the footer rows or the
// header, and hands the list to the event before the answer.
TEST_F(QueriesTest, ColumnFilterValuesFromAllNormalRows) {
    Grid->SetRowCount(7);
    Fill({{"b"}, {"a"}, {" c d "}, {"a"}, {"e"}, {"footer"}});
    Grid->SetCells(1, 0, "header");
    Grid->SetFixedFooters(1);
    Grid->HideRow(5);
    Grid->SetFilterDropDownAuto(true);
    Grid->SetFilterDropDownClear("(All)");
    Grid->OnGetColumnFilter = TGetColumnFilterEvent::Of<&QueriesTest::FilterEvent>(this);
    ASSERT_TRUE(Grid->GetColumnFilter(1));
    EXPECT_EQ(Log, "filter 1: (All) a b c d=\"c d\" e");
    EXPECT_EQ(Grid->FilterValues()->Count(), 6);
    EXPECT_EQ(Grid->FilterValues()->Get(5), "extra");
    Grid->OnGetColumnFilter = nullptr;
    EXPECT_FALSE(Grid->GetColumnFilter(0)) << "a fixed column lists no values";
}

TEST_F(QueriesTest, RotationAndParentForm) {
    Integer angle = -1;
    EXPECT_FALSE(Grid->IsRotatedCell(1, 1, angle));
    TCellGraphic* graphic = Grid->CreateCellGraphic(1, 1);
    graphic->CellType = ctRotated;
    graphic->CellAngle = 270;
    EXPECT_TRUE(Grid->IsRotatedCell(1, 1, angle));
    EXPECT_EQ(angle, 270);

    EXPECT_EQ(TLxStringGrid::FindParentForm(Grid), Form);
    TLxStringGrid loose(nullptr);
    EXPECT_EQ(TLxStringGrid::FindParentForm(&loose), nullptr);
}

TEST_F(QueriesTest, LookColours) {
    const struct {
        TGridLook Look;
        TColor Selection, SelectionText, ActiveCell;
    } cases[] = {
        {glStandard, clHighlight, clHighlightText, 0x808080},
        {glXP, 0xEACAB6, clBlack, 0xEACAB6},
        {glListView, clHighlight, clHighlightText, 0x808080},
        {glLarch, 0xEACAB6, clBlack, 0xEACAB6},
    };
    for (const auto& c : cases) {
        Grid->SetLook(c.Look);
        EXPECT_EQ(Grid->SelectionColor(), c.Selection) << c.Look;
        EXPECT_EQ(Grid->SelectionTextColor(), c.SelectionText) << c.Look;
        EXPECT_EQ(Grid->ActiveCellColor(), c.ActiveCell) << c.Look;
        EXPECT_EQ(Grid->GridLineColor(), TColor(0xC0C0C0)) << c.Look;
        EXPECT_EQ(Grid->GridFixedLineColor(), TColor(0x808080)) << c.Look;
        EXPECT_EQ(Grid->SelectionStyle(), 0) << c.Look;
    }
    Grid->SetLook(glOffice2007);
    EXPECT_EQ(Grid->SelectionStyle(), 3);
    EXPECT_EQ(Grid->LastPreset(), 4);
    Grid->SetLook(glWin7);
    EXPECT_EQ(Grid->SelectionStyle(), 2);
    EXPECT_EQ(Grid->LastPreset(), 11);
}

}  // namespace
