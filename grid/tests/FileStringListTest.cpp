// The line reader of the CSV import.
#include <gtest/gtest.h>

#include "grid/io/FileStringList.h"

namespace {

TEST(FileStringListTest, ReadsLinesInOrderUntilTheEnd) {
    TFileStringList lines;
    lines.SetText("one\r\ntwo\r\nthree\r\n");
    EXPECT_FALSE(lines.Eof());
    EXPECT_EQ(lines.ReadLine(), "one");
    EXPECT_EQ(lines.ReadLine(), "two");
    EXPECT_EQ(lines.ReadLine(), "three");
    EXPECT_TRUE(lines.Eof());
    lines.Reset();
    EXPECT_EQ(lines.ReadLine(), "one");
}

}  // namespace
