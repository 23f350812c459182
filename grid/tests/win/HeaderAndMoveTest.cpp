// The header and node clicks and the moves of the grid: the enhanced column move (image, target arrows,
// cursor, OnColumnMoving), node expand and contract events, fixed cells as buttons, the header drop-down
// menu, sizing with the form, the custom cell size, rich text in selected cells, and the new members as a
// form description sets them.
#include "grid/tests/win/GridFixture.h"

#include <functional>

#include "grid/edit/BalloonSettings.h"
#include "grid/io/DragDropSettings.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

namespace {

// A menu that notes where it would pop up instead of tracking.
class TRecordingMenu : public TPopupMenu {
public:
    explicit TRecordingMenu(TComponent* owner) : TPopupMenu(owner) {}
    void Popup(Integer x, Integer y) override {
        At = {x, y};
        ++Shown;
        TagSeen = Tag();
    }
    POINT At{};
    Integer Shown = 0;
    Integer TagSeen = -1;
};

class HeaderAndMoveTest : public GridTest {
public:
    void RowMoved(TObject*, Integer from, Integer to) {
        Log += "moved " + std::to_string(from) + " to " + std::to_string(to) + ";";
    }
    void ColumnMoving(TObject*, Integer col, bool& allow) {
        Log += "moving " + std::to_string(col) + ";";
        allow = col != RefusedColumn;
    }
    void BeforeExpand(TObject*, Integer row, Integer real, bool& allow) {
        Log += "before expand " + std::to_string(row) + "/" + std::to_string(real) + ";";
        allow = AllowNodes;
    }
    void Expanded(TObject*, Integer row, Integer real) {
        Log += "expanded " + std::to_string(row) + "/" + std::to_string(real) + ";";
    }
    void BeforeContract(TObject*, Integer row, Integer real, bool& allow) {
        Log += "before contract " + std::to_string(row) + "/" + std::to_string(real) + ";";
        allow = AllowNodes;
    }
    void Contracted(TObject*, Integer row, Integer real) {
        Log += "contracted " + std::to_string(row) + "/" + std::to_string(real) + ";";
    }
    void ButtonClick(TObject*, Integer col, Integer row) {
        Log += "button " + std::to_string(col) + "," + std::to_string(row) + ";";
    }
    void DropDownClick(TObject*, Integer col, Integer row, TPopupMenu*& menu, bool& keep) {
        Log += "dropdown " + std::to_string(col) + ";";
        if (NoMenu) menu = nullptr;
        keep = true;
    }
    void CanShowDropDown(TObject*, Integer col, bool& canShow) { canShow = col != 3; }
    void FormResized(TObject*) { Log += "form resized;"; }
    void CellSize(TObject*, TCanvas*, Integer col, Integer row, TPoint& size, bool) {
        if (col == 1 && row == 1) size = {200, 50};
    }

protected:
    Integer RefusedColumn = -1;
    bool AllowNodes = true;
    bool NoMenu = false;
};

TEST_F(HeaderAndMoveTest, EnhancedColumnMove) {
    Form->Show();
    Grid->SetOptions(Grid->Options() | Bit(goColMoving));
    Fill({{"A", "B", "C", "D"}}, 0, 1);
    Grid->OnColumnMoving = TColumnMovingEvent::Of<&HeaderAndMoveTest::ColumnMoving>(this);
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        RefusedColumn = refused ? 4 : -1;
        Log.clear();
        const POINT from = Centre(2, 0), to = Centre(4, 0);
        Mouse(WM_LBUTTONDOWN, from.x, from.y);
        Mouse(WM_MOUSEMOVE, from.x + 10, from.y);
        Mouse(WM_MOUSEMOVE, to.x, to.y);
        ASSERT_EQ(Grid->GridState(), gsColMoving);
        EXPECT_EQ(Log.substr(Log.size() - 9), "moving 4;");
        EXPECT_EQ(Screen->Cursor(), refused ? crNoDrop : crDrag);
        const std::vector<RECT> arrows = VisibleArrows();
        ASSERT_EQ(arrows.size(), 2u);
        POINT border{Grid->CellRect(4, 0).right, 0};
        border = Grid->ClientToScreen(border);
        EXPECT_EQ(arrows[0].left, border.x - 5) << "the right border of a target right of the moved column";
        Mouse(WM_LBUTTONUP, to.x, to.y);
        EXPECT_EQ(Grid->GridState(), gsNormal);
        EXPECT_TRUE(VisibleArrows().empty());
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_EQ(Grid->GetCells(2, 0) + Grid->GetCells(3, 0) + Grid->GetCells(4, 0), refused ? "BCD" : "CDB");
    }
}

