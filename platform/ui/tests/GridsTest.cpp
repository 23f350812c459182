// The base grid against a hidden form: key sequences, mouse gestures (selecting, sizing, moving), the
// editor's life cycle with its text events, counts with kept cells, scrolling and the paint walk. Each
// check reads the grid's state and an event log, never pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/StringGrid.h"
#include "tools/testing/KeysDown.h"

namespace {

// A string grid that logs the hooks the events do not show.
class TLogGrid : public TStringGrid {
    HX_CLASS(TLogGrid, TStringGrid)
public:
    using TStringGrid::SetSaveCellExtents;
    using TStringGrid::SetVirtualView;
    using TStringGrid::TimedScroll;
    using TStringGrid::TStringGrid;
    String Log;
    bool LogDraw = false;
    bool Locked = false;  // refuses every change of an editor's text

protected:
    bool CanEditModify() override { return !Locked; }
    void SizeChanged(Integer oldColCount, Integer oldRowCount) override {
        Log += "SizeChanged(" + IntToStr(oldColCount) + "," + IntToStr(oldRowCount) + ");";
    }
    void ColWidthsChanged() override {
        Log += "ColWidthsChanged;";
        TStringGrid::ColWidthsChanged();
    }
    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override {
        if (LogDraw) Log += IntToStr(col) + "," + IntToStr(row) + ":" + IntToStr(static_cast<Integer>(state)) + ";";
        TStringGrid::DrawCell(col, row, rect, state);
    }
};

HX_CLASS_IMPL(TLogGrid)

// 10 columns of 64 and 20 rows of 24 with lines of 1 and one fixed of each, in a 200 x 100 client: columns
// 1-2 and rows 1-3 show whole.
class GridTest : public testing::Test {
protected:
    void SetUp() override {
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 400, 300);
        Grid = new TLogGrid(FForm);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 200, 100);
        Grid->SetColCount(10);
        Grid->SetRowCount(20);
        Grid->SetParent(FForm);
        Grid->OnSelectCell = TSelectCellEvent::Of<&GridTest::SelectCell>(this);
        Grid->OnTopLeftChanged = TNotifyEvent::Of<&GridTest::TopLeftChanged>(this);
        Grid->OnClick = TNotifyEvent::Of<&GridTest::Click>(this);
        Grid->OnGetEditText = TGetEditEvent::Of<&GridTest::GetEditText>(this);
        Grid->OnGetEditMask = TGetEditEvent::Of<&GridTest::GetEditMask>(this);
        Grid->OnSetEditText = TSetEditEvent::Of<&GridTest::SetEditText>(this);
        Grid->OnColumnMoved = TMovedEvent::Of<&GridTest::ColumnMoved>(this);
        FForm->SetActiveControl(Grid);  // the form stays hidden: the grid counts as focused without a window focus
        Grid->HandleNeeded();
        Grid->Log.clear();
    }
    void TearDown() override { delete FForm; }

    String TakeLog() {
        String log = Grid->Log;
        Grid->Log.clear();
        return log;
    }
    void Key(TWinControl* target, Word key, TShiftState shift = 0) {
        const TKeysDown held(shift);
        target->Perform(WM_KEYDOWN, key, 0);
    }
    void Mouse(UINT msg, Integer x, Integer y, uintptr_t keys = 0) { Grid->Perform(msg, keys, PointToLParam({x, y})); }

    void SelectCell(TObject*, Integer col, Integer row, bool& canSelect) {
        Grid->Log += "Select(" + IntToStr(col) + "," + IntToStr(row) + ");";
        canSelect = col != RefusedCol;
    }
    void TopLeftChanged(TObject*) {
        Grid->Log += "TopLeft(" + IntToStr(Grid->LeftCol()) + "," + IntToStr(Grid->TopRow()) + ");";
    }
    void Click(TObject*) { Grid->Log += "Click;"; }
    void GetEditText(TObject*, Integer col, Integer row, String&) {
        Grid->Log += "GetEditText(" + IntToStr(col) + "," + IntToStr(row) + ");";
    }
    void GetEditMask(TObject*, Integer col, Integer row, String& value) {
        Grid->Log += "GetEditMask(" + IntToStr(col) + "," + IntToStr(row) + ");";
        value = Mask;
    }
    void SetEditText(TObject*, Integer col, Integer row, const String& value) {
        Grid->Log += "SetEditText(" + IntToStr(col) + "," + IntToStr(row) + "," + value + ");";
    }
    void ColumnMoved(TObject*, Integer from, Integer to) {
        Grid->Log += "ColumnMoved(" + IntToStr(from) + "," + IntToStr(to) + ");";
    }

    TLogGrid* Grid = nullptr;
    Integer RefusedCol = -1;
    String Mask;  // what OnGetEditMask answers
    TForm* FForm = nullptr;
};

