// The grid's filter row: opening its editor by the up arrow and by a press on a filter cell, moving from
// cell to cell by keys and back to the records, and the drop-down list with its special items.
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"

namespace {

class FilterRowTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Grid = MakeGrid();
        Grid->STFilter()->SetVisible(true);
        Grid->OnApplyFilter = TNotifyEvent::Of<&FilterRowTest::Applied>(this);
        ShowForm();
        Grid->SetFocus();
    }
    void Applied(TObject*) { ++Applies; }
    TInplaceFilterEditGx* Editor() const { return Grid->FilterEditor(); }
    bool EditorShown() const { return Editor() && Editor()->HandleAllocated() && IsWindowVisible(Editor()->Handle()); }

    TCustomDBGridGx* Grid = nullptr;
    Integer Applies = 0;
};

TEST_F(FilterRowTest, TheUpArrowOnTheFirstRecordAndAPressOnAFilterCellOpenTheEditor) {
    EXPECT_TRUE(Grid->IsFilterRow(Grid->FirstDataRow() - 1));
    Data->Next();
    Key(Grid, VK_UP);
    EXPECT_FALSE(Grid->FilterEditorActive()) << "the up arrow first goes to the first record";
    Key(Grid, VK_UP);
    ASSERT_TRUE(Grid->FilterEditorActive());
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Grid->CurrentDataColumn(), Grid->FilterRowColumn());
    Key(Editor(), VK_DOWN);
    EXPECT_FALSE(Grid->FilterEditorActive()) << "down goes back to the records";
    const RECT cell = Grid->CellRect(3, Grid->FirstDataRow() - 1);
    Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 3));
    Pump();
    ASSERT_TRUE(Grid->FilterEditorActive());
    EXPECT_EQ(2, Grid->FilterRowColumn());
}

// Left and Right leave a cell at the text's ends, Ctrl goes straight to the first and the last cell, and
// the typed text stays with its column.
TEST_F(FilterRowTest, ArrowsMoveBetweenTheFilterCells) {
    Grid->OpenFilterEditor(0);
    Type(Editor(), "1");
    const struct {
        Word Key;
        TShiftState Shift;
        Integer Column;
    } steps[] = {{VK_RIGHT, 0, 1}, {VK_RIGHT, 0, 2},
                 {VK_RIGHT, 0, 0}, {VK_END, ShiftBit(ssCtrl), 2},
                 {VK_LEFT, 0, 1},  {VK_HOME, ShiftBit(ssCtrl), 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Key);
        Key(Editor(), step.Key, step.Shift);
        EXPECT_EQ(step.Column, Grid->FilterRowColumn());
    }
    EXPECT_EQ("1", Grid->Columns()->ColumnAt(0)->STFilter()->FilterText()) << "stored on leaving the cell";
    Editor()->SetText("12");
    Editor()->SetSelStart(0);
    Editor()->SetSelLength(0);
    Key(Editor(), VK_RIGHT);
    EXPECT_EQ(0, Grid->FilterRowColumn()) << "the caret moves inside the text first";
}

// A list source gives the filter cell its drop-down list: the special items above the column's values.
TEST_F(FilterRowTest, TheDropDownListOffersTheSpecialItemsAboveTheValues) {
    auto names = MakeTestDataSet({{1, "b", Null}, {2, "a", Null}, {3, "b", Null}});
    TDataSource list(nullptr);
    list.SetDataSet(names.get());
    TColumnGx* column = Grid->Columns()->ColumnAt(1);
    column->STFilter()->SetListSource(&list);
    column->STFilter()->SetListField("Name");
    Grid->ColumnDefValues()->Title()->SetTitleButton(true);
    Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxAutoSortMarking));
    Grid->OpenFilterEditor(1);
    Editor()->OpenDropDown();
    EXPECT_EQ(
        "(Order by descending)\r\n(Order by ascending)\r\n-\r\n(Clear filter)\r\n(All)\r\n(Not empty)\r\n"
        "(Empty)\r\na\r\nb\r\n",
        Editor()->Items()->Text());
    auto pick = [&](const char* item) {
        if (!Editor()->PopupListbox() || !IsWindowVisible(Editor()->PopupListbox()->Handle())) Editor()->OpenDropDown();
        Editor()->PopupListbox()->SetItemIndex(Editor()->Items()->IndexOf(item));
        Editor()->CloseDropDown(true);
    };
    pick("(Empty)");
    EXPECT_EQ("=Null", column->STFilter()->FilterText());
    EXPECT_EQ(0, Applies) << "the style does not apply on close-up";
    pick("(Order by ascending)");
    EXPECT_EQ(smDownGx, column->Title()->SortMarker());
    pick("(Clear filter)");
    EXPECT_EQ("", column->STFilter()->FilterText());
    EXPECT_EQ(1, Applies);
    pick("a");
    EXPECT_EQ("a", Editor()->Text()) << "a value is taken as the text";
    Grid->CloseFilterEditor();
    column->STFilter()->SetListSource(nullptr);
}

// Without an apply event the data service applies the filter; with no data-set features registered it
// leaves the data set as it is.
TEST_F(FilterRowTest, WithoutAnApplyEventTheDataSetStaysAsItIs) {
    Grid->OnApplyFilter = {};
    Grid->OpenFilterEditor(1);
    Type(Editor(), "Apple\r");
    EXPECT_EQ("Apple", Grid->Columns()->ColumnAt(1)->STFilter()->FilterText());
    EXPECT_EQ(3, Data->RecordCount());
    EXPECT_FALSE(Data->Filtered());
}

}  // namespace
