// The grid control over an in-memory data set: options, layout, keys, footers, cell kinds and values,
// the cell editor's styles, the filter row and the find dialog.
#include <utility>

#include "dbgrid/columns/GridStyleGx.h"
#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/DBGridGxFindDlgs.h"
#include "dbgrid/tools/DBGridGxImpExp.h"
#include "platform/data/Fields.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

namespace {

class GridTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Grid = MakeGrid();
        ShowForm();
    }
    TColumnGx* UseColumn(const char* name) {
        TColumnGx* column = Grid->Columns()->Add();
        column->SetFieldName(name);
        return column;
    }
    // Three records under an ID and a Value column with one footer row, the ID's footer a sum.
    std::pair<TColumnGx*, TColumnGx*> UseFooterColumns() {
        MakeData({{1, "a", 1.5}, {2, "b", 2.0}, {3, "c", Null}});
        Grid->Columns()->Clear();
        TColumnGx* ids = UseColumn("ID");
        TColumnGx* values = UseColumn("Value");
        Grid->SetFooterRowCount(1);
        ids->Footer()->SetValueType(fvtSum);
        return {ids, values};
    }

    TCustomDBGridGx* Grid = nullptr;
};

// The unit's images, cursors and marker font are made at a grid's first need, not at the unit's start.
TEST(GridUnit, ThePicturesAreThereAtFirstUse) {
    ASSERT_NE(GridIndicatorImages(), nullptr);
    EXPECT_EQ(GridIndicatorImages()->Count(), 7);
    ASSERT_NE(SortMarkerImages(), nullptr);
    EXPECT_EQ(SortMarkerImages()->Count(), 2);
    ASSERT_NE(SortMarkerFont(), nullptr);
    EXPECT_EQ(SortMarkerFont()->Name(), "Arial");
    EXPECT_EQ(SortMarkerFont()->Height(), 1 - SortMarkerImages()->Height());
    const HCURSOR column = ColumnSelectCursor(), right = RecordSelectCursor(false), left = RecordSelectCursor(true);
    for (HCURSOR cursor : {column, right, left})
        EXPECT_NE(cursor, nullptr);
    EXPECT_NE(column, right);
    EXPECT_NE(right, left);
}

// A picture set that fails halfway (its module has the sort marker and the cursors, not the indicator images)
// leaves nothing half made: the grid draws with stand-ins, empty image lists and the arrow cursor, each later
// need tries again, and once the pictures are there the whole set loads.
TEST_F(GridTest, APictureSetThatFailsHalfwayLeavesStandInsAndIsTriedAgain) {
    HMODULE partial = LoadLibraryW(L"dbgrid_partial_pictures.dll");
    ASSERT_NE(nullptr, partial);
    TScopeExit restore([partial] {
        SetGridPicturesModule(nullptr);
        FreeLibrary(partial);
    });
    ASSERT_NE(nullptr, FindResourceW(partial, L"LEFTCURGX", MAKEINTRESOURCEW(12) /* RT_GROUP_CURSOR */));
    ASSERT_EQ(nullptr, FindResourceW(partial, L"DBGARROWGX", MAKEINTRESOURCEW(2) /* RT_BITMAP */));
    SetGridPicturesModule(partial);
    const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    for (const char* need : {"first need", "next need"}) {
        SCOPED_TRACE(need);
        ASSERT_NE(nullptr, GridIndicatorImages());
        EXPECT_EQ(0, GridIndicatorImages()->Count());
        ASSERT_NE(nullptr, SortMarkerImages());
        EXPECT_EQ(0, SortMarkerImages()->Count());
        EXPECT_NE(nullptr, SortMarkerFont());
        EXPECT_EQ(arrow, ColumnSelectCursor());
        EXPECT_EQ(arrow, RecordSelectCursor(false));
    }
    Grid->Columns()->ColumnAt(0)->Title()->SetSortMarker(smDownGx);
    EXPECT_NO_THROW(TRenderedControl{Grid}) << "the indicator and the sort marker drawn without pictures";
    SetGridPicturesModule(nullptr);
    ASSERT_NE(nullptr, GridIndicatorImages());
    EXPECT_EQ(7, GridIndicatorImages()->Count());
    EXPECT_EQ(2, SortMarkerImages()->Count());
    EXPECT_NE(arrow, ColumnSelectCursor());
}

