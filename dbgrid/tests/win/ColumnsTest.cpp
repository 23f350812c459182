// The column model: values falling back to the grid, widths, sort markers, footers and their aggregates,
// column selection by Shift, and the special row's cells.
#include <map>

#include "dbgrid/columns/ColumnInterceptorsGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/FormStorageInterceptor.h"
#include "dbgrid/tools/SpecRowGx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormResources.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Services.h"

namespace {

class ColumnsTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Grid = MakeGrid();
        for (const char* name : {"ID", "Name", "Value"}) Grid->Columns()->Add()->SetFieldName(name);
        ShowForm();
    }
    TColumnGx* Column(Integer index) { return Grid->Columns()->ColumnAt(index); }

    TCustomDBGridGx* Grid = nullptr;
};

TEST_F(ColumnsTest, AnUnassignedColourFollowsTheGridAnAssignedOneStays) {
    EXPECT_EQ(Grid->Color(), Column(0)->Color());
    Column(0)->SetColor(Grid->Color());
    EXPECT_TRUE(Column(0)->Assigned(cvColor));
    Grid->SetColor(clYellow);
    EXPECT_EQ(clWindow, Column(0)->Color());
    EXPECT_EQ(clYellow, Column(1)->Color());
}

TEST_F(ColumnsTest, WidthsStayWithinTheColumnsBounds) {
    Column(0)->SetMaxWidth(50);
    Column(0)->SetWidth(80);
    EXPECT_EQ(50, Column(0)->Width());
    const Integer before = Column(1)->Width();
    Column(1)->SetWidth(-1);
    EXPECT_EQ(before, Column(1)->Width());
}

TEST_F(ColumnsTest, MultiSortMarkersKeepTheirIndexesInOrder) {
    Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxMultiSortMarking));
    for (Integer i = 0; i < 3; ++i) Column(i)->Title()->SetSortMarker(smDownGx);
    EXPECT_EQ(1, Column(0)->Title()->SortIndex());
    EXPECT_EQ(2, Column(1)->Title()->SortIndex());
    EXPECT_EQ(3, Column(2)->Title()->SortIndex());
    Column(1)->Title()->SetSortMarker(smNoneGx);
    EXPECT_EQ(2, Column(2)->Title()->SortIndex());
    Column(2)->Title()->SetSortIndex(1);
    EXPECT_EQ(1, Column(2)->Title()->SortIndex());
    EXPECT_EQ(2, Column(0)->Title()->SortIndex());
}

TEST_F(ColumnsTest, ASingleSortMarkerMovesFromColumnToColumn) {
    Column(0)->Title()->SetSortMarker(smDownGx);
    Column(1)->Title()->SetSortMarker(smUpGx);
    EXPECT_EQ(smNoneGx, Column(0)->Title()->SortMarker());
    Column(1)->Title()->ToggleSortMarker(true);
    EXPECT_EQ(smNoneGx, Column(1)->Title()->SortMarker());
}

TEST_F(ColumnsTest, AFooterRegistersItsAggregateOnlyWhileItSums) {
    Grid->SetFooterRowCount(1);
    TColumnFooterGx* footer = Column(2)->Footer();
    const Integer before = Grid->SumList()->SumCollection()->Count();
    footer->SetValueType(fvtSum);
    EXPECT_EQ(before + 1, Grid->SumList()->SumCollection()->Count());
    footer->SetValueType(fvtStaticText);
    EXPECT_EQ(before, Grid->SumList()->SumCollection()->Count());
    footer->SetValueType(fvtSum);
    Grid->SumList()->SetActive(true);
    EXPECT_EQ("4", Grid->FooterCellText(0, Column(2)));
}

