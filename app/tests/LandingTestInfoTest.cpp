// The table object and the data module against a real database file made by the schema's maker, in
// data\HX3720.db of a folder that stands for the program's folder.
#include "app/uLandingTestInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "app/uDM.h"
#include "app/uTesterDatabase.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FileUtils.h"
#include "tools/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder that is the program's folder while the object lives.
class TProgramFolder {
public:
    TProgramFolder() { TDM::SetProgramFolder(Name()); }
    ~TProgramFolder() { TDM::SetProgramFolder(String()); }
    String Name() const { return FileNameOf(FFolder.Path()) + "/"; }
    String DataBase() const { return FileNameOf(FFolder / "data" / "HX3720.db"); }
    void CreateDataBase() const { CreateTesterDatabase(DataBase(), false); }

private:
    TTempFolder FFolder{"hx-appdata"};
};

TLandingTestInfoRecord Record(Integer id, const String& time, const String& device) {
    TLandingTestInfoRecord r;
    r.LT_ID = id;
    r.LT_Time = time;
    r.DeviceNO = device;
    r.TestAdd = "P1";
    r.TestPerson = "T1";
    r.Shift = id % 2;
    r.LoadTime = 30;
    r.LineArea = 2;
    r.TestLine = 15;
    r.ResistivityA = 1.24f;
    r.LenA = 1.5f;
    return r;
}

class LandingTestInfoTest : public testing::Test {
protected:
    void SetUp() override {
        FFolder.CreateDataBase();
        DM = new TDM(nullptr);
        ASSERT_TRUE(DM->conDM->Connected());
    }
    void TearDown() override { FreeAndNil(DM); }

    void InsertAll(const std::vector<TLandingTestInfoRecord>& records) {
        String error;
        for (const TLandingTestInfoRecord& r : records)
            ASSERT_FALSE(FTable.Insert(r, error)) << error;
    }

    std::vector<Integer> LoadedIds() {
        std::vector<Integer> ids;
        for (FTable.First(); !FTable.DataSet->Eof(); FTable.Next())
            ids.push_back(FTable.GetRecord()->LT_ID);
        return ids;
    }

    TProgramFolder FFolder;
    TLandingTestInfo FTable{0};
};

TEST_F(LandingTestInfoTest, KeysStartAtOneAndCountUp) {
    EXPECT_EQ(FTable.GetNewID(), 1);
    EXPECT_EQ(FTable.GetNewID(), 2);
    TDataSet* row = DM->OpenQuery(u"select ID_LastID from IDProvide where ID_TableName='LandingTestInfo'");
    EXPECT_EQ(row->RecordCount(), 1);
    EXPECT_EQ(row->FieldByName("ID_LastID")->AsInteger(), 2);
}

// A stored key that has no next one (the largest integer, or beyond it) and a missing key table fail
// with the prefix.
TEST_F(LandingTestInfoTest, KeyFailureCarriesThePrefix) {
    const struct {
        const char16_t* Damage;
        const char* Detail;
    } cases[] = {
        {u"insert into IDProvide values ('LandingTestInfo','LT_ID',2147483647)", "编号已达到最大值。"},
        {u"insert into IDProvide values ('LandingTestInfo','LT_ID',4294967296)", "4294967296"},
        {u"drop table IDProvide", "IDProvide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Detail);
        Integer rows = 0;
        DM->ExecSQL(u"delete from IDProvide", rows);
        DM->ExecSQL(c.Damage, rows);
        try {
            FTable.GetNewID();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().rfind("获取编号过程中出现错误.\r\n", 0), 0u) << e.what();
            EXPECT_NE(e.Message().find(c.Detail), String::npos) << e.what();
        }
    }
}

// Quotes in every text field are stored and read back as typed.
TEST_F(LandingTestInfoTest, InsertedRecordReadsBackUnchanged) {
    TLandingTestInfoRecord saved = Record(7, "2008-05-13 14:25:00'", "D'1");
    saved.TestAdd = "O'Neil's";
    saved.TestPerson = "张'三";
    saved.ResistivityB = 0.00124f;
    saved.ResistivityC = -1.0f / 3.0f;
    saved.LenD = 123.456f;
    InsertAll({saved});
    EXPECT_EQ(FTable.CurrentID, "7");

    FTable.Refresh();
    ASSERT_EQ(FTable.RecordCount(), 1);
    const std::unique_ptr<TLandingTestInfoRecord> read = FTable.GetRecord();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->LT_ID, 7);
    EXPECT_EQ(read->LT_Time, saved.LT_Time);
    EXPECT_EQ(read->DeviceNO, saved.DeviceNO);
    EXPECT_EQ(read->TestAdd, saved.TestAdd);
    EXPECT_EQ(read->TestPerson, saved.TestPerson);
    EXPECT_EQ(read->Shift, saved.Shift);
    EXPECT_EQ(read->LoadTime, 30);
    EXPECT_EQ(read->LineArea, 2);
    EXPECT_EQ(read->TestLine, 15);
    EXPECT_EQ(read->ResistivityA, saved.ResistivityA);
    EXPECT_EQ(read->ResistivityB, saved.ResistivityB);
    EXPECT_EQ(read->ResistivityC, saved.ResistivityC);
    EXPECT_EQ(read->LenA, saved.LenA);
    EXPECT_EQ(read->LenD, saved.LenD);

    FTable.QueryAll("", "", "'", "'", "'", "", "");
    EXPECT_EQ(FTable.RecordCount(), 1);
}

