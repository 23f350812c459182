// The grid's integer lists: listener calls with the list's cell, comma text, and the sort index list's
// direction bit.
#include "grid/model/IntList.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

struct TChangeLog {
    String Log;
    void Changed(TObject*, Integer col, Integer row) { Log += "(" + std::to_string(col) + "," + std::to_string(row) + ")"; }
};

TEST(IntList, ListenerHearsAddSetDeleteButNotInsert) {
    TIntList list(3, 7);
    TChangeLog log;
    list.OnChange = TIntListChangeEvent::Of<&TChangeLog::Changed>(&log);
    list.Add(10);
    list.Insert(0, 5);
    list.SetItem(1, 11);
    list.Delete(0);
    list.DeleteValue(99);  // absent: no change to tell
    list.DeleteValue(11);
    EXPECT_EQ(log.Log, "(3,7)(3,7)(3,7)(3,7)");
    EXPECT_EQ(list.Count(), 0);
}

TEST(IntList, CommaTextRoundTripsAndStopsAtABadItem) {
    TIntList list(0, 0);
    for (Integer value : {3, -1, 12}) list.Add(value);
    EXPECT_EQ(list.CommaText(), "3,-1,12");
    EXPECT_EQ(TIntList(0, 0).CommaText(), "");

    TIntList copy(0, 0);
    TChangeLog log;
    copy.Add(99);
    copy.OnChange = TIntListChangeEvent::Of<&TChangeLog::Changed>(&log);
    copy.SetCommaText(list.CommaText());
    EXPECT_EQ(copy.CommaText(), "3,-1,12");
    EXPECT_EQ(log.Log, "(0,0)(0,0)(0,0)");  // one per item, none for the clearing

    EXPECT_THROW(copy.SetCommaText("4,x,5"), EConvertError);
    EXPECT_EQ(copy.CommaText(), "4");
}

TEST(IntList, IndexErrorsAreTheListsOwn) {
    TIntList list(0, 0);
    EXPECT_THROW(list.Items(0), EListError);
    EXPECT_THROW(list.Delete(0), EListError);
}

TEST(SortIndexList, DirectionBitIsKeptApartFromTheColumn) {
    TSortIndexList list;
    list.AddIndex(2, true);
    list.AddIndex(4, false);
    EXPECT_EQ(list.Items(1), 4 | kSortDescendingBit);
    EXPECT_EQ(list.FindIndex(4), 1);
    EXPECT_EQ(list.FindIndex(4 | kSortDescendingBit), 1);
    EXPECT_EQ(list.FindIndex(3), -1);
    EXPECT_EQ(list.GetIndex(1), 4);
    EXPECT_FALSE(list.IsAscending(1));
    list.ToggleIndex(4);
    EXPECT_EQ(list.Items(1), 4);
    EXPECT_EQ(list.GetIndex(1), 4);
    list.ToggleIndex(9);  // absent: nothing
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
