// PageBench.cpp - times page 500 of 20 records over 100,000 through the SQLite back end with the query
// window's anti-join statement, against a direct LIMIT/OFFSET query on the same file, and prints both
// and their ratio. A benchmark program, not a test.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/uTesterDatabase.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FilePath.h"
#include "tools/dbcreate/BenchRecords.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100000;
constexpr int kPage = 500;
constexpr int kPageSize = 20;
constexpr int kRuns = 15;

template <class F>
double MedianMs(F run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prepared on each call, as the back end prepares each statement it is given.
std::vector<Int64> DirectPage(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "select * from LandingTestInfo order by LT_Time, LT_ID limit " + std::to_string(kPageSize) +
                            " offset " + std::to_string(kPageSize * (kPage - 1));
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    std::vector<Int64> ids;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(statement, 0));
        for (int i = 1; i < sqlite3_column_count(statement); ++i)
            sqlite3_column_text(statement, i);
    }
    sqlite3_finalize(statement);
    return ids;
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / "hx_page_bench";
    fs::remove_all(dir);
    const fs::path file = dir / "HX3720.db";
    CreateTesterDatabase(FileNameOf(file), false);
    FillBenchRecords(FileNameOf(file), kRecords);
    TSqliteBackEnd db;
    db.Open("Data Source=" + FileNameOf(file));

    const String skipped = std::to_string(kPageSize * (kPage - 1));
    const String size = std::to_string(kPageSize);
    const WideString page =
        AnsiToWide("select top " + size +
                   " lti1.* from (select * from LandingtestInfo order by LT_Time,LT_ID) lti1 left join "
                   "(select top " +
                   skipped +
                   " * from (select * from LandingtestInfo order by LT_Time,LT_ID)) lti2 on "
                   "lti1.LT_ID = lti2.LT_ID where lti2.LT_ID is null order by lti1.LT_Time,lti1.LT_ID");

    std::vector<Int64> viaBackEnd;
    for (auto& row : db.Query(page).Rows)
        viaBackEnd.push_back(std::get<Int64>(row[0]));
    sqlite3* direct = nullptr;
    sqlite3_open_v2(reinterpret_cast<const char*>(file.u8string().c_str()), &direct, SQLITE_OPEN_READONLY, nullptr);
    const bool same = viaBackEnd == DirectPage(direct);

    const double antiJoinMs = MedianMs([&] { db.Query(page); });
    const double directMs = MedianMs([&] { DirectPage(direct); });
    sqlite3_close(direct);
    std::printf("page %d of %d over %d records (median of %d runs)\n", kPage, kPageSize, kRecords, kRuns);
    std::printf("  back end, anti-join statement: %8.3f ms\n", antiJoinMs);
    std::printf("  direct LIMIT/OFFSET:           %8.3f ms\n", directMs);
    std::printf("  ratio: %.2f; same rows: %s\n", antiJoinMs / directMs, same ? "yes" : "NO");
    db.Close();
    fs::remove_all(dir);
    return same ? 0 : 1;
}
