// Printing from the record windows: the preview is recorded as a modal window and the engine builds the pages
// on the report's timer after it; the tests read the record rows of the prepared pages. The operator's way
// to the printer runs with the windows shown, to the tests' printer (tools/testing/printer.sh).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/tests/PreviewWindowDriver.h"
#include "app/tests/RecordWindowsFixtures.h"
#include "app/uRecordTexts.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/WinText.h"
#include "report/pgdBands.h"
#include "report/pgdClass.h"
#include "report/pgdMemoView.h"
#include "tools/testing/TestPrinter.h"

namespace {

String RowText(TpgdComponent* band) {
    String row;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        auto* memo = dynamic_cast<TpgdCustomMemoView*>(band->ObjectAt(i));
        if (!memo) continue;
        String text = WideToAnsi(memo->GetMemoText());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        row += (i ? "|" : "") + text;
    }
    return row;
}

// Lets the report's timer build the pages (the test fails when it has not within a minute, a guard against
// a hang only); then, for every band of the class on the prepared pages, its memo texts joined by "|".
template <class TBandClass>
std::vector<String> PreparedRows(TpgdReport* report) {
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while (report->Timer()->Enabled() && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        Sleep(5);
    }
    EXPECT_FALSE(report->Timer()->Enabled()) << "the pages were not built";
    std::vector<String> rows;
    TpgdCustomPreviewPages* pages = report->PreviewPages();
    for (Integer p = 0; p < pages->PageCount(); ++p) {
        TpgdReportPage* page = pages->PageAt(p);
        for (Integer b = 0; b < page->ObjectCount(); ++b)
            if (page->ObjectAt(b)->Is<TBandClass>()) rows.push_back(RowText(page->ObjectAt(b)));
    }
    return rows;
}

// Every record row of the prepared pages.
std::vector<String> PreparedRecordRows(TpgdReport* report) { return PreparedRows<TpgdMasterData>(report); }

// A record's row as the report should print it: its texts in the order of the grid's columns, the record's
// number first and the cross-section's unit squared by a raised 2.
String ExpectedRow(Integer number, const THistoryInfoRecord& record) {
    TRecordTexts texts = RecordPlainTexts(ToTestRecord(record));
    texts[0] = IntToStr(number);
    texts[7] += "<sup>2</sup>";
    String row = texts[0];
    for (Integer col = 1; col < kRecordColumns; ++col)
        row += "|" + texts[size_t(col)];
    return row;
}

THistoryInfoRecord Stepped(Integer step, Integer loadTime) {
    THistoryInfoRecord record = Sample("P" + IntToStr(step));
    record.Tester = "T" + IntToStr(step);
    record.Step = step;
    record.LoadTime = loadTime;
    record.Length = {1, 2, 3, 4};
    return record;
}

// Each record prints in its own row, its texts in the order of the grid's columns under the headers of the
// same order, the cross-section's unit squared; a second print starts from fresh lists and shows the records
// once.
TEST_F(HistoryFormTest, PrintShowsEachRecordInItsRowOnce) {
    PutReportTemplate(Folder.Path());
    const std::vector<THistoryInfoRecord> records{Stepped(0, 170), Stepped(1, 30)};
    Hold(records);
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        History->btnPrintClick(History->btnPrint);
        const std::vector<String> rows = PreparedRecordRows(History->pgdReport);
        EXPECT_EQ(Services.BoxLog(), "");
        EXPECT_EQ(History->pgdReport->Errors()->Text(), "");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0],
                  "1|2020-01-02 03:04|D1|T0|P0|30A|不限时间|10 mm<sup>2</sup>|1.000mΩ/m||||1.00 m|2.00 m|3.00 m|4.00 m");
        EXPECT_EQ(rows[1], "2|2020-01-02 03:04|D1|T1|P1|50A|30S|10 mm<sup>2</sup>|1.000mΩ/m||||1.00 m|2.00 m|3.00 m|4.00 m");
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], ExpectedRow(Integer(i + 1), records[i])) << "row " << i;
        EXPECT_EQ(PreparedRows<TpgdPageHeader>(History->pgdReport),
                  std::vector<String>{"序号|测试时间|设备编号|测试人员|测试地点|档位|加载时间|截面积|电阻率A|电阻率B|"
                                      "电阻率C|电阻率D|长度A|长度B|长度C|长度D"});
        EXPECT_EQ(History->ReportLists.Count(), 2);
        EXPECT_EQ(Services.Modal.size(), size_t(print)) << "the preview";
    }
}

