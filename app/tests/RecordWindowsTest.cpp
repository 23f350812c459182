// The record windows against the simulated instruments and the test database: the history window's upload,
// save and export, the clear-records window, and the query window's filters, paging and export. The exports
// run through the registered spreadsheet server and leave their workbooks and what they should hold in the
// folder HX_APP_EXPORT names, for the independent reader that ctest runs next.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/AppWindowsTest.h"
#include "app/tests/RecordWindowsFixtures.h"
#include "app/UDlgProcess.h"
#include "app/uClearDataForm.h"
#include "app/uDM.h"
#include "app/uHistoryForm.h"
#include "app/uLandingDataForm.h"
#include "app/uLandingResistance.h"
#include "app/uRecordGrid.h"
#include "app/uRecordTexts.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "tools/xlsserver/tests/XlsExpectation.h"

namespace {

// The folder the readback finds the exports in (a Windows path), made when missing.
std::filesystem::path ExportFolder() {
    const char* folder = std::getenv("HX_APP_EXPORT");
    if (!folder) return {};
    std::filesystem::create_directories(folder);
    return folder;
}

// The save dialog of this thread, once it shows, with the title the export gives it.
HWND ShownSaveDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, 64);
            if (!IsWindowVisible(window) || std::wstring(title) != L"保存当前测试数据") return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        LPARAM(&found));
    return found;
}

constexpr int kFileTypeBox = 0x0470;  // the file dialog's type box, cmb1 of <dlgs.h>

