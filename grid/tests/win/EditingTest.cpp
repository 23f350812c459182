// Editing cells: the default editor's round trip with its events, validation that accepts, corrects or
// rejects, Escape, the character and paste rules of the plain-text editor types, the length limit,
// completion from the lookup list, the cells that never get an editor, and the cell selection rules.
#include "grid/tests/win/GridFixture.h"

#include "grid/edit/LxInplaceEdit.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"

namespace {

class EditingTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Form->Show();
        Grid->SetOptions(Grid->Options() | Bit(goEditing));
        Grid->SetFocus();
        Fill({{"a1", "b1"}, {"a2", "b2"}});
    }
    // Opens the default editor on a cell and gives it the text, as typing would.
    TLxInplaceEdit* Edit(Integer col, Integer row, const String& text) {
        Grid->SetCol(col);  // moves as a key does: the cell to validate is remembered
        Grid->SetRow(row);
        Grid->ShowCellEditor();
        auto* editor = dynamic_cast<TLxInplaceEdit*>(Grid->InplaceEditor());
        EXPECT_NE(editor, nullptr);
        if (editor) editor->SetText(text);
        return editor;
    }
    void EditorKey(TLxInplaceEdit* editor, Word key) {
        editor->Perform(WM_KEYDOWN, key, 0);
        Application->ProcessMessages();
    }
    void Type(TLxInplaceEdit* editor, const String& text) {
        for (char ch : text) editor->Perform(WM_CHAR, static_cast<Byte>(ch), 0);
    }
    // Logs the editing events.
    void Validate(TObject*, Integer col, Integer row, String& value, bool& valid) {
        Log += "validate " + value + ";";
        if (value == "bad") valid = false;
        if (value == "fix") value = "fixed";
    }
    void Changed(TObject*, TRect) { Log += "changed;"; }
    void Done(TObject*) { Log += "done;"; }
    void CellDone(TObject*, Integer col, Integer row) { Log += "celldone;"; }
    void Watch() {
        Grid->OnCellValidate = TCellValidateEvent::Of<&EditingTest::Validate>(this);
        Grid->OnCellsChanged = TCellsChangedEvent::Of<&EditingTest::Changed>(this);
        Grid->OnEditingDone = TNotifyEvent::Of<&EditingTest::Done>(this);
        Grid->OnEditCellDone = TEditCellDoneEvent::Of<&EditingTest::CellDone>(this);
    }
};

TEST_F(EditingTest, EnterValidatesWritesAndReportsTheEditDone) {
    Watch();
    TLxInplaceEdit* editor = Edit(2, 1, "new");
    ASSERT_TRUE(editor->Visible());
    EditorKey(editor, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 1), "new");
    EXPECT_EQ(Log, "validate new;changed;done;celldone;");
    EXPECT_FALSE(Grid->EditState().EditActive);
    EXPECT_TRUE(Grid->IsRowModified(1));
}

TEST_F(EditingTest, AnUnchangedEditValidatesNothing) {
    Watch();
    auto* undo = new TLxGridUndoRedo(Form);
    Grid->SetUndoRedo(undo);
    TLxInplaceEdit* editor = Edit(2, 1, "b1");
    EditorKey(editor, VK_RETURN);
    EXPECT_EQ(Log.find("validate"), String::npos);
    EXPECT_EQ(undo->Items()->Count(), 0);
    EXPECT_FALSE(Grid->IsRowModified(1));
}

TEST_F(EditingTest, ValidationCorrectsOrRejects) {
    Watch();
    TLxInplaceEdit* editor = Edit(1, 2, "fix");
    EditorKey(editor, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(1, 2), "fixed");
    Log.clear();
    editor = Edit(2, 2, "bad");
    EditorKey(editor, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 2), "b2");  // the cell keeps its text
    EXPECT_FALSE(Grid->EditState().EntryValid);
    EXPECT_TRUE(Grid->EditorMode());  // the editor is open again on the edited cell
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(editor->Text(), "bad");  // for the user to correct
}

