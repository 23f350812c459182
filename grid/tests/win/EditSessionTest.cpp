// The edit session: a value goes into the cell its edit belongs to and nowhere else. Every editor type while
// the program changes the grid, left every way, against a twin grid that took the same change without an
// editor; validation handlers that raise, or move, insert, remove and swap rows; the editor always shown while
// the user walks the grid.
#include "grid/tests/win/EditedCellFixture.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"

namespace {

class EditSessionTest : public EditedCellTest {
public:
    // OnCellValidate runs the handler the case gives; OnException keeps what reached the application.
    std::function<void(String& value, bool& valid)> Handler;
    void RunHandler(TObject*, Integer, Integer, String& value, bool& valid) {
        if (Handler) Handler(value, valid);
    }
    void RunWideHandler(TObject*, Integer, Integer, WideString&, bool& valid) {
        String ignored;
        if (Handler) Handler(ignored, valid);
    }
    String Raised;
    void Note(TObject*, const Exception& error) { Raised += error.Message(); }
    // What OnSetEditText reported: the cell and the text.
    struct TSetText {
        Integer Col, Row;
        String Text;
    };
    std::vector<TSetText> SetTexts;
    void NoteSetText(TObject*, Integer col, Integer row, const String& text) { SetTexts.push_back({col, row, text}); }
    TLxStringGrid* Twin = nullptr;  // the form's

protected:
    void TearDown() override {
        Application->OnException = nullptr;
        EditedCellTest::TearDown();
    }

    void SetUp() override {
        EditedCellTest::SetUp();
        Application->OnException = TExceptionEvent::Of<&EditSessionTest::Note>(this);
        Twin = new TLxStringGrid(Form);
    }

