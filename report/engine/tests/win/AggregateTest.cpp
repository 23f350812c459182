#include "EngineFixture.h"

namespace {

// Five records in two groups: g A (amounts 1, 2) and g B (3, 4, 5).
class AggregateTest : public EngineFixture {
protected:
    AggregateTest() {
        TRows rows;
        for (Integer i = 1; i <= 5; ++i) rows.push_back({{"amt", i}, {"g", i <= 2 ? "A" : "B"}});
        ds = AddData("DS", rows);
        report->Variables()->SetVariables("Amount", "DS.\"amt\"");
        master = AddBand<TpgdMasterData>(40, 20);
        master->SetDataSet(ds);
        AddMemo(master, "[DS.\"amt\"]");
    }
    TpgdFooter* AddFooter(const String& text) {
        auto* footer = AddBand<TpgdFooter>(60, 20);
        AddMemo(footer, text, 0, 0, 300);
        return footer;
    }
    TpgdGroupFooter* AddGroup(const String& footerText) {
        auto* header = AddBand<TpgdGroupHeader>(20, 20);
        header->SetCondition("DS.\"g\"");
        AddMemo(header, "G[DS.\"g\"]");
        auto* footer = AddBand<TpgdGroupFooter>(62, 20);
        AddMemo(footer, footerText, 0, 0, 300);
        return footer;
    }
    TpgdUserDataSet* ds;
    TpgdMasterData* master;
};

TEST_F(AggregateTest, SumAvgCountAndMinMaxOverTheRecords) {
    AddFooter("[SUM(Amount)] [AVG(Amount)] [COUNT(MasterData1)] [MIN(Amount)] [MAX(Amount)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "1|2|3|4|5|15 3 5 1 5");
}

TEST_F(AggregateTest, AverageOfNothingButNullsIsZero) {
    data.front()->Rows = {{{"amt", Null}}, {{"amt", Null}}};
    ds->SetRangeEndCount(2);
    report->EngineOptions()->SetConvertNulls(false);
    AddFooter("[AVG(Amount)]|[SUM(Amount)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "||0|0");
}

TEST_F(AggregateTest, InvisibleRecordsCountOnlyWithFlagOne) {
    master->SetVisible(false);
    AddFooter("[COUNT(MasterData1)] [COUNT(MasterData1, 1)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "0 5");
}

TEST_F(AggregateTest, GroupFootersSeeTheirGroupAndRunningTotalsGoOn) {
    AddGroup("[DS.\"g\"] [SUM(Amount)] [SUM(Amount, MasterData1, 2)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "GA|1|2|A 3 3|GB|3|4|5|B 12 15");
}

TEST_F(AggregateTest, AGroupOfOneRecordCanHideItsFooter) {
    data.front()->Rows = {{{"amt", 1}, {"g", "A"}}, {{"amt", 2}, {"g", "B"}}, {{"amt", 3}, {"g", "B"}}};
    ds->SetRangeEndCount(3);
    AddGroup("sum [SUM(Amount)]")->SetHideIfSingleDataRecord(true);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "GA|1|GB|2|3|sum 5");
}

TEST_F(AggregateTest, TheSameCallInTwoFootersReadsTwoAccumulators) {
    AddGroup("[SUM(Amount)]");
    AddMemo(AddBand<TpgdReportSummary>(100, 20), "total [SUM(Amount)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "GA|1|2|3|GB|3|4|5|12|total 15");
}

TEST_F(AggregateTest, ACallWithABlankBeforeItsArgumentsIsNotCollected) {
    AddFooter("[SUM (Amount)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "1|2|3|4|5|");
}

TEST_F(AggregateTest, GetOfAnAggregateCallReadsItsAccumulator) {
    AddFooter("[Get('SUM(Amount)')] [SUM(Amount)]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "1|2|3|4|5|15 15");
}

}  // namespace