TEST_F(ColumnsTest, ShiftExtendsTheColumnSelectionFromItsAnchor) {
    for (const char* name : {"ID", "Name", "Value"}) Grid->Columns()->Add()->SetFieldName(name);
    TDBGridGxSelectionCols* selected = Grid->Selection()->Columns();
    Grid->Selection()->ChangeKind(gxsColumns);
    selected->SelectColumn(Column(2), false);
    auto indexes = [&] {
        std::vector<Integer> result;
        for (Integer i = 0; i < selected->Count(); ++i) result.push_back(selected->ColumnAt(i)->Index());
        std::sort(result.begin(), result.end());
        return result;
    };
    selected->ExtendByShift(Column(5));
    EXPECT_EQ((std::vector<Integer>{2, 3, 4, 5}), indexes());
    selected->ExtendByShift(Column(3));
    EXPECT_EQ((std::vector<Integer>{2, 3}), indexes());
    selected->ExtendByShift(Column(0));
    EXPECT_EQ((std::vector<Integer>{0, 1, 2}), indexes());
}

// WordWrap follows the field until assigned; writing its fallback leaves it unassigned.
TEST_F(ColumnsTest, WritingAFallbackValueLeavesItUnassigned) {
    Column(0)->SetWordWrap(false);  // an integer field does not wrap anyway
    EXPECT_FALSE(Column(0)->Assigned(cvWordWrap));
    Column(1)->SetWordWrap(false);  // a string field in a grid wraps
    EXPECT_TRUE(Column(1)->Assigned(cvWordWrap));
    EXPECT_FALSE(Column(1)->WordWrap());
}

// The sort marker takes 16 pixels; with several sort columns the index number too; a narrow title keeps
// the number only, a narrower one nothing.
TEST_F(ColumnsTest, SortMarkersTakeTheRoomTheTitleHas) {
    TColumnTitleGx* title = Column(0)->Title();
    title->SetSortMarker(smDownGx);
    const struct { Integer Width, Marker; } cases[] = {{20, 16}, {10, 2}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        Column(0)->SetWidth(c.Width);
        EXPECT_EQ(c.Marker, title->SortMarkerWidth());
    }
    title->SetSortMarker(smNoneGx);
    Column(0)->SetWidth(100);
    EXPECT_EQ(0, title->SortMarkerWidth());
}

// Footer row i shows Footers[i] when the column has one, its Footer otherwise.
TEST_F(ColumnsTest, FooterRowsWithoutTheirOwnFooterShowTheColumnsFooter) {
    Grid->SetFooterRowCount(3);
    TColumnFooterGx* own = static_cast<TColumnFooterGx*>(Column(1)->Footers()->Add());
    EXPECT_EQ(own, Column(1)->FooterForRow(0));
    EXPECT_EQ(Column(1)->Footer(), Column(1)->FooterForRow(1));
    EXPECT_EQ(Column(1)->Footer(), Column(1)->FooterForRow(2));
}

// A rectangle spanned onto its own anchor is no selection; the repainted area of a change is only the
// part of the two boxes that lies in one of them.
TEST_F(ColumnsTest, ARectangleOnItsOwnAnchorIsNoSelection) {
    TDBGridGxSelectionRect* rect = Grid->Selection()->Rect();
    const TBookmark first = Data->Bookmark();
    rect->SpanTo(1, first, false);
    EXPECT_EQ(gxsNone, Grid->Selection()->Kind());
    Data->Next();
    rect->SpanTo(2, Data->Bookmark(), true);
    EXPECT_EQ(gxsRectangle, Grid->Selection()->Kind());
    rect->SpanTo(1, first, true);
    EXPECT_EQ(gxsNone, Grid->Selection()->Kind());
    const auto parts = SplitRectDifference(RECT{0, 0, 10, 10}, RECT{0, 0, 10, 20});
    Integer area = 0;
    for (const RECT& part : parts)
        area += (part.right - part.left) * (part.bottom - part.top);
    EXPECT_EQ(100, area) << "only the added half";
    const auto apart = SplitRectDifference(RECT{0, 0, 5, 5}, RECT{10, 10, 12, 12});
    EXPECT_EQ(5, apart[0].right);
    EXPECT_EQ(12, apart[1].bottom);
}