// A value that is no number is stored as none and reads back as none; the rest of the record is stored.
TEST_F(LandingTestInfoTest, NoNumberIsStoredAsNoValue) {
    TLandingTestInfoRecord saved = Record(3, "2008-05-13 14:25:00", "D");
    saved.ResistivityA = std::numeric_limits<Single>::quiet_NaN();
    saved.ResistivityB = std::numeric_limits<Single>::infinity();
    saved.LenA = 2.5f;
    InsertAll({saved});
    FTable.Refresh();
    const std::unique_ptr<TLandingTestInfoRecord> read = FTable.GetRecord();
    ASSERT_TRUE(read);
    EXPECT_TRUE(std::isnan(read->ResistivityA));
    EXPECT_TRUE(std::isnan(read->ResistivityB));
    EXPECT_EQ(read->LenA, 2.5f);
    EXPECT_TRUE(FTable.DataSet->FieldByName("ResistivityA")->IsNull());
}

// Wildcards typed into a filter match only themselves.
TEST_F(LandingTestInfoTest, TypedWildcardsMatchThemselves) {
    InsertAll({Record(1, "2008-05-13 14:25:00", "5%"), Record(2, "2008-05-13 14:26:00", "50"),
               Record(3, "2008-05-13 14:27:00", "A_B"), Record(4, "2008-05-13 14:28:00", "AXB"),
               Record(5, "2008-05-13 14:29:00", "[x]\\")});
    const struct {
        const char* Device;
        std::vector<Integer> Ids;
    } cases[] = {{"%", {1}}, {"_", {3}}, {"5", {1, 2}}, {"[x]", {5}}, {"\\", {5}}, {"A_", {3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Device);
        FTable.QueryAll("", "", c.Device, "", "", "", "");
        EXPECT_EQ(LoadedIds(), c.Ids);
    }
}

TEST_F(LandingTestInfoTest, FailedChangesAnswerTrueWithTheirText) {
    InsertAll({Record(1, "2008-05-13 14:25:00", "A")});
    String error;
    EXPECT_TRUE(FTable.Insert(Record(1, "2008-05-14 14:25:00", "B"), error));
    EXPECT_EQ(error.rfind("新建数据过程中出现错误.\r", 0), 0u);
    EXPECT_EQ(FTable.CurrentID, "1");

    error.clear();
    EXPECT_TRUE(FTable.Delete("1 or 1=1", error));
    EXPECT_EQ(error.rfind("删除数据过程中出现错误.\r", 0), 0u);
    FTable.OpenAll();
    EXPECT_EQ(FTable.RecordCount(), 1);

    EXPECT_FALSE(FTable.Delete("1", error));
    EXPECT_EQ(FTable.CurrentID, "-1");
    FTable.OpenAll();
    EXPECT_EQ(FTable.RecordCount(), 0);
}

// Records are ordered by time, then key; pages skip the rows of the pages before them.
TEST_F(LandingTestInfoTest, PagesFollowTimeThenKey) {
    InsertAll({Record(1, "2008-05-20 10:00:00", "A1"), Record(2, "2008-05-01 09:00:00", "A2"),
               Record(3, "2008-05-20 10:00:00", "B1"), Record(4, "2008-06-01 08:00:00", "A3"),
               Record(5, "2008-04-30 23:59:00", "A4")});
    struct {
        Integer page;
        const char* device;
        std::vector<Integer> ids;
    } cases[] = {
        {0, "", {5, 2}}, {1, "", {5, 2}},  {2, "", {1, 3}},  {3, "", {4}},
        {4, "", {}},     {1, "A", {5, 2}}, {2, "A", {1, 4}}, {3, "A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " device " << c.device);
        FTable.QueryPage(c.page, 2, "", "", c.device, "", "", "", "");
        EXPECT_EQ(LoadedIds(), c.ids);
    }
    FTable.QueryAll("2008-05-01", "2008-05-31", "", "", "", "50A", "");
    EXPECT_EQ(LoadedIds(), (std::vector<Integer>{1, 3}));
    EXPECT_FALSE(DM->dsData->Active());  // the shared set keeps no second copy of a result
}

TEST_F(LandingTestInfoTest, DeleteByDate) {
    InsertAll({Record(1, "2008-05-01 10:00:00", "A"), Record(2, "2008-05-31 23:59:00", "A"),
               Record(3, "2008-06-01 00:00:00", "A")});
    Integer rows = -1;
    String error;
    EXPECT_FALSE(FTable.DeleteByDate(rows, error, EncodeDate(2008, 5, 31), EncodeDate(2008, 5, 1)));
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(FTable.DeleteByDate(rows, error, EncodeDate(2008, 5, 1) + 0.5, EncodeDate(2008, 5, 31) + 0.5));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(FTable.CurrentID, "-1");
    FTable.OpenAll();
    EXPECT_EQ(LoadedIds(), (std::vector<Integer>{3}));
}

TEST_F(LandingTestInfoTest, EmptyResultsAndQueryFailures) {
    EXPECT_EQ(FTable.RecordCount(), 0);
    EXPECT_EQ(FTable.GetRecord(), nullptr);
    FTable.QueryAll("", "", "nothing", "", "", "", "");
    EXPECT_EQ(FTable.RecordCount(), 0);
    EXPECT_EQ(FTable.GetRecord(), nullptr);

    EXPECT_THROW(FTable.QueryAll("", "", "", "", "", "", "abc"), EConvertError);
    Integer rows = 0;
    DM->ExecSQL(u"drop table LandingTestInfo", rows);
    try {
        FTable.OpenAll();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message().rfind("获取数据出错.\r\n", 0), 0u) << e.what();
    }
}

String gShownText;
String gShownCaption;
void RecordMessage(const String& text, const String& caption) {
    gShownText = text;
    gShownCaption = caption;
}

// A first start makes the database with its tables (and its folder) where the records are kept.
TEST(DataModule, MissingFileIsMadeWithItsTables) {
    TProgramFolder folder;
    DM = new TDM(nullptr);
    ASSERT_TRUE(DM->conDM->Connected());
    EXPECT_EQ(DM->conDM->ConnectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + folder.Name() +
                                                 "data" + PathDelim + "HX3720.db\";Persist Security Info=False");
    EXPECT_TRUE(fs::is_regular_file(PathOf(folder.DataBase())));
    EXPECT_TRUE(fs::is_directory(PathOf(folder.Name() + "config"))) << "the settings are kept beside the records";
    TLandingTestInfo table(0);
    String error;
    EXPECT_FALSE(table.Insert(Record(table.GetNewID(), "2008-05-01 10:00:00", "D1"), error)) << error;
    FreeAndNil(DM);
}

// A file that can be neither opened nor made is named in the message, and nothing is raised.
TEST(DataModule, FileThatCannotBeMadeIsReportedNotRaised) {
    TProgramFolder folder;
    fs::create_directories(PathOf(folder.DataBase()));  // a folder stands where the file should go
    TDM::SetMessageHook(RecordMessage);
    DM = new TDM(nullptr);
    TDM::SetMessageHook(nullptr);
    EXPECT_FALSE(DM->conDM->Connected());
    const String failure =
        "连接数据库失败！请检查数据库设置。\r无法创建数据库文件：" + folder.Name() + "data" + PathDelim + "HX3720.db";
    EXPECT_EQ(gShownText, failure + "\r数据库连接不正确，请联系系统开发方！");
    EXPECT_EQ(gShownCaption, "接地成组测试仪1.0");

    String error;
    EXPECT_FALSE(ConnectDataBase(DM->conDM, error));
    EXPECT_EQ(error, failure);
    FreeAndNil(DM);
}

// The records are found beside the program, never under the current directory.
TEST(DataModule, TheDataBaseIsFoundFromTheProgramsFolder) {
    TProgramFolder folder;
    folder.CreateDataBase();
    TTempFolder elsewhere("hx-elsewhere");
    fs::create_directories(elsewhere / "data");
    const fs::path saved = fs::current_path();
    fs::current_path(elsewhere.Path());
    String error;
    TADOConnection connection(nullptr);
    const bool connected = ConnectDataBase(&connection, error);
    fs::current_path(saved);
    EXPECT_TRUE(connected) << error;
    EXPECT_FALSE(fs::exists(elsewhere / "data" / "HX3720.db"));
}

// A copy with a data folder beside it keeps its records and settings there; the installed program, which has
// none, in the user's data folder; without a user's data folder they stay beside the program.
TEST(DataModule, WhereTheRecordsAreKept) {
    TTempFolder portable("hx-portable"), installed("hx-installed");
    fs::create_directories(portable / "data");
    const String portableFolder = FileNameOf(portable.Path()) + PathDelim;
    const String installedFolder = FileNameOf(installed.Path()) + PathDelim;
    const String user = String("users") + PathDelim + "op" + PathDelim;
    EXPECT_EQ(WorkFolder(portableFolder, user), portableFolder);
    EXPECT_EQ(WorkFolder(installedFolder, user), user + "HX3720" + PathDelim);
    EXPECT_EQ(WorkFolder(installedFolder, String()), installedFolder);
    EXPECT_EQ(DataBaseFileName(installedFolder, user), user + "HX3720" + PathDelim + "data" + PathDelim + "HX3720.db");
}

}  // namespace
