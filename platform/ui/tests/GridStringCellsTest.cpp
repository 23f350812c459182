// The string grid's sparse storage: independent texts and objects, row and column moves, clearing.
#include <gtest/gtest.h>

#include "platform/ui/GridStringCells.h"

namespace {

TEST(GridStringCellsTest, TextsAndObjectsAreIndependentAndSparse) {
    TGridStringCells cells;
    TObject marker;
    cells.SetObject(3, 2, &marker);
    EXPECT_EQ(cells.Text(3, 2), "") << "an object on a cell without text";
    EXPECT_EQ(cells.Object(3, 2), &marker);
    cells.SetText(700, 100000, "far");
    EXPECT_EQ(cells.Text(700, 100000), "far");
    EXPECT_EQ(cells.Text(5, 5), "");
    EXPECT_EQ(cells.Object(-1, 0), nullptr);
    cells.SetText(-1, 0, "ignored");
    EXPECT_EQ(cells.Text(-1, 0), "");
}

TEST(GridStringCellsTest, MovesCarryTextsAndObjects) {
    TGridStringCells cells;
    TObject marker;
    for (Integer r = 0; r < 4; ++r)
        for (Integer c = 0; c < 3; ++c)
            cells.SetText(c, r, String(1, static_cast<char>('a' + r)) + static_cast<char>('0' + c));
    cells.SetObject(0, 1, &marker);
    cells.MoveRow(1, 3);
    EXPECT_EQ(cells.Text(0, 1), "c0");
    EXPECT_EQ(cells.Text(2, 3), "b2");
    EXPECT_EQ(cells.Object(0, 3), &marker);
    cells.MoveCol(2, 0);
    EXPECT_EQ(cells.Text(0, 0), "a2");
    EXPECT_EQ(cells.Text(1, 0), "a0");
    cells.MoveCol(0, 5);
    EXPECT_EQ(cells.Text(5, 0), "a2") << "a move beyond what is stored grows the row";
    cells.MoveRow(0, 6);
    EXPECT_EQ(cells.Text(1, 6), "a1");
}

TEST(GridStringCellsTest, ClearingDropsEveryCellOfTheRowOrColumn) {
    TGridStringCells cells;
    cells.SetText(0, 0, "x");
    cells.SetText(9, 0, "beyond");
    cells.SetText(9, 1, "y");
    cells.ClearRow(0);
    EXPECT_EQ(cells.Text(9, 0), "");
    EXPECT_EQ(cells.Text(9, 1), "y");
    cells.ClearCol(9);
    EXPECT_EQ(cells.Text(9, 1), "");
    cells.ClearRow(50);
}

}  // namespace
