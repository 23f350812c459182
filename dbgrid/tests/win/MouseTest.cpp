// The grid's mouse: title buttons and sort markers, moving a column by its title, selecting records by the
// indicator, columns by the lower edge of their titles and rectangles by dragging, sizing a frozen column
// at its border, and scrolling while a selection is dragged past the rows.
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"

namespace {

class MouseTest : public DbGridShownTest {
protected:
    WPARAM Keys(TShiftState shift) {
        return (shift & ShiftBit(ssShift) ? MK_SHIFT : 0) | (shift & ShiftBit(ssCtrl) ? MK_CONTROL : 0);
    }
    void Press(POINT p, TShiftState shift = 0) {
        Grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON | Keys(shift), MAKELPARAM(p.x, p.y));
    }
    void Move(POINT p, TShiftState shift = 0) {
        Grid->Perform(WM_MOUSEMOVE, MK_LBUTTON | Keys(shift), MAKELPARAM(p.x, p.y));
    }
    void Release(POINT p, TShiftState shift = 0) { Grid->Perform(WM_LBUTTONUP, Keys(shift), MAKELPARAM(p.x, p.y)); }
    void Click(POINT p, TShiftState shift = 0) {
        Press(p, shift);
        Release(p, shift);
    }
    Integer DataRow(Integer record) const { return Grid->FirstDataRow() + record; }
};

struct TTitleRecorder {
    String Log;
    void BtnClick(TObject*, Integer col, TColumnGx*) { Log += "BtnClick(" + std::to_string(col) + ");"; }
    void SortChanged(TObject*) { Log += "SortChanged;"; }
};

TEST_F(MouseTest, ATitleButtonClickStepsTheSortMarkerAndCtrlDefersTheSort) {
    TTitleRecorder recorder;
    Grid->OnTitleBtnClick = TTitleGxClickEvent::Of<&TTitleRecorder::BtnClick>(&recorder);
    Grid->OnSortMarkingChanged = TNotifyEvent::Of<&TTitleRecorder::SortChanged>(&recorder);
    Grid->ColumnDefValues()->Title()->SetTitleButton(true);
    Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxAutoSortMarking) | Bit(gxxMultiSortMarking));
    TColumnTitleGx* name = Grid->Columns()->ColumnAt(1)->Title();
    Click(CellCentre(2, 0));
    EXPECT_EQ("BtnClick(1);SortChanged;", recorder.Log);
    EXPECT_EQ(smDownGx, name->SortMarker());
    recorder.Log.clear();
    Click(CellCentre(3, 0), ShiftBit(ssCtrl));
    EXPECT_EQ("BtnClick(2);", recorder.Log) << "the sort waits for Ctrl to be released";
    EXPECT_EQ(smDownGx, name->SortMarker()) << "Ctrl keeps the other markers";
    EXPECT_EQ(smDownGx, Grid->Columns()->ColumnAt(2)->Title()->SortMarker());
    Grid->Perform(WM_KEYUP, VK_CONTROL, 0);
    EXPECT_EQ("BtnClick(2);SortChanged;", recorder.Log);
    // A press that leaves the title before the release is no click.
    recorder.Log.clear();
    Press(CellCentre(2, 0));
    Release(CellCentre(2, DataRow(1)));
    EXPECT_EQ("", recorder.Log);
}

TEST_F(MouseTest, DraggingATitleMoreThanThreePixelsMovesTheColumn) {
    Grid->ColumnDefValues()->Title()->SetTitleButton(true);
    TTitleRecorder recorder;
    Grid->OnTitleBtnClick = TTitleGxClickEvent::Of<&TTitleRecorder::BtnClick>(&recorder);
    POINT p = CellCentre(1, 0);
    Press(p);
    Move(POINT{p.x + 3, p.y});
    Release(POINT{p.x + 3, p.y});
    EXPECT_EQ("BtnClick(0);", recorder.Log) << "three pixels are still a click";
    EXPECT_EQ("ID", Grid->Columns()->ColumnAt(0)->FieldName());
    Press(p);
    Move(POINT{p.x + 4, p.y});
    const POINT target = CellCentre(3, 0);
    Move(POINT{(p.x + target.x) / 2, p.y});
    Move(target);
    Release(target);
    EXPECT_EQ("BtnClick(0);", recorder.Log) << "a move is no click";
    EXPECT_EQ("Name", Grid->Columns()->ColumnAt(0)->FieldName());
    EXPECT_EQ("ID", Grid->Columns()->ColumnAt(2)->FieldName());
}

TEST_F(MouseTest, TheIndicatorSelectsRecordsAndDraggingExtendsThem) {
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Press(CellCentre(0, DataRow(0)));
    Move(CellCentre(0, DataRow(1)));
    Move(CellCentre(0, DataRow(2)));
    Release(CellCentre(0, DataRow(2)));
    EXPECT_EQ(gxsRecords, Grid->Selection()->Kind());
    EXPECT_EQ(3, Grid->SelectedRows()->SelectedCount());
    Click(CellCentre(0, DataRow(1)), ShiftBit(ssCtrl));
    EXPECT_EQ(2, Grid->SelectedRows()->SelectedCount()) << "Ctrl toggles one record";
    Click(CellCentre(0, DataRow(0)));
    EXPECT_EQ(1, Grid->SelectedRows()->SelectedCount()) << "a plain press selects only its record";
}

