// The mouse between press and release and passing over the grid: the hover row, the hover look of fixed
// cells, header drag selections with their scrolling, sizing fixed columns and rows by their borders with
// the sizing events and hint, links and anchors under the mouse.
#include "grid/tests/win/GridFixture.h"

#include "grid/edit/HTMLHintWindow.h"

namespace {

class MouseMovingTest : public GridTest {
public:
    void ColumnSizing(TObject*, Integer col, Integer size) {
        Log += "sizing " + std::to_string(col) + " " + std::to_string(size) + ";";
    }
    void RowSizing(TObject*, Integer row, Integer size) {
        Log += "row sizing " + std::to_string(row) + " " + std::to_string(size) + ";";
    }
    void EndColumnSize(TObject*, Integer col) { Log += "end " + std::to_string(col) + ";"; }
    void EndRowSize(TObject*, Integer row) { Log += "end row " + std::to_string(row) + ";"; }
    void UpdateColumnSize(TObject*, Integer col, Integer& width) {
        Log += "update " + std::to_string(col) + " " + std::to_string(width) + ";";
        if (width > 150) width = 150;
    }
    void AnchorEnter(TObject*, Integer row, Integer col, const String& anchor) {
        Log += "enter " + std::to_string(col) + "," + std::to_string(row) + " " + anchor + ";";
    }
    void AnchorExit(TObject*, Integer row, Integer col, const String& anchor) {
        Log += "exit " + std::to_string(col) + "," + std::to_string(row) + " '" + anchor + "';";
    }

protected:
    void Move(Integer x, Integer y) { Mouse(WM_MOUSEMOVE, x, y); }
    void MoveTo(Integer col, Integer row) {
        const POINT c = Centre(col, row);
        Move(c.x, c.y);
    }
    void Press(Integer col, Integer row) {
        const POINT c = Centre(col, row);
        Move(c.x, c.y);
        Mouse(WM_LBUTTONDOWN, c.x, c.y);
    }
    void Release(Integer col, Integer row) {
        const POINT c = Centre(col, row);
        Mouse(WM_LBUTTONUP, c.x, c.y);
    }
};

TEST_F(MouseMovingTest, HoverRowFollowsTheMouseUntilItLeaves) {
    Grid->SetHoverRow(true);
    MoveTo(2, 3);
    EXPECT_EQ(Grid->HoverRowIndex(), 3);
    MoveTo(3, 5);
    EXPECT_EQ(Grid->HoverRowIndex(), 5);
    Grid->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Grid->HoverRowIndex(), -1);
}

// Only the header cells left and entered are repainted; leaving the grid repaints the last one.
TEST_F(MouseMovingTest, HoverOverHeaderCellsRepaintsOnlyThem) {
    Grid->SetHoverFixedCells(hfFixedRows);
    Form->Show();
    auto repainted = [this](std::initializer_list<TGridCoord> expected) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(Grid->Handle(), region, FALSE);
        String found;
        for (Integer row = 0; row < 3; ++row)
            for (Integer col = 0; col < Grid->ColCount(); ++col) {
                const POINT c = Centre(col, row);
                if (PtInRegion(region, c.x, c.y)) found += std::to_string(col) + "," + std::to_string(row) + ";";
            }
        DeleteObject(region);
        String wanted;
        for (const TGridCoord& cell : expected)
            wanted += std::to_string(cell.X) + "," + std::to_string(cell.Y) + ";";
        ValidateRect(Grid->Handle(), nullptr);
        return found == wanted ? String() : "repainted " + found + " instead of " + wanted;
    };
    UpdateWindow(Grid->Handle());
    ValidateRect(Grid->Handle(), nullptr);
    MoveTo(2, 0);
    EXPECT_EQ(repainted({{2, 0}}), "");
    MoveTo(3, 0);
    EXPECT_EQ(repainted({{2, 0}, {3, 0}}), "");
    MoveTo(3, 2);
    EXPECT_EQ(repainted({{3, 0}}), "") << "a normal cell takes no hover look";
    MoveTo(1, 0);
    repainted({});
    Grid->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(repainted({{1, 0}}), "");
}

TEST_F(MouseMovingTest, WhichFixedCellsTakeTheHoverLook) {
    const struct {
        THoverFixedCells Mode;
        bool RowHeader, ColumnHeader, Normal;
    } cases[] = {
        {hfNone, false, false, false},
        {hfAll, true, true, false},
        {hfFixedRows, false, true, false},
        {hfFixedColumns, true, false, false},
    };
    for (const auto& c : cases) {
        Grid->SetHoverFixedCells(c.Mode);
        EXPECT_EQ(Grid->IsHoverFixedCell(0, 3), c.RowHeader) << c.Mode;
        EXPECT_EQ(Grid->IsHoverFixedCell(3, 0), c.ColumnHeader) << c.Mode;
        EXPECT_EQ(Grid->IsHoverFixedCell(3, 3), c.Normal) << c.Mode;
    }
}

TEST_F(MouseMovingTest, ColumnHeaderDragSelectsWholeColumns) {
    Grid->SetColCount(7);
    Grid->MouseActions()->ColSelect = true;
    Press(5, 0);
    ASSERT_EQ(Grid->HotZone(), 1);
    MoveTo(2, 0);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 1, 5, 9}));
    MoveTo(0, 0);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 5, 9})) << "never a fixed column";
    Release(0, 0);
    MoveTo(3, 0);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 5, 9})) << "the release ends the drag";
}

