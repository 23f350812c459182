#include "EngineFixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "report/pgdRes.h"
#include "platform/ui/Services.h"
#include "report/engine/pgdPrintDialog.h"
#include "report/engine/pgdPrinter.h"

#include <winspool.h>

#include <cctype>
#include <functional>
// The spooler's member names, not its A/W macros.
#undef EnumPrinters
#undef OpenPrinter
#undef DocumentProperties

namespace {

// A spooler with one scripted printer "Office" (A4 at 600 dpi, 5 mm margins) that records what it is asked.
class TRecordingSpooler : public TpgdSpooler {
public:
    struct Printer {
        String Name, Ports;
    };
    std::vector<Printer> Printers{{"Office", "LPT1:"}};
    DWORD PlatformId = VER_PLATFORM_WIN32_NT;
    String Default = "Office,winspool,LPT1:";
    std::vector<String> Log;
    DEVMODEA LastReset{};
    Integer VerticalDpi = 600;  // the horizontal resolution is 600
    std::function<void(HDC)> PageStarted, PageEnded;

    DWORD Platform() override { return PlatformId; }
    bool EnumPrinters(DWORD, DWORD level, BYTE* buffer, DWORD size, DWORD& needed, DWORD& returned) override {
        const size_t record = level == 4 ? sizeof(PRINTER_INFO_4A) : sizeof(PRINTER_INFO_5A);
        needed = DWORD(record * Printers.size());
        returned = DWORD(Printers.size());
        if (!buffer || size < needed) return false;
        for (size_t i = 0; i < Printers.size(); ++i) {
            if (level == 4) {
                auto* info = reinterpret_cast<PRINTER_INFO_4A*>(buffer) + i;
                info->pPrinterName = const_cast<char*>(Printers[i].Name.c_str());
            } else {
                auto* info = reinterpret_cast<PRINTER_INFO_5A*>(buffer) + i;
                info->pPrinterName = const_cast<char*>(Printers[i].Name.c_str());
                info->pPortName = const_cast<char*>(Printers[i].Ports.c_str());
            }
        }
        return true;
    }
    String DefaultPrinterProfile() override { return Default; }
    bool OpenPrinter(const String&, HANDLE& handle) override {
        handle = reinterpret_cast<HANDLE>(1);
        return true;
    }
    void ClosePrinter(HANDLE) override {}
    LONG DocumentProperties(HWND, HANDLE, const String&, DEVMODEA* output, DEVMODEA*, DWORD) override {
        if (!output) return sizeof(DEVMODEA);
        output->dmSize = sizeof(DEVMODEA);
        output->dmPaperSize = DMPAPER_A4;
        output->dmOrientation = DMORIENT_PORTRAIT;
        return IDOK;
    }
    DWORD Capabilities(const String&, const String&, WORD capability, char* output, const DEVMODEA*) override {
        static const WORD papers[] = {DMPAPER_A4, DMPAPER_A3, 256};
        static const WORD bins[] = {7, 15};
        const bool paperList = capability == DC_PAPERS || capability == DC_PAPERNAMES;
        const DWORD count = paperList ? 3 : 2;
        if (!output) return count;
        if (capability == DC_PAPERS) memcpy(output, papers, sizeof papers);
        if (capability == DC_BINS) memcpy(output, bins, sizeof bins);
        if (capability == DC_PAPERNAMES)
            for (DWORD i = 0; i < count; ++i) strcpy(output + 64 * i, i == 0 ? "A4" : i == 1 ? "A3" : "Custom");
        if (capability == DC_BINNAMES)
            for (DWORD i = 0; i < count; ++i) strcpy(output + 24 * i, i == 0 ? "Auto" : "Tray");
        return count;
    }
    HDC CreateContext(const String&, const String&, const DEVMODEA*, bool) override { return CreateCompatibleDC(nullptr); }
    void DeleteContext(HDC dc) override { DeleteDC(dc); }
    HDC ResetContext(HDC dc, const DEVMODEA* mode) override {
        LastReset = *mode;
        return dc;
    }
    int DeviceCaps(HDC, int index) override {
        switch (index) {
            case LOGPIXELSX:
                return 600;
            case LOGPIXELSY:
                return VerticalDpi;
            case PHYSICALWIDTH:
                return 4961;
            case PHYSICALHEIGHT:
                return 7016 * VerticalDpi / 600;
            case PHYSICALOFFSETX:
                return 118;
            case PHYSICALOFFSETY:
                return 118 * VerticalDpi / 600;
            case HORZRES:
                return 4961 - 236;
            case VERTRES:
                return (7016 - 236) * VerticalDpi / 600;
            default:
                return 0;
        }
    }
    int StartDocument(HDC, const String& title, const String&) override {
        Log.push_back("doc" + (title.empty() ? String() : " " + title));
        return 1;
    }
    int EndDocument(HDC) override {
        Log.push_back("end");
        return 1;
    }
    int AbortDocument(HDC) override {
        Log.push_back("abort");
        return 1;
    }
    int StartPage(HDC dc) override {
        Log.push_back("|");
        if (PageStarted) PageStarted(dc);
        return 1;
    }
    int EndPage(HDC dc) override {
        if (PageEnded) PageEnded(dc);
        return 1;
    }
};

class PrinterTest : public EngineFixture {
protected:
    PrinterTest() : FPrevious(SetSpooler(&spooler)) { FreePrinters(); }
    ~PrinterTest() override {
        FreePrinters();
        SetSpooler(FPrevious);
    }
    TpgdCustomPrinter* Current() { return GetPrinters()->GetCurrentPrinter(); }
    TRecordingSpooler spooler;

private:
    TpgdSpooler* FPrevious;
};

TEST_F(PrinterTest, PhysicalPrinterReadsItsDeviceSettings) {
    TpgdPrinters* printers = GetPrinters();
    ASSERT_TRUE(printers->HasPhysicalPrinters());
    TpgdCustomPrinter* printer = Current();
    EXPECT_EQ(printer->Name(), "Office");
    EXPECT_EQ(printer->DPI.x, 600);
    EXPECT_EQ(double(printer->PaperWidth), 210.0);
    EXPECT_EQ(double(printer->PaperHeight), 297.0);
    EXPECT_EQ(double(printer->LeftMargin), 5.0);
    EXPECT_EQ(double(printer->RightMargin), 5.0);
    // The custom size stays first; the device's own custom entry is not listed again.
    EXPECT_EQ(printer->Papers()->Count(), 3);
    EXPECT_EQ(printer->PaperIndexOf(DMPAPER_A3), 2);
    EXPECT_EQ(printer->PaperCodeOfName("A3"), DMPAPER_A3);
    EXPECT_EQ(printer->PaperCodeOfName("Letter"), 256);
    EXPECT_EQ(printer->Bins()->Count(), 2);
    EXPECT_EQ(printers->IndexOfPrinter("OFFICE"), 0);
    EXPECT_EQ(printers->IndexOfPrinter("Nowhere"), -1);
}

TEST_F(PrinterTest, PrintPaperWritesTheDeviceMode) {
    auto* printer = static_cast<TpgdPrinter*>(Current());
    printer->DeviceMode()->dmFields = 0;
    printer->SetPrintPaper(256, 100, 50, poLandscape, 15, 4, 2);
    const DEVMODEA& mode = spooler.LastReset;
    EXPECT_EQ(mode.dmDuplex, DMDUP_SIMPLEX);
    EXPECT_TRUE(mode.dmFields & DM_DUPLEX);
    EXPECT_EQ(mode.dmPaperWidth, 1000);
    EXPECT_EQ(mode.dmPaperLength, 500);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode.dmDefaultSource, 15);
    EXPECT_EQ(mode.dmCopies, 2);
    printer->DeviceMode()->dmFields = 0;
    printer->SetPrintPaper(9, 0, 0, poPortrait, 7, 1, 1);
    EXPECT_FALSE(spooler.LastReset.dmFields & DM_DUPLEX);
    EXPECT_EQ(spooler.LastReset.dmPaperLength, 0);
}

