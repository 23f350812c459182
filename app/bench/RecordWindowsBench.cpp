// RecordWindowsBench.cpp - the record windows' figures under Wine, each from the operator's input to the
// window painted with nothing left to paint, in fresh processes taken in turn with their anchors'
// (RecordAnchors): over 100,000 saved records, the query window's Query click (the whole result and page 1),
// the working set the window with them adds to the main window's, and then page 500 of 20 rows from the
// Enter key in the page box (its first visit); over 10,000 records, the export from its button to the file
// opened, per row, whose workbook must equal the anchor's byte for byte. Prints the medians and their ratios.
// A benchmark program, not a test.
// Usage: app_record_bench query          (the query window's three figures)
//        app_record_bench export         (the export's figure)
//        app_record_bench upload COMn    (the history window shown and the upload of 100 stored records from
//                                         a simulator on that port, against the line rate: app/bench/run.sh)
// The fresh processes run it as: query-run FOLDER, query-anchor FOLDER, export-run FOLDER FILE, export-anchor
// FOLDER FILE.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/bench/RecordAnchors.h"
#include "app/uDM.h"
#include "app/uHistoryForm.h"
#include "app/uLandingDataForm.h"
#include "app/uMainForm.h"
#include "app/uProgram.h"
#include "app/uTesterDatabase.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"
#include "tools/benchkit/BenchFigures.h"
#include "tools/benchkit/BenchWindows.h"
#include "tools/dbcreate/BenchRecords.h"

namespace fs = std::filesystem;

namespace {

constexpr Integer kUploadRecords = 100;
constexpr double kLineFloorSeconds = kUploadRecords * (2 + 67) / 960.0;  // request and reply, 960 bytes/s
constexpr int kUploadRuns = 3;
constexpr int kSavedRecords = 100000;
constexpr int kExportRecords = 10000;
constexpr Integer kPage = 500;
constexpr Integer kPageSize = 20;
constexpr int kQueryRounds = 9;
constexpr int kExportRounds = 3;
// Past these a fresh process is taken for hung. An export's calls cross into the server's process, each a few
// of Wine's server round trips, which a busy machine slows many times over.
constexpr double kQueryLimitSeconds = 600;
constexpr double kExportLimitSeconds = 3600;

// Message boxes print their text, which fails the run; the save dialog answers with the file set for it;
// the shell's "open" notes the time it was asked.
class TBenchServices : public TServices {
public:
    Integer MessageBox(const TMessageBoxRequest& request) override {
        std::printf("message box: %s\n", AnsiToUtf8(request.Text).c_str());
        std::fflush(stdout);
        return IDOK;
    }
    Integer ExecuteModal(TObject* window, const std::function<Integer()>& show) override {
        auto* dialog = dynamic_cast<TSaveDialog*>(window);
        if (!dialog || !dialog->Request()) return show();
        // Answered as the system's dialog answers: the chosen path in the request's buffer.
        const WideString path = AnsiToWide(ExportFile);
        OPENFILENAMEW& request = *dialog->Request();
        if (path.size() >= request.nMaxFile) return IDCANCEL;
        std::copy(path.begin(), path.end(), request.lpstrFile);
        request.lpstrFile[path.size()] = L'\0';
        return IDOK;
    }
    bool ShellOpen(const String& target, const String&, const String&, Integer) override {
        OpenedAt = Seconds();
        Opened = target;
        return true;
    }
    String ProgramFolder() override { return Folder; }

    String Folder;
    String ExportFile;
    String Opened;
    double OpenedAt = 0;
};

// Prints what went wrong (which fails the run) and answers the exit code.
int Fail(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
    return 1;
}

// The data module and the main window over the database of folder, shown and painted.
class TProgramWindows {
public:
    TProgramWindows(TBenchServices& services, const fs::path& folder) {
        services.Folder = FileNameOf(folder) + "\\";
        TDM::SetProgramFolder(services.Folder);
        DM = new TDM(Application);
        Main = New<TfrmMain>(Application);
        Main->Show();
        Application->ProcessMessages();
    }
    ~TProgramWindows() {
        delete Main;
        FreeAndNil(DM);
    }
    TProgramWindows(const TProgramWindows&) = delete;
    TProgramWindows& operator=(const TProgramWindows&) = delete;