// The value event answers the sixteen names in any case for the dataset's current record, and leaves any
// other name to the engine.
TEST_F(HistoryFormTest, ReportVariablesIgnoreCase) {
    Hold({Stepped(0, 170), Stepped(1, 30)});
    History->PrepareReport();
    EXPECT_EQ(History->StringDS->RangeEnd(), reCount);
    EXPECT_EQ(History->StringDS->RangeEndCount(), 2);
    History->StringDS->SetRecNo(1);
    const struct {
        const char* Name;
        const char* Value;
    } cases[] = {{"Shift", "50A"}, {"SHIFT", "50A"}, {"shift", "50A"}, {"element", "2"},
                 {"loadtime", "30S"}, {"TestAdd", "P1"}, {"testperson", "T1"}, {"Page#", "untouched"}, {"Shift2", "untouched"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Variant value = String("untouched");
        History->pgdReportGetValue(c.Name, value);
        EXPECT_EQ(VarToStr(value), c.Value);
    }
    // A current record outside the lists (the engine may step past the range) leaves the value to the engine.
    for (Integer recNo : {-1, 2, 1000}) {
        SCOPED_TRACE(recNo);
        History->StringDS->SetRecNo(recNo);
        Variant value = String("untouched");
        History->pgdReportGetValue("Shift", value);
        EXPECT_EQ(VarToStr(value), "untouched");
    }
}

// A missing or damaged template shows no empty preview: a message names the file. Without records nothing
// prints.
TEST_F(HistoryFormTest, PrintWithoutAUsableTemplateOrRecords) {
    Hold({});
    History->btnPrintClick(History->btnPrint);
    EXPECT_TRUE(Services.Modal.empty());
    delete History;

    Hold({Stepped(0, 170)});
    const String missing = "报表模板文件缺失或已损坏，无法打印：" + Services.ProgramFolder() + "Reports\\testReport.pg3|" +
                           std::to_string(MB_ICONWARNING) + ";";
    History->btnPrintClick(History->btnPrint);
    EXPECT_EQ(Services.BoxLog(), missing);
    EXPECT_TRUE(Services.Modal.empty());

    PutReportTemplate(Folder.Path());
    const std::filesystem::path file = Folder / "Reports" / "testReport.pg3";
    for (const std::string& damaged : {std::string("this is no report template"), std::string("\xFF\xFE\0\x01", 4)}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        Services.Boxes.clear();
        History->btnPrintClick(History->btnPrint);
        EXPECT_EQ(Services.BoxLog(), missing);
        EXPECT_TRUE(Services.Modal.empty());
    }
}

// The query window prints the whole result of its last query, not the page shown.
TEST_F(QueryFormTest, PrintShowsTheWholeResult) {
    PutReportTemplate(Folder.Path());
    Query->btnPrintClick(Query->btnPrint);
    EXPECT_TRUE(Services.Modal.empty()) << "no query yet";
    Query->btnQueryClick(nullptr);
    Query->EdtTestUser->SetText("T0");
    Query->btnPrintClick(Query->btnPrint);
    const std::vector<String> rows = PreparedRecordRows(Query->pgdReport);
    EXPECT_EQ(Services.BoxLog(), "");
    ASSERT_EQ(rows.size(), 31u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].substr(0, rows[i].find('|')), IntToStr(Integer(i + 1)));
        EXPECT_NE(rows[i].find(i % 3 == 0 ? "|50A|" : "|30A|"), String::npos) << rows[i];
    }
}

// The captions of the window's labels that it cuts, each followed by "|": the text, wrapped as the label wraps
// it, needs more room than the label has, or the label reaches out of its parent's client area.
String CutLabels(TForm* window) {
    String cut;
    const HDC dc = GetDC(nullptr);
    for (Integer i = 0; i < window->ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(window->Components(i));
        if (!label || !label->Visible() || label->Caption().empty()) continue;
        const std::wstring text = ToWin(label->Caption());
        RECT needed{0, 0, label->Width(), 0};
        const HGDIOBJ previous = SelectObject(dc, label->Font()->Handle());
        DrawTextW(dc, text.c_str(), int(text.size()), &needed,
                  DT_CALCRECT | DT_EXPANDTABS | (label->WordWrap() ? DT_WORDBREAK : 0));
        SelectObject(dc, previous);
        const RECT room = label->Parent()->ClientRect();
        if (needed.right > label->Width() || needed.bottom > label->Height() ||
            label->Left() + label->Width() > room.right || label->Top() + label->Height() > room.bottom)
            cut += label->Caption() + "|";
    }
    ReleaseDC(nullptr, dc);
    return cut;
}

// The window covers the work area of its screen.
bool FillsWorkArea(TForm* window) {
    RECT frame{};
    GetWindowRect(window->Handle(), &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window->Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return frame.left <= work.left && frame.top <= work.top && frame.right >= work.right && frame.bottom >= work.bottom;
}

// The operator's way from the query window to paper: the window's print button, the preview once it has built
// the pages, its Print button, the print dialog confirmed: every page of the preview comes out of the printer.
// On the way the preview opens maximised over the work area, and it shows its zoom box's texts whole, as the print
// dialog shows its labels.
TEST_F(QueryFormTest, PrintButtonsLeadToPrintedPages) {
    PutReportTemplate(Folder.Path());
    TShowingServices services(Services.ProgramFolder());
    TServicesScope scope(services);
    const auto pump = [] { Application->ProcessMessages(); };
    Integer previewPages = 0, printedPages = 0;
    bool previewFills = false;
    String cutZoomTexts = "?", cutLabels = "?";
    services.OnShown = [&](TForm* window) {
        if (!IsPreviewWindow(window)) {
            cutLabels = CutLabels(window);
            return;
        }
        previewFills = IsZoomed(window->Handle()) && FillsWorkArea(window);
        cutZoomTexts = CutZoomTexts(window);
        previewPages = AwaitPreviewPages(window);
        const size_t jobs = PrintedJobs().size();
        ClickPreviewPrint(window);
        printedPages = AwaitPrintedJob(jobs, pump);
    };
    Query->Show();
    Query->btnQueryClick(nullptr);
    ClickButton(Query->btnPrint);
    EXPECT_EQ(services.BoxLog(), "");
    EXPECT_EQ(services.Modal, (std::vector<String>{"TpgdPreviewForm", "TpgdPrintDialog"}));
    EXPECT_GT(previewPages, 0);
    EXPECT_EQ(printedPages, previewPages);
    EXPECT_TRUE(previewFills);
    EXPECT_EQ(cutZoomTexts, "");
    EXPECT_EQ(cutLabels, "") << "in the print dialog";
}

}  // namespace
