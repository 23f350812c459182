// The record-cursor view over a test double of IMemTableGx: rows read through the cursor, row scrolling
// and the wheel, fetching on demand, the tree with its node buttons and keys, and moving records by
// dragging the indicator.
#include <set>

#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"

namespace {

// An in-memory data set with a record cursor: records (ID, Parent, Name) in depth-first order with IDs
// 1, 2, ...; the cursor's view is the data set's own record order, hiding the records of collapsed nodes
// and those not fetched yet. A tree level counts from 1 for a top-level record.
class TTreeMemTable : public TMemDataSet, public IMemTableGx {
public:
    struct TNode {
        Integer Parent;
        String Name;
    };

    TTreeMemTable(std::vector<TNode> nodes, Integer available)
        : TMemDataSet(nullptr), FNodes(std::move(nodes)), FAvailable(available) {
        FieldDefs().Add("ID", ftInteger);
        FieldDefs().Add("Parent", ftInteger);
        FieldDefs().Add("Name", ftString, 20);
        for (size_t i = 0; i < FNodes.size(); ++i) FExpanded.insert(Integer(i) + 1);
        CreateDataSet();
    }

    bool Tree = true;
    String Log;  // FetchRecords and MoveRecordsTo calls
    Integer RowsRead = 0;

    bool QueryInterface(const TGUID& iid, void** object) override {
        return QueryInterfaces<IMemTableGx>(this, iid, object);
    }
    Integer _AddRef() override { return -1; }
    Integer _Release() override { return -1; }

    void FetchRecords(Integer count) override {
        Log += "fetch " + std::to_string(count) + ";";
        FAvailable = std::min<Integer>(Integer(FNodes.size()), FAvailable + count);
        Changed();
    }
    Integer ViewRowOfCurrentRecord() override { return RecordCount() > 0 ? CurrentIndex() : -1; }
    bool RowExpanded() override { return FExpanded.count(Id()) > 0; }
    bool RowHasChildren() override {
        for (const TNode& node : FNodes)
            if (node.Parent == Id()) return true;
        return false;
    }
    Integer RowLevel() override { return Tree ? LevelOf(Id()) : 0; }
    Integer RowNextLevel() override { return RowLevel(); }
    Integer RowLeastLevel() override { return 1; }
    Integer CursorPosition() override { return Integer(Bookmark()); }
    Integer ViewRowCount() override { return RecordCount(); }
    bool IsTreeView() override { return Tree; }
    bool RowHasFollowingSibling(Integer level) override {
        Integer id = Id();
        while (LevelOf(id) > level) id = FNodes[size_t(id - 1)].Parent;
        for (size_t later = size_t(id); later < FNodes.size(); ++later)
            if (FNodes[later].Parent == FNodes[size_t(id - 1)].Parent) return true;
        return false;
    }
    void RestoreCursorPosition(Integer position) override {
        if (BookmarkValid(position)) GotoBookmark(position);
    }
    // Collapsing the node above the current record answers the node's record number.
    Integer SetRowExpanded(Integer row, bool expanded) override {
        SetReadIndex(row);
        const Integer node = Id();
        SetReadIndex(-1);
        const bool hidesCurrent = !expanded && IsAncestor(node, Id());
        expanded ? (void)FExpanded.insert(node) : (void)FExpanded.erase(node);
        Changed();
        return hidesCurrent ? row + 1 : 0;
    }
    bool MoveRecordsTo(const std::vector<TBookmark>& bookmarks, Integer toRecNo, Integer treeLevel,
                       bool checkOnly) override {
        if (checkOnly) return true;
        Log += "move";
        for (TBookmark mark : bookmarks) Log += " " + std::to_string(mark);
        Log += " to " + std::to_string(toRecNo) + " at " + std::to_string(treeLevel) + ";";
        return true;
    }
    void BeginReadRow(Integer row) override {
        ++RowsRead;
        SetReadIndex(row);
    }
    void EndReadRow() override { SetReadIndex(-1); }

    Integer Id() const { return FieldByName("ID")->AsInteger(); }

protected:
    void LoadRecords() override {
        for (size_t i = 0; i < FNodes.size(); ++i)
            AddRecord({Int64(i + 1), Int64(FNodes[i].Parent), FNodes[i].Name});
    }
    std::function<bool(const TRecordValues&)> RangeTest() const override {
        return [this](const TRecordValues& values) {
            const Integer id = Integer(std::get<Int64>(values[0]));
            if (id > FAvailable) return false;
            for (Integer parent = FNodes[size_t(id - 1)].Parent; parent != 0; parent = FNodes[size_t(parent - 1)].Parent)
                if (!FExpanded.count(parent)) return false;
            return true;
        };
    }

private:
    Integer LevelOf(Integer id) const {
        Integer level = 1;
        for (Integer parent = FNodes[size_t(id - 1)].Parent; parent != 0; parent = FNodes[size_t(parent - 1)].Parent)
            ++level;
        return level;
    }
    bool IsAncestor(Integer node, Integer id) const {
        for (Integer parent = FNodes[size_t(id - 1)].Parent; parent != 0; parent = FNodes[size_t(parent - 1)].Parent)
            if (parent == node) return true;
        return false;
    }
    void Changed() {
        RefreshView();
        DataEvent(deDataSetChange, 0);
    }

