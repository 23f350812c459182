// The editors that are no wrappers of editor controls, on a live grid: the rich-text editor, the
// application's edit link (in place and in its popup form), the form controls in a cell's mini-HTML text,
// the controls embedded in cells and the cell scroll bar.
#include "grid/tests/win/GridFixture.h"
#include "grid/tests/win/TestEditLink.h"

#include "celltext/LsgHTMLMarkup.h"
#include "grid/edit/EditLink.h"
#include "grid/edit/HTMLControlEditors.h"
#include "grid/edit/LxRichEdit.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/ScrollBar.h"

namespace {

class CustomEditorsTest : public EditorTypeTest {
protected:
    void Open(TEditorType type, Integer col, Integer row) {
        Type = type;
        Grid->SetCol(col);
        Grid->SetRow(row);
        Grid->ShowCellEditor();
    }
    static void TypeInto(TWinControl* control, const String& text) {
        for (char ch : text)
            control->Perform(WM_CHAR, static_cast<Byte>(ch), 0);
    }
    static void Press(TWinControl* control, Word key) {
        control->Perform(WM_KEYDOWN, key, 0);
        Application->ProcessMessages();
    }
};

// ---------------------------------------------------------------- the rich-text editor

TEST_F(CustomEditorsTest, RichTextCellIsEditedInTheRichEditorAndCommittedAsRichText) {
    Grid->SetCells(1, 1, "plain");
    Open(edRichEdit, 1, 1);
    auto* editor = dynamic_cast<TLxRichEdit*>(Grid->EditState().ActiveEditorControl);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(editor->Text(), "plain");
    editor->SetSelStart(5);
    TypeInto(editor, " more");
    Grid->SetFocus();  // the focus going back to the grid ends the edit
    Application->ProcessMessages();
    EXPECT_FALSE(editor->Visible());
    const String stored = Grid->GetCells(1, 1);
    EXPECT_EQ(stored.rfind("{\\rtf", 0), 0u) << stored;
    EXPECT_NE(stored.find("plain more"), String::npos) << stored;

    Open(edRichEdit, 1, 1);  // the rich text reads back as the same text
    EXPECT_EQ(editor->Text(), "plain more");
}

// ---------------------------------------------------------------- the edit link

TEST_F(CustomEditorsTest, CustomCellsOpenNothingWithoutALink) {
    Grid->SetCells(1, 1, "x");
    Open(edCustom, 1, 1);
    EXPECT_FALSE(Grid->EditState().EditActive);
    EXPECT_EQ(Grid->EditState().ActiveEditorControl, nullptr);
    EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
}

TEST_F(CustomEditorsTest, InplaceLinkOpensOnTheCellAndWritesItsValueBack) {
    auto* link = new TTestLink(Form);
    Grid->SetEditLink(link);
    Grid->SetCells(2, 1, "start");
    Open(edCustom, 2, 1);
    ASSERT_NE(link->FEdit, nullptr);
    EXPECT_EQ(Grid->EditState().ActiveEditorControl, link->FEdit);
    EXPECT_EQ(link->FEdit->Parent(), Grid);
    EXPECT_EQ(link->FEdit->Text(), "start");
    EXPECT_EQ(link->Log, "create;apply;");
    const RECT cell = Grid->CellRect(2, 1);
    EXPECT_EQ(link->FEdit->Left(), cell.left);
    EXPECT_EQ(link->FEdit->Top(), cell.top);
    EXPECT_TRUE(link->FEdit->Focused());

    link->FEdit->SetText("typed");
    Press(link->FEdit, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 1), "typed");
    EXPECT_FALSE(link->FEdit->Visible());
    EXPECT_FALSE(Grid->EditState().EditActive);
}

TEST_F(CustomEditorsTest, LinkKeysStayInTheControlOrLeaveIt) {
    struct Case {
        Word Key;
        bool WantUpDown;
        bool Leaves;
        const char* Cell;  // after the key, the typed value being "new"
    };
    const Case cases[] = {
        {VK_DOWN, false, true, "new"},   {VK_UP, true, false, "old"},  // kept by the control: the cell is not written
        {VK_HOME, false, false, "old"},   // Home never leaves, whatever WantKeyHomeEnd says
        {VK_ESCAPE, false, true, "old"},  // the value the edit started with
        {VK_TAB, false, true, "new"},
    };
    auto* link = new TTestLink(Form);
    Grid->SetEditLink(link);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        Grid->SetCells(1, 2, "old");
        link->WantKeyUpDown = c.WantUpDown;
        Open(edCustom, 1, 2);
        ASSERT_TRUE(link->FEdit->Focused());
        link->FEdit->SetText("new");
        Press(link->FEdit, c.Key);
        EXPECT_EQ(Grid->EditState().EditActive, !c.Leaves);
        EXPECT_EQ(Grid->GetCells(1, 2), c.Cell);
        if (!c.Leaves) Grid->CommitEdit();
        Grid->SetFocus();
        Grid->SetCells(1, 2, "old");
    }
}