struct TKeyStroke {
    Word Key;
    TShiftState Shift = 0;
};

TEST_F(GridTest, KeySequencesMoveTheCurrentCellAndTheView) {
    const TShiftState shift = ShiftBit(ssShift), ctrl = ShiftBit(ssCtrl);
    const TGridOptions tabs = kDefaultGridOptions | Bit(goTabs);
    // clang-format off
    struct TCase {
        const char* Name;
        std::vector<TKeyStroke> Keys;
        Integer Col, Row, LeftCol, TopRow;
        const char* Log;
        TGridOptions Options = kDefaultGridOptions;
        TGridRect Selection{-1, -1, -1, -1};  // checked when set
        Integer Refused = -1;
    } cases[] = {
        {"down", {{VK_DOWN}}, 1, 2, 1, 1, "Select(1,2);Click;"},
        {"down past the view", {{VK_DOWN}, {VK_DOWN}, {VK_DOWN}}, 1, 4, 1, 2,
         "Select(1,2);Click;Select(1,3);Click;Select(1,4);TopLeft(1,2);Click;"},
        {"up at the top", {{VK_UP}}, 1, 1, 1, 1, ""},
        {"page down", {{VK_NEXT}}, 1, 4, 1, 4, "TopLeft(1,4);Select(1,4);Click;"},
        {"page down twice, page up", {{VK_NEXT}, {VK_NEXT}, {VK_PRIOR}}, 1, 4, 1, 4,
         "TopLeft(1,4);Select(1,4);Click;TopLeft(1,7);Select(1,7);Click;TopLeft(1,4);Select(1,4);Click;"},
        {"end", {{VK_END}}, 9, 1, 8, 1, "Select(9,1);TopLeft(8,1);Click;"},
        {"end, home", {{VK_END}, {VK_HOME}}, 1, 1, 1, 1, "Select(9,1);TopLeft(8,1);Click;Select(1,1);TopLeft(1,1);Click;"},
        {"ctrl+end", {{VK_END, ctrl}}, 9, 19, 8, 17, "Select(9,19);TopLeft(8,17);Click;"},
        {"ctrl+down scrolls only", {{VK_DOWN, ctrl}}, 1, 1, 1, 2, "TopLeft(1,2);"},
        {"ctrl+page down: last whole row", {{VK_NEXT, ctrl}}, 1, 3, 1, 1, "Select(1,3);Click;"},
        {"tab without the option", {{VK_TAB}}, 1, 1, 1, 1, ""},
        {"tab", {{VK_TAB}}, 2, 1, 1, 1, "Select(2,1);Click;", tabs},
        {"tab wraps to the next row", {{VK_END}, {VK_TAB}}, 1, 2, 1, 1,
         "Select(9,1);TopLeft(8,1);Click;Select(1,2);TopLeft(1,1);Click;", tabs},
        {"shift+tab wraps to the last cell", {{VK_TAB, shift}}, 9, 19, 8, 17, "Select(9,19);TopLeft(8,17);Click;",
         tabs},
        {"shift extends the range", {{VK_DOWN, shift}, {VK_RIGHT, shift}}, 2, 2, 1, 1,
         "Select(1,2);Click;Select(2,2);Click;", kDefaultGridOptions, {1, 1, 2, 2}},
        {"shift without range select", {{VK_DOWN, shift}}, 1, 2, 1, 1, "Select(1,2);Click;",
         Bit(goVertLine) | Bit(goHorzLine), {1, 2, 1, 2}},
        {"a refused cell", {{VK_RIGHT}}, 1, 1, 1, 1, "Select(2,1);Click;", kDefaultGridOptions, {1, 1, 1, 1}, 2},
        {"row select: left and right scroll", {{VK_RIGHT}, {VK_DOWN}}, 1, 2, 2, 1, "TopLeft(2,1);Select(1,2);Click;",
         kDefaultGridOptions | Bit(goRowSelect), {1, 2, 9, 2}},
    };
    // clang-format on
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetOptions(c.Options);
        RefusedCol = -1;
        Grid->SetTopRow(1);
        Grid->SetLeftCol(1);
        Grid->SetSelection({1, 1, 1, 1});
        if (c.Options & Bit(goRowSelect)) Grid->SetRow(1);
        TakeLog();
        RefusedCol = c.Refused;
        for (const TKeyStroke& k : c.Keys)
            Key(Grid, k.Key, k.Shift);
        EXPECT_EQ(TakeLog(), c.Log);
        EXPECT_EQ(Grid->Col(), c.Col);
        EXPECT_EQ(Grid->Row(), c.Row);
        EXPECT_EQ(Grid->LeftCol(), c.LeftCol);
        EXPECT_EQ(Grid->TopRow(), c.TopRow);
        if (c.Selection.Left >= 0) {
            EXPECT_EQ(Grid->Selection(), c.Selection);
        }
    }
}