    std::vector<TNode> FNodes;
    std::set<Integer> FExpanded;
    Integer FAvailable = 0;
};

std::vector<TTreeMemTable::TNode> FlatNodes(Integer count) {
    std::vector<TTreeMemTable::TNode> nodes;
    for (Integer i = 1; i <= count; ++i) nodes.push_back({0, "Row " + std::to_string(i)});
    return nodes;
}

// 1 A (2 A1, 3 A2 (4 A2a)), 5 B (6 B1), 7 C
std::vector<TTreeMemTable::TNode> TreeNodes() {
    return {{0, "A"}, {1, "A1"}, {1, "A2"}, {3, "A2a"}, {0, "B"}, {5, "B1"}, {0, "C"}};
}

class CursorViewTest : public DbGridWinTest {
protected:
    // 40 top-level records, all fetched, shown without a tree.
    void SetUp() override {
        DbGridWinTest::SetUp();
        UseTable(FlatNodes(40), 40, false);
        Grid = MakeGrid();
        ShowForm();
        Grid->SetFocus();
    }
    void TearDown() override {
        delete Grid;
        Grid = nullptr;
        Source->SetDataSet(nullptr);
        Table.reset();
        DbGridWinTest::TearDown();
    }
    void UseTable(std::vector<TTreeMemTable::TNode> nodes, Integer available, bool tree = true) {
        auto table = std::make_unique<TTreeMemTable>(std::move(nodes), available);
        table->Tree = tree;
        Source->SetDataSet(table.get());
        Table = std::move(table);
    }
    void Scroll(WORD code) { Grid->Perform(WM_VSCROLL, code, 0); }
    POINT CellCentre(Integer col, Integer row) {
        const RECT cell = Grid->CellRect(col, row);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    void Mouse(UINT msg, POINT point, WPARAM keys = 0) { Grid->Perform(msg, keys, MAKELPARAM(point.x, point.y)); }
    Integer DataRows() { return Grid->RowCount() - Grid->FirstDataRow(); }

    std::unique_ptr<TTreeMemTable> Table;
    TCustomDBGridGx* Grid = nullptr;
};

TEST_F(CursorViewTest, OneRowPerRecordUnlessFooterRowsOrTheSwitchSayOtherwise) {
    ASSERT_TRUE(Grid->InCursorViewMode());
    EXPECT_EQ(40, DataRows());
    Grid->SetFooterRowCount(1);
    EXPECT_TRUE(Grid->HasRecordCursor());
    EXPECT_FALSE(Grid->InCursorViewMode());
    EXPECT_LT(DataRows(), 40);
    Grid->SetFooterRowCount(0);
    EXPECT_EQ(40, DataRows());
    Grid->SetUseRecordCursor(false);
    EXPECT_FALSE(Grid->HasRecordCursor());
    EXPECT_LT(DataRows(), 40);
}

// Over a record cursor a filter cell lists the distinct values of its column's field, below the special
// items, and reading them leaves the current record where it was.
TEST_F(CursorViewTest, AFilterCellListsTheDistinctValuesOfItsField) {
    UseTable({{0, "b"}, {0, "a"}, {0, "b"}}, 3, false);
    Grid->STFilter()->SetVisible(true);
    Table->SetRecNo(2);
    Grid->OpenFilterEditor(2);
    ASSERT_NE(nullptr, Grid->FilterEditor());
    Grid->FilterEditor()->OpenDropDown();
    EXPECT_EQ("(Clear filter)\r\n(All)\r\n(Not empty)\r\n(Empty)\r\na\r\nb\r\n", Grid->FilterEditor()->Items()->Text());
    EXPECT_EQ(2, Table->RecNo());
    Grid->FilterEditor()->CloseDropDown(false);
}

TEST_F(CursorViewTest, RowsAreReadWithoutMovingTheRecordWhichTheCurrentRowFollows) {
    const Integer first = Grid->FirstDataRow();
    Table->SetRecNo(25);
    EXPECT_EQ(first + 24, Grid->Row());
    EXPECT_LE(Grid->TopRow(), Grid->Row());
    EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount());
    Table->RowsRead = 0;
    Grid->Invalidate();
    Grid->Update();
    EXPECT_GT(Table->RowsRead, 0);
    EXPECT_EQ(25, Table->RecNo());
    EXPECT_EQ(26, Grid->RecNoOfBufferRow(25));
    const Integer clicked = Grid->TopRow() + 2;
    Mouse(WM_LBUTTONDOWN, CellCentre(1, clicked), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CellCentre(1, clicked));
    EXPECT_EQ(clicked - first + 1, Table->RecNo());
    // A selected record is found on its row of the view.
    Grid->SetOptions(Grid->Options() | Bit(gxMultiSelect));
    Grid->SelectedRows()->MarkCurrentRow(true);
    EXPECT_EQ(clicked, Grid->SelectedRows()->MarkedGridRect().Top);
}

TEST_F(CursorViewTest, TheBarAndTheWheelScrollRowsWithoutMovingTheRecord) {
    const Integer first = Grid->FirstDataRow();
    const Integer page = Grid->VisibleRowCount();
    const Integer lastTop = Grid->RowCount() - page;
    const POINT inside = Grid->ClientToScreen(CellCentre(1, first));
    auto wheel = [&](Integer delta, WORD keys) {
        Grid->Perform(WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), MAKELPARAM(inside.x, inside.y));
    };
    struct {
        const char* what;
        std::function<void()> act;
        Integer top;
    } steps[] = {
        {"line down", [&] { Scroll(SB_LINEDOWN); }, first + 1},
        {"page down", [&] { Scroll(SB_PAGEDOWN); }, first + page},
        {"page up", [&] { Scroll(SB_PAGEUP); }, first + 1},
        {"line up", [&] { Scroll(SB_LINEUP); }, first},
        {"line up at the top", [&] { Scroll(SB_LINEUP); }, first},
        {"bottom", [&] { Scroll(SB_BOTTOM); }, lastTop},
        {"line down at the bottom", [&] { Scroll(SB_LINEDOWN); }, lastTop},
        {"thumb track without tracking", [&] { Grid->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0); }, lastTop},
        {"top", [&] { Scroll(SB_TOP); }, first},
        {"wheel down", [&] { wheel(-WHEEL_DELTA, 0); }, first + 1},
        {"Ctrl+wheel down", [&] { wheel(-WHEEL_DELTA, MK_CONTROL); }, first + 1 + page},
        {"wheel up", [&] { wheel(WHEEL_DELTA, 0); }, first + page},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(step.top, Grid->TopRow());
        EXPECT_EQ(step.top - first + 1, GetScrollPos(Grid->Handle(), SB_VERT));
        EXPECT_EQ(1, Table->RecNo());
    }
    wheel(-WHEEL_DELTA, MK_SHIFT);
    EXPECT_EQ(2, Table->RecNo());
}