TEST_F(CustomEditorsTest, ShiftEnterInALinkAdvancesBackward) {
    auto* link = new TTestLink(Form);
    Grid->SetEditLink(link);
    Grid->Navigation()->AdvanceOnEnter = true;
    Open(edCustom, 2, 2);
    Word key = VK_RETURN;
    {
        const TKeysDown shift({VK_SHIFT});
        link->FilterKey(link->FEdit, key, ShiftBit(ssShift));
    }
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(CustomEditorsTest, PopupLinkOwnsItsFormPlacedAtTheCellUnlessBothCoordinatesAreGiven) {
    auto* first = new TTestLink(Form);
    auto* second = new TTestLink(Form);
    for (TTestLink* link : {first, second}) {
        link->EditStyle = esPopup;
        link->PopupWidth = 120;
        link->PopupHeight = 40;
    }
    first->PopupTop = 100;  // PopupLeft stays -1: the popup goes to the cell
    Grid->SetCells(1, 1, "one");
    Grid->SetEditLink(first);
    Open(edCustom, 1, 1);
    TForm* popup = first->PopupForm();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Owner(), first);
    EXPECT_EQ(first->FEdit->Parent(), popup);
    const POINT cell = Grid->ClientToScreen({Grid->CellRect(1, 1).left, Grid->CellRect(1, 1).top});
    EXPECT_EQ(popup->Left(), cell.x);
    EXPECT_EQ(popup->Top(), cell.y);
    EXPECT_EQ(popup->Width(), 120);
    EXPECT_EQ(popup->Height(), 40);
    EXPECT_EQ(first->FEdit->Text(), "one");

    first->FEdit->SetText("changed");
    EXPECT_EQ(GetActiveWindow(), popup->Handle());
    SetActiveWindow(Form->Handle());  // the popup loses the activation: the value goes back and the popup closes
    Application->ProcessMessages();
    EXPECT_EQ(Grid->GetCells(1, 1), "changed");
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(first->Log, "create;apply;release;");
    EXPECT_FALSE(Grid->IgnoreSetFocus());  // the grid takes the focus again after the close

    Grid->SetEditLink(second);
    Open(edCustom, 2, 2);
    ASSERT_NE(second->PopupForm(), nullptr);
    EXPECT_NE(second->PopupForm(), popup);
    EXPECT_EQ(first->PopupForm(), popup);
    Grid->CommitEdit();
}

TEST_F(CustomEditorsTest, AFreedLinkIsDropped) {
    auto* link = new TTestLink(Form);
    Grid->SetEditLink(link);
    delete link;
    EXPECT_EQ(Grid->EditLink(), nullptr);
    Open(edCustom, 1, 1);
    EXPECT_FALSE(Grid->EditState().EditActive);
}

// ---------------------------------------------------------------- form controls in cells

// Reaches the grid's own hit test of mini-HTML text.
class THitGrid : public TLxStringGrid {
public:
    explicit THitGrid(TComponent* owner) : TLxStringGrid(owner) {}
    POINT ControlCentre(Integer col, Integer row, const String& id) {
        THTMLHit hit;
        hit.ControlID = id;
        HitTestHTML(col, row, -1, -1, hit);
        return {(hit.ControlRect.left + hit.ControlRect.right) / 2, (hit.ControlRect.top + hit.ControlRect.bottom) / 2};
    }
};

