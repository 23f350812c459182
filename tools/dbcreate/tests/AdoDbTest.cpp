#include "platform/data/AdoDb.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>

#include "app/uTesterDatabase.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "tools/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The tester's database under data\ of a scratch current directory, reached as the application does:
// one connection, one shared data set reopened by every query, a provider and a client data set.
class AdoDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOldDir = fs::current_path();
        fs::current_path(FDir.Path());
        CreateTesterDatabase("data/HX3720.db", false);
        FDataSet.SetConnection(&FConnection);
        FProvider.SetDataSet(&FDataSet);
        FConnection.SetLoginPrompt(false);
        FConnection.SetMode(cmShareDenyNone);
        FConnection.SetConnectionString(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\data\\HX3720.mdb;Persist Security Info=False;"
            "Jet OLEDB:Database Password=wpfa");
        FConnection.Open();
    }
    void TearDown() override {
        FConnection.Close();
        fs::current_path(FOldDir);
    }

    Integer Exec(const String& sql) {
        Integer rows = -1;
        FConnection.Execute(AnsiToWide(sql), rows, ExecuteNoRecords);
        return rows;
    }
    TDataSet* OpenQuery(const String& sql) {
        FDataSet.Close();
        FDataSet.SetCommandText(AnsiToWide(sql));
        FDataSet.Open();
        return &FDataSet;
    }
    void OpenData(const String& sql) {
        OpenQuery(sql);
        FClient.SetData(FProvider.Data());
    }
    // The key generator's steps.
    Integer NewId() {
        TDataSet* query = OpenQuery(
            "Select ID_LastID from IDProvide where ID_TableName='LandingTestInfo' and "
            "ID_FieldName='LT_ID'");
        if (query->IsEmpty()) {
            Exec("Insert Into IDProvide (ID_TableName,ID_FieldName,ID_LastID) values ('LandingTestInfo','LT_ID',1)");
            return 1;
        }
        const Integer id = query->FieldByName("ID_LastID")->AsInteger() + 1;
        EXPECT_EQ(Exec("Update IDProvide set ID_LastID=" + std::to_string(id) +
                       " where ID_TableName='LandingTestInfo' and ID_FieldName='LT_ID'"),
                  1);
        return id;
    }
    void InsertRecord(Integer id, const String& time, const String& device) {
        ASSERT_EQ(Exec("insert into LandingTestInfo(LT_ID,LT_Time,DeviceNO,TestAdd,TestPerson,Shift,LoadTime,"
                       "LineArea,TestLine,ResistivityA,ResistivityB,ResistivityC,ResistivityD,LenA,LenB,LenC,LenD) "
                       "values (" +
                       std::to_string(id) + ",'" + time + "','" + device +
                       "','车间','张三',1,170,7,15,1.24000000953674,0.00124000001233071,0,0,2.5,2.5,0,0)"),
                  1);
    }

    TTempFolder FDir{"hx_ado"};
    fs::path FOldDir;
    TADOConnection FConnection{nullptr};
    TADODataSet FDataSet{nullptr};
    TDataSetProvider FProvider{nullptr};
    TClientDataSet FClient{nullptr};
};

TEST_F(AdoDbTest, KeyGeneratorStatementsHandOutOneThenTwo) {
    EXPECT_EQ(NewId(), 1);
    EXPECT_EQ(NewId(), 2);
    EXPECT_EQ(NewId(), 3);
    EXPECT_EQ(OpenQuery("select count(*) as n from IDProvide")->FieldByName("n")->AsInteger(), 1);
}

TEST_F(AdoDbTest, RecordsTravelThroughProviderIntoTheClientDataSet) {
    InsertRecord(1, "2008-05-13 14:25:00", "D001");
    InsertRecord(2, "2008-05-01 09:00:00", "设备2");
    OpenData("select * from LandingTestInfo order by LT_Time,LT_ID");
    ASSERT_EQ(FClient.RecordCount(), 2);
    FClient.First();
    EXPECT_EQ(FClient.FieldByName("LT_ID")->AsInteger(), 2);
    EXPECT_EQ(FClient.FieldByName("DeviceNO")->AsString(), "设备2");
    EXPECT_EQ(FClient.FieldByName("TestPerson")->AsString(), "张三");
    EXPECT_EQ(float(FClient.FieldByName("ResistivityA")->AsFloat()), 1.24f);
    EXPECT_EQ(float(FClient.FieldByName("ResistivityB")->AsFloat()), 0.00124f);
    EXPECT_EQ(FClient.FieldByName("LoadTime")->AsInteger(), 170);
    EXPECT_EQ(FClient.FieldByName("LT_ID")->DataType(), ftInteger);
    EXPECT_EQ(FClient.FieldByName("LT_Time")->DataType(), ftString);
    EXPECT_EQ(FClient.FieldByName("LT_Time")->Size(), 20);
    EXPECT_EQ(FClient.FieldByName("LenA")->DataType(), ftFloat);
    FClient.Next();
    EXPECT_EQ(FClient.FieldByName("LT_Time")->AsString(), "2008-05-13 14:25:00");
    FClient.Next();
    EXPECT_TRUE(FClient.Eof());

    // A number column holding text (the engine allows it) is read as text rather than failing.
    Exec("update LandingTestInfo set Shift = 'x' where LT_ID = 1");
    OpenData("select Shift, count(*) as n from LandingTestInfo group by Shift order by Shift");
    EXPECT_EQ(FClient.FieldByName("Shift")->DataType(), ftString);
    EXPECT_EQ(FClient.FieldByName("n")->DataType(), ftInteger);

    OpenData("select * from LandingtestInfo where DeviceNO like '%zzz%' order by LT_Time,LT_ID");
    EXPECT_TRUE(FClient.IsEmpty());
    EXPECT_EQ(FClient.RecordCount(), 0);
}