TEST_F(GridTest, RowSelectDropsTheEditingOptions) {
    Grid->SetOptions(Grid->Options() | Bit(gxRowSelect) | Bit(gxEditing) | Bit(gxAlwaysShowEditor));
    EXPECT_TRUE(Grid->HasOption(gxRowSelect));
    EXPECT_FALSE(Grid->HasOption(gxEditing));
    EXPECT_FALSE(Grid->HasOption(gxAlwaysShowEditor));
    EXPECT_FALSE(Grid->TCustomGrid::Options() & Bit(goEditing));
}

TEST_F(GridTest, GeneratedColumnsFollowTheFieldsAndYieldToStoredOnes) {
    ASSERT_EQ(3, Grid->Columns()->Count());
    EXPECT_EQ("Name", Grid->Columns()->ColumnAt(1)->FieldName());
    EXPECT_FALSE(Grid->Columns()->ColumnsKind());
    UseColumn("Value");
    Grid->LayoutChanged();
    ASSERT_EQ(1, Grid->Columns()->Count());
    EXPECT_EQ(Data->FieldByName("Value"), Grid->Columns()->ColumnAt(0)->BoundField());
}

// The field map's limit is named in its message (the count it holds, not a figure of another grid).
TEST_F(GridTest, MappingMoreFieldsThanTheLimitNamesTheLimit) {
    const size_t saved = TGridDataLinkGx::MaxMappedFields;
    TGridDataLinkGx::MaxMappedFields = 2;
    try {
        Grid->LayoutChanged();
        ADD_FAILURE() << "three fields were mapped";
    } catch (const Exception& error) {
        EXPECT_EQ("Grid requested to display more than 2 columns", error.Message());
    }
    TGridDataLinkGx::MaxMappedFields = saved;
    Grid->LayoutChanged();
    EXPECT_EQ(3, Grid->DataLink()->MappedCount());
}

TEST_F(GridTest, AutoFitSharesTheClientWidthAmongTheColumns) {
    Grid->Columns()->Clear();
    for (const char* name : {"ID", "Name", "Value"}) UseColumn(name)->SetWidth(100);
    Grid->SetBounds(0, 0, 300 + (Grid->Width() - Grid->ClientWidth()), 300);
    Grid->SetAutoFitColWidths(true);
    // 300 less the indicator (11), three column lines and one more pixel, shared by three.
    EXPECT_EQ(11, Grid->ColWidths(0));
    for (Integer i = 0; i < 3; ++i) EXPECT_EQ(95, Grid->Columns()->ColumnAt(i)->Width()) << i;
}

// Widths are scaled once, by running sums, so rounding errors do not add up.
TEST_F(GridTest, ScalingTakesTheWidthsFromTheirScaledRunningSums) {
    Grid->Columns()->Clear();
    for (const char* name : {"ID", "Name", "Value"}) UseColumn(name)->SetWidth(11);
    Grid->ScaleBy(1, 2);
    const Integer expected[] = {6, 5, 6};  // running sums 11, 22, 33 scale to 6, 11, 17
    for (Integer i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], Grid->Columns()->ColumnAt(i)->Width());
        EXPECT_EQ(expected[i], Grid->ColWidths(Grid->DataColToGridCol(i)));
    }
}

TEST_F(GridTest, TheSelectedRecordsAreFoundOnTheirOwnRows) {
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Data->Next();
    Grid->SelectedRows()->MarkCurrentRow(true);
    Data->First();
    const TGridRect rect = Grid->SelectedRows()->MarkedGridRect();
    EXPECT_EQ(Grid->FirstDataRow() + 1, rect.Top);
    EXPECT_EQ(Grid->FirstDataRow() + 1, rect.Bottom);
}

TEST_F(GridTest, DownOnTheLastRecordAppendsOnlyAnEditableGridAndUpCancelsIt) {
    Grid->SetFocus();
    Data->Last();
    Grid->SetOptions(Grid->Options() & ~Bit(gxEditing));
    Key(Grid, VK_DOWN);
    EXPECT_EQ(dsBrowse, Data->State());
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Key(Grid, VK_DOWN);
    EXPECT_EQ(dsInsert, Data->State());
    Key(Grid, VK_DOWN);
    EXPECT_EQ(dsInsert, Data->State());
    Key(Grid, VK_UP);
    EXPECT_EQ(dsBrowse, Data->State());
    EXPECT_EQ(3, Data->RecordCount());
}