TEST_F(GridTest, MouseGesturesSelectSizeAndMove) {
    Grid->SetCells(1, 0, "A");
    Grid->SetCells(2, 0, "B");
    struct TStep {
        UINT Msg;
        Integer X, Y;
    };
    struct TCase {
        const char* Name;
        TGridOptions Options;
        std::vector<TStep> Steps;
        std::vector<TGridState> States;  // after each step
        const char* Log;
        std::function<void()> Check;
    } cases[] = {
        {"drag selects a range",
         kDefaultGridOptions,
         {{WM_LBUTTONDOWN, 90, 30}, {WM_MOUSEMOVE, 150, 60}, {WM_MOUSEMOVE, 150, 80}, {WM_LBUTTONUP, 150, 80}},
         {gsSelecting, gsSelecting, gsSelecting, gsNormal},
         "Select(1,1);Click;",
         [&] {
             EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 3}));
         }},
        {"a column line in the header sizes the column",
         kDefaultGridOptions | Bit(goColSizing),
         {{WM_LBUTTONDOWN, 129, 10}, {WM_MOUSEMOVE, 140, 10}, {WM_MOUSEMOVE, 150, 40}, {WM_LBUTTONUP, 150, 40}},
         {gsColSizing, gsColSizing, gsColSizing, gsNormal},
         "ColWidthsChanged;",
         [&] {
             EXPECT_EQ(Grid->ColWidths(1), 85);
             EXPECT_EQ(Grid->ColWidths(2), 64);
         }},
        {"a line among the data cells does not size",
         kDefaultGridOptions | Bit(goColSizing),
         {{WM_LBUTTONDOWN, 129, 40}, {WM_LBUTTONUP, 129, 40}},
         {gsSelecting, gsNormal},
         "Select(1,1);Click;",
         [&] { EXPECT_EQ(Grid->ColWidths(1), 64); }},
        {"a dragged header moves its column with its cells",
         kDefaultGridOptions | Bit(goColMoving),
         {{WM_LBUTTONDOWN, 90, 10}, {WM_MOUSEMOVE, 100, 10}, {WM_MOUSEMOVE, 160, 10}, {WM_LBUTTONUP, 160, 10}},
         {gsNormal, gsColMoving, gsColMoving, gsNormal},
         "ColumnMoved(1,2);ColWidthsChanged;",
         [&] {
             EXPECT_EQ(Grid->Cells(1, 0), "B");
             EXPECT_EQ(Grid->Cells(2, 0), "A");
             EXPECT_EQ(Grid->ColWidths(2), 70) << "the width travels with the column";
             EXPECT_EQ(Grid->Col(), 2) << "so does the current cell";
         }},
        {"a click on a header without dragging moves nothing",
         kDefaultGridOptions | Bit(goColMoving),
         {{WM_LBUTTONDOWN, 90, 10}, {WM_LBUTTONUP, 91, 10}},
         {gsNormal, gsNormal},
         "",
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetOptions(c.Options);
        // A moved column shows its width travelling; the other gestures start from the default.
        Grid->SetColWidths(1, c.Options & Bit(goColMoving) ? 70 : 64);
        Grid->SetSelection({1, 1, 1, 1});
        TakeLog();
        for (size_t i = 0; i < c.Steps.size(); ++i) {
            const TStep& s = c.Steps[i];
            Mouse(s.Msg, s.X, s.Y, s.Msg == WM_LBUTTONUP ? 0 : MK_LBUTTON);
            EXPECT_EQ(Grid->GridState(), c.States[i]) << "after step " << i;
        }
        EXPECT_EQ(TakeLog(), c.Log);
        if (c.Check) c.Check();
    }
}

