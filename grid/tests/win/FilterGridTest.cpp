// Filtering the grid: stacked levels, the incremental filter, FilterActive on and off, the automatic
// column list of the filter drop-down and choosing from it, and a filter that every row fails.
#include "grid/tests/win/GridFixture.h"

#include "grid/data/FilterDropDown.h"

namespace {

class FilterGridTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        Grid->SetRowCount(6);
        Fill({{"abc", "x"}, {"abd", "y"}, {"xbc", "x"}, {"ab", "z y"}, {"q", "y"}});
    }
    String Shown() { return Column(1, 1, Grid->RowCount() - 1); }
};

TEST_F(FilterGridTest, IncrementalFilterStacksOneLevelPerCharacter) {
    Grid->IncrementalFilter("a", 1);
    EXPECT_EQ(Shown(), "abc,abd,ab");
    Grid->IncrementalFilter("ab", 1);  // hides nothing more, still a level
    EXPECT_EQ(Shown(), "abc,abd,ab");
    Grid->IncrementalFilter("abc", 1);
    EXPECT_EQ(Shown(), "abc");
    EXPECT_EQ(Grid->FilterLevel(), 3);
    Grid->IncrementalFilter("ab", 1);
    EXPECT_EQ(Grid->FilterLevel(), 2);
    EXPECT_EQ(Shown(), "abc,abd,ab");
    Grid->IncrementalFilter("q", 1);  // replaced: one level again
    EXPECT_EQ(Grid->FilterLevel(), 1);
    EXPECT_EQ(Shown(), "q");
    Grid->IncrementalFilter("", 1);
    EXPECT_EQ(Grid->FilterLevel(), 0);
    EXPECT_EQ(Shown(), "abc,abd,xbc,ab,q");
}

TEST_F(FilterGridTest, ABlankInTheTextIsQuoted) {
    Grid->IncrementalFilter("z y", 2);
    EXPECT_EQ(Grid->Filter()->GetItem(0)->Condition, "\"*z y*\"");
    EXPECT_EQ(Shown(), "ab");
}

// Typed text is found as it stands, case ignored: the matcher's operator and wildcard characters in it are
// no syntax, and no character of it stands for another.
TEST_F(FilterGridTest, TypedOperatorCharactersAreText) {
    Grid->SetRowCount(11);
    Fill({{"a|b"}, {"axb"}, {"a b"}, {"x<5"}, {"x=5"}, {"(c)"}, {"c"}, {"say \"hi\"!"}, {"a*b"}, {"a?c"}});
    const std::vector<std::pair<String, String>> cases = {
        {"a|b", "a|b"}, {"A|B", "a|b"}, {"x<5", "x<5"}, {"(c", "(c)"},        {"\"hi\"!", "say \"hi\"!"},
        {"a b", "a b"}, {"a*", "a*b"},  {"a?", "a?c"},  {"!", "say \"hi\"!"}, {"c", "(c),c,a?c"},
    };
    for (const auto& [typed, shown] : cases) {
        Grid->IncrementalFilter(typed, 1);
        EXPECT_EQ(Shown(), shown) << typed;
        Grid->IncrementalFilter("", 1);
    }
}

TEST_F(FilterGridTest, FilterActiveOnAndOffRestoresTheRows) {
    Grid->Filter()->ColumnFilter(2)->Condition = "x";
    Grid->SetFilterActive(true);
    EXPECT_EQ(Shown(), "abc,xbc");
    Grid->SetFilterActive(false);
    EXPECT_EQ(Shown(), "abc,abd,xbc,ab,q");
    EXPECT_EQ(Grid->FilterLevel(), 0);
}

TEST_F(FilterGridTest, EveryRowFailingKeepsTheFixedRows) {
    Grid->SetFixedRowAlways(true);
    Grid->Filter()->ColumnFilter(1)->Condition = "none";
    Grid->SetFilterActive(true);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->FixedRows(), 1);
    Grid->SetFilterActive(false);
    EXPECT_EQ(Grid->RowCount(), 6);
}

TEST_F(FilterGridTest, TheDropDownListAndChoosingFromIt) {
    Grid->SetRowCount(4);
    Grid->SetFilterDropDownAuto(true);
    ASSERT_TRUE(Grid->GetColumnFilter(2));
    EXPECT_EQ(Grid->FilterValues()->CommaText(), "(All),x,y");
    Grid->SetRowCount(6);
    Grid->GetColumnFilter(2);
    EXPECT_EQ(Grid->FilterValues()->Get(3), "z y=\"z y\"");
    Integer done = 0;
    struct TDone {
        Integer* Count;
        void Done(TObject*) { ++*Count; }
    } sink{&done};
    Grid->OnFilterDone = TNotifyEvent::Of<&TDone::Done>(&sink);
    const RECT header = Grid->CellRect(2, 0);
    Grid->ShowFilterList(2, header);
    EXPECT_EQ(Grid->FilterList()->Items()->Get(3), "z y");
    Grid->FilterDropDownSelect(nullptr, 1);  // x
    EXPECT_EQ(Shown(), "abc,xbc");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Grid->FilterOpenColumn(), -1);
    Grid->ShowFilterList(2, header);
    Grid->FilterDropDownSelect(nullptr, 0);  // (All): the column's condition goes
    EXPECT_FALSE(Grid->Filter()->HasColumnFilter(2));
    EXPECT_EQ(Shown(), "abc,abd,xbc,ab,q");
}

}  // namespace
