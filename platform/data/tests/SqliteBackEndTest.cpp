#include "platform/data/SqliteBackEnd.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <fstream>
#include <thread>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "tools/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Writes a file with SQLite directly; the back end itself never creates one.
void MakeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(reinterpret_cast<const char*>(path.u8string().c_str()), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

String ConnectionTo(const fs::path& path) {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + FileNameOf(path) + ";Jet OLEDB:Database Password=x";
}

WideString Sql(const String& text) { return AnsiToWide(text); }

String MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "(no EDatabaseError)";
}

class SqliteBackEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        FFile = FDir / "t.db";
        MakeDatabase(FFile,
                     "create table t (id INTEGER PRIMARY KEY, name TEXT UNIQUE, x FLOAT, b BLOB);"
                     "insert into t values (1, 'a', 1.5, null), (2, 'b', 2.5, null), (3, 'c', null, null);");
    }
    void TearDown() override {
        FBackEnd.Close();
        fs::permissions(FFile, fs::perms::owner_all, fs::perm_options::add);
    }

    std::vector<std::vector<TDbValue>> Rows(const char* sql) { return FBackEnd.Query(Sql(sql)).Rows; }

    TTempFolder FDir{"hx_data"};
    fs::path FFile;
    TSqliteBackEnd FBackEnd;
};

TEST_F(SqliteBackEndTest, OpenFailuresCarryAMessageAndCreateNothing) {
    fs::path notDatabase = FDir / "text.db";
    std::ofstream(notDatabase) << "this is not a database file, only a text long enough to hold a header.......";
    const fs::path missing = FDir / "missing.db";
    const String cases[] = {ConnectionTo(missing), ConnectionTo(notDatabase), ConnectionTo(FDir.Path()),
                            "Provider=Microsoft.Jet.OLEDB.4.0", "Data Source"};
    for (const String& connection : cases) {
        SCOPED_TRACE(connection);
        EXPECT_GT(MessageOf([&] { FBackEnd.Open(connection); }).size(), 3u);
        EXPECT_FALSE(FBackEnd.Connected());
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_THROW(FBackEnd.Execute(Sql("delete from t")), EDatabaseError);
}

// Another program's lock held a moment while the database opens is waited for, the schema read included.
TEST_F(SqliteBackEndTest, OpenWaitsForAShortLockOfAnotherConnection) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(reinterpret_cast<const char*>(FFile.u8string().c_str()), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // how long the lock lives is the case
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
    });
    EXPECT_NO_THROW(FBackEnd.Open(ConnectionTo(FFile)));
    holder.join();
    sqlite3_close(other);
    ASSERT_TRUE(FBackEnd.Connected());
    EXPECT_EQ(Rows("select count(*) from t")[0][0], TDbValue(Int64(3)));
}

