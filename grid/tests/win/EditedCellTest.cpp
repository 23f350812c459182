// The cell an edit belongs to: opening and leaving an editor without a change leaves every kind of cell as it
// was, a cell the default editor cannot show whole opens where it can be shown or read-only, and a value typed
// before rows or columns shift lands in its own cell only.
#include "grid/tests/win/EditedCellFixture.h"

namespace {

// A clock that moves on by a day, an hour, a minute and a second each time it is read: an editor that reads
// the time again between opening and leaving shows another value.
class TMovingClock : public TServices {
public:
    TDateTime Now() override { return FNow += 1 + 1.0 / 24 + 1.0 / 1440 + 1.0 / 86400; }

private:
    TDateTime FNow = 45000.5;
};

String LongText() {
    String text;
    for (int i = 0; text.size() < 100000; ++i) text += "word" + std::to_string(i % 97) + " ";
    return text.substr(0, 100000);
}

// Every editor type of the grid (the application's edit link for edCustom) over every kind of cell text,
// while the clock moves: the date and time editors show the current time for a cell that holds none.
TEST_F(EditedCellTest, OpeningAndLeavingAnyEditorUnchangedKeepsEveryKindOfCell) {
    TMovingClock clock;
    const TServicesScope moving(clock);
    const std::pair<const char*, String> cells[] = {
        {"NUL", String("ab\0cd", 5)},
        {"wide text", EncodeWideCellText(u"\u03a9x")},
        {"wide text with a surrogate pair", EncodeWideCellText(u"a\U0001F600b")},
        {"odd wide bytes", String("|\\\x00" "A\x01", 5)},
        {"several lines", "line 1\r\nline 2"},
        {"TAB", "a\tb"},
        {"lone CR", "a\rb"},
        {"code page 936", "\xD6\xD0\xCE\xC4"},
        {"a byte of no character", "a\xFF" "b"},
        {"mini-HTML", "<b>bold</b> plain"},
        {"rich text", "{\\rtf1\\ansi plain \\b bold\\b0\\par }"},
        {"a number", "12"},
        {"100,000 characters", LongText()},
    };
    Grid->SetEditLink(new TTestLink(Form));
    const TEnumTypeInfo& types = EnumTypeInfo<TEditorType>();
    for (size_t type = 0; type < types.Names.size(); ++type) {
        Type = TEditorType(type);
        // Enter leaves a one-line editor; a memo takes it as a line break and is left by the focus.
        const bool memo = Type == edUniMemo || Type == edMemoDropDown || Type == edRichEdit;
        for (const auto& [kind, text] : cells) {
            SCOPED_TRACE(std::string(kind) + " in " + types.Names[type]);
            Grid->SetCells(2, 2, text);
            OpenWithF2(2, 2);
            if (!memo) FocusedKey(VK_RETURN, '\r');
            Grid->SetFocus();
            Application->ProcessMessages();
            Grid->CommitEdit();
            EXPECT_EQ(Grid->GetCells(2, 2), text);
        }
    }
}

TEST_F(EditedCellTest, ACellTheDefaultEditorCannotShowWholeOpensWideOrReadOnly) {
    struct TCase {
        const char* Kind;
        String Text;
        TEditorType Opens;
        bool ReadOnly;
    };
    const TCase cases[] = {
        {"wide text", EncodeWideCellText(u"\u03a9x"), edUniEdit, false},
        {"wide text of two lines", EncodeWideCellText(u"\u03a9\r\nx"), edUniMemo, false},
        {"NUL", String("ab\0cd", 5), edNormal, true},
        {"a byte of no character", "a\xFF" "b", edNormal, true},
        {"plain", "plain", edNormal, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Grid->SetCells(2, 2, c.Text);
        OpenWithF2(2, 2);
        EXPECT_EQ(Grid->CurrentEditorType(), c.Opens);
        if (c.Opens == edNormal) {
            ASSERT_TRUE(DefaultEditor() && DefaultEditor()->Visible());
            EXPECT_EQ(DefaultEditor()->ReadOnly(), c.ReadOnly);
            TypeText("z");
            FocusedKey(VK_RETURN, '\r');
            EXPECT_EQ(Grid->GetCells(2, 2), c.ReadOnly ? c.Text : c.Text + "z");
        } else {
            FocusedKey(VK_RETURN, '\r');
            EXPECT_EQ(Grid->GetCells(2, 2), c.Text);
        }
        Grid->CommitEdit();
        Grid->SetFocus();
    }
}

// Rows and columns shift while the user types into a cell; then the edit ends. The same edit on a twin grid
// whose cell was given the value before the shift tells where the value belongs. A shift that ends the edit
// first (the header drags among them) leaves the typing after it to a new edit of the current cell, which
// then holds what its editor showed.
TEST_F(EditedCellTest, AValueTypedBeforeRowsOrColumnsShiftLandsInItsOwnCellOnly) {
    using TShift = std::function<void(TLxStringGrid*)>;
    struct TCase {
        const char* Shift;
        TShift Run;
        bool Carries = false;  // a move by code: the editor goes on over its cell; the rest end the edit first
        TShift OnTwin = {};    // the same shift by code, where the user's differs
    };
    // The header of column (row) 3 dragged onto the middle of column (row) 2's, as the user does it.
    auto dragHeader = [](bool columns) {
        return [columns](TLxStringGrid* grid) {
            const RECT from = columns ? grid->CellRect(3, 0) : grid->CellRect(0, 3);
            const RECT to = columns ? grid->CellRect(2, 0) : grid->CellRect(0, 2);
            const POINT start{(from.left + from.right) / 2, (from.top + from.bottom) / 2};
            const POINT end{(to.left + to.right) / 2, (to.top + to.bottom) / 2};
            const POINT path[] = {start, {start.x - (columns ? 10 : 0), start.y - (columns ? 0 : 10)}, end, end};
            const UINT messages[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONUP};
            for (int i = 0; i < 4; ++i)
                grid->Perform(messages[i], i < 3 ? MK_LBUTTON : 0, PointToLParam(path[i]));
        };
    };
    const TCase cases[] = {
        {"column header dragged", dragHeader(true), false, [](TLxStringGrid* g) { g->MoveColumn(3, 2); }},
        {"row header dragged", dragHeader(false), false, [](TLxStringGrid* g) { g->MoveRow(3, 2); }},
        {"MoveColumn", [](TLxStringGrid* g) { g->MoveColumn(3, 2); }, true},
        {"MoveRow", [](TLxStringGrid* g) { g->MoveRow(3, 2); }, true},
        {"rows inserted above", [](TLxStringGrid* g) { g->InsertRows(1, 2); }},
        {"a row removed above", [](TLxStringGrid* g) { g->RemoveRows(1, 1); }},
        {"columns inserted left", [](TLxStringGrid* g) { g->InsertCols(1, 1); }},
        {"a column removed left", [](TLxStringGrid* g) { g->RemoveCols(1, 1); }},
        {"sorted", [](TLxStringGrid* g) {
             g->SortSettings()->Column = 1;
             g->SortSettings()->Direction = sdDescending;
             g->QSort();
         }},
        {"a column hidden left", [](TLxStringGrid* g) { g->HideColumn(1); }},
        {"a row hidden above", [](TLxStringGrid* g) { g->HideRow(1); }},
    };
    const std::pair<const char*, std::function<void(EditedCellTest*)>> endings[] = {
        {"Enter", [](EditedCellTest* t) { t->FocusedKey(VK_RETURN, '\r'); }},
        {"HideEditor", [](EditedCellTest* t) {
             t->Grid->HideEditor();
             t->Grid->CommitEdit();
         }},
        {"more typing, then Enter", [](EditedCellTest* t) {
             t->TypeText("Y");
             t->Shown = t->Grid->InplaceEditor() ? t->Grid->InplaceEditor()->Text() : String();
             t->FocusedKey(VK_RETURN, '\r');
         }},
    };
    // The twin needs no window: it takes its shifts by code.
    auto makeGrid = [this](bool shown) {
        auto* grid = new TLxStringGrid(Form);
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        if (shown) grid->SetParent(Form);
        grid->SetBounds(0, 0, 400, 250);
        grid->SetOptions(grid->Options() | Bit(goEditing) | Bit(goColMoving) | Bit(goRowMoving));
        for (Integer row = 1; row < grid->RowCount(); ++row)
            for (Integer col = 1; col < grid->ColCount(); ++col)
                grid->SetCells(col, row, String(1, char('a' + col)) + std::to_string(row));
        return grid;
    };
    TLxStringGrid* const first = Grid;
    first->SetVisible(false);
    for (const TCase& c : cases) {
        for (const auto& [ending, end] : endings) {
            const bool typesOn = std::string(ending).rfind("more", 0) == 0;
            SCOPED_TRACE(std::string(c.Shift) + ", then " + ending);
            Grid = makeGrid(true);
            Grid->SetFocus();
            OpenWithF2(2, 3);
            TypeText("Z");
            c.Run(Grid);
            end(this);
            Grid->CommitEdit();

            TLxStringGrid* twin = makeGrid(false);
            twin->SetCells(2, 3, twin->GetCells(2, 3) + "Z" + (typesOn && c.Carries ? "Y" : ""));
            (c.OnTwin ? c.OnTwin : c.Run)(twin);
            if (typesOn && !c.Carries) {
                EXPECT_NE(Shown.find('Y'), String::npos) << "the new edit shows what was typed";
                twin->SetCells(Grid->RealCurrentCol(), Grid->Row(), Shown);
            }
            ASSERT_EQ(Grid->ColCount(), twin->ColCount());
            ASSERT_EQ(Grid->RowCount(), twin->RowCount());
            for (Integer row = 0; row < Grid->RowCount(); ++row)
                for (Integer col = 0; col < Grid->ColCount(); ++col)
                    EXPECT_EQ(Grid->GetCells(col, row), twin->GetCells(col, row)) << "cell " << col << "," << row;
            delete twin;
            delete Grid;
        }
    }
    Grid = first;
}

// OnCellValidate refuses a value holding "bad". However the user leaves it, the edited cell stays current and keeps its text,
// and the editor stays over it showing what was typed; the user mends the value and Enter writes it there.
TEST_F(EditedCellTest, ARefusedValueKeepsItsCellAndTheTypedTextHoweverTheUserLeavesIt) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditedCellTest::RefuseBad>(this);
    Grid->SetScrollBars(ssVertical);
    Grid->SetRowCount(40);
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(450, 10, 100, 22);
    std::vector<TWay> ways = LeavingWays(other);
    ways.push_back({"a click on the scroll bar", [&] {
                        RECT bounds{};
                        GetWindowRect(Grid->Handle(), &bounds);
                        const Integer arrow = GetSystemMetrics(SM_CYVSCROLL);
                        ClickScreen(POINT{bounds.right - arrow / 2 - 1, bounds.bottom - arrow / 2 - 1});
                        Application->ProcessMessages();
                    }, false});
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.Name);
        Grid->SetTopRow(1);
        FillRows(8);
        Grid->SetFocus();
        OpenWithF2(2, 3);
        PostedChars("bad");
        way.Leave();
        EXPECT_EQ(Grid->Col(), 2);
        EXPECT_EQ(Grid->Row(), 3);
        if (way.Validates)
            EXPECT_EQ(Grid->GetCells(2, 3), "c3");
        else
            EXPECT_EQ(Grid->TopRow(), 2) << "the view scrolled";
        TInplaceEdit* editor = Grid->InplaceEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(editor->Text(), "c3bad");
        const RECT cell = Grid->CellRect(2, 3);
        EXPECT_EQ(editor->Left(), cell.left);
        EXPECT_EQ(editor->Top(), cell.top);
        // The user comes back to the editor and mends the value.
        PostedClick(ScreenCentre(Grid, cell));
        PostedKey(VK_END);
        for (int i = 0; i < 3; ++i) PostedKey(VK_BACK);
        PostedChars("good");
        PostedKey(VK_RETURN);
        Grid->CommitEdit();
        ExpectOnlyEdited(8, "c3good");
    }
}

