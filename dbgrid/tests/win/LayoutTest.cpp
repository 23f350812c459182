// The grid's layout: the layout lock and the deferred layout, row heights snapped to whole text lines,
// auto-fit widths when a column's limits clamp it, and the rows of an empty data set or one without fields.
#include <cstdlib>

#include "dbgrid/columns/HeadTree.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/ui/Canvas.h"

namespace {

class LayoutTest : public DbGridShownTest {
protected:
    bool DeferredLayoutQueued() {
        MSG message;
        return PeekMessageW(&message, Grid->Handle(), WM_USER + 100, WM_USER + 100, PM_NOREMOVE);
    }
};

// Nested locks lay out once, at the outer finish; a layout asked for under a lock waits for it.
TEST_F(LayoutTest, NestedLocksLayOutOnceAtTheOuterFinish) {
    ASSERT_EQ(3, Grid->Columns()->Count());
    Grid->BeginLayout();
    Grid->BeginLayout();
    Grid->Columns()->Add()->SetFieldName("Value");
    Grid->LayoutChanged();
    Grid->FinishLayoutChange();
    EXPECT_EQ(4, Grid->Columns()->Count()) << "the generated columns wait for the outer finish";
    Grid->FinishLayoutChange();
    EXPECT_EQ(1, Grid->Columns()->Count());
    EXPECT_EQ(2, Grid->ColCount());
}

TEST_F(LayoutTest, ADeferredLayoutIsQueuedOnceAndRunsFromTheQueue) {
    Grid->DeferLayout();
    Grid->DeferLayout();
    MSG message;
    Integer queued = 0;
    while (PeekMessageW(&message, Grid->Handle(), WM_USER + 100, WM_USER + 100, PM_REMOVE))
        ++queued;
    EXPECT_EQ(1, queued);
    Grid->DeferLayout();
    Grid->Columns()->BeginUpdate();
    Grid->Columns()->Add()->SetFieldName("Name");
    Grid->Columns()->EndUpdate();
    Pump();
    EXPECT_FALSE(DeferredLayoutQueued());
    EXPECT_EQ(1, Grid->Columns()->Count()) << "the queued layout ran";
}

// Row heights snap to whole text lines: a rest of at most half a line is dropped, a larger one makes
// another line.
TEST_F(LayoutTest, SnappedRowsHoldWholeTextLines) {
    TScreenCanvas measure;
    measure.Font()->Assign(Grid->Font());
    const Integer line = measure.TextHeight("Wg");
    const Integer margin = 3 + Grid->GridLineWidth();
    const TGridGxOptionsEx plain = Grid->OptionsEx();
    const struct {
        Integer Asked, Lines;
    } cases[] = {{margin + line + line / 2, 1}, {margin + line + line / 2 + 1, 2}, {margin + 2 * line, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        Grid->SetOptionsEx(plain);
        Grid->SetRowLines(0);
        Grid->SetRowHeight(c.Asked);
        ASSERT_EQ(c.Asked, Grid->DefaultRowHeight());
        Grid->SetOptionsEx(plain | Bit(gxxSnapRowHeight));
        EXPECT_EQ(c.Lines * line + margin, Grid->DefaultRowHeight());
        EXPECT_EQ(c.Lines, Grid->RowLines());
    }
}

// A column its limits clamp keeps its width and leaves the auto-fit pass; the others share what is left.
TEST_F(LayoutTest, AClampedColumnLeavesTheAutoFitShareToTheOthers) {
    Grid->Columns()->Clear();
    for (const char* name : {"ID", "Name", "Value"})
        Grid->Columns()->Add()->SetFieldName(name);
    for (Integer i = 0; i < 3; ++i)
        Grid->Columns()->ColumnAt(i)->SetWidth(100);
    Grid->Columns()->ColumnAt(0)->SetMaxWidth(50);
    Grid->Columns()->ColumnAt(0)->SetWidth(100);
    Grid->SetBounds(0, 0, 300 + (Grid->Width() - Grid->ClientWidth()), 300);
    Grid->SetAutoFitColWidths(true);
    // 300 less the indicator (11), three column lines and one more pixel: 285.
    EXPECT_EQ(50, Grid->Columns()->ColumnAt(0)->Width());
    EXPECT_EQ(235, Grid->Columns()->ColumnAt(1)->Width() + Grid->Columns()->ColumnAt(2)->Width());
    EXPECT_LE(std::abs(Grid->Columns()->ColumnAt(1)->Width() - Grid->Columns()->ColumnAt(2)->Width()), 1);
}

TEST_F(LayoutTest, AnEmptyDataSetShowsOneEmptyRowAboveTheFooters) {
    MakeData({});
    Grid->SetDataSource(nullptr);
    Grid->SetDataSource(Source.get());
    EXPECT_EQ(Grid->FirstDataRow() + 1, Grid->RowCount());
    Grid->SetFooterRowCount(2);
    EXPECT_EQ(Grid->FirstDataRow() + 1 + 1 + 2, Grid->RowCount()) << "the empty row, the filler and the footers";
}

// A data set without record numbers shows a bar of three places: start, middle, end; thumb tracking is
// off, so dragging the thumb moves nothing until it is let go.
TEST_F(LayoutTest, TheBarOfADataSetWithoutRecordNumbersHasThreePlaces) {
    MakeData({});
    for (Integer i = 1; i <= 40; ++i)
        AppendTestRow(*Data, {i, "r", Null});
    Data->SetSequenced(false);
    Data->First();
    auto position = [&] {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(Grid->Handle(), SB_VERT, &info);
        EXPECT_EQ(0, info.nMin);
        EXPECT_EQ(4, info.nMax);
        return info.nPos;
    };
    EXPECT_EQ(0, position());
    Data->MoveBy(20);
    EXPECT_EQ(2, position());
    Data->Last();
    EXPECT_EQ(4, position());
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(40, Data->FieldByName("ID")->AsInteger()) << "no tracking";
    Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(1, Data->FieldByName("ID")->AsInteger()) << "position 0 is the first record";
}

// Default columns stand for the visible fields; with none visible the grid keeps one column without a
// field.
TEST_F(LayoutTest, ADataSetWithoutVisibleFieldsStillGetsOneColumn) {
    for (const char* name : {"ID", "Name", "Value"})
        Data->FieldByName(name)->SetVisible(false);
    Grid->LayoutChanged();
    ASSERT_EQ(1, Grid->Columns()->Count());
    EXPECT_EQ(nullptr, Grid->Columns()->ColumnAt(0)->BoundField());
}

// Multi-level titles: captions A|X, A|Y and B put the first two leaves under a group A. The title row holds
// both levels, each a line of the title font plus the title margin; B's leaf takes the whole height, and the
// group spans its leaves' widths.
TEST_F(LayoutTest, MultiLevelTitlesStackAGroupOverItsLeaves) {
    Grid->Columns()->Clear();
    const struct {
        const char* Field;
        const char* Caption;
    } columns[] = {{"ID", "A|X"}, {"Name", "A|Y"}, {"Value", "B"}};
    for (const auto& c : columns) {
        TColumnGx* column = Grid->Columns()->Add();
        column->SetFieldName(c.Field);
        column->Title()->SetCaption(c.Caption);
    }
    const Integer oneLevel = Grid->TitleRowHeight();
    TScreenCanvas measure;
    measure.Font()->Assign(Grid->TitleFont());
    const Integer level = measure.TextHeight("A") + Grid->TitleTextMargin();
    Grid->SetUseMultiTitle(true);
    EXPECT_EQ(2 * level - 1, Grid->TitleRowHeight()) << "two levels, less the raised frame's line";
    THeadTreeNode* group = Grid->TitleTreeRoot()->Child;
    ASSERT_NE(nullptr, group);
    ASSERT_NE(nullptr, group->Child);
    THeadTreeNode* x = group->Child;
    THeadTreeNode* y = x->Next;
    THeadTreeNode* b = group->Next;
    EXPECT_EQ("A", group->Text);
    EXPECT_EQ("X", x->Text);
    EXPECT_EQ("Y", y->Text);
    EXPECT_EQ("B", b->Text);
    EXPECT_EQ(nullptr, b->Child);
    EXPECT_EQ(level, group->Height);
    EXPECT_EQ(level, x->Height);
    EXPECT_EQ(2 * level, b->Height);
    EXPECT_EQ(x->Width + y->Width + x->VLineWidth, group->Width);
    EXPECT_EQ(Grid->Columns()->ColumnAt(0), x->Column);
    Grid->SetUseMultiTitle(false);
    EXPECT_EQ(oneLevel, Grid->TitleRowHeight());
}

}  // namespace