    TfrmMain* Main;
};

// A left click in the middle of the control, as the mouse gives it.
void Click(TWinControl* control) {
    const LPARAM middle = MAKELPARAM(control->ClientWidth() / 2, control->ClientHeight() / 2);
    PostMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(control->Handle(), WM_LBUTTONUP, 0, middle);
}

// The query window over the whole date range of the records, 20 rows a page, shown and painted.
std::unique_ptr<TfrmLandingData> ShowQueryWindow(TfrmMain* main) {
    std::unique_ptr<TfrmLandingData> query(New<TfrmLandingData>(main));
    query->dtpBegin->SetDateTime(EncodeDate(2008, 5, 1));
    query->dtpEnd->SetDateTime(EncodeDate(2008, 6, 30));
    // Through its published text: the combo box's header cannot meet the grid's the window holds.
    SetStrProp(query->FindComponent("cbbPageCount"), "Text", IntToStr(kPageSize));
    query->Show();
    Application->ProcessMessages();
    return query;
}

// Handling the messages until none waits paints every window to the end.
double UntilPainted(const std::function<void()>& input) {
    return SecondsOf([&] {
        input();
        Application->ProcessMessages();
    });
}

int MeasureQueryWindow(TfrmMain* main) {
    const double before = WorkingSetBytes();
    const std::unique_ptr<TfrmLandingData> query = ShowQueryWindow(main);
    const double result = UntilPainted([&] { Click(query->btnQuery); });
    if (query->ResultTable->RecordCount() != kSavedRecords || query->CurrentPage != 1)
        return Fail("the Query click did not show the whole result");
    query->edtPage->WriteEditValue(Variant(kPage));
    query->edtPage->SetFocus();
    Application->ProcessMessages();
    const double page = UntilPainted([] { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1); });
    if (query->CurrentPage != kPage) return Fail("the Enter key did not show the page");
    TellParent(result);
    TellParent(page);
    TellParent(WorkingSetBytes() - before);
    return 0;
}

int MeasureExport(TfrmMain* main, TBenchServices& services, const String& file) {
    const std::unique_ptr<TfrmLandingData> query = ShowQueryWindow(main);
    UntilPainted([&] { Click(query->btnQuery); });
    if (query->ResultTable->RecordCount() != kExportRecords) return Fail("the query found other records");
    services.ExportFile = file;
    const double clicked = Seconds();
    UntilPainted([&] { Click(query->btnExport); });
    if (services.Opened != file)
        return Fail(("the export opened \"" + AnsiToUtf8(services.Opened) + "\", not its file").c_str());
    TellParent(services.OpenedAt - clicked);
    return 0;
}