TEST_F(GridTest, EachColumnGetsItsOwnInputMethodOrTheGridsAndLeavingRestoresTheScreens) {
    if (!Services().SystemFacts().FarEast) GTEST_SKIP() << "single-byte system";
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    TColumnGx* name = Grid->Columns()->ColumnAt(1);
    name->SetImeMode(imOpen);
    name->SetImeName("Pinyin");
    Grid->SetFocus();
    struct {
        Word key;
        TImeMode mode;
        const char* ime;
    } steps[] = {{VK_RIGHT, imOpen, "Pinyin"}, {VK_RIGHT, imDontCare, ""}, {VK_LEFT, imOpen, "Pinyin"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        Key(Grid, step.key);
        EXPECT_EQ(step.mode, Grid->ImeMode());
        EXPECT_EQ(step.ime, Grid->ImeName());
    }
    // Composing a character opens the editor with the column's input method.
    Grid->Perform(WM_IME_STARTCOMPOSITION, 0, 0);
    ASSERT_TRUE(Grid->IsEditorShown());
    EXPECT_EQ(imOpen, Grid->InplaceEditor()->ImeMode());
    TCustomDBGridGx* other = MakeGrid();
    other->SetBounds(0, 300, 100, 100);
    other->SetFocus();
    for (TWinControl* control : {static_cast<TWinControl*>(Grid), static_cast<TWinControl*>(Grid->InplaceEditor())}) {
        EXPECT_EQ(imDontCare, control->ImeMode());
        EXPECT_EQ(Screen->DefaultIme(), control->ImeName());
    }
}

TEST_F(GridTest, CountAndSumFootersShowTheirAggregates) {
    const auto [ids, values] = UseFooterColumns();
    values->Footer()->SetValueType(fvtCount);
    Grid->SumList()->SetActive(true);
    EXPECT_EQ("6", Grid->FooterCellText(0, ids));
    EXPECT_EQ("3", Grid->FooterCellText(0, values));
    // A footer naming a field the data set lacks shows nothing (and so paints without raising).
    values->Footer()->SetValueType(fvtFieldValue);
    values->Footer()->SetFieldName("Missing");
    EXPECT_EQ("", Grid->FooterCellText(0, values));
}

// A sum footer naming a field the data set lacks shows nothing. Activating the sum list, typing a value into a
// cell and posting it, painting the footers and exporting them never raise for it, and the footer over the
// edited field follows the edit.
TEST_F(GridTest, ASumFooterOverAMissingFieldShowsNothingAndNeverStopsAnEdit) {
    const auto [ids, values] = UseFooterColumns();
    ids->Footer()->SetFieldName("Missing");
    values->Footer()->SetValueType(fvtSum);
    ASSERT_NO_THROW(Grid->SumList()->SetActive(true));
    EXPECT_EQ("", Grid->FooterCellText(0, ids));
    EXPECT_EQ("3.5", Grid->FooterCellText(0, values));
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Grid->SetFocus();
    Data->First();
    Grid->GoToDataColumn(1);
    Grid->ShowEditor();
    TDBGridInplaceEdit* editor = Grid->GridEditor();
    ASSERT_NE(nullptr, editor);
    editor->SelectAll();
    ASSERT_NO_THROW({
        Type(editor, "4");
        Key(editor, VK_RETURN);
        Type(editor, "\r");
        Data->CheckBrowseMode();
    });
    EXPECT_EQ(4.0, Data->FieldByName("Value")->AsFloat());
    EXPECT_EQ("", Grid->FooterCellText(0, ids));
    EXPECT_EQ("6", Grid->FooterCellText(0, values));
    EXPECT_NO_THROW(TRenderedControl{Grid});
    TMemoryStream stream;
    ExportGridToStream<TDBGridGxExportAsText>(Grid, &stream, true);
    const std::string text(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    EXPECT_EQ("\t6", text.substr(text.rfind("\r\n") + 2)) << "the exported footer row";
}

TEST_F(GridTest, CellKindsFollowTheFieldAndTheColumnsLists) {
    TMemDataSet set(nullptr);
    set.FieldDefs().Add("Flag", ftBoolean);
    set.FieldDefs().Add("Code", ftString, 5);
    set.CreateDataSet();
    Source->SetDataSet(&set);
    TColumnGx* flag = UseColumn("Flag");
    TColumnGx* code = UseColumn("Code");
    EXPECT_EQ(cckCheckBox, flag->CellKind());
    flag->SetCheckboxes(false);
    EXPECT_EQ(cckText, flag->CellKind());
    code->PickList()->SetText("Yes\r\nNo");
    EXPECT_EQ(cckPickList, code->CellKind());
    code->KeyList()->SetText("Y\r\nN");
    EXPECT_EQ(cckKeyPickList, code->CellKind());
    set.Append();
    set.FieldByName("Code")->SetAsString("N");
    EXPECT_EQ("No", code->CellDisplayText());
    Grid->SetDataSource(nullptr);
    Source->SetDataSet(nullptr);
}

TEST_F(GridTest, StepValueCountsFromNullAndByTheIncrement) {
    TColumnGx* value = UseColumn("Value");
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Data->Last();  // Value is null
    value->StepValue(1);
    EXPECT_EQ(0.0, Data->FieldByName("Value")->AsFloat());
    value->StepValue(1);
    EXPECT_EQ(1.0, Data->FieldByName("Value")->AsFloat());
    value->SetIncrement(0.5);
    value->StepValue(value->Increment());
    EXPECT_EQ(1.5, Data->FieldByName("Value")->AsFloat());
    Grid->SetReadOnly(true);
    value->StepValue(1);
    EXPECT_EQ(1.5, Data->FieldByName("Value")->AsFloat());
}

// Lists step forward for any positive step (the up-down halves pass the Increment) and back for a
// negative one, wrapping at both ends.
TEST_F(GridTest, ListValuesStepInTheDirectionOfTheStepsSign) {
    TColumnGx* name = UseColumn("Name");
    name->PickList()->SetText("Apple\r\nApricot\r\nBanana");
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    const struct {
        Extended Step;
        const char* Name;
    } steps[] = {{2, "Apricot"}, {2, "Banana"}, {0.5, "Apple"}, {-2, "Banana"}, {-1, "Apricot"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        name->StepValue(step.Step);
        EXPECT_EQ(step.Name, Data->FieldByName("Name")->AsString());
    }
}

TEST_F(GridTest, TheEditorLimitsStringsToTheFieldSize) {
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Grid->SetFocus();
    Grid->GoToDataColumn(1);
    Grid->ShowEditor();
    ASSERT_NE(nullptr, Grid->GridEditor());
    EXPECT_EQ("Apple", Grid->GridEditor()->Text());
    EXPECT_EQ(20, Grid->GridEditor()->MaxLength());
    Grid->GoToDataColumn(0);
    Grid->ShowEditor();
    EXPECT_EQ(0, Grid->GridEditor()->MaxLength());
}

// A lookup field ID -> Codes.Code, showing Codes.Text.
class LookupGridTest : public GridTest {
protected:
    void SetUp() override {
        MakeCodeList(Codes);
        DbGridWinTest::SetUp();
        Source->SetDataSet(nullptr);
        Data = std::make_unique<TMemDataSet>(nullptr);
        for (const char* name : {"ID", "Name"}) {
            TField* field = name == String("ID") ? static_cast<TField*>(new TIntegerField(Data.get()))
                                                 : static_cast<TField*>(new TStringField(Data.get()));
            field->SetFieldName(name);
            field->SetDataSet(Data.get());
        }
        auto* lookup = new TStringField(Data.get());
        lookup->SetFieldName("CodeText");
        lookup->SetFieldKind(fkLookup);
        lookup->SetLookupDataSet(&Codes);
        lookup->SetKeyFields("ID");
        lookup->SetLookupKeyFields("Code");
        lookup->SetLookupResultField("Text");
        lookup->SetDataSet(Data.get());
        Data->CreateDataSet();
        Data->Append();
        Data->FieldByName("ID")->SetAsInteger(2);
        Data->Post();
        Source->SetDataSet(Data.get());
        Grid = MakeGrid();
        ShowForm();
    }
    void TearDown() override {
        GridTest::TearDown();
        Codes.Close();
    }
    TMemDataSet Codes{nullptr};
};

TEST_F(LookupGridTest, ALookupCellDropsTheListOnlyWhenItsKeyCanChange) {
    TColumnGx* column = UseColumn("CodeText");
    EXPECT_EQ("code2", column->CellDisplayText());
    EXPECT_EQ(esDataListGx, TDBGridInplaceEdit::EditStyleForColumn(Grid, column));
    Data->FieldByName("ID")->SetReadOnly(true);
    EXPECT_EQ(esSimpleGx, TDBGridInplaceEdit::EditStyleForColumn(Grid, column));
}

TEST_F(LookupGridTest, TypingInALookupCellSearchesTheListAndKeepsItsKey) {
    UseColumn("CodeText");
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Grid->SetFocus();
    Grid->ShowEditor();
    auto* editor = Grid->GridEditor();
    ASSERT_NE(nullptr, editor);
    ASSERT_EQ(esDataListGx, editor->EditStyle());
    editor->SelectAll();
    Type(editor, "code3");
    EXPECT_EQ("code3", editor->Text());
    EXPECT_EQ(3, Grid->EditorKeyValue().AsInteger());
    Type(editor, "x");  // continues no value: ignored without OnNotInList
    EXPECT_EQ("code3", editor->Text());
    Key(editor, VK_RETURN);
    Data->CheckBrowseMode();
    EXPECT_EQ(3, Data->FieldByName("ID")->AsInteger());
}

// A key the grid copies from the record above (Ctrl+', the editor hidden) is no typed text: the editor then
// opens on the copied value, and the post that follows keeps it, whether the editor was loaded on the record
// before or not.
TEST_F(LookupGridTest, ALookupKeyCopiedFromAboveIsWhatThePostKeeps) {
    UseColumn("CodeText");
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Data->Append();
    Data->FieldByName("ID")->SetAsInteger(3);
    Data->Post();
    Word key = 0;
    TShiftState shift = 0;
    ShortCutToKey(GridShortcuts().CopyFromAbove, key, shift);
    for (const bool editorLoadedBefore : {false, true}) {
        SCOPED_TRACE(editorLoadedBefore ? "the editor loaded on the record before" : "the editor never loaded");
        Data->Last();
        Grid->SetFocus();
        if (editorLoadedBefore) {
            UserKey(VK_F2);
            UserKey(VK_ESCAPE);
        }
        ASSERT_FALSE(Grid->IsEditorShown());
        UserKey(key, shift);
        EXPECT_EQ(2, Data->FieldByName("ID")->AsInteger());
        ASSERT_TRUE(Grid->IsEditorShown());
        EXPECT_EQ("code2", Grid->GridEditor()->Text());
        Data->Post();
        EXPECT_EQ(2, Data->FieldByName("ID")->AsInteger());
        Data->Edit();
        Data->FieldByName("ID")->SetAsInteger(3);
        Data->Post();
    }
}

// A data list as wide as its columns; a size the user gives it stays with the column.
TEST_F(LookupGridTest, TheDataListFitsItsColumnsAndKeepsTheSizeTheUserGaveIt) {
    TColumnGx* column = UseColumn("CodeText");
    column->SetDropDownWidth(-1);
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Grid->SetFocus();
    Grid->ShowEditor();
    TDBGridInplaceEdit* editor = Grid->GridEditor();
    ASSERT_NE(nullptr, editor);
    editor->OpenList();
    TPopupDataGridGx* list = editor->DataList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(std::max(list->ColumnsWidthSum(), editor->Width()), list->ClientWidth());
    EXPECT_EQ(3, list->RowCount()) << "three records, fewer than the seven rows asked for";
    list->SetRowCount(2);
    list->SetBounds(list->Left(), list->Top(), 250, list->Height());
    list->SetSizeGripResized(true);
    editor->CloseList(false);
    EXPECT_EQ(2u, column->DropDownRows());
    EXPECT_EQ(250, column->DropDownWidth());
}

// A lookup column filters by the key of the typed text; a text the list does not hold names no record.
TEST_F(LookupGridTest, ALookupFilterTakesTheKeyOfItsText) {
    TSTColumnFilterGx* filter = UseColumn("CodeText")->STFilter();
    auto keys = [&] {
        const Variant keys = filter->FirstOperand();
        if (VarIsNull(keys)) return String("null");
        if (VarIsArray(keys)) return "array of " + IntToStr(VarArrayHighBound(keys, 1) + 1);
        return VarToStr(keys);
    };
    struct TCase {
        const char* Text;
        TSTFilterOperatorGx Operator;
        const char* Keys;
    } const cases[] = {
        {"code2", fopIn, "2"},
        {"nothing", fopIn, "array of 0"},
        {"", fopNone, "null"},
        {"=Null", fopNull, "null"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        filter->ClearFilter();
        filter->AcceptText(c.Text);
        EXPECT_EQ(c.Operator, filter->ParsedExpression().Operator1);
        EXPECT_EQ(c.Keys, keys());
    }
}

TEST_F(GridTest, TheFilterRowAppliesTheTypedConditionOnEnter) {
    Integer applied = 0;
    struct TCounter {
        Integer* Count;
        void Apply(TObject*) { ++*Count; }
    } counter{&applied};
    Grid->OnApplyFilter = TNotifyEvent::Of<&TCounter::Apply>(&counter);
    Grid->STFilter()->SetVisible(true);
    Grid->SetFocus();
    Grid->OpenFilterEditor(1);
    TInplaceFilterEditGx* editor = Grid->FilterEditor();
    ASSERT_NE(nullptr, editor);
    ASSERT_TRUE(editor->Visible());
    Type(editor, "=Null");
    Type(editor, "\r");
    EXPECT_EQ(1, applied);
    TSTColumnFilterGx* filter = Grid->Columns()->ColumnAt(1)->STFilter();
    EXPECT_EQ("=Null", filter->FilterText());
    EXPECT_EQ(fopNull, filter->ParsedExpression().Operator1);
}

TEST_F(GridTest, TheFindDialogStepsFromMatchToMatch) {
    MakeData({{1, "alpha", 1.0}, {2, "beta", 2.0}, {3, "alphabet", 3.0}});
    TAnsweringServices services;
    TServicesScope scope(services);
    Grid->GoToDataColumn(1);
    ShowFindDialog(Grid, "alpha", false);
    TDBGridGxFindDlg* dialog = FindDialogInstance();
    ASSERT_NE(nullptr, dialog);
    dialog->cbFindIn->SetItemIndex(dialog->cbFindIn->Items()->Count() - 1);  // <All>
    ASSERT_TRUE(dialog->FindNext(false));
    EXPECT_EQ(1, Data->FieldByName("ID")->AsInteger());
    ASSERT_TRUE(dialog->FindNext(false));
    EXPECT_EQ(3, Data->FieldByName("ID")->AsInteger());
    EXPECT_FALSE(dialog->FindNext(false));
    ASSERT_EQ(1u, services.Boxes.size());
    EXPECT_EQ("String \"alpha\" not found.", services.Boxes[0].Text);
    dialog->Close();
}

// Direction, Ctrl, the match type and the display format each change where the search lands.
TEST_F(GridTest, TheFindDialogsSettingsSteerTheSearch) {
    MakeData({{1, "alpha", 1.0}, {2, "beta", 2.0}, {3, "alphabet", 3.0}, {4, "gamma", 2.5}});
    TAnsweringServices services;
    TServicesScope scope(services);
    static_cast<TFloatField*>(Data->FieldByName("Value"))->SetCurrency(true);  // displayed as money
    struct TCase {
        const char* Name;
        const char* Text;
        Integer StartId;
        const char* Direction;
        const char* Match;
        bool UseFormat;
        bool Ctrl;
        Integer Column;   // -1: <All>
        Integer FoundId;  // 0: not found
    } const cases[] = {
        {"up from the current record", "alpha", 3, "Up", "From any part of field", true, false, 1, 3},
        {"Ctrl turns Down into up", "alpha", 2, "Down", "From any part of field", true, true, 1, 1},
        {"down from the current record", "alpha", 2, "Down", "From any part of field", true, false, 1, 3},
        {"whole field", "alpha", 2, "Down", "Whole field", true, false, 1, 0},
        {"beginning of the field", "bet", 1, "All", "From beging of field", true, false, 1, 2},
        {"the display text", "2.5", 1, "All", "Whole field", true, false, -1, 0},
        {"the plain field text", "2.5", 1, "All", "Whole field", false, false, -1, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Data->Locate("ID", c.StartId);
        Grid->GoToDataColumn(1);
        ShowFindDialog(Grid, c.Text, false);
        TDBGridGxFindDlg* dialog = FindDialogInstance();
        dialog->cbMatchinType->SetText(c.Match);
        dialog->cbUseFormat->SetChecked(c.UseFormat);
        dialog->cbFindDirection->SetText(c.Direction);
        dialog->cbFindIn->SetItemIndex(c.Column < 0 ? dialog->cbFindIn->Items()->Count() - 1 : c.Column);
        services.Boxes.clear();
        EXPECT_EQ(c.FoundId != 0, dialog->FindNext(c.Ctrl));
        if (c.FoundId) {
            EXPECT_EQ(c.FoundId, Data->FieldByName("ID")->AsInteger());
        }
        EXPECT_EQ(c.FoundId == 0, services.Boxes.size() == 1);
        dialog->Close();
    }
}

}  // namespace