// The editor types that hand a value back to their cell, the value refused however the user leaves it: the
// edited cell stays current and keeps its text, and the editor stays over it showing what was typed or chosen;
// the user changes it once more, validation now accepts, and the value goes into that cell only. Escape, after
// a refusal or not, gives the change up and the cell keeps its text. The check box hands nothing back (the box
// acts by itself) and the push button only runs its event: neither is here.
TEST_F(EditedCellTest, ARefusedValueKeepsItsCellAndWhatTheUserGaveEveryEditorTypeHoweverItIsLeft) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditedCellTest::RefuseWhileRefusing>(this);
    Grid->OnCellValidateWide = TCellValidateWideEvent::Of<&EditedCellTest::RefuseWideWhileRefusing>(this);
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(450, 10, 100, 22);
    const std::vector<TEditorCase> cases = EditorCases();
    const std::vector<TWay> ways = LeavingWays(other);
    for (const TEditorCase& c : cases) {
        Type = c.Type;
        for (const TWay& way : ways) {
            if (c.Own.count(way.Name) || (c.Memo && std::string(way.Name) == "Enter")) continue;
            SCOPED_TRACE(std::string(way.Name) + " from " + EnumTypeInfo<TEditorType>().Names[c.Type]);
            [&] {
                FillRows(8);
                Grid->SetCells(2, 3, c.Start);
                Grid->RemoveCellGraphic(2, 3);
                if (c.Carried) Grid->CellProperties(2, 3)->SetBrushColor(clNone);
                if (c.Cell != ctEmpty) Grid->CreateCellGraphic(2, 3)->CellType = c.Cell;
                const String carried = c.Carried ? c.Carried() : String();
                Grid->SetFocus();
                OpenWithF2(2, 3);
                Refusing = true;
                c.Change(0);
                const String refused = EditorShows();
                ASSERT_NE(refused, String()) << "the editor shows a value";
                way.Leave();
                EXPECT_EQ(Grid->Col(), 2);
                EXPECT_EQ(Grid->Row(), 3);
                // Refused, the cell holds its text again; an edit the way left going (the focus stayed in the
                // editor) may still show the typed text in the cell, as while the user types.
                const bool goesOn = Grid->EditSession().Validatable() && !Grid->EditSession().Refused();
                const String held = Grid->GetCells(2, 3);
                EXPECT_TRUE(held == c.Start || (goesOn && held == refused)) << "the edited cell holds " << held;
                if (c.Carried) {
                    EXPECT_EQ(c.Carried(), carried) << "a refused value carries nothing into the cell";
                }
                TWinControl* editor = EditorWindow();
                ASSERT_NE(editor, nullptr);
                EXPECT_TRUE(editor->Visible());
                EXPECT_EQ(EditorShows(), refused);
                const RECT cell = Grid->CellRect(2, 3);
                EXPECT_NEAR(editor->Left(), cell.left, 4);
                EXPECT_NEAR(editor->Top(), cell.top, 4);
                // The user comes back to the editor and changes the value once more; now it is accepted.
                if (editor->CanFocus()) editor->SetFocus();
                Application->ProcessMessages();
                c.Change(1);
                const String mended = EditorShows();
                Refusing = false;
                if (c.Memo)
                    Grid->SetFocus();
                else
                    PostedKey(VK_RETURN);
                Application->ProcessMessages();
                Grid->CommitEdit();
                EXPECT_NE(Grid->GetCells(2, 3), c.Start);
                if (c.Carried) {
                    EXPECT_NE(c.Carried(), carried);
                }
                ExpectOnlyEdited(8, Grid->GetCells(2, 3));
                // The editor opened again reads the mended value from the cell.
                OpenWithF2(2, 3);
                EXPECT_EQ(EditorShows(), mended);
            }();
            Refusing = false;
            Grid->SetFocus();
            Grid->CommitEdit();
        }
        // Escape gives a change up, also one refused before: the cell keeps its text and the next edit starts
        // from it.
        for (const bool refusedFirst : {false, true}) {
            SCOPED_TRACE(std::string(refusedFirst ? "Escape after a refusal in " : "Escape in ") +
                         EnumTypeInfo<TEditorType>().Names[c.Type]);
            FillRows(8);
            Grid->SetCells(2, 3, c.Start);
            Grid->SetFocus();
            OpenWithF2(2, 3);
            const String opened = EditorShows();
            Refusing = refusedFirst;
            c.Change(0);
            if (refusedFirst && c.Memo)
                Grid->SetFocus();
            else if (refusedFirst)
                PostedKey(VK_RETURN);
            Application->ProcessMessages();
            Refusing = false;
            // The user comes back to the editor and gives the value up.
            if (EditorWindow()->CanFocus()) EditorWindow()->SetFocus();
            PostedKey(VK_ESCAPE);
            Grid->SetFocus();
            Grid->CommitEdit();
            ExpectOnlyEdited(8, c.Start);
            OpenWithF2(2, 3);
            EXPECT_EQ(EditorShows(), opened);
            Grid->SetFocus();
            Grid->CommitEdit();
        }
    }
}

