// uLandingDataForm.cpp - the query window: filters, paging, export.
#include "app/uLandingDataForm.h"

#include <algorithm>

#include "app/uAppImages.h"
#include "app/uAppMessages.h"
#include "app/uMainForm.h"
#include "app/uPublic.h"
#include "app/uRecordGrid.h"
#include "app/uSheetExport.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

HX_COMPONENT_IMPL(TfrmLandingData)

namespace {

constexpr const char* kNoData = "没有查找到数据！";

// A date typed as the pickers show it; the picker's time of day stays.
bool ReadTypedDate(const String& text, TDateTime& date) {
    TFormatSettings settings = FormatSettings();
    settings.ShortDateFormat = "yyyy-mm-dd";
    settings.DateSeparator = '-';
    const TFormatSettingsScope scope(settings);
    TDateTime typed = 0;
    if (!TryStrToDate(Trim(text), typed)) return false;
    date = Trunc(typed) + Frac(date);
    return true;
}

void FillChoices(TkvComboBox* box, Integer first, Integer last, Integer selected) {
    for (Integer n = first; n <= last; ++n)
        box->Properties()->Items()->Add(IntToStr(n));
    box->SetLookupItemIndex(selected);
}

// The query window's part of the export: the whole result of the last query, its progress bar shown at once
// and moving as the rows go out. Every command of the window is greyed (a query would change the result being
// written).
class TQueryExport : public TSheetExport {
public:
    explicit TQueryExport(TfrmLandingData* w)
        : TSheetExport(w, {w->btnQuery, w->btnExport, w->btnPrint, w->btnFirst, w->btnPrevious, w->btnNext, w->btnEnd}),
          FWindow(w) {}
    bool Step(Integer step) override {
        FWindow->ExportStep(step);
        return true;
    }
    bool FillSheet(const Variant& excel) override { return FWindow->FillSheet(excel, [this] { return RowWritten(); }); }
    void Finished() override { FWindow->pb->Hide(); }

protected:
    void ShowRow() override { FWindow->ExportRow(); }

private:
    TfrmLandingData* FWindow;
};

// The box keeps a page it shows already, as it does after Enter: written again, it would only set its text anew
// and repaint.
void ShowPageNumber(TkvCurrencyEdit* box, Integer page) {
    const Variant shown = box->EditValue();
    if (!box->Modified() && VarType(shown) == varInteger && shown.AsInteger() == page) return;
    box->WriteEditValue(Variant(page));
}

}  // namespace

TfrmLandingData::TfrmLandingData(TComponent* owner) : TForm(owner) {}

TfrmLandingData::~TfrmLandingData() = default;

void TfrmLandingData::Describe(TClassInfoBuilder& b) {
    using F = TfrmLandingData;
    b.Field("pnlFilter", &F::pnlFilter);
    b.Field("lblFrom", &F::lblFrom);
    b.Field("dtpBegin", &F::dtpBegin);
    b.Field("lblTo", &F::lblTo);
    b.Field("dtpEnd", &F::dtpEnd);
    b.Field("EdtDeviceNum", &F::EdtDeviceNum);
    b.Field("EdtTestUser", &F::EdtTestUser);
    b.Field("EdtTestAdd", &F::EdtTestAdd);
    b.Field("cbbCurrentStep", &F::cbbCurrentStep);
    b.Field("cbbTestTime", &F::cbbTestTime);
    b.Field("cbbPageCount", &F::cbbPageCount);
    b.Field("btnQuery", &F::btnQuery);
    b.Field("pnlCommand", &F::pnlCommand);
    b.Field("btnExport", &F::btnExport);
    b.Field("btnPrint", &F::btnPrint);
    b.Field("btnClose", &F::btnClose);
    DescribeGrid(b);
    b.Field("pnlPage", &F::pnlPage);
    b.Field("lblPage", &F::lblPage);
    b.Field("btnFirst", &F::btnFirst);
    b.Field("btnPrevious", &F::btnPrevious);
    b.Field("edtPage", &F::edtPage);
    b.Field("btnNext", &F::btnNext);
    b.Field("btnEnd", &F::btnEnd);
    b.Field("pb", &F::pb);
    b.Field("DlgSave", &F::DlgSave);
    b.Field("ilPage", &F::ilPage);
    b.Method<&F::FormCreate>("FormCreate");
    b.Method<&F::btnQueryClick>("btnQueryClick");
    b.Method<&F::btnFirstClick>("btnFirstClick");
    b.Method<&F::btnPreviousClick>("btnPreviousClick");
    b.Method<&F::btnNextClick>("btnNextClick");
    b.Method<&F::btnEndClick>("btnEndClick");
    b.Method<&F::edtPageKeyPress>("edtPageKeyPress");
    b.Method<&F::edtPageEditing>("edtPageEditing");
    b.Method<&F::dtpBeginUserInput>("dtpBeginUserInput");
    b.Method<&F::dtpEndUserInput>("dtpEndUserInput");
    b.Method<&F::btnExportClick>("btnExportClick");
    b.Method<&F::btnPrintClick>("btnPrintClick");
    b.Method<&F::BitBtn1Click>("BitBtn1Click");
    b.Method<&F::pgdReportGetValue>("pgdReportGetValue");
    DescribePrinting(b);
}

