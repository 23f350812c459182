// uHistoryForm.cpp - the history window: upload, grid, save and export of the instrument's stored records.
#include "app/uHistoryForm.h"

#include "app/UDlgProcess.h"
#include "app/uAppMessages.h"
#include "app/uDM.h"
#include "app/uLandingResistance.h"
#include "app/uMainForm.h"
#include "app/uRecordGrid.h"
#include "app/uRecordTexts.h"
#include "app/uRecordWork.h"
#include "app/uSheetExport.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"

HX_COMPONENT_IMPL(TfrmHistory)

const TMessageMap& TfrmHistory::StaticMessageMap() {
    static const TMessageMap map{&TfrmDialog::StaticMessageMap(), {HX_ON(CM_STARTUPLOAD, TfrmHistory, CMStartUpload)}};
    return map;
}

namespace {

constexpr Cardinal kRecordReplyLimit = 2000;
constexpr Byte kStoredRecordCommand = 0xF1;

// Hides the progress bar when the operation it shows ends, however it ends.
class TProgressScope {
public:
    TProgressScope(TProgressBar* bar, Integer maximum) : FBar(bar) {
        FBar->SetMin(0);
        FBar->SetMax(maximum);
        FBar->SetPosition(0);
        FBar->Show();
    }
    ~TProgressScope() { FBar->Hide(); }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

private:
    TProgressBar* FBar;
};

THistoryInfoRecord FromStored(const TRecvF1& stored) {
    THistoryInfoRecord record;
    record.TimeText = "20" + stored.TimeText + ":00";
    record.DeviceNo = stored.DeviceNo;
    record.Tester = stored.Tester;
    record.TestPlace = stored.TestPlace;
    record.LoadTime = stored.LoadTime;
    record.Step = stored.Step;
    record.AreaIndex = stored.AreaIndex;
    record.ChannelMask = stored.ChannelMask;
    record.Resistivity = stored.Resistivity;
    record.Length = stored.Length;
    return record;
}

// Runs a statement on the data module's connection; transactions span the table object's statements.
void Execute(const char16_t* statement) {
    Integer rows = 0;
    DM->ExecSQL(statement, rows);
}

// One transaction over the save, rolled back unless committed. The engine ends a transaction itself on
// some failures (a full disk), so a rollback that finds none must not replace the error that ended it.
class TSaveTransaction {
public:
    TSaveTransaction() { Execute(u"BEGIN TRANSACTION"); }
    ~TSaveTransaction() {
        if (FCommitted) return;
        try {
            Execute(u"ROLLBACK TRANSACTION");
        } catch (const std::exception&) {
        }
    }
    TSaveTransaction(const TSaveTransaction&) = delete;
    TSaveTransaction& operator=(const TSaveTransaction&) = delete;
    void Commit() {
        Execute(u"COMMIT TRANSACTION");
        FCommitted = true;
    }

private:
    bool FCommitted = false;
};

// The history window's part of the export: its progress window and its records. The commands that work on the
// records are greyed.
class THistoryExport : public TSheetExport {
public:
    explicit THistoryExport(TfrmHistory* window)
        : TSheetExport(window, {window->btnSave, window->btnExport, window->btnPrint}), FWindow(window) {}
    bool Step(Integer step) override { return !FWindow->ExportStep(step, step); }
    bool FillSheet(const Variant& excel) override { return FWindow->FillSheet(excel, [this] { return RowWritten(); }); }
    void Finished() override { FWindow->CloseExportProgress(); }

protected:
    void ShowRow() override { FWindow->ExportRow(); }
    bool ProgressCancelled() override { return FWindow->ExportCancelled(); }

private:
    TfrmHistory* FWindow;
};

}  // namespace

TfrmHistory::TfrmHistory(TComponent* owner) : TfrmDialog(owner) {}

TfrmHistory::~TfrmHistory() = default;

void TfrmHistory::Describe(TClassInfoBuilder& b) {
    using F = TfrmHistory;
    b.Field("SGData", &F::SGData);
    b.Field("btnExport", &F::btnExport);
    b.Field("btnSave", &F::btnSave);
    b.Field("btnPrint", &F::btnPrint);
    b.Field("btnExit", &F::btnExit);
    b.Field("ProgressBar", &F::ProgressBar);
    b.Field("DlgSave", &F::DlgSave);
    b.Method<&F::FormCreate>("FormCreate");
    b.Method<&F::FormShow>("FormShow");
    b.Method<&F::btnSaveClick>("btnSaveClick");
    b.Method<&F::btnExportClick>("btnExportClick");
    b.Method<&F::btnPrintClick>("btnPrintClick");
    b.Method<&F::pgdReportGetValue>("pgdReportGetValue");
    DescribePrinting(b);
}

TfrmMain* TfrmHistory::Main() const { return static_cast<TfrmMain*>(Owner()); }

void TfrmHistory::FormCreate(TObject* sender) {
    TfrmDialog::FormCreate(sender);
    InitGrid();
    TestTable = std::make_unique<TLandingTestInfo>(NativeInt(Handle()));
    Saved = false;
}

void TfrmHistory::InitGrid() { InitRecordGrid(SGData); }

void TfrmHistory::FormShow(TObject* sender) {
    TfrmDialog::FormShow(sender);
    btnOK->Hide();
    btnCancel->Hide();
    btnClose->Hide();
    ProgressBar->Hide();
    // Posted, it comes once the window is on screen: the operator sees the bar and the rows as records arrive
    // (a full instrument at 9600 baud takes minutes).
    if (!FUploadStarted) PostMessageW(Handle(), CM_STARTUPLOAD, 0, 0);
    FUploadStarted = true;
}

