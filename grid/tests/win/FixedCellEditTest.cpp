// The editor of fixed cells on a shown grid: which clicks open it, the value validated and written when the
// focus leaves it, a refused value that keeps it open and takes the focus back, and Escape.
#include "grid/tests/win/GridFixture.h"

#include <functional>

#include "grid/edit/GridTransEdit.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"

namespace {

// Handles messages until done; the deadline only guards a failure.
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (!done() && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return done();
}

class FixedCellEditTest : public GridTest {
public:
    void SetUp() override {
        GridTest::SetUp();
        Form->Show();
        Grid->SetFocus();
        Edit = Grid->TransEdit();
        Grid->SetCells(2, 0, "Head");
        Grid->SetCells(0, 3, "Side");
        Grid->OnCellValidate = TCellValidateEvent::Of<&FixedCellEditTest::Validate>(this);
        Grid->OnEditingDone = TNotifyEvent::Of<&FixedCellEditTest::EditingDone>(this);
    }
    void Validate(TObject*, Integer col, Integer row, String& value, bool& valid) {
        Log += "validate " + IntToStr(col) + "," + IntToStr(row) + " " + value + ";";
        valid = value != "bad";
        if (value == "lower") value = "LOWER";
    }
    void EditingDone(TObject*) { Log += "done;"; }
    void CanEdit(TObject*, Integer, Integer col, bool& canEdit) { canEdit = col != 3; }

protected:
    void OpenHeader(Integer col) {
        Grid->MouseActions()->FixedRowsEdit = fceLeftClick;
        const POINT at = Centre(col, 0);
        Click(at.x, at.y);
        ASSERT_TRUE(Edit->Visible());
    }
    void LeaveToGrid() {
        Grid->SetFocus();
        Application->ProcessMessages();
    }

    TGridTransEdit* Edit = nullptr;
};

TEST_F(FixedCellEditTest, ClicksThatOpenTheEditor) {
    struct TCase {
        const char* Name;
        TGridFixedCellEdit RowsEdit, ColsEdit;
        UINT Message;
        Integer Col, Row;
        Integer FromRight;  // pixels left of the cell's right edge; -1: the centre
        bool ColSizing;
        bool Opens;
    };
    const TCase cases[] = {
        {"left click on a header", fceLeftClick, fceNone, WM_LBUTTONDOWN, 2, 0, -1, false, true},
        {"left click on a row header", fceNone, fceLeftClick, WM_LBUTTONDOWN, 0, 3, -1, false, true},
        {"left click on a normal cell", fceLeftClick, fceLeftClick, WM_LBUTTONDOWN, 2, 3, -1, false, false},
        {"left click at a sizable header's edge", fceLeftClick, fceNone, WM_LBUTTONDOWN, 2, 0, 2, true, false},
        {"left click inside a sizable header", fceLeftClick, fceNone, WM_LBUTTONDOWN, 2, 0, 10, true, true},
        {"right click set for right clicks", fceNone, fceRightClick, WM_RBUTTONDOWN, 0, 3, -1, false, true},
        {"right click set for left clicks", fceLeftClick, fceNone, WM_RBUTTONDOWN, 2, 0, -1, false, false},
        {"double click set for double clicks", fceDblClick, fceNone, WM_LBUTTONDBLCLK, 2, 0, -1, false, true},
        {"left click with editing off", fceNone, fceNone, WM_LBUTTONDOWN, 2, 0, -1, false, false},
        {"left click on a column the application refuses", fceLeftClick, fceNone, WM_LBUTTONDOWN, 3, 0, -1, false, false},
    };
    Grid->OnCanEditCell = TCanEditCellEvent::Of<&FixedCellEditTest::CanEdit>(this);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit->Cancel();
        Grid->MouseActions()->FixedRowsEdit = c.RowsEdit;
        Grid->MouseActions()->FixedColsEdit = c.ColsEdit;
        Grid->SetOptions(c.ColSizing ? Grid->Options() | Bit(goColSizing) : Grid->Options() & ~Bit(goColSizing));
        const RECT r = Grid->CellRect(c.Col, c.Row);
        POINT at = Centre(c.Col, c.Row);
        if (c.FromRight >= 0) at.x = r.right - c.FromRight;
        Mouse(c.Message, at.x, at.y);
        Mouse(c.Message == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP, at.x, at.y);
        EXPECT_EQ(Edit->Visible(), c.Opens);
    }
}

TEST_F(FixedCellEditTest, OpensOverTheCellAndCommitsWhenTheFocusLeaves) {
    OpenHeader(2);
    const RECT cell = Grid->CellRect(2, 0);
    EXPECT_EQ(Edit->Left(), cell.left + 1);
    EXPECT_EQ(Edit->Top(), cell.top + 1);
    EXPECT_EQ(Edit->Width(), cell.right - cell.left - 2);
    EXPECT_EQ(Edit->Height(), cell.bottom - cell.top - 2);
    EXPECT_EQ(Edit->Text(), "Head");
    EXPECT_EQ(Edit->Col(), 2);
    EXPECT_EQ(Edit->Row(), 0);
    EXPECT_TRUE(Edit->Focused());

    Edit->SetText("Name");
    Edit->Perform(WM_CHAR, '\r', 0);  // Enter does not end the edit
    EXPECT_TRUE(Edit->Visible());
    EXPECT_EQ(Grid->GetCells(2, 0), "Head");

    LeaveToGrid();
    EXPECT_FALSE(Edit->Visible());
    EXPECT_EQ(Grid->GetCells(2, 0), "Name");
    EXPECT_EQ(Log, "validate 2,0 Name;done;");
}

TEST_F(FixedCellEditTest, TheValueTheValidationChangesIsWritten) {
    OpenHeader(2);
    Edit->SetText("lower");
    LeaveToGrid();
    EXPECT_EQ(Grid->GetCells(2, 0), "LOWER");
}

TEST_F(FixedCellEditTest, ARefusedValueKeepsTheEditorOpenWithTheFocus) {
    OpenHeader(2);
    Edit->SetText("bad");
    LeaveToGrid();
    EXPECT_TRUE(Edit->Visible());
    EXPECT_EQ(Grid->GetCells(2, 0), "Head");
    EXPECT_TRUE(PumpUntil([&] { return Edit->Focused(); }));
    EXPECT_EQ(Log, "validate 2,0 bad;");

    // A click on another header neither commits nor moves the editor while its value is refused.
    Log.clear();
    const POINT other = Centre(1, 0);
    Click(other.x, other.y);
    EXPECT_TRUE(Edit->Visible());
    EXPECT_EQ(Edit->Col(), 2);
    EXPECT_EQ(Edit->Text(), "bad");
    EXPECT_TRUE(PumpUntil([&] { return Edit->Focused(); }));
    EXPECT_EQ(Grid->GetCells(1, 0), "");
    EXPECT_EQ(Log.find("done"), String::npos) << Log;

    Log.clear();
    Edit->SetText("good");
    LeaveToGrid();
    EXPECT_FALSE(Edit->Visible());
    EXPECT_EQ(Grid->GetCells(2, 0), "good");
    EXPECT_EQ(Log, "validate 2,0 good;done;");
}

TEST_F(FixedCellEditTest, EscapeLeavesTheCellAsItWas) {
    OpenHeader(2);
    Edit->SetText("typed");
    Edit->Perform(WM_CHAR, 27, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(Edit->Visible());
    EXPECT_TRUE(Grid->Focused());
    EXPECT_EQ(Grid->GetCells(2, 0), "Head");
    EXPECT_EQ(Log, "");
}

}  // namespace