// Answers the export's save dialog as the operator does, once it shows: notes what its file-type box
// offers and presses Save. (A dialog still up after half a minute is cancelled, so a failure cannot hang.)
class TSaveDialogAnswer {
public:
    TSaveDialogAnswer() : FTick(50, [this] { Answer(); }) {}
    std::vector<String> Types;

private:
    void Answer() {
        const HWND dialog = ShownSaveDialog();
        if (!dialog) return;
        FTick.Stop();
        const HWND types = GetDlgItem(dialog, kFileTypeBox);
        for (LRESULT i = 0; i < SendMessageW(types, CB_GETCOUNT, 0, 0); ++i) {
            std::wstring type(size_t(SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(types, CB_GETLBTEXT, i, LPARAM(type.data()));
            type.resize(wcslen(type.c_str()));
            Types.push_back(WideToAnsi(std::u16string(type.begin(), type.end())));
        }
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
    TTick FTick;
};

// What the sheet should hold: row 0 the headers, then one row per record; a null text is a cell not written.
// Every cell written is centred text; the cross-section's last character is raised; column 2 is wider.
TXlsExpectation SheetExpectation(const std::vector<std::array<const char*, kRecordColumns>>& rows) {
    constexpr int kCentred = 2;  // as the file stores it
    constexpr int kAreaColumn = 7;
    TXlsExpectation expected;
    for (int row = 0; row <= int(rows.size()); ++row)
        for (int col = 0; col < kRecordColumns; ++col) {
            const char* text = row == 0 ? kRecordHeaders[col] : rows[row - 1][col];
            if (!text || !*text) continue;
            const WideString wide = AnsiToWide(text);
            expected.Cells.push_back({row, col, wide});
            expected.Styles.push_back({row, col, kCentred, u"@"});
            if (row > 0 && col == kAreaColumn)
                expected.Superscripts.push_back({row, col, {{int(wide.size()) - 1, int(wide.size())}}});
        }
    expected.Widths = {{0, 3254}, {1, 4662}, {2, 3254}, {15, 3254}};  // 12 and 17.5 characters in 1/256
    return expected;
}

TEST_F(HistoryFormTest, SilenceAtTheThirdRecordKeepsTwoRowsAndSavesThem) {
    Upload(simSilentAtThirdRecord, 5);
    EXPECT_EQ(Services.BoxLog(), "通讯失败！|48;");
    ASSERT_EQ(History->Records.size(), 2u);
    ASSERT_EQ(History->SGData->RowCount(), 6);
    for (Integer row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(History->SGData->Cells(2, row).empty(), row > 2);
    }
    EXPECT_FALSE(History->ProgressBar->Visible());

    const Integer before = StoredRows();
    Services.Boxes.clear();
    History->btnSaveClick(nullptr);
    EXPECT_EQ(Services.BoxLog(), "成功保存了2条数据！|0;");
    EXPECT_EQ(StoredRows(), before + 2);
    EXPECT_TRUE(History->Saved);

    Services.Boxes.clear();
    Services.Answer = IDNO;
    History->btnSaveClick(nullptr);
    EXPECT_EQ(Services.BoxLog(), "从仪器读取的数据已经保存过一次，您确定重复保存吗？|0;");
    EXPECT_EQ(StoredRows(), before + 2) << "No stores nothing";
}

// A failed export says why once, opens nothing and closes its progress window: without an automation
// server, and when the server cannot write the file.
TEST_F(HistoryFormTest, AFailedExportSaysSoOnceAndClosesItsProgress) {
    struct Row {
        bool Server;
        const char* File;
        const char* Box;
    };
    const Row rows[] = {
        {false, "none.xls", "启动Excel失败！|48;"},
        {true, "missing\\none.xls", "转换成Excel格式失败！|48;"},
    };
    Hold({Sample("A"), Sample("B")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Box);
        Services.Boxes.clear();
        Services.NoAutomationServer = !row.Server;
        EXPECT_FALSE(History->ExportToExcel(String(Folder.Path().string()) + "\\" + row.File));
        EXPECT_EQ(Services.BoxLog(), row.Box);
        EXPECT_TRUE(Services.Opened.empty());
        Application->ProcessMessages();
        for (Integer i = 0; i < Screen->FormCount(); ++i)
            EXPECT_NE(Screen->Forms(i)->ClassName(), "TFrmProcess");
    }
}

// After an upload (the port's threads have come and gone), the export through the registered server writes
// the workbook, closes its progress window and opens the file.
TEST_F(HistoryFormTest, ExportWritesTheRecordsHeld) {
    const std::filesystem::path folder = ExportFolder();
    ASSERT_FALSE(folder.empty()) << "HX_APP_EXPORT names the folder for the reader";
    std::filesystem::remove(folder / "history.xls");
    Upload(simStoredRecords, 2);
    ASSERT_EQ(History->Records.size(), 2u);
    History->Records[1]->TestPlace = "一号车间";
    const String file = String((folder / "history.xls").string());
    EXPECT_TRUE(History->ExportToExcel(file));
    EXPECT_EQ(Services.BoxLog(), "");
    EXPECT_EQ(Services.Opened, std::vector<String>{file});
    Application->ProcessMessages();
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        EXPECT_NE(Screen->Forms(i)->ClassName(), "TFrmProcess");
    SheetExpectation({
                         {"1", "2008-05-13 14:25", "HX3720", "Li", "Room12", "50A", "30S", "70 mm2", "250.0mΩ/m",
                          "500.0mΩ/m", "750.0mΩ/m", "1.000Ω/m", "10.00m", "20.00m", "30.00m", "40.00m"},
                         {"2", "2009-12-01 08:05", "D2", "", "一号车间", "30A", "不限时间", "10 mm2", "567.0μΩ/m", "",
                          "", "", "12.50m", "0.0m", "0.0m", "0.0m"},
                     })
        .Save(folder / "history.json");
}

// The export's automation calls handle no messages, so the progress window's timer cannot tick while the rows
// go out: its picture turns as they are written, each frame in turn (the clock here moves 60 ms whenever it is
// read, and the picture is looked at each time).
TEST_F(HistoryFormTest, TheExportProgressTurnsWhileTheRowsAreWritten) {
    class TClock : public TRecordingServices {
    public:
        using TRecordingServices::TRecordingServices;
        Cardinal TickCount() override {
            for (Integer i = 0; i < Screen->FormCount(); ++i)
                if (auto* progress = dynamic_cast<TFrmProcess*>(Screen->Forms(i)); progress && progress->Visible()) {
                    const Integer frame = ImageShown(progress->Image1, progress->ImageList1);
                    if (Shown.empty() || Shown.back() != '0' + frame) Shown += std::to_string(frame);
                }
            return Now += 60;
        }
        Cardinal Now = 1000;
        String Shown;
    } clock(Services.ProgramFolder());
    TServicesScope scope(clock);
    Hold(std::vector<THistoryInfoRecord>(12, Sample("A")));
    EXPECT_TRUE(History->ExportToExcel(String(Folder.Path().string()) + "\\turning.xls"));
    EXPECT_EQ(clock.BoxLog(), "");
    EXPECT_EQ(clock.Shown.substr(0, 5), "01230") << clock.Shown;
    Application->ProcessMessages();  // the closed progress window goes
}

// The export's steps handle messages, as the program's waits do: a command clicked while it runs (a click
// still queued from before, a double click) waits for its end, and does nothing meanwhile.
TEST_F(HistoryFormTest, ACommandClickedDuringTheExportDoesNothing) {
    const TDelayServices pumping{[] { return UInt64(GetTickCount64()); }, [] { Application->ProcessMessages(); }};
    SetDelayServices(pumping);
    TScopeExit restore([] { SetDelayServices(DefaultDelayServices()); });
    struct TCase {
        const char* Name;
        TBkBitBtn* TfrmHistory::*Button;
    };
    const TCase cases[] = {
        {"保存", &TfrmHistory::btnSave},
        {"导出Excel", &TfrmHistory::btnExport},
        {"打印", &TfrmHistory::btnPrint},
    };
    PutReportTemplate(Folder.Path());
    Upload(simStoredRecords, 2);
    ASSERT_EQ(History->Records.size(), 2u);
    History->Update();
    const Integer stored = StoredRows();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Services.Boxes.clear();
        Services.Modal.clear();
        ClickScreen(ScreenCentre(History->*c.Button));
        EXPECT_TRUE(History->ExportToExcel(String(Folder.Path().string()) + "\\during.xls"));
        Application->ProcessMessages();
        EXPECT_EQ(Services.BoxLog(), "") << "no save";
        EXPECT_TRUE(Services.Modal.empty()) << "no save dialog, no preview";
        EXPECT_EQ(StoredRows(), stored);
        EXPECT_TRUE((History->*c.Button)->Enabled()) << "enabled again once the export has ended";
    }
}

// The dialog offers a new, stamped file in the work folder's "Excel" folder (here the program's, the tests'
// data folder standing beside it); a cancelled dialog exports nothing.
TEST_F(HistoryFormTest, ExportDialogOffersANewStampedFile) {
    Hold({Sample("A")});
    TSaveDialog* dialog = History->DlgSave;
    dialog->SetOptions(dialog->Options() | OpenOption(ofFileMustExist));
    History->btnExportClick(nullptr);
    EXPECT_EQ(Services.Modal, std::vector<String>{"TSaveDialog"});
    EXPECT_FALSE(dialog->Options() & OpenOption(ofFileMustExist)) << "the stamped name does not exist yet";
    EXPECT_TRUE(dialog->Options() & OpenOption(ofNoChangeDir)) << "the chosen folder stays the operator's";
    EXPECT_EQ(dialog->InitialDir(), Services.ProgramFolder() + "Excel");
    EXPECT_TRUE(DirectoryExists(dialog->InitialDir()));
    EXPECT_EQ(dialog->DefaultExt(), "xls");
    EXPECT_EQ(dialog->Filter(), "测试数据文件(*.xls)|*.xls");
    EXPECT_EQ(dialog->Title(), "保存当前测试数据");
    EXPECT_EQ(dialog->FileName().size(), 17u) << dialog->FileName();
    EXPECT_EQ(Services.BoxLog(), "");
    EXPECT_TRUE(Services.Opened.empty());
}

// The exports go where the operator's records and settings are: beside the program when a data folder stands
// there, else in his own application data; a folder that cannot be made is named, and the dialog still
// lets him choose another.
TEST_F(HistoryFormTest, TheExportFolderFollowsTheWorkFolder) {
    struct TCase {
        const char* Name;
        bool DataFolderBeside;
        bool Blocked;  // a file where the folder should be
        std::filesystem::path Expected;
    };
    const std::filesystem::path local = Folder / "local";
    const TCase cases[] = {
        {"a copy with its data folder", true, false, Folder / "Excel"},
        {"installed", false, false, local / "HX3720" / "Excel"},
        {"installed, the folder blocked", false, true, local / "HX3720" / "Excel"},
    };
    TScopeExit restore([] { TDM::SetUserDataFolder(String()); });
    TDM::SetUserDataFolder(String(local.string()) + "\\");
    Hold({Sample("A")});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(Folder / "data");
        std::filesystem::remove_all(local);
        if (c.DataFolderBeside) std::filesystem::create_directories(Folder / "data");
        if (c.Blocked) {
            std::filesystem::create_directories(c.Expected.parent_path());
            std::ofstream(c.Expected) << "x";
        }
        Services.Boxes.clear();
        Services.Modal.clear();
        History->btnExportClick(nullptr);
        const String folder = String(c.Expected.string());
        EXPECT_EQ(History->DlgSave->InitialDir(), folder);
        EXPECT_EQ(DirectoryExists(folder), !c.Blocked);
        EXPECT_EQ(Services.BoxLog(), c.Blocked ? "无法创建导出文件夹：" + folder + "|48;" : String());
        EXPECT_EQ(Services.Modal, std::vector<String>{"TSaveDialog"});
    }
}

TEST_F(HistoryFormTest, GridRowsFollowTheStoredRecords) {
    Upload(simStoredRecords, 2);
    ASSERT_EQ(Services.BoxLog(), "");
    ASSERT_EQ(History->Records.size(), 2u);
    const String rows[2][16] = {
        {" 1", UnitRtf("2008-05-13 14:25", ""), "HX3720", "Li", "Room12", UnitRtf("50A", ""), UnitRtf("30S", ""),
         UnitRtf("70 mm", "平方"), UnitRtf("250.0m", "欧/米"), UnitRtf("500.0m", "欧/米"), UnitRtf("750.0m", "欧/米"),
         UnitRtf("1.000", "欧/米"), "10.00m", "20.00m", "30.00m", "40.00m"},
        {" 2", UnitRtf("2009-12-01 08:05", ""), "D2", "", "", UnitRtf("30A", ""), "不限时间", UnitRtf("10 mm", "平方"),
         UnitRtf("567.0", "微欧/米"), "", "", "", "12.50m", "0.0m", "0.0m", "0.0m"},
    };
    for (Integer row = 1; row <= 2; ++row)
        for (Integer col = 0; col < kRecordColumns; ++col) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << col);
            EXPECT_EQ(History->SGData->Cells(col, row), rows[row - 1][col]);
        }
    EXPECT_EQ(History->SGData->Cells(7, 0), "线截面积");
}

