// The column model: values falling back to the grid, widths, sort markers, footers and their aggregates,
// column selection by Shift, and the special row's cells.
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/SpecRowGx.h"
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

}  // namespace