TEST_F(MouseMovingTest, RowHeaderDragSelectsAndScrolls) {
    Grid->SetRowCount(40);
    Grid->MouseActions()->RowSelect = true;
    Press(0, 3);
    ASSERT_EQ(Grid->HotZone(), 2);
    MoveTo(0, 6);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 3, 4, 6}));
    const Integer bottom = Grid->ClientHeight() - 2;
    Move(5, bottom);
    Move(5, bottom);
    Move(5, bottom);
    EXPECT_EQ(Grid->TopRow(), 4) << "one row down per move at the bottom edge";
    EXPECT_EQ(Grid->Selection().Top, 3);
    EXPECT_GT(Grid->Selection().Bottom, 6);
    Move(5, 5);
    Move(5, 5);
    EXPECT_EQ(Grid->TopRow(), 2) << "one row up per move over the header row";
    Move(5, 5);
    Move(5, 5);
    EXPECT_EQ(Grid->TopRow(), 1) << "not above the first scrolling row";
    Release(0, 3);
}

TEST_F(MouseMovingTest, SizingAFixedColumnByItsBorder) {
    Grid->OnColumnSizing = TColumnSizingEvent::Of<&MouseMovingTest::ColumnSizing>(this);
    Grid->OnEndColumnSize = TEndColumnSizeEvent::Of<&MouseMovingTest::EndColumnSize>(this);
    Grid->OnUpdateColumnSize = TUpdateColumnSizeEvent::Of<&MouseMovingTest::UpdateColumnSize>(this);
    const Integer border = Grid->ColWidths(0), y = Centre(0, 4).y;
    Move(border - 1, y);
    Mouse(WM_LBUTTONDOWN, border - 1, y);
    Move(100, y);
    Mouse(WM_LBUTTONUP, 100, y);
    EXPECT_EQ(Grid->ColWidths(0), border) << "borders are not hot without SizeFixedCol";
    Log.clear();

    Grid->MouseActions()->SizeFixedCol = true;
    Grid->SetHintShowSizing(true);
    Move(border + 1, y);
    Mouse(WM_LBUTTONDOWN, border + 1, y);
    Move(100, y);
    EXPECT_EQ(Grid->ScrollHintWindow()->Caption(), "cw=<b>100</b>") << "the position of the sizing line";
    RECT cornerOnScreen = Grid->CellRect(0, 0);
    MapWindowPoints(Grid->Handle(), nullptr, reinterpret_cast<POINT*>(&cornerOnScreen), 2);
    EXPECT_EQ(Grid->ScrollHintWindow()->Left(), cornerOnScreen.left);
    EXPECT_EQ(Grid->ScrollHintWindow()->Top(), cornerOnScreen.top);
    Move(120, y);
    Mouse(WM_LBUTTONUP, 120, y);
    EXPECT_EQ(Grid->ColWidths(0), 120);
    EXPECT_FALSE(Grid->ScrollHintWindow()->HandleAllocated() && IsWindowVisible(Grid->ScrollHintWindow()->Handle()));
    EXPECT_EQ(Log, "sizing 0 100;sizing 0 120;end 0;update 0 120;");

    Log.clear();
    Move(119, y);
    Mouse(WM_LBUTTONDOWN, 119, y);
    Move(200, y);
    Mouse(WM_LBUTTONUP, 200, y);
    EXPECT_EQ(Grid->ColWidths(0), 150) << "OnUpdateColumnSize has the last word";
    EXPECT_EQ(Log, "sizing 0 200;end 0;update 0 200;");
}

TEST_F(MouseMovingTest, SizingAFixedRowByItsBorder) {
    Grid->OnRowSizing = TRowSizingEvent::Of<&MouseMovingTest::RowSizing>(this);
    Grid->OnEndRowSize = TEndRowSizeEvent::Of<&MouseMovingTest::EndRowSize>(this);
    Grid->MouseActions()->SizeFixedRow = true;
    const Integer border = Grid->RowHeights(0) - 1, x = Centre(2, 0).x;
    Move(x, border);
    Mouse(WM_LBUTTONDOWN, x, border);
    Move(x, 40);
    Mouse(WM_LBUTTONUP, x, 40);
    EXPECT_EQ(Grid->RowHeights(0), 40);
    EXPECT_EQ(Log, "row sizing 0 40;end row 0;");
    Move(x, Centre(2, 4).y);
    Mouse(WM_LBUTTONDOWN, x, Centre(2, 4).y);
    Mouse(WM_LBUTTONUP, x, Centre(2, 4).y);
    EXPECT_EQ(Grid->RowHeights(0), 40) << "a press away from the border sizes nothing";
}

TEST_F(MouseMovingTest, AnchorsUnderTheMouse) {
    Grid->SetColWidths(2, 200);
    Grid->SetCells(2, 3, "<a href=\"target\">go</a>");
    Grid->OnAnchorEnter = TAnchorEvent::Of<&MouseMovingTest::AnchorEnter>(this);
    Grid->OnAnchorExit = TAnchorEvent::Of<&MouseMovingTest::AnchorExit>(this);
    const RECT cell = Grid->CellRect(2, 3);
    const Integer y = cell.top + 8;
    Move(cell.left + 6, y);
    Move(cell.left + 7, y);
    EXPECT_EQ(Log, "enter 2,3 target;") << "once per anchor";
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    Move(cell.right - 10, y);
    EXPECT_EQ(Log, "enter 2,3 target;exit 2,3 '';");
    EXPECT_EQ(Grid->Cursor(), crDefault);
}

TEST_F(MouseMovingTest, LinksShowTheHandWithURLShow) {
    Grid->SetCells(2, 3, "http://example.org");
    MoveTo(2, 3);
    EXPECT_EQ(Grid->Cursor(), crDefault);
    Grid->SetURLShow(true);
    MoveTo(2, 3);
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    MoveTo(2, 4);
    EXPECT_EQ(Grid->Cursor(), crDefault);
}

}  // namespace