// How far the ink of a cell reaches: the columns and the rows holding a pixel unlike the cell's background,
// read from the grid's window.
struct TInk {
    Integer Columns = 0, Rows = 0;
};

TInk InkIn(TLxStringGrid* grid, const RECT& cell) {
    const Integer width = cell.right - cell.left, height = cell.bottom - cell.top;
    HDC window = GetDC(grid->Handle());
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, cell.left, cell.top, SRCCOPY);
    const COLORREF background = GetPixel(memory, 1, 1);
    auto unlike = [&](COLORREF pixel) {
        return std::abs(GetRValue(pixel) - GetRValue(background)) + std::abs(GetGValue(pixel) - GetGValue(background)) +
                   std::abs(GetBValue(pixel) - GetBValue(background)) >
               96;
    };
    std::vector<bool> inkedRows(size_t(std::max(height, 0)));
    TInk ink;
    for (Integer x = 1; x < width - 1; ++x) {
        bool inked = false;
        for (Integer y = 1; y < height - 1; ++y)
            if (unlike(GetPixel(memory, x, y))) inked = inkedRows[size_t(y)] = true;
        ink.Columns += inked;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(grid->Handle(), window);
    const auto first = std::find(inkedRows.begin(), inkedRows.end(), true);
    const auto last = std::find(inkedRows.rbegin(), inkedRows.rend(), true);
    if (first != inkedRows.end()) ink.Rows = Integer(inkedRows.rend() - last - (first - inkedRows.begin()));
    return ink;
}

TInk InkOf(TLxStringGrid* grid, Integer col, Integer row) { return InkIn(grid, grid->CellRect(col, row)); }

Integer InkedColumns(TLxStringGrid* grid, Integer col, Integer row) { return InkOf(grid, col, row).Columns; }

// Shown, the window hides the dialog base's buttons; a rich-text cell shows its few formatted characters, not
// the document's mark-up across the whole cell; every plain cell shows its text, in the selected row and
// after it, whatever the cell drawn before left behind.
TEST_F(HistoryFormTest, TheShownWindowDrawsEveryCell) {
    History = New<TfrmHistory>(Form);
    TLandingTestInfoRecord record = ToTestRecord(Sample("A"));
    record.LineArea = 1;
    record.LenA = 10;
    History->SGData->SetRowCount(3);
    WriteRecordRow(History->SGData, 1, " 1", record);
    WriteRecordRow(History->SGData, 2, " 2", record);
    ASSERT_EQ(History->SGData->Cells(7, 1).rfind("{\\rtf", 0), 0u);
    History->Show();
    History->SGData->Update();
    for (TControl* button : {History->btnOK, History->btnCancel, History->btnClose})
        EXPECT_FALSE(IsWindowVisible(static_cast<TWinControl*>(button)->Handle())) << button->Name();
    const Integer inked = InkedColumns(History->SGData, 7, 1);
    EXPECT_GT(inked, 5);
    EXPECT_LT(inked, History->SGData->ColWidths(7) / 2) << "\"16 mm\" and a raised 2 fill less than half the cell";
    for (Integer row = 0; row <= 2; ++row)
        for (Integer col = 0; col < kRecordColumns; ++col) {
            const String& text = History->SGData->Cells(col, row);
            if (text.empty() || text.rfind("{\\rtf", 0) == 0) continue;
            EXPECT_GT(InkedColumns(History->SGData, col, row), 2) << "row " << row << " column " << col;
        }
    History->Hide();
}

// A rich-text cell is drawn at the size its document names: "30S" written at 8 points stands as tall as a
// plain "30S" in an 8-point cell font of the same face.
TEST_F(HistoryFormTest, RichTextCellsDrawAtTheirStoredSize) {
    History = New<TfrmHistory>(Form);
    History->SGData->SetCells(6, 1, UnitRtf("30S", ""));
    History->SGData->SetCells(5, 1, "30S");
    TCellProperties* plainFont = History->SGData->CellProperties(5, 1);
    plainFont->FontSize = 8;
    plainFont->FontName = "Microsoft Sans Serif";
    History->Show();
    History->SGData->Update();
    const TInk rich = InkOf(History->SGData, 6, 1), plain = InkOf(History->SGData, 5, 1);
    EXPECT_GE(rich.Rows, plain.Rows - 1) << "plain " << plain.Rows << " px high";
    EXPECT_LE(rich.Rows, plain.Rows + 1) << "plain " << plain.Rows << " px high";
    History->Hide();
}

