// The grid's cell editor and the editing bridge: the edit style each column gets, the ellipsis button's
// Ctrl+Enter, a key-list cell that shows texts and posts their keys, the month calendar, and an empty
// appended record that leaving the grid removes.
#include <functional>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/data/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Records of (Code string, Day date, Amount float).
class InplaceEditTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Source->SetDataSet(nullptr);
        Data = std::make_unique<TMemDataSet>(nullptr);
        Data->FieldDefs().Add("Code", ftString, 5);
        Data->FieldDefs().Add("Day", Db::ftDate);
        Data->FieldDefs().Add("Amount", ftFloat);
        Data->CreateDataSet();
        Data->Append();
        Data->FieldByName("Code")->SetAsString("N");
        Data->FieldByName("Day")->SetAsDateTime(EncodeDate(2026, 12, 1));
        Data->FieldByName("Amount")->SetAsFloat(2.5);
        Data->Post();
        Source->SetDataSet(Data.get());
        Grid = MakeGrid();
        Grid->SetOptions(Grid->Options() | Bit(gxEditing));
        ShowForm();
        Grid->SetFocus();
    }
    TColumnGx* Column(Integer i) { return Grid->Columns()->ColumnAt(i); }
    TDBGridInplaceEdit* EditCell(Integer dataCol) {
        Grid->GoToDataColumn(dataCol);
        Grid->ShowEditor();
        return Grid->GridEditor();
    }

    TCustomDBGridGx* Grid = nullptr;
};

TEST_F(InplaceEditTest, EachColumnGetsTheEditStyleOfItsButtonStyleAndField) {
    struct TCase {
        const char* Name;
        Integer Column;
        TColumnButtonStyleGx ButtonStyle;
        const char* PickList;
        TDBGridEditStyleGx Style;
    } const cases[] = {
        {"a plain text", 0, cbsAuto, "", esSimpleGx},
        {"a pick list", 0, cbsAuto, "Y\r\nN", esPickListGx},
        {"a date", 1, cbsAuto, "", esDateGx},
        {"a number", 2, cbsAuto, "", esSimpleGx},
        {"ellipsis", 2, cbsEllipsis, "", esEllipsisGx},
        {"up-down", 2, cbsUpDown, "", esUpDownGx},
        {"drop-down", 2, cbsDropDown, "", esDropDownGx},
        {"none", 1, cbsNone, "", esSimpleGx},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TColumnGx* column = Column(c.Column);
        column->SetButtonStyle(c.ButtonStyle);
        column->PickList()->SetText(c.PickList);
        EXPECT_EQ(c.Style, TDBGridInplaceEdit::EditStyleForColumn(Grid, column));
        TDBGridInplaceEdit* editor = EditCell(c.Column);
        ASSERT_NE(nullptr, editor);
        EXPECT_EQ(c.Style, editor->EditStyle());
        Grid->HideEditor();
        column->SetButtonStyle(cbsAuto);
        column->PickList()->Clear();
    }
    Column(0)->PickList()->SetText("Y");
    Column(0)->SetReadOnly(true);
    EXPECT_EQ(esSimpleGx, TDBGridInplaceEdit::EditStyleForColumn(Grid, Column(0))) << "a read-only pick list";
}

TEST_F(InplaceEditTest, CtrlEnterInAnEllipsisCellRaisesTheEditButtonClick) {
    Integer clicks = 0;
    struct TCounter {
        Integer* Count;
        void Click(TObject*) { ++*Count; }
    } counter{&clicks};
    Grid->OnEditButtonClick = TNotifyEvent::Of<&TCounter::Click>(&counter);
    Column(2)->SetButtonStyle(cbsEllipsis);
    TDBGridInplaceEdit* editor = EditCell(2);
    ASSERT_NE(nullptr, editor);
    Key(editor, VK_RETURN, ShiftBit(ssCtrl));
    EXPECT_EQ(1, clicks);
}

