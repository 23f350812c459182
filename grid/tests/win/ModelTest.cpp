// The component's model: defaults, counts with kept fixed rows, integral height, zoom, headers, hidden
// columns and rows, the disjunct selections, scrolling into view, highlighting, and typed values.
#include "grid/tests/win/GridFixture.h"

#include "celltext/LxUtil.h"
#include "platform/rtl/FormatSettings.h"

namespace {

using ModelTest = GridTest;

TEST_F(ModelTest, NewGridDefaults) {
    TLxStringGrid fresh(nullptr);
    EXPECT_EQ(fresh.RowCount(), 10);
    EXPECT_EQ(fresh.ColCount(), 5);
    EXPECT_EQ(fresh.FixedRows(), 1);
    EXPECT_EQ(fresh.FixedCols(), 1);
    EXPECT_EQ(fresh.DefaultRowHeight(), 22);
    EXPECT_EQ(fresh.Width(), 400);
    EXPECT_EQ(fresh.Height(), 250);
    EXPECT_EQ(fresh.Look(), glXP);
    EXPECT_EQ(fresh.GetCells(3, 3), "");
    EXPECT_EQ(fresh.Version(), "5.8.0.2");
}

TEST_F(ModelTest, FixedRowAlwaysKeepsTheAskedFixedRow) {
    Grid->SetFixedRowAlways(true);
    Grid->SetFixedRows(1);
    Grid->SetRowCount(1);
    EXPECT_EQ(Grid->TBaseGrid::FixedRows(), 0);
    EXPECT_EQ(Grid->FixedRows(), 1);
    Grid->SetRowCount(5);
    EXPECT_EQ(Grid->TBaseGrid::FixedRows(), 1);
}

TEST_F(ModelTest, IntegralHeightCutsToWholeRows) {
    Grid->SetBorderStyle(bsSingle);
    Grid->SetIntegralHeight(true);
    Grid->SetBounds(0, 0, 600, 250);  // all columns fit: no scroll bar height counted
    EXPECT_EQ(Grid->Height(), 246);
}

TEST_F(ModelTest, ZoomStaysWithinTenStepsAndSkipsEmptyWidths) {
    Grid->SetColWidths(2, 0);
    for (Integer i = 0; i < 10; ++i) Grid->ZoomBy(1);
    EXPECT_EQ(Grid->ZoomLevel(), 10);
    EXPECT_EQ(Grid->ColWidths(1), 74);
    Grid->ZoomBy(1);
    EXPECT_EQ(Grid->ZoomLevel(), 10);
    EXPECT_EQ(Grid->ColWidths(1), 74);
    EXPECT_EQ(Grid->ColWidths(2), 0);
}

TEST_F(ModelTest, HeadersAreWrittenIntoTheFixedCells) {
    Grid->ColumnHeaders()->SetText("No\r\nFirst\\nSecond\r\n");
    EXPECT_EQ(Grid->GetCells(0, 0), "No");
    EXPECT_EQ(Grid->GetCells(1, 0), ExpandNewlineEscapes("First\\nSecond"));
    EXPECT_EQ(LineCountOf(Grid->GetCells(1, 0), true), 2);
    Grid->RowHeaders()->SetText("\r\nr1\r\n");
    EXPECT_EQ(Grid->GetCells(0, 1), "r1");
}

TEST_F(ModelTest, FixedColWidthEqualToTheDefaultChangesNothing) {
    Grid->SetColWidths(0, 90);
    Grid->SetFixedColWidth(Grid->DefaultColWidth());
    EXPECT_EQ(Grid->ColWidths(0), 90);
    Grid->SetFixedColWidth(30);
    EXPECT_EQ(Grid->ColWidths(0), 30);
}

TEST_F(ModelTest, FloatingFooterRowFollowsTheRowCount) {
    Grid->FloatingFooter()->SetVisible(true);
    Grid->SetCells(1, 9, "sum");
    Grid->CellProperties(1, 9)->CellObject = 3;
    Grid->SetRowCount(12);
    EXPECT_EQ(Grid->GetCells(1, 11), "sum");
    EXPECT_EQ(Grid->GetCellObject(1, 11), 3);
    EXPECT_EQ(Grid->GetCells(1, 9), "");
    EXPECT_FALSE(Grid->HasCellProperties(1, 9));
}

TEST_F(ModelTest, HiddenColumnsMapRealToDisplay) {
    Fill({{"a", "b", "c", "d"}});
    Grid->SetColWidths(2, 80);
    Grid->HideColumn(2);
    EXPECT_EQ(Grid->ColCount(), 4);
    EXPECT_EQ(Grid->TotalColCount(), 5);
    EXPECT_EQ(Grid->RealColIndex(2), 3);
    EXPECT_EQ(Grid->DisplColIndex(3), 2);
    EXPECT_EQ(Grid->GetCells(2, 1), "b");  // cells stay where they are
    Grid->HideColumn(600);
    EXPECT_EQ(Grid->HiddenColCount(), 1);
    Grid->UnHideColumn(2);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->ColWidths(2), 80);
}

