// The drop-downs: the lookup grid and its special row, the cell editor's pick list, the calculator read
// from its form, and the MRU list of an edit.
#include "dbgrid/editors/DBComboBoxGx.h"
#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/CalculatorGx.h"
#include "platform/data/Fields.h"
#include "platform/rtl/VarArrays.h"

namespace {

class DropDownsTest : public DbGridWinTest {};

class LookupListTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        List = new TDBLookupGridGx(Form);
        List->SetParent(Form);
        List->SetBounds(0, 0, 300, 150);
        List->SetListSource(Source.get());
        List->SetKeyFieldNames("ID");
        List->SetListFieldNames("Name");
        ShowForm();
    }
    TDBLookupGridGx* List = nullptr;
};

TEST_F(LookupListTest, RowCountIsClampedAndTheHeightHoldsWholeRows) {
    struct TCase {
        Integer Asked, Rows;
    } cases[] = {{0, 1}, {500, 100}, {4, 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked);
        List->SetRowCount(c.Asked);
        EXPECT_EQ(c.Rows, List->RowCount());
    }
    List->SetBounds(0, 0, 300, 100);
    const Integer rows = List->RowCount();
    List->SetBounds(0, 0, 300, List->Height() + 5);
    EXPECT_EQ(rows, List->RowCount());
}

TEST_F(LookupListTest, TheKeyValueSelectsItsRecordAndNamesIt) {
    List->AssignKeyValue(2);
    EXPECT_EQ("Apricot", List->SelectedItem());
    EXPECT_EQ(2, Data->FieldByName("ID")->AsInteger());
    // One key field takes no array: the key is not found and the list goes to its first record.
    List->AssignKeyValue(VarArrayOf({2, 3}));
    EXPECT_EQ(1, Data->FieldByName("ID")->AsInteger());
}

TEST_F(LookupListTest, TheSpecialRowStandsForItsValueAndIsReachedByUp) {
    List->SpecRow()->SetCellsText("(none)");
    List->SpecRow()->SetVisible(true);
    List->AssignKeyValue(Null);
    EXPECT_TRUE(List->SpecRowSelected());
    EXPECT_EQ("(none)", List->SelectedItem());
    List->SetFocus();
    Key(List, VK_DOWN);
    EXPECT_FALSE(List->SpecRowSelected());
    EXPECT_EQ(1, List->KeyValue().AsInteger());
    Key(List, VK_DOWN);
    EXPECT_EQ(2, List->KeyValue().AsInteger());
    Key(List, VK_UP);
    Key(List, VK_UP);
    EXPECT_TRUE(List->SpecRowSelected());
    EXPECT_TRUE(VarIsNull(List->KeyValue()));
}

TEST_F(LookupListTest, AKeyNotInTheListShowsTheSpecialRowOnlyWhenAsked) {
    List->SpecRow()->SetVisible(true);
    List->SpecRow()->SetValue(-1);
    List->AssignKeyValue(99);
    EXPECT_TRUE(List->SpecRowSelected());
    List->SpecRow()->SetShowIfNotInKeyList(false);
    List->AssignKeyValue(98);
    EXPECT_FALSE(List->SpecRowSelected());
    EXPECT_EQ(1, Data->FieldByName("ID")->AsInteger());
}

TEST_F(LookupListTest, MovingAColumnTakesItsSpecialRowCellAndListFieldAlong) {
    List->SetListFieldNames("Name;ID;Value");
    List->SpecRow()->SetCellsText("(none);\"-;-\";0");
    ASSERT_EQ(3, List->Columns()->Count());
    // Generated columns: the list field names follow the columns; the list's own fields stay in place.
    List->Columns()->ColumnAt(0)->SetIndex(2);
    EXPECT_EQ("ID;Value;Name", List->ListFieldNames());
    EXPECT_EQ(2, List->ListFieldIndex());
    EXPECT_EQ((std::vector<String>{"-;-", "0", "(none)"}), ParseSpecRowCells(List->SpecRow()->CellsText()));
    EXPECT_EQ("ID", Data->Fields()[0]->FieldName());
    EXPECT_EQ("Name", List->Columns()->ColumnAt(2)->FieldName());
    // A column moved from before the list field's shifts it down.
    List->Columns()->ColumnAt(0)->SetIndex(2);
    EXPECT_EQ("Value;Name;ID", List->ListFieldNames());
    EXPECT_EQ(1, List->ListFieldIndex());
    // Customised columns keep the list field names; only the special row's cells move.
    List->Columns()->Clear();
    for (const char* name : {"Value", "Name", "ID"})
        List->Columns()->Add()->SetFieldName(name);
    List->Columns()->ColumnAt(2)->SetIndex(0);
    EXPECT_EQ("Value;Name;ID", List->ListFieldNames());
    EXPECT_EQ((std::vector<String>{"-;-", "0", "(none)"}), ParseSpecRowCells(List->SpecRow()->CellsText()));
}

TEST_F(DropDownsTest, ThePickListSelectsTheCellsItemAndEscapeRestoresTheText) {
    TCustomDBGridGx* grid = MakeGrid();
    grid->Columns()->Add()->SetFieldName("Name");
    grid->Columns()->ColumnAt(0)->PickList()->SetText("Apple\r\nApricot\r\nBanana");
    grid->SetOptions(grid->Options() | Bit(gxEditing));
    ShowForm();
    grid->SetFocus();
    struct TCase {
        Integer Record;
        Integer Selected;
    } cases[] = {{2, 1}, {3, -1}};  // Apricot; a null field selects nothing
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Record);
        Data->RecNo() < c.Record ? (void)Data->MoveBy(c.Record - Data->RecNo()) : (void)Data->First();
        if (c.Record == 3) Data->Last();
        grid->ShowEditor();
        TDBGridInplaceEdit* editor = grid->GridEditor();
        ASSERT_EQ(esPickListGx, editor->EditStyle());
        const String before = editor->Text();
        editor->OpenList();
        ASSERT_TRUE(editor->ListVisible());
        EXPECT_EQ(c.Selected, editor->PickList()->ItemIndex());
        Key(editor, VK_DOWN);
        EXPECT_NE(before, editor->Text());
        Key(editor, VK_ESCAPE);
        EXPECT_FALSE(editor->ListVisible());
        EXPECT_EQ(before, editor->Text());
    }
}

TEST_F(DropDownsTest, TheCalculatorIsBuiltFromItsFormAndComputes) {
    auto* calculator = new TCalculatorGx(Form);
    calculator->SetParent(Form);
    ASSERT_NE(nullptr, calculator->TextBox());
    for (const char key : String("12+30=")) calculator->HandleCalcKey(key);
    EXPECT_EQ("42", calculator->DisplayText());
}

TEST_F(DropDownsTest, BackspaceInAnEmptyEditOpensTheMRUListAndUnmatchedTextClosesIt) {
    auto* edit = new TDBComboBoxGx(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 150, 21);
    edit->MRUList()->SetActive(true);
    edit->MRUList()->Items()->SetText("north\r\nnorth-east\r\nsouth");
    ShowForm();
    edit->SetFocus();
    Type(edit, "\b");
    ASSERT_TRUE(edit->MRUListOpen());
    EXPECT_EQ(3, edit->MRUListBox()->Items()->Count());
    Type(edit, "no");
    ASSERT_TRUE(edit->MRUListOpen());
    EXPECT_EQ(2, edit->MRUListBox()->Items()->Count());
    Type(edit, "x");
    EXPECT_FALSE(edit->MRUListOpen());
}

}  // namespace
