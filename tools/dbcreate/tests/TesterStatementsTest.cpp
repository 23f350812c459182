// The application's own statement texts, built here exactly as the test-record table builds them, run
// on a created database of 100 records whose times tie, against the rows the Jet meaning gives.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>

#include "app/uTesterDatabase.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "tools/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct TRecord {
    Int64 Id;
    String Time, Device, Place, Person;
    int Shift, LoadTime;
    float ResistivityA;
};

struct TFilter {
    String From = {}, To = {}, Device = {}, Person = {}, Place = {}, Step = {}, LoadTime = {};
};

String Num(Int64 value) { return std::to_string(value); }

// A single widened and written with 15 significant digits, as the insert statement writes it.
String SingleText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", double(value));
    return text;
}

String Piece(String& filter, const String& first, const String& joined) {
    filter += filter.empty() ? first : joined;
    return filter;
}

String FilterText(const TFilter& f) {
    String text;
    if (!f.From.empty() && !f.To.empty())
        text = " Left(LT_Time,10) >= '" + f.From + "' and Left(LT_Time,10) <= '" + f.To + "'";
    if (!f.Device.empty())
        Piece(text, " DeviceNO like '%" + f.Device + "%'", " and DeviceNO like '" + String("%") + f.Device + "%'");
    if (!f.Person.empty())
        Piece(text, " TestPerson like '%" + f.Person + "%'", " and TestPerson like '" + String("%") + f.Person + "%'");
    if (!f.Place.empty())
        Piece(text, " TestAdd like '%" + f.Place + "%'", " and TestAdd like '" + String("%") + f.Place + "%'");
    if (f.Step == "30A" || f.Step == "50A") {
        const String n = f.Step == "30A" ? "0" : "1";
        Piece(text, " Shift = " + n, " and Shift = " + n);
    }
    if (!f.LoadTime.empty()) {
        const String n = f.LoadTime == "不限时间" ? "170" : Num(std::stoi(f.LoadTime));
        Piece(text, " LoadTime = " + n, " and LoadTime = " + n);
    }
    return text;
}

String Where(const TFilter& f) {
    const String text = FilterText(f);
    return text.empty() ? String() : " where" + text;
}

// The table name is the application's; tests also send the statements to a copy under another name.
String PageStatement(int page, int size, const TFilter& f, const String& table = "LandingtestInfo") {
    const String w = Where(f);
    if (page <= 1 && !w.empty()) return "select top " + Num(size) + " * from " + table + w + "  order by LT_Time,LT_ID";
    if (page <= 1) return "select top " + Num(size) + " * from " + table + " order by LT_Time,LT_ID";
    return "select top " + Num(size) + " lti1.* from " + "(select * from " + table + w +
           " order by LT_Time,LT_ID) lti1 " + "left join " + "(select top " + Num(size * (page - 1)) + " * from " +
           "(select * from " + table + w + " order by LT_Time,LT_ID)) lti2 " + "on lti1.LT_ID = lti2.LT_ID " +
           "where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID";
}

String AllStatement(const TFilter& f, const String& table = "LandingtestInfo") {
    return "select * from " + table + Where(f) + " order by LT_Time,LT_ID";
}

String DeleteByDateStatement(const String& from, const String& to) {
    return "Delete from LandingTestInfo where Left(LT_Time,10) >='" + from + "' and Left(LT_Time,10) <= '" + to + "'";
}

bool ContainsNoCase(const String& text, const String& part) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

bool Matches(const TRecord& r, const TFilter& f) {
    const String date = r.Time.substr(0, 10);
    if (!f.From.empty() && !f.To.empty() && (date < f.From || date > f.To)) return false;
    if (!ContainsNoCase(r.Device, f.Device) || !ContainsNoCase(r.Person, f.Person) || !ContainsNoCase(r.Place, f.Place))
        return false;
    if ((f.Step == "30A" && r.Shift != 0) || (f.Step == "50A" && r.Shift != 1)) return false;
    if (f.LoadTime.empty()) return true;
    return r.LoadTime == (f.LoadTime == "不限时间" ? 170 : std::stoi(f.LoadTime));
}

// Day offsets 0-20 from 2008-04-25 and two times of day: 42 distinct times for 100 records.
String TimeOf(int k) {
    const int day = 25 + (k * 37) % 21;
    char text[24];
    std::snprintf(text, sizeof text, "2008-%02d-%02d %s", day > 30 ? 5 : 4, day > 30 ? day - 30 : day,
                  (k * 7) % 2 ? "14:25:00" : "09:00:00");
    return text;
}

class TesterStatementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path file = FDir / "HX3720.db";
        CreateTesterDatabase(FileNameOf(file), false);
        FDb.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + FileNameOf(file) +
                 ";Persist Security Info=False;Jet OLEDB:Database Password=wpfa");
    }
    void TearDown() override { FDb.Close(); }

    Int64 Exec(const String& statement) { return FDb.Execute(AnsiToWide(statement)); }
    TDbRowSet Open(const String& statement) { return FDb.Query(AnsiToWide(statement)); }

    // The key generator's three steps.
    Int64 NewId(const String& table, const String& field) {
        TDbRowSet last = Open("Select ID_LastID from IDProvide where ID_TableName='" + table + "'" +
                              " and ID_FieldName='" + field + "'");
        if (last.Rows.empty()) {
            EXPECT_EQ(Exec("Insert Into IDProvide (ID_TableName,ID_FieldName,ID_LastID) values ('" + table + "','" +
                           field + "'," + "1" + ")"),
                      1);
            return 1;
        }
        const Int64 key = std::get<Int64>(last.Rows[0][0]) + 1;
        EXPECT_EQ(Exec("Update IDProvide set ID_LastID=" + Num(key) + " where ID_TableName='" + table + "'" +
                       " and ID_FieldName='" + field + "'"),
                  1);
        return key;
    }

    void Insert(const TRecord& r) {
        const String singles = SingleText(r.ResistivityA) + ",0,0,0,1.5,0,0," + SingleText(0.00124f);
        EXPECT_EQ(Exec("insert into LandingTestInfo(LT_ID,LT_Time,DeviceNO,TestAdd,TestPerson,Shift,LoadTime,"
                       "LineArea,TestLine,ResistivityA,ResistivityB,ResistivityC,ResistivityD,LenA,LenB,LenC,LenD)"
                       " values (" +
                       Num(r.Id) + ",'" + r.Time + "'," + "'" + r.Device + "'," + "'" + r.Place + "'," + "'" +
                       r.Person + "'," + Num(r.Shift) + "," + Num(r.LoadTime) + ",3,15," + singles + ")"),
                  1);
    }

    void InsertHundredRecords() {
        const String persons[] = {"张三", "李四", "Wang"};
        const String places[] = {"一号车间", "二号车间"};
        const int loadTimes[] = {170, 30, 60};
        Exec("begin");  // one write to the disk instead of two hundred
        for (int k = 0; k < 100; ++k) {
            TRecord r{NewId("LandingTestInfo", "LT_ID"),
                      TimeOf(k),
                      "HX-00" + Num(k % 5 + 1),
                      places[k % 2],
                      persons[k % 3],
                      (k / 2) % 2,
                      loadTimes[(k / 3) % 3],
                      1.24f + float(k)};
            Insert(r);
            FRecords.push_back(r);
        }
        Exec("commit");
    }

    std::vector<Int64> Expected(const TFilter& f) const {
        std::vector<TRecord> rows;
        std::copy_if(FRecords.begin(), FRecords.end(), std::back_inserter(rows),
                     [&](auto& r) { return Matches(r, f); });
        std::sort(rows.begin(), rows.end(),
                  [](auto& a, auto& b) { return std::tie(a.Time, a.Id) < std::tie(b.Time, b.Id); });
        std::vector<Int64> ids;
        for (const TRecord& r : rows)
            ids.push_back(r.Id);
        return ids;
    }

    std::vector<Int64> Ids(const String& statement) {
        TDbRowSet result = Open(statement);
        auto column =
            std::find_if(result.Columns.begin(), result.Columns.end(), [](auto& c) { return c.Name == "LT_ID"; });
        EXPECT_NE(column, result.Columns.end());
        std::vector<Int64> ids;
        for (auto& row : result.Rows)
            ids.push_back(std::get<Int64>(row[column - result.Columns.begin()]));
        return ids;
    }

    TTempFolder FDir{"hx_statements"};
    TSqliteBackEnd FDb;
    std::vector<TRecord> FRecords;
};

TEST_F(TesterStatementsTest, KeyGeneratorStartsAtOneAndCountsOn) {
    EXPECT_EQ(NewId("LandingTestInfo", "LT_ID"), 1);
    EXPECT_EQ(NewId("LandingTestInfo", "LT_ID"), 2);
    EXPECT_EQ(NewId("Other", "LT_ID"), 1);
    EXPECT_EQ(Open("select ID_LastID from IDProvide where ID_TableName='LandingTestInfo'").Rows[0][0],
              TDbValue(Int64(2)));
}