    // A grid back as each case finds it: 5 columns, 10 rows, one fixed of each, every cell filled ("c3" in
    // column 2, row 3), nothing merged or hidden, no row selection. The cells a case left beyond the counts go
    // too.
    static void Restore(TLxStringGrid* grid) {
        if (grid->HiddenColCount() > 0) grid->UnHideColumnsAll();
        if (grid->HiddenRowCount() > 0) grid->UnHideRows(1, 20);
        grid->SetOptions((grid->Options() & ~Bit(goRowSelect)) | Bit(goEditing));
        if (grid->ColCount() != 5 || grid->RowCount() != 10) {
            grid->SetColCount(8);
            grid->SetRowCount(14);
            grid->ClearAll();
            grid->SetColCount(5);
            grid->SetRowCount(10);
        }
        if (grid->FixedCols() != 1) grid->SetFixedCols(1);
        if (grid->FixedRows() != 1) grid->SetFixedRows(1);
        grid->ClearAll();
        for (Integer row = 1; row < grid->RowCount(); ++row)
            for (Integer col = 1; col < grid->ColCount(); ++col)
                grid->SetCells(col, row, String(1, char('a' + col)) + std::to_string(row));
    }
    // The shared grid restored with its editor closed and the focus, in its form.
    void Reset() {
        Grid->SetFocus();
        Grid->CommitEdit();
        if (Grid->Parent() != Form) Grid->SetParent(Form);
        if (Grid->Font()->Size() != 8) Grid->Font()->SetSize(8);
        Restore(Grid);
        Grid->SetColWidths(2, 150);
        Grid->SetFocus();
    }
    // The twin: a windowless grid restored as the shared one is, which takes the program's changes by code.
    TLxStringGrid* MakeTwin() {
        Restore(Twin);
        return Twin;
    }
    void ExpectSameCells(TLxStringGrid* twin) {
        ASSERT_EQ(Grid->ColCount(), twin->ColCount());
        ASSERT_EQ(Grid->RowCount(), twin->RowCount());
        for (Integer row = 0; row < Grid->RowCount(); ++row)
            for (Integer col = 0; col < Grid->ColCount(); ++col)
                EXPECT_EQ(Grid->GetCells(col, row), twin->GetCells(col, row)) << "cell " << col << "," << row;
    }
    // Opens the editor of cell 2,3 as the user does (F2) with the case's start text and cell kind.
    void OpenOn(const TEditorCase& c) {
        Type = c.Type;
        Grid->SetCells(2, 3, c.Start);
        if (c.Cell != ctEmpty) Grid->CreateCellGraphic(2, 3)->CellType = c.Cell;
        OpenWithF2(2, 3);
    }
    // Leaves the editor as the user left it on a value and the grid, and ends what is left open.
    void Finish() {
        Grid->SetFocus();
        Application->ProcessMessages();
        Grid->CommitEdit();
    }
    // The value an editor type writes for the user's first change, as Enter (a memo: the focus) leaves it.
    String WrittenValue(const TEditorCase& c) {
        Reset();
        OpenOn(c);
        c.Change(0);
        if (!c.Memo) PostedKey(VK_RETURN);
        Finish();
        const String value = Grid->GetCells(2, 3);
        Grid->RemoveCellGraphic(2, 3);
        return value;
    }
    // Whether a cell holds a value the user gave an editor: as the editor type writes it (value), or as the
    // editor showed it (shown; a wide editor's text, which the cell holds in the wide form, or a rich text's,
    // which the cell holds as a document in the grid's font).
    bool HoldsValue(const String& cell, const String& value, const String& shown) {
        if (cell == value || cell == shown) return true;
        if (cell.rfind(kWideTextMarker, 0) == 0) return DecodeWideCellText(cell) == AnsiToWide(shown);
        return cell.rfind("{\\rtf", 0) == 0 && Trim(Grid->RichTextToPlainText(cell)) == Trim(shown);
    }
    // The control of the editor open on the current cell, the default editor's too.
    TWinControl* OpenEditor() { return Type == edNormal ? Grid->InplaceEditor() : EditorWindow(); }
    // The default editor's case beside the special editors'.
    std::vector<TEditorCase> EveryEditorCase() {
        std::vector<TEditorCase> cases = EditorCases();
        cases.push_back({edNormal, "c3", [](int step) { PostedChars(step == 0 ? "x" : "y"); }, caret});
        return cases;
    }
};

// What the program does to the grid while a value is typed, and where the edited cell 2,3 then is. A change
// that keeps the cell where it was, or moves it by code, carries the edit along: the value is written once the
// edit ends, Escape gives it up. Any other change ends the edit first: the value is validated and written into
// its own cell, and the change then happens to it as to any other cell. A special editor stands where its
// cell was, so a move ends its edit, written into the cell that moved; the default editor shows what the
// program writes into its cell, so the edit starts again from that text.
struct TChange {
    enum TKind { Ends, Carries, Moves, Rewrites };
    const char* Name;
    std::function<void(TLxStringGrid*)> Run;
    TKind Kind = Ends;
};

const TChange kChanges[] = {
    {"rows added", [](TLxStringGrid* g) { g->SetRowCount(12); }},
    {"rows cut below the cell", [](TLxStringGrid* g) { g->SetRowCount(3); }},
    {"a column added", [](TLxStringGrid* g) { g->SetColCount(6); }},
    {"columns cut before the cell", [](TLxStringGrid* g) { g->SetColCount(2); }},
    {"fixed rows", [](TLxStringGrid* g) { g->SetFixedRows(2); }},
    {"fixed columns", [](TLxStringGrid* g) { g->SetFixedCols(2); }},
    {"row selection on", [](TLxStringGrid* g) { g->SetOptions(g->Options() | Bit(goRowSelect)); }},
    {"editing off", [](TLxStringGrid* g) { g->SetOptions(g->Options() & ~Bit(goEditing)); }},
    {"rows swapped", [](TLxStringGrid* g) { g->SwapRows(3, 5); }},
    {"the cell merged into the one left of it", [](TLxStringGrid* g) { g->MergeCells(1, 3, 2, 1); }},
    {"a merge from the cell", [](TLxStringGrid* g) { g->MergeCells(2, 3, 2, 2); }},
    {"rows inserted above", [](TLxStringGrid* g) { g->InsertRows(1, 2); }},
    {"a row removed above", [](TLxStringGrid* g) { g->RemoveRows(1, 1); }},
    {"the cell's row removed", [](TLxStringGrid* g) { g->RemoveRows(3, 1); }},
    {"a column inserted left", [](TLxStringGrid* g) { g->InsertCols(1, 1); }},
    {"a column removed left", [](TLxStringGrid* g) { g->RemoveCols(1, 1); }},
    {"sorted",
     [](TLxStringGrid* g) {
         g->SortSettings()->Column = 1;
         g->SortSettings()->Direction = sdDescending;
         g->QSort();
     }},
    {"a column hidden left", [](TLxStringGrid* g) { g->HideColumn(1); }},
    {"a row hidden above", [](TLxStringGrid* g) { g->HideRow(1); }},
    {"the selection set elsewhere",
     [](TLxStringGrid* g) {
         g->SetSelection({3, 5, 3, 5});
     }},
    {"the current row set", [](TLxStringGrid* g) { g->SetRow(6); }},
    {"everything cleared", [](TLxStringGrid* g) { g->ClearAll(); }},
    {"the row moved", [](TLxStringGrid* g) { g->MoveRow(3, 2); }, TChange::Moves},
    {"the column moved", [](TLxStringGrid* g) { g->MoveColumn(3, 2); }, TChange::Moves},
    {"the cell written", [](TLxStringGrid* g) { g->SetCells(2, 3, "program"); }, TChange::Rewrites},
    {"the cell emptied", [](TLxStringGrid* g) { g->SetCells(2, 3, ""); }, TChange::Rewrites},
    {"another cell written", [](TLxStringGrid* g) { g->SetCells(4, 6, "program"); }, TChange::Carries},
    {"the font changed", [](TLxStringGrid* g) { g->Font()->SetSize(12); }, TChange::Carries},
    // The editor's window goes with the grid's: the focus leaving it ends the edit.
    {"re-parented",
     [](TLxStringGrid* g) {
         auto* form = dynamic_cast<TWinControl*>(g->Parent());
         if (!form) return;
         auto* panel = new TPanel(g->Owner());
         panel->SetParent(form);
         panel->SetBounds(0, 0, 600, 400);
         g->SetParent(panel);
     }},
};

// Every editor type x every change, left by Enter, Escape, Tab or a click: every cell of the grid is what the
// twin shows, where the typed value went into the edited cell only (or nowhere, for Escape from an edit that
// went on). To keep the run short each pair of editor type and change is left one way, the ways taken in turn,
// so that every change and every editor type meets every way.
TEST_F(EditSessionTest, AValueGoesIntoItsOwnCellOnlyWhateverTheProgramChangesMeanwhile) {
    struct TEnding {
        const char* Name;
        std::function<void(EditSessionTest*)> Leave;
        bool Writes;
    };
    const TEnding endings[] = {
        {"Enter", [](EditSessionTest*) { PostedKey(VK_RETURN); }, true},
        {"Escape", [](EditSessionTest*) { PostedKey(VK_ESCAPE); }, false},
        {"Tab", [](EditSessionTest*) { PostedKey(VK_TAB); }, true},
        {"a click on another cell",
         [](EditSessionTest* t) { PostedClick(ScreenCentre(t->Grid, t->Grid->CellRect(4, 6))); }, true},
    };
    const std::vector<TEditorCase> cases = EveryEditorCase();
    for (size_t t = 0; t < cases.size(); ++t) {
        const TEditorCase& c = cases[t];
        const String value = WrittenValue(c);
        ASSERT_NE(value, c.Start) << EnumTypeInfo<TEditorType>().Names[c.Type];
        for (size_t k = 0; k < std::size(kChanges); ++k) {
            const TChange& change = kChanges[k];
            size_t way = (t + k) % std::size(endings);
            // Enter is a memo's line break, not a way to leave it.
            if (c.Memo && way == 0) way = 1 + k % 3;
            const TEnding& ending = endings[way];
            SCOPED_TRACE(std::string(EnumTypeInfo<TEditorType>().Names[c.Type]) + ", " + change.Name + ", " +
                         ending.Name);
            Reset();
            OpenOn(c);
            c.Change(0);
            const String shown = EditorShows();
            change.Run(Grid);
            ending.Leave(this);
            Finish();
            Grid->RemoveCellGraphic(2, 3);

            const bool special = c.Type != edNormal;
            const bool endsFirst = change.Kind == TChange::Ends || (change.Kind == TChange::Moves && special);
            const bool written = endsFirst || (ending.Writes && !(change.Kind == TChange::Rewrites && !special));
            // The twin's cell 2,3 is marked to find where the change takes it; it holds the start text there.
            TLxStringGrid* twin = MakeTwin();
            const String mark = "edited cell";
            twin->SetCells(2, 3, change.Kind == TChange::Rewrites ? c.Start : mark);
            change.Run(twin);
            TGridCoord lands{-1, -1};
            for (Integer row = 0; row < twin->RowCount(); ++row)
                for (Integer col = 0; col < twin->ColCount(); ++col)
                    if (twin->GetCells(col, row) == mark) lands = {col, row};
            if (lands.X >= 0) twin->SetCells(lands.X, lands.Y, c.Start);
            if (change.Kind == TChange::Rewrites || change.Kind == TChange::Carries) lands = {2, 3};
            // The edited cell holds the value as the editor type writes it, or as the editor showed it.
            if (written && lands.X >= 0) {
                const String got = Grid->GetCells(lands.X, lands.Y);
                EXPECT_TRUE(HoldsValue(got, value, shown)) << "the edited cell holds " << got;
                twin->SetCells(lands.X, lands.Y, got);
            }
            ExpectSameCells(twin);
        }
    }
}

// Escape ends an edit writing nothing, in every editor type, after the user's change: also when the program
// wrote or emptied the cell meanwhile, and over a cell the editor shows otherwise than it stands (mini-HTML
// around the value; a data image's index is a number only).
TEST_F(EditSessionTest, EscapeWritesNothingInEveryEditorType) {
    struct TSituation {
        const char* Name;
        bool MarkedUp;
        std::function<void(TLxStringGrid*)> Program;
    };
    const TSituation situations[] = {
        {"the program wrote the cell", false, [](TLxStringGrid* g) { g->SetCells(2, 3, "program"); }},
        {"the program emptied the cell", false, [](TLxStringGrid* g) { g->SetCells(2, 3, ""); }},
        {"a marked-up cell", true, [](TLxStringGrid*) {}},
    };
    for (const TEditorCase& type : EveryEditorCase()) {
        for (const TSituation& situation : situations) {
            if (situation.MarkedUp && type.Cell == ctDataImage) continue;
            SCOPED_TRACE(std::string(EnumTypeInfo<TEditorType>().Names[type.Type]) + ", " + situation.Name);
            TEditorCase c = type;
            if (situation.MarkedUp) c.Start = "<b>" + c.Start + "</b>";
            Reset();
            OpenOn(c);
            c.Change(0);
            situation.Program(Grid);
            if (TWinControl* editor = OpenEditor(); editor && editor->CanFocus()) editor->SetFocus();
            PostedKey(VK_ESCAPE);
            Finish();
            Grid->RemoveCellGraphic(2, 3);
            TLxStringGrid* twin = MakeTwin();
            twin->SetCells(2, 3, c.Start);
            situation.Program(twin);
            ExpectSameCells(twin);
        }
    }
}

// Handlers of OnCellValidate that do more than answer, under every editor type: the value lands in its own
// cell or nowhere, and a refused one stays in the editor over its cell, which keeps its text.
TEST_F(EditSessionTest, AValidationHandlerThatRaisesMovesOrShiftsRowsPutsTheValueIntoItsOwnCellOnly) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditSessionTest::RunHandler>(this);
    Grid->OnCellValidateWide = TCellValidateWideEvent::Of<&EditSessionTest::RunWideHandler>(this);
    struct THandlerCase {
        const char* Name;
        std::function<void(TLxStringGrid*)> Change;  // what the handler does to the grid
        bool Accepts;
        TGridCoord Lands = {2, 3};  // where the edited cell went
    };
    const THandlerCase cases[] = {
        {"accepts, then sets the row", [](TLxStringGrid* g) { g->SetRow(6); }, true},
        {"accepts, then inserts a row above", [](TLxStringGrid* g) { g->InsertRows(1, 1); }, true, {2, 4}},
        {"accepts, then removes a row above", [](TLxStringGrid* g) { g->RemoveRows(1, 1); }, true, {2, 2}},
        {"accepts, then swaps the row", [](TLxStringGrid* g) { g->SwapRows(3, 5); }, true, {2, 5}},
        {"accepts, then moves the row", [](TLxStringGrid* g) { g->MoveRow(3, 1); }, true, {2, 1}},
        {"accepts, then adds rows", [](TLxStringGrid* g) { g->SetRowCount(12); }, true},
        {"refuses, then sets the row", [](TLxStringGrid* g) { g->SetRow(6); }, false},
        {"refuses, then inserts a row above", [](TLxStringGrid* g) { g->InsertRows(1, 1); }, false, {2, 4}},
        {"refuses, then sets the selection",
         [](TLxStringGrid* g) {
             g->SetSelection({4, 7, 4, 7});
         },
         false},
    };
    for (const TEditorCase& c : EveryEditorCase()) {
        const String value = WrittenValue(c);
        for (const THandlerCase& h : cases) {
            SCOPED_TRACE(std::string(EnumTypeInfo<TEditorType>().Names[c.Type]) + ", a handler that " + h.Name);
            Reset();
            OpenOn(c);
            c.Change(0);
            const String shown = EditorShows();
            bool ran = false;
            Handler = [&](String&, bool& valid) {
                valid = h.Accepts;
                if (ran) return;  // the handler changes the grid once
                ran = true;
                h.Change(Grid);
            };
            if (c.Memo)
                Grid->SetFocus();
            else
                PostedKey(VK_RETURN);
            Application->ProcessMessages();
            EXPECT_TRUE(ran);
            TLxStringGrid* twin = MakeTwin();
            twin->SetCells(2, 3, c.Start);
            h.Change(twin);
            if (h.Accepts) {
                const String got = Grid->GetCells(h.Lands.X, h.Lands.Y);
                EXPECT_TRUE(HoldsValue(got, value, shown)) << "the edited cell holds " << got;
                twin->SetCells(h.Lands.X, h.Lands.Y, got);
            } else {
                // The editor stays over the refused value's cell, which keeps its text.
                EXPECT_EQ(Grid->RealCurrentCol(), h.Lands.X);
                EXPECT_EQ(Grid->Row(), h.Lands.Y);
                TWinControl* editor = OpenEditor();
                ASSERT_NE(editor, nullptr);
                EXPECT_TRUE(editor->Visible());
                EXPECT_NEAR(editor->Top(), Grid->CellRect(Grid->Col(), Grid->Row()).top, 4);
                if (editor->CanFocus()) editor->SetFocus();
                Application->ProcessMessages();
                PostedKey(VK_ESCAPE);
            }
            Handler = nullptr;
            Finish();
            Grid->RemoveCellGraphic(2, 3);
            ExpectSameCells(twin);
        }
    }
}

