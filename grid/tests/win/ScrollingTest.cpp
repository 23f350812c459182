// Scrolling on top of the class library grid: the thumb hints and live thumb scrolling, scroll bars kept
// visible, proportional thumbs, the wheel in both actions and with Ctrl, middle-button panning, drag
// scrolling near the edges, the linked grid and the row positions.
#include "grid/tests/win/GridFixture.h"

#include "grid/edit/HTMLHintWindow.h"
#include "platform/ui/Timer.h"

namespace {

class ScrollingTest : public GridTest {
public:
    void ScrollHint(TObject*, Integer index, String& text) {
        if (index == 7) text = "seven";
    }
    void RowUpdate(TObject*, Integer oldRow, Integer newRow) {
        Log += std::to_string(oldRow) + ">" + std::to_string(newRow) + ";";
    }
    void DragScroll(TObject*, Integer, Integer, TDragScrollDirection&, bool& canScroll) {
        Log += "drag scroll;";
        canScroll = AllowDragScroll;
    }

protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetRowCount(40);
        Grid->SetColCount(20);
    }
    // A thumb position that the grid maps to the given first row or column (the inverse of its MulDiv).
    static Integer ThumbFor(Integer index, Integer fixed, Integer range) {
        for (Integer pos = 0; pos <= 127; ++pos)
            if (MulDiv(pos, range, 127) + fixed == index) return pos;
        return -1;
    }
    void Scroll(UINT msg, Integer code, Integer pos = 0) { Grid->Perform(msg, MAKEWPARAM(code, pos), 0); }
    void Wheel(Integer notches, TShiftState shift = 0) {
        const TKeysDown held(shift);
        POINT at = Centre(2, 2);
        ClientToScreen(Grid->Handle(), &at);
        Grid->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -120 * notches), MAKELPARAM(at.x, at.y));
    }
    bool VerticalBarShown() { return GetWindowLongW(Grid->Handle(), GWL_STYLE) & WS_VSCROLL; }
    bool AllowDragScroll = true;
};

TEST_F(ScrollingTest, ThumbHintsNameTheColumnOrRowAtTheCursor) {
    Grid->SetScrollHints(shHorizontal);
    Grid->OnScrollHint = TScrollHintEvent::Of<&ScrollingTest::ScrollHint>(this);
    SetCursorPos(200, 150);
    POINT cursor{};
    GetCursorPos(&cursor);
    const Integer columns = Grid->ColCount() - Grid->VisibleColCount() - 1;
    Scroll(WM_HSCROLL, SB_THUMBTRACK, ThumbFor(5, 1, columns));
    THTMLHintWindow* hint = Grid->ScrollHintWindow();
    ASSERT_TRUE(hint->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(hint->Handle()));
    EXPECT_EQ(hint->Caption(), "Col : 5");
    EXPECT_EQ(hint->Left(), cursor.x + 10);
    EXPECT_EQ(hint->Top(), cursor.y);
    Scroll(WM_HSCROLL, SB_THUMBTRACK, ThumbFor(7, 1, columns));
    EXPECT_EQ(hint->Caption(), "seven");
    Scroll(WM_HSCROLL, SB_ENDSCROLL);
    EXPECT_FALSE(hint->HandleAllocated() && IsWindowVisible(hint->Handle()));

    const Integer rows = Grid->RowCount() - Grid->VisibleRowCount() - 1;
    Scroll(WM_VSCROLL, SB_THUMBTRACK, ThumbFor(20, 1, rows));
    EXPECT_FALSE(hint->HandleAllocated() && IsWindowVisible(hint->Handle())) << "only the horizontal bar hints";
    Grid->SetScrollHints(shBoth);
    Scroll(WM_VSCROLL, SB_THUMBTRACK, ThumbFor(20, 1, rows));
    EXPECT_EQ(hint->Caption(), "Row : 20");
    Scroll(WM_VSCROLL, SB_ENDSCROLL);
    EXPECT_FALSE(hint->HandleAllocated() && IsWindowVisible(hint->Handle()));
}

TEST_F(ScrollingTest, ThumbTrackingScrollsOnlyWithScrollSynch) {
    const Integer rows = Grid->RowCount() - Grid->VisibleRowCount() - 1;
    const Integer columns = Grid->ColCount() - Grid->VisibleColCount() - 1;
    Scroll(WM_VSCROLL, SB_THUMBTRACK, ThumbFor(20, 1, rows));
    Scroll(WM_HSCROLL, SB_THUMBTRACK, ThumbFor(9, 1, columns));
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Grid->LeftCol(), 1);
    Grid->SetScrollSynch(true);
    Scroll(WM_VSCROLL, SB_THUMBTRACK, ThumbFor(20, 1, rows));
    Scroll(WM_HSCROLL, SB_THUMBTRACK, ThumbFor(9, 1, columns));
    EXPECT_EQ(Grid->TopRow(), 20);
    EXPECT_EQ(Grid->LeftCol(), 9);
}