class FormControlsTest : public CustomEditorsTest {
public:
    void SetUp() override {
        CustomEditorsTest::SetUp();
        delete Grid;
        Grid = HitGrid = new THitGrid(Form);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetParent(Form);
        Grid->SetOptions(Grid->Options() | Bit(goEditing));
        Grid->SetColWidths(1, 300);
        Grid->SetRowHeights(1, 40);
        Grid->OnControlEditDone = TControlEditDoneEvent::Of<&FormControlsTest::Done>(this);
        Grid->SetFocus();
    }
    void Done(TObject*, Integer row, Integer col, const String& id, const String& type, const String& value) {
        Log += "done " + IntToStr(col) + "," + IntToStr(row) + " " + id + " " + type + " " + value + ";";
    }
    POINT ControlCentre(const String& id) { return HitGrid->ControlCentre(1, 1, id); }
    // The decoded VALUE of the control with the id in cell 1,1.
    String ValueOf(const String& id) {
        String value;
        const String text = Grid->GetCells(1, 1);
        size_t at = 0;
        while ((at = text.find("<CONTROL", at)) != String::npos) {
            const size_t end = text.find('>', at);
            const THTMLControlTag tag = ParseControlTag(text.substr(at, end - at + 1));
            if (tag.ID == id) value = tag.Value;
            at = end;
        }
        return value;
    }

    THitGrid* HitGrid = nullptr;
};

TEST_F(FormControlsTest, ClickOnACheckBoxTogglesItsStoredValue) {
    Grid->SetCells(1, 1, "Ok <CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"FALSE\" WIDTH=\"15\">");
    const POINT at = ControlCentre("c1");
    Click(at.x, at.y);
    EXPECT_EQ(ValueOf("c1"), "TRUE");
    Click(at.x, at.y);
    EXPECT_EQ(ValueOf("c1"), "FALSE");

    Grid->SetOptions(Grid->Options() & ~Bit(goEditing));  // read-only: the press is an anchor click
    Click(at.x, at.y);
    EXPECT_EQ(ValueOf("c1"), "FALSE");
}

TEST_F(FormControlsTest, RadioClickChoosesOneOfTheGroup) {
    Grid->SetCells(1, 1,
                   "<CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"15\"> a "
                   "<CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"FALSE\" WIDTH=\"15\"> b");
    const POINT at = ControlCentre("r2");
    Click(at.x, at.y);
    EXPECT_EQ(ValueOf("r1"), "FALSE");
    EXPECT_EQ(ValueOf("r2"), "TRUE");
}

TEST_F(FormControlsTest, EditValueIsWrittenEscapedIntoTheControlAndReadBack) {
    Grid->SetCells(1, 1, "Name <CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"old\" WIDTH=\"80\" MAXLEN=\"20\">");
    const POINT at = ControlCentre("e1");
    Click(at.x, at.y);
    TControlEdit* edit = Grid->ControlEdit();
    ASSERT_TRUE(edit->Visible());
    EXPECT_EQ(edit->Text(), "old");
    EXPECT_EQ(edit->MaxLength(), 20);
    EXPECT_TRUE(edit->Focused());
    edit->SetText("a<b>\"c&d");
    Press(edit, VK_RETURN);
    edit->Perform(WM_CHAR, '\r', 0);
    Application->ProcessMessages();
    EXPECT_FALSE(edit->Visible());
    const String stored = Grid->GetCells(1, 1);
    EXPECT_EQ(stored.find("a<b>"), String::npos) << stored;  // the tag is not broken by the value
    EXPECT_EQ(ValueOf("e1"), "a<b>\"c&d");
    EXPECT_EQ(Log, "done 1,1 e1 EDIT a<b>\"c&d;");

    Click(at.x, at.y);  // opens again with the stored value
    EXPECT_EQ(edit->Text(), "a<b>\"c&d");
}

TEST_F(FormControlsTest, TabMovesToTheNextEditableControlThenToTheGrid) {
    Grid->SetCells(1, 1,
                   "<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"1\" WIDTH=\"60\"> "
                   "<CONTROL TYPE=\"CHECK\" ID=\"c\" VALUE=\"FALSE\" WIDTH=\"15\"> "
                   "<CONTROL TYPE=\"PASSWORD\" ID=\"e2\" VALUE=\"2\" WIDTH=\"60\">");
    Grid->EditHTMLControl(1, 1, "");
    TControlEdit* edit = Grid->ControlEdit();
    ASSERT_TRUE(edit->Visible());
    EXPECT_EQ(Grid->HTMLControlState().ID, "e1");
    EXPECT_EQ(edit->PasswordChar(), '\0');
    edit->Perform(WM_CHAR, '\t', 0);
    EXPECT_EQ(Grid->HTMLControlState().ID, "e2");
    EXPECT_TRUE(Grid->HTMLControlState().Active);
    EXPECT_EQ(edit->PasswordChar(), '*');
    EXPECT_EQ(edit->Text(), "2");
    edit->Perform(WM_CHAR, '\t', 0);
    Application->ProcessMessages();
    EXPECT_FALSE(edit->Visible());
    EXPECT_TRUE(Grid->Focused());
}