TEST_F(ModelTest, HiddenRowsComeBackInOrderWithHeightAndProperties) {
    for (Integer row = 1; row < 10; ++row) Grid->SetCells(1, row, "r" + std::to_string(row));
    Grid->SetRowHeights(4, 40);
    Grid->CellProperties(1, 5)->CellObject = 5;
    Grid->HideRows(3, 5);
    Grid->HideRows(4, 7);
    EXPECT_EQ(Grid->HiddenRowCount(), 5);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(Column(1, 1, 4), "r1,r2,r8,r9");
    EXPECT_EQ(Grid->RealRowIndex(3), 8);
    EXPECT_EQ(Grid->DisplRowIndex(8), 3);
    Grid->UnHideRows(2, 6);  // row 2 is not stored: nothing comes back
    EXPECT_EQ(Grid->HiddenRowCount(), 5);
    Grid->UnHideRows(3, 7);
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Column(1, 1, 9), "r1,r2,r3,r4,r5,r6,r7,r8,r9");
    EXPECT_EQ(Grid->RowHeights(4), 40);
    EXPECT_EQ(Grid->GetCellObject(1, 5), 5);
}

TEST_F(ModelTest, FilterLevelsRestoreNewestFirst) {
    for (Integer row = 1; row < 10; ++row) Grid->SetCells(1, row, std::to_string(row));
    TIntList first(0, 0), second(0, 0);
    for (Integer row : {2, 4, 6}) first.Add(row);
    Grid->HideRowList(&first);
    for (Integer row : {1, 3}) second.Add(row);
    Grid->HideRowList(&second);
    EXPECT_EQ(Column(1, 1, 4), "3,7,8,9");
    struct TMark {
        void Text(TObject*, Integer, Integer, String& value) { value += "*"; }
    } mark;
    Grid->OnGetDisplText = TGetDisplTextEvent::Of<&TMark::Text>(&mark);
    EXPECT_EQ(Grid->GetRealRowCell(1, 4), "4*");  // stored, through the display-text event
    Grid->OnGetDisplText = {};
    Grid->UnHideRowsLevel();
    Grid->SetFilterLevel(Grid->FilterLevel() - 1);
    Grid->UnHideRowsLevel();
    Grid->SetFilterLevel(Grid->FilterLevel() - 1);
    EXPECT_EQ(Column(1, 1, 9), "1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(Grid->HiddenRowCount(), 0);
}

TEST_F(ModelTest, DisjunctSelectionChecksAndEvents) {
    EXPECT_THROW(Grid->CheckRowSelected(Grid->TotalRowCount()), ELxGridError);
    EXPECT_THROW(Grid->CheckColSelected(-1), ELxGridError);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    struct TLog {
        String Text;
        void Select(TObject*, Integer row, bool state, bool& allow) { Text += "S" + std::to_string(row) + (state ? "+" : "-"); }
        void Selected(TObject*, Integer row) { Text += "D" + std::to_string(row); }
    } log;
    Grid->OnRowDisjunctSelect = TRowDisjunctSelectEvent::Of<&TLog::Select>(&log);
    Grid->OnRowDisjunctSelected = TRowDisjunctSelectedEvent::Of<&TLog::Selected>(&log);
    Grid->SetRowSelected(3, true);
    Grid->SetRowSelected(3, true);  // unchanged: no events
    Grid->SetRowSelected(5, true);
    Grid->SetRowSelected(3, false);
    EXPECT_EQ(log.Text, "S3+D3S5+D5S3-D3");
    EXPECT_EQ(Grid->SelectedRowCount(), 1);
    EXPECT_EQ(Grid->SelectedRows()->CommaText(), "5");
    Grid->MouseActions()->SetDisjunctRowSelect(false);
    Grid->SetSelectionRect({1, 7, 1, 3});
    EXPECT_EQ(Grid->SelectedRowCount(), 5);
}

TEST_F(ModelTest, ScrollInViewLeavesAVisibleCellAlone) {
    Grid->SetRowCount(100);
    Grid->ScrollInView(2, 3);
    EXPECT_EQ(Grid->TopRow(), 1);
    Grid->ScrollInView(2, 60);
    EXPECT_EQ(Grid->Row(), 60);
    EXPECT_GT(Grid->TopRow(), 40);
    EXPECT_LT(Grid->TopRow(), 60);
}

TEST_F(ModelTest, HighlightAndUnhighlightRoundTrip) {
    Fill({{"alpha beta", "Beta"}, {"gamma", "<b>betamax</b>"}});
    Grid->HighlightText(false, false, "beta");
    EXPECT_EQ(Grid->GetCells(2, 1), "<hi>Beta</hi>");
    Grid->UnHighlightAll(false);
    EXPECT_EQ(Column(1, 1, 2), "alpha beta,gamma");
    EXPECT_EQ(Column(2, 1, 2), "Beta,<b>betamax</b>");
}

// Highlighting marks the stored texts, not what a display hook adds, and taking it off restores each cell
// exactly, escapes included; a cell written since keeps its new text without the marks.
TEST_F(ModelTest, UnhighlightingRestoresExactlyWhatWasStored) {
    struct TDecorate {
        void Text(TObject*, Integer col, Integer, String& value) {
            if (col == 3) value += " beta";
        }
    } decorate;
    Grid->OnGetDisplText = TGetDisplTextEvent::Of<&TDecorate::Text>(&decorate);
    Fill({{"a &lt; beta", "x>beta", "shown"}, {"&lt;none&gt;", "beta", "c"}});
    Grid->HighlightText(false, false, "beta");
    EXPECT_EQ(Grid->GetRawCell(3, 1), "shown");  // the hook's addition stays display only
    EXPECT_NE(Grid->GetRawCell(1, 1).find("<hi>"), String::npos);
    EXPECT_NE(Grid->GetRawCell(2, 1).find("<hi>"), String::npos);
    Grid->SetCells(2, 2, "<hi>new</hi> &lt;");
    Grid->UnHighlightAll(false);
    EXPECT_EQ(Grid->GetRawCell(1, 1), "a &lt; beta");
    EXPECT_EQ(Grid->GetRawCell(2, 1), "x>beta");
    EXPECT_EQ(Grid->GetRawCell(1, 2), "&lt;none&gt;");
    EXPECT_EQ(Grid->GetRawCell(2, 2), "new &lt;");
}

TEST_F(ModelTest, AdvanceOnEnterRespectsRefusalsAndReadOnlyGrids) {
    Grid->Navigation()->AdvanceOnEnter = true;
    Grid->Navigation()->SetAdvanceInsert(true);
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    struct TRefuse {
        void CanAdd(TObject*, bool& allow) { allow = false; }
    } refuse;
    Grid->OnCanAddRow = TCanAddRowEvent::Of<&TRefuse::CanAdd>(&refuse);
    Grid->FocusCell(4, 9);
    Grid->AdvanceEdit(4, 9, false, false, true, false, false);
    EXPECT_EQ(Grid->RowCount(), 10);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 9);
    Grid->SetOptions(Grid->Options() & ~Bit(goEditing));  // nothing editable
    Grid->FocusCell(2, 2);
    Grid->AdvanceEdit(2, 2, false, false, true, false, false);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
}