TEST_F(CursorViewTest, RecordsAreFetchedAsTheRowsComeIntoSight) {
    UseTable(FlatNodes(100), 3, false);
    EXPECT_NE(String::npos, Table->Log.find("fetch"));
    EXPECT_GT(DataRows(), Grid->VisibleRowCount());
    Table->Log.clear();
    const Integer rows = DataRows();
    Scroll(SB_BOTTOM);
    EXPECT_EQ("fetch 1;", Table->Log);
    EXPECT_EQ(rows + 1, DataRows());
    // Page Down takes a page more when less than a page lies below the view.
    Scroll(SB_TOP);
    Table->Log.clear();
    const Integer page = Grid->VisibleRowCount(), below = DataRows() - page;
    ASSERT_LT(below, page);
    Key(Grid, VK_NEXT);
    EXPECT_EQ(0u, Table->Log.find("fetch " + std::to_string(page - below) + ";"));
    EXPECT_GE(DataRows(), 2 * page);
    EXPECT_EQ(1 + page, Table->RecNo());
}

TEST_F(CursorViewTest, NodeButtonsAndKeysExpandAndCollapseTheTree) {
    UseTable(TreeNodes(), 7);
    ASSERT_TRUE(Grid->ShowsTree());
    EXPECT_EQ(7, DataRows());
    {
        TRecordPeekGx peek(Grid, 3);
        EXPECT_EQ("A2a", Table->FieldByName("Name")->AsString());
        EXPECT_EQ(3 * kTreeStepGx, Grid->TreeIndentWidth());
    }
    // Collapsing A, which holds the current record, makes A current.
    Table->SetRecNo(4);
    const RECT cellA = Grid->CellRect(Grid->DataColToGridCol(0), Grid->FirstDataRow());
    const POINT button{cellA.left + kTreeStepGx / 2, (cellA.top + cellA.bottom) / 2};
    Mouse(WM_LBUTTONDOWN, button, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, button);
    EXPECT_EQ(4, DataRows());
    EXPECT_EQ("A", Table->FieldByName("Name")->AsString());
    EXPECT_EQ(Grid->FirstDataRow(), Grid->Row());
    struct {
        Word key;
        Integer rows;
    } keys[] = {{VK_ADD, 7}, {VK_ADD, 7}, {VK_SUBTRACT, 4}, {VK_MULTIPLY, 7}, {VK_MULTIPLY, 4}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        Key(Grid, k.key);
        EXPECT_EQ(k.rows, DataRows());
    }
    Type(Grid, "+");
    EXPECT_FALSE(Grid->IsEditorShown());
    // Right of the indent a press is an ordinary one.
    Mouse(WM_LBUTTONDOWN, POINT{cellA.left + kTreeStepGx + 4, button.y}, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, POINT{cellA.left + kTreeStepGx + 4, button.y});
    EXPECT_EQ(4, DataRows());
}

