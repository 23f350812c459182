// Keyboard and mouse against the grid's window: the key handling around the class library's navigation,
// the tab walk, the row lookup, control cells, disjunct selections, links and the press refusals.
#include "grid/tests/win/GridFixture.h"

#include "platform/ui/Services.h"

namespace {

using InputTest = GridTest;

TEST_F(InputTest, MoveScrollOnlyScrollsWithoutMovingTheCell) {
    Grid->SetRowCount(40);
    Grid->Navigation()->MoveScrollOnly = true;
    for (Integer i = 0; i < 60; ++i) Key(VK_DOWN);
    EXPECT_EQ(Grid->TopRow(), 40 - Grid->VisibleRowCount());
    EXPECT_EQ(Grid->Row(), 1);
    Key(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
}

// The arrows leave a merged area to the cell just past it, from any cell of the area.
TEST_F(InputTest, ArrowsLeaveAMergedAreaForTheCellNextToIt) {
    struct TCase {
        Word Key;
        Integer FromCol, FromRow, Col, Row;
    };
    const TCase cases[] = {{VK_LEFT, 4, 4, 2, 4}, {VK_UP, 4, 5, 4, 2}, {VK_RIGHT, 3, 3, 5, 3}, {VK_DOWN, 3, 3, 3, 6}};
    Grid->SetColCount(7);
    Grid->SetRowCount(12);
    Grid->MergeCells(3, 3, 2, 3);  // columns 3 and 4, rows 3 to 5
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        Grid->SetCol(c.FromCol);
        Grid->SetRow(c.FromRow);
        ASSERT_EQ(Grid->Col(), c.FromCol);
        ASSERT_EQ(Grid->Row(), c.FromRow);
        Key(c.Key);
        EXPECT_EQ(Grid->Col(), c.Col);
        EXPECT_EQ(Grid->Row(), c.Row);
    }
}

// Keeping the horizontal scroll position pauses painting only while it puts the column back.
TEST_F(InputTest, KeepingTheHorizontalScrollLeavesTheRedrawLockAsItWas) {
    Grid->SetOptions(Grid->Options() | Bit(goRowSelect));
    Grid->Navigation()->KeepHorizScroll = true;
    Grid->Navigation()->HomeEndKey = heFirstLastRow;
    Grid->BeginUpdate();
    Key(VK_END);
    EXPECT_EQ(Grid->UpdateCount(), 1);
    const POINT at = Centre(2, 3);
    Mouse(WM_LBUTTONDOWN, at.x, at.y);
    Mouse(WM_MOUSEMOVE, at.x + 5, at.y);
    EXPECT_EQ(Grid->UpdateCount(), 1);
    Mouse(WM_LBUTTONUP, at.x + 5, at.y);
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
}

// Cells of the disjunct selection are kept by whole column and row numbers: rows 65,536 apart stay apart.
TEST_F(InputTest, DisjunctCellsFarDownStayApartFromTheFirstRows) {
    Grid->SetRowCount(70000);
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->FocusCell(2, 65539);
    Key(VK_SPACE, 0, WM_KEYUP);
    EXPECT_TRUE(Grid->IsCellSelected(2, 65539));
    EXPECT_FALSE(Grid->IsCellSelected(2, 3));
}

TEST_F(InputTest, HomeAndEndByRows) {
    Grid->Navigation()->HomeEndKey = heFirstLastRow;
    Grid->FloatingFooter()->SetVisible(true);
    Grid->FocusCell(2, 4);
    Key(VK_END);
    EXPECT_EQ(Grid->Row(), 8);  // the row above the footer row
    Key(VK_HOME, ShiftBit(ssShift));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 4, 8}));  // whole rows, as far as the class library selects
}

TEST_F(InputTest, SelectAllNeedsRangeOrRowSelect) {
    Grid->SetOptions(Grid->Options() & ~Bit(goRangeSelect));
    Key('A', ShiftBit(ssCtrl));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 1}));
    Grid->SetOptions(Grid->Options() | Bit(goRangeSelect));
    Key('A', ShiftBit(ssCtrl));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 4, 9}));
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 9);
}

TEST_F(InputTest, InsertAndDeleteRowsByKey) {
    Grid->Navigation()->AllowInsertRow = true;
    Grid->Navigation()->AllowDeleteRow = true;
    Grid->Navigation()->InsertPosition = pInsertAfter;
    Grid->FocusCell(1, 9);
    Key(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), 11);
    EXPECT_EQ(Grid->Row(), 10);
    Grid->SetRowCount(2);
    Grid->SetCells(1, 1, "only");
    Grid->FocusCell(1, 1);
    Key(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 2);  // the last data row is emptied, not removed
    EXPECT_EQ(Grid->GetCells(1, 1), "");
}

TEST_F(InputTest, DownOnTheLastRowAppends) {
    Grid->Navigation()->AppendOnArrowDown = true;
    Integer added = -1;
    struct TAdded {
        Integer* Row;
        void Added(TObject*, Integer row) { *Row = row; }
    } sink{&added};
    Grid->OnAutoAddRow = TAutoAddRowEvent::Of<&TAdded::Added>(&sink);
    Grid->FocusCell(1, 9);
    Key(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), 11);
    EXPECT_EQ(added, 10);
    EXPECT_EQ(Grid->Row(), 10);
}

