// The grid's cell editor and the editing bridge: the edit style each column gets, the ellipsis button's
// Ctrl+Enter, a key-list cell that shows texts and posts their keys, the month calendar, an empty appended
// record that leaving the grid removes, and a value the field refuses.
#include <functional>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/data/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Application.h"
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

// The user's keys through the editor's window, whose errors reach the application's handler; Enter also
// brings its character.
class TypedRecordTest : public InplaceEditTest {
public:
    void Raised(TObject*, const Exception& e) {
        Errors.push_back(e.Message());
        const bool overTheCell = Grid->IsEditorShown() && Grid->CurrentDataColumn() == 2 && Data->RecNo() == 1;
        if (overTheCell && Grid->GridEditor()->Text() == Typed) ++ReportedOverTheCell;
    }
    void Posted(TDataSet*) { ++Posts; }
    void RefuseLarge(TField* field) {
        if (field->AsFloat() > 100) throw Exception("too large");
    }

protected:
    void SetUp() override {
        InplaceEditTest::SetUp();
        Application->OnException = TExceptionEvent::Of<&TypedRecordTest::Raised>(this);
        Data->AfterPost = TDataSetNotifyEvent::Of<&TypedRecordTest::Posted>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        InplaceEditTest::TearDown();
    }
    void Press(Word key) {
        HWND editor = Grid->GridEditor()->Handle();
        SendMessageW(editor, WM_KEYDOWN, key, 0);
        if (key == VK_RETURN) SendMessageW(editor, WM_CHAR, '\r', 0);
    }
    // Types over the current cell's text in a newly shown editor.
    void TypeInCell(const String& text) {
        Grid->ShowEditor();
        Grid->GridEditor()->SelectAll();
        Type(Grid->GridEditor(), text);
    }
    // Code typed, then Tab, Tab and the Amount typed, as the user fills a record.
    void TypeRecord(const String& code, const String& amount) {
        Data->First();
        Grid->GoToDataColumn(0);
        TypeInCell(code);
        Press(VK_TAB);
        Press(VK_TAB);
        ASSERT_EQ(2, Grid->CurrentDataColumn());
        TypeInCell(amount);
    }