TEST_F(ColumnsTest, AnExternalScrollBarServesOneGridOnly) {
    auto* bar = new TScrollBar(Form);
    bar->SetName("Bar1");
    bar->SetParent(Form);
    Grid->VertScrollBar()->SetExtScrollBar(bar);
    TCustomDBGridGx* other = MakeGrid();
    try {
        other->VertScrollBar()->SetExtScrollBar(bar);
        ADD_FAILURE() << "the bar was taken twice";
    } catch (const Exception& error) {
        EXPECT_EQ("Possible Bar1 already attached to the other control.", error.Message());
    }
    Grid->VertScrollBar()->SetVisible(false);
    EXPECT_EQ(sbNeverShowGx, Grid->VertScrollBar()->VisibleMode());
    Grid->VertScrollBar()->SetExtScrollBar(nullptr);
}

TEST_F(ColumnsTest, AGridWhoseStyleGoesOnWithTheDefaultStyle) {
    EXPECT_EQ(DefaultGridStyle(), Grid->Style());
    auto* style = new TDBGridGxStyle();
    Grid->SetStyle(style);
    EXPECT_EQ(style, Grid->Style());
    delete style;
    EXPECT_EQ(DefaultGridStyle(), Grid->Style());
}

// A stored column order is taken by field name; a name without a column is skipped.
TEST_F(ColumnsTest, TheStoredColumnOrderMovesColumnsByName) {
    TColumnsGxPropertyInterceptor interceptor(Grid->Columns());
    EXPECT_EQ("\"ID\",\"Name\",\"Value\"", interceptor.ColumnsIndex());
    interceptor.SetColumnsIndex("\"value\",\"Missing\",\"ID\"");
    EXPECT_EQ("Value", Column(0)->FieldName());
    EXPECT_EQ("ID", Column(2)->FieldName());
    EXPECT_EQ("Name", Column(1)->FieldName());
}

// A check-box column maps field texts through its key list: either name of the first entry reads checked,
// of the second unchecked, anything else grayed; checking writes the first name of the first entry.
TEST_F(ColumnsTest, ACheckBoxColumnMapsTextsThroughItsKeyList) {
    TColumnGx* name = Column(1);
    name->SetCheckboxes(true);
    name->KeyList()->SetText("Yes;Y\r\nNo;N");
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    const struct {
        const char* Text;
        TCheckBoxState State;
    } cases[] = {{"yes", cbChecked}, {"Y", cbChecked}, {"n", cbUnchecked}, {"maybe", cbGrayed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Data->Edit();
        Data->FieldByName("Name")->SetAsString(c.Text);
        EXPECT_EQ(c.State, name->CheckBoxValueState());
    }
    name->SetCheckBoxValueState(cbChecked);
    EXPECT_EQ("Yes", Data->FieldByName("Name")->AsString());
    Data->Cancel();
}

// Ctrl+' copies the value of the record above into the current one; the first record has none above.
TEST_F(ColumnsTest, CopyingFromAboveTakesTheValueOfTheRecordBefore) {
    Grid->SetOptions(Grid->Options() | Bit(gxEditing));
    Grid->SetFocus();
    Grid->GoToDataColumn(1);
    Grid->CopyValueFromAbove();
    EXPECT_EQ(dsBrowse, Data->State()) << "nothing above the first record";
    Data->Last();
    Grid->CopyValueFromAbove();
    EXPECT_EQ("Apricot", Data->FieldByName("Name")->AsString());
    Data->Cancel();
    Grid->SetReadOnly(true);
    Grid->CopyValueFromAbove();
    EXPECT_EQ("", Data->FieldByName("Name")->AsString()) << "a read-only grid copies nothing";
}

// A stored placement is scaled from its resolution to the screen's; a maximised form keeps its state and
// takes the rectangle as the place it returns to; a centred form whose position was stored stays there.
TEST_F(ColumnsTest, AStoredFormPlacementIsScaledAndKeepsTheWindowState) {
    const Integer screen = Screen->PixelsPerInch();
    auto* form = new TForm(Form);
    form->SetPosition(poScreenCenter);
    form->Show();
    TFormStoragePropertyInterceptor stored(form);
    stored.SetPixelsPerInch(screen / 2);
    stored.SetLeft(50);
    stored.SetTop(40);
    stored.SetWidth(200);
    stored.SetHeight(100);
    stored.SetWindowState(wsMaximized);
    stored.ApplyReadValues();
    EXPECT_EQ(wsMaximized, form->WindowState());
    const RECT normal = NormalFormPlacement(form);
    EXPECT_EQ(100, normal.left);
    EXPECT_EQ(80, normal.top);
    EXPECT_EQ(500, normal.right);
    EXPECT_EQ(280, normal.bottom);
    EXPECT_EQ(poDesigned, form->Position());
    form->SetWindowState(wsNormal);
    form->SetPosition(poScreenCenter);
    TFormStoragePropertyInterceptor sizeOnly(form);
    sizeOnly.SetWidth(300);
    sizeOnly.ApplyReadValues();
    EXPECT_EQ(poScreenCenter, form->Position()) << "no stored position: still centred";
    EXPECT_EQ(300, form->Width());
}

TEST_F(ColumnsTest, SpecialRowCellsMayHoldSeparatorsInQuotes) {
    EXPECT_EQ((std::vector<String>{"a", "b;c", "say \"x\""}), ParseSpecRowCells("a;\"b;c\";\"say \"\"x\"\"\";"));
    const std::vector<String> cells{"", "b;c", "say \"x\"", "tab\there", "plain"};
    EXPECT_EQ(cells, ParseSpecRowCells(JoinSpecRowCells(cells)));
}

TEST_F(ColumnsTest, FlatButtonsAreOddAndNeverWiderThanTheScrollBar) {
    const Integer width = FlatButtonWidth();
    EXPECT_EQ(1, width % 2);
    EXPECT_LE(width, GetSystemMetrics(SM_CXVSCROLL));
    FlushButtonBitmaps();
    HDC dc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int i = 0; i < 2; ++i) PaintEditButtonFace(memory, RECT{0, 0, 16, 20}, clBtnFace, 0, true, false, true, 0, bfDropDownGx);
    PaintEditButtonFace(memory, RECT{0, 0, 16, 20}, clBtnFace, 0, true, false, true, 0, bfEllipsisGx);
    EXPECT_EQ(2, CachedButtonFaceCount());
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, dc);
}

