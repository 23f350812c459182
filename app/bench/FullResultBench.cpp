// FullResultBench.cpp - the whole filtered result that export and print load, over 100,000 saved records:
// the table object's query and a read of every record, against a direct select of the same rows on an
// engine connection of the same settings; then the memory the loaded result holds against the bytes of
// its values. A benchmark program, not a test; natively and under Wine.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/uDM.h"
#include "app/uLandingTestInfo.h"
#include "app/uTesterDatabase.h"
#include "platform/data/JetSqlTranslator.h"
#include "platform/data/RecordBytes.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/FilePath.h"
#include "tools/dbcreate/BenchRecords.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100000;
constexpr int kRounds = 5;
const TLandingTestFilter kFilter{"2008-05-01", "2008-06-30"};

double Milliseconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The bytes the process's heaps hold for it: natively what malloc has handed out, under Windows the busy
// blocks of every heap (the process counters of Wine do not follow the heap).
double HeldBytes() {
#ifdef _WIN32
    HANDLE heaps[64];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
    double bytes = 0;
    for (DWORD i = 0; i < count; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += double(entry.cbData);
        HeapUnlock(heaps[i]);
    }
    return bytes;
#else
    return double(mallinfo2().uordblks);
#endif
}

// Every value of every row, read as the back end reads it: the anchor.
Integer DirectSelect(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    Integer rows = 0;
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    bytes += size_t(sqlite3_column_int64(statement, i) & 1);
                    break;
                case SQLITE_FLOAT:
                    bytes += sqlite3_column_double(statement, i) > 0;
                    break;
                case SQLITE_TEXT:
                    bytes += String(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)),
                                    size_t(sqlite3_column_bytes(statement, i)))
                                 .size();
                    break;
                default:
                    break;
            }
    }
    sqlite3_finalize(statement);
    return bytes > 0 ? rows : 0;
}

Integer ReadEveryRecord(TLandingTestInfo& table) {
    Integer records = 0;
    for (table.First(); !table.DataSet->Eof(); table.Next())
        records += table.GetRecord() ? 1 : 0;
    return records;
}

void Query(TLandingTestInfo& table) { table.QueryAll(kFilter.DateFrom, kFilter.DateTo, "", "", "", "", ""); }

// The values' own sizes as the records hold them: 8 bytes a number, a text's characters.
double ValueBytes(TDataSet* dataSet) {
    double bytes = 0;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        for (Integer i = 0; i < dataSet->FieldCount(); ++i) {
            const TDbValue value = dataSet->Fields()[i]->Data();
            if (const auto* text = std::get_if<String>(&value))
                bytes += double(text->size());
            else if (!std::holds_alternative<TDbNull>(value))
                bytes += 8;
        }
    return bytes;
}

void PrintFigure(const char* name,
                 double value,
                 const char* unit,
                 const char* anchor,
                 double anchorValue,
                 double goal) {
    std::printf("%s: %.2f %s against %s %.2f %s, ratio %.2f (goal %g)\n", name, value, unit, anchor, anchorValue, unit,
                value / anchorValue, goal);
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / "hx_result_bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    const String file = FileNameOf(folder / "data" / "HX3720.db");
    CreateTesterDatabase(file, false);
    FillBenchRecords(file, kRecords);
    TDM::SetProgramFolder(FileNameOf(folder) + "/");
    DM = new TDM(nullptr);
    int failed = 0;
    {
        sqlite3* direct = nullptr;
        sqlite3_open_v2(file.c_str(), &direct, SQLITE_OPEN_READONLY, nullptr);
        SetReadingSettings(direct);
        const std::string sql = TranslateJetSql(LandingTestQueryAllSql(kFilter), [](auto&, auto&) { return false; });
        TLandingTestInfo table(0);
        double best = 1e300, bestDirect = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            Integer directRows = 0, ourRows = 0;
            bestDirect = std::min(bestDirect, Milliseconds([&] { directRows = DirectSelect(direct, sql); }));
            best = std::min(best, Milliseconds([&] {
                                Query(table);
                                ourRows = ReadEveryRecord(table);
                            }));
            if (directRows != kRecords || ourRows != kRecords) {
                std::printf("rows: direct %d, loaded %d, expected %d\n", directRows, ourRows, kRecords);
                failed = 1;
            }
        }
        sqlite3_close(direct);
        PrintFigure("full result of 100,000 records, loaded and read", best, "ms", "direct select", bestDirect, 2);
    }
    {
        // Counted from a start without the blocks arenas keep for later results: the loop above left some.
        FreeSpareBlocks();
        const double before = HeldBytes();
        TLandingTestInfo table(0);
        Query(table);
        const double held = HeldBytes() - before;
        const double values = ValueBytes(table.DataSet.get());
        constexpr double kMiB = 1024.0 * 1024.0;
        PrintFigure("memory held by the full result of 100,000 records", held / kMiB, "MiB", "rows' bytes",
                    values / kMiB, 2);
    }
    FreeAndNil(DM);
    fs::remove_all(folder);
    return failed;
}