TEST_F(HistoryFormTest, AFailedInsertStoresNothing) {
    RunStatement(
        u"create trigger RefusePlace before insert on LandingTestInfo when new.TestAdd = 'X' "
        u"begin select raise(abort, 'refused'); end");
    const Integer before = StoredRows();
    Hold({Sample("A"), Sample("X"), Sample("D")});
    History->btnSaveClick(nullptr);
    RunStatement(u"drop trigger RefusePlace");
    ASSERT_EQ(Services.Boxes.size(), 1u);
    EXPECT_EQ(Services.Boxes[0].Icon(), UINT(MB_ICONERROR)) << Services.BoxLog();
    EXPECT_EQ(StoredRows(), before) << "the record inserted before the failure is rolled back";
    EXPECT_FALSE(History->Saved);
    EXPECT_FALSE(History->ProgressBar->Visible());
}

// A full disk ends the engine's transaction by itself: the engine's own error reaches the operator, not a
// complaint about the rollback that found no transaction, and nothing of the save stays.
TEST_F(HistoryFormTest, AFullDiskShowsItsErrorAndStoresNothing) {
    const Integer before = StoredRows();
    std::vector<THistoryInfoRecord> records(300, Sample(String(200, 'P')));
    for (THistoryInfoRecord& record : records) record.DeviceNo = record.Tester = String(200, 'D');
    Hold(records);
    const Integer pages = DM->OpenQuery(u"pragma page_count")->FieldByName("page_count")->AsInteger();
    RunStatement(AnsiToWide("pragma max_page_count = " + IntToStr(pages)).c_str());
    History->btnSaveClick(nullptr);
    RunStatement(u"pragma max_page_count = 1073741823");
    ASSERT_EQ(Services.Boxes.size(), 1u) << Services.BoxLog();
    EXPECT_EQ(Services.Boxes[0].Icon(), UINT(MB_ICONERROR));
    EXPECT_NE(Services.Boxes[0].Text.find("database or disk is full"), String::npos) << Services.BoxLog();
    EXPECT_EQ(StoredRows(), before);
    EXPECT_FALSE(History->Saved);
}

TEST_F(HistoryFormTest, SavingWithoutRecordsReportsNothingSaved) {
    const Integer before = StoredRows();
    Hold({});
    History->UploadCount = 3;
    History->btnSaveClick(nullptr);
    EXPECT_EQ(Services.BoxLog(), "没有读取到可保存的数据！|48;");
    EXPECT_EQ(StoredRows(), before);
}

// Each command makes a new window owned by the main window and frees it when it closes (the modal service
// closes it at once here).
TEST_F(HistoryFormTest, TheRecordWindowsAreFreedWhenTheyClose) {
    UsePort(simStoredRecords);
    const Integer before = Form->ComponentCount();
    Form->actUploadExecute(Form->actUpload);
    Form->btnQueryClick(nullptr);
    Form->btnDeleteHistoryClick(nullptr);
    EXPECT_EQ(Services.Modal, (std::vector<String>{"TfrmHistory", "TfrmLandingData", "TfrmClearData"}));
    EXPECT_EQ(Form->ComponentCount(), before);
    EXPECT_EQ(Services.BoxLog(), "");
}

// The operator closes the history window with its 关闭 button once it has read the records, then clicks
// 查询历史数据: the tool bar whose click ran the whole history window takes that first click.
TEST_F(HistoryFormTest, TheToolBarTakesTheFirstClickAfterTheHistoryWindowCloses) {
    UsePort(simStoredRecords);
    Connect();
    Services.ShowModalWindows = true;
    const ULONGLONG patience = GetTickCount64() + 30000;  // a window that never reads them closes all the same
    TTick closeHistory(20, [patience] {
        for (Integer i = 0; i < Screen->FormCount(); ++i) {
            auto* history = dynamic_cast<TfrmHistory*>(Screen->Forms(i));
            if (!history || !IsWindowVisible(history->Handle())) continue;
            if (history->Records.size() == size_t(history->UploadCount) || GetTickCount64() > patience)
                ClickButton(history->btnExit);
        }
    });
    ClickToolButton(Form->btnUpLoad);
    closeHistory.Stop();
    Services.ShowModalWindows = false;  // the query window is noted, not shown
    ClickToolButton(Form->btnQuery);
    EXPECT_EQ(Services.Modal, (std::vector<String>{"TfrmHistory", "TfrmLandingData"}));
    EXPECT_EQ(Services.BoxLog(), "");
}

// The history window on show, or null.
TfrmHistory* ShownHistory() {
    for (Integer i = 0; i < Screen->FormCount(); ++i)
        if (auto* history = dynamic_cast<TfrmHistory*>(Screen->Forms(i)); history && IsWindowVisible(history->Handle()))
            return history;
    return nullptr;
}

// How far a horizontal bar is drawn filled: the columns of its middle row unlike its empty right end (the bar
// is not full).
Integer FilledWidth(TProgressBar* bar) {
    const LONG middle = bar->Height() / 2;
    const std::vector<COLORREF> row = DrawnPixels(bar, RECT{0, middle, bar->Width(), middle + 1});
    const COLORREF empty = row[row.size() - 4];
    return Integer(std::count_if(row.begin(), row.end(), [empty](COLORREF pixel) {
        return std::abs(GetRValue(pixel) - GetRValue(empty)) + std::abs(GetGValue(pixel) - GetGValue(empty)) +
                   std::abs(GetBValue(pixel) - GetBValue(empty)) >
               48;
    }));
}

// The stored-record requests (0xF1 n) a simulator received after the first skip bytes of its log.
size_t RecordRequests(TSimulator simulator, size_t skip) {
    const TBuffer received = SimulatorLogged(simulator);
    return size_t(std::count(received.begin() + std::min(skip, received.size()), received.end(), Byte(0xF1)));
}

constexpr Integer kManyRecords = 24;  // simManyRecords holds them

