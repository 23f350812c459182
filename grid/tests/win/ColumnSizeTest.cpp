// Column sizing: the stretch column, proportional sizing after a sizing by mouse, and the widths and column
// order kept in an ini file, including stored positions that do not fit the grid.
#include "grid/tests/win/GridFixture.h"

#include <cstdio>

#include "platform/rtl/IniFiles.h"

namespace {

class ColumnSizeTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        IniPath = String(dir) + "lxgrid_columns.ini";
        std::remove(IniPath.c_str());
    }
    void TearDown() override {
        GridTest::TearDown();
        std::remove(IniPath.c_str());
    }
    void StoreIn(TLxStringGrid* grid) {
        grid->ColumnSize()->Location = clIniFile;
        grid->ColumnSize()->Key = IniPath;
        grid->ColumnSize()->Section = "Cols";
    }
    String Headers(TLxStringGrid* grid) {
        String text;
        for (Integer c = 0; c < grid->ColCount(); ++c) text += grid->GetCells(c, 0);
        return text;
    }
    String IniPath;
};

TEST_F(ColumnSizeTest, StretchFillsTheClientWidth) {
    Grid->SetWidth(300);
    Grid->SetColCount(3);
    Grid->ColumnSize()->Stretch = true;
    Grid->StretchColumn(-1);
    EXPECT_EQ(Grid->ColWidths(2), 300 - 128 - 1);
    Grid->SetColWidths(0, 64);  // every later width change stretches again
    EXPECT_EQ(Grid->ColWidths(2), 300 - 128 - 1);
    EXPECT_THROW(Grid->StretchColumn(3), Exception);

    Grid->ColumnSize()->Stretch = false;
    Grid->SetColCount(8);  // the others are wider than the client area
    Grid->SetColWidths(7, 90);
    Grid->ColumnSize()->Stretch = true;
    Grid->SetLeftCol(3);
    Grid->StretchColumn(7);
    EXPECT_EQ(Grid->ColWidths(7), 90);  // scrolled: left alone
    Grid->SetLeftCol(1);
    Grid->StretchColumn(7);
    EXPECT_EQ(Grid->ColWidths(7), Grid->DefaultColWidth());
}

TEST_F(ColumnSizeTest, LoweringTheCountBelowTheStretchColumnDoesNotRaise) {
    Grid->SetWidth(300);
    Grid->SetColCount(6);
    Grid->ColumnSize()->StretchColumn = 4;
    Grid->ColumnSize()->Stretch = true;
    Grid->StretchColumn(4);
    EXPECT_NO_THROW(Grid->SetColCount(3));
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_NO_THROW(Grid->SetColWidths(0, 40));  // a later width change skips the missing column too
    EXPECT_EQ(Grid->ColWidths(0), 40);
    EXPECT_NO_THROW(Grid->SetWidth(280));
    Grid->SetWidth(500);
    Grid->SetColCount(6);  // the column is back: stretching resumes
    Grid->SetColWidths(0, 64);
    Integer others = 0;
    for (Integer c = 0; c < 6; ++c)
        if (c != 4) others += Grid->ColWidths(c);
    ASSERT_LT(others, Grid->ClientWidth());
    EXPECT_EQ(Grid->ColWidths(4), Grid->ClientWidth() - others - 1);
}

TEST_F(ColumnSizeTest, SizingOneColumnByMouseScalesTheOthers) {
    Grid->SetOptions(Grid->Options() | Bit(goColSizing));
    Grid->MouseActions()->AllColumnSize = true;
    Integer ended = -1;
    struct TSink {
        Integer* Ended;
        void End(TObject*, Integer col) { *Ended = col; }
    } sink{&ended};
    Grid->OnEndColumnSize = TEndColumnSizeEvent::Of<&TSink::End>(&sink);
    const RECT r = Grid->CellRect(2, 0);
    Mouse(WM_LBUTTONDOWN, r.right, 5);
    Mouse(WM_MOUSEMOVE, r.right + Grid->ColWidths(2), 5);
    Mouse(WM_LBUTTONUP, r.right + Grid->ColWidths(2), 5);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(Grid->ColWidths(2), 128);
    EXPECT_EQ(Grid->ColWidths(1), 128);
    EXPECT_EQ(Grid->ColWidths(4), 128);
    EXPECT_EQ(Grid->ColWidths(0), 64);  // fixed columns keep their width
}

TEST_F(ColumnSizeTest, WidthsAndOrderSurviveInAnIniFile) {
    StoreIn(Grid);
    Grid->SetColCount(3);
    for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, 0, String(1, char('a' + c)));
    Grid->SetColWidths(1, 99);
    Grid->SaveColSizes();
    Grid->MoveColumn(0, 2);
    EXPECT_EQ(Headers(Grid), "bca");
    Grid->SaveColPositions();
    {
        TMemIniFile ini(IniPath);
        EXPECT_EQ(ini.ReadInteger("Cols", "Col1", 0), 99);
        EXPECT_EQ(ini.ReadInteger("Cols", "Pos0", -1), 1);
        EXPECT_EQ(ini.ReadInteger("Cols", "Pos1", -1), 2);
        EXPECT_EQ(ini.ReadInteger("Cols", "Pos2", -1), 0);
    }
    auto* fresh = new TLxStringGrid(Form);
    fresh->SetParent(Form);
    fresh->SetColCount(3);
    for (Integer c = 0; c < 3; ++c) fresh->SetCells(c, 0, String(1, char('a' + c)));
    StoreIn(fresh);
    fresh->LoadColSizes();
    EXPECT_EQ(fresh->ColWidths(1), 99);
    fresh->LoadColPositions();
    EXPECT_EQ(Headers(fresh), "bca");
}

TEST_F(ColumnSizeTest, PositionsThatDoNotFitAreIgnored) {
    StoreIn(Grid);
    Grid->SetColCount(3);
    for (Integer c = 0; c < 3; ++c) Grid->SetCells(c, 0, String(1, char('a' + c)));
    const std::vector<std::vector<Integer>> stored = {{1, 2}, {1, 1, 0}, {0, 5, 1}};
    for (const auto& positions : stored) {
        std::remove(IniPath.c_str());
        {
            TMemIniFile ini(IniPath);
            for (size_t i = 0; i < positions.size(); ++i)
                ini.WriteInteger("Cols", "Pos" + std::to_string(i), positions[i]);
            ini.UpdateFile();
        }
        EXPECT_NO_THROW(Grid->LoadColPositions());
        EXPECT_EQ(Headers(Grid), "abc");
    }
}

}  // namespace