TEST_F(ScrollingTest, ABarKeptVisibleWhenEverythingFits) {
    Grid->SetScrollBars(ssBoth);
    Grid->SetRowCount(5);
    Grid->SetColCount(3);
    EXPECT_FALSE(VerticalBarShown());
    Grid->SetScrollBarAlways(saVert);
    EXPECT_TRUE(VerticalBarShown());
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    GetScrollBarInfo(Grid->Handle(), OBJID_VSCROLL, &info);
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) << "shown disabled";
    Grid->SetScrollBarAlways(saNone);
    EXPECT_FALSE(VerticalBarShown());
}

// 40 rows of 22 with grid lines of 1 in a grid 250 high: the rows take 898 pixels, the fixed row 24, so the
// visible share is 226 / 898 and the thumb range 0 .. 170 with a page of 44. The 20 columns of 64 in a grid
// 400 wide: 334 of 1236 pixels visible, range 0 .. 174, page 48.
TEST_F(ScrollingTest, ProportionalThumbs) {
    Grid->SetScrollBars(ssBoth);
    Grid->SetTopRow(11);
    Grid->SetScrollProportional(true);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Grid->Handle(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, 170);
    EXPECT_EQ(info.nPage, 44u);
    EXPECT_EQ(info.nPos, 45) << "the 230 pixels above the top row of the 648 that scroll";
    GetScrollInfo(Grid->Handle(), SB_HORZ, &info);
    EXPECT_EQ(info.nMax, 174);
    EXPECT_EQ(info.nPage, 48u);
    EXPECT_EQ(info.nPos, 0);

    Grid->SetScrollProportional(false);
    Grid->SetColCount(5);
    SCROLLINFO before{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Grid->Handle(), SB_HORZ, &before);
    Grid->SetScrollProportional(true);
    GetScrollInfo(Grid->Handle(), SB_HORZ, &info);
    EXPECT_EQ(info.nMax, before.nMax) << "columns that fit leave the horizontal bar alone";
    EXPECT_EQ(info.nPage, before.nPage);
    EXPECT_LT(info.nMax, 127);
}

TEST_F(ScrollingTest, WheelMovesTheCurrentRow) {
    Grid->SetWheelScrollLines(2);
    Wheel(1);
    EXPECT_EQ(Grid->Row(), 4) << "the system's lines, then the class library's own step";
    Grid->MouseActions()->WheelIncrement = 3;
    Wheel(1);
    EXPECT_EQ(Grid->Row(), 7) << "exactly the increment";
    Wheel(-1);
    EXPECT_EQ(Grid->Row(), 4);
    Grid->FocusCell(1, 38);
    Wheel(1);
    EXPECT_EQ(Grid->Row(), 39) << "stops at the last row";
    Grid->SetFixedFooters(1);
    Grid->FocusCell(1, 37);
    Wheel(1);
    EXPECT_EQ(Grid->Row(), 38) << "never onto a footer row";
}

TEST_F(ScrollingTest, WheelScrollsTheView) {
    Grid->MouseActions()->SetWheelAction(waScroll);
    Grid->MouseActions()->WheelIncrement = 3;
    Wheel(1);
    EXPECT_EQ(Grid->TopRow(), 4);
    EXPECT_EQ(Grid->Row(), 1);
    Wheel(-1);
    Wheel(-1);
    EXPECT_EQ(Grid->TopRow(), 1) << "not above the first scrolling row";
    for (Integer i = 0; i < 20; ++i)
        Wheel(1);
    EXPECT_EQ(Grid->TopRow(), Grid->RowCount() - Grid->VisibleRowCount());
}

TEST_F(ScrollingTest, WheelLeavesAGridOfHeaderRowOnlyAndZoomStaysInRange) {
    Grid->SetFixedRowAlways(true);
    Grid->SetRowCount(1);
    const TGridRect selection = Grid->Selection();
    Wheel(1);
    EXPECT_EQ(Grid->Selection(), selection);
    EXPECT_EQ(Grid->RowCount(), 1);

    Grid->SetRowCount(10);
    Grid->SetWheelScrollLines(5);
    Wheel(1, ShiftBit(ssCtrl));
    Wheel(1, ShiftBit(ssCtrl));
    EXPECT_EQ(Grid->ZoomLevel(), 10) << "zoomed in by the lines of a notch";
    Wheel(1, ShiftBit(ssCtrl));
    EXPECT_EQ(Grid->ZoomLevel(), 10) << "a step past the limit is not taken";
    Wheel(-1, ShiftBit(ssCtrl));
    EXPECT_EQ(Grid->ZoomLevel(), 5);
}