// The upload shows its window first: while the records still arrive the window is on screen, its bar is drawn
// as far as the records asked for and the rows read are drawn. The commands that work on the records wait for
// the upload's end (clicked meanwhile, each does nothing); the upload reads every record and closes the port.
TEST_F(HistoryFormTest, TheUploadShowsItsWindowAndBarWhileRecordsArrive) {
    UsePort(simManyRecords);
    Connect();
    Services.ShowModalWindows = true;
    struct TSeen {
        size_t Records;
        Integer Position, Max, Filled, BarWidth, FirstRowInk;
    };
    std::vector<TSeen> seen;
    struct TCommand {
        const char* Name;
        TBkBitBtn* TfrmHistory::*Button;
        size_t ClickAt;  // records read
        bool Clicked;
    };
    TCommand commands[] = {
        {"保存", &TfrmHistory::btnSave, 4, false},
        {"导出Excel", &TfrmHistory::btnExport, 8, false},
        {"打印", &TfrmHistory::btnPrint, 12, false},
    };
    bool endedWell = false, closing = false;
    const ULONGLONG patience = GetTickCount64() + 60000;  // a window that never reads them closes all the same
    TTick watch(20, [&] {
        TfrmHistory* history = ShownHistory();
        if (!history || closing) return;
        const size_t records = history->Records.size();
        // The bar is measured against its empty end: while it is not full.
        if (!history->UploadEnded() && records >= 1 && history->ProgressBar->Position() < kManyRecords) {
            history->Update();
            seen.push_back({records, history->ProgressBar->Position(), history->ProgressBar->Max(),
                            FilledWidth(history->ProgressBar), history->ProgressBar->Width(),
                            InkedColumns(history->SGData, 2, 1)});
            for (TCommand& command : commands)
                if (!command.Clicked && records >= command.ClickAt) {
                    command.Clicked = true;
                    EXPECT_FALSE((history->*command.Button)->Enabled()) << command.Name;
                    ClickScreen(ScreenCentre(history->*command.Button));
                }
        }
        if (history->UploadEnded() || GetTickCount64() > patience) {
            endedWell = history->Records.size() == size_t(kManyRecords) && !history->ProgressBar->Visible() &&
                        history->btnSave->Enabled() && history->btnExport->Enabled() && history->btnPrint->Enabled() &&
                        !Form->SerialPort->Connected();
            closing = true;
            ClickScreen(ScreenCentre(history->btnExit));
        }
    });
    ClickToolButton(Form->btnUpLoad);
    watch.Stop();
    EXPECT_TRUE(endedWell) << "every record read, the bar hidden, the commands enabled, the port closed";
    EXPECT_EQ(Services.BoxLog(), "") << "the clicked commands did nothing";
    EXPECT_EQ(Services.Modal, std::vector<String>{"TfrmHistory"}) << "no save dialog, no preview";
    for (const TCommand& command : commands)
        EXPECT_TRUE(command.Clicked) << command.Name;
    ASSERT_FALSE(seen.empty()) << "the window was never on screen while the records arrived";
    std::vector<Integer> widths;
    for (const TSeen& s : seen) {
        SCOPED_TRACE(testing::Message() << s.Records << " records read, bar at " << s.Position);
        EXPECT_EQ(s.Max, kManyRecords);
        EXPECT_GT(s.FirstRowInk, 2) << "the first row is drawn";
        const Integer expected = s.BarWidth * s.Position / s.Max;
        EXPECT_NEAR(s.Filled, expected, s.BarWidth / 10) << "the bar as drawn";
        if (widths.empty() || widths.back() != s.Filled) widths.push_back(s.Filled);
    }
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_GE(widths.size(), 3u) << "the bar moved as the records arrived";
}

// Closing the window while the records still arrive ends the upload at once and cleanly, whichever way the
// operator closes it: no message, no request after the one under way, the port closed, the window freed and
// the main window usable again. The next upload reads every record.
TEST_F(HistoryFormTest, ClosingTheWindowDuringTheUploadEndsIt) {
    struct TCase {
        const char* Name;
        std::function<void(TfrmHistory*)> Close;
    };
    const auto middle = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const TCase cases[] = {
        {"its 关闭 button", [](TfrmHistory* history) { ClickScreen(ScreenCentre(history->btnExit)); }},
        {"the close box",
         [&](TfrmHistory* history) {
             const RECT box = CloseBoxRect(history);
             EXPECT_FALSE(IsRectEmpty(&box)) << "the caption shows a close box";
             ClickScreen(middle(box));
         }},
        {"Alt+F4", [](TfrmHistory*) { PressKeys({VK_MENU, VK_F4}); }},
        {"none: read to the end", nullptr},
    };
    UsePort(simManyRecords);
    Connect();
    Services.ShowModalWindows = true;
    const Integer components = Form->ComponentCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Services.Boxes.clear();
        const size_t logged = SimulatorLogged(simManyRecords).size();
        size_t readAtClose = 0;
        bool closed = false;
        const ULONGLONG patience = GetTickCount64() + 60000;  // guards against a hang only
        TTick watch(20, [&] {
            TfrmHistory* history = ShownHistory();
            if (!history || closed) return;
            const bool end = history->UploadEnded() || GetTickCount64() > patience;
            if (c.Close && history->Records.size() >= 3 && !end) {
                readAtClose = history->Records.size();
                closed = true;
                c.Close(history);
            } else if (end) {
                readAtClose = history->Records.size();
                closed = true;
                ClickScreen(ScreenCentre(history->btnExit));
            }
        });
        ClickToolButton(Form->btnUpLoad);
        watch.Stop();
        EXPECT_TRUE(closed);
        EXPECT_EQ(Services.BoxLog(), "");
        EXPECT_EQ(ShownHistory(), nullptr);
        EXPECT_EQ(Form->ComponentCount(), components) << "the window is freed";
        EXPECT_FALSE(Form->SerialPort->Connected());
        EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
        if (c.Close) {
            EXPECT_LT(readAtClose, size_t(kManyRecords));
            EXPECT_LE(RecordRequests(simManyRecords, logged), readAtClose + 1) << "the upload stopped";
        } else {
            EXPECT_EQ(readAtClose, size_t(kManyRecords));
            EXPECT_EQ(RecordRequests(simManyRecords, logged), size_t(kManyRecords));
        }
    }
}