TEST_F(PrinterTest, PortsOfALevelFivePrinterListItOncePerPort) {
    spooler.PlatformId = VER_PLATFORM_WIN32_WINDOWS;
    spooler.Printers = {{"Office", "LPT1:,LPT2:"}, {"Lab", "COM1:"}};
    EXPECT_EQ(GetPrinters()->Printers()->Text(), "Office\r\nOffice\r\nLab\r\n");
    EXPECT_EQ(GetPrinters()->GetPrinterByIndex(1)->Port(), "LPT2:");
}

TEST_F(PrinterTest, AnUnknownDefaultLeavesTheFirstPrinterCurrent) {
    spooler.Printers = {{"Office", ""}, {"Lab", ""}};
    spooler.Default = "Gone,winspool,LPT9:";
    EXPECT_EQ(GetPrinters()->PrinterIndex(), 0);
    spooler.Default = "Lab,winspool,LPT9:";
    GetPrinters()->SetPrinterIndex(-1);
    EXPECT_EQ(Current()->Name(), "Lab");
}

TEST_F(PrinterTest, WithoutPrintersAVirtualOneMeasures) {
    spooler.Printers.clear();
    ASSERT_FALSE(GetPrinters()->HasPhysicalPrinters());
    TpgdCustomPrinter* printer = Current();
    EXPECT_EQ(printer->DPI.x, 600);
    EXPECT_EQ(printer->Papers()->Count(), 67);
    printer->SetViewPaper(9, 0, 0, poLandscape);
    EXPECT_EQ(double(printer->PaperWidth), 297.0);
    EXPECT_EQ(double(printer->PaperHeight), 210.0);
    EXPECT_EQ(double(printer->LeftMargin), 5.0);
    printer->SetViewPaper(256, 100, 50, poPortrait);
    EXPECT_EQ(printer->Paper, 256);
    EXPECT_EQ(double(printer->PaperWidth), 100.0);
    EXPECT_EQ(double(printer->PaperHeight), 50.0);
    // Printing needs a physical printer.
    TAnswering services;
    TServicesScope scope(services);
    EXPECT_FALSE(Store()->Print());
    EXPECT_EQ(services.Messages, std::vector<String>{GetResources()->GetResourceString("clNoPrinters")});
}