TEST_F(InputTest, TabWalkAtTheEnd) {
    Grid->SetOptions(Grid->Options() | Bit(goTabs));
    Grid->Navigation()->SetAdvanceInsert(true);
    struct TRefuse {
        void CanAdd(TObject*, bool& allow) { allow = false; }
    } refuse;
    Grid->OnCanAddRow = TCanAddRowEvent::Of<&TRefuse::CanAdd>(&refuse);
    Grid->FocusCell(4, 9);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->RowCount(), 10);
    Grid->FocusCell(2, 3);
    Key(VK_TAB, ShiftBit(ssShift));
    EXPECT_EQ(Grid->Col(), 1);
    Key(VK_TAB, ShiftBit(ssShift));
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Col(), 4);
}

TEST_F(InputTest, TypedCharactersLookUpRows) {
    Fill({{"Apple"}, {"<b>Banana</b>"}, {"Bread"}, {"Cherry"}});
    Grid->Navigation()->AutoGotoWhenSorted = true;
    Grid->Navigation()->AutoGotoIncremental = true;
    Key('b', 0, WM_CHAR);
    EXPECT_EQ(Grid->Row(), 2);
    Key('r', 0, WM_CHAR);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->LookupText(), "br");
    Key('x', 0, WM_CHAR);
    EXPECT_EQ(Grid->LookupText(), "");
    EXPECT_EQ(Grid->FindLookupRow("CH"), 4);
}

TEST_F(InputTest, SpaceAndClickToggleCheckBoxes) {
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    Grid->CreateCellGraphic(2, 2)->CellType = ctCheckBox;
    String log;
    struct TChecks {
        String* Log;
        void Click(TObject*, Integer col, Integer row, bool state) { *Log += state ? "on;" : "off;"; }
    } sink{&log};
    Grid->OnCheckBoxClick = TCheckBoxClickEvent::Of<&TChecks::Click>(&sink);
    Grid->FocusCell(2, 2);
    Key(VK_SPACE);
    const POINT at = Centre(2, 2);
    Click(at.x, at.y);
    EXPECT_EQ(log, "on;off;");
    Grid->SetOptions(Grid->Options() & ~Bit(goEditing));  // read-only: nothing toggles
    Key(VK_SPACE);
    EXPECT_EQ(log, "on;off;");
}

TEST_F(InputTest, CtrlClickTogglesDisjunctRows) {
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    for (Integer row : {3, 5}) {
        const POINT at = Centre(2, row);
        Click(at.x, at.y, ShiftBit(ssCtrl));
    }
    EXPECT_TRUE(Grid->RowSelected(3));
    EXPECT_TRUE(Grid->RowSelected(5));
    const POINT again = Centre(2, 3);
    Click(again.x, again.y, ShiftBit(ssCtrl));
    EXPECT_FALSE(Grid->RowSelected(3));
    EXPECT_TRUE(Grid->RowSelected(5));
    const POINT plain = Centre(2, 7);
    Click(plain.x, plain.y);
    EXPECT_EQ(Grid->SelectedRowCount(), 1);
    EXPECT_TRUE(Grid->RowSelected(7));
}

TEST_F(InputTest, CellLinksMoveTheCurrentCell) {
    Grid->SetRowCount(30);
    Grid->SetCells(1, 1, "<a href=\"CELL://R25C3\">go</a>");
    Grid->SetColWidths(1, 200);
    const RECT r = Grid->CellRect(1, 1);
    Click(r.left + 6, r.top + 8);
    EXPECT_EQ(Grid->Row(), 25);
    EXPECT_EQ(Grid->Col(), 3);
}

TEST_F(InputTest, OnlyWebAndMailLinksGoToTheShell) {
    struct TShellLog : TServices {
        std::vector<String> Opened;
        bool ShellOpen(const String& target, const String&, const String&, Integer) override {
            Opened.push_back(target);
            return true;
        }
    } shell;
    TServicesScope scope(shell);
    Grid->SetColWidths(1, 300);
    const std::vector<std::pair<String, bool>> links = {
        {"http://example.com/a", true},   {"HTTPS://example.com", true}, {"mailto:a@example.com", true},
        {"file:///C:/Windows/notepad.exe", false}, {"\\\\server\\share\\x.exe", false},
        {"custom:run", false},           {"C:\\Windows\\notepad.exe", false},
        {"file:///x/CELL://R2C2", false},
    };
    for (const auto& [link, opens] : links) {
        shell.Opened.clear();
        Grid->SetCells(1, 1, "<a href=\"" + link + "\">go</a>");
        const RECT r = Grid->CellRect(1, 1);
        Click(r.left + 6, r.top + 8);
        EXPECT_EQ(shell.Opened, opens ? std::vector<String>{link} : std::vector<String>{}) << link;
        EXPECT_EQ(Grid->Row(), 1) << link;
    }
}

TEST_F(InputTest, RefusedPressDoesNothing) {
    String log;
    struct TRefuse {
        String* Log;
        void CanClick(TObject*, Integer, Integer, bool& allow) { allow = false; }
        void ClickCell(TObject*, Integer, Integer) { *Log += "cell;"; }
    } sink{&log};
    Grid->OnCanClickCell = TCanClickCellEvent::Of<&TRefuse::CanClick>(&sink);
    Grid->OnClickCell = TClickCellEvent::Of<&TRefuse::ClickCell>(&sink);
    const POINT at = Centre(3, 4);
    Click(at.x, at.y);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(log, "");
}

TEST_F(InputTest, ClickOnANormalCellReportsItInRealColumns) {
    String log;
    struct TCells {
        String* Log;
        void ClickCell(TObject*, Integer row, Integer col) { *Log += std::to_string(col) + "," + std::to_string(row) + ";"; }
    } sink{&log};
    Grid->OnClickCell = TClickCellEvent::Of<&TCells::ClickCell>(&sink);
    const POINT at = Centre(2, 3);
    Click(at.x, at.y);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(log, "2,3;");
}

}  // namespace
