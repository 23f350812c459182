// The grid drop-down: the list filled from the items with the current entry, cancelling, auto-completion,
// the lookup of a list-only edit, items with fewer texts than columns, proportional column widths, choosing
// with Enter, the list's events handed on to the drop-down's handlers, and its use as a cell editor.
#include "grid/tests/win/GridFixture.h"

#include "dropdowns/LxDropDownForm.h"
#include "grid/dropdown/LxCustomGridDropDown.h"
#include "grid/edit/BalloonSettings.h"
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

TEST_F(GridDropDownTest, AChoiceFromAnEarlierShowingIsNotTakenAgainWhenTheListCloses) {
    AddItems({{"one"}, {"two"}, {"three"}});
    Drop->OpenDropDown();
    griddropdown::TLxColGrid* list = Drop->GetGrid();
    list->SetRow(3);
    list->Perform(WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(Drop->ItemIndex(), 2);
    Drop->OpenDropDown();
    Drop->CloseDropDown(false);  // closed without a choice, as by a focus loss
    EXPECT_EQ(Drop->ItemIndex(), 2);
    EXPECT_EQ(Drop->GetText(), "three");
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

// The list's events reach the drop-down's OnGrid... handlers with the list as Sender and the list's arguments.
class GridDropDownRelayTest : public GridDropDownTest {
public:
    void SetUp() override {
        GridDropDownTest::SetUp();
        AddItems({{"one", "1"}, {"two", "2"}});
        Drop->OpenDropDown();
        List = Drop->GetGrid();
    }
    void TearDown() override {
        Drop->CloseDropDown(true);
        GridDropDownTest::TearDown();
    }
    String From(TObject* sender) const { return sender == List ? "list" : "other"; }
    String Cell(Integer col, Integer row) const { return "(" + std::to_string(col) + "," + std::to_string(row) + ")"; }
    void DisplText(TObject* sender, Integer col, Integer row, String& value) {
        Log += From(sender) + Cell(col, row) + value + ";";
        value = "shown " + value;
    }
    void Draw(const char* kind, TObject* sender, TCanvas* canvas, Integer col, Integer row, TRect rect, bool printing) {
        if (col != 1 || row != 2) return;
        Log += String(kind) + From(sender) + (canvas ? "" : " no canvas") + (printing ? " printing" : "");
        const TRect cell = List->CellRect(col, row);
        Log += rect.left >= cell.left && rect.right <= cell.right && rect.top >= cell.top && rect.bottom <= cell.bottom
                   ? ";"
                   : " outside the cell;";
    }
    void CellDraw(TObject* sender, TCanvas* canvas, Integer col, Integer row, TGridDrawState, TRect rect, bool printing) {
        Draw("draw ", sender, canvas, col, row, rect, printing);
    }
    void BkgDraw(TObject* sender, TCanvas* canvas, Integer col, Integer row, TGridDrawState, TRect rect, bool printing) {
        Draw("background ", sender, canvas, col, row, rect, printing);
    }
    void MouseMove(TObject* sender, TShiftState shift, Integer x, Integer y) {
        Log += From(sender) + (shift & ShiftBit(ssShift) ? " shift" : "") + Cell(x, y) + ";";
    }
    void BalloonSwitched(TObject* sender) {
        Log += "balloon;";
        if (BalloonChanged) BalloonChanged(sender);
    }
    void ListEditorProp(TObject* sender, Integer col, Integer row, TObject*) { Log += "own " + From(sender) + Cell(col, row) + ";"; }
    void EditorProp(TObject* sender, Integer col, Integer row, TObject*) { Log += "relayed " + From(sender) + Cell(col, row) + ";"; }

    griddropdown::TLxColGrid* List = nullptr;
    TNotifyEvent BalloonChanged;
};

TEST_F(GridDropDownRelayTest, DisplayTextIsAskedOfTheHandlerWhichMayChangeIt) {
    Drop->OnGridGetDiplText = TGetDisplTextEvent::Of<&GridDropDownRelayTest::DisplText>(this);
    Drop->CloseDropDown(true);
    Drop->OpenDropDown();  // handlers are handed to the list when it drops down
    Log.clear();
    EXPECT_EQ(List->GetCells(1, 2), "shown 2");
    EXPECT_EQ(Log, "list(1,2)2;");
}

TEST_F(GridDropDownRelayTest, CellDrawingAndBackgroundDrawingReachTheHandlersForEachCell) {
    Drop->OnGridCustomCellDraw = TCustomCellDrawEvent::Of<&GridDropDownRelayTest::CellDraw>(this);
    Drop->OnGridCustomCellBkgDraw = TCustomCellDrawEvent::Of<&GridDropDownRelayTest::BkgDraw>(this);
    Drop->CloseDropDown(true);
    Drop->OpenDropDown();
    Log.clear();
    TBitmap image;
    image.SetSize(List->ClientWidth(), List->ClientHeight());
    List->PaintTo(image.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(Log, "background list;draw list;");
}

TEST_F(GridDropDownRelayTest, MouseMovesReachTheHandlerAndTheFirstOfEachDropDownRenewsTheBalloon) {
    Drop->OnGridMouseMove = TMouseMoveEvent::Of<&GridDropDownRelayTest::MouseMove>(this);
    List->Balloon()->SetEnable(true);
    BalloonChanged = List->Balloon()->OnEnableChange;
    List->Balloon()->OnEnableChange = TNotifyEvent::Of<&GridDropDownRelayTest::BalloonSwitched>(this);
    Drop->CloseDropDown(true);
    Drop->OpenDropDown();
    Log.clear();
    SendMessageW(List->Handle(), WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(15, 30));
    SendMessageW(List->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(16, 31));
    EXPECT_EQ(Log, "balloon;balloon;list shift(15,30);list(16,31);");

    Drop->CloseDropDown(true);
    Drop->OpenDropDown();
    Log.clear();
    SendMessageW(List->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    EXPECT_EQ(Log, "balloon;balloon;list(5,6);");
    List->Balloon()->OnEnableChange = BalloonChanged;
}

TEST_F(GridDropDownRelayTest, EditorPropertiesAreHandedOnAfterTheListsOwnEvent) {
    Drop->GridEditable = true;
    Drop->RowSelect = false;  // a whole-row selection edits nothing
    Drop->OnGridGetEditorProp = TGetEditorPropEvent::Of<&GridDropDownRelayTest::EditorProp>(this);
    Drop->CloseDropDown(true);
    Drop->OpenDropDown();
    List->OnGetEditorProp = TGetEditorPropEvent::Of<&GridDropDownRelayTest::ListEditorProp>(this);
    Log.clear();
    List->SetCol(1);
    List->SetRow(2);
    List->ShowCellEditor();
    EXPECT_EQ(Log, "own list(1,2);relayed list(1,2);");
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