// Faces of sizes that came and went leave the cache: it never holds more than 64.
TEST_F(ColumnsTest, TheFaceCacheIsBounded) {
    FlushButtonBitmaps();
    HDC dc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(dc);
    for (Integer width = 1; width <= 100; ++width)
        PaintEditButtonFace(memory, RECT{0, 0, width, 20}, clBtnFace, 0, true, false, true, 0, bfDropDownGx);
    EXPECT_EQ(64, CachedButtonFaceCount());
    DeleteDC(memory);
    ReleaseDC(nullptr, dc);
    FlushButtonBitmaps();
}

TEST_F(ColumnsTest, ADropDownGoesBelowItsHostUnlessOnlyAboveHasRoom) {
    TPopupListboxGx list(nullptr);
    list.SetBounds(0, 0, 100, 100);
    const RECT work = Services().WorkArea(POINT{10, 10});
    const RECT top{work.left + 10, work.top + 10, work.left + 110, work.top + 30};
    const POINT below = PlaceDropDownRect(top, &list, 0);
    EXPECT_EQ(top.bottom, below.y);
    EXPECT_EQ(top.left, below.x);
    const RECT bottom{work.left + 10, work.bottom - 30, work.left + 110, work.bottom - 10};
    const POINT above = PlaceDropDownRect(bottom, &list, 1);
    EXPECT_EQ(bottom.top - list.Height(), above.y);
    EXPECT_EQ(bottom.right - list.Width(), above.x);
}

// ---- the columns in an inherited form's stream