TEST_F(SqliteBackEndTest, DataSourceIsRelativeToTheCurrentDirectoryAndMdbMeansDb) {
    fs::create_directories(FDir / "data");
    fs::copy_file(FFile, FDir / "data" / "HX3720.db");
    const fs::path before = fs::current_path();
    fs::current_path(FDir.Path());
    EXPECT_NO_THROW(FBackEnd.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=.\\data\\HX3720.mdb"));
    fs::current_path(before);
    ASSERT_TRUE(FBackEnd.Connected());
    EXPECT_EQ(Rows("select count(*) from t")[0][0], TDbValue(Int64(3)));
}

TEST_F(SqliteBackEndTest, ExecuteAnswersRowsAffected) {
    FBackEnd.Open(ConnectionTo(FFile));
    struct {
        const char* sql;
        Int64 rows;
    } cases[] = {
        {"update t set x = 0 where id >= 2", 2},
        {"create table u (a integer)", 0},  // must not repeat the update's count
        {"insert into u values (1)", 1},
        {"delete from t where id = 99", 0},
        {"select * from t", 0},
        {"Delete from t", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(FBackEnd.Execute(Sql(c.sql)), c.rows);
    }
}

TEST_F(SqliteBackEndTest, QueryReturnsTypedValuesAndUnicodeText) {
    FBackEnd.Open(ConnectionTo(FFile));
    FBackEnd.Execute(Sql("insert into t values (4, '接地测试', 0.25, x'00FF41')"));
    TDbRowSet result = FBackEnd.Query(Sql("select id, name, x, b, id * 2 from t where id in (3, 4) order by id"));
    ASSERT_EQ(result.Columns.size(), 5u);
    EXPECT_EQ(result.Columns[1].Name, "name");
    EXPECT_EQ(result.Columns[1].DeclaredType, "TEXT");
    EXPECT_EQ(result.Columns[4].DeclaredType, "");
    ASSERT_EQ(result.Rows.size(), 2u);
    EXPECT_EQ(result.Rows[0][2], TDbValue(TDbNull{}));
    const std::vector<TDbValue> expected = {Int64(4), String("接地测试"), 0.25,
                                            TDbBlob{std::string("\0\xFF"
                                                                "A",
                                                                3)},
                                            Int64(8)};
    EXPECT_EQ(result.Rows[1], expected);
    // The file holds real Unicode, not code page bytes.
    EXPECT_EQ(Rows("select hex(name) from t where id = 4")[0][0], TDbValue(String("E68EA5E59CB0E6B58BE8AF95")));
}

// A whole read goes through the file's map and drops it when it ends, so that its pages leave the working set;
// a limited read (a page) reads its few pages into the cache. Either way the rows are the same.
TEST_F(SqliteBackEndTest, ReadsGiveTheSameRowsThroughTheMapOrTheCacheAndLeaveNoMap) {
    FBackEnd.Open(ConnectionTo(FFile));
    const std::vector<std::vector<TDbValue>> page = Rows("select top 2 * from t order by id");
    const std::vector<std::vector<TDbValue>> whole = Rows("select * from t order by id");
    ASSERT_EQ(whole.size(), 3u);
    EXPECT_EQ(page, std::vector<std::vector<TDbValue>>(whole.begin(), whole.begin() + 2));
    EXPECT_EQ(Rows("pragma mmap_size")[0][0], TDbValue(Int64(0))) << "the whole read left the file mapped";
}

// The page statement's anti-join reads as an offset only over the table's whole primary key, declared not null.
// Over a key that may repeat or be null the two differ: the anti-join drops every row sharing a key with the
// skipped ones and keeps those with no key, and that is what the page must give.
TEST_F(SqliteBackEndTest, PageStatementKeepsTheAntiJoinOverAKeyThatMayRepeat) {
    const char* page =
        "select top 1 lti1.* from (select * from p order by k,n) lti1 left join (select top 1 * from (select * from "
        "p order by k,n)) lti2 on lti1.k = lti2.k where lti2.k is null order by lti1.k,lti1.n";
    const struct {
        const char* schema;
        const char* rows;
        TDbValue key;
        Int64 n;
    } cases[] = {
        {"create table p (k integer not null, n integer not null, primary key (k, n))", "(1, 1), (1, 2), (2, 1)",
         Int64(2), 1},
        {"create table p (k integer not null, n integer not null, primary key (k, n)) without rowid",
         "(1, 1), (1, 2), (2, 1)", Int64(2), 1},
        {"create table p (k integer not null, n integer)", "(1, 1), (1, 2), (2, 1)", Int64(2), 1},
        {"create table p (id integer primary key, k integer not null, n integer)", "(1, 1, 1), (2, 1, 2), (3, 2, 1)",
         Int64(2), 1},
        {"create table p (k text primary key, n integer)", "(null, 1), (null, 2), ('b', 1)", TDbNull{}, 1},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        const fs::path file = FDir / ("p" + std::to_string(++number) + ".db");
        MakeDatabase(file, (std::string(c.schema) + "; insert into p values " + c.rows).c_str());
        TSqliteBackEnd backEnd;
        backEnd.Open(ConnectionTo(file));
        const TDbRowSet result = backEnd.Query(Sql(page));
        ASSERT_EQ(result.Rows.size(), 1u);
        const size_t columns = result.Rows[0].size();
        EXPECT_EQ(result.Rows[0][columns - 2], c.key);
        EXPECT_EQ(result.Rows[0][columns - 1], TDbValue(c.n));
    }
}

TEST_F(SqliteBackEndTest, EngineErrorsRaiseWithTheEngineMessage) {
    FBackEnd.Open(ConnectionTo(FFile));
    struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"selec * from t", "syntax error"},
        {"select * from nowhere", "no such table: nowhere"},
        {"insert into t (id, name) values (9, 'a')", "UNIQUE constraint failed"},
        {"select 1; delete from t", "after the end of the statement"},
        {"select * from t where name = 'it's'", "syntax error"},
        {"   ", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_NE(MessageOf([&] { FBackEnd.Execute(Sql(c.sql)); }).find(c.message), String::npos);
    }
    EXPECT_EQ(Rows("select count(*) from t")[0][0], TDbValue(Int64(3)));
}

TEST_F(SqliteBackEndTest, AFailingStatementLeavesNoPartOfItsChange) {
    FBackEnd.Open(ConnectionTo(FFile));
    // Row 1 could take the name, row 2 then collides with it.
    EXPECT_THROW(FBackEnd.Execute(Sql("update t set name = 'z' where id <= 2")), EDatabaseError);
    EXPECT_EQ(Rows("select count(*) from t where name = 'z'")[0][0], TDbValue(Int64(0)));
}

TEST_F(SqliteBackEndTest, ReadOnlyFileReadsButRefusesWrites) {
    fs::permissions(FFile, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    FBackEnd.Open(ConnectionTo(FFile));
    EXPECT_EQ(Rows("select count(*) from t")[0][0], TDbValue(Int64(3)));
    EXPECT_NE(MessageOf([&] { FBackEnd.Execute(Sql("delete from t")); }).find("readonly"), String::npos);
    EXPECT_EQ(Rows("select count(*) from t")[0][0], TDbValue(Int64(3)));
}

}  // namespace
