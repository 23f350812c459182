// The grid's own window messages: the 500 ms timer (tick count, lookup time-out, hover navigation,
// blinking text), the redraw lock, resizing with the grid, focus with AlwaysEdit and the zone cursors.
#include "grid/tests/win/GridFixture.h"

#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"

namespace {

constexpr WPARAM kGridTimer = 111;

class WindowMessagesTest : public GridTest {
protected:
    void Tick(WPARAM id = kGridTimer) { Grid->Perform(WM_TIMER, id, 0); }
    // Shown and painted, with nothing left to paint.
    void ShowPainted() {
        Form->Show();
        UpdateWindow(Grid->Handle());
        ValidateRect(Grid->Handle(), nullptr);
    }
    HRGN UpdateRegion() {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(Grid->Handle(), region, FALSE);
        return region;
    }
    bool Invalid(HRGN region, Integer col, Integer row) {
        const POINT c = Centre(col, row);
        return PtInRegion(region, c.x, c.y);
    }
    void PointAt(Integer x, Integer y) {
        POINT screen{x, y};
        ClientToScreen(Grid->Handle(), &screen);
        SetCursorPos(screen.x, screen.y);
        Mouse(WM_MOUSEMOVE, x, y);
    }
    static HCURSOR ZoneCursor(Integer resource, LPCWSTR standard) {
        HCURSOR own = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
        return own ? own : LoadCursorW(nullptr, standard);
    }
    HCURSOR CursorSet() {
        SetCursor(nullptr);
        Grid->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Grid->Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    }
};

TEST_F(WindowMessagesTest, TicksCountAndEndTheRowLookup) {
    const Integer ticks = Grid->TickCount();
    Tick();
    Tick(5);  // a timer of the class library grid, not the grid's own
    Tick();
    EXPECT_EQ(Grid->TickCount(), ticks + 2);

    Fill({{"apple"}, {"banana"}, {"bandit"}, {"cherry"}});
    Grid->Navigation()->AutoGotoWhenSorted = true;
    Grid->Navigation()->AutoGotoIncremental = true;
    Key('b', 0, WM_CHAR);
    Key('a', 0, WM_CHAR);
    EXPECT_EQ(Grid->LookupText(), "ba");
    EXPECT_EQ(Grid->Row(), 2);
    for (Integer i = 0; i < 3; ++i)
        Tick();
    Key('n', 0, WM_CHAR);  // typing starts the idle count again
    for (Integer i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(Grid->LookupText(), "ban");
    Tick();
    EXPECT_EQ(Grid->LookupText(), "") << "four idle ticks end the lookup";
    Key('c', 0, WM_CHAR);
    EXPECT_EQ(Grid->Row(), 4) << "a new lookup after the time-out";
}

TEST_F(WindowMessagesTest, HoveringMakesTheCellUnderTheMouseCurrent) {
    ShowPainted();
    Grid->SetHovering(true);
    auto restAt = [this](Integer col, Integer row) {
        POINT at = Centre(col, row);
        ClientToScreen(Grid->Handle(), &at);
        SetCursorPos(at.x, at.y);
        Tick();
    };
    restAt(3, 4);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(GetFocus(), Grid->Handle());
    restAt(0, 6);
    restAt(2, 0);
    EXPECT_EQ(Grid->Col(), 3) << "fixed cells are not taken";
    EXPECT_EQ(Grid->Row(), 4);
    Grid->SetHovering(false);
    restAt(2, 6);
    EXPECT_EQ(Grid->Row(), 4);
}

TEST_F(WindowMessagesTest, BlinkRepaintsOnlyBlinkingCells) {
    Grid->SetCells(2, 3, "<BLINK>now</BLINK>");
    Grid->SetCells(3, 0, "<blink>head</blink>");
    Grid->SetCells(1, 3, "<b>steady</b>");
    ShowPainted();
    Tick();
    HRGN region = UpdateRegion();
    EXPECT_FALSE(Invalid(region, 2, 3)) << "off until EnableBlink";
    DeleteObject(region);

    Grid->SetEnableBlink(true);
    const bool phase = Grid->BlinkOn();
    Tick();
    EXPECT_NE(Grid->BlinkOn(), phase);
    region = UpdateRegion();
    EXPECT_TRUE(Invalid(region, 2, 3));
    EXPECT_TRUE(Invalid(region, 3, 0)) << "a header cell blinks too";
    EXPECT_FALSE(Invalid(region, 1, 3));
    EXPECT_FALSE(Invalid(region, 2, 4));
    DeleteObject(region);
}

// The class library's own timer scrolls a drag selection held below the grid; the grid's tick count does
// not move with it.
TEST_F(WindowMessagesTest, OtherTimersScrollASelectionDraggedBeyondTheEdge) {
    ShowPainted();
    Grid->SetRowCount(40);
    const POINT start = Centre(2, 3);
    Mouse(WM_LBUTTONDOWN, start.x, start.y);
    POINT below{start.x, Grid->ClientHeight() + 20};
    ClientToScreen(Grid->Handle(), &below);
    SetCursorPos(below.x, below.y);
    const Integer ticks = Grid->TickCount();
    Tick(1);
    Tick(1);
    EXPECT_EQ(Grid->TopRow(), 3);
    EXPECT_EQ(Grid->Selection().Top, 3);
    EXPECT_EQ(Grid->Selection().Bottom, Grid->TopRow() + Grid->VisibleRowCount() - 1);
    EXPECT_EQ(Grid->TickCount(), ticks);
    Tick();
    EXPECT_EQ(Grid->TopRow(), 3) << "the grid's own tick does not scroll";
    Mouse(WM_LBUTTONUP, start.x, Grid->ClientHeight() + 20);
}

TEST_F(WindowMessagesTest, NestedRedrawLocks) {
    ShowPainted();
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 1);
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(Grid->Handle(), &dirty, FALSE)) << "still locked";
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0);
    ASSERT_TRUE(GetUpdateRect(Grid->Handle(), &dirty, FALSE));
    const RECT client = Grid->ClientRect();
    EXPECT_TRUE(EqualRect(&dirty, &client)) << "one repaint of everything";
    Grid->EndUpdate();
    EXPECT_EQ(Grid->UpdateCount(), 0) << "an unmatched EndUpdate does not go below 0";
}