// A shift the program makes while a refused value waits in the editor: the value is dropped, its cell keeps
// its text, and no cell gets the value.
TEST_F(EditedCellTest, ARefusedValueBeforeAShiftByTheProgramLandsNowhere) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditedCellTest::RefuseBad>(this);
    const std::pair<const char*, std::function<void()>> shifts[] = {
        {"rows inserted above", [this] { Grid->InsertRows(1, 1); }},
        {"a column hidden left", [this] { Grid->HideColumn(1); }},
        {"sorted", [this] {
             Grid->SortSettings()->Column = 1;
             Grid->SortSettings()->Direction = sdDescending;
             Grid->QSort();
         }},
    };
    for (const auto& [shift, run] : shifts) {
        SCOPED_TRACE(shift);
        Grid->UnHideColumnsAll();
        Grid->SetRowCount(10);
        FillRows(Grid->RowCount());
        Grid->SetFocus();
        OpenWithF2(2, 3);
        PostedChars("bad");
        PostedKey(VK_RETURN);
        ASSERT_EQ(Grid->InplaceEditor()->Text(), "c3bad");
        run();
        Application->ProcessMessages();
        EXPECT_FALSE(Grid->EditorMode());
        int kept = 0;
        for (Integer row = 0; row < Grid->RowCount(); ++row)
            for (Integer col = 0; col < Grid->ColCount(); ++col) {
                EXPECT_EQ(Grid->GetCells(col, row).find("bad"), String::npos) << "cell " << col << "," << row;
                kept += Grid->GetCells(col, row) == "c3";
            }
        EXPECT_EQ(kept, 1) << "the edited cell keeps its text";
    }
}

}  // namespace