// A handler that raises refuses the value: the cell keeps its text, the editor keeps the value, the error
// reaches the application, and the next Enter validates again, the value then going into its cell.
TEST_F(EditSessionTest, AValidationHandlerThatRaisesRefusesAndTheNextEnterValidatesAgain) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditSessionTest::RunHandler>(this);
    Grid->OnCellValidateWide = TCellValidateWideEvent::Of<&EditSessionTest::RunWideHandler>(this);
    for (const TEditorCase& c : EveryEditorCase()) {
        const String value = WrittenValue(c);
        SCOPED_TRACE(EnumTypeInfo<TEditorType>().Names[c.Type]);
        Reset();
        OpenOn(c);
        c.Change(0);
        const String shown = EditorShows();
        Raised.clear();
        int calls = 0;
        Handler = [&](String&, bool&) {
            if (++calls == 1) throw Exception("no such value");
        };
        // A memo is left by a click on another cell.
        const auto leave = [&] {
            if (c.Memo)
                PostedClick(ScreenCentre(Grid, Grid->CellRect(4, 6)));
            else
                PostedKey(VK_RETURN);
        };
        EXPECT_NO_THROW(leave());
        EXPECT_NE(Raised.find("no such value"), String::npos);
        EXPECT_EQ(Grid->GetCells(2, 3), c.Start);
        TWinControl* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        if (editor->CanFocus()) editor->SetFocus();
        Application->ProcessMessages();
        EXPECT_NO_THROW(leave());
        EXPECT_EQ(calls, 2) << "validated again";
        Handler = nullptr;
        EXPECT_NO_THROW(Finish());
        Grid->RemoveCellGraphic(2, 3);
        EXPECT_TRUE(HoldsValue(Grid->GetCells(2, 3), value, shown)) << Grid->GetCells(2, 3);
    }
}