// A grid loaded 400 wide with columns of 64 takes its column widths from that reference when resized.
TEST_F(WindowMessagesTest, ColumnsScaleWithTheGrid) {
    for (const bool normalOnly : {false, true}) {
        TStringStream text(
            "object F: TForm\n"
            "  object G: TLxStringGrid\n"
            "    Width = 400\n"
            "    Height = 250\n"
            "    BorderStyle = bsNone\n"
            "    ColCount = 4\n"
            "    DefaultColWidth = 64\n"
            "    ColumnSize.SynchWithGrid = True\n" +
            String(normalOnly ? "    ColumnSize.SynchNormalCellsOnly = True\n" : "") +
            "  end\n"
            "end\n"),
            binary;
        ObjectTextToBinary(&text, &binary);
        binary.SetPosition(0);
        TForm* form = CreateNew<TForm>(nullptr);
        binary.ReadComponent(form);
        auto* grid = dynamic_cast<TLxStringGrid*>(form->FindComponent("G"));
        ASSERT_NE(grid, nullptr);
        grid->SetParent(form);
        grid->HandleNeeded();
        grid->SetBounds(0, 0, 600, 250);
        EXPECT_EQ(grid->ColWidths(0), normalOnly ? 64 : 96) << normalOnly;
        EXPECT_EQ(grid->ColWidths(3), 96) << normalOnly;
        grid->SetBounds(0, 0, 300, 250);
        EXPECT_EQ(grid->ColWidths(3), 48) << "always from the reference widths";
        delete form;
    }
}

TEST_F(WindowMessagesTest, FocusOpensTheEditorWithAlwaysEdit) {
    ShowPainted();
    Grid->SetOptions(Grid->Options() | Bit(goEditing));
    Grid->Navigation()->AlwaysEdit = true;
    Grid->FocusCell(2, 3);
    Grid->Perform(WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(Grid->EditorMode());
    Grid->HideEditor();

    Grid->CreateCellGraphic(3, 3)->CellType = ctCheckBox;
    Grid->FocusCell(3, 3);
    Grid->HideEditor();
    Grid->Perform(WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(Grid->EditorMode()) << "a check box cell opens nothing";

    Grid->SetIgnoreSetFocus(true);
    Grid->FocusCell(2, 4);
    Grid->HideEditor();
    Grid->Perform(WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(Grid->EditorMode()) << "ignored entirely";
}

TEST_F(WindowMessagesTest, ZoneAndSizingCursors) {
    ShowPainted();
    Grid->MouseActions()->ColSelect = true;
    Grid->MouseActions()->RowSelect = true;
    Grid->MouseActions()->AllSelect = true;
    const struct {
        Integer Col, Row, Zone, Resource;
        LPCWSTR Standard;
    } cases[] = {
        {2, 0, 1, 8011, IDC_UPARROW},
        {0, 3, 2, 8010, IDC_ARROW},
        {0, 0, 3, 8012, IDC_SIZEALL},
    };
    for (const auto& c : cases) {
        const POINT at = Centre(c.Col, c.Row);
        PointAt(at.x, at.y);
        EXPECT_EQ(Grid->HotZone(), c.Zone) << c.Col << "," << c.Row;
        EXPECT_EQ(CursorSet(), ZoneCursor(c.Resource, c.Standard)) << c.Col << "," << c.Row;
    }
    const POINT cell = Centre(2, 3);
    PointAt(cell.x, cell.y);
    EXPECT_EQ(Grid->HotZone(), 0);

    const Integer border = Grid->ColWidths(0);
    PointAt(border - 1, Centre(0, 4).y);
    EXPECT_NE(CursorSet(), LoadCursorW(nullptr, IDC_SIZEWE)) << "fixed borders are hot only with SizeFixedCol";
    Grid->MouseActions()->SizeFixedCol = true;
    PointAt(border - 1, Centre(0, 4).y);
    EXPECT_EQ(CursorSet(), LoadCursorW(nullptr, IDC_SIZEWE));
    PointAt(border + 6, Centre(0, 4).y);
    EXPECT_NE(CursorSet(), LoadCursorW(nullptr, IDC_SIZEWE));
}

}  // namespace