TEST_F(GridTest, CancelModeEndsAnyStateAndReleasesTheMouse) {
    Grid->SetOptions(kDefaultGridOptions | Bit(goColSizing));
    Mouse(WM_LBUTTONDOWN, 129, 10, MK_LBUTTON);
    ASSERT_EQ(Grid->GridState(), gsColSizing);
    Grid->Perform(WM_CANCELMODE);
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_FALSE(Grid->MouseCapture());
    EXPECT_EQ(Grid->ColWidths(1), 64);
}

TEST_F(GridTest, TimedScrollCarriesTheRangeIntoTheRowComingIntoView) {
    Grid->TimedScroll(Bit(TGridScrollDirectionFlag::sdDown));
    EXPECT_EQ(Grid->TopRow(), 2);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 4}));
    Grid->TimedScroll(Bit(TGridScrollDirectionFlag::sdUp));
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 1, 1}));
}

TEST_F(GridTest, TheEditorLoadsCommitsAndCancelsWithItsTextEventsInOrder) {
    Grid->SetOptions(kDefaultGridOptions | Bit(goEditing));
    Grid->SetCells(1, 1, "old");
    TInplaceEdit* editor = nullptr;
    auto edit = [&] { return Grid->InplaceEditor(); };
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        const char* Log;
        bool Shown;
        const char* EditorText;  // checked while shown
        const char* Cell11;
    } cases[] = {
        {"Enter shows and loads", [&] { Key(Grid, VK_RETURN); }, "GetEditMask(1,1);GetEditText(1,1);", true, "old",
         "old"},
        {"typing changes only the editor", [&] { edit()->SetText("new"); }, "", true, "new", "old"},
        {"Enter in the editor commits", [&] { Key(edit(), VK_RETURN); }, "SetEditText(1,1,new);", false, "", "new"},
        {"F2 shows again", [&] { Key(Grid, VK_F2); }, "GetEditMask(1,1);GetEditText(1,1);", true, "new", "new"},
        {"Escape restores and hides",
         [&] {
             edit()->SetText("zzz");
             Key(edit(), VK_ESCAPE);
         },
         "SetEditText(1,1,new);", false, "", "new"},
        {"a typed character opens the editor with it", [&] { Grid->Perform(WM_CHAR, 'x'); },
         "GetEditMask(1,1);GetEditText(1,1);", true, "x", "new"},
        {"moving away writes back to the cell left", [&] { Key(edit(), VK_DOWN); },
         "Select(1,2);SetEditText(1,1,x);Click;", false, "", "x"},
        {"a double-byte character arrives whole",
         [&] {
             Grid->Perform(WM_CHAR, 0xB5);
             Grid->Perform(WM_CHAR, 0xE7);
         },
         "GetEditMask(1,2);GetEditText(1,2);", true, "电", "x"},
        {"a click on the current cell keeps it open, elsewhere commits",
         [&] {
             Mouse(WM_LBUTTONDOWN, 90, 55, MK_LBUTTON);
             Mouse(WM_LBUTTONUP, 90, 55);
             Mouse(WM_LBUTTONDOWN, 150, 55, MK_LBUTTON);
             Mouse(WM_LBUTTONUP, 150, 55);
         },
         "Click;Select(2,2);SetEditText(1,2,电);Click;", false, "", "x"},
        {"a click on the current cell shows it", [&] { Mouse(WM_LBUTTONDOWN, 150, 55, MK_LBUTTON); },
         "GetEditMask(2,2);GetEditText(2,2);Click;", true, "", "x"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TakeLog();
        c.Act();
        EXPECT_EQ(TakeLog(), c.Log);
        editor = edit();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Visible(), c.Shown);
        EXPECT_EQ(Grid->EditorMode(), c.Shown);
        if (c.Shown) {
            EXPECT_EQ(editor->Text(), c.EditorText);
        }
        EXPECT_EQ(Grid->Cells(1, 1), c.Cell11);
    }
    Mouse(WM_LBUTTONUP, 150, 55);
    EXPECT_EQ(Grid->Cells(1, 2), "电");
    EXPECT_EQ(editor, Grid->InplaceEditor()) << "made once";
}

