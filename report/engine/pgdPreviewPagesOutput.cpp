// pgdPreviewPagesOutput.cpp - what the store does with rebuilt pages: drawing on any canvas, answering mouse
// hits in the preview (cursors, hyperlinks, drill-down groups, click events), printing in the four print
// modes with copies, collation and page ranges, and feeding an export filter.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Metafile.h"
#include "platform/ui/Services.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/engine/pgdPrinter.h"
#include "report/pgdBands.h"
#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "report/pgdUtils.h"
#include "report/pgdWinUtils.h"

namespace {

Integer Rounded(Extended value) { return Integer(std::nearbyint(double(value))); }

// Prepared pages may come from a file anyone made: a click opens web and mail links only, never a
// program, a document path or another protocol's handler.
bool IsWebOrMailLink(const String& url) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (SameText(url.substr(0, std::strlen(scheme)), scheme)) return true;
    return false;
}

// The margins a page is drawn with: left and right exchanged on every second page with MirrorMargins.
class TMirroredMargins {
public:
    TMirroredMargins(TpgdReportPage* page, Integer index)
        : FPage(page), FSwap(page->MirrorMargins() && index % 2 == 1) {
        if (FSwap) Swap();
    }
    ~TMirroredMargins() {
        if (FSwap) Swap();
    }

private:
    void Swap() {
        const Extended left = FPage->LeftMargin();
        FPage->SetLeftMargin(FPage->RightMargin());
        FPage->SetRightMargin(left);
    }
    TpgdReportPage* FPage;
    bool FSwap;
};

// Pieces of length b that cover a length a: a remainder of 11 mm or more takes a piece of its own.
Integer TileCount(Extended a, Extended b) {
    if (b <= 0) return 1;
    const Integer whole = Integer(std::trunc(double(a / b)));
    const Integer count = a - whole * b >= 11 ? whole + 1 : Rounded(a / b);
    return std::max(count, 1);
}

// Which tiling of pieces over a sheet needs fewer sheets: the measured orientation or the exchanged one.
bool ExchangedIsSmaller(Extended width, Extended height, Extended pieceWidth, Extended pieceHeight) {
    const Integer measured = TileCount(width, pieceWidth) * TileCount(height, pieceHeight);
    const Integer exchanged = TileCount(width, pieceHeight) * TileCount(height, pieceWidth);
    return exchanged < measured;
}

}  // namespace

std::function<bool(TpgdReport*, Integer&)>& PrintDialog() {
    static std::function<bool(TpgdReport*, Integer&)> dialog;
    return dialog;
}

// --- drawing ---

