// uHistoryForm.h - TfrmHistory, the window of the records stored in the instrument: once it is on screen it
// reads every record, one request at a time, into its list and grid, its bar moving as they arrive; it saves
// them to the database in one transaction, and exports them. The port belongs to the main window; printing
// waits for the report engine.
//
// Upload (the messages pumped while a record is awaited reach the window):
//
//   shown --FormShow posts CM_STARTUPLOAD--> reading (save, export and print disabled; bar shown)
//   reading --every record read, or no reply ("通讯失败！")--> ended (port closed, bar hidden, commands enabled)
//   reading --the window closes (关闭, close box, window menu, Alt+F4) or the program ends--> ended at once, silently
//
// Export: the same commands greyed, the progress window shown; 取消 or any close of the progress window, or the
// window closing, cancels it at its next step (the file, when already saved, stays but is not opened).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/uDialogForm.h"
#include "app/uLandingTestInfo.h"
#include "app/uPublic.h"
#include "app/uRecordReport.h"
#include "buttons/BkBitBtn.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RangeControls.h"

// The grid and the report are declared only: their headers cannot meet in one file (both name alignments
// haLeft, haCenter ... at namespace scope), so the grid's side of the window and its printing
// (uHistoryFormReport.cpp) are compiled apart.
class TLxStringGrid;
class TpgdReport;
class TpgdUserDataSet;
class TFrmProcess;
class TfrmMain;

// Posted by the history window to itself when it shows: the upload starts once the window is on screen.
constexpr Cardinal CM_STARTUPLOAD = WM_APP + 0x120;

class TfrmHistory : public TfrmDialog {
    HX_CLASS(TfrmHistory, TfrmDialog)
    HX_MESSAGE_MAP()
public:
    explicit TfrmHistory(TComponent* owner);
    ~TfrmHistory() override;
    static void Describe(TClassInfoBuilder& builder);

    TLxStringGrid* SGData = nullptr;
    TBkBitBtn* btnExport = nullptr;
    TBkBitBtn* btnSave = nullptr;
    TBkBitBtn* btnPrint = nullptr;
    TBkBitBtn* btnExit = nullptr;
    TProgressBar* ProgressBar = nullptr;
    TSaveDialog* DlgSave = nullptr;
    TpgdReport* pgdReport = nullptr;
    TpgdUserDataSet* StringDS = nullptr;

    Integer UploadCount = 0;
    std::vector<std::unique_ptr<THistoryInfoRecord>> Records;
    std::unique_ptr<TLandingTestInfo> TestTable;
    bool Saved = false;

    void FormCreate(TObject* sender);
    // Hides the dialog base's buttons and has the upload start once the window is on screen.
    void FormShow(TObject* sender);
    // The upload has run to its end, however it ended (the window may have closed meanwhile).
    bool UploadEnded() const { return FUploadEnded; }
    void btnSaveClick(TObject* sender);
    void btnExportClick(TObject* sender);
    void btnPrintClick(TObject* sender);
    // The report's value event: the variable's text for StringDS's current record.
    void pgdReportGetValue(const String& name, Variant& value);

    void InitGrid();
    // Runs the export into the file; answers whether it succeeded.
    bool ExportToExcel(const String& fileName);
    // The sheet: the grid's headers and every record held, with rowWritten after each row; false when its
    // answer stopped the rows.
    bool FillSheet(const Variant& excel, const std::function<bool()>& rowWritten);
    // A row of the export went out: the progress window's picture turns.
    void ExportRow();
    // The operator cancelled in the export's progress window (取消, or a close of it), or it is gone.
    bool ExportCancelled() const;
    // The rows the last export wrote.
    Integer ExportedRows() const { return FExportedRows; }
    // Sets both bars of the export's progress window, shows and repaints it and waits 10 ms, so that its
    // Cancel button can be clicked; answers whether the operator cancelled (取消, or a close of the progress
    // window).
    bool ExportStep(Integer countPosition, Integer processPosition);
    // Finishes the export's progress window, which then frees itself.
    void CloseExportProgress();
    // Fills the report lists from the records held and ranges StringDS to them.
    void PrepareReport();
    TRecordReportLists ReportLists;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The report fields, described beside the printing.
    static void DescribePrinting(TClassInfoBuilder& builder);
    TfrmMain* Main() const;
    void CMStartUpload(TMessage& message);
    void Upload();
    // The operator closed the window, or the program ends: an upload under way stops.
    bool Abandoned() const;
    // Reads record n (from 1); answers false when the instrument gave no complete reply or the window closed.
    bool ReadRecord(Integer n);
    // Inserts every record held inside one transaction; answers the failure's text (nothing stored), or
    // an empty text when every record was stored.
    String InsertRecords();

    Integer FExportedRows = 0;
    TFrmProcess* FExportProgress = nullptr;  // the application's, while an export runs; a free notification clears it
    bool FUploadStarted = false;
    bool FUploadEnded = false;
};

// Shows the history window of count stored records, owned by the main window, and frees it when it closes.
void ShowHistoryWindow(TfrmMain* owner, Integer count);