TEST_F(ScrollingTest, MiddleButtonPanning) {
    Grid->Perform(WM_MBUTTONDOWN, 0, MAKELPARAM(100, 100));
    ASSERT_TRUE(Grid->PanActive());
    EXPECT_EQ(GetCapture(), Grid->Handle());
    POINT below{100, 140};
    ClientToScreen(Grid->Handle(), &below);
    SetCursorPos(below.x, below.y);
    Grid->Perform(WM_TIMER, 999, 0);
    Grid->Perform(WM_TIMER, 999, 0);
    EXPECT_EQ(Grid->Row(), 3) << "one row down per tick while the cursor is below the anchor";
    Grid->MouseActions()->SetWheelAction(waScroll);
    Grid->Perform(WM_TIMER, 999, 0);
    EXPECT_EQ(Grid->TopRow(), 2);
    EXPECT_EQ(Grid->Row(), 3);
    Key(VK_ESCAPE);
    EXPECT_FALSE(Grid->PanActive()) << "any key ends panning";
    EXPECT_NE(GetCapture(), Grid->Handle());

    Grid->SetIntelliPan(ipNone);
    Grid->Perform(WM_MBUTTONDOWN, 0, MAKELPARAM(100, 100));
    EXPECT_FALSE(Grid->PanActive());
    Grid->SetIntelliPan(ipVertical);
    Grid->SetFixedRowAlways(true);
    Grid->SetRowCount(1);
    Grid->Perform(WM_MBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(Grid->PanActive()) << "nothing to pan in a grid of fixed rows";
}

// A grid whose drag-over handling the test can call as the class library's drag manager does.
struct TDragGrid : TLxStringGrid {
    using TLxStringGrid::DragOver;
    using TLxStringGrid::TLxStringGrid;
};

TEST_F(ScrollingTest, DragScrollingNearTheEdges) {
    auto* grid = new TDragGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 400, 250);
    grid->HandleNeeded();
    grid->SetRowCount(40);
    grid->OnDragScroll = TDragScrollEvent::Of<&ScrollingTest::DragScroll>(this);
    grid->SetTopRow(10);
    auto timer = [this]() -> TTimer* {
        for (Integer i = 0; i < Form->ComponentCount(); ++i)
            if (auto* t = dynamic_cast<TTimer*>(Form->Components(i))) return t;
        return nullptr;
    };
    bool accept = false;
    grid->DragOver(nullptr, 200, 10, dsDragMove, accept);
    EXPECT_EQ(timer(), nullptr) << "off until Active";

    grid->DragScrollOptions()->Active = true;
    grid->DragOver(nullptr, 200, 10, dsDragMove, accept);
    TTimer* t = timer();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Enabled());
    EXPECT_EQ(t->Interval(), 1000u);
    t->OnTimer()(t);
    EXPECT_EQ(grid->TopRow(), 9);
    EXPECT_EQ(t->Interval(), 250u) << "the repeat delay after the first step";
    AllowDragScroll = false;
    t->OnTimer()(t);
    EXPECT_EQ(grid->TopRow(), 9) << "vetoed by OnDragScroll";
    EXPECT_EQ(Log, "drag scroll;drag scroll;");
    AllowDragScroll = true;

    grid->DragOver(nullptr, 200, 240, dsDragMove, accept);
    EXPECT_EQ(t->Interval(), 1000u) << "each move inside a margin restarts the initial delay";
    t->OnTimer()(t);
    EXPECT_EQ(grid->TopRow(), 10);
    grid->DragScrollOptions()->Active = false;
    t->OnTimer()(t);
    EXPECT_EQ(grid->TopRow(), 10);
    EXPECT_FALSE(t->Enabled()) << "switched off, the next tick stops";

    grid->DragScrollOptions()->Active = true;
    grid->DragOver(nullptr, 200, 120, dsDragMove, accept);
    EXPECT_EQ(timer(), nullptr) << "freed outside the margins";
}

TEST_F(ScrollingTest, LinkedGridAndRowPositions) {
    auto* linked = new TLxStringGrid(Form);
    linked->SetParent(Form);
    linked->SetBounds(0, 260, 400, 250);
    linked->SetRowCount(40);
    linked->SetColCount(20);
    Grid->SyncGrid()->SetGrid(linked);
    Grid->SyncGrid()->ScrollVertical = true;
    Grid->SyncGrid()->SelectionRow = true;
    Grid->SetTopRow(12);
    EXPECT_EQ(linked->TopRow(), 12);
    Grid->SetLeftCol(4);
    EXPECT_EQ(linked->LeftCol(), 1) << "horizontal scrolling is not linked";

    Grid->OnRowUpdate = TRowUpdateEvent::Of<&ScrollingTest::RowUpdate>(this);
    Grid->GotoRow(15);
    Grid->GotoRow(15);
    Grid->GotoRow(16);
    EXPECT_EQ(Log, "-1>15;15>16;") << "nothing reported before the first change";
    EXPECT_EQ(linked->Row(), 16);

    Grid->SetTopRowChecked(0);
    Grid->SetTopRowChecked(40);
    EXPECT_EQ(Grid->TopRow(), 12) << "rows outside FixedRows .. RowCount - 1 are ignored";
}

}  // namespace