TEST_F(TesterStatementsTest, InsertedRecordReadsBack) {
    InsertHundredRecords();
    TDbRowSet all = Open("select * from LandingTestInfo");
    ASSERT_EQ(all.Rows.size(), 100u);
    ASSERT_EQ(all.Columns[12].Name, "ResistivityD");
    const auto& row = all.Rows[0];
    EXPECT_EQ(row[0], TDbValue(Int64(1)));
    EXPECT_EQ(row[1], TDbValue(String(TimeOf(0))));
    EXPECT_EQ(row[3], TDbValue(String("一号车间")));
    EXPECT_EQ(row[4], TDbValue(String("张三")));
    EXPECT_EQ(float(std::get<Double>(row[9])), 1.24f);
    EXPECT_EQ(float(std::get<Double>(row[16])), 0.00124f);
    EXPECT_EQ(Exec("Delete from LandingTestInfo where LT_ID=" + Num(7)), 1);
    EXPECT_EQ(Open("select * from LandingTestInfo").Rows.size(), 99u);
}

// The keyless copy has no unique LT_ID to rely on, so its pages run as the anti-join itself.
TEST_F(TesterStatementsTest, PagesAndQueriesReturnTheOrderedFilteredRows) {
    InsertHundredRecords();
    Exec("create table Keyless as select * from LandingTestInfo");
    const TFilter filters[] = {
        {},
        {"2008-05-01", "2008-05-10"},
        {"2008-05-01", ""},
        {"", "", "hx-002"},
        {"", "", "", "张三", "", "50A"},
        {"2008-04-28", "2008-05-06", "", "", "二号", "", "不限时间"},
        {"", "", "", "", "", "40A", "30"},
        {"2008-06-01", "2008-06-30"},
    };
    for (const TFilter& f : filters) {
        SCOPED_TRACE(Where(f));
        const std::vector<Int64> expected = Expected(f);
        EXPECT_EQ(Ids(AllStatement(f)), expected);
        for (const String table : {"LandingtestInfo", "Keyless"}) {
            for (int size : {20, 7}) {
                for (int page = 0; page <= int(expected.size()) / size + 2; ++page) {
                    SCOPED_TRACE(table + " page " + Num(page) + " of " + Num(size));
                    const size_t first = std::min(expected.size(), size_t(size * std::max(page - 1, 0)));
                    const size_t last = std::min(expected.size(), first + size);
                    EXPECT_EQ(Ids(PageStatement(page, size, f, table)),
                              std::vector<Int64>(expected.begin() + first, expected.begin() + last));
                }
            }
        }
    }
}

TEST_F(TesterStatementsTest, PageTwoOfMayIsTheDocumentedText) {
    EXPECT_EQ(PageStatement(2, 20, {"2008-05-01", "2008-05-31"}),
              "select top 20 lti1.* from (select * from LandingtestInfo where Left(LT_Time,10) >= '2008-05-01' and "
              "Left(LT_Time,10) <= '2008-05-31' order by LT_Time,LT_ID) lti1 left join (select top 20 * from (select "
              "* from LandingtestInfo where Left(LT_Time,10) >= '2008-05-01' and Left(LT_Time,10) <= '2008-05-31' "
              "order by LT_Time,LT_ID)) lti2 on lti1.LT_ID = lti2.LT_ID where lti2.LT_ID is null order by "
              "lti1.LT_Time,lti1.LT_ID");
}

TEST_F(TesterStatementsTest, DeleteByDateRemovesWholeDaysOnly) {
    InsertHundredRecords();
    const String day = TimeOf(5).substr(0, 10);
    const auto onDay = Expected({day, day}).size();
    ASSERT_GT(onDay, 1u);
    EXPECT_EQ(Exec(DeleteByDateStatement("2008-05-10", "2008-05-01")), 0);
    EXPECT_EQ(Exec(DeleteByDateStatement(day, day)), Int64(onDay));
    EXPECT_EQ(Open("select * from LandingtestInfo").Rows.size(), 100u - onDay);
    EXPECT_TRUE(Ids(AllStatement({day, day})).empty());
}

TEST_F(TesterStatementsTest, AQuoteInAFilterValueFailsAndChangesNothing) {
    InsertHundredRecords();
    for (const String device : {"O'Brien", "x%'; delete from LandingTestInfo; select '"}) {
        SCOPED_TRACE(device);
        EXPECT_THROW(Open(AllStatement({"", "", device})), EDatabaseError);
        EXPECT_THROW(Open(PageStatement(2, 20, {"", "", device})), EDatabaseError);
    }
    EXPECT_EQ(Open("select * from LandingTestInfo").Rows.size(), 100u);
}

}  // namespace
