#include "app/uTableSql.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

namespace {

TEST(TableSql, KeyGeneratorStatements) {
    EXPECT_EQ(IDSelectSql("LandingTestInfo", "LT_ID"),
              "Select ID_LastID from IDProvide where ID_TableName='LandingTestInfo' and ID_FieldName='LT_ID'");
    EXPECT_EQ(IDInsertSql("LandingTestInfo", "LT_ID"),
              "Insert Into IDProvide (ID_TableName,ID_FieldName,ID_LastID) values ('LandingTestInfo','LT_ID',1)");
    EXPECT_EQ(IDUpdateSql("LandingTestInfo", "LT_ID", 2),
              "Update IDProvide set ID_LastID=2 where ID_TableName='LandingTestInfo' and ID_FieldName='LT_ID'");
}

TLandingTestInfoRecord SampleRecord() {
    TLandingTestInfoRecord r;
    r.LT_ID = 7;
    r.LT_Time = "2008-05-13 14:25:00";
    r.DeviceNO = "A1";
    r.TestAdd = "O'Neil";
    r.TestPerson = "张三";
    r.Shift = 1;
    r.LoadTime = 170;
    r.LineArea = 3;
    r.TestLine = 15;
    r.ResistivityA = 1.24f;
    r.ResistivityB = 0.00124f;
    r.ResistivityC = -1.0f;
    r.ResistivityD = 0;
    r.LenA = 1.5f;
    r.LenB = 2;
    r.LenC = 10;
    r.LenD = 0.25f;
    return r;
}

constexpr const char* kSampleInsert =
    "insert into LandingTestInfo(LT_ID,LT_Time,DeviceNO,TestAdd,TestPerson,Shift,LoadTime,LineArea,TestLine,"
    "ResistivityA,ResistivityB,ResistivityC,ResistivityD,LenA,LenB,LenC,LenD) values (7,'2008-05-13 14:25:00',"
    "'A1','O''Neil','张三',1,170,3,15,1.24000000953674,0.00124000001233071,-1,0,1.5,2,10,0.25)";

TEST(TableSql, InsertWritesWidenedSinglesAndDoublesQuotes) {
    EXPECT_EQ(LandingTestInsertSql(SampleRecord()), kSampleInsert);
}

// Numbers in statements keep "." under a locale whose decimal separator is a comma.
TEST(TableSql, InsertIgnoresTheLocaleDecimalSeparator) {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = ',';
    settings.ThousandSeparator = '.';
    TFormatSettingsScope scope(settings);
    EXPECT_EQ(LandingTestInsertSql(SampleRecord()), kSampleInsert);
}

// Not a number or infinite, from a garbled frame or an unmeasured channel: no value, the rest is stored.
TEST(TableSql, InsertWritesNoValueForWhatIsNoNumber) {
    TLandingTestInfoRecord r = SampleRecord();
    r.ResistivityA = std::numeric_limits<Single>::quiet_NaN();
    r.ResistivityC = std::numeric_limits<Single>::infinity();
    r.LenD = -std::numeric_limits<Single>::infinity();
    const String sql = LandingTestInsertSql(r);
    EXPECT_NE(sql.find("15,NULL,0.00124000001233071,NULL,0,1.5,2,10,NULL)"), String::npos) << sql;
}

TEST(TableSql, Deletes) {
    EXPECT_EQ(LandingTestDeleteSql("12"), "Delete from LandingTestInfo where LT_ID=12");
    EXPECT_THROW(LandingTestDeleteSql("1 or 1=1"), EConvertError);
    EXPECT_EQ(LandingTestDeleteByDateSql(EncodeDate(2008, 5, 1) + 0.75, EncodeDate(2008, 5, 31)),
              "Delete from LandingTestInfo where Left(LT_Time,10) >='2008-05-01' and Left(LT_Time,10) <= "
              "'2008-05-31'");
}

TEST(TableSql, FilterPieces) {
    struct {
        const char* name;
        TLandingTestFilter filter;
        const char* text;
    } cases[] = {
        {"none", {}, ""},
        {"only one date", {.DateFrom = "2008-05-01"}, ""},
        {"dates",
         {.DateFrom = "2008-05-01", .DateTo = "2008-05-31"},
         " Left(LT_Time,10) >= '2008-05-01' and Left(LT_Time,10) <= '2008-05-31'"},
        {"device first", {.Device = "D1"}, " DeviceNO like '%D1%'"},
        {"all texts",
         {.DateTo = "2008-05-31", .Device = "D1", .Tester = "王", .Place = "O'Neil"},
         " DeviceNO like '%D1%' and TestPerson like '%王%' and TestAdd like '%O''Neil%'"},
        {"step 30A", {.Step = "30A"}, " Shift = 0"},
        {"step 50A after place", {.Place = "P", .Step = "50A"}, " TestAdd like '%P%' and Shift = 1"},
        {"other step", {.Step = "40A"}, ""},
        {"unlimited", {.LoadTime = "不限时间"}, " LoadTime = 170"},
        {"load after step", {.Step = "30A", .LoadTime = "20"}, " Shift = 0 and LoadTime = 20"},
        {"quoted dates",
         {.DateFrom = "2008'", .DateTo = "x"},
         " Left(LT_Time,10) >= '2008''' and Left(LT_Time,10) <= 'x'"},
        // Typed wildcards match themselves; 癬 ends in the byte of "_" and 癧 in that of "[", which stay.
        {"wildcards typed",
         {.Device = "5%_[", .Tester = "癬癧"},
         " DeviceNO like '%5[%][_][[]%' and TestPerson like '%癬癧%'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LandingTestFilterText(c.filter), c.text);
    }
    EXPECT_THROW(LandingTestFilterText({.LoadTime = "abc"}), EConvertError);
}

const TLandingTestFilter kMay2008{.DateFrom = "2008-05-01", .DateTo = "2008-05-31"};

TEST(TableSql, QueryPage) {
    EXPECT_EQ(LandingTestQueryPageSql(2, 20, kMay2008),
              "select top 20 lti1.* from (select * from LandingtestInfo where Left(LT_Time,10) >= '2008-05-01' and "
              "Left(LT_Time,10) <= '2008-05-31' order by LT_Time,LT_ID) lti1 left join (select top 20 * from "
              "(select * from LandingtestInfo where Left(LT_Time,10) >= '2008-05-01' and Left(LT_Time,10) <= "
              "'2008-05-31' order by LT_Time,LT_ID)) lti2 on lti1.LT_ID = lti2.LT_ID where lti2.LT_ID is null "
              "order by lti1.LT_Time,lti1.LT_ID");
    EXPECT_EQ(LandingTestQueryPageSql(3, 10, {}),
              "select top 10 lti1.* from (select * from LandingtestInfo order by LT_Time,LT_ID) lti1 left join "
              "(select top 20 * from (select * from LandingtestInfo order by LT_Time,LT_ID)) lti2 on lti1.LT_ID = "
              "lti2.LT_ID where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID");
    const String firstFiltered =
        "select top 20 * from LandingtestInfo where Left(LT_Time,10) >= '2008-05-01' and "
        "Left(LT_Time,10) <= '2008-05-31'  order by LT_Time,LT_ID";
    EXPECT_EQ(LandingTestQueryPageSql(1, 20, kMay2008), firstFiltered);
    EXPECT_EQ(LandingTestQueryPageSql(0, 20, kMay2008), firstFiltered);
    EXPECT_EQ(LandingTestQueryPageSql(1, 20, {}), "select top 20 * from LandingtestInfo order by LT_Time,LT_ID");
}

TEST(TableSql, QueryAll) {
    EXPECT_EQ(LandingTestQueryAllSql({}), "select * from LandingtestInfo order by LT_Time,LT_ID");
    EXPECT_EQ(LandingTestQueryAllSql({.Step = "50A"}),
              "select * from LandingtestInfo where Shift = 1 order by LT_Time,LT_ID");
}

}  // namespace