// The history window's page statement, as the test-record table builds it.
String PageQuery(Integer page, Integer size, const String& where) {
    const String n = std::to_string(size);
    if (page <= 1) return "select top " + n + " * from LandingtestInfo" + where + "  order by LT_Time,LT_ID";
    return "select top " + n + " lti1.* from (select * from LandingtestInfo" + where +
           " order by LT_Time,LT_ID) lti1 left join (select top " + std::to_string(size * (page - 1)) +
           " * from (select * from LandingtestInfo" + where +
           " order by LT_Time,LT_ID)) lti2 on lti1.LT_ID = lti2.LT_ID where lti2.LT_ID is null order by "
           "lti1.LT_Time,lti1.LT_ID";
}

TEST_F(AdoDbTest, ThirtyOneRecordsPageByFifteenAndDeleteByDate) {
    // Two records a day, so times tie and the key orders them.
    for (Integer id = 1; id <= 31; ++id) {
        char time[32];
        std::snprintf(time, sizeof time, "2008-05-%02d 10:00:00", 1 + (id - 1) / 2);
        InsertRecord(id, time, id % 2 ? "D-odd" : "D-even");
    }
    const struct {
        Integer page;
        const char* where;
        Integer count, firstId;
    } pages[] = {
        {0, "", 15, 1},
        {1, "", 15, 1},
        {2, "", 15, 16},
        {3, "", 1, 31},
        {4, "", 0, 0},
        {2, " where DeviceNO like '%odd%'", 1, 31},
        {1, " where Left(LT_Time,10) >= '2008-05-15'", 3, 29},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(std::to_string(p.page) + p.where);
        OpenData(PageQuery(p.page, 15, p.where));
        EXPECT_EQ(FClient.RecordCount(), p.count);
        FClient.First();
        if (p.count) {
            EXPECT_EQ(FClient.FieldByName("LT_ID")->AsInteger(), p.firstId);
        }
    }

    EXPECT_EQ(Exec("Delete from LandingTestInfo where Left(LT_Time,10) >='2008-05-02' and Left(LT_Time,10) <= "
                   "'2008-05-03'"),
              4);
    EXPECT_EQ(Exec("Delete from LandingTestInfo where Left(LT_Time,10) >='2008-05-09' and Left(LT_Time,10) <= "
                   "'2008-05-01'"),
              0);
    EXPECT_EQ(Exec("Delete from LandingTestInfo where LT_ID=31"), 1);
    OpenData("select * from LandingtestInfo order by LT_Time,LT_ID");
    EXPECT_EQ(FClient.RecordCount(), 26);
}

TEST_F(AdoDbTest, FailuresRaiseWithTheEngineMessage) {
    try {
        OpenQuery("select * from LandingTestInfo where DeviceNO like '%it's%'");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("syntax error"), String::npos) << e.Message();
    }
    EXPECT_FALSE(FDataSet.Active());
    EXPECT_THROW(Exec("insert into Nowhere values (1)"), Exception);
    EXPECT_THROW(FDataSet.Edit(), EDatabaseError);  // closed
    OpenQuery("select * from IDProvide");
    EXPECT_THROW(FDataSet.Append(), EDatabaseError);  // read-only
    EXPECT_THROW(FDataSet.SetCommandText(u"select 1"), EDatabaseError);

    // Closing the connection closes its data sets; a missing file fails to open and stays closed.
    FConnection.Close();
    EXPECT_FALSE(FDataSet.Active());
    FConnection.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\data\\none.mdb");
    EXPECT_THROW(FConnection.Open(), Exception);
    EXPECT_FALSE(FConnection.Connected());
    EXPECT_FALSE(fs::exists(FDir / "data" / "none.db"));
}

TEST_F(AdoDbTest, ComponentsPublishTheirStoredProperties) {
    EXPECT_EQ(GetEnumProp(&FConnection, "Mode"), "cmShareDenyNone");
    EXPECT_EQ(GetEnumProp(&FConnection, "LoginPrompt"), "False");
    EXPECT_EQ(GetObjectProp(&FDataSet, "Connection"), &FConnection);
    EXPECT_EQ(GetObjectProp(&FProvider, "DataSet"), &FDataSet);
}

}  // namespace
