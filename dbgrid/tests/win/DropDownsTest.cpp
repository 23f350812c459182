// The drop-downs: the lookup grid and its special row, the cell editor's pick list, the calculator read
// from its form, and the MRU list of an edit.
#include "dbgrid/editors/DBComboBoxGx.h"
#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/CalculatorGx.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/EditButtonsGx.h"
#include "platform/data/Fields.h"
#include "platform/rtl/VarArrays.h"

namespace {

class DropDownsTest : public DbGridWinTest {};

// A clock the test moves by hand.
class TClockServices : public TServices {
public:
    Cardinal Now = 10000;
    Cardinal TickCount() override { return Now; }
};

// Typed text searches the list; after more than two seconds without a key the search starts afresh. Extra
// items are shown instead of the own ones, read where they are, and the own ones come back after them.
TEST_F(DropDownsTest, ThePopupListSearchesTypedTextAndShowsExtraItemsInsteadOfItsOwn) {
    TClockServices clock;
    TServicesScope scope(clock);
    auto* list = new TPopupListboxGx(Form);
    list->Items()->SetText("Apple\r\nApricot\r\nCherry\r\n");
    list->HandleNeeded();
    const struct {
        Cardinal Pause;
        const char* Typed;
        const char* Search;
        Integer Index;
    } steps[] = {{0, "apr", "apr", 1}, {2500, "c", "c", 2}, {1000, "x", "cx", 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Typed);
        clock.Now += step.Pause;
        Type(list, step.Typed);
        EXPECT_EQ(step.Search, list->SearchText());
        EXPECT_EQ(step.Index, list->ItemIndex());
    }
    TStringList extra;
    extra.SetText("Plum\r\nPeach\r\n");
    list->SetExtraItems(&extra);
    EXPECT_EQ(2, list->Count());
    EXPECT_EQ("Peach", list->Items()->Get(1));
    EXPECT_EQ(2, SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0));
    clock.Now += 2500;
    Type(list, "pe");
    EXPECT_EQ(1, list->ItemIndex());
    list->SetExtraItems(nullptr);
    EXPECT_EQ("Apple\r\nApricot\r\nCherry\r\n", list->Items()->Text());
    delete list;
}

// Holding the top half of an up-down button repeats its press until the mouse lets go; sliding off the
// half shows the button released and no click follows.
TEST_F(DropDownsTest, HoldingAnUpDownHalfRepeatsItsPress) {
    struct TRecorder {
        String Presses;
        Integer Clicks = 0;
        void Down(TObject*, bool top, bool& autoRepeat, bool&) {
            Presses += top ? "top;" : "bottom;";
            EXPECT_TRUE(autoRepeat) << "up-down presses repeat unless the handler says otherwise";
        }
        void Click(TObject*) { ++Clicks; }
    } recorder;
    auto* button = new TEditButtonControlGx(Form);
    button->SetParent(Form);
    button->SetStyle(ebsUpDownGx);
    button->SetBounds(10, 10, 17, 20);
    button->OnDown = TButtonDownEventGx::Of<&TRecorder::Down>(&recorder);
    button->OnClick = TNotifyEvent::Of<&TRecorder::Click>(&recorder);
    ShowForm();
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
    EXPECT_EQ("top;", recorder.Presses) << "at once";
    EXPECT_EQ(1, button->PressedPart());
    const DWORD deadline = GetTickCount() + 5000;  // a failure guard; the repeats come after 400 and 100 ms
    while (recorder.Presses.size() < 3 * 4 && GetTickCount() < deadline) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    EXPECT_EQ("top;top;top;", recorder.Presses.substr(0, 12));
    button->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 17));
    button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 17));
    EXPECT_EQ(0, recorder.Clicks) << "the press left its half";
    EXPECT_EQ(0, button->PressedPart());
}

TEST_F(DropDownsTest, GlyphCountsStayBetweenOneAndFour) {
    TEditButtonGx button(static_cast<TWinControl*>(Form));
    const struct { Integer Set, Read; } cases[] = {{0, 1}, {-3, 1}, {2, 2}, {7, 4}};
    for (const auto& c : cases) {
        button.SetNumGlyphs(c.Set);
        EXPECT_EQ(c.Read, button.NumGlyphs()) << c.Set;
    }
}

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