TEST_F(PrinterTest, TheSystemsOwnPrinterListLoads) {
    SetSpooler(nullptr);
    FreePrinters();
    TpgdPrinters* printers = GetPrinters();
    ASSERT_GT(printers->Count(), 0);
    EXPECT_EQ(printers->HasPhysicalPrinters(), printers->Printers()->Count() > 0);
    EXPECT_NE(printers->GetCurrentPrinter(), nullptr);
    FreePrinters();
    SetSpooler(&spooler);
}

// A report of three pages whose memos say their page; printed pages are logged by their text.
class PrintJobTest : public PrinterTest {
protected:
    PrintJobTest() {
        page->SetPaperHeight(60);
        TpgdUserDataSet* ds = AddData("DS", {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}});
        auto* master = AddBand<TpgdMasterData>(0, 20);
        master->SetDataSet(ds);
        master->SetStartNewPage(true);
        AddMemo(master, "[DS.\"n\"]");
        report->PrintOptions()->SetShowDialog(false);
        report->OnPrintPage = TpgdPrintPageEvent(&Printed, this);
        EXPECT_TRUE(Build());
        EXPECT_EQ(Store()->PageCount(), 3);
    }
    static void Printed(void* data, TpgdReportPage* printed, Integer copy) {
        auto* self = static_cast<PrintJobTest*>(data);
        auto* memo = static_cast<TpgdCustomMemoView*>(printed->ObjectAt(printed->ObjectCount() - 1)->ObjectAt(0));
        String text = WideToAnsi(memo->GetMemoText());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        self->spooler.Log.push_back(text + (copy > 1 ? "#" + IntToStr(copy) : ""));
    }
    // Print: the pages printed, "refused" when the page list was; nothing reaches the printer then.
    String PrintedPages() {
        spooler.Log.clear();
        try {
            EXPECT_TRUE(Store()->Print());
        } catch (const EConvertError&) {
            EXPECT_TRUE(spooler.Log.empty());
            return "refused";
        }
        String pages;
        for (const String& entry : spooler.Log)
            if (!entry.empty() && std::isdigit(Byte(entry[0]))) pages += (pages.empty() ? "" : " ") + entry;
        return pages;
    }
    // The pages each followed by the start of the sheet they are printed on ("|").
    String Printout() {
        String text;
        for (const String& entry : spooler.Log)
            if (entry != "doc" && entry != "end") text += entry == "|" ? "|" : entry + " ";
        return text;
    }
};