TEST_F(FormControlsTest, ComboWithoutListHandlerOpensEditableWithItsValue) {
    Grid->SetCells(1, 1, "<CONTROL TYPE=\"COMBO\" ID=\"k\" VALUE=\"Two\" WIDTH=\"100\">");
    Grid->EditHTMLControl(1, 1, "");
    TControlCombo* combo = Grid->ControlCombo();
    ASSERT_TRUE(combo->Visible());
    EXPECT_EQ(combo->Style(), csDropDown);
    EXPECT_EQ(combo->DropDownCount(), 8);
    EXPECT_EQ(combo->Items()->Count(), 0);
    EXPECT_EQ(combo->Text(), "Two");
    EXPECT_TRUE(combo->DroppedDown());
    combo->SetDroppedDown(false);
    combo->SetText("Three");
    Grid->HTMLControlEditDone(combo);
    EXPECT_EQ(ValueOf("k"), "Three");
    EXPECT_FALSE(combo->Visible());
}

// ---------------------------------------------------------------- controls in cells, the cell scroll bar

TEST_F(CustomEditorsTest, CellControlsFollowTheirCellsAndHideOutOfView) {
    Grid->SetRowCount(30);
    auto* panel = new TEdit(Form);
    Grid->CellProperties(2, 3)->Control = panel;
    Grid->UpdateCellControls(true);
    ASSERT_EQ(Grid->CellControls().Count(), 1);
    EXPECT_EQ(panel->Parent(), Grid);
    const RECT cell = Grid->CellRect(2, 3);
    EXPECT_TRUE(panel->Visible());
    EXPECT_EQ(panel->Left(), cell.left - 1);
    EXPECT_EQ(panel->Top(), cell.top - 1);
    EXPECT_EQ(panel->Width(), cell.right - cell.left + 1);

    Grid->SetTopRow(5);  // scrolled off
    EXPECT_FALSE(panel->Visible());
    Grid->SetTopRow(1);
    EXPECT_TRUE(panel->Visible());
    Grid->HideColumn(2);
    EXPECT_FALSE(panel->Visible());
    Grid->UnHideColumn(2);
    Grid->InsertRows(1, 1);  // the control moves down with its cell
    EXPECT_EQ(Grid->CellControls().GetItem(0)->Y, 4);
    EXPECT_EQ(panel->Top(), Grid->CellRect(2, 4).top - 1);
}

TEST_F(CustomEditorsTest, CellScrollBarScrollsTheTextOfItsCell) {
    TCellGraphic* graphic = Grid->CreateCellGraphic(1, 1);
    graphic->CellType = ctScrollbar;
    Grid->SetCellScrollBarRange(1, 1, 10, 50);
    Grid->SetCellScrollBarPos(1, 1, 0);
    String scrolled;
    struct TLog {
        String* Text;
        void Scroll(TObject*, Integer col, Integer row, Integer pos, Integer min, Integer max) {
            *Text += IntToStr(col) + "," + IntToStr(row) + ":" + IntToStr(pos) + " " + IntToStr(min) + ".." +
                     IntToStr(max) + ";";
        }
    } log{&scrolled};
    Grid->OnScrollCell = TScrollCellEvent::Of<&TLog::Scroll>(&log);
    const POINT centre = Centre(1, 1);
    Mouse(WM_MOUSEMOVE, centre.x, centre.y);
    TScrollBar* bar = Grid->CellScrollBar();
    ASSERT_TRUE(bar->Visible());
    const RECT cell = Grid->CellRect(1, 1);
    EXPECT_EQ(bar->Left() + bar->Width(), cell.right - Grid->GridLineWidth());

    Grid->Perform(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<intptr_t>(bar->Handle()));
    Grid->Perform(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<intptr_t>(bar->Handle()));
    EXPECT_EQ(Grid->GetCellScrollBarPos(1, 1), 11);
    Grid->Perform(WM_VSCROLL, SB_LINEUP, reinterpret_cast<intptr_t>(bar->Handle()));
    EXPECT_EQ(scrolled, "1,1:1 0..50;1,1:11 0..50;1,1:10 0..50;");
    EXPECT_EQ(Grid->TopRow(), 1);  // the grid itself did not scroll

    const POINT other = Centre(2, 2);
    Mouse(WM_MOUSEMOVE, other.x, other.y);
    EXPECT_FALSE(bar->Visible());
}

}  // namespace
