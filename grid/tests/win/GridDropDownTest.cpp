// The grid drop-down: the list filled from the items with the current entry, cancelling, auto-completion,
// the lookup of a list-only edit, items with fewer texts than columns, proportional column widths, choosing
// with Enter, and its use as a cell editor.
#include "grid/tests/win/GridFixture.h"

#include "dropdowns/LxDropDownForm.h"
#include "grid/dropdown/LxCustomGridDropDown.h"
#include "grid/editors/GridDropDownEditors.h"
#include "platform/ui/Application.h"

namespace {

class GridDropDownTest : public testing::Test {
public:
    void SetUp() override {
        Form = CreateNew<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Drop = new TCustomLxGridDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(10, 10, 160, 22);
        Form->Show();
        for (int i = 0; i < 2; ++i) Drop->Columns()->Add()->Header = "H" + std::to_string(i);
    }
    void TearDown() override { delete Form; }
    void AddItems(std::initializer_list<std::initializer_list<const char*>> items) {
        for (const auto& texts : items) {
            TDropDownItem* item = Drop->Items()->Add();
            for (const char* text : texts) item->Text()->Add(text);
        }
        Drop->Refresh();
    }
    void Type(char c) {
        SendMessageW(Drop->Handle(), WM_KEYDOWN, WORD(toupper(Byte(c))), 0);
        SendMessageW(Drop->Handle(), WM_CHAR, Byte(c), 0);
        SendMessageW(Drop->Handle(), WM_KEYUP, WORD(toupper(Byte(c))), 0);
    }
    void Select(TObject*) { Log += "select;"; }

    TForm* Form = nullptr;
    TCustomLxGridDropDown* Drop = nullptr;
    String Log;
};

TEST_F(GridDropDownTest, TheListShowsTheItemsWithTheCurrentEntryAndEscapeRestoresIt) {
    AddItems({{"one", "1"}, {"two", "2"}, {"three", "3"}});
    Drop->SetItemIndex(1);
    EXPECT_EQ(Drop->GetText(), "two");
    Drop->OpenDropDown();
    griddropdown::TLxColGrid* list = Drop->GetGrid();
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->Row(), 2);
    EXPECT_EQ(list->Cells(0, 0), "H0");
    EXPECT_EQ(list->Cells(1, 3), "3");
    list->SetRow(3);  // follows at once
    EXPECT_EQ(Drop->ItemIndex(), 2);
    Drop->CloseDropDown(true);
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->GetText(), "two");
}

TEST_F(GridDropDownTest, EnterInTheListChoosesTheRowAndClosesThePopup) {
    AddItems({{"one"}, {"two"}, {"three"}});
    Drop->OnSelect = TNotifyEvent::Of<&GridDropDownTest::Select>(this);
    Drop->OpenDropDown();
    griddropdown::TLxColGrid* list = Drop->GetGrid();
    list->SetRow(3);
    list->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->ItemIndex(), 2);
    EXPECT_EQ(Drop->GetText(), "three");
    EXPECT_EQ(Log, "select;");
}

TEST_F(GridDropDownTest, TypingCompletesWithoutCaseFromTheFirstEntry) {
    AddItems({{"Abc"}, {"abd"}});
    Drop->SetFocus();
    Type('a');
    Type('b');
    EXPECT_EQ(Drop->GetText(), "Abc");
    EXPECT_EQ(Drop->SelStart(), 2);
    EXPECT_EQ(Drop->SelLength(), 1);
    EXPECT_EQ(Drop->ItemIndex(), 0);
}

TEST_F(GridDropDownTest, AListOnlyEditRestartsTheLookupWithTheLastCharacter) {
    AddItems({{"apple"}, {"banana"}});
    Drop->SetStyle(dsDropDownList);
    Drop->SetFocus();
    Type('a');
    EXPECT_EQ(Drop->ItemIndex(), 0);
    Type('b');  // "ab" continues nothing: the lookup starts again from "b"
    EXPECT_EQ(Drop->ItemIndex(), 1);
    EXPECT_EQ(Drop->GetText(), "banana");
}

TEST_F(GridDropDownTest, AnItemWithFewerTextsShowsEmptyCells) {
    AddItems({{"one", "1"}, {"lone"}});
    Drop->LookupColumn = 1;
    Drop->SetItemIndex(1);
    EXPECT_EQ(Drop->GetText(), "");
    Drop->OpenDropDown();
    EXPECT_EQ(Drop->GetGrid()->Cells(1, 2), "");
    EXPECT_EQ(Drop->GetGrid()->Cells(0, 2), "lone");
    Drop->CloseDropDown(true);
}

TEST_F(GridDropDownTest, ColumnsShareThePopupWidthCarryingTheRoundingRemainder) {
    Drop->Columns()->Clear();
    for (int i = 0; i < 4; ++i) Drop->Columns()->Add()->Width = 40;
    AddItems({{"a", "b", "c", "d"}});
    Drop->DropDownAutoWidth = false;
    Drop->OpenDropDown();
    Drop->PopupForm()->SetWidth(163);
    Drop->SizeColumnsToDropDown();
    griddropdown::TLxColGrid* list = Drop->GetGrid();
    EXPECT_EQ(list->ColWidths(0), 40);
    EXPECT_EQ(list->ColWidths(1), 40);
    EXPECT_EQ(list->ColWidths(2), 41);
    EXPECT_EQ(list->ColWidths(3), 40);
    Drop->CloseDropDown(true);
}

class GridDropDownEditorTest : public GridTest {
public:
    void EditorType(TObject*, Integer, Integer, TEditorType& editor) { editor = edLxGridDropDown; }
    void Prop(TObject*, Integer, Integer, TObject* link) {
        auto* drop = dynamic_cast<TCustomLxGridDropDown*>(link);
        if (!drop || drop->Items()->Count() > 0) return;
        drop->Columns()->Add();
        for (const char* text : {"red", "green"}) drop->Items()->Add()->Text()->Add(text);
    }
};

TEST_F(GridDropDownEditorTest, PicksAnEntryIntoTheCellAndEscapeKeepsTheOldText) {
    Form->Show();
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    Grid->OnGetEditorType = TGetEditorTypeEvent::Of<&GridDropDownEditorTest::EditorType>(this);
    Grid->OnGetEditorProp = TGetEditorPropEvent::Of<&GridDropDownEditorTest::Prop>(this);
    Grid->SetFocus();
    Grid->SetCells(1, 1, "red");
    Grid->SetCol(1);
    Grid->SetRow(1);
    Grid->ShowCellEditor();
    auto* editor = dynamic_cast<TGridLxGridDropDown*>(Grid->EditState().ActiveEditorControl);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetText(), "red");
    editor->SetItemIndex(1);
    editor->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Grid->GetCells(1, 1), "red");

    Grid->ShowCellEditor();
    editor->SetItemIndex(1);
    editor->Perform(WM_KEYDOWN, VK_RETURN, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(Grid->GetCells(1, 1), "green");
}

}  // namespace