// The editor types whose typed text stands in the cell while the user types: the default editor's (but the
// valid-characters type's), the spin editor's and the edit-with-button editor's.
bool CopiesLive(TEditorType type) {
    switch (type) {
        case edNormal:
        case edNumeric:
        case edPositiveNumeric:
        case edFloat:
        case edCapital:
        case edMixedCase:
        case edPassword:
        case edLowerCase:
        case edUpperCase:
        case edPositiveFloat:
        case edSpinEdit:
        case edFloatSpinEdit:
        case edTimeSpinEdit:
        case edDateSpinEdit:
        case edEditBtn:
        case edNumericEditBtn:
        case edFloatEditBtn:
            return true;
        default:
            return false;
    }
}

// While the user types into an editor of those types, the edited cell holds the typed text and OnSetEditText
// reports it, for that cell only, also once the program moved the cell's row or column under the open editor;
// Escape, a refusal or a handler that raises gives the cell its text back (the editor keeps a refused value).
// In every other editor type the cell keeps its text until a value is written.
TEST_F(EditSessionTest, TypedTextStandsInItsCellWhileTheUserTypesAndGoesBackUnlessAValueIsWritten) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditSessionTest::RunHandler>(this);
    Grid->OnCellValidateWide = TCellValidateWideEvent::Of<&EditSessionTest::RunWideHandler>(this);
    Grid->OnSetEditText = TSetEditEvent::Of<&EditSessionTest::NoteSetText>(this);
    Grid->SetValidChars("0123456789abcxyz");
    std::vector<TEditorCase> cases = EveryEditorCase();
    const auto typed = [](int step) { PostedChars(step == 0 ? "x" : "y"); };
    const auto digit = [](int step) { PostedChars(step == 0 ? "4" : "5"); };
    for (TEditorType type : {edCapital, edMixedCase, edPassword, edLowerCase, edUpperCase, edValidChars})
        cases.push_back({type, "c3", typed, caret});
    for (TEditorType type : {edNumeric, edPositiveNumeric})
        cases.push_back({type, "12", digit, caret});
    for (TEditorType type : {edFloat, edPositiveFloat})
        cases.push_back({type, "1.5", digit, caret});
    struct TMove {
        const char* Name;
        std::function<void(TLxStringGrid*)> Run;
        TGridCoord Lands;
    };
    const TMove moves[] = {
        {"nothing moved", [](TLxStringGrid*) {}, {2, 3}},
        {"the row moved", [](TLxStringGrid* g) { g->MoveRow(3, 2); }, {2, 2}},
        {"the column moved", [](TLxStringGrid* g) { g->MoveColumn(3, 2); }, {3, 3}},
    };
    struct TEnding {
        const char* Name;
        std::function<void(String&, bool&)> Handler;  // none: Escape ends the edit
    };
    const TEnding endings[] = {
        {"Escape", nullptr},
        {"a refusal", [](String&, bool& valid) { valid = false; }},
        {"a handler that raises", [](String&, bool&) { throw Exception("no such value"); }},
    };
    // The text the open editor shows.
    const auto editorText = [this] {
        TWinControl* editor = IsDefaultEditorType(Type) ? Grid->InplaceEditor() : EditorWindow();
        return editor ? editor->Text() : String();
    };
    // Every entry of OnSetEditText is the cell's.
    const auto reportedOnly = [this](TGridCoord cell) {
        for (const TSetText& set : SetTexts)
            if (set.Col != cell.X || set.Row != cell.Y) return false;
        return true;
    };
    for (size_t t = 0; t < cases.size(); ++t) {
        const TEditorCase& c = cases[t];
        const bool live = CopiesLive(c.Type);
        // The live types meet every move, the endings taken in turn; the others keep their cell and end by Escape.
        for (size_t m = 0; m < (live ? std::size(moves) : 1); ++m) {
            const TMove& move = moves[m];
            const TEnding& ending = live ? endings[(t + m) % std::size(endings)] : endings[0];
            SCOPED_TRACE(std::string(EnumTypeInfo<TEditorType>().Names[c.Type]) + ", " + move.Name + ", " +
                         ending.Name);
            Reset();
            OpenOn(c);
            SetTexts.clear();
            c.Change(0);
            const String first = editorText();
            if (live) {
                EXPECT_EQ(Grid->GetCells(2, 3), first);
                ASSERT_FALSE(SetTexts.empty()) << "OnSetEditText reports the typed text";
                EXPECT_EQ(SetTexts.back().Text, first);
                EXPECT_TRUE(reportedOnly({2, 3}));
            } else {
                EXPECT_EQ(Grid->GetCells(2, 3), c.Start);
                EXPECT_TRUE(SetTexts.empty());
            }
            TLxStringGrid* twin = MakeTwin();
            twin->SetCells(2, 3, c.Start);
            move.Run(twin);
            move.Run(Grid);
            const TGridCoord at = move.Lands;
            // The default editor goes on over its moved cell; a special editor's edit ended, its value written.
            const bool goesOn = Grid->EditSession().Validatable();
            if (live && goesOn && m > 0) {
                SetTexts.clear();
                c.Change(1);
                const String second = editorText();
                twin->SetCells(at.X, at.Y, second);
                EXPECT_EQ(Grid->GetCells(at.X, at.Y), second);
                ASSERT_FALSE(SetTexts.empty());
                EXPECT_EQ(SetTexts.back().Text, second);
                EXPECT_TRUE(reportedOnly(at));
                ExpectSameCells(twin);
                twin->SetCells(at.X, at.Y, c.Start);
            }
            if (goesOn) {
                const String shown = editorText();
                Handler = ending.Handler;
                Raised.clear();
                if (TWinControl* editor = OpenEditor(); editor && editor->CanFocus()) editor->SetFocus();
                PostedKey(ending.Handler ? VK_RETURN : VK_ESCAPE);
                Handler = nullptr;
                EXPECT_EQ(Grid->GetCells(at.X, at.Y), c.Start) << "the cell has its text back";
                if (ending.Handler) {
                    EXPECT_TRUE(Grid->EditSession().Refused());
                    EXPECT_EQ(editorText(), shown) << "the editor keeps the refused value";
                    if (TWinControl* editor = OpenEditor(); editor && editor->CanFocus()) editor->SetFocus();
                    PostedKey(VK_ESCAPE);
                    EXPECT_EQ(Grid->GetCells(at.X, at.Y), c.Start);
                }
            } else {
                // The value went into the moved cell as the edit ended.
                twin->SetCells(at.X, at.Y, Grid->GetCells(at.X, at.Y));
            }
            Finish();
            Grid->RemoveCellGraphic(at.X, at.Y);
            ExpectSameCells(twin);
        }
    }
    Grid->OnSetEditText = nullptr;
}