void TfrmHistory::CMStartUpload(TMessage&) {
    TScopeExit ended([this] { FUploadEnded = true; });
    if (Abandoned()) return;
    Update();
    Upload();
}

bool TfrmHistory::Abandoned() const { return ModalResult() != mrNone || !Visible() || Application->Terminated(); }

void TfrmHistory::Upload() {
    String error;
    if (!Main()->OpenPort(error)) {
        Warn(error);
        return;
    }
    struct TPortScope {
        TfrmMain* Main;
        ~TPortScope() { Main->ClosePort(); }
    } port{Main()};
    TProgressScope progress(ProgressBar, UploadCount);
    // The records held grow meanwhile, and a command would run in the middle of the upload's wait.
    TCommandsOff commands{btnSave, btnExport, btnPrint};
    SetRecordRowCount(SGData, UploadCount);
    for (Integer n = 1; n <= UploadCount && !Abandoned(); ++n) {
        ProgressBar->SetPosition(n);
        if (!ReadRecord(n)) {
            if (!Abandoned()) Warn("通讯失败！");
            return;
        }
    }
}

bool TfrmHistory::ReadRecord(Integer n) {
    TLandingResistance* protocol = TLandingResistance::Instance();
    protocol->ClearBuffer();
    protocol->Expect(rkStoredRecord);
    Main()->SendBytes(TBuffer{kStoredRecordCommand, Byte(n - 1)}, 2);
    if (!Main()->WaitForReply(kRecordReplyLimit, [this] { return Abandoned(); })) return false;
    Records.push_back(std::make_unique<THistoryInfoRecord>(FromStored(*protocol->StoredRecord)));
    WriteRecordRow(SGData, n, Format("%2d", {n}), ToTestRecord(*Records.back()));
    return true;
}

void TfrmHistory::btnSaveClick(TObject*) {
    if (UploadCount == 0) return;
    if (Records.empty()) {
        Warn("没有读取到可保存的数据！");
        return;
    }
    if (Saved && AppMessageBox("从仪器读取的数据已经保存过一次，您确定重复保存吗？", MB_YESNO) != IDYES) return;
    String error;
    {
        TProgressScope progress(ProgressBar, UploadCount);
        error = InsertRecords();
    }
    if (!error.empty()) {
        ShowError(error);
        return;
    }
    Inform("成功保存了" + IntToStr(Integer(Records.size())) + "条数据！");
    Saved = true;
}

String TfrmHistory::InsertRecords() {
    // All or nothing: a retry after a failure must not store the first records twice.
    TSaveTransaction transaction;
    for (size_t i = 0; i < Records.size(); ++i) {
        ProgressBar->SetPosition(Integer(i));
        TLandingTestInfoRecord record = ToTestRecord(*Records[i]);
        record.LT_ID = TestTable->GetNewID();
        String error;
        if (TestTable->Insert(record, error)) return error;
    }
    transaction.Commit();
    return String();
}

void TfrmHistory::btnExportClick(TObject*) {
    if (UploadCount == 0 || !ChooseExportFile(DlgSave)) return;
    ExportToExcel(DlgSave->FileName());
}

bool TfrmHistory::ExportToExcel(const String& fileName) {
    THistoryExport steps(this);
    FExportedRows = 0;
    FExportProgress = New<TFrmProcess>(Application);
    FExportProgress->FreeNotification(this);
    FExportProgress->SetTip(String());
    FExportProgress->SetCountRange(1, 2);
    FExportProgress->SetProcessRange(1, 3);
    FExportProgress->Show();
    return RunSheetExport(fileName, steps);
}

bool TfrmHistory::ExportStep(Integer countPosition, Integer processPosition) {
    if (!FExportProgress) return true;
    FExportProgress->SetPositions(countPosition, processPosition);
    FExportProgress->Show();
    FExportProgress->Repaint();
    Delay(10);
    return ExportCancelled();
}

void TfrmHistory::CloseExportProgress() {
    if (!FExportProgress) return;
    FExportProgress->RemoveFreeNotification(this);
    FExportProgress->Finish();
    FExportProgress = nullptr;
}

// The progress window is the application's: should it go by any other way than its finish, the export must
// not use it.
void TfrmHistory::Notification(TComponent* component, TOperation operation) {
    TfrmDialog::Notification(component, operation);
    if (operation == opRemove && component == FExportProgress) FExportProgress = nullptr;
}

// The automation calls handle no messages: the progress window's picture turns between the rows.
void TfrmHistory::ExportRow() {
    ++FExportedRows;
    if (FExportProgress) FExportProgress->Animate();
}

bool TfrmHistory::ExportCancelled() const { return !FExportProgress || FExportProgress->Cancelled(); }

bool TfrmHistory::FillSheet(const Variant& excel, const std::function<bool()>& rowWritten) {
    WriteSheetHeaders(excel, SGData);
    TSheetRecords records(excel, true, rowWritten);
    for (const auto& record : Records)
        if (!records.Add(ToTestRecord(*record))) return false;
    return records.Flush();
}

void ShowHistoryWindow(TfrmMain* owner, Integer count) {
    std::unique_ptr<TfrmHistory> window(New<TfrmHistory>(owner));
    window->UploadCount = count;
    window->ShowModal();
}
