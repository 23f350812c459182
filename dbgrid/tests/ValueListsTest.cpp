// The portable lists behind the drop-downs: the most-recently-used texts, the distinct values of a field
// and the field-name routines.
#include <gtest/gtest.h>

#include "dbgrid/tests/TestDataSets.h"
#include "dbgrid/tools/FieldValueListGx.h"
#include "dbgrid/tools/MRUListGx.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/VarArrays.h"

namespace {

String Lines(const TStrings& list) {
    String text;
    for (Integer i = 0; i < list.Count(); ++i)
        text += (i ? "," : "") + list.Get(i);
    return text;
}

TEST(MRUListTest, RememberMovesKnownTextsAndKeepsTheLimit) {
    TMRUListGx list(nullptr);
    list.SetLimit(3);
    for (const char* text : {"a", "b", "c", "B"})
        list.Remember(text);
    EXPECT_EQ("a,c,b", Lines(*list.Items()));
    list.Remember("d");
    EXPECT_EQ("c,b,d", Lines(*list.Items()));
    list.Remember("   ");
    EXPECT_EQ("c,b,d", Lines(*list.Items()));
    list.SetLimit(1);
    EXPECT_EQ("d", Lines(*list.Items()));
}

TEST(MRUListTest, CopyMatchingFollowsTheCaseRule) {
    TMRUListGx list(nullptr);
    list.Items()->SetText("Abc\naBd\nxab");
    TStringList target;
    EXPECT_TRUE(list.CopyMatching(&target, "ab"));
    EXPECT_EQ("Abc,aBd", Lines(target));
    list.SetCaseSensitive(true);
    list.CopyMatching(&target, "ab");
    EXPECT_EQ("", Lines(target));
}

bool gKeyWaiting = false;

TEST(MRUListTest, CopyMatchingStopsWhenAKeyWaits) {
    TMRUListGx list(nullptr);
    for (Integer i = 0; i < 250; ++i)
        list.Items()->Add("item" + IntToStr(i));
    SetKeyWaitingProbeGx([] { return gKeyWaiting; });
    gKeyWaiting = true;
    TStringList target;
    EXPECT_FALSE(list.CopyMatching(&target, "item"));
    EXPECT_EQ(1, target.Count());  // examined entry 0, then found a key waiting
    gKeyWaiting = false;
    EXPECT_TRUE(list.CopyMatching(&target, "item"));
    EXPECT_EQ(250, target.Count());
    SetKeyWaitingProbeGx(nullptr);
}

TEST(FieldValueListTest, DistinctSortedTextsReadAgainAfterAChange) {
    auto set = MakeTestDataSet({{1, "b", 1}, {2, "a", 2}, {3, "b", 3}});
    TDatasetFieldValueListGx values;
    values.SetDataSet(set.get());
    values.SetFieldName("Name");
    set->Next();
    EXPECT_EQ("a,b", Lines(*values.Values()));
    EXPECT_EQ(2, set->RecNo());  // the walk leaves the user's record current
    AppendTestRow(*set, {4, "c", 4});
    EXPECT_EQ("a,b,c", Lines(*values.Values()));
    EXPECT_EQ(4, set->RecNo());
    values.SetFieldName("Missing");
    EXPECT_EQ("", Lines(*values.Values()));
}

TEST(FieldNamesTest, ResolvesListsAndWritesValues) {
    auto set = MakeTestDataSet({{1, "a", 1}});
    EXPECT_EQ(2u, FieldArrayFromNames(set.get(), nullptr, "ID; Name").size());
    EXPECT_THROW(FieldArrayFromNames(set.get(), nullptr, "ID;Nope"), Exception);
    set->Edit();
    SetFieldValuesByNames(set.get(), "ID;Name", VarArrayOf({7, "x"}));
    EXPECT_EQ(7, set->FieldByName("ID")->AsInteger());
    SetFieldValuesByNames(set.get(), "ID;Name", Null);
    EXPECT_TRUE(set->FieldByName("ID")->IsNull());
    EXPECT_TRUE(set->FieldByName("Name")->IsNull());
    set->Cancel();
}

}  // namespace