// A key stroke as the system delivers it to the window with the focus: sent (Enter with its character), or
// posted through the loop, which makes the character.
void Stroke(Word key, TShiftState shift, bool posted) {
    const TKeysDown held(shift);
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        HWND focus = GetFocus();
        const LPARAM flags = message == WM_KEYUP ? 0xC0000001 : 1;
        if (posted) {
            PostMessageW(focus, message, key, flags);
            Application->ProcessMessages();
            continue;
        }
        SendMessageW(focus, message, key, flags);
        if (message == WM_KEYDOWN && key == VK_RETURN && IsWindow(focus)) SendMessageW(focus, WM_CHAR, '\r', 1);
    }
    Application->ProcessMessages();
}

// With the editor always shown, the user walks along a column (or a row) and back: cells left unchanged
// keep their texts, and a value typed on the way goes into its own cell only.
TEST_F(EditSessionTest, WalkingWithTheEditorAlwaysShownWritesOnlyWhatWasTypedIntoItsCell) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&EditSessionTest::RunHandler>(this);
    Grid->Navigation()->AlwaysEdit = true;
    struct TWalk {
        const char* Name;
        Word Forward, Back;
        TShiftState BackShift;
        bool AlongRow;
    };
    const TWalk walks[] = {
        {"Down and Up", VK_DOWN, VK_UP, 0, false},
        {"Enter down and Up", VK_RETURN, VK_UP, 0, false},
        {"Tab and Shift+Tab", VK_TAB, VK_TAB, ShiftBit(ssShift), true},
    };
    for (const TWalk& walk : walks)
        for (const bool wrap : {false, true})
            for (const bool handler : {false, true})
                for (const bool posted : {false, true}) {
                    SCOPED_TRACE(std::string(walk.Name) + (wrap ? ", word wrap" : "") + (handler ? ", a handler" : "") +
                                 (posted ? ", posted" : ", sent"));
                    Reset();
                    Grid->SetRowCount(6);
                    Grid->SetWordWrap(wrap);
                    Grid->SetOptions(Grid->Options() | Bit(goTabs));
                    Grid->Navigation()->AdvanceOnEnter = true;
                    Grid->Navigation()->SetAdvanceDirection(adTopBottom);
                    Handler = handler ? std::function<void(String&, bool&)>([](String&, bool& valid) { valid = true; })
                                      : nullptr;
                    const auto at = [&](Integer step) {
                        return walk.AlongRow ? TGridCoord{1 + step, 1} : TGridCoord{2, 1 + step};
                    };
                    for (Integer step = 0; step < 4; ++step)
                        Grid->SetCells(at(step).X, at(step).Y, "short" + std::to_string(step + 1));
                    TLxStringGrid* twin = MakeTwin();
                    twin->SetRowCount(6);
                    for (Integer step = 0; step < 4; ++step)
                        twin->SetCells(at(step).X, at(step).Y, Grid->GetCells(at(step).X, at(step).Y));
                    OpenWithF2(at(0).X, at(0).Y);
                    String typed;
                    for (Integer step = 0; step < 3; ++step) {
                        if (step == 2) {
                            PostedChars("!");
                            typed = Grid->InplaceEditor()->Text();
                        }
                        Stroke(walk.Forward, 0, posted);
                    }
                    for (Integer step = 0; step < 3; ++step)
                        Stroke(walk.Back, walk.BackShift, posted);
                    EXPECT_EQ(Grid->RealCurrentCol(), at(0).X);
                    EXPECT_EQ(Grid->Row(), at(0).Y);
                    twin->SetCells(at(2).X, at(2).Y, typed);
                    Handler = nullptr;
                    Grid->Navigation()->AlwaysEdit = false;
                    Finish();
                    Grid->Navigation()->AlwaysEdit = true;
                    ExpectSameCells(twin);
                }
    Grid->Navigation()->AlwaysEdit = false;
    Grid->SetWordWrap(false);
}

}  // namespace
