// The record texts of the grid, the spreadsheet and the report.
#include "app/uRecordTexts.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/uLandingResistance.h"

namespace {

THistoryInfoRecord Stored() {
    THistoryInfoRecord h;
    h.TimeText = "2008-05-13 14:25:00";
    h.DeviceNo = "HX3720";
    h.Tester = "Li";
    h.TestPlace = "Room12";
    h.LoadTime = 30;
    h.Step = 1;
    h.AreaIndex = 1;
    h.ChannelMask = 0b0101;
    h.Resistivity = {0.012295, 0.5, 0.000567, 1};
    h.Length = {10, 20, 30, 40};
    return h;
}

TEST(RecordTexts, GridCellsOfAStoredRecord) {
    const TRecordTexts cells = RecordGridCells(ToTestRecord(Stored()));
    EXPECT_EQ(cells[0], "");
    EXPECT_EQ(cells[1], UnitRtf("2008-05-13 14:25", ""));
    EXPECT_EQ(cells[2], "HX3720");
    EXPECT_EQ(cells[3], "Li");
    EXPECT_EQ(cells[4], "Room12");
    EXPECT_EQ(cells[5], UnitRtf("50A", ""));
    EXPECT_EQ(cells[6], UnitRtf("30S", ""));
    EXPECT_EQ(cells[7], UnitRtf("16 mm", "平方"));
    EXPECT_EQ(cells[8], UnitRtf("12.29m", "欧/米"));
    EXPECT_EQ(cells[9], "") << "channel B is not measured";
    EXPECT_EQ(cells[10], UnitRtf("567.0", "微欧/米"));
    EXPECT_EQ(cells[11], "");
    for (Integer channel = 0; channel < 4; ++channel)
        EXPECT_EQ(cells[12 + channel], FormatValue(4, Single(Stored().Length[channel])));
}

TEST(RecordTexts, PlainTextsOfAStoredRecord) {
    const TRecordTexts texts = RecordPlainTexts(ToTestRecord(Stored()));
    const TRecordTexts expected = {"",       "2008-05-13 14:25", "HX3720", "Li",         "Room12", "50A", "30S", "16 mm",
                                   "12.29mΩ/m", "", "567.0μΩ/m", "",     texts[12], texts[13], texts[14], texts[15]};
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(texts[13].empty()) << "a length is written for an unmeasured channel";
}

// A measured channel stored without a value (no number came) shows nothing, as an unmeasured one.
TEST(RecordTexts, AChannelWithoutAValueShowsNothing) {
    TLandingTestInfoRecord r = ToTestRecord(Stored());
    r.ResistivityA = std::numeric_limits<Single>::quiet_NaN();
    r.ResistivityC = std::numeric_limits<Single>::infinity();
    EXPECT_EQ(RecordGridCells(r)[8], "");
    EXPECT_EQ(RecordGridCells(r)[10], "");
    EXPECT_EQ(RecordPlainTexts(r)[8], "");
    EXPECT_EQ(RecordPlainTexts(r)[10], "");
}

TEST(RecordTexts, LoadTimeAndStepVariants) {
    struct Row {
        Integer LoadTime, Step;
        const char *GridTime, *PlainTime, *PlainStep;
        bool StepCellEmpty;
    };
    const Row rows[] = {
        {170, 0, "不限时间", "不限时间", "30A", false},
        {60, 1, nullptr, "60S", "50A", false},
        {10, 2, nullptr, "10S", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.LoadTime);
        TLandingTestInfoRecord r = ToTestRecord(Stored());
        r.LoadTime = row.LoadTime;
        r.Shift = row.Step;
        const TRecordTexts cells = RecordGridCells(r);
        EXPECT_EQ(cells[6], row.GridTime ? String(row.GridTime) : UnitRtf(row.PlainTime, ""));
        EXPECT_EQ(cells[5].empty(), row.StepCellEmpty);
        const TRecordTexts texts = RecordPlainTexts(r);
        EXPECT_EQ(texts[6], row.PlainTime);
        EXPECT_EQ(texts[5], row.PlainStep);
    }
}

}  // namespace