    std::vector<String> Errors;
    Integer Posts = 0;
    String Typed;  // the text of an editor that reports a refusal over its cell
    size_t ReportedOverTheCell = 0;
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

// A value refused (by the cell's mask, by the field, or by its validation) keeps the record where it is with
// the typed text in the editor over its cell, and every later way of leaving the cell or the record (keys, a
// click elsewhere in the grid, the wheel, the focus leaving the grid, a post) refuses it again while the
// editor still shows it; the Code typed before it is not posted without it. The mended value posts the record
// whole.
TEST_F(TypedRecordTest, ARefusedValueIsRefusedAgainUntilItIsMended) {
    Data->Append();
    Data->FieldByName("Code")->SetAsString("M");
    Data->FieldByName("Amount")->SetAsFloat(4);
    Data->Post();
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(0, 320, 80, 20);
    TField* amount = Data->FieldByName("Amount");
    struct TCase {
        const char* Name;
        const char* Code;
        const char* Refused;
        const char* Mended;
        std::function<void()> Refuse;
    } cases[] = {
        {"not a number", "X1", "1.2.3", "3.5", nullptr},
        {"OnValidate raises", "X2", "500", "3.5",
         [&] { amount->OnValidate = TFieldNotifyEvent::Of<&TypedRecordTest::RefuseLarge>(this); }},
        {"the column's mask unfilled", "X3", "5", "350", [&] { Column(2)->SetEditMask("0.00;1;_"); }},
        {"the field's mask unfilled", "X4", "5", "350", [&] { amount->SetEditMask("0.00;1;_"); }},
    };
    const POINT otherCell = ScreenCentre(Grid, Grid->CellRect(Grid->DataColToGridCol(0), Grid->FirstDataRow()));
    const POINT otherRecord = ScreenCentre(Grid, Grid->CellRect(Grid->DataColToGridCol(0), Grid->FirstDataRow() + 1));
    // Keys and clicks report their error through the application; a post by code raises it to the caller.
    const struct {
        const char* Name;
        std::function<void()> Leave;
        size_t Reported;
    } ways[] = {
        {"Down", [&] { UserKey(VK_DOWN); }, 1},
        {"Down again", [&] { UserKey(VK_DOWN); }, 1},
        {"Up", [&] { UserKey(VK_UP); }, 1},
        {"Page Down", [&] { UserKey(VK_NEXT); }, 1},
        {"Ctrl+End", [&] { UserKey(VK_END, ShiftBit(ssCtrl)); }, 1},
        {"Tab", [&] { UserKey(VK_TAB); }, 1},
        {"Shift+Tab", [&] { UserKey(VK_TAB, ShiftBit(ssShift)); }, 1},
        {"Left at the start of the text",
         [&] {
             Grid->GridEditor()->SetSelStart(0);
             UserKey(VK_LEFT);
         },
         1},
        {"Enter", [&] { UserKey(VK_RETURN); }, 1},
        {"a click on another cell of the record", [&] { UserClick(otherCell); }, 1},
        {"a click on another record", [&] { UserClick(otherRecord); }, 1},
        {"the wheel over the grid",
         [&] {
             PostMessageW(Grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                          MAKELPARAM(otherRecord.x, otherRecord.y));
             Pump();
         },
         1},
        {"a click on another control", [&] { UserClick(ScreenCentre(other, other->ClientRect())); }, 1},
        {"Post", [&] { EXPECT_THROW(Data->Post(), Exception); }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        amount->OnValidate = TFieldNotifyEvent();
        amount->SetEditMask("");
        Column(2)->SetEditMask("");
        if (c.Refuse) c.Refuse();
        Posts = 0;
        TypeRecord(c.Code, c.Refused);
        const String typed = Grid->GridEditor()->Text();
        for (const auto& way : ways) {
            SCOPED_TRACE(way.Name);
            Errors.clear();
            ReportedOverTheCell = 0;
            Typed = typed;
            way.Leave();
            EXPECT_EQ(way.Reported, Errors.size());
            EXPECT_EQ(way.Reported, ReportedOverTheCell) << "the error comes while the editor shows the typed text";
            EXPECT_EQ(0, Posts);
            EXPECT_EQ(dsEdit, Data->State());
            EXPECT_EQ(1, Data->RecNo());
            EXPECT_EQ(2, Grid->CurrentDataColumn());
            EXPECT_TRUE(Grid->IsEditorShown());
            EXPECT_EQ(typed, Grid->GridEditor()->Text());
            EXPECT_EQ(Grid->GridEditor()->Handle(), GetFocus()) << "the user types on";
        }
        Errors.clear();
        TypeInCell(c.Mended);
        UserKey(VK_DOWN);
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(1, Posts);
        Data->First();
        EXPECT_EQ(c.Code, Data->FieldByName("Code")->AsString());
        EXPECT_EQ(3.5, amount->AsFloat());
    }
}

// Escape gives the refused cell its stored value back; the record then posts with it and the Code typed.
TEST_F(TypedRecordTest, EscapeGivesTheRefusedCellItsStoredValueBack) {
    TypeRecord("Y", "1.2.3");
    Press(VK_DOWN);
    ASSERT_EQ(1u, Errors.size());
    Press(VK_ESCAPE);
    Grid->ShowEditor();
    EXPECT_EQ("2.5", Grid->GridEditor()->Text());
    Press(VK_DOWN);
    EXPECT_EQ(1u, Errors.size());
    EXPECT_EQ(1, Posts);
    Data->First();
    EXPECT_EQ("Y", Data->FieldByName("Code")->AsString());
    EXPECT_EQ(2.5, Data->FieldByName("Amount")->AsFloat());
}

// The grid laid out again while the user types (its window resized) leaves the typed text in the editor.
TEST_F(TypedRecordTest, AResizeWhileTypingKeepsTheTypedText) {
    TypeRecord("Z", "7");
    Grid->SetBounds(0, 0, 380, 280);
    EXPECT_EQ("7", Grid->GridEditor()->Text());
    Press(VK_DOWN);
    EXPECT_TRUE(Errors.empty());
    Data->First();
    EXPECT_EQ(7.0, Data->FieldByName("Amount")->AsFloat());
}

}  // namespace
