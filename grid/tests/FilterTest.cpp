// The filter's conditions and how their results join for a row.
#include <gtest/gtest.h>

#include <map>

#include "celltext/LxUtil.h"
#include "grid/data/Filter.h"
#include "platform/rtl/CodePage.h"

namespace {

// A row as column texts; fcRow sees them joined as lines.
bool Passes(const TFilter& filter, const std::map<Integer, String>& row) {
    return filter.MatchRow([&](const TFilterData& item) {
        if (item.Data == fcRow) {
            String all;
            for (const auto& [col, text] : row) all += text + "\r\n";
            return all;
        }
        const auto found = row.find(item.Column);
        return FilterText(found == row.end() ? String() : found->second);
    });
}

TFilterData* AddItem(TFilter& filter, Integer col, const String& condition, TFilterOperation op = foSHORT) {
    TFilterData* item = filter.Add();
    item->Column = col;
    item->Condition = condition;
    item->Operation = op;
    return item;
}

TEST(FilterTest, ItemsJoinByTheirOperation) {
    struct TCase {
        TFilterOperation Second;
        const char* A;
        const char* B;
        bool Passes;
    };
    for (const TCase& c : {TCase{foAND, "x", "y", true}, TCase{foAND, "x", "n", false}, TCase{foOR, "x", "n", true},
                           TCase{foXOR, "x", "y", false}, TCase{foXOR, "x", "n", true}, TCase{foNONE, "x", "n", false}}) {
        SCOPED_TRACE(std::string(c.A) + c.B + " op " + std::to_string(c.Second));
        TFilter filter;
        AddItem(filter, 1, "x", foNONE);
        AddItem(filter, 2, "y", c.Second);
        EXPECT_EQ(Passes(filter, {{1, c.A}, {2, c.B}}), c.Passes);
    }
    TFilter shortCut;
    AddItem(shortCut, 1, "x", foSHORT);  // a failing short item decides at once
    AddItem(shortCut, 2, "y", foOR);
    EXPECT_FALSE(Passes(shortCut, {{1, "n"}, {2, "y"}}));
}

TEST(FilterTest, PrefixSuffixRowAndCase) {
    TFilter filter;
    TFilterData* item = AddItem(filter, 1, "12");
    item->Prefix = "$";
    item->Suffix = " kg";
    EXPECT_TRUE(Passes(filter, {{1, "  $12 kg "}}));
    EXPECT_FALSE(Passes(filter, {{1, "$13 kg"}}));
    item->Condition = "";
    EXPECT_TRUE(Passes(filter, {{1, "anything"}}));
    TFilter rows;
    TFilterData* row = AddItem(rows, 0, "eta");
    row->Data = fcRow;
    EXPECT_TRUE(Passes(rows, {{1, "Alpha"}, {2, "BETA"}}));
    EXPECT_FALSE(Passes(rows, {{1, "Alpha"}, {2, "Gamma"}}));
    TFilter cased;
    AddItem(cased, 1, "abc")->CaseSensitive = false;
    EXPECT_TRUE(Passes(cased, {{1, "ABC"}}));
    cased.GetItem(0)->CaseSensitive = true;
    EXPECT_FALSE(Passes(cased, {{1, "ABC"}}));
}

// Text given to SetContainsText is found as it stands, at whole characters only; once the program writes
// another condition, the matcher reads that one.
TEST(FilterTest, ContainsTextIsFoundAsItStands) {
    TFilter filter;
    TFilterData* item = filter.Add();
    item->Column = 1;
    item->CaseSensitive = false;
    item->SetContainsText("a|b");
    EXPECT_EQ(item->Condition, "*a|b*");
    struct TCase {
        const char* Cell;
        bool Passes;
    } cases[] = {{"xA|By", true}, {"a", false}, {"axb", false}, {"a b", false}};
    for (const TCase& c : cases)
        EXPECT_EQ(Passes(filter, {{1, c.Cell}}), c.Passes) << c.Cell;
    item->SetContainsText("A");
    EXPECT_FALSE(Passes(filter, {{1, "\xB0\x41"}})) << "the second byte of a Chinese character is no letter";
    item->Condition = "a|b";
    EXPECT_TRUE(Passes(filter, {{1, "a"}})) << "a condition the program wrote is the matcher's";
}

TEST(FilterTest, WideCellTextsAreDecodedAndUnreadableConditionsFail) {
    EXPECT_EQ(FilterText(EncodeWideCellText(AnsiToWide(" wide "))), "wide");
    TFilter filter;
    AddItem(filter, 1, "((");  // the matcher cannot read it: the item fails instead of raising
    EXPECT_FALSE(Passes(filter, {{1, "x"}}));
}

TEST(FilterTest, ColumnFilters) {
    TFilter filter;
    Integer removed = -1;
    struct TSink {
        Integer* Removed;
        void Removal(TObject*, Integer col) { *Removed = col; }
    } sink{&removed};
    filter.OnColumnFilterRemoved = TDelegate<void(TObject*, Integer)>::Of<&TSink::Removal>(&sink);
    TFilterData* first = filter.ColumnFilter(3);
    EXPECT_EQ(filter.ColumnFilter(3), first);
    AddItem(filter, 3, "b");
    AddItem(filter, 4, "c");
    EXPECT_TRUE(filter.HasColumnFilter(3));
    filter.RemoveColumnFilter(3);
    EXPECT_FALSE(filter.HasColumnFilter(3));
    EXPECT_EQ(filter.Count(), 1);
    EXPECT_EQ(removed, 3);
}

}  // namespace
