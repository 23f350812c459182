// uLandingDataForm.h - TfrmLandingData, the query window of the saved test records: filters, the whole
// filtered result of the last query (for export and print) and the page of it on show, with paging. The
// statements are the table objects'; printing waits for the report engine.
#pragma once

#include <functional>
#include <memory>

#include "app/uLandingTestInfo.h"
#include "app/uRecordReport.h"
#include "buttons/BkBitBtn.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Label.h"
#include "platform/ui/RangeControls.h"
#include "skinpanels/controls/vnSkinStdLabel.h"

// The grid, the editor controls and the report are declared only: the grid's header cannot meet the
// report's (both name alignments haLeft, haCenter ... at namespace scope) nor the editor controls' (both
// name ssNormal), so the grid's side of the window and its printing (uLandingDataFormReport.cpp) are
// compiled apart.
class TLxStringGrid;
class TkvComboBox;
class TkvCurrencyEdit;
class TpgdReport;
class TpgdUserDataSet;
class TfrmMain;

// The filter inputs as a query read them.
struct TRecordFilters {
    String DateFrom, DateTo, Device, Tester, Place, Step, LoadTime;
};

class TfrmLandingData : public TForm {
    HX_CLASS(TfrmLandingData, TForm)
public:
    explicit TfrmLandingData(TComponent* owner);
    ~TfrmLandingData() override;
    static void Describe(TClassInfoBuilder& builder);

    TPanel* pnlFilter = nullptr;
    TvnSkinStdLabel* lblFrom = nullptr;
    TDateTimePicker* dtpBegin = nullptr;
    TvnSkinStdLabel* lblTo = nullptr;
    TDateTimePicker* dtpEnd = nullptr;
    TEdit* EdtDeviceNum = nullptr;
    TEdit* EdtTestUser = nullptr;
    TEdit* EdtTestAdd = nullptr;
    TkvComboBox* cbbCurrentStep = nullptr;
    TkvComboBox* cbbTestTime = nullptr;
    TkvComboBox* cbbPageCount = nullptr;
    TBkBitBtn* btnQuery = nullptr;
    TPanel* pnlCommand = nullptr;
    TBkBitBtn* btnExport = nullptr;
    TBkBitBtn* btnPrint = nullptr;
    TBkBitBtn* btnClose = nullptr;
    TLxStringGrid* SGData = nullptr;
    TPanel* pnlPage = nullptr;
    TLabel* lblPage = nullptr;
    TBkBitBtn* btnFirst = nullptr;
    TBkBitBtn* btnPrevious = nullptr;
    TkvCurrencyEdit* edtPage = nullptr;
    TBkBitBtn* btnNext = nullptr;
    TBkBitBtn* btnEnd = nullptr;
    TProgressBar* pb = nullptr;
    TSaveDialog* DlgSave = nullptr;
    // The paging buttons' pictures: first, previous, next, last, then the same greyed.
    TImageList* ilPage = nullptr;
    TpgdReport* pgdReport = nullptr;
    TpgdUserDataSet* StringDS = nullptr;

    std::unique_ptr<TLandingTestInfo> PageTable;
    std::unique_ptr<TLandingTestInfo> ResultTable;
    Integer PageSize = 0;
    Integer PageCount = 0;
    Integer CurrentPage = 0;

    void FormCreate(TObject* sender);
    void btnQueryClick(TObject* sender);
    void btnFirstClick(TObject* sender);
    void btnPreviousClick(TObject* sender);
    void btnNextClick(TObject* sender);
    void btnEndClick(TObject* sender);
    void edtPageKeyPress(TObject* sender, char& key);
    // Editing the page box starts: a page number above the page count is cleared.
    void edtPageEditing(TObject* sender, bool& canEdit);
    // A date typed into a picker ("yyyy-MM-dd") becomes its date; other text is refused.
    void dtpBeginUserInput(TObject* sender, const String& text, TDateTime& date, bool& allow);
    void dtpEndUserInput(TObject* sender, const String& text, TDateTime& date, bool& allow);
    void btnExportClick(TObject* sender);
    void btnPrintClick(TObject* sender);
    // Prints without the check for an empty result; no control uses it.
    void BitBtn1Click(TObject* sender);
    // The report's value event: the variable's text for StringDS's current record.
    void pgdReportGetValue(const String& name, Variant& value);
    // Fills the report lists from the whole result of the last query and ranges StringDS to them.
    void PrepareReport();
    TRecordReportLists ReportLists;

    void InitGrid();
    void ShowPage(Integer page, Integer pageSize);
    bool ExportToExcel(const String& fileName);
    // The export's step 1 (before the automation) or 2 (the sheet saved): the progress bar pb shown empty or
    // full, painted, and messages handled for 10 ms.
    void ExportStep(Integer step);
    // The sheet: the grid's headers and the whole result of the last query, with rowWritten after each row;
    // false when its answer stopped the rows.
    bool FillSheet(const Variant& excel, const std::function<bool()>& rowWritten);
    // A row of the export went out: the bar moves one step and is painted.
    void ExportRow();

private:
    // The report fields, described beside the printing.
    static void DescribePrinting(TClassInfoBuilder& builder);
    // The grid field, described apart from the editor controls (uLandingDataFormGrid.cpp).
    static void DescribeGrid(TClassInfoBuilder& builder);
    TRecordFilters ReadFilters() const;
    // Shows the page's records in the grid; false when the page has none.
    bool FillPage(Integer page, Integer pageSize);
    // The page box's number rounded to a whole one, 0 when it holds none.
    Integer PageBoxValue() const;

    TRecordFilters FFilters;  // those of the last query: paging, export and print use them
};

// Shows a query window owned by the main window and frees it when it closes.
void ShowLandingDataWindow(TfrmMain* owner);