void TpgdPreviewPages::DrawPage(Integer index, TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX,
                                Extended offsetY) {
    TpgdReportPage* page = PageAt(index);
    if (!page) return;
    TMirroredMargins margins(page, index);
    const bool printer = dynamic_cast<TpgdCustomPrinterCanvas*>(canvas) != nullptr;
    HDC dc = canvas->Handle();
    HRGN saved = nullptr;
    if (!printer) {
        saved = CreateRectRgn(0, 0, 10000, 10000);
        if (GetClipRgn(dc, saved) != 1) {
            DeleteObject(saved);
            saved = nullptr;
        }
        IntersectClipRect(dc, Rounded(offsetX), Rounded(offsetY),
                          Rounded(page->PaperWidth() * pg01cm * scaleX + offsetX - 1),
                          Rounded(page->PaperHeight() * pg01cm * scaleY + offsetY - 1));
    }
    auto restore = [&] {
        if (printer) return;
        SelectClipRgn(dc, saved);
        if (saved) DeleteObject(saved);
    };
    try {
        page->PaintBackground(canvas, scaleX, scaleY, offsetX, offsetY);
        DrawViews(page, canvas, scaleX, scaleY, offsetX + page->LeftMargin() * pg01cm * scaleX,
                  offsetY + page->TopMargin() * pg01cm * scaleY, printer);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TpgdPreviewPages::DrawViews(TpgdReportPage* page, TCanvas* canvas, Extended scaleX, Extended scaleY,
                                 Extended offsetX, Extended offsetY, bool printer) {
    const bool metafile = dynamic_cast<TMetafileCanvas*>(canvas) != nullptr;
    const Integer pageCount = PageCount();
    page->GetAllObjects();
    for (Integer i = 0; i < page->AllObjects()->Count(); ++i) {
        auto* view = dynamic_cast<TpgdView*>(static_cast<TpgdComponent*>(page->AllObjects()->Items(i)));
        if (!view || (printer && !view->Printable())) continue;
        const RECT area{Rounded(view->AbsLeft() * scaleX - 20 + offsetX), Rounded(view->AbsTop() * scaleY - 20 + offsetY),
                        Rounded((view->AbsLeft() + view->Width()) * scaleX + 20 + offsetX),
                        Rounded((view->AbsTop() + view->Height()) * scaleY + 20 + offsetY)};
        if (!metafile && !RectVisible(canvas->Handle(), &area)) continue;
        auto* memo = dynamic_cast<TpgdCustomMemoView*>(view);
        if (memo) {
            memo->Printing = printer;
            memo->TotalPages = pageCount;
            memo->CopyNo = CopyNo;
            memo->PrintScale = PrintScale;
        }
        try {
            view->Draw(canvas, scaleX, scaleY, offsetX, offsetY);
        } catch (...) {
            if (memo) memo->Printing = false;
            throw;
        }
        if (memo) memo->Printing = false;
    }
}

// --- mouse hits ---

void TpgdPreviewPages::ObjectAtPoint(Integer index, Integer x, Integer y, TMouseButton button, TShiftState shift,
                                     Extended scale, Extended offsetX, Extended offsetY, bool click, TCursor& cursor) {
    TpgdReport* report = Report();
    // While the report is prepared a click could run the script it prepares with, or prepare it again; while
    // its pages are printed or exported, change them.
    if (index < 0 || index >= PageCount() || (Engine && Engine->Running) || report->Busy()) return;
    TpgdReportPage* page = PageAt(index);
    if (!page) return;
    const Extended left = page->MirrorMargins() && index % 2 == 1 ? page->RightMargin() : page->LeftMargin();
    offsetX += scale * left * pg01cm;
    offsetY += scale * page->TopMargin() * pg01cm;
    report->SetProgressMessage(String());
    page->GetAllObjects();
    TpgdGroupHeader* drillDown = nullptr;
    for (Integer i = page->AllObjects()->Count() - 1; i >= 0; --i) {
        auto* object = static_cast<TpgdComponent*>(page->AllObjects()->Items(i));
        const RECT r{Rounded(object->AbsLeft() * scale + offsetX), Rounded(object->AbsTop() * scale + offsetY),
                     Rounded((object->AbsLeft() + object->Width()) * scale + offsetX),
                     Rounded((object->AbsTop() + object->Height()) * scale + offsetY)};
        if (!PtInRect(&r, POINT{x, y})) continue;
        for (TpgdComponent* candidate : {object, object->Parent()}) {
            auto* group = dynamic_cast<TpgdGroupHeader*>(candidate);
            if (group && group->DrillDown()) drillDown = group;
            if (drillDown) break;
        }
        auto* view = dynamic_cast<TpgdView*>(object);
        if (drillDown) break;
        // A band is no target: the page-size band of the free objects lies over the title and header bands,
        // whose links must still answer.
        if (!view) continue;
        if (view->Cursor() != 0) cursor = view->Cursor();
        if (!view->URL().empty()) {
            report->SetProgressMessage(view->URL());
            if (view->Cursor() == 0) cursor = crHandPoint;
        }
        if (!click) {
            if (report->OnMouseOverObject) report->OnMouseOverObject(view);
            break;
        }
        const String url = view->URL();
        TpgdCustomPreview* preview = report->Preview();
        if (!url.empty() && url[0] == '@') {
            Integer pageNo;
            if (preview && TryStrToInt(url.substr(1), pageNo)) preview->ShowPageNo(pageNo);
        } else if (!url.empty() && url[0] == '#') {
            Integer anchorPage = 0, anchorTop = 0;
            if (preview && FDocument->FindAnchor(url.substr(1), anchorPage, anchorTop))
                preview->GoToPosition(anchorPage + 1, anchorTop);
        } else if (IsWebOrMailLink(url)) {
            Services().ShellOpen(url, String(), String(), SW_SHOWNORMAL);
        }
        bool modified = false;
        report->NotifyPreviewClick(view, button, shift, modified);
        if (modified) {
            ReplacePage(index, page);
            if (report->Preview()) report->Preview()->Invalidate();
        }
        break;
    }
    if (!drillDown) return;
    cursor = crHandPoint;
    if (!click || button != mbLeft) return;
    TStringList* keys = report->DrillDownKeys();
    const String key = drillDown->Name() + "." + IntToStr(Integer(drillDown->Tag()));
    const Integer at = keys->IndexOf(key);
    if (at >= 0)
        keys->Delete(at);
    else
        keys->Add(key);
    if (report->Preview()) report->Preview()->RebuildKeepingPosition();
}

// --- printing ---

// The state of one print job.
struct TpgdPrintJob {
    TpgdCustomPrinter* Printer;
    TpgdPrintOptions* Options;
    std::vector<bool> Pages;  // one flag per page of the document
    Integer DialogDuplex = 0;
    Extended SheetWidth = 0, SheetHeight = 0;
    bool Started = false;
    Integer Printed = 0;
    Integer Copy = 1;
    // The previous page's settings.
    Integer Paper = -1, PaperWidth = 0, PaperHeight = 0, Bin = -1, Duplex = -1;
    TPrinterOrientation Orientation = poPortrait;

    bool Selected(Integer index, Integer count) const {
        if (index < 0 || index >= count || size_t(index) >= Pages.size() || !Pages[size_t(index)]) return false;
        const Integer number = index + 1;
        if (Options->PrintPages() == ppOdd && number % 2 == 0) return false;
        if (Options->PrintPages() == ppEven && number % 2 == 1) return false;
        return true;
    }
};

bool TpgdPreviewPages::Print() {
    TpgdReport* report = Report();
    TpgdPrinters* printers = GetPrinters();
    if (!printers->HasPhysicalPrinters()) {
        ShowErrorMessage(GetResources()->GetResourceString("clNoPrinters"));
        return false;
    }
    PrintScale = 1;
    TpgdPrintOptions* options = report->PrintOptions();
    TpgdPrintOptions saved;
    saved.Assign(options);
    report->SelectPrinter();
    TpgdPrintJob job;
    job.Options = options;
    if (options->ShowDialog() && PrintDialog() && !PrintDialog()(report, job.DialogDuplex)) {
        CopyNo = 0;
        return false;
    }
    job.Printer = printers->GetCurrentPrinter();
    auto restore = [&] {
        CopyNo = 0;
        options->Assign(&saved);
    };
    try {
        if (options->PrintMode() != pmDefault) {
            job.Printer->SetViewPaper(options->PrintOnSheet(), 0, 0, poPortrait);
            job.SheetWidth = job.Printer->PaperWidth;
            job.SheetHeight = job.Printer->PaperHeight;
        }
        if (report->OnPrintReport) report->OnPrintReport(report);
        job.Pages = SelectPages(options->PageNumbers(), PageCount());
        ClearPageCache();
        PrintJob(job);
        if (report->OnAfterPrintReport) report->OnAfterPrintReport(report);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

void TpgdPreviewPages::PrintJob(TpgdPrintJob& job) {
    TpgdReport* report = Report();
    TpgdCustomPrinter* printer = job.Printer;
    report->SetTerminated(false);
    FOutputting = true;
    TScopeExit printed([this] { FOutputting = false; });
    report->DoProgressStart(ptPrinting);
    printer->Title = report->ReportOptions()->Name().empty() ? report->FileName() : report->ReportOptions()->Name();
    const Integer copies = std::max(job.Options->Copies(), 1);
    auto finish = [&] {
        if (job.Started) printer->EndDocument();
        report->DoProgressStop(ptPrinting);
    };
    try {
        if (job.Options->Collate()) {
            for (Integer copy = 1; copy <= copies; ++copy) {
                job.Copy = copy;
                job.Printed = 0;
                if (!PrintPages(job)) break;
                // The next copy starts on a front side.
                if (copy < copies && job.Printed % 2 == 1 && (job.Duplex == dmVertical || job.Duplex == dmHorizontal)) {
                    printer->StartPage();
                    printer->EndPage();
                }
                if (report->Terminated()) break;
            }
        } else {
            job.Copy = 1;
            PrintPages(job);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

bool TpgdPreviewPages::PrintPages(TpgdPrintJob& job) {
    const TpgdPrintMode mode = job.Options->PrintMode();
    if (mode == pmJoin) return PrintJoined(job);
    const Integer count = PageCount();
    for (Integer n = 0; n < count; ++n) {
        const Integer index = job.Options->Reverse() ? count - 1 - n : n;
        const bool goOn = mode == pmSplit ? PrintSplitPage(job, index) : PrintPage(job, index);
        if (!goOn) return false;
    }
    return true;
}

// The steps every printed page shares: termination, the page, its event, bin and duplex.
TpgdReportPage* TpgdPreviewPages::StartJobPage(TpgdPrintJob& job, Integer index, Integer& bin, Integer& duplex) {
    TpgdReport* report = Report();
    if (report->Terminated()) {
        job.Printer->AbortDocument();
        job.Started = false;
        return nullptr;
    }
    TpgdReportPage* page = PageAt(index);
    if (!page) return nullptr;
    CopyNo = job.Options->Collate() ? job.Copy : 1;
    if (report->OnPrintPage) report->OnPrintPage(page, CopyNo);
    bin = index == 0 ? page->Bin() : page->BinOtherPages();
    duplex = job.DialogDuplex > 0 ? job.DialogDuplex : Integer(page->Duplex());
    return page;
}

void TpgdPreviewPages::FinishJobPage(TpgdPrintJob& job, Integer index) {
    Report()->DoProgress(ptPrinting, index + 1);
    job.Printer->EndPage();
    Application->ProcessMessages();
    job.Started = true;
    ++job.Printed;
    ClearPageCache();
}

bool TpgdPreviewPages::PrintPage(TpgdPrintJob& job, Integer index) {
    if (!job.Selected(index, PageCount())) return true;
    Integer bin, duplex;
    TpgdReportPage* page = StartJobPage(job, index, bin, duplex);
    if (!page) return false;
    TpgdCustomPrinter* printer = job.Printer;
    const Integer copies = job.Options->Collate() ? 1 : std::max(job.Options->Copies(), 1);
    const bool scale = job.Options->PrintMode() == pmScale;
    const Integer width = Rounded(page->PaperWidth()), height = Rounded(page->PaperHeight());
    if (scale) {
        if (!job.Started || bin != job.Bin || page->Orientation() != job.Orientation || duplex != job.Duplex) {
            printer->SetPrintPaper(job.Options->PrintOnSheet(), job.SheetWidth, job.SheetHeight, page->Orientation(), bin,
                                   duplex + 1, copies);
            job.SheetWidth = printer->PaperWidth;
            job.SheetHeight = printer->PaperHeight;
        }
    } else if (!job.Started || page->PaperSize() != job.Paper || width != job.PaperWidth || height != job.PaperHeight ||
               bin != job.Bin || page->Orientation() != job.Orientation || duplex != job.Duplex) {
        printer->SetPrintPaper(page->PaperSize(), page->PaperWidth(), page->PaperHeight(), page->Orientation(), bin,
                               duplex + 1, copies);
    }
    if (!job.Started) printer->StartDocument();
    printer->StartPage();
    Extended rx = 1, ry = 1;
    if (scale) {
        rx = job.SheetWidth / page->PaperWidth();
        ry = job.SheetHeight / page->PaperHeight();
        PrintScale = std::min(rx, ry);
    }
    const POINT dpi = printer->DPI;
    DrawPage(index, printer->Canvas(), dpi.x / 96.0L * rx, dpi.y / 96.0L * ry, -printer->LeftMargin * dpi.x / 25.4L,
             -printer->TopMargin * dpi.y / 25.4L);
    job.Paper = page->PaperSize();
    job.PaperWidth = width;
    job.PaperHeight = height;
    job.Bin = bin;
    job.Orientation = page->Orientation();
    job.Duplex = duplex;
    FinishJobPage(job, index);
    return true;
}

bool TpgdPreviewPages::PrintSplitPage(TpgdPrintJob& job, Integer index) {
    if (!job.Selected(index, PageCount())) return true;
    Integer bin, duplex;
    TpgdReportPage* page = StartJobPage(job, index, bin, duplex);
    if (!page) return false;
    TpgdCustomPrinter* printer = job.Printer;
    const bool exchanged = ExchangedIsSmaller(page->PaperWidth(), page->PaperHeight(), job.SheetWidth, job.SheetHeight);
    const TPrinterOrientation orientation = exchanged ? poLandscape : poPortrait;
    if (!job.Started || orientation != job.Orientation) {
        printer->SetPrintPaper(job.Options->PrintOnSheet(), job.SheetWidth, job.SheetHeight, orientation, bin,
                               duplex + 1, 1);
    }
    if (!job.Started) printer->StartDocument();
    job.Started = true;
    const Extended sheetWidth = printer->PaperWidth, sheetHeight = printer->PaperHeight;
    const Integer across = TileCount(page->PaperWidth(), sheetWidth);
    const Integer down = TileCount(page->PaperHeight(), sheetHeight);
    const POINT dpi = printer->DPI;
    // Each tile continues where the last one's printable area ended, 3 mm back.
    auto offset = [](Integer tile, Extended sheet, Extended firstMargin, Extended lastMargin, Integer resolution) {
        Extended mm = -firstMargin;
        for (Integer t = 1; t <= tile; ++t) mm -= sheet - (t > 1 ? firstMargin : 0) - lastMargin - 3;
        return mm * resolution / 25.4L;
    };
    for (Integer row = 0; row < down; ++row) {
        for (Integer column = 0; column < across; ++column) {
            printer->StartPage();
            DrawPage(index, printer->Canvas(), dpi.x / 96.0L, dpi.y / 96.0L,
                     offset(column, sheetWidth, printer->LeftMargin, printer->RightMargin, dpi.x),
                     offset(row, sheetHeight, printer->TopMargin, printer->BottomMargin, dpi.y));
            printer->EndPage();
        }
    }
    job.Orientation = orientation;
    Report()->DoProgress(ptPrinting, index + 1);
    Application->ProcessMessages();
    ++job.Printed;
    ClearPageCache();
    return true;
}

bool TpgdPreviewPages::PrintJoined(TpgdPrintJob& job) {
    std::vector<Integer> selected;
    const Integer count = PageCount();
    for (Integer n = 0; n < count; ++n) {
        const Integer index = job.Options->Reverse() ? count - 1 - n : n;
        if (job.Selected(index, count)) selected.push_back(index);
    }
    if (selected.empty()) return true;
    Integer bin, duplex;
    TpgdReportPage* first = StartJobPage(job, selected.front(), bin, duplex);
    if (!first) return false;
    TpgdCustomPrinter* printer = job.Printer;
    const Extended pageWidth = first->PaperWidth(), pageHeight = first->PaperHeight();
    const bool exchanged = ExchangedIsSmaller(job.SheetWidth, job.SheetHeight, pageWidth, pageHeight);
    printer->SetPrintPaper(job.Options->PrintOnSheet(), job.SheetWidth, job.SheetHeight,
                           exchanged ? poLandscape : poPortrait, first->Bin(), duplex + 1, 1);
    Integer across = TileCount(job.SheetWidth, pageWidth), down = TileCount(job.SheetHeight, pageHeight);
    if (exchanged) {
        across = TileCount(job.SheetHeight, pageWidth);
        down = TileCount(job.SheetWidth, pageHeight);
    }
    printer->StartDocument();
    job.Started = true;
    const POINT dpi = printer->DPI;
    const Integer copies = std::max(job.Options->Copies(), 1);
    size_t next = 0;
    Integer copy = 0;
    while (next < selected.size()) {
        if (Report()->Terminated()) {
            printer->AbortDocument();
            job.Started = false;
            return false;
        }
        printer->StartPage();
        Extended y = -printer->TopMargin * dpi.y / 25.4L;
        for (Integer row = 0; row < down && next < selected.size(); ++row, y += pageHeight * dpi.y / 25.4L) {
            Extended x = -printer->LeftMargin * dpi.x / 25.4L;
            for (Integer column = 0; column < across && next < selected.size(); ++column, x += pageWidth * dpi.x / 25.4L) {
                CopyNo = copy + 1;
                DrawPage(selected[next], printer->Canvas(), dpi.x / 96.0L, dpi.y / 96.0L, x, y);
                if (++copy == copies) {
                    copy = 0;
                    ++next;
                }
            }
        }
        printer->EndPage();
        Report()->DoProgress(ptPrinting, job.Printed + 1);
        Application->ProcessMessages();
        ++job.Printed;
        ClearPageCache();
    }
    return true;
}

// --- export ---

bool TpgdPreviewPages::Export(TObject* object) {
    CopyNo = 0;
    auto* filter = dynamic_cast<TpgdCustomExportFilter*>(object);
    if (!filter) return false;
    TpgdReport* report = Report();
    filter->Report = report;
    if (filter->ShowModal() != mrOk) return false;
    if (filter->CurPage) filter->PageNumbers = report->Preview() ? IntToStr(PreviewCurrentPage) : String("1");
    report->SetTerminated(false);
    try {
        return ExportPages(filter, SelectPages(filter->PageNumbers, PageCount()));
    } catch (const Exception&) {
        ReportError(report, GetResources()->GetResourceString("clErrors") + "\r\n" + report->Errors()->Text());
        return false;
    }
}

bool TpgdPreviewPages::ExportPages(TpgdCustomExportFilter* filter, const std::vector<bool>& pages) {
    TpgdReport* report = Report();
    if (!filter->Start()) return false;
    FOutputting = true;
    TScopeExit exported([this] { FOutputting = false; });
    TpgdCustomPreview* preview = report->Preview();
    if (preview) preview->LockRedraw();
    if (filter->ShowProgress) report->DoProgressStart(ptExporting);
    auto finish = [&] {
        if (preview) {
            preview->UnlockRedraw();
            preview->Invalidate();
        }
        if (filter->ShowProgress) report->DoProgressStop(ptExporting);
        filter->Finish();
    };
    try {
        // A stop asked for while the messages were handled is seen before the next page.
        for (Integer index = 0; index < PageCount(); ++index) {
            if (size_t(index) >= pages.size() || !pages[size_t(index)]) continue;
            Application->ProcessMessages();
            if (report->Terminated()) break;
            ExportPage(filter, PageAt(index), index);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return true;
}

void TpgdPreviewPages::ExportPage(TpgdCustomExportFilter* filter, TpgdReportPage* page, Integer index) {
    if (!page) return;
    TpgdReport* report = Report();
    if (filter->ShowProgress) report->DoProgress(ptExporting, index + 1);
    filter->StartPage(page, index);
    const Extended left = page->MirrorMargins() && index % 2 == 1 ? page->RightMargin() : page->LeftMargin();
    page->SetLeft(left * pg01cm);
    page->SetTop(page->TopMargin() * pg01cm);
    TpgdPictureView background(nullptr);
    background.SetName("_pagebackground");
    background.SetColor(page->Color());
    background.SetFrame(page->Frame());
    background.SetPicture(page->BackPicture());
    background.SetStretched(true);
    background.SetKeepAspectRatio(false);
    background.SetBounds(0, 0, page->Width() - (page->LeftMargin() + page->RightMargin()) * pg01cm,
                         page->Height() - (page->TopMargin() + page->BottomMargin()) * pg01cm);
    filter->ExportObject(&background);
    const bool last = index == PageCount() - 1;
    for (Integer i = 0; i < page->ObjectCount(); ++i) {
        auto* band = dynamic_cast<TpgdBand*>(page->ObjectAt(i));
        if (!band) continue;
        if (filter->SuppressPageHeadersFooters &&
            ((band->Is<TpgdPageHeader>() && index > 0) || (band->Is<TpgdPageFooter>() && !last)))
            continue;
        filter->ExportObject(band);
        for (Integer j = 0; j < band->ObjectCount(); ++j) {
            TpgdComponent* object = band->ObjectAt(j);
            if (auto* memo = dynamic_cast<TpgdCustomMemoView*>(object)) {
                if (memo->Highlight()->Active()) memo->SetFont(memo->Highlight()->Font());
                memo->TotalPages = PageCount();
                memo->CopyNo = 1;
                memo->ExpandPrintTimeMacros();
                if (memo->AutoWidth()) {
                    TBitmap bitmap;
                    bitmap.SetWidth(1);
                    bitmap.SetHeight(1);
                    memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
                }
            }
            filter->ExportObject(object);
        }
    }
    filter->FinishPage(page, index);
    if (report->Preview()) {
        page->SetLeft(0);
        page->SetTop(0);
    } else {
        ClearPageCache();
    }
}
