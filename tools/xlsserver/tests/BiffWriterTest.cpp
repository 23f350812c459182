// BiffWriterTest.cpp - written files read back by an independent reader (check_xls.py on Debian's python3
// with xlrd), so a fault of both writer and test cannot cancel out.
#include "tools/xlsserver/BiffWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tools/testing/TempFolder.h"
#include "tools/xlsserver/CompoundFile.h"
#include "tools/xlsserver/tests/XlsExpectation.h"

namespace {

void SaveBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

int RunChecker(const std::string& arguments) {
    const std::string command = std::string("/usr/bin/python3 ") + HX_XLS_CHECKER + " " + arguments;
    return std::system(command.c_str());
}

// Writes the sheet and expectation, and answers whether the reader found what was expected.
bool ReadsBackAs(const std::vector<TXlsSheet>& sheets, const TXlsExpectation& expected) {
    TTempFolder folder("xls");
    SaveBytes(folder / "book.xls", XlsFileOf(sheets));
    expected.Save(folder / "expected.json");
    return RunChecker((folder / "book.xls").string() + " " + (folder / "expected.json").string()) == 0;
}

TEST(BiffWriterTest, ValuesSuperscriptsWidthsAndStylesReadBack) {
    TXlsSheet sheet(u"Sheet1");
    sheet.SetWidth(TXlsArea::Sheet(), 12);
    sheet.ChangeStyle(TXlsArea::Sheet(), [](TXlsStyle& s) { s.Align = TXlsAlign::Center; });
    sheet.SetWidth(TXlsArea::OfColumn(1), 17.5);
    sheet.ChangeStyle(TXlsArea::Sheet(), [](TXlsStyle& s) { s.NumberFormat = u"@"; });
    sheet.SetText(0, 0, u"序号");
    sheet.SetText(1, 6, u"不限时间");
    sheet.SetText(1, 7, u"16 mm2");
    sheet.SetSuperscript(1, 7, 5, 1, true);
    sheet.SetText(2, 7, u"x2y2");
    sheet.SetSuperscript(2, 7, 0, 1, true);
    sheet.SetSuperscript(2, 7, 3, 1, true);
    sheet.SetText(3, 0, u"16 mm2");  // same text as a superscripted one, no superscript
    sheet.SetNumber(3, 1, 2.5);
    sheet.ChangeStyle(TXlsArea::OfCell(3, 1), [](TXlsStyle& s) {
        s.Align = TXlsAlign::Right;
        s.NumberFormat = u"0.000";
    });
    sheet.SetText(4, 255, u"");

    TXlsExpectation expected;
    expected.Cells = {{0, 0, u"序号"}, {1, 6, u"不限时间"}, {1, 7, u"16 mm2"},
                      {2, 7, u"x2y2"}, {3, 0, u"16 mm2"},   {3, 1, 2.5}};
    expected.Superscripts = {{1, 7, {{5, 6}}}, {2, 7, {{0, 1}, {3, 4}}}};
    expected.Widths = {{0, ColumnWidthUnits(12)}, {1, ColumnWidthUnits(17.5)}, {255, ColumnWidthUnits(12)}};
    expected.Styles = {{0, 0, 2, u"@"}, {1, 7, 2, u"@"}, {3, 1, 3, u"0.000"}};
    EXPECT_TRUE(ReadsBackAs({sheet}, expected));
}

// Enough text to overflow the string table's first record many times, with superscript runs that straddle
// the record ends, in several sheets.
TEST(BiffWriterTest, LongStringTablesContinueAcrossRecords) {
    std::vector<TXlsSheet> sheets{TXlsSheet(u"一"), TXlsSheet(u"Two")};
    TXlsExpectation expected;
    for (int row = 0; row < 300; ++row) {
        std::u16string text(size_t(row * 7 % 1500), u'数');
        for (size_t i = 0; i < text.size(); i += 3)
            text[i] = char16_t(u'a' + row % 26);
        sheets[0].SetText(row, row % 4, text);
        if (row % 3 == 0 && !text.empty()) {
            for (size_t i = 0; i < text.size(); i += 2)
                sheets[0].SetSuperscript(row, row % 4, i, 1, true);
            std::vector<std::pair<int, int>> ranges;
            for (int i = 0; i < int(text.size()); i += 2)
                ranges.emplace_back(i, i + 1);
            expected.Superscripts.push_back({row, row % 4, ranges});
        }
        if (!text.empty()) expected.Cells.push_back({row, row % 4, text});
        sheets[1].SetNumber(row, 0, row);
    }
    EXPECT_TRUE(ReadsBackAs(sheets, expected));
}

TEST(BiffWriterTest, CompoundFileHoldsStreamsOfEverySize) {
    // Sizes around a sector, around one table sector's reach and beyond the header's table slots.
    for (size_t size : {size_t(4096), size_t(4097), size_t(128 * 512 + 1), size_t(110 * 128 * 512)}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> stream(size);
        for (size_t i = 0; i < size; ++i)
            stream[i] = uint8_t(i * 131 + i / 512);
        TTempFolder folder("cfb");
        SaveBytes(folder / "file.cfb", CompoundFileOf(u"Workbook", stream));
        SaveBytes(folder / "stream.bin", stream);
        EXPECT_EQ(RunChecker("--stream " + (folder / "file.cfb").string() + " " + (folder / "stream.bin").string() +
                             " Workbook"),
                  0);
    }
    EXPECT_THROW(CompoundFileOf(u"Workbook", std::vector<uint8_t>(4095)), std::invalid_argument);
}

}  // namespace