TEST_F(EditingTest, OnlyAnAcceptedValueMarksItsRowModified) {
    Watch();
    EditorKey(Edit(2, 3, "bad"), VK_RETURN);
    EXPECT_FALSE(Grid->EditState().EntryValid);
    EXPECT_FALSE(Grid->IsRowModified(3));
    EditorKey(Edit(2, 3, "good"), VK_RETURN);
    EXPECT_TRUE(Grid->IsRowModified(3));
}

TEST_F(EditingTest, EscapeRestoresTheTextTheCellHadBeforeEditing) {
    TLxInplaceEdit* editor = Edit(1, 1, "typed");
    editor->Perform(WM_COMMAND, 0, 0);
    EditorKey(editor, VK_ESCAPE);
    EXPECT_EQ(Grid->GetCells(1, 1), "a1");
}

TEST_F(EditingTest, CharacterRulesOfTheEditorTypes) {
    struct TCase {
        TEditorType Type;
        const char* Typed;
        const char* Shown;
    };
    const char sep = FormatSettings().DecimalSeparator;
    const String twoSeparators = String("1") + sep + "5" + sep + "2";
    const String oneSeparator = String("1") + sep + "52";
    const TCase cases[] = {{edNumeric, "-12a-3", "-123"},      {edPositiveNumeric, "-12", "12"},
                           {edUpperCase, "ab", "AB"},           {edLowerCase, "AB", "ab"},
                           {edMixedCase, "john smith", "John Smith"}, {edValidChars, "abxc", "abc"},
                           {edFloat, twoSeparators.c_str(), oneSeparator.c_str()}, {edPositiveFloat, "-5", "5"}};
    Grid->SetValidChars("abc");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Grid->SetDefaultEditor(c.Type);
        Grid->SetCells(3, 3, "");
        TLxInplaceEdit* editor = Edit(3, 3, "");
        Type(editor, c.Typed);
        EXPECT_EQ(editor->Text(), c.Shown);
        Grid->CommitEdit();
    }
}

TEST_F(EditingTest, TheLengthLimitDropsFurtherCharactersButBackspace) {
    Grid->SetMaxEditLength(5);
    TLxInplaceEdit* editor = Edit(3, 3, "");
    Type(editor, "abcdef");
    EXPECT_EQ(editor->Text(), "abcde");
    editor->Perform(WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(editor->Text(), "abcd");
}

TEST_F(EditingTest, PasteFollowsTheEditorType) {
    struct TCase {
        TEditorType Type;
        const char* Clipboard;
        const char* Shown;
    };
    for (const TCase& c : {TCase{edNumeric, "12a", "7"}, TCase{edNumeric, "12", "712"}, TCase{edPositiveFloat, "-1", "7"},
                           TCase{edCapital, "abc", "7abc"}, TCase{edUpperCase, "abc", "7ABC"}, TCase{edNormal, "x\r\n", "7x"}}) {
        SCOPED_TRACE(c.Clipboard);
        Grid->SetDefaultEditor(c.Type);
        Clipboard()->SetAsText(c.Clipboard);
        TLxInplaceEdit* editor = Edit(3, 3, "7");
        editor->SetSelStart(1);
        editor->Perform(WM_PASTE, 0, 0);
        EXPECT_EQ(editor->Text(), c.Shown);
        Grid->CommitEdit();
    }
}

TEST_F(EditingTest, TypingCompletesFromTheLookupList) {
    Grid->LookupItems()->SetText("Alpha\r\nBeta\r\n");
    Grid->SetLookup(true);
    TLxInplaceEdit* editor = Edit(3, 3, "");
    Type(editor, "b");
    editor->Perform(WM_KEYUP, 'B', 0);
    EXPECT_EQ(editor->Text(), "beta");  // the typed part stays, the rest comes from the item
    EXPECT_EQ(editor->SelText(), "eta");
}

TEST_F(EditingTest, CellsWithoutAnEditor) {
    Grid->CreateCellGraphic(1, 3)->CellType = ctCheckBox;
    Grid->FocusCell(1, 3);
    Grid->ShowCellEditor();
    EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
    struct TNone {
        void Type(TObject*, Integer, Integer, TEditorType& editor) { editor = edNone; }
    } none;
    Grid->OnGetEditorType = TGetEditorTypeEvent::Of<&TNone::Type>(&none);
    Grid->FocusCell(2, 3);
    Grid->ShowCellEditor();
    EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
    EXPECT_FALSE(Grid->EditState().EditActive);
}

TEST_F(EditingTest, WithoutFixedColumnsNoRowIsMarkedModified) {
    Grid->SetFixedCols(0);
    TLxInplaceEdit* editor = Edit(2, 1, "other");
    EditorKey(editor, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 1), "other");
    EXPECT_FALSE(Grid->IsRowModified(1));
}