TEST_F(GridTest, TheEditorTypesIntoTheCellsMaskAndTheGridCanRefuseChanges) {
    Grid->SetOptions(kDefaultGridOptions | Bit(goEditing));
    Grid->SetCells(1, 1, "12:30");
    Grid->SetCells(2, 1, "plain");
    struct TCase {
        const char* Name;
        const char* Mask;
        bool Locked;
        const char* Typed;
        const char* EditText;
    } cases[] = {
        {"a digit replaces the selection", "00:00;1;_", false, "7", "7_:__"},
        {"a letter is refused by the mask", "00:00;1;_", false, "x", "12:30"},
        {"a locked masked cell", "00:00;1;_", true, "7", "12:30"},
        {"a locked plain cell", "", true, "7", "plain"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Mask = c.Mask;
        Grid->Locked = c.Locked;
        Grid->SetCol(c.Mask[0] ? 1 : 2);
        Key(Grid, VK_RETURN);
        TInplaceEdit* editor = Grid->InplaceEditor();
        ASSERT_TRUE(editor && editor->Visible());
        EXPECT_EQ(editor->IsMasked(), c.Mask[0] != 0);
        for (const char* ch = c.Typed; *ch; ++ch)
            editor->Perform(WM_CHAR, static_cast<Byte>(*ch));
        EXPECT_EQ(editor->EditText(), c.EditText);
        Key(editor, VK_ESCAPE);
        EXPECT_FALSE(editor->Visible());
    }
    EXPECT_EQ(Grid->Cells(1, 1), "12:30") << "Escape took every change back";
}

TEST_F(GridTest, AnAlwaysShownEditorFollowsTheCurrentCell) {
    Grid->SetCells(1, 1, "a");
    TakeLog();
    Grid->SetOptions(kDefaultGridOptions | Bit(goEditing) | Bit(goAlwaysShowEditor));
    EXPECT_EQ(TakeLog(), "GetEditMask(1,1);GetEditText(1,1);");
    TInplaceEdit* editor = Grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->SetText("b");
    Key(editor, VK_DOWN);
    EXPECT_EQ(TakeLog(), "Select(1,2);SetEditText(1,1,b);GetEditMask(1,2);GetEditText(1,2);Click;");
    EXPECT_TRUE(editor->Visible());
    Key(Grid, VK_RETURN);
    EXPECT_TRUE(editor->Visible()) << "Enter does not close it";
    EXPECT_EQ(Grid->Cells(1, 1), "b");
}

TEST_F(GridTest, CellsOutliveLoweredCountsAndCountsClampTheView) {
    TObject marker;
    Grid->SetCells(8, 15, "kept");
    Grid->SetObjects(8, 15, &marker);
    Grid->SetObjects(3, 3, &marker);
    Grid->SetCol(8);
    Grid->SetRow(15);
    TakeLog();
    Grid->SetRowCount(5);
    Grid->SetColCount(4);
    EXPECT_EQ(TakeLog(), "SizeChanged(10,20);TopLeft(7,2);SizeChanged(10,5);TopLeft(2,2);");
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->Col(), 3);
    Grid->SetRowCount(20);
    Grid->SetColCount(10);
    EXPECT_EQ(Grid->Cells(8, 15), "kept");
    EXPECT_EQ(Grid->Objects(8, 15), &marker);
    EXPECT_EQ(Grid->Objects(3, 3), &marker) << "an object without text";
    EXPECT_EQ(Grid->Cells(3, 3), "");
}