// A key-list cell shows the pick-list text of the stored key and posts the key of the text chosen; typing
// only finds items, it never writes free text.
TEST_F(InplaceEditTest, AKeyListCellShowsTextsAndPostsTheirKeys) {
    TColumnGx* code = Column(0);
    code->PickList()->SetText("Yes\r\nNo");
    code->KeyList()->SetText("Y\r\nN");
    EXPECT_EQ("No", code->CellDisplayText());
    TDBGridInplaceEdit* editor = EditCell(0);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ("No", editor->Text());
    EXPECT_EQ(0, editor->MaxLength()) << "no length limit on the texts";
    editor->SelectAll();
    Type(editor, "q");
    EXPECT_EQ("No", editor->Text()) << "no item starts with q";
    editor->SelectAll();
    Type(editor, "y");
    EXPECT_EQ("Yes", editor->Text());
    Key(editor, VK_RETURN);
    Data->CheckBrowseMode();
    EXPECT_EQ("Y", Data->FieldByName("Code")->AsString());
}

TEST_F(InplaceEditTest, TheCalendarDropsDownAtTheCellsDateAndWritesTheChosenOne) {
    TDBGridInplaceEdit* editor = EditCell(1);
    ASSERT_NE(nullptr, editor);
    Key(editor, VK_DOWN, ShiftBit(ssAlt));
    ASSERT_TRUE(editor->ListVisible());
    ASSERT_NE(nullptr, editor->Calendar());
    EXPECT_EQ(EncodeDate(2026, 12, 1), Trunc(editor->Calendar()->Date()));
    editor->Calendar()->SetDate(EncodeDate(2026, 12, 24));
    editor->CloseList(true);
    EXPECT_FALSE(editor->ListVisible());
    Data->CheckBrowseMode();
    EXPECT_EQ(EncodeDate(2026, 12, 24), Data->FieldByName("Day")->AsDateTime());
    // Escape leaves the cell's text as the grid holds it.
    Key(editor, VK_DOWN, ShiftBit(ssAlt));
    Key(editor, VK_ESCAPE);
    EXPECT_FALSE(editor->ListVisible());
}

// Leaving the grid from a freshly appended record that nobody filled removes it (gxCancelOnExit).
TEST_F(InplaceEditTest, LeavingTheGridFromAnEmptyNewRecordRemovesIt) {
    Grid->SetAllowedOperations(Grid->AllowedOperations() | Bit(gxaAppend));
    Key(Grid, VK_DOWN);
    ASSERT_EQ(dsInsert, Data->State());
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(0, 320, 80, 20);
    other->SetFocus();
    EXPECT_EQ(dsBrowse, Data->State());
    EXPECT_EQ(1, Data->RecordCount());
}

// What the user types into a cell is what the record gets, whether Enter writes it or a move to the next
// record posts it.
TEST_F(InplaceEditTest, TheTypedTextIsWhatTheRecordGets) {
    Data->Append();
    Data->FieldByName("Amount")->SetAsFloat(9);
    Data->Post();
    const struct {
        const char* Name;
        std::function<void(TDBGridInplaceEdit*)> Finish;
    } cases[] = {
        {"Enter",
         [&](TDBGridInplaceEdit* editor) {
             Key(editor, VK_RETURN);
             Type(editor, "\r");
             Data->CheckBrowseMode();
         }},
        {"a move down", [&](TDBGridInplaceEdit* editor) { Key(editor, VK_DOWN); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Data->First();
        TDBGridInplaceEdit* editor = EditCell(2);
        ASSERT_NE(nullptr, editor);
        editor->SelectAll();
        Type(editor, "7.25");
        c.Finish(editor);
        Data->First();
        EXPECT_EQ(7.25, Data->FieldByName("Amount")->AsFloat());
        Data->Edit();
        Data->FieldByName("Amount")->SetAsFloat(2.5);
        Data->Post();
    }
}

}  // namespace
