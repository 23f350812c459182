// What a release, a double click and the right button do: cell buttons, header sorting and the releases
// that must not sort, sizing dropped outside the window, autosizing from a header border, editing on a
// double click, the right button's selection rules and the disjunct cell list.
#include "grid/tests/win/GridFixture.h"

#include "grid/data/FilterDropDown.h"
#include "grid/model/CellGraphic.h"
#include "platform/ui/Menus.h"

namespace {

class MouseReleaseTest : public GridTest {
public:
    void ButtonClick(TObject*, Integer col, Integer row) {
        Log += "button " + std::to_string(col) + "," + std::to_string(row) + ";";
    }
    void CanSort(TObject*, Integer col, bool& doSort) {
        Log += "can sort " + std::to_string(col) + ";";
        doSort = SortAllowed;
    }
    void ColumnSize(TObject*, Integer col, bool& allow) {
        Log += "size " + std::to_string(col) + ";";
        allow = SizeAllowed;
    }
    void EndColumnSize(TObject*, Integer col) { Log += "end " + std::to_string(col) + ";"; }
    void DblClickCell(TObject*, Integer row, Integer col) {
        Log += "dblclick " + std::to_string(col) + "," + std::to_string(row) + ";";
    }
    void RightClickCell(TObject*, Integer row, Integer col) {
        Log += "right " + std::to_string(col) + "," + std::to_string(row) + ";";
    }
    void MouseDown(TObject*, TMouseButton button, TShiftState, Integer, Integer) {
        Log += button == mbLeft ? "left down;" : "right down;";
    }
    void MouseUp(TObject*, TMouseButton button, TShiftState, Integer, Integer) {
        Log += button == mbLeft ? "left up;" : "right up;";
    }

protected:
    void SetUp() override {
        GridTest::SetUp();
        Fill({{"d", "x"}, {"b", "y"}, {"a", "z"}, {"c", "w"}}, 1, 2);
        Grid->SortSettings()->SetShow(true);
    }
    void At(UINT msg, POINT p, TShiftState shift = 0) { Mouse(msg, p.x, p.y, shift); }
    void ClickAt(POINT p, TShiftState shift = 0) {
        At(WM_MOUSEMOVE, p, shift);
        At(WM_LBUTTONDOWN, p, shift);
        At(WM_LBUTTONUP, p, shift);
    }
    // Column 2 of a grid cut to the four filled rows, so that sorting has no empty rows to bring up.
    String Sorted() { return Column(2, 1, 4); }
    bool SortAllowed = true;
    bool SizeAllowed = true;
};

// A button of 30 x 16 pixels at (4, 2) in cell (2, 3).
TEST_F(MouseReleaseTest, ACellButtonFiresOnlyForAReleaseOnIt) {
    TCellGraphic* button = Grid->CreateCellGraphic(2, 3);
    button->CellType = ctButton;
    button->CellValue = 4 | (2 << 16);
    button->CellIndex = 30 | (16 << 16);
    Grid->OnButtonClick = TCellButtonClickEvent::Of<&MouseReleaseTest::ButtonClick>(this);
    const RECT cell = Grid->CellRect(2, 3);
    const POINT on{cell.left + 10, cell.top + 8}, off{cell.left + 50, cell.top + 8};
    auto pressRelease = [&](POINT press, POINT release) {
        At(WM_LBUTTONDOWN, press);
        At(WM_LBUTTONUP, release);
    };
    pressRelease(on, on);
    EXPECT_EQ(Log, "") << "not in a cell that cannot be edited";
    EXPECT_FALSE(button->CellBoolean) << "drawn released again all the same";
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    pressRelease(on, on);
    EXPECT_EQ(Log, "button 2,3;");
    pressRelease(on, off);
    EXPECT_EQ(Log, "button 2,3;") << "released beside the button";
    EXPECT_FALSE(button->CellBoolean);
    EXPECT_EQ(Grid->PressedCell().X, -1);
    Grid->SetOptions(Grid->Options() & ~Bit(goEditing));
    Grid->ControlLook()->SetNoDisabledButtonLook(true);
    pressRelease(on, on);
    EXPECT_EQ(Log, "button 2,3;button 2,3;");
}

TEST_F(MouseReleaseTest, AHeaderReleaseSortsOnlyWhereAllowed) {
    Grid->SetRowCount(5);
    Grid->SetOptions(Grid->Options() | Bit(goColSizing));
    const RECT header = Grid->CellRect(2, 0);
    const POINT middle = Centre(2, 0);
    const POINT nearBorder{header.right - 3, middle.y};
    ClickAt(nearBorder);
    EXPECT_EQ(Sorted(), "d,b,a,c") << "within 4 pixels of a border";
    At(WM_LBUTTONDOWN, Centre(2, 2));
    At(WM_LBUTTONUP, middle);
    EXPECT_EQ(Sorted(), "d,b,a,c") << "pressed elsewhere than the header";
    Grid->OnCanSort = TCanSortEvent::Of<&MouseReleaseTest::CanSort>(this);
    SortAllowed = false;
    ClickAt(middle);
    EXPECT_EQ(Log, "can sort 2;");
    EXPECT_EQ(Sorted(), "d,b,a,c") << "refused by OnCanSort";
    SortAllowed = true;
    ClickAt(middle);
    EXPECT_EQ(Sorted(), "a,b,c,d");
    EXPECT_EQ(Column(3, 1, 4), "z,y,w,x") << "whole rows move";
}

TEST_F(MouseReleaseTest, AReleaseOnTheFilterGlyphOpensTheListInsteadOfSorting) {
    Grid->SetFilterDropDownAuto(true);
    Grid->SetFilterDropDownRow(0);
    const RECT header = Grid->CellRect(2, 0);
    const POINT glyph{header.right - 8, header.top + 8};
    ClickAt(glyph);
    EXPECT_EQ(Sorted(), "d,b,a,c");
    EXPECT_EQ(Grid->FilterOpenColumn(), 2);
    EXPECT_TRUE(Grid->FilterList()->Visible());
    ClickAt(Centre(3, 0));
    EXPECT_EQ(Grid->FilterOpenColumn(), -1) << "a release elsewhere hides the list";
    EXPECT_FALSE(Grid->FilterList()->Visible());
}

TEST_F(MouseReleaseTest, ColumnSizingReleasedOutsideTheWindowIsDropped) {
    Grid->SetOptions(Grid->Options() | Bit(goColSizing));
    const RECT header = Grid->CellRect(2, 0);
    const Integer y = (header.top + header.bottom) / 2;
    Mouse(WM_MOUSEMOVE, header.right, y);
    Mouse(WM_LBUTTONDOWN, header.right, y);
    Mouse(WM_MOUSEMOVE, Grid->ClientWidth() + 30, y);
    Mouse(WM_LBUTTONUP, Grid->ClientWidth() + 30, y);
    EXPECT_EQ(Grid->ColWidths(2), 64);
    Mouse(WM_MOUSEMOVE, header.right, y);
    Mouse(WM_LBUTTONDOWN, header.right, y);
    Mouse(WM_MOUSEMOVE, header.right + 20, y);
    Mouse(WM_LBUTTONUP, header.right + 20, y);
    EXPECT_EQ(Grid->ColWidths(2), 84) << "inside the window the sizing lands";
}

TEST_F(MouseReleaseTest, DoubleClickOnAHeaderBorderSizesTheColumn) {
    Grid->SetRowCount(5);
    Grid->SetOptions(Grid->Options() | Bit(goColSizing));
    Grid->SetCells(3, 2, "a much longer text than the column is wide");
    Grid->OnColumnSize = TColumnSizeEvent::Of<&MouseReleaseTest::ColumnSize>(this);
    Grid->OnEndColumnSize = TEndColumnSizeEvent::Of<&MouseReleaseTest::EndColumnSize>(this);
    const RECT right = Grid->CellRect(3, 0), next = Grid->CellRect(4, 0), first = Grid->CellRect(1, 0);
    const Integer y = (right.top + right.bottom) / 2;
    SizeAllowed = false;
    Mouse(WM_LBUTTONDBLCLK, right.right - 1, y);
    Mouse(WM_LBUTTONUP, right.right - 1, y);
    EXPECT_EQ(Log, "size 3;");
    EXPECT_EQ(Grid->ColWidths(3), 64) << "refused by OnColumnSize";
    SizeAllowed = true;
    Log.clear();
    Mouse(WM_LBUTTONDBLCLK, next.left + 1, y);
    Mouse(WM_LBUTTONUP, next.left + 1, y);
    EXPECT_EQ(Log, "size 3;end 3;") << "the left edge of a cell sizes the column left of it";
    EXPECT_GT(Grid->ColWidths(3), Grid->CellTextSize(3, 2, false, false).x);
    EXPECT_EQ(Sorted(), "d,b,a,c") << "the click of the double click does not sort";
    Log.clear();
    Mouse(WM_LBUTTONDBLCLK, first.left + 1, y);
    Mouse(WM_LBUTTONUP, first.left + 1, y);
    EXPECT_EQ(Log, "") << "no column left of the first normal one";
    ClickAt(Centre(2, 0));
    EXPECT_EQ(Sorted(), "a,b,c,d") << "the next header click sorts again";
}

TEST_F(MouseReleaseTest, DoubleClickReportsTheCellAndOpensTheEditor) {
    Grid->OnDblClickCell = TClickCellEvent::Of<&MouseReleaseTest::DblClickCell>(this);
    At(WM_LBUTTONDBLCLK, Centre(3, 4));
    EXPECT_EQ(Log, "dblclick 3,4;");
    EXPECT_FALSE(Grid->EditorMode()) << "editing is off";
    Grid->MouseActions()->SetEditOnDblClickOnly(true);
    Grid->FocusCell(3, 4);
    At(WM_LBUTTONDBLCLK, Centre(3, 4));
    EXPECT_TRUE(Grid->Options() & Bit(goEditing));
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_FALSE(Grid->MouseActions()->RangeSelectAndEdit) << "only forced for the test";
    Grid->HideEditor();
    Grid->CellProperties(2, 5)->ReadOnly = true;
    Grid->FocusCell(2, 5);
    At(WM_LBUTTONDBLCLK, Centre(2, 5));
    EXPECT_FALSE(Grid->EditorMode()) << "a read-only cell";
}

TEST_F(MouseReleaseTest, RightPressMakesTheCellCurrentAndReports) {
    Grid->OnRightClickCell = TClickCellEvent::Of<&MouseReleaseTest::RightClickCell>(this);
    Grid->OnMouseDown = TMouseEvent::Of<&MouseReleaseTest::MouseDown>(this);
    Grid->OnMouseUp = TMouseEvent::Of<&MouseReleaseTest::MouseUp>(this);
    At(WM_RBUTTONDOWN, Centre(3, 5));
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 5);
    EXPECT_EQ(Log, "right down;right 3,5;");
    Log.clear();
    At(WM_RBUTTONDOWN, Centre(2, 0));
    EXPECT_EQ(Log, "right down;right 2,0;") << "reported on a fixed cell too";
    EXPECT_EQ(Grid->Row(), 5) << "a header never becomes the current cell";
    Log.clear();
    Grid->MouseActions()->SelectOnRightClick = true;
    At(WM_RBUTTONDOWN, Centre(4, 6));
    EXPECT_EQ(Log, "right down;left down;left up;right 4,6;") << "a left click first";
    EXPECT_EQ(Grid->Selection(), (TGridRect{4, 6, 4, 6}));
}

