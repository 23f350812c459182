// A value the user is typing into a cell against whatever lays the grid out again, changes its columns, or
// walks or changes its data set meanwhile: the user's window and mouse, code that sets the grid's and its
// columns' properties, code that writes the record or its fields, and the library's own walks over the data
// set. The value is kept in its cell, or written (and the record posted where the data set is walked) as a
// move writes it; a value the field refuses is refused there and stays typed. It never goes into another
// field, and the record is never posted without it.
#include <functional>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/DBGridGxFindDlgs.h"
#include "dbgrid/tools/DBGridGxImpExp.h"
#include "platform/data/Fields.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/WinText.h"

namespace {

// What becomes of the typed value: kept in its editor, unwritten; written into its field (the record still
// being edited) with the editor still over it; written because its column leaves (hidden, removed, frozen,
// no longer editable) or the current cell leaves it; or written and the record posted, because the data set
// is walked.
enum TOutcome { okKept, okWritten, okWrittenAway, okPosted };

struct TPathCase {
    const char* Name;
    TOutcome Outcome;
    std::function<void()> Prepare;  // before the user types (may be empty)
    std::function<void()> Disturb;  // while the value is typed
};

struct TAmount {
    const char* Name;
    const char* Typed;  // null: the editor opened with F2
    const char* Shown;
    bool Refused;
    double Stored;  // in the end
};

// Records of (Code, Name, Amount, Note) shown by stored columns in that order; the user types Name, Tab, and
// the Amount.
class TypedValueTest : public DbGridWinTest {
public:
    void Raised(TObject*, const Exception& e) { Errors.push_back(e.Message()); }
    void Posted(TDataSet*) { ++Posts; }

protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Application->OnException = TExceptionEvent::Of<&TypedValueTest::Raised>(this);
        FormFontSize = Form->Font()->Size();
        ShowForm();
    }
    void TearDown() override {
        Application->OnException = nullptr;
        DbGridWinTest::TearDown();
    }
    // The form as it was, a new data set and a new grid with its columns as a form designs them.
    void Fresh() {
        delete Grid;
        Form->SetBounds(100, 100, 500, 400);
        Form->Font()->SetSize(FormFontSize);
        Source->SetDataSet(nullptr);
        Data = std::make_unique<TMemDataSet>(nullptr);
        Data->FieldDefs().Add("Code", ftString, 5);
        Data->FieldDefs().Add("Name", ftString, 10);
        Data->FieldDefs().Add("Amount", ftFloat);
        Data->FieldDefs().Add("Note", ftString, 10);
        Data->CreateDataSet();
        for (const char* code : {"A", "B"}) {
            Data->Append();
            Data->FieldByName("Code")->SetAsString(code);
            Data->FieldByName("Name")->SetAsString(String("n") + code);
            Data->FieldByName("Amount")->SetAsFloat(2.5);
            Data->FieldByName("Note")->SetAsString(String("t") + code);
            Data->Post();
        }
        Data->First();
        Data->AfterPost = TDataSetNotifyEvent::Of<&TypedValueTest::Posted>(this);
        Source->SetDataSet(Data.get());
        Grid = MakeGrid();
        Grid->Columns()->BeginUpdate();
        for (const char* name : {"Code", "Name", "Amount", "Note"})
            Grid->Columns()->Add()->SetFieldName(name);
        Grid->Columns()->EndUpdate();
        Grid->SetOptions(Grid->Options() | Bit(gxEditing));
        Posts = 0;
        Errors.clear();
    }
    TColumnGx* Column(const char* name) {
        for (Integer i = 0; i < Grid->Columns()->Count(); ++i)
            if (Grid->Columns()->ColumnAt(i)->FieldName() == name) return Grid->Columns()->ColumnAt(i);
        return nullptr;
    }
    // Keys and characters go where the system sends them: to the window that has the focus.
    void Press(Word key) { SendMessageW(GetFocus(), WM_KEYDOWN, key, 0); }
    void Chars(const String& text) {
        for (const char c : text) SendMessageW(GetFocus(), WM_CHAR, static_cast<Byte>(c), 0);
    }
    // The user types a name, tabs to the Amount and types there (or opens it); false when that went wrong.
    bool TypeRecord(const TAmount& amount) {
        Grid->GoToDataColumn(Column("Name")->Index());
        Chars("Xy");
        Press(VK_TAB);
        EXPECT_EQ(Column("Amount"), Grid->CurrentColumn());
        if (Grid->CurrentColumn() != Column("Amount")) return false;
        if (amount.Typed)
            Chars(amount.Typed);
        else
            Press(VK_F2);
        EXPECT_TRUE(Grid->IsEditorShown());
        return Grid->IsEditorShown() && Grid->GridEditor()->Text() == amount.Shown;
    }
    // The mouse as the system delivers it to the grid's window.
    void Mouse(UINT message, POINT p, WPARAM keys = 0) {
        SendMessageW(Grid->Handle(), message, keys, MAKELPARAM(p.x, p.y));
    }
    void Drag(POINT from, POINT to) {
        Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, POINT{(from.x + to.x) / 2, to.y}, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, to);
    }
    void DoubleClick(POINT p) {
        Mouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, p);
        Mouse(WM_LBUTTONDBLCLK, p, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, p);
    }
    // The title row's point on the right border of a column.
    POINT BorderOf(const char* name, Integer dx = 0) {
        const RECT title = Grid->CellRect(Grid->DataColToGridCol(Column(name)->Index()), 0);
        return POINT{title.right + dx, (title.top + title.bottom) / 2};
    }
    POINT TitleOf(const char* name) {
        const RECT title = Grid->CellRect(Grid->DataColToGridCol(Column(name)->Index()), 0);
        return POINT{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    }
    // The editor as the user sees it: shown over the Amount cell of the first record, with this text.
    void ExpectEditorOverTheAmount(const String& text) {
        ASSERT_EQ(Column("Amount"), Grid->CurrentColumn());
        ASSERT_EQ(Grid->FirstDataRow(), Grid->Row());
        ASSERT_TRUE(Grid->IsEditorShown());
        HWND editor = Grid->GridEditor()->Handle();
        wchar_t shown[64] = {};
        GetWindowTextW(editor, shown, 64);
        EXPECT_EQ(ToWin(text), std::wstring(shown));
        RECT window{}, cell = Grid->CellRect(Grid->Col(), Grid->Row());
        GetWindowRect(editor, &window);
        MapWindowPoints(nullptr, Grid->Handle(), reinterpret_cast<POINT*>(&window), 2);
        EXPECT_TRUE(window.left >= cell.left && window.right <= cell.right && window.top >= cell.top &&
                    window.bottom <= cell.bottom)
            << "the editor lies inside the Amount cell";
    }
    void ExpectStored(const String& name, double amount) {
        ASSERT_EQ(dsBrowse, Data->State());
        Data->First();
        EXPECT_EQ(name, Data->FieldByName("Name")->AsString());
        EXPECT_EQ(amount, Data->FieldByName("Amount")->AsFloat());
    }

    TCustomDBGridGx* Grid = nullptr;
    Integer FormFontSize = 0;
    std::vector<String> Errors;
    Integer Posts = 0;
};