TEST_F(CursorViewTest, TheTreeColumnDrawsTheNodeButtons) {
    UseTable(TreeNodes(), 7);
    Grid->Invalidate();
    Grid->Update();
    HDC dc = GetDC(Grid->Handle());
    // A (expanded, level 1) has its box in the first step; A1 (a leaf at level 2) none in its second.
    const RECT cellA = Grid->CellRect(Grid->DataColToGridCol(0), Grid->FirstDataRow());
    const RECT cellA1 = Grid->CellRect(Grid->DataColToGridCol(0), Grid->FirstDataRow() + 1);
    const Integer middleA = (cellA.top + cellA.bottom) / 2, middleA1 = (cellA1.top + cellA1.bottom) / 2;
    const COLORREF frame = ColorToRGB(clBtnShadow);
    EXPECT_EQ(frame, GetPixel(dc, cellA.left + kTreeStepGx / 2 - 4, middleA));
    EXPECT_NE(frame, GetPixel(dc, cellA1.left + kTreeStepGx + kTreeStepGx / 2 - 4, middleA1));
    ReleaseDC(Grid->Handle(), dc);
}

TEST_F(CursorViewTest, DraggingTheIndicatorMovesRecordsThroughTheCursor) {
    Grid->SetOptionsEx(Grid->OptionsEx() | Bit(gxxRecordMoving));
    const Integer first = Grid->FirstDataRow();
    Mouse(WM_LBUTTONDOWN, CellCentre(0, first + 1), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CellCentre(0, first + 1));
    EXPECT_EQ("", Table->Log);
    Mouse(WM_LBUTTONDOWN, CellCentre(0, first + 1), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CellCentre(0, first + 3), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CellCentre(0, first + 3));
    EXPECT_EQ("move 2 to 4 at -1;", Table->Log);
    // Below the rows the view scrolls, on the move and then on every tick of the grid's timer.
    Table->Log.clear();
    const POINT below{5, Grid->ClientHeight() + 10};
    Mouse(WM_LBUTTONDOWN, CellCentre(0, first), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, below, MK_LBUTTON);
    EXPECT_EQ(first + 1, Grid->TopRow());
    Grid->Perform(WM_TIMER, 1, 0);
    EXPECT_EQ(first + 2, Grid->TopRow());
    Mouse(WM_LBUTTONUP, below);
    const Integer lastShown = Grid->TopRow() + Grid->VisibleRowCount() - 1 - first;
    EXPECT_EQ("move 1 to " + std::to_string(lastShown + 1) + " at -1;", Table->Log);
    EXPECT_EQ(1, Table->RecNo());
}

TEST_F(CursorViewTest, ALookupListOverACursorCentresItsKeyAndScrollsRowsByWheelAndBar) {
    auto* list = new TDBLookupGridGx(Form);
    list->SetParent(Form);
    list->SetBounds(0, 300, 300, 150);
    list->SetListSource(Source.get());
    list->SetKeyFieldNames("ID");
    list->SetListFieldNames("Name");
    ASSERT_TRUE(list->InCursorViewMode());
    list->AssignKeyValue(30);
    EXPECT_EQ(list->FirstDataRow() + 29, list->Row());
    EXPECT_EQ(list->Row() - list->VisibleRowCount() / 2, list->TopRow());
    list->SetFocus();
    Key(list, VK_DOWN);
    EXPECT_EQ(31, list->KeyValue().AsInteger());
    // The wheel and the bar scroll the rows; the key stays.
    const Integer top = list->TopRow();
    const POINT inside = list->ClientToScreen(POINT{20, list->ClientHeight() / 2});
    list->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(inside.x, inside.y));
    EXPECT_EQ(top + 1, list->TopRow());
    list->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(top + 2, list->TopRow());
    EXPECT_EQ(31, list->KeyValue().AsInteger());
    EXPECT_EQ(31, Table->RecNo());
    delete list;
}

}  // namespace