TEST_F(MouseTest, TheLowerEdgeOfATitleSelectsColumnsAndShiftExtendsThem) {
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    const RECT title = Grid->CellRect(1, 0);
    const POINT edge{(title.left + title.right) / 2, title.bottom - 2};
    Click(edge);
    ASSERT_EQ(gxsColumns, Grid->Selection()->Kind());
    EXPECT_EQ(1, Grid->Selection()->Columns()->Count());
    const RECT third = Grid->CellRect(3, 0);
    Click(POINT{(third.left + third.right) / 2, third.bottom - 2}, ShiftBit(ssShift));
    EXPECT_EQ(3, Grid->Selection()->Columns()->Count());
}

TEST_F(MouseTest, DraggingOverDataCellsSpansARectangle) {
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Press(CellCentre(1, DataRow(0)));
    Move(CellCentre(2, DataRow(1)));
    Release(CellCentre(2, DataRow(1)));
    ASSERT_EQ(gxsRectangle, Grid->Selection()->Kind());
    EXPECT_EQ(0, Grid->Selection()->Rect()->LeftColumnIndex());
    EXPECT_EQ(1, Grid->Selection()->Rect()->RightColumnIndex());
    Data->First();
    EXPECT_TRUE(Grid->Selection()->IsDataCellSelected(1, Data->Bookmark()));
    Data->Last();
    EXPECT_FALSE(Grid->Selection()->IsDataCellSelected(1, Data->Bookmark()));
}

// A frozen column is sized at its border, which a press finds from 3 pixels left to 4 right of it.
TEST_F(MouseTest, AFrozenColumnIsSizedAtItsBorder) {
    Grid->SetFrozenCols(1);
    const Integer before = Grid->ColWidths(1);
    const Integer border = Grid->CellRect(1, 0).right;
    const Integer y = CellCentre(1, 0).y;
    for (const Integer dx : {-4, 5}) {
        SCOPED_TRACE(dx);
        Click(POINT{border + dx, y});
        EXPECT_EQ(before, Grid->ColWidths(1)) << "outside the grip";
    }
    Press(POINT{border - 3, y});
    Move(POINT{border + 20, y});
    Release(POINT{border + 20, y});
    EXPECT_EQ(before + 23, Grid->ColWidths(1));
    EXPECT_EQ(before + 23, Grid->Columns()->ColumnAt(0)->Width());
}

// A column's border dragged sizes that column, whether its width follows the mouse or waits for the release;
// the current column keeps its width.
TEST_F(MouseTest, DraggingAColumnBorderSizesThatColumn) {
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "live" : "on release");
        const TGridGxOptionsEx plain = Grid->OptionsEx() & ~Bit(gxxLiveColSizing);
        Grid->SetOptionsEx(live ? plain | Bit(gxxLiveColSizing) : plain);
        Grid->GoToDataColumn(2);
        const Integer name = Grid->ColWidths(2), value = Grid->ColWidths(3);
        const RECT title = Grid->CellRect(2, 0);
        const Integer y = (title.top + title.bottom) / 2;
        Press(POINT{title.right, y});
        Move(POINT{title.right + 10, y});
        EXPECT_EQ(live ? name + 10 : name, Grid->ColWidths(2)) << "while the mouse moves";
        Move(POINT{title.right + 20, y});
        Release(POINT{title.right + 20, y});
        EXPECT_EQ(name + 20, Grid->ColWidths(2));
        EXPECT_EQ(name + 20, Grid->Columns()->ColumnAt(1)->Width());
        EXPECT_EQ(value, Grid->ColWidths(3));
        EXPECT_EQ(gsNormal, Grid->GridState());
        Grid->Columns()->ColumnAt(1)->SetWidth(name);
    }
}

// Past the rows, each tick of the selection's timer moves further, more records the further away.
TEST_F(MouseTest, DraggingBelowTheRowsScrollsOnEachTick) {
    MakeData({});
    for (Integer i = 1; i <= 60; ++i)
        AppendTestRow(*Data, {i, "r", Null});
    Data->First();
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Press(CellCentre(0, DataRow(0)));
    const RECT data = Grid->DataAreaRect();
    const Integer x = CellCentre(0, DataRow(0)).x;
    struct TCase {
        Integer Below;
        Integer Records;
    } const cases[] = {{1, 1}, {12, 2}, {60, 8}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Below);
        Move(POINT{x, data.bottom - 1 + c.Below});
        const Integer before = Data->RecNo();
        Grid->Perform(WM_TIMER, 1, 0);
        EXPECT_EQ(before + c.Records, Data->RecNo());
    }
    Release(POINT{x, data.bottom + 60});
    EXPECT_EQ(Data->RecNo(), Grid->SelectedRows()->SelectedCount()) << "every record passed is selected";
}

}  // namespace