// A program's grid: the library's grid publishes nothing; a descendant is what a form holds.
class TFormGridGx : public TCustomDBGridGx {
    HX_CLASS(TFormGridGx, TCustomDBGridGx)
public:
    explicit TFormGridGx(TComponent* owner) : TCustomDBGridGx(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TFormGridGx)

class TGridBaseForm : public TForm {
    HX_CLASS(TGridBaseForm, TForm)
public:
    explicit TGridBaseForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TGridBaseForm)

class TGridDerivedForm : public TGridBaseForm {
    HX_CLASS(TGridDerivedForm, TGridBaseForm)
public:
    explicit TGridDerivedForm(TComponent* owner) : TGridBaseForm(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TGridDerivedForm)

// The two forms' resources, as the designer wrote them.
std::map<String, std::string>& FormImages() {
    static std::map<String, std::string> images;
    return images;
}

bool LookUpFormImage(const String& className, std::string& bytes) {
    const auto found = FormImages().find(className);
    if (found == FormImages().end()) return false;
    bytes = found->second;
    return true;
}

TCustomDBGridGx* GridOf(TComponent* form) { return static_cast<TCustomDBGridGx*>(form->FindComponent("Grid")); }

std::vector<String> TitlesOf(TComponent* form) {
    std::vector<String> titles;
    TDBGridColumnsGx* columns = GridOf(form)->Columns();
    for (Integer i = 0; i < columns->Count(); ++i)
        titles.push_back(columns->ColumnAt(i)->Title()->Caption());
    return titles;
}

// The ancestor form with a grid of stored columns, one per field name.
std::unique_ptr<TGridBaseForm> DesignBaseForm(std::initializer_list<const char*> fields) {
    std::unique_ptr<TGridBaseForm> form(CreateNew<TGridBaseForm>(nullptr));
    form->SetName("GridForm");
    auto* grid = new TFormGridGx(form.get());
    grid->SetName("Grid");
    grid->SetParent(form.get());
    for (const char* field : fields)
        grid->Columns()->Add()->SetFieldName(field);
    return form;
}

std::string ImageOf(TComponent* form, TComponent* ancestor) {
    TStringStream binary;
    binary.WriteDescendent(form, ancestor);
    return binary.DataString();
}

std::string TextOf(const std::string& image) {
    TStringStream binary(image), text;
    ObjectBinaryToText(&binary, &text);
    return text.DataString();
}

// An inherited form writes "Columns" only where its grid's columns differ from its ancestor's. One that
// keeps them follows a later change of the ancestor's columns; one that changed a column keeps its own.
TEST(InheritedGridColumns, AreWrittenOnlyWhereTheyDifferFromTheAncestors) {
    SetFormResourceLookup(&LookUpFormImage);
    TScopeExit restore([] {
        FormImages().clear();
        InstallFormResourceLookup();
    });
    RegisterClasses({TFormGridGx::StaticClass(), TGridBaseForm::StaticClass(), TGridDerivedForm::StaticClass()});
    const struct {
        const char* Name;
        bool ChangeTitle;
        bool Written;
        std::vector<String> TitlesAfterTheAncestorGrows;
    } cases[] = {
        {"inherited unchanged", false, false, {"ID", "Name", "Value"}},
        {"one title changed", true, true, {"ID", "名称"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto base = DesignBaseForm({"ID", "Name"});
        FormImages() = {{"TGridBaseForm", ImageOf(base.get(), nullptr)}};
        std::unique_ptr<TGridDerivedForm> derived(New<TGridDerivedForm>(nullptr));
        EXPECT_EQ((std::vector<String>{"ID", "Name"}), TitlesOf(derived.get()));
        if (c.ChangeTitle) GridOf(derived.get())->Columns()->ColumnAt(1)->Title()->SetCaption("名称");
        const std::string delta = ImageOf(derived.get(), base.get());
        EXPECT_EQ(c.Written, TextOf(delta).find("Columns = <") != std::string::npos) << TextOf(delta);
        FormImages()["TGridDerivedForm"] = delta;
        // The ancestor gets a third column; the program then creates the inherited form.
        FormImages()["TGridBaseForm"] = ImageOf(DesignBaseForm({"ID", "Name", "Value"}).get(), nullptr);
        std::unique_ptr<TGridDerivedForm> running(New<TGridDerivedForm>(nullptr));
        EXPECT_EQ(c.TitlesAfterTheAncestorGrows, TitlesOf(running.get()));
    }
}

}  // namespace