TEST_F(TypedValueTest, ATypedValueOutlivesEveryLayoutColumnChangeAndWalk) {
    auto autoFit = [&] { Grid->SetAutoFitColWidths(true); };
    auto frozen = [&] { Grid->SetFrozenCols(1); };
    auto fitOnDoubleClick = [&] { Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxDblClickFitColWidth)); };
    auto defaultColumns = [&] { Grid->Columns()->Clear(); };
    auto footerSums = [&] {
        Grid->SetFooterRowCount(1);
        Column("Amount")->Footer()->SetValueType(fvtSum);
        Grid->SumList()->SetActive(true);
    };
    // The Amount as the user leaves it: typed over with a valid or a refused value (then mended to 3.5), or
    // opened with F2 and nothing typed.
    const TAmount amounts[] = {
        {"a valid value", "7", "7", false, 7},
        {"a refused value", "1.2.3", "1.2.3", true, 3.5},
        {"nothing typed", nullptr, "2.5", false, 2.5},
    };
    const TPathCase cases[] = {
        // the window and the mouse
        {"the grid resized with auto-fit widths", okKept, autoFit, [&] { Grid->SetBounds(0, 0, 360, 280); }},
        {"the form resized, the grid aligned to it, with auto-fit widths", okKept,
         [&] {
             autoFit();
             Grid->SetAlign(alClient);
         },
         [&] { Form->SetBounds(100, 100, 460, 380); }},
        {"the grid resized", okKept, nullptr, [&] { Grid->SetBounds(0, 0, 360, 280); }},
        {"a column border dragged", okWritten, nullptr, [&] { Drag(BorderOf("Code"), BorderOf("Code", 20)); }},
        {"a column border dragged with live sizing", okWritten,
         [&] { Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxLiveColSizing)); },
         [&] { Drag(BorderOf("Code"), BorderOf("Code", 20)); }},
        {"the frozen border dragged", okKept, frozen, [&] { Drag(BorderOf("Code", -1), BorderOf("Code", 20)); }},
        {"a double click on a column border", okPosted, fitOnDoubleClick, [&] { DoubleClick(BorderOf("Code")); }},
        {"a double click on the frozen border", okPosted,
         [&] {
             frozen();
             fitOnDoubleClick();
         },
         [&] { DoubleClick(BorderOf("Code", -1)); }},
        {"another column's title dragged before it", okWritten, nullptr,
         [&] { Drag(TitleOf("Note"), TitleOf("Code")); }},
        // the grid's properties
        {"auto-fit widths switched on", okKept, nullptr, autoFit},
        {"the minimum auto-fit width set", okKept, autoFit, [&] { Grid->SetMinAutoFitWidth(600); }},
        {"frozen columns set before it", okKept, nullptr, frozen},
        {"frozen columns set over it", okWrittenAway, nullptr, [&] { Grid->SetFrozenCols(3); }},
        {"a frozen column hidden, which freezes it", okWrittenAway, [&] { Grid->SetFrozenCols(2); },
         [&] { Column("Code")->SetVisible(false); }},
        {"the indicator switched off", okKept, nullptr,
         [&] { Grid->SetOptions(Grid->Options() & ~Bit(gxIndicator)); }},
        {"the titles switched off", okKept, nullptr, [&] { Grid->SetOptions(Grid->Options() & ~Bit(gxTitles)); }},
        {"the row lines switched off", okKept, nullptr,
         [&] { Grid->SetOptions(Grid->Options() & ~Bit(gxRowLines)); }},
        {"the editor made always shown", okKept, nullptr,
         [&] { Grid->SetOptions(Grid->Options() | Bit(gxAlwaysShowEditor)); }},
        {"editing switched off", okWrittenAway, nullptr,
         [&] { Grid->SetOptions(Grid->Options() & ~Bit(gxEditing)); }},
        {"rows snapped to whole text lines", okKept, nullptr,
         [&] { Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxSnapRowHeight)); }},
        {"the font enlarged", okKept, nullptr, [&] { Grid->Font()->SetSize(14); }},
        {"the title font enlarged", okKept, nullptr, [&] { Grid->TitleFont()->SetSize(14); }},
        {"the footer font enlarged", okKept, [&] { Grid->SetFooterRowCount(1); },
         [&] { Grid->FooterFont()->SetSize(14); }},
        {"footer rows added", okKept, nullptr, [&] { Grid->SetFooterRowCount(2); }},
        {"the row height set", okKept, nullptr, [&] { Grid->SetRowHeight(30); }},
        {"the row lines set", okKept, nullptr, [&] { Grid->SetRowLines(2); }},
        {"the title height set", okKept, nullptr, [&] { Grid->SetTitleHeight(12); }},
        {"the title lines set", okKept, nullptr, [&] { Grid->SetTitleLines(2); }},
        {"multi-level titles switched on", okKept, nullptr, [&] { Grid->SetUseMultiTitle(true); }},
        {"the title text margin set", okKept, [&] { Grid->SetUseMultiTitle(true); },
         [&] { Grid->SetTitleTextMargin(20); }},
        {"the flat look switched on", okKept, nullptr, [&] { Grid->SetFlat(true); }},
        {"the filter row shown", okKept, nullptr, [&] { Grid->STFilter()->SetVisible(true); }},
        {"the vertical scroll bar hidden", okKept, nullptr, [&] { Grid->VertScrollBar()->SetVisible(false); }},
        {"the horizontal scroll bar hidden", okKept, nullptr, [&] { Grid->HorzScrollBar()->SetVisible(false); }},
        {"title images given", okKept, nullptr, [&] { Grid->SetTitleImages(new TImageList(Form)); }},
        {"every title's alignment set", okKept, nullptr,
         [&] { Grid->ColumnDefValues()->Title()->SetAlignment(taCenter); }},
        {"the form's font enlarged", okKept, nullptr, [&] { Form->Font()->SetSize(14); }},
        {"the grid scaled", okKept, nullptr, [&] { Grid->ScaleBy(5, 4); }},
        {"the grid moved onto another parent", okKept, nullptr,
         [&] {
             auto* panel = new TPanel(Form);
             panel->SetParent(Form);
             panel->SetBounds(0, 0, 480, 360);
             Grid->SetParent(panel);
         }},
        // the columns
        {"its column's width set", okKept, nullptr, [&] { Column("Amount")->SetWidth(90); }},
        {"another column's width set", okKept, nullptr, [&] { Column("Code")->SetWidth(90); }},
        {"another column's width set with auto-fit widths", okKept, autoFit, [&] { Column("Code")->SetWidth(90); }},
        {"the first column hidden", okKept, nullptr, [&] { Column("Code")->SetVisible(false); }},
        {"a column after it hidden", okKept, nullptr, [&] { Column("Note")->SetVisible(false); }},
        {"a hidden column shown again", okKept, [&] { Column("Code")->SetVisible(false); },
         [&] { Column("Code")->SetVisible(true); }},
        {"its column hidden", okWrittenAway, nullptr, [&] { Column("Amount")->SetVisible(false); }},
        {"another column moved before it", okKept, nullptr, [&] { Column("Note")->SetIndex(0); }},
        {"a column added", okKept, nullptr, [&] { Grid->Columns()->Add()->SetFieldName("Code"); }},
        {"a column before it removed", okKept, nullptr, [&] { Grid->Columns()->Delete(0); }},
        {"its column removed", okWrittenAway, nullptr, [&] { Grid->Columns()->Delete(Column("Amount")->Index()); }},
        {"its column bound to another field", okWrittenAway, nullptr, [&] { Column("Amount")->SetFieldName("Note"); }},
        {"the columns changed in one update", okKept, nullptr,
         [&] {
             Grid->Columns()->BeginUpdate();
             Column("Code")->SetWidth(30);
             Column("Note")->SetWidth(30);
             Grid->Columns()->EndUpdate();
         }},
        {"a title caption changed", okKept, nullptr, [&] { Column("Code")->Title()->SetCaption("Kode"); }},
        {"a column's font enlarged", okKept, nullptr, [&] { Column("Code")->Font()->SetSize(14); }},
        // the data set and its fields
        {"another field of the record written", okKept, nullptr,
         [&] { Data->FieldByName("Note")->SetAsString("written"); }},
        {"the data set's controls disabled and enabled", okKept, nullptr,
         [&] {
             Data->DisableControls();
             Data->EnableControls();
         }},
        {"the data source disabled and enabled again", okWritten, nullptr,
         [&] {
             Source->SetEnabled(false);
             Source->SetEnabled(true);
         }},
        {"the data set taken from its source and given back", okWritten, nullptr,
         [&] {
             Source->SetDataSet(nullptr);
             Source->SetDataSet(Data.get());
         }},
        {"another field focused", okWrittenAway, nullptr, [&] { Data->FieldByName("Note")->FocusControl(); }},
        {"another field's display width changed", okKept, nullptr,
         [&] { Data->FieldByName("Note")->SetDisplayWidth(15); }},
        {"another field hidden under default columns", okKept, defaultColumns,
         [&] { Data->FieldByName("Code")->SetVisible(false); }},
        {"another field moved before it under default columns", okKept, defaultColumns,
         [&] { Data->FieldByName("Note")->SetIndex(0); }},
        // walks over the data set
        {"the data set walked by code with its controls disabled", okPosted, nullptr,
         [&] {
             Data->DisableControls();
             const TScopeExit enable{[&] { Data->EnableControls(); }};
             Data->Last();
             Data->First();
         }},
        {"the footer sums recalculated", okPosted, footerSums, [&] { Grid->SumList()->RecalculateAll(); }},
        {"a footer made a count", okPosted, footerSums, [&] { Column("Note")->Footer()->SetValueType(fvtCount); }},
        {"a column fitted to its data", okPosted, nullptr, [&] { Column("Name")->FitWidthToData(); }},
        {"the grid exported", okPosted, nullptr,
         [&] {
             TMemoryStream stream;
             ExportGridToStream<TDBGridGxExportAsText>(Grid, &stream, true);
         }},
        {"the grid copied", okPosted, nullptr, [&] { GridCopyToClipboard(Grid, true); }},
        {"a search that finds nothing", okPosted, nullptr,
         [&] {
             TAnsweringServices services;
             TServicesScope scope(services);
             ShowFindDialog(Grid, "none such", false);
             TDBGridGxFindDlg* dialog = FindDialogInstance();
             const TScopeExit close{[dialog] { dialog->Close(); }};
             EXPECT_FALSE(dialog->FindNext(false));
         }},
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const TAmount& amount : amounts) {
            SCOPED_TRACE(amount.Name);
                Fresh();
                if (c.Prepare) c.Prepare();
            Grid->SetFocus();
            Pump();
                if (!TypeRecord(amount)) continue;
                try {
                c.Disturb();
            } catch (const Exception& e) {
                Errors.push_back(e.Message());  // code that changes the grid hears a refusal itself
            }
            Pump();
                const bool typed = amount.Typed != nullptr;
            const bool written = c.Outcome != okKept && typed && !amount.Refused;
            EXPECT_EQ(amount.Refused && c.Outcome != okKept, !Errors.empty());
            EXPECT_EQ(c.Outcome == okPosted && !amount.Refused ? 1 : 0, Posts);
            EXPECT_EQ(typed && !written, Grid->DataLink()->Modified()) << "the typed value waits for its write";
            EXPECT_EQ(written ? amount.Stored : 2.5, Data->FieldByName("Amount")->AsFloat());
            EXPECT_EQ("Xy", Data->FieldByName("Name")->AsString());
            if (c.Outcome != okWrittenAway || amount.Refused) ExpectEditorOverTheAmount(amount.Shown);
            // Leaving the record posts it whole, or refuses the value again until it is mended.
            Errors.clear();
            Press(VK_DOWN);
            if (amount.Refused) {
                EXPECT_EQ(1u, Errors.size());
                EXPECT_EQ(0, Posts);
                ExpectEditorOverTheAmount(amount.Shown);
                Errors.clear();
                Grid->GridEditor()->SelectAll();
                Chars("3.5");
                Press(VK_DOWN);
            }
            EXPECT_TRUE(Errors.empty()) << Errors.front();
            EXPECT_EQ(1, Posts);
            ExpectStored("Xy", amount.Stored);
        }
    }
}

}  // namespace
