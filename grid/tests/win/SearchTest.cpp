// The cell search and the search footer: traversal orders and restarts, the test of one cell, the typing
// search and the two buttons, highlighting, the panel's layout, the accelerators and hidden node rows.
#include "grid/tests/win/GridFixture.h"

#include "grid/dropdown/GridButton.h"
#include "grid/dropdown/GridCheckBox.h"
#include "grid/edit/RetEdit.h"

static bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
static std::ostream& operator<<(std::ostream& out, const TPoint& p) {
    return out << "(" << p.x << "," << p.y << ")";
}

namespace {

class SearchTest : public GridTest {
protected:
    using G = TLxStringGrid;
    static TPoint Cell(Integer col, Integer row) { return {col, row}; }
    // Columns 1..4 and rows 1..9 are normal cells; "ab" stands at (2,1), (1,3) and (3,3).
    void FillMatches() {
        Grid->SetCells(2, 1, "xab");
        Grid->SetCells(1, 3, "ab");
        Grid->SetCells(3, 3, "AB");
    }
    TSearchPanel* ShowFooter() {
        Grid->SearchFooter()->SetDesignDefaults();
        Grid->SearchFooter()->SetVisible(true);
        TSearchPanel* panel = Grid->SearchPanel();
        panel->HandleNeeded();
        return panel;
    }
    void Type(const String& text) { Grid->SearchPanel()->FindEdit()->SetText(text); }
    String Found() { return std::to_string(Grid->SearchPosition().x) + "," + std::to_string(Grid->SearchPosition().y); }
    String Current() { return std::to_string(Grid->Col()) + "," + std::to_string(Grid->Row()); }
};

TEST_F(SearchTest, TraversalOrdersRestartOnlyAfterReportingTheEnd) {
    FillMatches();
    struct Case {
        G::TCellFindOptions options;
        std::vector<TPoint> expected;  // successive finds from (-1,-1), each from the one before
    };
    const Case cases[] = {
        {0, {Cell(1, 3), Cell(2, 1), Cell(3, 3), Cell(-1, -1), Cell(1, 3)}},
        {Bit(G::cfRowByRow), {Cell(2, 1), Cell(1, 3), Cell(3, 3), Cell(-1, -1), Cell(2, 1)}},
        {Bit(G::cfBackward), {Cell(3, 3), Cell(2, 1), Cell(1, 3), Cell(-1, -1), Cell(3, 3)}},
        {Bit(G::cfCaseSensitive), {Cell(1, 3), Cell(2, 1), Cell(-1, -1)}},
        {Bit(G::cfAtStart), {Cell(1, 3), Cell(3, 3), Cell(-1, -1)}},
        {Bit(G::cfWholeCell) | Bit(G::cfRowByRow) | Bit(G::cfBackward), {Cell(3, 3), Cell(1, 3), Cell(-1, -1)}},
    };
    for (const Case& c : cases) {
        TPoint at{-1, -1};
        for (size_t i = 0; i < c.expected.size(); ++i) {
            at = Grid->FindCell(at, "ab", c.options);
            EXPECT_EQ(at, c.expected[i]) << "options " << c.options << ", find " << i;
        }
    }
    EXPECT_EQ(Grid->Col(), 1);  // without cfGoToMatch nothing moves
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(SearchTest, TheCellTest) {
    struct Case {
        String cell, text;
        G::TCellFindOptions options;
        bool found;
    };
    const Case cases[] = {
        {"xabcx", "ABC", 0, true},
        {"xabcx", "ABC", Bit(G::cfAtStart), false},
        {"abcx", "ABC", Bit(G::cfAtStart), true},
        {"abc", "ABC", Bit(G::cfCaseSensitive), false},
        {"", "\"\"", 0, true},
        {"a", "\"\"", 0, false},
        {"a<b>b</b>c", "abc", Bit(G::cfPlainText), true},
        {"a<b>b</b>c", "abc", 0, false},
        {"15", ">10", Bit(G::cfConditionSyntax), true},
        {"5", ">10", Bit(G::cfConditionSyntax), false},
    };
    for (const Case& c : cases) {
        Grid->SetCells(2, 2, c.cell);
        Grid->FocusCell(2, 2);
        EXPECT_EQ(Grid->FindCell({-1, -1}, c.text, c.options | Bit(G::cfCurrentRow) | Bit(G::cfCurrentColumn)).x == 2,
                  c.found)
            << c.cell << " / " << c.text;
    }
}

TEST_F(SearchTest, RangesAndRestrictions) {
    Grid->SetCells(0, 2, "ab");  // a fixed cell
    Grid->SetCells(4, 9, "ab");
    Grid->SetCells(2, 5, "ab");
    EXPECT_EQ(Grid->FindCell({-1, -1}, "ab", Bit(G::cfFixedCells)), Cell(0, 2));
    Grid->SetSelectionRect({1, 1, 3, 9});
    EXPECT_EQ(Grid->FindCell({-1, -1}, "ab", Bit(G::cfInSelection) | Bit(G::cfBackward)), Cell(2, 5));
    Grid->HideColumn(2);  // column 2 goes; display column 3 is real column 4
    EXPECT_EQ(Grid->FindCell({-1, -1}, "ab", 0), Cell(3, 9));
    EXPECT_EQ(Grid->FindCell({-1, -1}, "ab", Bit(G::cfHiddenColumns)), Cell(2, 5));
    Grid->UnHideColumnsAll();
    Grid->SearchFooter()->SetSearchColumn(4);
    Grid->IgnoredColumns()->Add(2);  // only the row-by-row walk skips it
    EXPECT_EQ(Grid->FindCell({-1, -1}, "ab", Bit(G::cfRowByRow)), Cell(4, 9));
    EXPECT_EQ(Grid->FindCell({-1, -1}, "ab", 0), Cell(2, 5));
}

TEST_F(SearchTest, ARestrictedColumnAlongTheRowsMovesOnToTheNextMatch) {
    Fill({{"ab"}, {"x"}, {"ab"}, {"ab"}}, 1, 2);
    TSearchPanel* panel = ShowFooter();
    Grid->SearchFooter()->SetSearchDirection(sdLeftRight);
    Grid->SearchFooter()->SetSearchColumn(2);
    Grid->SearchFooter()->SetAutoSearch(false);
    panel->FindEdit()->SetText("ab");
    String seen;
    for (int i = 0; i < 4; ++i) {
        Grid->SearchFooterForward(nullptr);
        seen += Found() + ";";
    }
    EXPECT_EQ(seen, "2,1;2,3;2,4;-1,-1;");
}

TEST_F(SearchTest, TypingSearchesFromTheFirstCellAndColoursTheEdit) {
    FillMatches();
    Grid->SetCells(1, 1, "a");
    TSearchPanel* panel = ShowFooter();
    String actions;
    struct TSink {
        String* Log;
        bool Default = true;
        void Action(TObject*, const String& v, Integer c, Integer r, Integer a) {
            *Log += v + ":" + std::to_string(c) + "," + std::to_string(r) + ":" + std::to_string(a) + ";";
        }
        void Edit(TObject*, const String&, bool& d) { d = Default; }
    } sink{&actions};
    Grid->OnSearchFooterAction = TSearchFooterActionEvent::Of<&TSink::Action>(&sink);
    Grid->OnSearchEditChange = TSearchEditChangeEvent::Of<&TSink::Edit>(&sink);
    Type("a");
    Type("ab");
    EXPECT_EQ(actions, "a:1,1:0;ab:1,3:0;");
    EXPECT_EQ(Current(), "1,3");
    EXPECT_TRUE(panel->NextButton()->Enabled());
    Type("abz");
    EXPECT_EQ(panel->FindEdit()->Color(), clRed);
    EXPECT_EQ(Current(), "1,3");
    Type("");
    EXPECT_EQ(panel->FindEdit()->Color(), clWindow);
    EXPECT_FALSE(panel->NextButton()->Enabled());
    sink.Default = false;
    actions.clear();
    Type("ab");
    EXPECT_EQ(actions, "");
}

TEST_F(SearchTest, FindNextAndPreviousFollowTheDirection) {
    FillMatches();
    TSearchPanel* panel = ShowFooter();
    Grid->SearchFooter()->SetSearchDirection(sdLeftRight);
    Type("ab");  // the typing search goes along the rows too
    EXPECT_EQ(Found(), "2,1");
    Grid->SearchFooterForward(nullptr);
    EXPECT_EQ(Found(), "1,3");
    Grid->SearchFooterForward(nullptr);
    EXPECT_EQ(Found(), "3,3");
    Grid->SearchFooterBackward(nullptr);  // up the column: (3,3) -> (2,1)... column 2 first
    EXPECT_EQ(Found(), "2,1");
    EXPECT_EQ(Current(), "2,1");
    Grid->SearchFooterBackward(nullptr);
    EXPECT_EQ(Found(), "1,3");
    Grid->SearchFooterBackward(nullptr);
    EXPECT_EQ(Found(), "-1,-1");  // reported, and the next press starts over from the last cell
    EXPECT_EQ(Current(), "1,3");
    Grid->SearchFooterBackward(nullptr);
    EXPECT_EQ(Found(), "3,3");
    panel->FindEdit()->Perform(WM_CHAR, VK_RETURN, 0);  // Enter is Find next
    EXPECT_EQ(Found(), "-1,-1");
}

TEST_F(SearchTest, HighlightingMarksAndClearsTheOccurrences) {
    FillMatches();
    TSearchPanel* panel = ShowFooter();
    Type("ab");
    panel->HighlightButton()->SetDown(true);
    Grid->SearchFooterHighlight(nullptr);
    EXPECT_EQ(Grid->GetCells(1, 3), "<hi>ab</hi>");
    EXPECT_EQ(Grid->GetCells(3, 3), "<hi>AB</hi>");
    Grid->SearchFooterForward(nullptr);  // the tags do not stop the match while highlighting
    EXPECT_EQ(Found(), "2,1");
    Grid->SearchFooter()->SetVisible(false);  // closing takes the highlights away
    EXPECT_EQ(Grid->GetCells(1, 3), "ab");
    EXPECT_EQ(panel->Height(), 0);
}

TEST_F(SearchTest, ThePanelLaysOutItsControls) {
    TSearchPanel* panel = ShowFooter();
    EXPECT_EQ(panel->Height(), 32);
    EXPECT_EQ(panel->NextButton()->Left(), 140);
    EXPECT_EQ(panel->MatchCase()->Left(), 425);
    EXPECT_EQ(panel->NextButton()->Caption(), "Find &next");
    EXPECT_TRUE(panel->NextButton()->ShowHint());
    Grid->SearchFooter()->SetShowHighLight(false);
    Grid->SearchFooter()->SetShowFindNext(false);
    Grid->SearchFooter()->SetHintFindPrev("");
    EXPECT_EQ(panel->MatchCase()->Left(), 330);
    EXPECT_EQ(panel->NextButton()->Height(), 0);
    EXPECT_EQ(panel->PrevButton()->Left(), 235);  // hidden buttons leave their gap
    EXPECT_FALSE(panel->PrevButton()->ShowHint());
    Grid->SetAutoThemeAdapt(true);  // reaches the footer, which restyles its buttons
    EXPECT_TRUE(Grid->SearchFooter()->AutoThemeAdapt());
    EXPECT_TRUE(panel->PrevButton()->AutoThemeAdapt());
    EXPECT_TRUE(panel->PrevButton()->Flat());
}

TEST_F(SearchTest, AcceleratorsRunOnlyVisibleEnabledButtons) {
    FillMatches();
    TSearchPanel* panel = ShowFooter();
    TMessage message = MakeMessage(CM_DIALOGCHAR, 'n');
    Grid->Dispatch(&message);
    EXPECT_EQ(message.Result, 0);  // the buttons are disabled while the edit is empty
    Type("ab");
    Grid->Dispatch(&message);
    EXPECT_EQ(message.Result, 1);
    EXPECT_EQ(Found(), "2,1");
    Grid->SearchFooter()->SetHighLightCaption("&Highlight");
    message = MakeMessage(CM_DIALOGCHAR, 'h');
    Grid->Dispatch(&message);
    EXPECT_TRUE(panel->HighlightButton()->Down());
    EXPECT_EQ(Grid->GetCells(1, 3), "<hi>ab</hi>");
    Grid->SearchFooter()->SetVisible(false);
    message = MakeMessage(CM_DIALOGCHAR, 'n');
    Grid->Dispatch(&message);
    EXPECT_EQ(message.Result, 0);
}

TEST_F(SearchTest, TypingFindsARowUnderACollapsedNodeAndOpensIt) {
    Fill({{"n1"}, {"a"}, {"b"}, {"n2"}, {"c"}, {"target"}});
    Grid->AddNode(1, 3);
    Grid->AddNode(4, 3);
    Grid->ContractAll();
    ASSERT_EQ(Grid->HiddenRowCount(), 4);
    TSearchPanel* panel = ShowFooter();
    Type("target");
    EXPECT_EQ(panel->FindEdit()->Color(), clRed);
    Grid->SearchFooter()->SetSearchHiddenRows(true);
    Type("targe");
    EXPECT_EQ(Found(), "1,6");  // a real row
    EXPECT_EQ(Grid->HiddenRowCount(), 2);  // the first node stays closed
    EXPECT_EQ(Current(), "1,4");
    EXPECT_EQ(Grid->GetCells(1, 4), "target");
}

}  // namespace
