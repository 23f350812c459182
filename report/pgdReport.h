// pgdReport.h - TpgdReport, the component a host places on a form to print: it owns the template (its
// children are the pages), the datasets the template may use, the variables, styles, four option
// objects, the report script with its expression cache, the building engine and the prepared pages. It
// loads and saves templates (.pg3), answers the names its expressions ask for (data fields, system
// variables, the host's OnGetValue, variables, script names), builds through the engine and shows the
// preview. The engine, prepared pages, preview window, progress and password windows are made through
// ReportHooks(), which the engine and preview units fill at start-up.
#pragma once

#include <functional>

#include "platform/ui/ShortCuts.h"
#include "platform/ui/Timer.h"
#include "report/pgdAbstract.h"
#include "report/pgdDataSets.h"
#include "report/pgdOptions.h"
#include "report/pgdPages.h"
#include "report/pgdVariables.h"
#include "script/sq_iinterpreter.h"

class TCustomIniFile;
class TpgdBand;
class TpgdView;
class TpgdExpressionCache;
class TpgdDrawText;

using TpgdBeforePrintEvent = TDelegate<void(TpgdReportComponent* Sender)>;
using TpgdBeforeConnectEvent = TDelegate<void(TpgdCustomDatabase* Sender, bool& Connected)>;
using TpgdClickObjectEvent = TDelegate<void(TpgdView* Sender, TMouseButton Button, TShiftState Shift, bool& Modified)>;
using TpgdManualBuildEvent = TDelegate<void(TpgdPage* Page)>;
using TpgdMouseOverObjectEvent = TDelegate<void(TpgdView* Sender)>;
using TpgdPrintPageEvent = TDelegate<void(TpgdReportPage* Page, Integer CopyNo)>;
using TpgdProgressEvent = TDelegate<void(TpgdReport* Sender, TpgdProgressType ProgressType, Integer Progress)>;
using TpgdUserFunctionEvent = TDelegate<Variant(const String& MethodName, Variant& Params)>;
using TpgdLoadTemplateEvent = TDelegate<void(TpgdReport* Report, const String& TemplateName)>;

// What the report makes through the units above it.
struct TpgdReportHooks {
    std::function<TpgdCustomEngine*(TpgdReport*)> MakeEngine;
    std::function<TpgdCustomPreviewPages*(TpgdReport*)> MakePreviewPages;
    std::function<TpgdCustomPreviewForm*(TpgdReport*)> MakePreviewForm;
    std::function<TpgdCustomProgress*(TpgdReport*)> MakeProgress;
    // The password window: true when closed with OK, the typed text in password.
    std::function<bool(String& password)> AskPassword;
    // Makes the named printer current; false when the printer list does not know it.
    std::function<bool(const String& printerName)> SelectPrinter;
};
TpgdReportHooks& ReportHooks();

// The password shift of stored templates: every byte lowered (encode) or raised (decode) by 10.
String EncodePassword(const String& text);
String DecodePassword(const String& text);

class TpgdReport : public TpgdComponent {
    HX_CLASS(TpgdReport, TpgdComponent)
public:
    explicit TpgdReport(TComponent* owner);
    ~TpgdReport() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;

    // --- template ---
    // Clears the report; loads the file when it exists (or raises the file-open error with raiseIfMissing).
    // Answers whether the file existed and loaded: false also for a damaged or cut-off template, a wrong
    // password or an ancestor template that could not be loaded.
    bool LoadFromFile(const String& fileName, bool raiseIfMissing = false);
    void LoadFromStream(TStream* stream) override;
    void SaveToFile(const String& fileName);
    void SaveToStream(TStream* stream, bool saveChildren = true, bool saveDefaultValues = false) override;
    void Clear() override;
    void DefineProperties(TFiler* filer) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    // --- building and showing ---
    // Both do nothing while the report is busy (PreparePages answers false).
    bool PreparePages(bool clearPrevious);
    void ShowReport(bool clearPrevious = true);
    void ShowPreparedPages();
    // Stops the current build or print.
    void SetTerminated(bool value);
    // The work under way is to stop: SetTerminated(true), or the operator asked so in the progress window, which
    // the work loops see before their next step even when no progress step has come since.
    bool Terminated() const;
    // PreparePages is under way (its script, then the engine's build).
    bool Preparing() const { return FPreparing; }
    // Preparing, or printing or exporting the prepared pages: each serves messages, and none may meet a
    // second preparation, print or export, which would clear or change the pages or the script in use.
    bool Busy() const;
    TCustomIniFile* GetIniFile();
    void SelectPrinter();
    void SetProgressMessage(const String& text);
    virtual void DoProgressStart(TpgdProgressType type);
    virtual void DoProgress(TpgdProgressType type, Integer progress);
    virtual void DoProgressStop(TpgdProgressType type);