// Stores one record at each of the times.
void Store(std::initializer_list<const char*> times) {
    TLandingTestInfo table(0);
    for (const char* time : times) {
        TLandingTestInfoRecord record = ToTestRecord(Sample("P"));
        record.LT_Time = time;
        record.LT_ID = table.GetNewID();
        String error;
        ASSERT_FALSE(table.Insert(record, error)) << error;
    }
}

// A range is deleted only after a question that names it and its count; a failure shows the error icon.
TEST_F(HistoryFormTest, ClearRecordsDeletesTheDaysOfTheRangeAfterAsking) {
    struct Row {
        TDateTime From, To;
        Integer Answer;
        const char* Boxes;
        Integer Left;
    };
    const Row rows[] = {
        {EncodeDate(2020, 1, 2), EncodeDate(2020, 1, 2) + 0.9, IDYES,
         "确定要删除2020-01-02至2020-01-02的2条记录吗？|32;共删除了2条记录！|0;", 2},
        {EncodeDate(2020, 1, 2), EncodeDate(2020, 1, 3), IDNO, "确定要删除2020-01-02至2020-01-03的3条记录吗？|32;", 4},
        {EncodeDate(2020, 1, 3), EncodeDate(2020, 1, 1), IDYES, "无可删除数据！|48;", 4},
        {EncodeDate(2019, 1, 1), EncodeDate(2021, 1, 1), IDYES,
         "确定要删除2019-01-01至2021-01-01的4条记录吗？|32;共删除了4条记录！|0;", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Boxes);
        RunStatement(u"delete from LandingTestInfo");
        Store({"2020-01-01 23:59:00", "2020-01-02 00:00:00", "2020-01-02 23:59:00", "2020-01-03 00:00:00"});
        Services.Boxes.clear();
        Services.Answer = row.Answer;
        std::unique_ptr<TfrmClearData> window(New<TfrmClearData>(Form));
        window->dtpBegin->SetDateTime(row.From);
        window->dtpEnd->SetDateTime(row.To);
        window->btnOKClick(nullptr);
        EXPECT_EQ(Services.BoxLog(), row.Boxes);
        EXPECT_EQ(StoredRows(), row.Left);
    }

    RunStatement(
        u"create trigger RefuseDelete before delete on LandingTestInfo begin select raise(abort, 'refused'); end");
    Store({"2020-01-05 10:00:00"});
    Services.Boxes.clear();
    Services.Answer = IDYES;
    std::unique_ptr<TfrmClearData> window(New<TfrmClearData>(Form));
    window->dtpBegin->SetDateTime(EncodeDate(2020, 1, 5));
    window->dtpEnd->SetDateTime(EncodeDate(2020, 1, 5));
    window->btnOKClick(nullptr);
    RunStatement(u"drop trigger RefuseDelete");
    ASSERT_EQ(Services.Boxes.size(), 2u) << Services.BoxLog();
    EXPECT_EQ(Services.Boxes[1].Icon(), UINT(MB_ICONERROR)) << Services.BoxLog();
    EXPECT_EQ(Services.Boxes[1].Text.rfind("删除数据过程中出现错误.\r", 0), 0u) << Services.BoxLog();
    EXPECT_EQ(StoredRows(), 1);
}

TEST_F(QueryFormTest, PagesOfThirtyOneRows) {
    Query->btnQueryClick(nullptr);
    ASSERT_EQ(Services.BoxLog(), "");
    EXPECT_EQ(Query->lblPage->Caption(), "共计4页");
    EXPECT_EQ(Query->PageCount, 4);
    EXPECT_EQ(Query->SGData->RowCount(), 11);
    EXPECT_EQ(Query->SGData->Cells(0, 10), "10");

    Query->btnEndClick(nullptr);
    EXPECT_EQ(Query->CurrentPage, 4);
    EXPECT_EQ(PageBoxText(), "4");
    EXPECT_EQ(Query->SGData->RowCount(), 2);
    EXPECT_EQ(Query->SGData->Cells(0, 1), "31");

    Query->btnNextClick(nullptr);
    EXPECT_EQ(Query->CurrentPage, 4) << "next on the last page does nothing";
    EXPECT_EQ(Services.BoxLog(), "");

    Query->btnPreviousClick(nullptr);
    EXPECT_EQ(Query->SGData->Cells(0, 1), "21");
    SetPageBox(Variant(Integer(5)));
    char enter = '\r';
    Query->edtPageKeyPress(nullptr, enter);
    EXPECT_EQ(Query->CurrentPage, 3) << "a page above the count does nothing";
    StartPageEditing();
    EXPECT_EQ(PageBoxText(), "") << "editing clears a page above the count";
    SetPageBox(Variant(1.6));
    Query->edtPageKeyPress(nullptr, enter);
    EXPECT_EQ(Query->SGData->Cells(0, 1), "11");
    StartPageEditing();
    EXPECT_EQ(PageBoxText(), "2");
    Query->btnFirstClick(nullptr);
    EXPECT_EQ(Query->CurrentPage, 1);
}

// A page never writes past the grid's last row, whatever the page-size box shows since the query.
TEST_F(QueryFormTest, APageHasOneGridRowPerRecord) {
    Select(Query->cbbPageCount, "20");
    Query->btnQueryClick(nullptr);
    Select(Query->cbbPageCount, "10");
    Query->btnNextClick(nullptr);
    ASSERT_EQ(Query->SGData->RowCount(), 12);
    EXPECT_EQ(Query->SGData->Cells(0, 11), "31");
}

TEST_F(QueryFormTest, ATypedDateBecomesThePickersDate) {
    const TDateTime shown = EncodeDate(2020, 1, 5) + 0.25;
    struct Row {
        const char* Text;
        TDateTime Date;  // 0: refused
    };
    const Row rows[] = {
        {"2021-03-04", EncodeDate(2021, 3, 4) + 0.25},
        {" 2021-3-4 ", EncodeDate(2021, 3, 4) + 0.25},
        {"2021-02-30", 0},
        {"04/03/2021", 0},
        {"", 0},
    };
    for (TDateTimePicker* picker : {Query->dtpBegin, Query->dtpEnd})
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << picker->Name() << " \"" << row.Text << "\"");
            ASSERT_TRUE(picker->OnUserInput);
            TDateTime date = shown;
            bool allow = !row.Date;
            picker->OnUserInput(picker, row.Text, date, allow);
            EXPECT_EQ(allow, row.Date != 0);
            EXPECT_EQ(date, row.Date ? row.Date : shown);
        }
}