int MeasureUpload(TfrmMain* main, Integer port) {
    giCommPort = port;
    std::vector<double> times;
    for (int run = 0; run < kUploadRuns; ++run) {
        std::unique_ptr<TfrmHistory> history(New<TfrmHistory>(main));
        history->UploadCount = kUploadRecords;
        // The window shows, then reads the records while it is on screen.
        times.push_back(SecondsOf([&] {
            history->Show();
            while (!history->UploadEnded())
                Application->HandleMessage();
        }));
        history->Hide();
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

// The program's units, application and services around one of its measurements.
int RunProgramMode(const std::string& mode, const fs::path& folder, const std::string& argument) {
    TUnitList units;
    AddProgramUnits(units);
    units.Start();
    Application->Initialize();
    TBenchServices services;
    TServicesScope scope(services);
    int result = 0;
    {
        TProgramWindows windows(services, folder);
        if (mode == "query-run") result = MeasureQueryWindow(windows.Main);
        if (mode == "export-run") result = MeasureExport(windows.Main, services, argument);
        if (mode == "upload") result = MeasureUpload(windows.Main, std::atoi(argument.c_str()));
    }
    units.Finish();
    return result;
}

std::string DatabaseOf(const fs::path& folder) { return (folder / "data" / "HX3720.db").string(); }

// A folder with the program's database of count saved records.
fs::path RecordsFolder(const fs::path& folder, int count) {
    fs::remove_all(folder);  // what a run cut short left behind: the database must be made anew
    fs::create_directories(folder / "data");
    CreateTesterDatabase(FileNameOf(folder / "data" / "HX3720.db"), false);
    if (count > 0) FillBenchRecords(FileNameOf(folder / "data" / "HX3720.db"), count);
    return folder;
}

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The median over the runs of one of the figures each run reported.
double MedianOf(const std::vector<std::vector<double>>& runs, size_t figure) {
    std::vector<double> values;
    for (const std::vector<double>& run : runs)
        values.push_back(run.at(figure));
    return Median(values);
}

int RunQueryFigures() {
    const fs::path saved = RecordsFolder(fs::temp_directory_path() / "hx_record_bench_query", kSavedRecords);
    std::vector<std::vector<double>> ours, anchors;
    for (int round = 0; round < kQueryRounds; ++round) {
        ours.push_back(FreshRun(L"query-run " + Quoted(saved), kQueryLimitSeconds));
        anchors.push_back(FreshRun(L"query-anchor " + Quoted(saved), kQueryLimitSeconds));
    }
    PrintFigure("query window's Query click over 100,000 records to the result and page 1 painted, fresh process",
                MedianOf(ours, 0), "a select held and a bare window's DrawText", MedianOf(anchors, 0), 2);
    PrintFigure("query window's page 500 of 20, Enter in the page box to painted, first visit", MedianOf(ours, 1),
                "LIMIT/OFFSET and a bare window's DrawText", MedianOf(anchors, 1), 2);
    PrintFigure("query window's working set added with 100,000 records", MedianOf(ours, 2), "the rows' bytes",
                RecordBytes(DatabaseOf(saved)), 2, kMiB);
    fs::remove_all(saved);
    return 0;
}

int RunExportFigures() {
    const fs::path exported = RecordsFolder(fs::temp_directory_path() / "hx_record_bench_export", kExportRecords);
    const fs::path ourBook = exported / "program.xls", anchorBook = exported / "anchor.xls";
    std::vector<std::vector<double>> ours, anchors;
    for (int round = 0; round < kExportRounds; ++round) {
        ours.push_back(FreshRun(L"export-run " + Quoted(exported) + L" " + Quoted(ourBook), kExportLimitSeconds));
        anchors.push_back(
            FreshRun(L"export-anchor " + Quoted(exported) + L" " + Quoted(anchorBook), kExportLimitSeconds));
    }
    const std::string book = FileBytes(ourBook);
    const bool sameBooks = !book.empty() && book == FileBytes(anchorBook);
    // Per row: each row of the export also handles the messages that came meanwhile and looks whether the
    // operator cancelled.
    if (sameBooks)
        PrintFigure("export of 10,000 records, click to the file opened, per row", MedianOf(ours, 0) / kExportRecords,
                    "the same workbook in the fewest automation calls", MedianOf(anchors, 0) / kExportRecords, 2);
    else
        std::printf("export of 10,000 records: its workbook differs from the anchor's\n");
    fs::remove_all(exported);
    return sameBooks ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::path();
    const std::string argument = argc > 3 ? argv[3] : "";
    if (mode == "query" && argc == 2) return RunQueryFigures();
    if (mode == "export" && argc == 2) return RunExportFigures();
    if (mode == "query-anchor" && argc == 3) return RunQueryAnchor(DatabaseOf(folder), kPage, kPageSize);
    if (mode == "export-anchor" && argc == 4) return RunExportAnchor(DatabaseOf(folder), fs::path(argument).wstring());
    if ((mode == "query-run" && argc == 3) || (mode == "export-run" && argc == 4))
        return RunProgramMode(mode, folder, argument);
    if (mode == "upload" && argc == 3) {
        const fs::path uploadFolder = RecordsFolder(fs::temp_directory_path() / "hx_record_bench_upload", 0);
        const int result = RunProgramMode(mode, uploadFolder, argv[2]);
        fs::remove_all(uploadFolder);
        return result;
    }
    std::fprintf(stderr, "usage: app_record_bench query | export | upload PORT\n");
    return 2;
}