TEST_F(PrintJobTest, PageRangesOddEvenAndOrder) {
    struct Case {
        const char* pages;
        TpgdPrintPages which;
        bool reverse;
        const char* printout;
    } cases[] = {
        {"", ppAll, false, "1 |2 |3 |"},
        {"2-3", ppEven, false, "2 |"},
        {"", ppOdd, true, "3 |1 |"},
        {"1,3", ppAll, true, "3 |1 |"},
    };
    for (const Case& c : cases) {
        spooler.Log.clear();
        report->PrintOptions()->SetPageNumbers(c.pages);
        report->PrintOptions()->SetPrintPages(c.which);
        report->PrintOptions()->SetReverse(c.reverse);
        EXPECT_TRUE(Store()->Print());
        EXPECT_EQ(Printout(), c.printout) << c.pages;
        EXPECT_EQ(spooler.Log.back(), "end");
        // The options were for this print only.
        EXPECT_EQ(report->PrintOptions()->PageNumbers(), c.pages);
    }
}

// An export filter that notes the pages it is given.
class TPageNoteFilter : public TpgdCustomExportFilter {
public:
    TPageNoteFilter() : TpgdCustomExportFilter(nullptr) { ShowProgress = false; }
    void StartPage(TpgdReportPage*, Integer index) override {
        Pages += (Pages.empty() ? "" : " ") + IntToStr(index + 1);
    }
    String Pages;
};

// A page list reaches a document of three pages in three ways: typed in the print dialog, kept in the print
// options (printed without the dialog, as a template's) and given to an export. Whatever numbers it holds
// (hexadecimal, signed, huge, reversed), only the pages of the document it names go out: a range is cut to
// them, and a list that names none of them prints and exports none rather than all. A list that is no list of
// numbers sends nothing out: the print raises the conversion error, the export reports a failure.
TEST_F(PrintJobTest, PageListsReachOnlyTheDocumentsPages) {
    struct Case {
        const char* text;
        const char* pages;  // null: refused
    } cases[] = {
        {"", "1 2 3"},
        {"2-", "2 3"},
        {"$80000000-1", "1"},
        {"$80000000-$7FFFFFFF", "1 2 3"},
        {"0-2", "1 2"},
        {"2-999999999", "2 3"},
        {"3-2", ""},
        {"4-9", ""},
        {"$FFFFFFFF,7", ""},
        {"$2,+x3", "2 3"},
        {"1,,3", nullptr},
        {"99999999999", nullptr},
    };
    TAnswering services;
    TServicesScope scope(services);
    report->EngineOptions()->SetNewSilentMode(simMessageBoxes);  // an export's failure shows its box
    const struct {
        const char* name;
        bool reportsFailure;
        std::function<String(const String&)> pages;
    } ways[] = {
        {"typed in the print dialog", false,
         [&](const String& text) {
             report->PrintOptions()->SetShowDialog(true);
             report->PrintOptions()->SetPageNumbers("");
             services.Step = [&](TForm* form) {
                 auto* dialog = static_cast<TpgdPrintDialog*>(form);
                 dialog->PageNumbersE->SetText(text);
                 dialog->PageNumbersRB->SetChecked(true);
             };
             return PrintedPages();
         }},
        {"kept in the print options", false,
         [&](const String& text) {
             report->PrintOptions()->SetShowDialog(false);
             report->PrintOptions()->SetPageNumbers(text);
             return PrintedPages();
         }},
        {"given to an export", true,
         [&](const String& text) {
             TPageNoteFilter filter;
             filter.PageNumbers = text;
             return Store()->Export(&filter) ? filter.Pages : String("refused");
         }},
    };
    for (const Case& c : cases) {
        for (const auto& way : ways) {
            SCOPED_TRACE(String(c.text) + ", " + way.name);
            services.Messages.clear();
            EXPECT_EQ(way.pages(c.text), c.pages ? c.pages : "refused");
            EXPECT_EQ(services.Messages.size(), !c.pages && way.reportsFailure ? 1u : 0u);
        }
    }
}

