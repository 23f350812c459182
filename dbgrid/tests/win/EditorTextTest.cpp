// What the cell editor shows is what the record gets: every way the editor's text changes (masked typing
// at either end or over the text, Backspace, Delete, paste, cut, undo, the program's text) against every way
// the value is written (keys, clicks, the wheel, the focus leaving, code that posts, scrolls, hides the grid
// or gives it another data source) or abandoned (Escape, the program's Cancel, the data set closed), with
// no mask, the column's mask and the field's, and with the editor always shown. Only the edited cell changes;
// an incomplete masked value is refused where it is written and reports nothing where it is abandoned. Under
// the column's mask every change meets every ending; under the other settings, whose differences lie before
// the write paths (where the mask is found, whether the editor hides), each change ends once by a move and the
// typed and the incomplete value meet every ending.
#include <functional>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/data/Fields.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/StdCtrls.h"

namespace {

constexpr const char* kMask = "00-00;0;_";
enum TMaskPlace { mpNone, mpColumn, mpField };

struct TSetting {
    const char* Name;
    TMaskPlace Place;
    bool AlwaysShown;  // the grid keeps its editor shown
    bool EveryPair;    // every change meets every ending
};

// A change of the editor's text on "1234" (shown "12-34" under the mask), with what the field should get.
struct TTextChange {
    const char* Name;
    std::function<void()> Change;
    const char* Plain;   // the value without a mask
    const char* Masked;  // under the mask; null when the change leaves it incomplete
    bool EveryEnding = false;  // meets every ending under every setting
};

// A way of ending the edit; Written tells whether it writes the value (else it abandons it).
struct TEnding {
    const char* Name;
    std::function<void()> End;
    bool Written;
    bool EveryChange = false;  // meets every change under every setting
};

// Records with Code "0000", "1234", "9999" and a Note; the user edits the second record's Code.
class EditorTextTest : public DbGridWinTest {
public:
    void Raised(TObject*, const Exception& e) { Errors.push_back(e.Message()); }
    void CodeValidated(TField*) {
        if (WhileValidating) WhileValidating();
    }

protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Application->OnException = TExceptionEvent::Of<&EditorTextTest::Raised>(this);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(0, 320, 80, 20);
        OtherSource = std::make_unique<TDataSource>(nullptr);
        Grid = MakeGrid();
        Grid->SetOptions(Grid->Options() | Bit(gxEditing));
        FillData();
        ShowForm();
    }
    void TearDown() override {
        Application->OnException = nullptr;
        DbGridWinTest::TearDown();
        OtherSource.reset();
    }
    void FillData() {
        Source->SetDataSet(nullptr);
        Data = std::make_unique<TMemDataSet>(nullptr);
        Data->FieldDefs().Add("Code", ftString, 10);
        Data->FieldDefs().Add("Note", ftString, 10);
        Data->CreateDataSet();
        for (const char* code : {"0000", "1234", "9999"}) {
            Data->Append();
            Data->FieldByName("Code")->SetAsString(code);
            Data->FieldByName("Note")->SetAsString("n");
            Data->Post();
        }
        Source->SetDataSet(Data.get());
    }
    TField* Code() { return Data->FieldByName("Code"); }
    // The second record's Code as stored once what was written is posted, or what waits is given up.
    String StoredCode(bool post) {
        if (Data->State() != dsBrowse) post ? Data->Post() : Data->Cancel();
        if (Data->RecNo() != 2) Data->SetRecNo(2);
        return Code()->AsString();
    }
    // A fresh start: the form shown, the data as made, the mask in its place, the editor opened with F2 on the
    // second record's Code, the caret after the text.
    void Open(TMaskPlace place, bool alwaysShown = false) {
        if (Grid->HasOption(gxAlwaysShowEditor) != alwaysShown)
            Grid->SetOptions(Grid->Options() ^ Bit(gxAlwaysShowEditor));
        if (!Form->Visible()) ShowForm();
        if (Grid->DataSource() != Source.get()) Grid->SetDataSource(Source.get());
        if (!Data->Active()) FillData();
        if (StoredCode(false) != "1234") {
            Data->Edit();
            Code()->SetAsString("1234");
            Data->Post();
        }
        Grid->Columns()->ColumnAt(0)->SetEditMask(place == mpColumn ? kMask : "");
        Code()->SetEditMask(place == mpField ? kMask : "");
        if (GetFocus() != Grid->Handle()) Grid->SetFocus();
        if (Grid->CurrentDataColumn() != 0) Grid->GoToDataColumn(0);
        UserKey(VK_F2);
        Errors.clear();
    }
    // Only the edited cell may differ from the data as made.
    void ExpectOtherCellsKept() {
        Data->DisableControls();
        const char* codes[] = {"0000", nullptr, "9999"};
        for (Integer recNo = 1; recNo <= 3; ++recNo) {
            Data->SetRecNo(recNo);
            if (codes[recNo - 1]) {
                EXPECT_EQ(codes[recNo - 1], Code()->AsString()) << "record " << recNo;
            }
            EXPECT_EQ("n", Data->FieldByName("Note")->AsString()) << "record " << recNo;
        }
        Data->SetRecNo(2);
        Data->EnableControls();
    }
    POINT CellOnScreen(Integer dataCol, Integer dataRow) {
        return ScreenCentre(Grid, Grid->CellRect(Grid->DataColToGridCol(dataCol), Grid->FirstDataRow() + dataRow));
    }
    // Code that writes or abandons hears a refusal itself.
    void ByCode(const std::function<void()>& code) {
        try {
            code();
        } catch (const Exception& e) {
            Errors.push_back(e.Message());
        }
        Pump();
    }
    // Keys without modifiers, typed ahead: all in the queue before the loop translates and handles them.
    void Chars(const char* text) {
        for (const char* c = text; *c; ++c) PostMessageW(GetFocus(), WM_KEYDOWN, Word(*c), 1);
        Pump();
    }