TEST_F(GridTest, FixedCountsMustStayBelowTheCounts) {
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        const char* Message;
    } cases[] = {
        {"fixed rows", [&] { Grid->SetFixedRows(20); }, "Fixed row count must be less than row count"},
        {"fixed columns", [&] { Grid->SetFixedCols(10); }, "Fixed column count must be less than column count"},
        {"negative", [&] { Grid->SetFixedRows(-1); }, "Grid index out of range"},
        {"a current cell outside", [&] { Grid->SetRow(20); }, "Grid index out of range"},
        {"a width outside", [&] { Grid->SetColWidths(10, 5); }, "Grid index out of range"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Act();
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGridOperation& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    EXPECT_EQ(Grid->FixedRows(), 1);
    Grid->SetFixedRows(3);
    EXPECT_EQ(Grid->TopRow(), 3);
    EXPECT_EQ(Grid->Row(), 3);
    Grid->SetRowCount(2);
    EXPECT_EQ(Grid->FixedRows(), 1) << "a count not above the fixed count lowers it";
    Grid->SetRowCount(0);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->FixedRows(), 0);
}

TEST_F(GridTest, DeleteAndMoveCarryTextsObjectsAndHeights) {
    TObject marker;
    for (Integer r = 0; r < 5; ++r)
        Grid->SetCells(1, r, "r" + IntToStr(r));
    Grid->SetObjects(2, 3, &marker);
    Grid->SetRowHeights(3, 30);
    Grid->SetRowCount(5);
    Grid->DeleteRow(2);
    EXPECT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->Cells(1, 2), "r3");
    EXPECT_EQ(Grid->Objects(2, 2), &marker);
    EXPECT_EQ(Grid->RowHeights(2), 30);
    EXPECT_EQ(Grid->Cells(1, 3), "r4");
    Grid->SetRowCount(5);
    EXPECT_EQ(Grid->Cells(1, 4), "") << "the deleted row does not come back";

    Grid->SetCells(1, 0, "a");
    Grid->SetCells(2, 0, "b");
    Grid->SetCells(3, 0, "c");
    Grid->DeleteColumn(1);
    EXPECT_EQ(Grid->ColCount(), 9);
    EXPECT_EQ(Grid->Rows(0)->CommaText(), ",b,c,,,,,,");
    EXPECT_EQ(Grid->Cols(1)->Get(0), "b");
}

TEST_F(GridTest, RowAndColumnViewsReadAndWriteTheCells) {
    TStringList list;
    list.SetCommaText("x,y,z");
    list.SetObjects(1, &list);
    Grid->Rows(2)->Assign(&list);
    EXPECT_EQ(Grid->Cells(0, 2), "x");
    EXPECT_EQ(Grid->Cells(2, 2), "z");
    EXPECT_EQ(Grid->Objects(1, 2), &list);
    EXPECT_EQ(Grid->Cols(1)->Get(2), "y");
    EXPECT_EQ(Grid->Cols(1)->Count(), 20);
    Grid->Cols(5)->Put(3, "p");
    EXPECT_EQ(Grid->Cells(5, 3), "p");
    EXPECT_EQ(Grid->Rows(2)->Add("w"), 3) << "the first empty cell";
    Grid->Rows(2)->Clear();
    EXPECT_EQ(Grid->Cells(0, 2), "");
    EXPECT_EQ(Grid->Objects(1, 2), nullptr);
    EXPECT_THROW(Grid->Rows(2)->Delete(0), EInvalidGridOperation);
}