TFormatSettings Locale(Char decimal, Char thousand) {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = decimal;
    s.ThousandSeparator = thousand;
    return s;
}

TEST_F(ModelTest, TypedValues) {
    struct Case {
        const char* Text;
        bool Integer, IntOk;
        ::Integer IntValue;
        bool FloatOk;
        double FloatValue;
        Char Decimal, Thousand;
    } cases[] = {
        {" 12 ", true, true, 12, true, 12, '.', ','},
        {"12a", true, false, 0, true, 12, '.', ','},
        {"$1F", true, true, 31, true, 1, '.', ','},
        {"-", true, true, 0, true, 0, '.', ','},
        {"1.234,5", false, false, 0, true, 1234.5, ',', '.'},
        {"(3,5)", false, false, 0, true, -3.5, ',', '.'},
        {"abc", false, false, 0, true, 0, '.', ','},
        {"1-2", false, false, 0, false, 0, '.', ','},
        {"1E", false, false, 0, false, 0, '.', ','},
        {"12,50 \xA3\xA4", false, false, 0, true, 12.5, ',', '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TFormatSettingsScope scope(Locale(c.Decimal, c.Thousand));
        Grid->SetCells(1, 1, c.Text);
        if (c.Integer) {
            if (c.IntOk)
                EXPECT_EQ(Grid->GetInteger(1, 1), c.IntValue);
            else
                EXPECT_THROW(Grid->GetInteger(1, 1), ELxGridError);
        }
        if (c.FloatOk)
            EXPECT_DOUBLE_EQ(Grid->GetFloat(1, 1), c.FloatValue);
        else
            EXPECT_THROW(Grid->GetFloat(1, 1), ELxGridError);
    }
    TFormatSettingsScope scope(Locale('.', ','));
    Grid->SetFloat(1, 1, 3.14159);
    EXPECT_EQ(Grid->GetCells(1, 1), "3.14");
    Grid->SetInteger(1, 1, -7);
    EXPECT_EQ(Grid->GetCells(1, 1), "-7");
}

TEST_F(ModelTest, RowColourTakenBackKeepsTheCellsOtherProperties) {
    Grid->SetRowColor(3, clRed);
    Grid->SetCellObject(2, 3, 9);
    Grid->SetRowColor(3, clNone);
    EXPECT_EQ(Grid->GetCellColor(2, 3), clNone);
    EXPECT_EQ(Grid->GetCellObject(2, 3), 9);
}

}  // namespace
