// The grid's keys: the incremental search over the current column, range selection with Shift, Tab
// across the last column, deleting selected records with Ctrl+Delete, and the space and Delete keys of
// check-box columns.
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/data/Fields.h"

namespace {

class KeysTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        MakeData({{1, "Apple", 1.5}, {2, "Apricot", 2.5}, {3, "Banana", Null}, {4, "Apron", 4.0}});
        Grid = MakeGrid();
        ShowForm();
        Grid->SetFocus();
    }
    Integer Id() const { return Data->FieldByName("ID")->AsInteger(); }

    TCustomDBGridGx* Grid = nullptr;
};

// Typing into a read-only column searches it: each character extends the search while some record
// continues it, a character that none continues is dropped, and the search ends on its timer.
TEST_F(KeysTest, TypingInAReadOnlyColumnSearchesIt) {
    Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxIncSearch));
    Grid->Columns()->ColumnAt(1)->SetReadOnly(true);
    Grid->GoToDataColumn(1);
    struct TStep {
        const char* Typed;
        const char* SearchText;
        Integer Id;
    } const steps[] = {{"a", "a", 1}, {"p", "ap", 1}, {"r", "apr", 2}, {"x", "apr", 2}, {"o", "apro", 4}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Typed);
        Type(Grid, step.Typed);
        EXPECT_TRUE(Grid->IncSearchActive());
        EXPECT_EQ(step.SearchText, Grid->SearchText());
        EXPECT_EQ(step.Id, Id());
    }
    Key(Grid, VK_BACK);
    EXPECT_EQ("apr", Grid->SearchText());
    // The search text is painted over the start of the current cell on the search colours.
    TRenderedControl picture(Grid);
    EXPECT_GT(picture.CountOf(Grid->CellRect(Grid->Col(), Grid->Row()), RGBColor(255, 255, 0)), 0);
    Grid->Perform(WM_TIMER, 2, 0);
    EXPECT_FALSE(Grid->IncSearchActive());
    EXPECT_EQ("", Grid->SearchText());
}

// Ctrl+F starts a search without a timeout; Ctrl+Enter and Ctrl+Shift+Enter step to the next and the prior
// match, and the only match keeps its place.
TEST_F(KeysTest, CtrlEnterStepsFromMatchToMatch) {
    Grid->SetOptionsEx((Grid->OptionsEx() | Bit(gxxIncSearch)) & ~Bit(gxxFindDialog));
    Grid->GoToDataColumn(1);
    Key(Grid, 'F', ShiftBit(ssCtrl));
    ASSERT_TRUE(Grid->IncSearchActive());
    Type(Grid, "ap");
    EXPECT_EQ(1, Id());
    const struct {
        TShiftState Shift;
        Integer Id;
    } steps[] = {{ShiftBit(ssCtrl), 2}, {ShiftBit(ssCtrl), 4}, {ShiftBit(ssCtrl) | ShiftBit(ssShift), 2}};
    for (const auto& step : steps) {
        Key(Grid, VK_RETURN, step.Shift);
        EXPECT_EQ(step.Id, Id());
    }
    Type(Grid, "ri");
    EXPECT_EQ(2, Id());
    Key(Grid, VK_RETURN, ShiftBit(ssCtrl));
    EXPECT_EQ(2, Id()) << "Apricot is the only match";
    Key(Grid, VK_ESCAPE);
    EXPECT_FALSE(Grid->IncSearchActive());
}

TEST_F(KeysTest, ShiftArrowsExtendTheRecordsFromTheAnchor) {
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Grid->SetAllowedSelections(Bit(gxsRecords));  // with rectangles allowed Shift spans cells instead
    Key(Grid, VK_DOWN, ShiftBit(ssShift));
    Key(Grid, VK_DOWN, ShiftBit(ssShift));
    EXPECT_EQ(3, Grid->SelectedRows()->SelectedCount());
    Key(Grid, VK_UP, ShiftBit(ssShift));
    EXPECT_EQ(2, Grid->SelectedRows()->SelectedCount()) << "the anchor and the next record";
    Data->First();
    EXPECT_TRUE(Grid->SelectedRows()->IsCurrentRowMarked());
    Key(Grid, VK_DOWN);
    EXPECT_EQ(gxsNone, Grid->Selection()->Kind()) << "a plain move drops the selection";
}

TEST_F(KeysTest, TabFromTheLastCellAppendsARecordAndGoesToTheFirstColumn) {
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Data->Last();
    Grid->GoToDataColumn(2);
    Key(Grid, VK_TAB);
    EXPECT_EQ(dsInsert, Data->State());
    EXPECT_EQ(0, Grid->CurrentDataColumn());
    Key(Grid, VK_TAB, ShiftBit(ssShift));
    EXPECT_EQ(2, Grid->CurrentDataColumn()) << "back to the last column of the record before";
    EXPECT_EQ(dsBrowse, Data->State()) << "the empty new record is cancelled";
    EXPECT_EQ(4, Data->RecordCount());
}

// With EditActions empty Ctrl+Delete deletes the selected records after the grid's own question.
TEST_F(KeysTest, CtrlDeleteDeletesTheSelectedRecordsAfterAsking) {
    TAnsweringServices services;
    TServicesScope scope(services);
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    for (Integer i = 0; i < 3; ++i, Data->Next())
        Grid->SelectedRows()->MarkCurrentRow(true);
    services.Answer = IDCANCEL;
    Key(Grid, VK_DELETE, ShiftBit(ssCtrl));
    ASSERT_EQ(1u, services.Boxes.size());
    EXPECT_EQ("Delete all selected records?", services.Boxes[0].Text);
    EXPECT_EQ(4, Data->RecordCount());
    services.Answer = IDOK;
    Key(Grid, VK_DELETE, ShiftBit(ssCtrl));
    EXPECT_EQ(1, Data->RecordCount());
    EXPECT_EQ(4, Id());
}

// Space steps a check-box column's value; Delete empties it when the field is not required.
TEST_F(KeysTest, SpaceAndDeleteChangeACheckBoxColumn) {
    TMemDataSet set(nullptr);
    set.FieldDefs().Add("Flag", ftBoolean);
    set.CreateDataSet();
    set.Append();
    set.FieldByName("Flag")->SetAsBoolean(false);
    set.Post();
    Source->SetDataSet(&set);
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Grid->GoToDataColumn(0);
    const struct {
        UINT Message;
        WPARAM Key;
        const char* Value;
    } steps[] = {{WM_CHAR, ' ', "True"}, {WM_CHAR, ' ', "False"}, {WM_KEYDOWN, VK_DELETE, ""}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Value);
        Grid->Perform(step.Message, step.Key, 0);
        EXPECT_EQ(step.Value, set.FieldByName("Flag")->Text());
    }
    set.Cancel();
    Source->SetDataSet(nullptr);
}

}  // namespace
