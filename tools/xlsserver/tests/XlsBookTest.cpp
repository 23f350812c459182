// XlsBookTest.cpp - how styles, widths and superscripts of the sheet model combine.
#include "tools/xlsserver/XlsBook.h"

#include <gtest/gtest.h>

namespace {

void Center(TXlsStyle& style) { style.Align = TXlsAlign::Center; }
void Text(TXlsStyle& style) { style.NumberFormat = u"@"; }

TEST(XlsSheetTest, StylesFallFromSheetToColumnToCellAndSheetChangesReachAll) {
    TXlsSheet sheet(u"S");
    sheet.ChangeStyle(TXlsArea::OfCell(4, 2), Text);
    sheet.ChangeStyle(TXlsArea::OfColumn(1), Text);
    sheet.ChangeStyle(TXlsArea::Sheet(), Center);

    const TXlsStyle centeredText{TXlsAlign::Center, u"@"};
    const TXlsStyle centered{TXlsAlign::Center, u"General"};
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfCell(4, 2)), centeredText);
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfCell(9, 1)), centeredText);  // the column's
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfCell(9, 2)), centered);      // the sheet's
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfColumn(1)), centeredText);

    sheet.ChangeStyle(TXlsArea::OfColumn(2), [](TXlsStyle& s) { s.Align = TXlsAlign::Right; });
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfCell(4, 2)).Align, TXlsAlign::Right);
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfCell(4, 2)).NumberFormat, u"@");  // the cell keeps its own format
}

TEST(XlsSheetTest, SheetWidthResetsColumnsAndCellWidthIsItsColumns) {
    TXlsSheet sheet(u"S");
    EXPECT_EQ(sheet.WidthOf(7), kXlsStandardWidth);
    sheet.SetWidth(TXlsArea::OfCell(3, 1), 20);
    EXPECT_EQ(sheet.WidthOf(1), 20);
    sheet.SetWidth(TXlsArea::Sheet(), 12);
    sheet.SetWidth(TXlsArea::OfColumn(1), 17.5);
    EXPECT_EQ(sheet.WidthOf(0), 12);
    EXPECT_EQ(sheet.WidthOf(1), 17.5);
    sheet.SetWidth(TXlsArea::Sheet(), 9);
    EXPECT_EQ(sheet.WidthOf(1), 9);
    EXPECT_THROW(sheet.SetWidth(TXlsArea::Sheet(), 256), std::invalid_argument);
    EXPECT_THROW(sheet.SetWidth(TXlsArea::Sheet(), -1), std::invalid_argument);
}

TEST(XlsSheetTest, SuperscriptsAreClippedToTheTextAndDroppedWithANewValue) {
    struct TCase {
        size_t Start, Length;
        std::vector<bool> Flags;
    };
    const TCase cases[] = {
        {5, 1, {0, 0, 0, 0, 0, 1}},
        {4, 9, {0, 0, 0, 0, 1, 1}},
        {6, 1, {0, 0, 0, 0, 0, 0}},
        {0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << "+" << c.Length);
        TXlsSheet sheet(u"S");
        sheet.SetText(0, 7, u"16 mm2");
        sheet.SetSuperscript(0, 7, c.Start, c.Length, true);
        EXPECT_EQ(sheet.CellAt(0, 7)->Superscript, c.Flags);
    }
    TXlsSheet sheet(u"S");
    sheet.SetText(0, 0, u"ab");
    sheet.SetSuperscript(0, 0, 0, 2, true);
    sheet.SetText(0, 0, u"cd");
    EXPECT_EQ(sheet.CellAt(0, 0)->Superscript, std::vector<bool>(2, false));
}

TEST(XlsSheetTest, ClearingKeepsOnlyStyledCellsAndBadIndexesThrow) {
    TXlsSheet sheet(u"S");
    sheet.SetText(0, 0, u"a");
    sheet.SetText(0, 1, u"b");
    sheet.ChangeStyle(TXlsArea::OfCell(0, 1), Text);
    sheet.Clear(0, 0);
    sheet.Clear(0, 1);
    EXPECT_EQ(sheet.CellAt(0, 0), nullptr);
    ASSERT_NE(sheet.CellAt(0, 1), nullptr);
    EXPECT_EQ(sheet.CellAt(0, 1)->Kind, TXlsCell::TKind::Empty);
    EXPECT_EQ(sheet.StyleOf(TXlsArea::OfCell(0, 1)).NumberFormat, u"@");

    EXPECT_THROW(sheet.SetText(kXlsRows, 0, u"x"), std::out_of_range);
    EXPECT_THROW(sheet.SetNumber(0, kXlsColumns, 1), std::out_of_range);
    EXPECT_THROW(sheet.SetText(0, -1, u"x"), std::out_of_range);
    EXPECT_THROW(sheet.SetText(0, 0, std::u16string(kXlsMaxText + 1, u'x')), std::length_error);
}

}  // namespace