TEST_F(PrintJobTest, CollatedDuplexCopiesStartOnAFrontSide) {
    report->PrintOptions()->SetCopies(3);
    page->SetDuplex(dmVertical);
    ASSERT_TRUE(Build());
    EXPECT_TRUE(Store()->Print());
    EXPECT_EQ(Printout(), "1 |2 |3 ||1#2 |2#2 |3#2 ||1#3 |2#3 |3#3 |");
    spooler.Log.clear();
    report->PrintOptions()->SetCollate(false);
    EXPECT_TRUE(Store()->Print());
    EXPECT_EQ(Printout(), "1 |2 |3 |");
    EXPECT_EQ(spooler.LastReset.dmCopies, 3);
}

// The boxes of ink on a monochrome page, one per run of columns that hold ink, left to right.
std::vector<RECT> InkBoxes(HDC dc, HBITMAP page, Integer width, Integer height) {
    const Integer stride = (width + 31) / 32 * 4;
    std::vector<BYTE> bits(size_t(stride) * size_t(height));
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    GetDIBits(dc, page, 0, UINT(height), bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    const bool blackIsOne = info.colours[1].rgbRed == 0;
    auto ink = [&](Integer x, Integer y) {
        const bool bit = bits[size_t(y) * size_t(stride) + size_t(x / 8)] & (0x80 >> (x % 8));
        return bit == blackIsOne;
    };
    std::vector<RECT> boxes;
    bool inBox = false;
    for (Integer x = 0; x < width; ++x) {
        Integer top = height, bottom = -1;
        for (Integer y = 0; y < height; ++y)
            if (ink(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        if (bottom < 0) {
            inBox = false;
            continue;
        }
        if (!inBox) boxes.push_back(RECT{x, top, x, bottom});
        inBox = true;
        RECT& box = boxes.back();
        box.right = x;
        box.top = std::min<LONG>(box.top, top);
        box.bottom = std::max<LONG>(box.bottom, bottom);
    }
    return boxes;
}

// On a printer of 600 by 300 pixels an inch, a memo's later run (a bold word) takes the printer's
// vertical resolution for its font as the first run does: both words stand as tall on the sheet.
TEST_F(PrinterTest, RunFontsTakeThePrintersVerticalResolution) {
    spooler.VerticalDpi = 300;
    auto* title = AddBand<TpgdReportTitle>(0, 40);
    TpgdMemoView* memo = AddMemo(title, "I <b>I</b>", 0, 0, 200, 40);
    memo->SetAllowHTMLTags(true);
    memo->Font()->SetSize(20);
    report->PrintOptions()->SetShowDialog(false);
    ASSERT_TRUE(Build());
    const Integer width = 4961, height = 7016 * 300 / 600;
    HBITMAP page = CreateBitmap(width, height, 1, 1, nullptr);
    HGDIOBJ previous = nullptr;
    std::vector<RECT> boxes;
    spooler.PageStarted = [&](HDC dc) {
        previous = SelectObject(dc, page);
        PatBlt(dc, 0, 0, width, height, WHITENESS);
    };
    spooler.PageEnded = [&](HDC dc) {
        SelectObject(dc, previous);
        boxes = InkBoxes(dc, page, width, height);
    };
    EXPECT_TRUE(Store()->Print());
    DeleteObject(page);
    ASSERT_EQ(boxes.size(), 2u);
    const LONG regular = boxes[0].bottom - boxes[0].top, bold = boxes[1].bottom - boxes[1].top;
    EXPECT_NEAR(bold, regular, regular / 8);  // the bold face stands a little taller; at the width's resolution it would be twice as tall
    EXPECT_LT(regular, 20 * 300 / 72);  // a capital of 20 points is less than the font's height at 300 dpi
    EXPECT_GT(regular, 20 * 300 / 72 / 2);
}

TEST_F(PrintJobTest, ACancelledDialogPrintsNothing) {
    report->PrintOptions()->SetShowDialog(true);
    // The unit's own dialog comes back afterwards: the preview's tests open it.
    const auto unitDialog = PrintDialog();
    PrintDialog() = [](TpgdReport*, Integer&) { return false; };
    EXPECT_FALSE(Store()->Print());
    PrintDialog() = unitDialog;
    EXPECT_TRUE(spooler.Log.empty());
}

}  // namespace