void TfrmLandingData::FormCreate(TObject*) {
    PageTable = std::make_unique<TLandingTestInfo>(NativeInt(Handle()));
    ResultTable = std::make_unique<TLandingTestInfo>(NativeInt(Handle()));
    TStrings* steps = cbbCurrentStep->Properties()->Items();
    steps->Add(String());
    steps->Add("30A");
    steps->Add("50A");
    cbbCurrentStep->SetLookupItemIndex(0);
    cbbTestTime->Properties()->Items()->Add(String());
    FillChoices(cbbTestTime, 10, 60, 0);
    cbbTestTime->Properties()->Items()->Add("不限时间");
    FillChoices(cbbPageCount, 10, 100, 5);
    const TDateTime now = Services().Now();
    dtpBegin->SetDateTime(now);
    dtpEnd->SetDateTime(now);
    InitGrid();
    AddPagingImages(ilPage);
}

void TfrmLandingData::InitGrid() { InitRecordGrid(SGData); }

TRecordFilters TfrmLandingData::ReadFilters() const {
    return {FormatDateTime("yyyy-mm-dd", dtpBegin->DateTime()),
            FormatDateTime("yyyy-mm-dd", dtpEnd->DateTime()),
            Trim(EdtDeviceNum->Text()),
            Trim(EdtTestUser->Text()),
            Trim(EdtTestAdd->Text()),
            cbbCurrentStep->Text(),
            cbbTestTime->Text()};
}

Integer TfrmLandingData::PageBoxValue() const {
    const double value = edtPage->Value();
    if (!(value > 0 && value < 1e9)) return 0;
    return Integer(Round(value));
}

void TfrmLandingData::btnQueryClick(TObject*) {
    InitGrid();
    const TRecordFilters f = ReadFilters();
    try {
        ResultTable->QueryAll(f.DateFrom, f.DateTo, f.Device, f.Tester, f.Place, f.Step, f.LoadTime);
    } catch (const std::exception&) {
        ShowError("获取数据出错！");
        return;
    }
    const Integer rows = ResultTable->RecordCount();
    if (rows == 0) {
        edtPage->WriteEditValue(Variant(Integer(0)));
        lblPage->SetCaption("共计0页");
        Warn(kNoData);
        return;
    }
    FFilters = f;
    PageSize = StrToInt(VarToStr(cbbPageCount->EditValue()));
    PageCount = rows / PageSize + (rows % PageSize ? 1 : 0);
    edtPage->WriteEditValue(Variant(Integer(1)));
    lblPage->SetCaption("共计" + IntToStr(PageCount) + "页");
    ShowPage(1, PageSize);
}

void TfrmLandingData::ShowPage(Integer page, Integer pageSize) {
    if (!FillPage(page, pageSize)) Warn(kNoData);
}