// An update repaints, once it ends, the cells written or given objects meanwhile (a page of rows leaves the
// headers alone), and the whole grid when it changed no cell.
TEST_F(GridTest, AnUpdateRepaintsTheCellsItChangedOrTheWholeGridWhenItChangedNone) {
    FForm->Show();
    Grid->SetCells(1, 3, "kept");
    RECT client;
    GetClientRect(Grid->Handle(), &client);
    const auto box = [&](Integer left, Integer top, Integer right, Integer bottom) {
        RECT r = Grid->BoxRect(left, top, right, bottom);
        r.right += Grid->GridLineWidth();
        r.bottom += Grid->GridLineWidth();
        return r;
    };
    struct TCase {
        const char* Name;
        std::function<void()> Change;
        RECT Repainted;
    } cases[] = {
        {"two cells",
         [&] {
             Grid->SetCells(1, 1, "a");
             Grid->SetCells(2, 2, "b");
         },
         box(1, 1, 2, 2)},
        {"an object", [&] { Grid->SetObjects(2, 3, Grid); }, box(2, 3, 2, 3)},
        {"the same text", [&] { Grid->SetCells(1, 3, "kept"); }, client},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ValidateRect(Grid->Handle(), nullptr);
        Grid->Rows(0)->BeginUpdate();
        c.Change();
        RECT during{};
        EXPECT_FALSE(GetUpdateRect(Grid->Handle(), &during, FALSE)) << "nothing is repainted during the update";
        Grid->Rows(0)->EndUpdate();
        RECT repainted{};
        GetUpdateRect(Grid->Handle(), &repainted, FALSE);
        EXPECT_TRUE(EqualRect(&repainted, &c.Repainted))
            << repainted.left << "," << repainted.top << "," << repainted.right << "," << repainted.bottom;
    }
}

TEST_F(GridTest, ScrollMessagesMoveTheTopRowOnTheThumbScale) {
    struct TCase {
        const char* Name;
        Word Code;
        Integer Pos;
        Integer TopRow;
        TGridOptions Options = kDefaultGridOptions;
    } cases[] = {
        {"line down", SB_LINEDOWN, 0, 2},
        {"page down", SB_PAGEDOWN, 0, 4},
        {"thumb at the end", SB_THUMBPOSITION, 127, 17},
        {"thumb in the middle", SB_THUMBPOSITION, 64, 9},
        {"bottom", SB_BOTTOM, 0, 17},
        {"tracking without the option", SB_THUMBTRACK, 127, 1},
        {"tracking with the option", SB_THUMBTRACK, 127, 17, kDefaultGridOptions | Bit(goThumbTracking)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetOptions(c.Options);
        Grid->SetTopRow(1);
        TakeLog();
        Grid->Perform(WM_VSCROLL, MAKEWPARAM(c.Code, c.Pos), 0);
        EXPECT_EQ(Grid->TopRow(), c.TopRow);
        EXPECT_EQ(TakeLog(), c.TopRow == 1 ? "" : "TopLeft(1," + IntToStr(c.TopRow) + ");");
    }
    Grid->SetScrollBars(ssVertical);
    Grid->SetTopRow(1);
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Grid->Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nMax, 127);
    EXPECT_EQ(si.nPos, 127);
    Grid->SetRowCount(3);
    GetScrollInfo(Grid->Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nMax, 0) << "nothing to scroll: no range";
    Grid->SetRowCount(3);
    Grid->SetRowCount(200);
    GetScrollInfo(Grid->Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nMax, 127) << "the range comes back with the rows";

    Grid->SetVirtualView(true);
    SCROLLINFO own{sizeof(own), SIF_RANGE | SIF_POS, 0, 10, 0, 4, 0};
    SetScrollInfo(Grid->Handle(), SB_VERT, &own, FALSE);
    Grid->SetRowCount(50);
    Grid->SetTopRow(30);
    GetScrollInfo(Grid->Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nMax, 10) << "a virtual view keeps the descendant's vertical range";
    EXPECT_EQ(si.nPos, 4);
}

