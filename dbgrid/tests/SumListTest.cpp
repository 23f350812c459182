// Aggregates over a data set: full recalculation on open and filter change, corrections by edits,
// inserts, posts and deletes, chained handlers, external recalculation and virtual records.
#include <gtest/gtest.h>

#include "dbgrid/tests/TestDataSets.h"
#include "dbgrid/tools/DBSumLst.h"
#include "platform/data/DataSource.h"

namespace {

class TRecorder : public TObject {
public:
    Integer Recalcs = 0;
    String Log;
    void RecalcAll(TObject*) { ++Recalcs; }
    void AfterPost(TDataSet*) { Log += "AfterPost;"; }
    void AfterEdit(TDataSet*) { Log += "AfterEdit;"; }
    void Filter(TDataSet* set, bool& accept) { accept = set->FieldByName("ID")->AsInteger() != 2; }
};

class SumListTest : public testing::Test {
protected:
    void SetUp() override {
        Set = MakeTestDataSet({{1, "a", 1.5}, {2, "b", Null}, {3, "c", 2.25}});
        Sum = AddSum(goSum, "Value");
        Avg = AddSum(goAvg, "Value");
        CountField = AddSum(goCount, "Value");
        CountAll = AddSum(goCount, "");
        Producer.OnRecalcAll = TNotifyEvent::Of<&TRecorder::RecalcAll>(&Recorder);
        Producer.AttachDataSet(Set.get());
    }
    void TearDown() override { Producer.AttachDataSet(nullptr); }

    TDBSum* AddSum(TGroupOperation operation, const String& field) {
        TDBSum* sum = Producer.SumCollection()->Add();
        sum->SetGroupOperation(operation);
        sum->SetFieldName(field);
        return sum;
    }
    void ExpectValues(Int64 sum, Int64 avg, Int64 countField, Int64 countAll) {
        EXPECT_EQ(sum, Sum->SumValue());
        EXPECT_EQ(avg, Avg->SumValue());
        EXPECT_EQ(countField, CountField->SumValue());
        EXPECT_EQ(countAll, CountAll->SumValue());
    }