// The grid keeps its headers and widths from page to page and is painted once, when the page is in. A query
// that fails leaves the page shown as it was, with its number.
bool TfrmLandingData::FillPage(Integer page, Integer pageSize) {
    const TRecordGridUpdate update(SGData);
    const TRecordFilters& f = FFilters;
    PageTable->QueryPage(page, pageSize, f.DateFrom, f.DateTo, f.Device, f.Tester, f.Place, f.Step, f.LoadTime);
    const Integer rows = PageTable->RecordCount();
    // One grid row per record, whatever the page-size box shows now.
    ResetRecordRows(SGData, rows);
    if (rows == 0) return false;
    CurrentPage = page;
    ShowPageNumber(edtPage, page);
    PageTable->First();
    const Int64 first = Int64(page - 1) * pageSize;
    for (Integer d = 1; d <= rows; ++d) {
        WriteRecordRow(SGData, d, IntToStr(first + d), *PageTable->GetRecord());
        PageTable->Next();
    }
    return true;
}

void TfrmLandingData::btnFirstClick(TObject*) {
    if (PageCount > 0 && CurrentPage != 1) ShowPage(1, PageSize);
}

void TfrmLandingData::btnPreviousClick(TObject*) {
    if (PageCount > 0 && CurrentPage != 1) ShowPage(CurrentPage - 1, PageSize);
}

void TfrmLandingData::btnNextClick(TObject*) {
    if (PageCount > 0 && CurrentPage < PageCount) ShowPage(CurrentPage + 1, PageSize);
}

void TfrmLandingData::btnEndClick(TObject*) {
    if (PageCount > 0 && CurrentPage < PageCount) ShowPage(PageCount, PageSize);
}

void TfrmLandingData::edtPageKeyPress(TObject*, char& key) {
    if (key != '\r') return;
    const Integer page = PageBoxValue();
    if (PageCount > 0 && CurrentPage > 0 && page >= 1 && page <= PageCount) ShowPage(page, PageSize);
}

void TfrmLandingData::edtPageEditing(TObject*, bool&) {
    if (PageBoxValue() > PageCount) edtPage->ClearValue();
}

void TfrmLandingData::dtpBeginUserInput(TObject*, const String& text, TDateTime& date, bool& allow) {
    allow = ReadTypedDate(text, date);
}

void TfrmLandingData::dtpEndUserInput(TObject*, const String& text, TDateTime& date, bool& allow) {
    allow = ReadTypedDate(text, date);
}

void TfrmLandingData::btnExportClick(TObject*) {
    if (ResultTable->RecordCount() == 0 || !ChooseExportFile(DlgSave)) return;
    ExportToExcel(DlgSave->FileName());
}

bool TfrmLandingData::ExportToExcel(const String& fileName) {
    TQueryExport steps(this);
    return RunSheetExport(fileName, steps);
}

// The bar shows before the automation starts, empty, and full once the sheet is saved; waiting 10 ms lets it
// paint and a close of the window come in, as the history window's steps do.
void TfrmLandingData::ExportStep(Integer step) {
    pb->SetMin(0);
    pb->SetMax(std::max(ResultTable->RecordCount(), 1));
    pb->SetPosition(step == 1 ? 0 : pb->Max());
    pb->Show();
    pb->Update();
    Delay(10);
}

// The automation calls handle no messages: the bar is painted as each row is written.
void TfrmLandingData::ExportRow() {
    pb->SetPosition(pb->Position() + 1);
    pb->Update();
}

bool TfrmLandingData::FillSheet(const Variant& excel, const std::function<bool()>& rowWritten) {
    WriteSheetHeaders(excel, SGData);
    ResultTable->First();
    TSheetRecords records(excel, false, rowWritten);
    for (Integer n = 1; n <= ResultTable->RecordCount(); ++n) {
        if (!records.Add(*ResultTable->GetRecord())) return false;
        ResultTable->Next();
    }
    return records.Flush();
}

void ShowLandingDataWindow(TfrmMain* owner) {
    std::unique_ptr<TfrmLandingData> window(New<TfrmLandingData>(owner));
    window->ShowModal();
}