    // --- values and expressions ---
    // A plain name through GetVariableValue, anything else compiled into a cached script function;
    // a failure is logged in Errors (prefixed with CurrentObjectName) and raised.
    void EvaluateExpression(const String& expression, TsqScript* script, Variant& result);
    Variant Calc(const String& expression);
    bool GetVariableValue(const String& name, Variant& value);
    // A field reference: the dataset's user name, a full stop and the field name in double quotes.
    void ParseDataField(const String& text, TpgdDataSet*& dataSet, String& fieldName);
    TpgdDataSet* GetDataset(const String& alias);
    bool InitScript();
    void RunScriptHandler(TObject* object, const String& procedure, bool force = false);
    void RunScriptHandlerWithParams(const String& procedure, Variant& params, bool force = false);
    void NotifyBeforePrint(TpgdReportComponent* object);
    void NotifyAfterPrint(TpgdReportComponent* object);
    void NotifyPreviewClick(TpgdView* view, TMouseButton button, TShiftState shift, bool& modified);
    void SetValueVariable(const Variant& value);

    // --- published properties ---
    String Version() const { return "4.3"; }
    void SetVersion(const String&) {}
    const String& ParentReport() const { return FParentReport; }
    // Loads the ancestor template into this report and keeps a copy of it; "" drops the ancestry.
    void SetParentReport(const String& value);
    TpgdDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TpgdDataSet* value);
    String DataSetName() const;
    void SetDataSetName(const String& value);
    bool DotMatrixReport() const { return FDotMatrixReport; }
    void SetDotMatrixReport(bool value) { FDotMatrixReport = value; }
    TpgdEngineOptions* EngineOptions() const { return FEngineOptions; }
    void SetEngineOptions(TpgdEngineOptions* value) { FEngineOptions->Assign(value); }
    const String& IniFile() const { return FIniFile; }
    void SetIniFile(const String& value) { FIniFile = value; }
    bool OldStyleProgress() const { return FOldStyleProgress; }
    void SetOldStyleProgress(bool value) { FOldStyleProgress = value; }
    TpgdCustomPreview* Preview() const { return FPreview; }
    void SetPreview(TpgdCustomPreview* value);
    TpgdPreviewOptions* PreviewOptions() const { return FPreviewOptions; }
    void SetPreviewOptions(TpgdPreviewOptions* value) { FPreviewOptions->Assign(value); }
    TpgdPrintOptions* PrintOptions() const { return FPrintOptions; }
    void SetPrintOptions(TpgdPrintOptions* value) { FPrintOptions->Assign(value); }
    TpgdReportOptions* ReportOptions() const { return FReportOptions; }
    void SetReportOptions(TpgdReportOptions* value) { FReportOptions->Assign(value); }
    const String& ScriptLanguage() const { return FScriptLanguage; }
    void SetScriptLanguage(const String& value) { FScriptLanguage = value; }
    TStrings* ScriptText() const { return FScriptText; }
    void SetScriptText(TStrings* value) { FScriptText->Assign(value); }
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool value) { FShowProgress = value; }
    bool StoreInDFM() const { return FStoreInDFM; }
    void SetStoreInDFM(bool value) { FStoreInDFM = value; }
    String OnRunDialogs, OnStartReport, OnStopReport;  // script procedure names

    TpgdBeforePrintEvent OnAfterPrint;
    TpgdBeforeConnectEvent OnBeforeConnect;
    TpgdBeforePrintEvent OnBeforePrint;
    TNotifyEvent OnBeginDoc;
    TpgdClickObjectEvent OnClickObject;
    TNotifyEvent OnEndDoc;
    TpgdGetValueEvent OnGetValue;
    TpgdManualBuildEvent OnManualBuild;
    TpgdMouseOverObjectEvent OnMouseOverObject;
    TNotifyEvent OnPreview;
    TpgdPrintPageEvent OnPrintPage;
    TNotifyEvent OnPrintReport;
    TNotifyEvent OnAfterPrintReport;
    TpgdProgressEvent OnProgressStart, OnProgress, OnProgressStop;
    TpgdUserFunctionEvent OnUserFunction;
    TpgdLoadTemplateEvent OnLoadTemplate;
    TNotifyEvent OnClosePreview;

    // --- state ---
    TpgdReportPage* GetPageOfReport(Integer index) const { return dynamic_cast<TpgdReportPage*>(ObjectAt(index)); }
    Integer GetPageCount() const { return ObjectCount(); }
    TpgdReportDataSets* DataSets() const { return FDataSets; }
    TpgdVariables* Variables() const { return FVariables; }
    TpgdStyles* Styles() const { return FStyles; }
    TsqScript* Script() const { return FScript; }
    TpgdExpressionCache* ExpressionCache() const { return FExpressionCache; }
    TStringList* Errors() const { return FErrors; }
    TStringList* SystemVariables() const { return FSystemVariables; }
    TStringList* DrillDownKeys() const { return FDrillDownKeys; }
    TpgdDrawText* DrawText() const { return FDrawText; }
    TpgdCustomEngine* Engine() const { return FEngine; }
    TpgdCustomPreviewPages* PreviewPages() const { return FPreviewPages; }
    TTimer* Timer() const { return FTimer; }
    TpgdReport* ParentReportObject() const { return FParentReportObject; }
    TpgdCustomPreviewForm* PreviewForm() const { return FPreviewForm; }
    const String& FileName() const { return FFileName; }
    String CurrentObjectName;
    bool Reloading = false;
    // The serializer of the load in progress (its collections read through it).
    void SetCurrentSerializer(TpgdXMLSerializer* serializer) { FCurrentSerializer = serializer; }

    // IpgdSerializable
    bool IsSerialReport() const override { return true; }
    TpgdXMLSerializer* CurrentSerializer() const override { return FCurrentSerializer; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool WantsParentInForm() const override { return false; }

private:
    void TimerFired(TObject* sender);
    // While a template script runs: the user's messages are served, so the cancel, the preview's close and
    // the program's end stop it.
    void ScriptRunning();
    void EnsureDataPage();
    void FillSystemVariables();
    void ReportErrors();
    void ReadFromStream(TStream* stream);
    Variant ScriptFunction(TObject* instance, TClass classRef, const String& name, Variant& params);
    Variant AggregateCall(const String& name, Variant& params);
    TsqScript* CurrentScope();
    bool OwnProgressWindow(TpgdProgressType type) const;

    String FParentReport;
    TpgdDataSet* FDataSet = nullptr;
    String FDataSetName;
    bool FDotMatrixReport = false;
    TpgdEngineOptions* FEngineOptions;
    String FIniFile = "\\Software\\Pagoda Works";
    bool FOldStyleProgress = false;
    TpgdCustomPreview* FPreview = nullptr;
    TpgdPreviewOptions* FPreviewOptions;
    TpgdPrintOptions* FPrintOptions;
    TpgdReportOptions* FReportOptions;
    String FScriptLanguage = "PascalScript";
    TStringList* FScriptText;
    bool FShowProgress = true;
    bool FStoreInDFM = true;

    TpgdReportDataSets* FDataSets;
    TpgdVariables* FVariables;
    TsqScript* FScript;
    TTimer* FTimer;
    TpgdExpressionCache* FExpressionCache;
    TStringList* FErrors;
    TpgdStyles* FStyles;
    TStringList* FSystemVariables;
    TpgdCustomEngine* FEngine = nullptr;
    TpgdCustomPreviewPages* FPreviewPages = nullptr;
    TpgdDrawText* FDrawText = nullptr;
    TStringList* FDrillDownKeys;
    String FFileName;
    TsqCustomVariable* FValueVariable = nullptr;
    TpgdReport* FParentReportObject = nullptr;
    TpgdCustomPreviewForm* FPreviewForm = nullptr;
    TpgdCustomProgress* FProgressForm = nullptr;
    bool FTerminated = false;
    bool FPreparing = false;
    TpgdXMLSerializer* FCurrentSerializer = nullptr;
    // Templates being loaded, outermost first (file paths, or the names an OnLoadTemplate handler
    // answers), so an ancestor chain that comes back to one of them stops with an error.
    std::vector<String> FTemplateChain;
    Integer FAncestorLoads = 0;  // loads of ancestor templates under way: they report through the outer load
    bool FLoadFailed = false;
};
