// The grid's hints: a title's own hint, and tool tips that show a cell's text at once when the cell cuts
// it off and nothing when it fits.
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/ToolTipsWindowGx.h"

namespace {

// The cursor where the test puts it.
class TCursorServices : public TServices {
public:
    POINT Cursor{};
    POINT CursorPos() override { return Cursor; }
};

class HintsTest : public DbGridShownTest {
protected:
    THintInfo HintAt(POINT point) {
        THintInfo info;
        info.HintControl = Grid;
        info.CursorPos = point;
        info.HintStr = "unchanged";
        Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
    Integer PauseAt(POINT point) {
        TCursorServices services;
        TServicesScope scope(services);
        services.Cursor = Grid->ClientToScreen(point);
        Integer pause = 500;
        Grid->Perform(CM_HINTSHOWPAUSE, 0, reinterpret_cast<LPARAM>(&pause));
        return pause;
    }
};

TEST_F(HintsTest, ACutTextShowsItsToolTipAtOnceAndAFittingOneNone) {
    TColumnGx* name = Grid->Columns()->ColumnAt(1);
    name->SetToolTips(true);
    name->SetWidth(20);
    const POINT apricot = CellCentre(2, Grid->FirstDataRow() + 1);
    EXPECT_EQ(0, PauseAt(apricot)) << "no hint pause";
    THintInfo info = HintAt(apricot);
    EXPECT_EQ("Apricot", info.HintStr);
    EXPECT_EQ(TToolTipsWindow::StaticClass(), info.HintWindowClass);
    EXPECT_NE(nullptr, info.HintData) << "the tool-tip font";
    name->SetWidth(200);
    EXPECT_EQ("", HintAt(CellCentre(2, Grid->FirstDataRow() + 1)).HintStr);
    name->SetToolTips(false);
    EXPECT_EQ(500, PauseAt(apricot)) << "the application's pause";
}

TEST_F(HintsTest, ATitlesOwnHintShowsItsShortPart) {
    TColumnGx* value = Grid->Columns()->ColumnAt(2);
    value->Title()->SetHint("Resistivity|Ohms per metre of the lead");
    const THintInfo info = HintAt(CellCentre(3, 0));
    EXPECT_EQ("Resistivity", info.HintStr);
    EXPECT_EQ(Grid->CellRect(3, 0).left, info.CursorRect.left);
}

TEST_F(HintsTest, AFooterToolTipShowsItsCutText) {
    TColumnGx* name = Grid->Columns()->ColumnAt(1);
    Grid->SetFooterRowCount(1);
    name->Footer()->SetValueType(fvtStaticText);
    name->Footer()->SetValue("A footer text far too long for its cell");
    name->Footer()->SetToolTips(true);
    name->SetWidth(30);
    const POINT footer = CellCentre(2, Grid->RowCount() - 1);
    EXPECT_EQ(0, PauseAt(footer));
    EXPECT_EQ("A footer text far too long for its cell", HintAt(footer).HintStr);
}

}  // namespace