TEST_F(HeaderAndMoveTest, RowMovesMarkTheirTargetButNeverLandOnTheFooterRow) {
    Form->Show();
    Grid->SetOptions(Grid->Options() | Bit(goRowMoving));
    Grid->FloatingFooter()->SetVisible(true);
    for (Integer row = 1; row < Grid->RowCount(); ++row)
        Grid->SetCells(0, row, "r" + std::to_string(row));
    const Integer footer = Grid->RowCount() - 1;
    struct TCase {
        const char* Name;
        Integer Target;
        size_t Arrows;
        const char* Moved;
    } cases[] = {{"onto row 5", 5, 2, "r3,r4,r5,r2"}, {"onto the footer row", footer, 0, "r2,r3,r4,r5"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (Integer row = 1; row < Grid->RowCount(); ++row)
            Grid->SetCells(0, row, "r" + std::to_string(row));
        const POINT from = Centre(0, 2), to = Centre(0, c.Target);
        Mouse(WM_LBUTTONDOWN, from.x, from.y);
        Mouse(WM_MOUSEMOVE, from.x, from.y + 10);
        Mouse(WM_MOUSEMOVE, to.x, to.y);
        ASSERT_EQ(Grid->GridState(), gsRowMoving);
        EXPECT_EQ(VisibleArrows().size(), c.Arrows);
        Mouse(WM_LBUTTONUP, to.x, to.y);
        EXPECT_EQ(Column(0, 2, 5), c.Moved);
    }
}

// The footer's totals row stays the last row whichever way a row is moved: a move from it or onto it
// changes no cell, no height and no current row, and fires no event; a move between data rows still works.
TEST_F(HeaderAndMoveTest, NoRowMoveTakesOrLandsOnTheFooterRow) {
    Form->Show();
    Grid->SetOptions(Grid->Options() | Bit(goRowMoving));
    Grid->SetEnhRowColMove(false);
    Grid->FloatingFooter()->SetVisible(true);
    Grid->OnRowMoved = TMovedEvent::Of<&HeaderAndMoveTest::RowMoved>(this);
    const Integer footer = Grid->RowCount() - 1;
    const auto drag = [this](Integer from, Integer to) {
        const POINT start = Centre(0, from), end = Centre(0, to);
        Mouse(WM_LBUTTONDOWN, start.x, start.y);
        Mouse(WM_MOUSEMOVE, start.x, start.y + 10);
        Mouse(WM_MOUSEMOVE, end.x, end.y);
        Mouse(WM_LBUTTONUP, end.x, end.y);
    };
    struct TCase {
        const char* Name;
        std::function<void()> Move;
        const char* Rows;
    } cases[] = {
        {"MoveRow onto the footer row", [&] { Grid->MoveRow(3, footer); }, "r1,r2,r3,r4,r5,r6,r7,r8,totals"},
        {"MoveRow of the footer row", [&] { Grid->MoveRow(footer, 3); }, "r1,r2,r3,r4,r5,r6,r7,r8,totals"},
        {"the class library's drag onto the footer row", [&] { drag(3, footer); }, "r1,r2,r3,r4,r5,r6,r7,r8,totals"},
        {"the class library's drag of the footer row", [&] { drag(footer, 3); }, "r1,r2,r3,r4,r5,r6,r7,r8,totals"},
        {"MoveRow between data rows", [&] { Grid->MoveRow(3, 5); }, "r1,r2,r4,r5,r3,r6,r7,r8,totals"},
        {"the class library's drag between data rows", [&] { drag(3, 5); }, "r1,r2,r4,r5,r3,r6,r7,r8,totals"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (Integer row = 1; row < footer; ++row) {
            Grid->SetCells(0, row, "r" + std::to_string(row));
            Grid->SetRowHeights(row, 20 + row);
        }
        Grid->SetCells(0, footer, "totals");
        Grid->SetRowHeights(footer, 40);
        Grid->SetRow(2);
        Log.clear();
        c.Move();
        EXPECT_EQ(Column(0, 1, footer), c.Rows);
        EXPECT_EQ(Grid->RowHeights(footer), 40);
        const bool moved = String(c.Rows) != "r1,r2,r3,r4,r5,r6,r7,r8,totals";
        EXPECT_EQ(Log, moved ? "moved 3 to 5;" : "");
        EXPECT_EQ(Grid->RowHeights(3), moved ? 24 : 23);
        EXPECT_EQ(Grid->Row(), 2);
    }
}

TEST_F(HeaderAndMoveTest, NodeClicksAskAndTell) {
    Grid->SetRowCount(8);
    Grid->AddNode(2, 3);
    Grid->MouseActions()->PreciseNodeClick = false;
    Grid->OnBeforeExpandNode = TBeforeNodeClickEvent::Of<&HeaderAndMoveTest::BeforeExpand>(this);
    Grid->OnExpandNode = TNodeClickEvent::Of<&HeaderAndMoveTest::Expanded>(this);
    Grid->OnBeforeContractNode = TBeforeNodeClickEvent::Of<&HeaderAndMoveTest::BeforeContract>(this);
    Grid->OnContractNode = TNodeClickEvent::Of<&HeaderAndMoveTest::Contracted>(this);
    const POINT glyph = Centre(0, 2);
    Click(glyph.x, glyph.y);
    EXPECT_EQ(Log, "before contract 2/2;contracted 2/2;");
    EXPECT_TRUE(Grid->IsNodeContracted(2));
    Log.clear();
    AllowNodes = false;
    Click(glyph.x, glyph.y);
    EXPECT_EQ(Log, "before expand 2/2;");
    EXPECT_TRUE(Grid->IsNodeContracted(2)) << "refused";
}

TEST_F(HeaderAndMoveTest, FixedCellsAsButtons) {
    Grid->OnButtonClick = TCellButtonClickEvent::Of<&HeaderAndMoveTest::ButtonClick>(this);
    const POINT header = Centre(2, 0);
    Click(header.x, header.y);
    EXPECT_EQ(Log, "");
    Grid->SetFixedAsButtons(true);
    Click(header.x, header.y);
    EXPECT_EQ(Log, "button 2,0;");
}

TEST_F(HeaderAndMoveTest, HeaderDropDownMenu) {
    auto* menu = new TRecordingMenu(Form);
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook()->SetFixedDropDownButton(true);
    Grid->SetFixedDropDownMenu(menu);
    Grid->OnFixedDropDownClick = TFixedDropDownClickEvent::Of<&HeaderAndMoveTest::DropDownClick>(this);
    Grid->OnCanShowFixedDropDown = TCanShowFixedDropDownEvent::Of<&HeaderAndMoveTest::CanShowDropDown>(this);
    const RECT cell = Grid->CellRect(2, 0);
    Click(cell.right - 8, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(menu->Shown, 1);
    EXPECT_EQ(menu->TagSeen, 2);
    const POINT expected = Grid->ClientToScreen(POINT{cell.right - 16, cell.bottom});
    EXPECT_EQ(menu->At.x, expected.x);
    EXPECT_EQ(menu->At.y, expected.y);
    EXPECT_EQ(Log, "dropdown 2;");

    Log.clear();
    NoMenu = true;
    Click(cell.right - 8, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(menu->Shown, 1) << "the event took the menu away";
    EXPECT_EQ(Log, "dropdown 2;");

    Log.clear();
    const RECT other = Grid->CellRect(3, 0);
    Click(other.right - 8, (other.top + other.bottom) / 2);
    EXPECT_EQ(Log, "") << "a column without the drop-down part";
    EXPECT_FALSE(Grid->CanShowFixedDropDown(3));
    EXPECT_TRUE(Grid->CanShowFixedDropDown(1));

    delete menu;
    EXPECT_EQ(Grid->FixedDropDownMenu(), nullptr) << "a freed menu is let go";
}

TEST_F(HeaderAndMoveTest, SizeWithForm) {
    auto* form = CreateNew<TForm>(nullptr);
    form->SetBounds(0, 0, 500, 400);
    form->OnResize = TNotifyEvent::Of<&HeaderAndMoveTest::FormResized>(this);
    auto* grid = new TLxStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 200, 100);
    grid->SetSizeWithForm(true);
    form->HandleNeeded();
    Log.clear();
    form->SetBounds(0, 0, 550, 430);
    EXPECT_EQ(grid->Width(), 250);
    EXPECT_EQ(grid->Height(), 130);
    EXPECT_NE(Log.find("form resized;"), String::npos) << "the form's own handler still runs";
    form->SetBounds(0, 0, 250, 430);
    EXPECT_EQ(grid->Width(), 250) << "a change that would leave no width is not followed";
    form->SetBounds(0, 0, 560, 430);
    EXPECT_EQ(grid->Width(), 260) << "measured from the last size followed";
    delete grid;
    EXPECT_TRUE(form->OnResize == TNotifyEvent::Of<&HeaderAndMoveTest::FormResized>(this)) << "given back";
    delete form;
}

TEST_F(HeaderAndMoveTest, CustomCellSize) {
    Grid->SetCells(1, 1, "x");
    Grid->SetCells(2, 1, "x");
    Grid->OnCustomCellSize = TCustomCellSizeEvent::Of<&HeaderAndMoveTest::CellSize>(this);
    const TPoint size = Grid->CellTextSize(1, 1, false, false);
    EXPECT_EQ(size.x, 200);
    EXPECT_EQ(size.y, 50);
    EXPECT_LT(Grid->CellTextSize(2, 1, false, false).x, 50);
    Grid->AutoSizeColumn(1, false);
    EXPECT_GE(Grid->ColWidths(1), 200);
}

TEST_F(HeaderAndMoveTest, RichTextInSelectedCells) {
    const String red = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red text\\par}";
    // A selected rich-text cell paints blue unless it keeps its own colours.
    Grid->SetCells(1, 1, red);
    Grid->SetSelectionTextColor(clBlue);
    Grid->SetColWidths(1, 120);
    Grid->SetSelectionRect({1, 1, 2, 1});
    Grid->FocusCell(2, 1);
    Grid->SetSelectionRect({1, 1, 2, 1});
    auto count = [&](COLORREF colour) {
        TBitmap image;
        image.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
        Grid->PaintTo(image.Canvas()->Handle(), 0, 0);
        const RECT cell = Grid->CellRect(1, 1);
        Integer found = 0;
        for (Integer y = cell.top; y < cell.bottom; ++y)
            for (Integer x = cell.left; x < cell.right; ++x)
                if (GetPixel(image.Canvas()->Handle(), x, y) == colour) ++found;
        return found;
    };
    EXPECT_GT(count(RGB(0, 0, 255)), 0);
    EXPECT_EQ(count(RGB(255, 0, 0)), 0);
    Grid->SetSelectionRTFKeep(true);
    EXPECT_GT(count(RGB(255, 0, 0)), 0);
}

// A rich-text cell is drawn as its document is stored: its sizes are its own, not the cell font's.
TEST_F(HeaderAndMoveTest, RichTextKeepsItsStoredSizes) {
    const auto document = [](Integer halfPoints) {
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs" + std::to_string(halfPoints) + " 88\\par}";
    };
    Grid->SetCells(1, 1, document(16));
    Grid->SetCells(2, 1, document(40));
    Grid->SetRowHeights(1, 48);
    TBitmap image;
    image.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
    Grid->PaintTo(image.Canvas()->Handle(), 0, 0);
    const auto inkedRows = [&](Integer col) {
        const RECT cell = Grid->CellRect(col, 1);
        Integer rows = 0;
        for (Integer y = cell.top; y < cell.bottom; ++y) {
            bool inked = false;
            for (Integer x = cell.left; x < cell.right && !inked; ++x)
                inked = GetRValue(GetPixel(image.Canvas()->Handle(), x, y)) < 128;
            rows += inked;
        }
        return rows;
    };
    const Integer small = inkedRows(1), large = inkedRows(2);
    EXPECT_GT(small, 3);
    EXPECT_GE(large * 10, small * 20) << "20 points stand at least twice as tall as 8: " << small << " and " << large;
}

// A rich-text cell shows its cell's colour around its text: the background the grid filled where that is the
// colour already, the text layer's fill over a gradient or where the selection's colour takes over.
TEST_F(HeaderAndMoveTest, RichTextShowsItsCellColourAroundTheText) {
    const struct {
        const char* Name;
        std::function<void()> Setup;
        TColor Expected;
    } cases[] = {
        {"the grid's colour", [] {}, clWindow},
        {"a cell colour", [this] { Grid->SetCellColor(3, 3, clYellow); }, clYellow},
        {"over a gradient",
         [this] {
             Grid->SetCellColor(3, 3, clYellow);
             Grid->SetCellColorTo(3, 3, clAqua);
         },
         clYellow},
        {"selected",
         [this] {
             Grid->SetSelectionColor(clLime);
             Grid->FocusCell(3, 3);
         },
         clLime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetCells(3, 3, "{\\rtf1\\ansi rich\\par}");
        c.Setup();
        TBitmap image;
        image.SetSize(Grid->ClientWidth(), Grid->ClientHeight());
        Grid->PaintTo(image.Canvas()->Handle(), 0, 0);
        const RECT cell = Grid->CellRect(3, 3);
        for (const POINT corner : {POINT{cell.left + 2, cell.top + 2}, POINT{cell.right - 3, cell.bottom - 3}})
            EXPECT_EQ(TColor(GetPixel(image.Canvas()->Handle(), corner.x, corner.y)), ColorToRGB(c.Expected));
        Grid->SetCellColor(3, 3, clNone);
        Grid->SetCellColorTo(3, 3, clNone);
    }
}

// A form whose description wires the grid's new members.
class TGridHostForm : public TForm {
    HX_CLASS(TGridHostForm, TForm)
public:
    explicit TGridHostForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Grid", &TGridHostForm::Grid);
        b.Method<&TGridHostForm::GridOleDrop>("GridOleDrop");
        b.Method<&TGridHostForm::GridCellBalloon>("GridCellBalloon");
        b.Method<&TGridHostForm::GridExpandNode>("GridExpandNode");
        b.Method<&TGridHostForm::GridPrintPage>("GridPrintPage");
        b.Method<&TGridHostForm::GridAnchorHint>("GridAnchorHint");
    }
    void GridOleDrop(TObject*, Integer, Integer, const String& data, bool&) { Log += "drop " + data + ";"; }
    void GridCellBalloon(TObject*, Integer, Integer, String&, String&, Integer&) { Log += "balloon;"; }
    void GridExpandNode(TObject*, Integer row, Integer) { Log += "expand " + std::to_string(row) + ";"; }
    void GridPrintPage(TObject*, TCanvas*, Integer page, Integer, Integer) {
        Log += "page " + std::to_string(page) + ";";
    }
    void GridAnchorHint(TObject*, Integer, Integer, String& anchor) { Log += "anchor " + anchor + ";"; }

    TLxStringGrid* Grid = nullptr;
    String Log;
};

HX_COMPONENT_IMPL(TGridHostForm)

TEST_F(HeaderAndMoveTest, NewMembersLoadFromAFormDescription) {
    TStringStream text(
        "object F: TGridHostForm\n"
        "  object Grid: TLxStringGrid\n"
        "    HintShowCells = True\n"
        "    AnchorHint = True\n"
        "    FixedAsButtons = True\n"
        "    SizeWithForm = True\n"
        "    SelectionRTFKeep = True\n"
        "    Balloon.Enable = True\n"
        "    Balloon.InitialDelay = 100\n"
        "    DragDropSettings.OleDropTarget = True\n"
        "    DragDropSettings.OleInsertRows = True\n"
        "    OnOleDrop = GridOleDrop\n"
        "    OnCellBalloon = GridCellBalloon\n"
        "    OnExpandNode = GridExpandNode\n"
        "    OnPrintPage = GridPrintPage\n"
        "    OnAnchorHint = GridAnchorHint\n"
        "  end\n"
        "end\n"),
        binary;
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    auto* form = CreateNew<TGridHostForm>(nullptr);
    binary.ReadComponent(form);
    TLxStringGrid* grid = form->Grid;
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->HintShowCells());
    EXPECT_TRUE(grid->FixedAsButtons());
    EXPECT_TRUE(grid->SizeWithForm());
    EXPECT_TRUE(grid->SelectionRTFKeep());
    EXPECT_TRUE(grid->Balloon()->Enable());
    EXPECT_EQ(grid->Balloon()->InitialDelay, 100);
    EXPECT_TRUE(grid->DragDropSettings()->OleDropTarget());
    EXPECT_TRUE(grid->DragDropSettings()->OleInsertRows);
    bool allow = true;
    String title, balloonText, anchor = "a";
    Integer icon = 0;
    grid->OnOleDrop(grid, 1, 1, "data", allow);
    grid->OnCellBalloon(grid, 1, 1, title, balloonText, icon);
    grid->OnExpandNode(grid, 3, 3);
    grid->OnPrintPage(grid, nullptr, 2, 0, 0);
    grid->OnAnchorHint(grid, 1, 1, anchor);
    EXPECT_EQ(form->Log, "drop data;balloon;expand 3;page 2;anchor a;");
    form->HandleNeeded();
    grid->HandleNeeded();
    EXPECT_TRUE(grid->OleDropTargetRegistered()) << "registered once the grid has its window";
    EXPECT_NE(grid->BalloonWindow(), nullptr);
    delete form;
}

}  // namespace
