// RecordWindowsBench.cpp - the record windows' two speed figures, under Wine: the upload of 100 stored
// records from the simulated instrument at 9600 baud against the line-rate floor, and page 500 of 20 rows
// over 100,000 saved records in the query window. A benchmark program, not a test; app/bench/run.sh runs it.
// Usage: app_record_bench upload COMn    (a simulator with 100 stored records on that port)
//        app_record_bench page
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include <sqlite3.h>

#include "app/uDM.h"
#include "app/uHistoryForm.h"
#include "app/uLandingDataForm.h"
#include "app/uMainForm.h"
#include "app/uProgram.h"
#include "app/uTesterDatabase.h"
#include "grid/model/LxGrid.h"
#include "platform/data/JetSqlTranslator.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "platform/ui/StringGrid.h"
#include "tools/dbcreate/BenchRecords.h"

namespace fs = std::filesystem;

namespace {

constexpr Integer kUploadRecords = 100;
constexpr double kLineFloorSeconds = kUploadRecords * (2 + 67) / 960.0;  // request and reply, 960 bytes/s
constexpr int kUploadRuns = 3;
constexpr int kSavedRecords = 100000;
constexpr Integer kPage = 500;
constexpr Integer kPageSize = 20;
constexpr int kPageRuns = 15;

// Message boxes go to the console, answered with OK.
class TBenchServices : public TServices {
public:
    Integer MessageBox(const TMessageBoxRequest& request) override {
        std::fprintf(stderr, "message box: %s\n", AnsiToUtf8(request.Text).c_str());
        ++Boxes;
        return IDOK;
    }
    int Boxes = 0;
};

double Seconds() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

double TimeOf(const std::function<void()>& run) {
    const double start = Seconds();
    run();
    return Seconds() - start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int BenchUpload(TfrmMain* main, Integer port) {
    giCommPort = port;
    std::vector<double> times;
    for (int run = 0; run < kUploadRuns; ++run) {
        std::unique_ptr<TfrmHistory> history(New<TfrmHistory>(main));
        history->UploadCount = kUploadRecords;
        times.push_back(TimeOf([&] { history->FormShow(history.get()); }));
        if (history->Records.size() != size_t(kUploadRecords)) {
            std::printf("upload read %zu of %d records\n", history->Records.size(), kUploadRecords);
            return 1;
        }
        std::printf("upload of %d records: %.3f s, fraction of the line-rate floor (%.3f s): %.3f\n", kUploadRecords,
                    times.back(), kLineFloorSeconds, kLineFloorSeconds / times.back());
    }
    std::printf("median: %.3f s, fraction %.3f\n", Median(times), kLineFloorSeconds / Median(times));
    return 0;
}

// The page's anchor: the same rows straight from the engine (LIMIT/OFFSET over the query's own filter) and
// the class library's base grid painting the same cells in a window of the same size.
class TBarePage {
public:
    explicit TBarePage(TLxStringGrid* shown) : FForm(CreateNew<TForm>(nullptr)), FGrid(new TStringGrid(FForm)) {
        FGrid->SetColCount(shown->ColCount());
        FGrid->SetRowCount(shown->RowCount());
        for (Integer col = 0; col < shown->ColCount(); ++col) {
            FGrid->SetColWidths(col, shown->ColWidths(col));
            for (Integer row = 0; row < shown->RowCount(); ++row)
                FGrid->SetCells(col, row, shown->Cells(col, row));
        }
        FGrid->Font()->Assign(shown->Font());
        FGrid->SetParent(FForm);
        FGrid->SetBounds(0, 0, shown->Width(), shown->Height());
        FForm->SetClientWidth(shown->Width());
        FForm->SetClientHeight(shown->Height());
        // Below the query window, so that neither hides part of the other's grid from its paint.
        FForm->SetBounds(0, shown->Parent()->Height(), FForm->Width(), FForm->Height());
        FForm->Show();
        sqlite3_open_v2("data/HX3720.db", &FDb, SQLITE_OPEN_READONLY, nullptr);
        SetReadingSettings(FDb);
        const TLandingTestFilter filter{"2008-05-01", "2008-06-30"};
        FSql = TranslateJetSql(LandingTestQueryAllSql(filter), [](auto&, auto&) { return false; }) + " limit " +
               std::to_string(kPageSize) + " offset " + std::to_string((kPage - 1) * kPageSize);
    }
    ~TBarePage() {
        sqlite3_close(FDb);
        delete FForm;
    }
    // Every value of the page's rows, as text.
    void Query() {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(FDb, FSql.c_str(), -1, &statement, nullptr);
        FTexts.clear();
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                FTexts.emplace_back(text ? text : "");
            }
        sqlite3_finalize(statement);
    }
    void Paint() { FGrid->Repaint(); }

private:
    TForm* FForm;
    TStringGrid* FGrid;
    sqlite3* FDb = nullptr;
    std::string FSql;
    std::vector<String> FTexts;
};

int BenchPage(TfrmMain* main) {
    std::unique_ptr<TfrmLandingData> query(New<TfrmLandingData>(main));
    query->dtpBegin->SetDateTime(EncodeDate(2008, 5, 1));
    query->dtpEnd->SetDateTime(EncodeDate(2008, 6, 30));
    // Through its published text: the combo box's header cannot meet the grid's this benchmark paints.
    SetStrProp(query->FindComponent("cbbPageCount"), "Text", "20");
    query->Show();
    query->SetTop(0);
    const double querySeconds = TimeOf([&] { query->btnQueryClick(nullptr); });
    std::printf("query of %d records (the whole result, for export and print, and page 1): %.3f s\n",
                query->ResultTable->RecordCount(), querySeconds);
    std::vector<double> fills, paints, totals, queries;
    query->ShowPage(kPage, kPageSize);
    TBarePage bare(query->SGData);
    double best = 1e300, bestBare = 1e300;
    for (int run = 0; run < kPageRuns; ++run) {
        query->ShowPage(kPage - 1, kPageSize);  // each timed page change starts from another page
        query->SGData->Repaint();
        fills.push_back(TimeOf([&] { query->ShowPage(kPage, kPageSize); }));
        paints.push_back(TimeOf([&] { query->SGData->Repaint(); }));
        totals.push_back(fills.back() + paints.back());
        best = std::min(best, totals.back());
        bestBare = std::min(bestBare, TimeOf([&] { bare.Query(); }) + TimeOf([&] { bare.Paint(); }));
        // The page's own query alone, to part the page's fill into query and cells.
        queries.push_back(TimeOf([&] {
            query->PageTable->QueryPage(kPage, kPageSize, "2008-05-01", "2008-06-30", "", "", "", "", "");
        }));
    }
    std::printf(
        "query window page %d of %d rows, queried, filled and painted: %.2f ms against direct query and "
        "base grid paint %.2f ms, ratio %.2f (goal 2)\n",
        kPage, kPageSize, best * 1000, bestBare * 1000, best / bestBare);
    std::printf(
        "page %d of %d rows, shown and painted: %.1f ms (medians of %d: query %.1f ms, grid cells %.1f ms, "
        "painting %.1f ms), first row number %s\n",
        kPage, kPageSize, Median(totals) * 1000, kPageRuns, Median(queries) * 1000,
        (Median(fills) - Median(queries)) * 1000, Median(paints) * 1000,
        query->SGData->Cells(0, 1).c_str());
    return query->SGData->Cells(0, 1) == IntToStr((kPage - 1) * kPageSize + 1) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const String mode = argc > 1 ? argv[1] : "";
    if (!(mode == "upload" && argc == 3) && mode != "page") {
        std::fprintf(stderr, "usage: app_record_bench upload PORT | page\n");
        return 2;
    }
    TUnitList units;
    AddProgramUnits(units);
    units.Start();
    Application->Initialize();
    TBenchServices services;
    TServicesScope scope(services);

    const fs::path folder = fs::temp_directory_path() / "hx_record_bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::current_path(folder);
    CreateTesterDatabase("data/HX3720.db", false);
    if (mode == "page") FillBenchRecords("data/HX3720.db", kSavedRecords);
    TDM::SetProgramFolder(FileNameOf(folder) + "\\");
    DM = new TDM(Application);
    TfrmMain* main = New<TfrmMain>(Application);
    main->Show();
    Application->ProcessMessages();

    const int result = mode == "upload" ? BenchUpload(main, std::atoi(argv[2])) : BenchPage(main);
    delete main;
    FreeAndNil(DM);
    fs::current_path(folder.parent_path());
    fs::remove_all(folder);
    units.Finish();
    return result != 0 || services.Boxes != 0;
}