TEST_F(MouseReleaseTest, RightPressKeepsASelectionOfRowsForItsMenu) {
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetOptions(Grid->Options() | Bit(goRowSelect));
    auto* menu = new TPopupMenu(Form);
    Grid->SetPopupMenu(menu);
    Grid->SetRowSelected(2, true);
    Grid->SetRowSelected(4, true);
    At(WM_RBUTTONDOWN, Centre(2, 4));
    EXPECT_TRUE(Grid->RowSelected(2));
    EXPECT_TRUE(Grid->RowSelected(4));
    EXPECT_EQ(Grid->SelectedRowCount(), 2) << "a press inside the selection keeps it";
    At(WM_RBUTTONDOWN, Centre(2, 6));
    EXPECT_EQ(Grid->SelectedRowCount(), 1) << "outside, the selection restarts with the row";
    EXPECT_TRUE(Grid->RowSelected(6));
    Grid->SetPopupMenu(nullptr);
    Grid->SetRowSelected(3, true);
    At(WM_RBUTTONDOWN, Centre(2, 3));
    EXPECT_EQ(Grid->SelectedRowCount(), 1) << "without a menu the row selection always restarts";
    EXPECT_TRUE(Grid->RowSelected(3));
}

TEST_F(MouseReleaseTest, DisjunctCellsByCtrlClick) {
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    auto listed = [this] {
        String cells;
        for (const TGridCoord& cell : Grid->SelectedCells())
            cells += std::to_string(cell.X) + "," + std::to_string(cell.Y) + ";";
        return cells;
    };
    ClickAt(Centre(2, 2));
    ClickAt(Centre(3, 4), ShiftBit(ssCtrl));
    ClickAt(Centre(4, 6), ShiftBit(ssCtrl));
    EXPECT_EQ(listed(), "2,2;3,4;4,6;");
    ClickAt(Centre(3, 4), ShiftBit(ssCtrl));
    EXPECT_EQ(listed(), "2,2;4,6;") << "a Ctrl+click on a listed cell takes it out";
    ClickAt(Centre(1, 5));
    EXPECT_EQ(listed(), "1,5;") << "a plain click leaves only its cell";
}

}  // namespace
