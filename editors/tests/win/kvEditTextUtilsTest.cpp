// Tests of the editors' text layout: rows and their breaks, justification counts, the row limit, vertical
// spreading, the end ellipsis and the selection, measured with the font of a memory bitmap.
#include <gtest/gtest.h>

#include "EditorsTestSupport.h"
#include "editors/kvEditTextUtils.h"

namespace {

class kvTextRows : public testing::Test {
protected:
    kvTextRows() : FImage(200, 100) { FImage.Canvas()->Font()->SetName("SimSun"); }
    HDC DC() { return FImage.Canvas()->Canvas()->HandleWithTools(); }
    Integer Width(const String& text) { return MeasureTextPart(DC(), text.data(), Integer(text.size()), false).cx; }
    TkvTextRows Rows(const String& text, Integer width, Cardinal flags, Integer height = 100, Integer maxRows = 0) {
        MakeTextParamsForDC(DC(), flags, FParams);
        TkvTextRows rows;
        FComplete = MakeTextRowsForDC(DC(), text, {0, 0, width, height}, FParams, rows, maxRows);
        return rows;
    }
    static String RowText(const TkvTextRow& row) { return String(row.Text, size_t(row.TextLength)); }

    TTestBitmap FImage;
    TkvTextLayoutParams FParams;
    bool FComplete = true;
};

TEST_F(kvTextRows, WordBreakEndsRowsAfterTheLastBreak) {
    const String text = "abc def";
    const Integer width = Width("abc d");
    TkvTextRows rows = Rows(text, width, kvtoWordBreak);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RowText(rows[0]), "abc ");
    EXPECT_EQ(rows[0].BreakCount, 1);
    EXPECT_EQ(RowText(rows[1]), "def");
    EXPECT_EQ(rows[1].StartOffset, 4);
    rows = Rows(text, width, kvtoJustify);
    EXPECT_EQ(RowText(rows[0]), "abc");
    EXPECT_EQ(rows[0].BreakCount, 0);
}

TEST_F(kvTextRows, LineBreaksBelongToNoRow) {
    TkvTextRows rows = Rows("a\r\nb", 200, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RowText(rows[0]), "a");
    EXPECT_EQ(RowText(rows[1]), "b");
    // A paragraph's last row is not stretched with justify, but is with justify-all.
    rows = Rows("ab cd ef gh ij\r\nkl mn", Width("ab cd ef"), kvtoJustify);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_GT(rows[0].BreakCount, 0);
    EXPECT_EQ(rows[1].BreakCount, 0);  // "gh ij" ends its paragraph
    EXPECT_EQ(rows.back().BreakCount, 0);
    rows = Rows("ab cd ef gh ij\r\nkl mn", Width("ab cd ef"), kvtoJustifyAll);
    EXPECT_GT(rows.back().BreakCount, 0);
}

TEST_F(kvTextRows, ALongWordIsBrokenOnFarEastSystemsAndARowKeepsOneCharacter) {
    TkvTextRows rows = Rows("abcdefgh", Width("abc"), kvtoWordBreak);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(RowText(rows[0]), FParams.BreakInsideWords ? "abc" : "abcdefgh");
    rows = Rows("中文", 1, kvtoWordBreak);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RowText(rows[0]), "中");  // a double-byte character is never split
}

TEST_F(kvTextRows, TopAlignedRowsStopAtTheBottomOrTheLastWholeRow) {
    MakeTextParamsForDC(DC(), 0, FParams);
    const Integer h = FParams.RowHeight;
    EXPECT_EQ(Rows("1\n2\n3\n4\n5", 100, 0, h * 5 / 2).size(), 3u);
    EXPECT_EQ(Rows("1\n2\n3\n4\n5", 100, kvtoWholeRows, h * 5 / 2).size(), 2u);
    EXPECT_EQ(Rows("1\n2\n3\n4\n5", 100, kvtoCenterY, 1, 3).size(), 3u);
    EXPECT_FALSE(FComplete);
}

TEST_F(kvTextRows, SpreadRowsShareTheHeight) {
    TkvTextRows rows = Rows("1\n2\n3", 100, kvtoSpreadY);
    FParams.FontHeight = 16;
    PlaceTextRows(DC(), {0, 0, 100, 100}, FParams, rows);
    EXPECT_EQ(FParams.RowHeight, 42);
    EXPECT_EQ(rows[1].Y, 42);
    EXPECT_EQ(rows[2].Y, 84);
    rows = Rows("ab", 100, kvtoRight);
    PlaceTextRows(DC(), {10, 0, 110, 20}, FParams, rows);
    EXPECT_EQ(rows[0].X, 110 - Width("ab"));
    EXPECT_EQ(GetTextRowsMaxWidth({}, 5), 0);
}

TEST_F(kvTextRows, ACutRowEndsInAnEllipsisAndSelectionsRepaintTheirPart) {
    const String text = "abcdefghijklmnop";
    const Integer width = Width("abcdefgh");
    TkvTextRows rows = Rows(text, width, kvtoEndEllipsis | kvtoSingleLine);
    PlaceTextRows(DC(), {0, 0, width, 30}, FParams, rows);
    FImage.Canvas()->Font()->SetColor(clBlack);
    DrawTextRows(DC(), {0, 0, width, 30}, FParams, rows);
    // The text stops at the width less the ellipsis, and "..." fills the rest.
    EXPECT_GT(FImage.CountUnlike({width - FParams.EllipsisWidth, 0, width, 30}, clWhite), 0);
    EXPECT_EQ(FImage.CountUnlike({width, 0, 200, 30}, clWhite), 0);

    FImage.Clear();
    rows = Rows("abcdef", 200, kvtoSingleLine);
    PlaceTextRows(DC(), {0, 0, 200, 30}, FParams, rows);
    DrawTextRows(DC(), {0, 0, 200, 30}, FParams, rows, 2, 2, clRed, clWhite);
    const TRect selection = FImage.Bounds(clRed);
    EXPECT_EQ(selection.left, Width("ab"));
    EXPECT_EQ(selection.right, Width("abcd"));
}

}  // namespace