TEST_F(GridTest, PaintWalksFixedThenScrollingCellsAndSkipsTheEditorsCell) {
    Grid->SetColCount(3);
    Grid->SetRowCount(3);
    Grid->SetColWidths(1, 40);
    Grid->SetColWidths(2, -1);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 100);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto paint = [&] {
        Grid->LogDraw = true;
        TakeLog();
        Grid->Perform(WM_PRINTCLIENT, reinterpret_cast<uintptr_t>(dc), PRF_CLIENT);
        Grid->LogDraw = false;
        return TakeLog();
    };
    EXPECT_EQ(paint(), "0,0:4;1,0:4;0,1:4;0,2:4;1,1:3;1,2:0;") << "the hidden column is never drawn";
    Grid->SetOptions(kDefaultGridOptions | Bit(goEditing));
    Grid->ShowEditor();
    EXPECT_EQ(paint(), "0,0:4;1,0:4;0,1:4;0,2:4;1,2:0;");
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(GridTest, ChangeScaleScalesTheExtentsWithTheBounds) {
    Grid->SetColWidths(2, 70);
    Grid->ChangeScale(2, 1);
    EXPECT_EQ(Grid->Width(), 400);
    EXPECT_EQ(Grid->DefaultColWidth(), 128);
    EXPECT_EQ(Grid->ColWidths(2), 140);
    EXPECT_EQ(Grid->RowHeights(1), 48);
}

TEST_F(GridTest, GeometryAnswersForVisibleCellsOnly) {
    struct TCase {
        const char* Name;
        Integer Col, Row;
        RECT Rect;
    } cases[] = {
        {"fixed corner", 0, 0, {0, 0, 64, 24}},
        {"first cell", 1, 1, {65, 25, 129, 49}},
        {"cut by the client", 3, 1, {195, 25, 200, 49}},
        {"scrolled off", 1, 1, {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetTopRow(c.Rect.right == 0 ? 2 : 1);
        const RECT r = Grid->CellRect(c.Col, c.Row);
        EXPECT_EQ(r.left, c.Rect.left);
        EXPECT_EQ(r.top, c.Rect.top);
        EXPECT_EQ(r.right, c.Rect.right);
        EXPECT_EQ(r.bottom, c.Rect.bottom);
    }
    Grid->SetTopRow(1);
    EXPECT_EQ(Grid->MouseCoord(70, 30), (TGridCoord{1, 1}));
    EXPECT_EQ(Grid->MouseCoord(70, 300), (TGridCoord{-1, -1}));
    EXPECT_EQ(Grid->VisibleColCount(), 2);
    EXPECT_EQ(Grid->VisibleRowCount(), 3);
    const RECT box = Grid->BoxRect(1, 1, 2, 2);
    EXPECT_EQ(box.right, 194);
    EXPECT_EQ(box.bottom, 74);
}

TEST_F(GridTest, OnAShownFormTheEditorTakesTheFocusAndLeavingTheGridCommits) {
    auto* other = new TStringGrid(FForm);
    other->SetBounds(210, 0, 100, 100);
    other->SetParent(FForm);
    FForm->Show();
    const ULONGLONG deadline = GetTickCount64() + 30000;  // activation may be slow; a hang guard only
    do
        Application->ProcessMessages();
    while (!FForm->Active() && GetTickCount64() < deadline);
    Grid->SetOptions(kDefaultGridOptions | Bit(goEditing));
    Grid->SetFocus();
    Key(Grid, VK_RETURN);
    TInplaceEdit* editor = Grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetFocus(), editor->Handle());
    editor->SetText("typed");
    Key(editor, VK_DOWN);
    EXPECT_EQ(GetFocus(), Grid->Handle()) << "a hidden editor hands the focus back";
    EXPECT_EQ(Grid->Cells(1, 1), "typed");
    Key(Grid, VK_F2);
    editor->SetText("left");
    TakeLog();
    other->SetFocus();
    EXPECT_EQ(TakeLog(), "SetEditText(1,2,left);");
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(GetFocus(), other->Handle());
}

TEST_F(GridTest, ExtentsAreStreamedUnlessTheSwitchIsOff) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save);
        TLogGrid source(nullptr);
        source.SetSaveCellExtents(save);
        source.SetColWidths(3, 99);
        source.SetRowHeights(2, 7);
        TMemoryStream stream;
        stream.WriteComponent(&source);
        stream.SetPosition(0);
        TLogGrid copy(nullptr);
        stream.ReadComponent(&copy);
        EXPECT_EQ(copy.ColWidths(3), save ? 99 : 64);
        EXPECT_EQ(copy.RowHeights(2), save ? 7 : 24);
    }
}

}  // namespace