    TCustomDBGridGx* Grid = nullptr;
    TEdit* Other = nullptr;
    std::unique_ptr<TDataSource> OtherSource;
    std::vector<String> Errors;
    std::function<void()> WhileValidating;  // what the Code field's OnValidate does
};

TEST_F(EditorTextTest, TheRecordGetsWhatTheEditorShowsAndAnAbandonedValueReportsNothing) {
    const TShiftState ctrl = ShiftBit(ssCtrl);
    const TTextChange changes[] = {
        {"typing at the end", [&] { Chars("\b9"); }, "1239", "1239", true},
        {"typing at the start", [&] { UserKey(VK_HOME); Chars("5"); }, "51234", "5234"},
        {"typing over it", [&] { UserKey('A', ctrl); Chars("5678"); }, "5678", "5678"},
        {"Backspace", [&] { UserKey(VK_BACK); }, "123", nullptr, true},
        {"Delete, then a digit", [&] { UserKey(VK_HOME); UserKey(VK_DELETE); Chars("8"); }, "8234", "8234"},
        {"a paste over it",
         [&] {
             Clipboard()->SetAsText("4321");
             UserKey('A', ctrl);
             UserKey('V', ctrl);
         },
         "4321", "4321"},
        {"a cut of the first digit, then a digit",
         [&] {
             UserKey(VK_HOME);
             UserKey(VK_RIGHT, ShiftBit(ssShift));
             UserKey('X', ctrl);
             Chars("6");
         },
         "6234", "6234"},
        {"typing over it taken back", [&] { UserKey('A', ctrl); Chars("5678"); UserKey('Z', ctrl); }, "1234", "1234"},
        {"the program's text after a Backspace",
         [&] {
             UserKey(VK_BACK);
             Grid->GridEditor()->SetText("4321");
         },
         "4321", "4321"},
    };
    const TEnding endings[] = {
        // With the editor always shown Enter leaves the value typed, for the next move or post to write.
        {"Enter, then the program's post when the editor stays",
         [&] {
             UserKey(VK_RETURN);
             if (Grid->HasOption(gxAlwaysShowEditor)) ByCode([&] { Data->Post(); });
         },
         true},
        {"Tab", [&] { UserKey(VK_TAB); }, true},
        {"Shift+Tab", [&] { UserKey(VK_TAB, ShiftBit(ssShift)); }, true},
        {"Down", [&] { UserKey(VK_DOWN); }, true, true},
        {"Up", [&] { UserKey(VK_UP); }, true},
        {"Page Down", [&] { UserKey(VK_NEXT); }, true},
        {"Page Up", [&] { UserKey(VK_PRIOR); }, true},
        {"a click on another cell of the record", [&] { UserClick(CellOnScreen(1, 1)); }, true},
        {"a click on another record", [&] { UserClick(CellOnScreen(0, 0)); }, true},
        {"the wheel",
         [&] {
             const POINT at = CellOnScreen(0, 0);
             PostMessageW(Grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
             Pump();
         },
         true},
        {"a click on another control", [&] { UserClick(ScreenCentre(Other, Other->ClientRect())); }, true},
        {"F2, then the program's post",
         [&] {
             UserKey(VK_F2);
             ByCode([&] { Data->Post(); });
         },
         true},
        {"the program's post", [&] { ByCode([&] { Data->Post(); }); }, true},
        {"the data set scrolled by code", [&] { ByCode([&] { Data->Next(); }); }, true},
        {"the program moving the current column", [&] { ByCode([&] { Grid->SetCol(Grid->Col() + 1); }); }, true},
        {"the form closed, then the program's post",
         [&] {
             Form->Close();
             Pump();
             ByCode([&] { Data->Post(); });
         },
         true},
        {"another data source given to the grid",
         [&] { ByCode([&] { Grid->SetDataSource(OtherSource.get()); }); },
         true},
        {"Escape", [&] { UserKey(VK_ESCAPE); }, false},
        {"the program's cancel", [&] { ByCode([&] { Data->Cancel(); }); }, false},
        {"the data set closed", [&] { ByCode([&] { Data->Close(); }); }, false},
    };
    const TSetting settings[] = {
        {"no mask", mpNone, false, false},
        {"the column's mask", mpColumn, false, true},
        {"the field's mask", mpField, false, false},
        {"the column's mask, the editor always shown", mpColumn, true, false},
    };
    for (const TSetting& setting : settings) {
        SCOPED_TRACE(setting.Name);
        for (const TTextChange& change : changes) {
            SCOPED_TRACE(change.Name);
            const char* value = setting.Place == mpNone ? change.Plain : change.Masked;
            for (const TEnding& ending : endings) {
                if (!setting.EveryPair && !change.EveryEnding && !ending.EveryChange) continue;
                SCOPED_TRACE(ending.Name);
                Open(setting.Place, setting.AlwaysShown);
                ASSERT_TRUE(Grid->IsEditorShown());
                change.Change();
                const String shown = Grid->GridEditor()->EditText();
                ending.End();
                if (!ending.Written) {
                    EXPECT_TRUE(Errors.empty()) << "an abandoned value reports nothing: " << Errors.front();
                    if (Data->Active()) {
                        EXPECT_EQ("1234", StoredCode(false));
                        ExpectOtherCellsKept();
                    }
                    continue;
                }
                if (value) {
                    EXPECT_TRUE(Errors.empty()) << Errors.front();
                    EXPECT_EQ(value, StoredCode(true));
                    ExpectOtherCellsKept();
                    continue;
                }
                // Refused where it is written: one report, the value still typed in the editor, nothing stored.
                EXPECT_EQ(1u, Errors.size());
                EXPECT_EQ(dsEdit, Data->State());
                EXPECT_EQ(shown, Grid->GridEditor()->EditText());
                EXPECT_EQ("1234", StoredCode(false));
                ExpectOtherCellsKept();
            }
        }
    }
}

// The current cell moved away from typed text by code, or by a handler while the text is validated, and
// the user typing on in the cell it moved to: each text goes into its own field, none into the other.
TEST_F(EditorTextTest, TextTypedIntoOneColumnGoesIntoItsOwnFieldWhateverMovesTheCurrentCell) {
    const Integer note = Grid->DataColToGridCol(1);
    const TEnding moves[] = {
        {"the program setting the column", [&] { Grid->SetCol(note); }, true},
        {"the program setting the selection",
         [&] { Grid->SetSelection(TGridRect{note, Grid->Row(), note, Grid->Row()}); }, true},
        {"the program selecting the other field", [&] { Grid->SelectField(Data->FieldByName("Note")); }, true},
        {"the other field focused", [&] { Data->FieldByName("Note")->FocusControl(); }, true},
        {"a validation handler setting the column while Enter writes",
         [&] {
             WhileValidating = [&] { Grid->SetCol(note); };
             UserKey(VK_RETURN);
         },
         true},
        {"a validation handler setting the column while the program posts",
         [&] {
             WhileValidating = [&] { Grid->SetCol(note); };
             Data->Post();
             Data->Edit();
         },
         true},
    };
    Code()->OnValidate = TFieldNotifyEvent::Of<&EditorTextTest::CodeValidated>(this);
    for (const TMaskPlace place : {mpNone, mpColumn}) {
        for (const TEnding& move : moves) {
            SCOPED_TRACE(move.Name);
            Open(place);
            UserKey('A', ShiftBit(ssCtrl));
            Chars("5678");
            ByCode(move.End);
            WhileValidating = nullptr;
            ASSERT_EQ(note, Grid->Col());
            UserKey(VK_F2);
            UserKey('A', ShiftBit(ssCtrl));
            Chars("77");
            ByCode([&] { Data->Post(); });
            EXPECT_TRUE(Errors.empty()) << Errors.front();
            EXPECT_EQ("5678", StoredCode(false));
            EXPECT_EQ("77", Data->FieldByName("Note")->AsString());
            Data->Edit();
            Data->FieldByName("Note")->SetAsString("n");
            Data->Post();
        }
    }
}

}  // namespace