TEST_F(EditingTest, EnterAdvancingOntoARadioButtonClicksIt) {
    Grid->CreateCellGraphic(2, 1)->CellType = ctRadioButton;
    Grid->Navigation()->AdvanceOnEnter = true;
    Grid->SetCol(1);
    Grid->SetRow(1);
    Grid->AdvanceEdit(1, 1, false, false, true, false, true);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_TRUE(Grid->GetCellGraphicAt(2, 1)->CellBoolean);
}

using SelectionRulesTest = GridTest;

TEST_F(SelectionRulesTest, CoveredCellsNodeColumnAndTheFooterRow) {
    Grid->SetOptions(Grid->Options() & ~Bit(goRangeSelect));
    Grid->MergeCells(2, 2, 2, 2);
    Grid->FocusCell(3, 3);
    EXPECT_EQ(Grid->Col(), 2);  // the covered cell's base cell became current
    EXPECT_EQ(Grid->Row(), 2);
    Grid->SetFixedCols(0);
    Grid->AddNode(5, 2);
    Grid->FocusCell(0, 5);
    EXPECT_NE(Grid->Col(), 0);
    Grid->FloatingFooter()->SetVisible(true);
    Grid->FocusCell(1, Grid->RowCount() - 1);
    EXPECT_NE(Grid->Row(), Grid->RowCount() - 1);
}

using AutoSizeTest = GridTest;

TEST_F(AutoSizeTest, ColumnsTakeTheirWidestCell) {
    Grid->SetCells(2, 3, "a much longer text than the others");
    Grid->Canvas()->Font()->Assign(Grid->Font());
    const Integer text = Grid->CellTextSize(2, 3, false, false).x;
    Grid->AutoSizeColumn(2, false);
    EXPECT_EQ(Grid->ColWidths(2), 4 + text + 2 * Grid->GridLineWidth() + 2);
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->Column = 2;
    Grid->SetCells(2, 0, "a much longer text than the others!!");
    const Integer header = Grid->CellTextSize(2, 0, false, false).x;
    Grid->AutoSizeColumn(2, false);
    EXPECT_EQ(Grid->ColWidths(2), 4 + header + 10 + 2 * Grid->GridLineWidth() + 2);
}

TEST_F(AutoSizeTest, RowsAndLines) {
    Grid->CreateCellGraphic(1, 4)->CellType = ctCheckBox;
    Grid->SetRowHeights(4, 60);
    Grid->AutoSizeRow(4, false);
    EXPECT_EQ(Grid->RowHeights(4), Grid->DefaultRowHeight() + 4 + 2 * Grid->GridLineWidth());
    Grid->Canvas()->Font()->Assign(Grid->Font());
    Grid->SizeRowToLines(5, 3, 4);
    const Integer h = Grid->Canvas()->TextHeight("gh");
    EXPECT_EQ(Grid->RowHeights(5), 4 + 3 * (h + h / 8));
    Grid->SetRowHeights(6, 80);
    Grid->AutoSizeCells(true, 0, 0);
    EXPECT_EQ(Grid->RowHeights(6), 80);  // rows only grow
}

}  // namespace