    TRecorder Recorder;
    std::unique_ptr<TMemDataSet> Set;
    TDBSumListProducer Producer{nullptr};
    TDBSum* Sum = nullptr;
    TDBSum* Avg = nullptr;
    TDBSum* CountField = nullptr;
    TDBSum* CountAll = nullptr;
};

TEST_F(SumListTest, WalkGivesSumsAveragesAndCounts) {
    ExpectValues(37500, 18750, 20000, 30000);
}

TEST_F(SumListTest, ARecalculationLeavesTheUsersRecordCurrent) {
    Set->Next();
    AddSum(goSum, "ID");  // a new aggregate walks the data set
    EXPECT_EQ(60000, Producer.SumCollection()->Sum(4)->SumValue());
    EXPECT_EQ(2, Set->RecNo());
}

TEST_F(SumListTest, EditsInsertsAndDeletesCorrectTheAggregates) {
    Set->Last();
    Set->Edit();
    Set->FieldByName("Value")->Clear();
    Set->Post();
    ExpectValues(15000, 15000, 10000, 30000);
    AppendTestRow(*Set, {4, "d", 4.0});
    ExpectValues(55000, 27500, 20000, 40000);
    Set->Append();
    Set->FieldByName("Value")->SetAsFloat(100);
    Set->Cancel();
    ExpectValues(55000, 27500, 20000, 40000);
    Set->First();
    Set->Delete();
    ExpectValues(40000, 40000, 10000, 30000);
    EXPECT_EQ(1, Recorder.Recalcs);  // only the first walk
}

TEST_F(SumListTest, AverageOverNoValuesIsZero) {
    Set->First();
    while (!Set->IsEmpty())
        Set->Delete();
    ExpectValues(0, 0, 0, 0);
    AppendTestRow(*Set, {1, "a", Null});
    ExpectValues(0, 0, 0, 10000);
}

TEST_F(SumListTest, FilterChangeRecalculatesAtTheNextScrollOnly) {
    Set->SetOnFilterRecord(TFilterRecordEvent::Of<&TRecorder::Filter>(&Recorder));
    Set->SetFiltered(true);
    EXPECT_EQ(2, Recorder.Recalcs);
    ExpectValues(37500, 18750, 20000, 20000);
    Set->Next();
    EXPECT_EQ(2, Recorder.Recalcs);
    Set->SetFilter("ID <> 2");
    EXPECT_EQ(3, Recorder.Recalcs);
}

TEST_F(SumListTest, HandlersAreChainedAndRestored) {
    Producer.SetActive(false);
    Set->AfterPost = TDataSetNotifyEvent::Of<&TRecorder::AfterPost>(&Recorder);
    Set->AfterEdit = TDataSetNotifyEvent::Of<&TRecorder::AfterEdit>(&Recorder);
    Producer.SetActive(true);
    EXPECT_NE(Set->AfterPost, TDataSetNotifyEvent::Of<&TRecorder::AfterPost>(&Recorder));
    Set->Edit();
    Set->FieldByName("Value")->SetAsFloat(2);
    Set->Post();
    EXPECT_EQ("AfterEdit;AfterPost;", Recorder.Log);
    ExpectValues(42500, 21250, 20000, 30000);
    Producer.SetActive(false);
    EXPECT_EQ(Set->AfterPost, TDataSetNotifyEvent::Of<&TRecorder::AfterPost>(&Recorder));
    ExpectValues(0, 0, 0, 0);
}

TEST_F(SumListTest, ExternalRecalcCountsNothing) {
    Producer.SetExternalRecalc(true);
    ExpectValues(0, 0, 0, 0);
    EXPECT_EQ(2, Recorder.Recalcs);
}

// Aggregates over a field the data set lacks stay 0 and raise nowhere: not in the walk, not in the data set's
// edits, inserts, posts and deletes; the other aggregates go on as before.
TEST_F(SumListTest, AggregatesOverAMissingFieldStayZeroAndNeverRaise) {
    std::vector<TDBSum*> missing;
    for (const TGroupOperation operation : {goSum, goAvg, goCount})
        EXPECT_NO_THROW(missing.push_back(AddSum(operation, "Missing")));
    ExpectValues(37500, 18750, 20000, 30000);
    EXPECT_NO_THROW({
        Set->Last();
        Set->Edit();
        Set->FieldByName("Value")->Clear();
        Set->Post();
        AppendTestRow(*Set, {4, "d", 4.0});
        Set->First();
        Set->Delete();
    });
    ExpectValues(40000, 40000, 10000, 30000);
    for (const TDBSum* sum : missing)
        EXPECT_EQ(0, sum->SumValue());
    Set->Close();
    ExpectValues(0, 0, 0, 0);
}

TEST_F(SumListTest, MasterScrollRecalculates) {
    auto master = MakeTestDataSet({{1, "a", 1}, {2, "b", 2}});
    TDataSource source(nullptr);
    source.SetDataSet(master.get());
    Producer.AttachDataSet(nullptr);
    Set->SetMasterSource(&source);
    Set->SetMasterFields("ID");
    Producer.AttachDataSet(Set.get());
    ExpectValues(15000, 15000, 10000, 10000);
    master->Next();
    ExpectValues(0, 0, 0, 10000);
    Producer.AttachDataSet(nullptr);
    Set->SetMasterSource(nullptr);
}

TEST(SumListVirtualRecordsTest, BookmarksGiveRecordNumbersToAnUnsequencedSet) {
    auto set = MakeTestDataSet({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    set->SetSequenced(false);
    TDBSumListProducer producer(nullptr);
    producer.AttachDataSet(set.get());
    producer.SetVirtualRecords(true);
    EXPECT_TRUE(producer.DataSetIsSequenced());
    EXPECT_EQ(3, producer.DataSetRecordCount());
    set->Last();
    EXPECT_EQ(3, producer.RecordNumber());
    producer.MoveToRecordNumber(2);
    EXPECT_EQ(2, set->FieldByName("ID")->AsInteger());
    set->Insert();  // a new record has no bookmark until it is posted
    set->FieldByName("ID")->SetAsInteger(9);
    set->Post();
    EXPECT_EQ(4, producer.DataSetRecordCount());
    EXPECT_EQ(2, producer.RecordNumber());
    set->Delete();
    EXPECT_EQ(3, producer.DataSetRecordCount());
    producer.AttachDataSet(nullptr);
}

}  // namespace