TEST_F(QueryFormTest, PagingKeepsTheFiltersOfTheLastQuery) {
    Query->btnQueryClick(nullptr);
    Query->EdtDeviceNum->SetText("D1");
    Select(Query->cbbPageCount, "20");
    Query->btnNextClick(nullptr);
    EXPECT_EQ(Query->SGData->Cells(0, 1), "11");
    EXPECT_EQ(Query->SGData->RowCount(), 11);
    EXPECT_EQ(Query->SGData->Cells(2, 1), "D0") << "record 10 of the unfiltered result";
}

TEST_F(QueryFormTest, FiltersSelectTheirRecords) {
    struct Row {
        const char* Name;
        TDateTime From, To;
        const char *Device, *Tester, *Place, *Step, *LoadTime;
        bool (*Match)(Integer i);
    };
    const TDateTime jan1 = EncodeDate(2020, 1, 1), jan31 = EncodeDate(2020, 1, 31);
    const Row rows[] = {
        {"dates", EncodeDate(2020, 1, 2), EncodeDate(2020, 1, 3), "", "", "", "", "",
         [](Integer i) { return i / 10 == 1 || i / 10 == 2; }},
        {"device", jan1, jan31, " D1 ", "", "", "", "", [](Integer i) { return i % 2 == 1; }},
        {"tester", jan1, jan31, "", "T2", "", "", "", [](Integer i) { return i % 3 == 2; }},
        {"place", jan1, jan31, "", "", "P4", "", "", [](Integer i) { return i % 5 == 4; }},
        {"step", jan1, jan31, "", "", "", "50A", "", [](Integer i) { return i % 3 == 0; }},
        {"unlimited", jan1, jan31, "", "", "", "", "不限时间", [](Integer i) { return i % 4 == 0; }},
        {"seconds", jan1, jan31, "", "", "", "", "30", [](Integer i) { return i % 4 != 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Query->dtpBegin->SetDateTime(row.From);
        Query->dtpEnd->SetDateTime(row.To);
        Query->EdtDeviceNum->SetText(row.Device);
        Query->EdtTestUser->SetText(row.Tester);
        Query->EdtTestAdd->SetText(row.Place);
        Select(Query->cbbCurrentStep, row.Step);
        Select(Query->cbbTestTime, row.LoadTime);
        Query->btnQueryClick(nullptr);
        Integer expected = 0;
        for (Integer i = 0; i < 31; ++i)
            expected += row.Match(i);
        EXPECT_EQ(Query->ResultTable->RecordCount(), expected);
    }
}

// A page whose query fails (here its table is gone) leaves the page shown, rows and number, as it was.
TEST_F(QueryFormTest, AFailedPageQueryKeepsTheShownPage) {
    Query->btnQueryClick(nullptr);
    RunStatement(u"alter table LandingTestInfo rename to LandingTestInfoAway");
    EXPECT_ANY_THROW(Query->btnNextClick(nullptr));
    RunStatement(u"alter table LandingTestInfoAway rename to LandingTestInfo");
    EXPECT_EQ(Query->CurrentPage, 1);
    EXPECT_EQ(PageBoxText(), "1");
    ASSERT_EQ(Query->SGData->RowCount(), 11);
    EXPECT_EQ(Query->SGData->Cells(0, 1), "1");
    EXPECT_EQ(Query->SGData->Cells(0, 10), "10");
    Query->btnNextClick(nullptr);
    EXPECT_EQ(Query->SGData->Cells(0, 1), "11");
}

// Each page shows whole once painted, whether its row count stays or changes: its numbers, its rich-text
// cells, and nothing where a row of the page before was.
TEST_F(QueryFormTest, EachPageIsPaintedWhole) {
    Query->Show();
    Query->btnQueryClick(nullptr);
    Query->SGData->Update();
    const Integer firstNumber = InkedColumns(Query->SGData, 0, 1);
    EXPECT_GT(firstNumber, 0);
    EXPECT_GT(InkedColumns(Query->SGData, 1, 5), 5) << "the time of the page's fifth record";
    const RECT fifthRow = Query->SGData->CellRect(1, 5);
    Query->btnNextClick(nullptr);
    Query->SGData->Update();
    EXPECT_GT(InkedColumns(Query->SGData, 0, 1), firstNumber) << "\"11\" where \"1\" was";
    EXPECT_GT(InkedColumns(Query->SGData, 1, 5), 5);
    Query->btnEndClick(nullptr);
    Query->SGData->Update();
    ASSERT_EQ(Query->SGData->RowCount(), 2);
    EXPECT_GT(InkedColumns(Query->SGData, 1, 1), 5) << "the time of the last record";
    EXPECT_EQ(InkIn(Query->SGData, fifthRow).Columns, 0) << "the fifth row of the page before";
    Query->btnFirstClick(nullptr);
    Query->SGData->Update();
    EXPECT_GT(InkedColumns(Query->SGData, 1, 5), 5);
    Query->Hide();
}

TEST_F(QueryFormTest, AnEmptyResultLeavesThePagingAsItWas) {
    Query->btnQueryClick(nullptr);
    Query->EdtDeviceNum->SetText("none");
    Query->btnQueryClick(nullptr);
    EXPECT_EQ(Services.BoxLog(), "没有查找到数据！|48;");
    EXPECT_EQ(Query->lblPage->Caption(), "共计0页");
    EXPECT_EQ(Query->PageCount, 4);
    EXPECT_EQ(Query->ResultTable->RecordCount(), 0);
}

// The whole result of the last query goes to the sheet; an unmeasured channel's cell is not written.
TEST_F(QueryFormTest, ExportWritesTheLastQuerysResult) {
    const std::filesystem::path folder = ExportFolder();
    ASSERT_FALSE(folder.empty()) << "HX_APP_EXPORT names the folder for the reader";
    std::filesystem::remove(folder / "query.xls");
    Query->EdtTestUser->SetText("T0");
    Query->EdtTestAdd->SetText("P0");
    Query->btnQueryClick(nullptr);
    Query->EdtTestAdd->SetText("P1");
    const String file = String((folder / "query.xls").string());
    EXPECT_TRUE(Query->ExportToExcel(file));
    EXPECT_EQ(Services.BoxLog(), "");
    EXPECT_FALSE(Query->pb->Visible());
    SheetExpectation({
                         {"1", "2020-01-01 10:00", "D0", "T0", "P0", "50A", "不限时间", "10 mm2", nullptr, nullptr,
                          nullptr, nullptr, "0.0m", "0.0m", "0.0m", "0.0m"},
                         {"2", "2020-01-02 10:15", "D1", "T0", "P0", "50A", "30S", "10 mm2", nullptr, nullptr, nullptr,
                          nullptr, "0.0m", "0.0m", "0.0m", "0.0m"},
                         {"3", "2020-01-04 10:30", "D0", "T0", "P0", "50A", "30S", "10 mm2", nullptr, nullptr, nullptr,
                          nullptr, "0.0m", "0.0m", "0.0m", "0.0m"},
                     })
        .Save(folder / "query.json");
}

// Through the export button the operator meets the real dialog: its file-type box offers the workbook, and
// Save writes the stamped file, with the workbook's extension, into the work folder's "Excel" folder, which
// does not become the program's current folder (held open, it could not be removed, nor its USB stick).
TEST_F(QueryFormTest, ExportThroughTheDialogSavesAWorkbookInTheExcelFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    Query->Show();
    ClickButton(Query->btnQuery);
    Services.ShowModalWindows = true;
    TSaveDialogAnswer answer;
    ClickButton(Query->btnExport);
    Query->Hide();

    EXPECT_EQ(answer.Types, std::vector<String>{"测试数据文件(*.xls)"});
    EXPECT_EQ(Services.BoxLog(), "");
    ASSERT_EQ(Services.Opened.size(), 1u);
    const String file = Services.Opened[0];
    EXPECT_EQ(ExtractFilePath(file), Services.ProgramFolder() + "Excel\\");
    EXPECT_EQ(ExtractFileName(file).size(), 21u) << "\"yy-mm-dd hh-nn-ss.xls\": the stamp and the extension";
    EXPECT_EQ(RightChars(file, 4), ".xls");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// Values a single holds only approximately (99.99f is 99.98999786...) show as they were typed or sent, in
// the grid and in the workbook; digits beyond those shown are still cut.
TEST_F(QueryFormTest, NumbersShowAsStoredInTheGridAndTheWorkbook) {
    const std::filesystem::path folder = ExportFolder();
    ASSERT_FALSE(folder.empty()) << "HX_APP_EXPORT names the folder for the reader";
    std::filesystem::remove(folder / "values.xls");
    struct TValues {
        std::array<Single, 4> Resistivities, Lengths;
        std::array<const char*, 4> Cells;  // the resistivities' numbers and unit words in the grid
        std::array<const char*, 4> Words;
        std::array<const char*, 8> Texts;  // the resistivities and lengths in the workbook
    };
    const TValues records[] = {
        {{0.0018f, 0.02f, 0.0007f, 9.99f},
         {99.99f, 0.01f, 1.15f, 8.2f},
         {"1.800m", "20.00m", "700.0", "9.990"},
         {"欧/米", "欧/米", "微欧/米", "欧/米"},
         {"1.800mΩ/m", "20.00mΩ/m", "700.0μΩ/m", "9.990Ω/m", "99.99m", "0.01 m", "1.15 m", "8.20 m"}},
        {{0.00016f, 2.3f, 0.0004f, 4.35f},
         {50.01f, 2.3f, 12.34f, 0.1f},
         {"160.0", "2.300", "400.0", "4.350"},
         {"微欧/米", "欧/米", "微欧/米", "欧/米"},
         {"160.0μΩ/m", "2.300Ω/m", "400.0μΩ/m", "4.350Ω/m", "50.01m", "2.30 m", "12.34m", "0.10 m"}},
    };
    TLandingTestInfo table(0);
    for (size_t n = 0; n < std::size(records); ++n) {
        const TValues& v = records[n];
        TLandingTestInfoRecord r;
        r.LT_ID = table.GetNewID();
        r.LT_Time = Format("2021-06-0%d 10:00:00", {int(n + 1)});
        r.DeviceNO = "V" + IntToStr(Integer(n));
        r.LoadTime = 30;
        r.TestLine = 0b1111;
        r.ResistivityA = v.Resistivities[0];
        r.ResistivityB = v.Resistivities[1];
        r.ResistivityC = v.Resistivities[2];
        r.ResistivityD = v.Resistivities[3];
        r.LenA = v.Lengths[0];
        r.LenB = v.Lengths[1];
        r.LenC = v.Lengths[2];
        r.LenD = v.Lengths[3];
        String error;
        ASSERT_FALSE(table.Insert(r, error)) << error;
    }
    Query->dtpBegin->SetDateTime(EncodeDate(2021, 6, 1));
    Query->dtpEnd->SetDateTime(EncodeDate(2021, 6, 30));
    Query->Show();
    ClickButton(Query->btnQuery);
    ASSERT_EQ(Services.BoxLog(), "");
    ASSERT_EQ(Query->SGData->RowCount(), 3);
    for (Integer row = 1; row <= 2; ++row)
        for (Integer channel = 0; channel < 4; ++channel) {
            SCOPED_TRACE(testing::Message() << "row " << row << " channel " << channel);
            const TValues& v = records[row - 1];
            EXPECT_EQ(Query->SGData->Cells(8 + channel, row), UnitRtf(v.Cells[channel], v.Words[channel]));
            EXPECT_EQ(Query->SGData->Cells(12 + channel, row), v.Texts[4 + channel]);
        }

    Services.ShowModalWindows = true;
    TSaveDialogAnswer answer;
    ClickButton(Query->btnExport);
    Query->Hide();
    ASSERT_EQ(Services.Opened.size(), 1u) << Services.BoxLog();
    std::filesystem::copy_file(std::filesystem::path(Services.Opened[0]), folder / "values.xls");
    std::vector<std::array<const char*, kRecordColumns>> rows;
    for (size_t n = 0; n < std::size(records); ++n) {
        std::array<const char*, kRecordColumns> row{n == 0 ? "1" : "2",
                                                    n == 0 ? "2021-06-01 10:00" : "2021-06-02 10:00",
                                                    n == 0 ? "V0" : "V1",
                                                    "",
                                                    "",
                                                    "30A",
                                                    "30S",
                                                    "10 mm2"};
        std::copy(records[n].Texts.begin(), records[n].Texts.end(), row.begin() + 8);
        rows.push_back(row);
    }
    SheetExpectation(rows).Save(folder / "values.json");
}

}  // namespace
