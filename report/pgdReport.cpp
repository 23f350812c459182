// pgdReport.cpp - the report component: construction, template load and save, building and showing,
// value lookup, expressions and the report script.
#include "report/pgdReport.h"

#include <algorithm>
#include <memory>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/Application.h"
#include "platform/ui/RegIniFile.h"
#include "report/pgdBands.h"
#include "report/pgdExpressionCache.h"
#include "report/pgdGraphicUtils.h"
#include "report/pgdRes.h"
#include "report/pgdViews.h"
#include "report/pgdWinUtils.h"
#include "script/sq_itools.h"

HX_COMPONENT_IMPL(TpgdReport)

namespace {

// Ancestor templates deeper than this (each level counts its name and its file) are taken for a loop even
// when their names differ.
const size_t kMaxTemplateChain = 64;

const char* const kSystemVariables[] = {"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#",
                                        "CopyName#"};

String ShiftBytes(const String& text, int delta) {
    String result = text;
    for (char& c : result) c = char(Byte(Byte(c) + delta));
    return result;
}

bool IsStringValue(const Variant& value) {
    const TVarType type = VarType(value) & varTypeMask;
    return type == varString || type == varOleStr;
}

}  // namespace

TpgdReportHooks& ReportHooks() {
    static TpgdReportHooks hooks;
    return hooks;
}

String EncodePassword(const String& text) { return ShiftBytes(text, -10); }
String DecodePassword(const String& text) { return ShiftBytes(text, 10); }

// --- construction ---

TpgdReport::TpgdReport(TComponent* owner)
    : TpgdComponent(owner),
      FEngineOptions(new TpgdEngineOptions),
      FPreviewOptions(new TpgdPreviewOptions),
      FPrintOptions(new TpgdPrintOptions),
      FReportOptions(new TpgdReportOptions(this)),
      FScriptText(new TStringList),
      FDataSets(new TpgdReportDataSets(this)),
      FVariables(new TpgdVariables),
      FScript(new TsqScript(nullptr)),
      FTimer(new TTimer(nullptr)),
      FErrors(new TStringList),
      FStyles(new TpgdStyles(this)),
      FSystemVariables(new TStringList),
      FDrillDownKeys(new TStringList) {
    FScript->WideIdentChars = true;
    FScript->CreateModuleInstances();
    FScript->OnRunning = [this](TsqScript*) { ScriptRunning(); };
    FTimer->SetInterval(50);
    FTimer->SetEnabled(false);
    FTimer->SetOnTimer(TNotifyEvent::Of<&TpgdReport::TimerFired>(this));
    FExpressionCache = new TpgdExpressionCache(FScript);
    FErrors->SetSorted(true);
    FErrors->SetDuplicates(dupIgnore);
    if (ReportHooks().MakeEngine) FEngine = ReportHooks().MakeEngine(this);
    if (ReportHooks().MakePreviewPages) FPreviewPages = ReportHooks().MakePreviewPages(this);
    if (FEngine) FEngine->PreviewPages = FPreviewPages;
    if (FPreviewPages) FPreviewPages->Engine = FEngine;
    FDrawText = new TpgdDrawText;
    Clear();
}

TpgdReport::~TpgdReport() {
    Clear();
    SetPreview(nullptr);
    delete FDrawText;
    delete FPreviewPages;
    delete FEngine;
    delete FProgressForm;
    delete FExpressionCache;
    delete FScript;
    delete FTimer;
    delete FDataSets;
    delete FVariables;
    delete FStyles;
    delete FEngineOptions;
    delete FPreviewOptions;
    delete FPrintOptions;
    delete FReportOptions;
    delete FScriptText;
    delete FErrors;
    delete FSystemVariables;
    delete FDrillDownKeys;
}

void TpgdReport::Describe(TClassInfoBuilder& b) {
    using R = TpgdReport;
    b.Property("Version", &R::Version, &R::SetVersion);
    b.Property("ParentReport", &R::ParentReport, &R::SetParentReport);
    b.Property("DataSet", &R::DataSet, &R::SetDataSet);
    b.Property("DataSetName", &R::DataSetName, &R::SetDataSetName);
    b.Property("DotMatrixReport", &R::DotMatrixReport, &R::SetDotMatrixReport).Default(false);
    b.Property("EngineOptions", &R::EngineOptions, &R::SetEngineOptions);
    b.Property("IniFile", &R::IniFile, &R::SetIniFile);
    b.Property("OldStyleProgress", &R::OldStyleProgress, &R::SetOldStyleProgress).Default(false);
    b.Property("Preview", &R::Preview, &R::SetPreview);
    b.Property("PreviewOptions", &R::PreviewOptions, &R::SetPreviewOptions);
    b.Property("PrintOptions", &R::PrintOptions, &R::SetPrintOptions);
    b.Property("ReportOptions", &R::ReportOptions, &R::SetReportOptions);
    b.Property("ScriptLanguage", &R::ScriptLanguage, &R::SetScriptLanguage);
    b.Property("ScriptText", &R::ScriptText, &R::SetScriptText);
    b.Property("ShowProgress", &R::ShowProgress, &R::SetShowProgress).Default(true);
    b.Property("StoreInDFM", &R::StoreInDFM, &R::SetStoreInDFM).Default(true);
    b.Property("OnAfterPrint", &R::OnAfterPrint, &R::OnAfterPrint);
    b.Property("OnBeforeConnect", &R::OnBeforeConnect, &R::OnBeforeConnect);
    b.Property("OnBeforePrint", &R::OnBeforePrint, &R::OnBeforePrint);
    b.Property("OnBeginDoc", &R::OnBeginDoc, &R::OnBeginDoc);
    b.Property("OnClickObject", &R::OnClickObject, &R::OnClickObject);
    b.Property("OnEndDoc", &R::OnEndDoc, &R::OnEndDoc);
    b.Property("OnGetValue", &R::OnGetValue, &R::OnGetValue);
    b.Property("OnManualBuild", &R::OnManualBuild, &R::OnManualBuild);
    b.Property("OnMouseOverObject", &R::OnMouseOverObject, &R::OnMouseOverObject);
    b.Property("OnPreview", &R::OnPreview, &R::OnPreview);
    b.Property("OnPrintPage", &R::OnPrintPage, &R::OnPrintPage);
    b.Property("OnPrintReport", &R::OnPrintReport, &R::OnPrintReport);
    b.Property("OnAfterPrintReport", &R::OnAfterPrintReport, &R::OnAfterPrintReport);
    b.Property("OnProgressStart", &R::OnProgressStart, &R::OnProgressStart);
    b.Property("OnProgress", &R::OnProgress, &R::OnProgress);
    b.Property("OnProgressStop", &R::OnProgressStop, &R::OnProgressStop);
    b.Property("OnRunDialogs", &R::OnRunDialogs, &R::OnRunDialogs);
    b.Property("OnStartReport", &R::OnStartReport, &R::OnStartReport);
    b.Property("OnStopReport", &R::OnStopReport, &R::OnStopReport);
    b.Property("OnUserFunction", &R::OnUserFunction, &R::OnUserFunction);
    b.Property("OnLoadTemplate", &R::OnLoadTemplate, &R::OnLoadTemplate);
    b.Property("OnClosePreview", &R::OnClosePreview, &R::OnClosePreview);
}

String TpgdReport::GetKindCaption() const { return GetResources()->GetResourceString("obReport"); }

void TpgdReport::FillSystemVariables() {
    FSystemVariables->Clear();
    for (const char* name : kSystemVariables) FSystemVariables->Add(name);
}

void TpgdReport::Clear() {
    TpgdComponent::Clear();
    FDataSets->Clear();
    FVariables->Clear();
    FEngineOptions->Clear();
    FPreviewOptions->Clear();
    FPrintOptions->Clear();
    FReportOptions->Clear();
    FStyles->Clear();
    FDataSet = nullptr;
    FDataSetName.clear();
    FDotMatrixReport = false;
    SetParentReport(String());
    FScriptLanguage = "PascalScript";
    FScriptText->SetText("begin\r\n\r\nend.");
    FillSystemVariables();
    OnRunDialogs.clear();
    OnStartReport.clear();
    OnStopReport.clear();
}

void TpgdReport::Notification(TComponent* component, TOperation operation) {
    TpgdComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (auto* dataSet = dynamic_cast<TpgdDataSet*>(component)) {
        if (TpgdDataSetItem* item = FDataSets ? FDataSets->Find(dataSet) : nullptr) delete item;
        if (FDataSet == dataSet) FDataSet = nullptr;
    }
    if (component == FPreview) FPreview = nullptr;
}

void TpgdReport::SetDataSet(TpgdDataSet* value) {
    FDataSet = value;
    FDataSetName = value ? value->UserName() : String();
}

String TpgdReport::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TpgdReport::SetDataSetName(const String& value) {
    FDataSetName = value;
    FDataSet = DataSetByUserName(FDataSet, value, this);
}

void TpgdReport::SetPreview(TpgdCustomPreview* value) {
    if (FPreview && !value) {
        FPreview->Report = nullptr;
        FPreview->PreviewPages = nullptr;
        FPreviewForm = nullptr;
    }
    FPreview = value;
    if (value) {
        value->FreeNotification(this);
        value->Report = this;
        value->PreviewPages = FPreviewPages;
        value->InitFromReport();
    }
}

TCustomIniFile* TpgdReport::GetIniFile() {
    if (Pos("\\Software\\", FIniFile) == 1) return new TRegistryIniFile(FIniFile);
    return new TIniFile(FIniFile);
}

void TpgdReport::SelectPrinter() {
    if (ReportHooks().SelectPrinter) ReportHooks().SelectPrinter(FPrintOptions->Printer());
}

// --- stream properties and form streaming ---

void TpgdReport::DefineProperties(TFiler* filer) {
    // In a form stream the collections are left out when StoreInDFM is off; a template always has them.
    const bool store = SerialWriting() || FStoreInDFM || !filer->Is<TWriter>();
    filer->DefineProperty(
        "Datasets", [this](TReader* reader) { ReadCollection(FDataSets, reader, this); },
        [this](TWriter* writer) { WriteCollection(FDataSets, writer, this); }, store);
    filer->DefineProperty(
        "Variables", [this](TReader* reader) { ReadCollection(FVariables, reader, this); },
        [this](TWriter* writer) { WriteCollection(FVariables, writer, this); }, store);
    filer->DefineProperty(
        "Style", [this](TReader* reader) { ReadCollection(FStyles, reader, this); },
        [this](TWriter* writer) { WriteCollection(FStyles, writer, this); }, store);
}

void TpgdReport::GetChildren(const TGetChildProc& proc, TComponent* root) {
    if (FStoreInDFM) TpgdComponent::GetChildren(proc, root);
}

// --- template load and save ---

bool TpgdReport::LoadFromFile(const String& fileName, bool raiseIfMissing) {
    Clear();
    FFileName.clear();
    if (!FileExists(fileName) && !raiseIfMissing) return false;
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    FTemplateChain.push_back(ExpandFileName(fileName));
    TScopeExit leave([this] { FTemplateChain.pop_back(); });
    LoadFromStream(&stream);
    FFileName = fileName;
    return !FLoadFailed;
}

void TpgdReport::SaveToFile(const String& fileName) {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(&stream, true, false);
}

void TpgdReport::ReportErrors() {
    if (FErrors->Count() > 0) ReportError(this, GetResources()->GetResourceString("clErrors") + "\r\n" + FErrors->Text());
}

void TpgdReport::LoadFromStream(TStream* stream) {
    // An ancestor's load adds its messages to those of the template that names it, which reports them all.
    const bool ancestor = FAncestorLoads > 0;
    if (!ancestor) FErrors->Clear();
    FLoadFailed = false;
    TpgdEngineOptions engineOptions;
    engineOptions.Assign(FEngineOptions);
    const bool reloadAfterRun = FEngineOptions->ReloadAfterRun, threadSafe = FEngineOptions->ThreadSafeMode;
    TpgdPreviewOptions previewOptions;
    previewOptions.Assign(FPreviewOptions);
    const String iniFile = FIniFile;
    TpgdCustomPreview* preview = FPreview;
    const bool oldStyleProgress = FOldStyleProgress, showProgress = FShowProgress, storeInDFM = FStoreInDFM;
    try {
        TpgdComponent::LoadFromStream(stream);
    } catch (const Exception& e) {
        FErrors->Add(e.Message());
        FLoadFailed = true;
    }
    EnsureDataPage();

    // Of the engine options only ConvertNulls and DoublePass come from the template; of the preview
    // options the outline and cache settings.
    const bool convertNulls = FEngineOptions->ConvertNulls(), doublePass = FEngineOptions->DoublePass();
    FEngineOptions->Assign(&engineOptions);
    FEngineOptions->ReloadAfterRun = reloadAfterRun;
    FEngineOptions->ThreadSafeMode = threadSafe;
    FEngineOptions->SetConvertNulls(convertNulls);
    FEngineOptions->SetDoublePass(doublePass);
    const bool outlineVisible = FPreviewOptions->OutlineVisible(), outlineExpand = FPreviewOptions->OutlineExpand();
    const Integer outlineWidth = FPreviewOptions->OutlineWidth(), pagesInCache = FPreviewOptions->PagesInCache();
    FPreviewOptions->Assign(&previewOptions);
    FPreviewOptions->SetOutlineVisible(outlineVisible);
    FPreviewOptions->SetOutlineExpand(outlineExpand);
    FPreviewOptions->SetOutlineWidth(outlineWidth);
    FPreviewOptions->SetPagesInCache(pagesInCache);

    FIniFile = iniFile;
    FPreview = preview;
    FOldStyleProgress = oldStyleProgress;
    FShowProgress = showProgress;
    FStoreInDFM = storeInDFM;
    FReportOptions->SetPassword(DecodePassword(FReportOptions->Password()));

    if (!(Reloading || FEngineOptions->ThreadSafeMode || FReportOptions->CheckPassword())) {
        Clear();
        FLoadFailed = true;
        return;
    }
    if (!ancestor) ReportErrors();
}

void TpgdReport::EnsureDataPage() {
    GetAllObjects();
    TpgdDataPage* dataPage = nullptr;
    for (Integer i = 0; i < AllObjects()->Count() && !dataPage; ++i)
        dataPage = dynamic_cast<TpgdDataPage*>(static_cast<TpgdComponent*>(AllObjects()->Items(i)));
    if (!dataPage) {
        dataPage = new TpgdDataPage(this);
        if (FindObject("Data"))
            dataPage->MakeUniqueName();
        else
            dataPage->SetName("Data");
        Objects()->Move(Objects()->IndexOf(dataPage), 0);
    }
    GetAllObjects();
    Integer left = 60;
    for (Integer i = 0; i < AllObjects()->Count(); ++i) {
        auto* component = dynamic_cast<TpgdDialogComponent*>(static_cast<TpgdComponent*>(AllObjects()->Items(i)));
        if (!component) continue;
        component->SetParent(dataPage);
        component->SetLeft(left);
        component->SetTop(20);
        left += 64;
    }
}

void TpgdReport::SaveToStream(TStream* stream, bool saveChildren, bool saveDefaultValues) {
    const String password = FReportOptions->Password();
    FReportOptions->PreviousPassword = password;
    FReportOptions->SetPassword(EncodePassword(password));
    TpgdCustomPreview* preview = FPreview;
    FPreview = nullptr;
    try {
        TpgdComponent::SaveToStream(stream, saveChildren, saveDefaultValues);
    } catch (...) {
        FPreview = preview;
        FReportOptions->SetPassword(password);
        throw;
    }
    FPreview = preview;
    FReportOptions->SetPassword(password);
}

void TpgdReport::SetParentReport(const String& value) {
    FParentReport = value;
    FreeAndNil(FParentReportObject);
    if (value.empty()) {
        SetAncestorFlag(false);
        GetAllObjects();
        for (Integer i = 0; i < AllObjects()->Count(); ++i)
            static_cast<TpgdComponent*>(AllObjects()->Items(i))->SetAncestorFlag(false);
        return;
    }
    String path = value;
    if (!OnLoadTemplate && value.size() > 1 && value[1] != ':')
        path = (Designing() ? IncludeTrailingBackslash(ExpandFileName(".")) : ExtractFilePath(Application->ExeName())) + value;
    if (!OnLoadTemplate) path = ExpandFileName(path);
    // A template that inherits from itself, directly or through others, would load without end.
    const bool repeated = std::any_of(FTemplateChain.begin(), FTemplateChain.end(),
                                      [&](const String& loading) { return SameText(loading, path); });
    if (repeated || FTemplateChain.size() >= kMaxTemplateChain) {
        FParentReport.clear();
        FLoadFailed = true;
        throw Exception(Format(GetResources()->GetResourceString("clParentLoop"), {value}));
    }
    const String fileName = FFileName;
    TpgdXMLSerializer* serializer = FCurrentSerializer;
    ++FAncestorLoads;
    FTemplateChain.push_back(path);
    {
        TScopeExit leave([this] {
            FTemplateChain.pop_back();
            --FAncestorLoads;
        });
        const bool loaded = OnLoadTemplate ? (OnLoadTemplate(this, value), !FLoadFailed) : LoadFromFile(path, false);
        if (!loaded) FLoadFailed = true;
        if (!OnLoadTemplate && !FileExists(path))
            FErrors->Add(Format(GetResources()->GetResourceString("clParentMissing"), {value}));
    }
    FFileName = fileName;
    FParentReportObject = new TpgdReport(nullptr);
    FParentReportObject->CopyWithChildren(this);
    SetAncestorFlag(true);
    GetAllObjects();
    for (Integer i = 0; i < AllObjects()->Count(); ++i)
        static_cast<TpgdComponent*>(AllObjects()->Items(i))->SetAncestorFlag(true);
    FParentReport = value;
    FCurrentSerializer = serializer;
}

// --- building and showing ---

void TpgdReport::TimerFired(TObject*) {
    FTimer->SetEnabled(false);
    PreparePages(false);
}

void TpgdReport::ShowReport(bool clearPrevious) {
    if (Busy()) return;  // from the template's own script, or while the pages shown are put out
    if (clearPrevious && FPreviewPages) FPreviewPages->Clear();
    if (!FOldStyleProgress) {
        FTimer->SetEnabled(true);
        ShowPreparedPages();
    } else if (PreparePages(false)) {
        ShowPreparedPages();
    }
}

void TpgdReport::ShowPreparedPages() {
    FPreviewForm = nullptr;
    if (FPreview) {
        FPreview->Report = this;
        FPreview->PreviewPages = FPreviewPages;
        FPreview->InitFromReport();
        return;
    }
    if (!ReportHooks().MakePreviewForm) return;
    TpgdCustomPreviewForm* form = ReportHooks().MakePreviewForm(this);
    FPreviewForm = form;
    if (TpgdCustomPreview* control = form->PreviewControl()) {
        control->Report = this;
        control->PreviewPages = FPreviewPages;
        FPreview = control;
        control->InitFromReport();
    }
    if (OnPreview) OnPreview(this);
    if (FPreviewOptions->Maximized()) form->SetPosition(poDesigned);
    if (FPreviewOptions->Modal()) {
        form->ShowModal();
        FPreview = nullptr;
        FPreviewForm = nullptr;
        delete form;
    } else {
        form->FreeOnClose = true;
        form->Show();
    }
}

bool TpgdReport::Busy() const { return FPreparing || (FPreviewPages && FPreviewPages->Outputting()); }

bool TpgdReport::PreparePages(bool clearPrevious) {
    // The script of the preparation under way, or the print or export of the pages, serves messages; a
    // preparation asked for meanwhile would clear that script or those pages while they are in use.
    if (Busy()) return false;
    if (clearPrevious && FPreviewPages) FPreviewPages->Clear();
    FErrors->Clear();
    FTerminated = false;
    FPreparing = true;
    TScopeExit prepared([this] { FPreparing = false; });
    bool result = false;
    for (Integer i = 0; i < FDataSets->Count(); ++i)
        if (!FDataSets->Items(i)->DataSet())
            FErrors->Add(Format(GetResources()->GetResourceString("clDSNotExist"), {FDataSets->Items(i)->DataSetName()}));
    if (FErrors->Count() > 0) {
        ReportErrors();
        return false;
    }

    const String password = FReportOptions->Password();
    TMemoryStream saved;
    if (FEngineOptions->ReloadAfterRun) {
        FReportOptions->SetPassword(String());
        SaveToStream(&saved, true, false);
        FReportOptions->SetPassword(password);
    }
    try {
        if (OnBeginDoc) OnBeginDoc(this);
        if (InitScript()) {
            if (FScript->ProgramStmt->GetCount() > 0) FScript->Execute();
            if (!FEngine) throw Exception("No report engine is installed");
            if (FEngine->BuildReport()) {
                if (OnEndDoc) OnEndDoc(this);
                result = true;
            } else if (FPreviewForm) {
                FPreviewForm->Close();
            }
        }
    } catch (const Exception& e) {
        FErrors->Add(e.Message());
    }
    if (FEngineOptions->ReloadAfterRun) {
        const String errors = FErrors->Text();
        saved.SetPosition(0);
        Reloading = true;
        try {
            LoadFromStream(&saved);
        } catch (...) {
            Reloading = false;
            FReportOptions->SetPassword(password);
            throw;
        }
        Reloading = false;
        FReportOptions->SetPassword(password);
        FErrors->SetText(errors);
    }
    if (FErrors->Count() > 0) {
        result = false;
        ReportErrors();
    }
    if (FPreviewForm && FPreviewForm->CloseWhenBuilt) {
        FPreviewForm->CloseWhenBuilt = false;
        FPreparing = false;
        FPreviewForm->Close();
    }
    return result;
}

void TpgdReport::SetTerminated(bool value) {
    FTerminated = value;
    if (value) FScript->Terminate();
}

bool TpgdReport::Terminated() const { return FTerminated || (FProgressForm && FProgressForm->Cancelled()); }

void TpgdReport::ScriptRunning() {
    if (FEngineOptions->ThreadSafeMode) return;
    Application->ProcessMessages();
    if ((FProgressForm && FProgressForm->Cancelled()) || Application->Terminated()) SetTerminated(true);
}

bool TpgdReport::OwnProgressWindow(TpgdProgressType type) const {
    return (FOldStyleProgress || type != ptRunning) && FShowProgress;
}

void TpgdReport::DoProgressStart(TpgdProgressType type) {
    if (FEngineOptions->ThreadSafeMode) return;
    if (OnProgressStart) OnProgressStart(this, type, 0);
    if (OwnProgressWindow(type) && ReportHooks().MakeProgress) {
        delete FProgressForm;
        FProgressForm = ReportHooks().MakeProgress(this);
        FProgressForm->Show();
    }
    if (FPreview && type == ptRunning) FPreview->ProgressStarted(this, type, 0);
    Application->ProcessMessages();
}

void TpgdReport::DoProgress(TpgdProgressType type, Integer progress) {
    if (FEngineOptions->ThreadSafeMode) return;
    if (OnProgress) OnProgress(this, type, progress);
    if (OwnProgressWindow(type) && FProgressForm) {
        const char* key = type == ptExporting ? "prExporting"
                          : type == ptPrinting ? "prPrinting"
                          : FEngine && FEngine->FinalPass() ? "prRunning" : "prRunningFirst";
        FProgressForm->SetMessage(Format(GetResources()->GetResourceString(key), {progress}));
        if (FProgressForm->Cancelled()) SetTerminated(true);
    }
    if (FPreview && type == ptRunning) FPreview->ProgressStep(this, type, progress - 1);
    Application->ProcessMessages();
}

void TpgdReport::DoProgressStop(TpgdProgressType type) {
    if (FEngineOptions->ThreadSafeMode) return;
    if (OnProgressStop) OnProgressStop(this, type, 0);
    if (OwnProgressWindow(type)) FreeAndNil(FProgressForm);
    if (FPreview && type == ptRunning) FPreview->ProgressStopped(this, type, 0);
    Application->ProcessMessages();
}

void TpgdReport::SetProgressMessage(const String& text) {
    if (FEngineOptions->ThreadSafeMode) return;
    if (FOldStyleProgress && FShowProgress && FEngine && FEngine->Running && FProgressForm)
        FProgressForm->SetMessage(text);
    if (FPreviewForm) FPreviewForm->SetStatusText(text);
    Application->ProcessMessages();
}

// --- values and expressions ---

void TpgdReport::ParseDataField(const String& text, TpgdDataSet*& dataSet, String& fieldName) {
    dataSet = nullptr;
    fieldName.clear();
    const Integer at = Pos(".\"", text);
    if (at == 0) return;
    dataSet = GetDataset(text.substr(0, size_t(at - 1)));
    fieldName = text.substr(size_t(at + 1));
    if (!fieldName.empty()) fieldName.pop_back();
}

TpgdDataSet* TpgdReport::GetDataset(const String& alias) {
    for (Integer i = 0; i < FDataSets->Count(); ++i) {
        TpgdDataSet* dataSet = FDataSets->Items(i)->DataSet();
        if (dataSet && AnsiSameText(dataSet->UserName(), alias)) return dataSet;
    }
    return nullptr;
}

bool TpgdReport::GetVariableValue(const String& name, Variant& value) {
    value = Null;
    TpgdDataSet* dataSet;
    String field;
    ParseDataField(name, dataSet, field);
    if (dataSet && !field.empty()) {
        value = dataSet->GetValue(field);
        if (FEngineOptions->ConvertNulls() && VarIsNull(value)) {
            switch (dataSet->GetFieldType(field)) {
                case fftNumeric: value = Integer(0); break;
                case fftString: value = String(); break;
                case fftBoolean: value = false; break;
            }
        }
        return true;
    }
    const Integer system = FSystemVariables->IndexOf(name);
    if (system >= 0) {
        switch (system) {
            case 0: value = Variant::FromDate(FEngine ? FEngine->StartDate() : 0); break;
            case 1: value = Variant::FromDate(FEngine ? FEngine->StartTime() : 0); break;
            case 2: value = FPreviewPages ? FPreviewPages->LogicalPageNumber() : 0; break;
            case 3: value = FPreviewPages ? FPreviewPages->CurPage + 1 : 0; break;
            case 4: value = FPreviewPages ? FPreviewPages->LogicalTotalPages() : 0; break;
            case 5: value = FEngine ? FEngine->TotalPages() : 0; break;
            case 6: value = FEngine ? FEngine->CurLine : 0; break;
            case 7: value = FEngine ? FEngine->CurLineThrough : 0; break;
            default: value = pgdGlobalVariables()->Variables("CopyName0"); break;
        }
        return true;
    }
    if (OnGetValue) {
        Variant answer;
        OnGetValue(name, answer);
        if (!VarIsEmpty(answer)) {
            value = answer;
            return true;
        }
    }
    const Integer index = FVariables->IndexOfVariable(name);
    if (index >= 0) {
        const Variant stored = FVariables->GetVariableItem(index)->Value();
        if (IsStringValue(stored) && stored.AsString().find("\r\n") == String::npos)
            EvaluateExpression(stored.AsString(), FScript, value);
        else
            value = stored;
        return true;
    }
    const Integer global = pgdGlobalVariables()->IndexOfVariable(name);
    if (global >= 0) {
        value = pgdGlobalVariables()->GetVariableItem(global)->Value();
        return true;
    }
    if (TsqCustomVariable* item = FScript->FindOwn(name)) {
        value = item->GetValue();
        return true;
    }
    return false;
}

void TpgdReport::EvaluateExpression(const String& expression, TsqScript* script, Variant& result) {
    if (!script) script = FScript;
    if (GetVariableValue(expression, result)) return;
    String error;
    FExpressionCache->Calc(expression, error, result, script);
    if (error.empty()) return;
    if (!CurrentObjectName.empty()) error = CurrentObjectName + ": " + error;
    FErrors->Add(error);
    throw Exception(error);
}

Variant TpgdReport::Calc(const String& expression) {
    Variant result;
    EvaluateExpression(expression, nullptr, result);
    return result;
}

void TpgdReport::SetValueVariable(const Variant& value) {
    if (FValueVariable) FValueVariable->SetValue(value);
}

// Report classes the script does not know yet become visible with their ancestors, so the objects
// declared under their names can be reached (their published properties come from the type information).
static void DeclareClassChain(TsqScript* script, TClass cls) {
    if (!cls || script->Find(cls->Name)) return;
    DeclareClassChain(script, cls->Parent);
    script->DeclareClass(cls, cls->Parent ? cls->Parent->Name : "");
}

TsqScript* TpgdReport::CurrentScope() {
    return FScript->ActiveLocalScript ? FScript->ActiveLocalScript : FScript;
}

bool TpgdReport::InitScript() {
    FExpressionCache->Clear();
    FExpressionCache->ScriptLanguage = FScriptLanguage;
    if (FEngine) FEngine->NotifyList()->Clear();
    FScript->Clear();
    FScript->CurrentRegistrant = reinterpret_cast<NativeInt>(this);
    TScopeExit restore([&] { FScript->CurrentRegistrant = 0; });
    GetAllObjects();
    for (Integer i = 0; i < AllObjects()->Count(); ++i) {
        auto* object = static_cast<TpgdComponent*>(AllObjects()->Items(i));
        object->SetDesigning(false);
        object->BeforeStartReport();
        if (auto* picture = dynamic_cast<TpgdPictureView*>(object)) picture->PictureChanged = true;
        DeclareClassChain(FScript, object->ClassType());
        if (!object->Name().empty()) FScript->DeclareObject(object->Name(), object);
    }
    DeclareClassChain(FScript, ClassType());
    FScript->DeclareObject("Report", this);
    if (FEngine) {
        DeclareClassChain(FScript, FEngine->ClassType());
        FScript->DeclareObject("Engine", FEngine);
    }
    if (FPreviewPages && FPreviewPages->Outline()) {
        DeclareClassChain(FScript, FPreviewPages->Outline()->ClassType());
        FScript->DeclareObject("Outline", FPreviewPages->Outline());
    }
    FScript->DeclareVariable("Value", "Variant", Null);
    auto callback = [this](TObject* instance, TClass classRef, const String& name, Variant& params) {
        return ScriptFunction(instance, classRef, name, params);
    };
    for (const char* declaration : {
             "function Get(Name: String): Variant",
             "procedure Set(Name: String; Value: Variant)",
             "macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant",
             "macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
             "macrofunction AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
             "macrofunction MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
             "macrofunction MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
             "macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant",
         })
        FScript->DeclareMethod(declaration, "ctReport", callback);
    FValueVariable = FScript->Find("Value");
    FScript->Lines->Assign(FScriptText);
    FScript->SyntaxType = FScriptLanguage;
    const bool compiled = FScript->Compile();
    if (!compiled)
        FErrors->Add(
            Format(GetResources()->GetResourceString("clScrError"), {FScript->LastErrorPos, FScript->LastErrorText}));
    return compiled;
}

Variant TpgdReport::ScriptFunction(TObject*, TClass, const String& name, Variant& params) {
    const String upper = UpperCase(name);
    if (upper == "GET") {
        const String variable = VarArrayGet(params, {0}).AsString();
        Variant value;
        if (GetVariableValue(variable, value)) return value;
        const size_t paren = variable.find('(');
        if (paren != String::npos) {
            const String function = UpperCase(Trim(variable.substr(0, paren)));
            if (function == "SUM" || function == "MIN" || function == "MAX" || function == "AVG" || function == "COUNT") {
                EvaluateExpression(variable, nullptr, value);
                return value;
            }
        }
        FErrors->Add(GetResources()->GetResourceString("clUnknownVar") + " " + variable);
        return Null;
    }
    if (upper == "SET") {
        FVariables->SetVariables(VarArrayGet(params, {0}).AsString(), VarArrayGet(params, {1}));
        return Null;
    }
    if (upper == "IIF") {
        TsqScript* scope = CurrentScope();
        Variant condition;
        EvaluateExpression(VarArrayGet(params, {0}).AsString(), scope, condition);
        Variant result;
        EvaluateExpression(VarArrayGet(params, {condition == Variant(true) ? 1 : 2}).AsString(), scope, result);
        return result;
    }
    return AggregateCall(upper, params);
}

Variant TpgdReport::AggregateCall(const String& name, Variant& params) {
    TsqScript* scope = CurrentScope();
    const bool count = name == "COUNT";
    auto argument = [&](Integer index) -> Variant {
        const String text = Trim(VarToStr(VarArrayGet(params, {index})));
        if (text.empty()) return Integer(0);
        Variant value;
        EvaluateExpression(text, scope, value);
        return value;
    };
    const Integer first = count ? 0 : 1;
    const Variant band = argument(first);
    const Variant flags = argument(first + 1);
    const String expression = count ? String() : Trim(VarToStr(VarArrayGet(params, {0})));
    Variant result = Null;
    TpgdBand* bandObject = nullptr;
    if (VarType(band) == varString || VarType(band) == varOleStr)
        bandObject = dynamic_cast<TpgdBand*>(FindObject(band.AsString()));
    else
        bandObject = dynamic_cast<TpgdBand*>(VariantToObject(band));
    if (FEngine) FEngine->AggregateResult(name, expression, bandObject, flags.AsInteger(), result);
    return result;
}

void TpgdReport::RunScriptHandler(TObject* object, const String& procedure, bool force) {
    if (procedure.empty() || !(force || (FEngine && FEngine->Running))) return;
    FScript->CallProcedure(procedure, VarArrayOf({ObjectToVariant(object)}));
}

void TpgdReport::RunScriptHandlerWithParams(const String& procedure, Variant& params, bool force) {
    if (procedure.empty() || !(force || (FEngine && FEngine->Running))) return;
    FScript->CallProcedureByRef(procedure, params);
}

void TpgdReport::NotifyBeforePrint(TpgdReportComponent* object) {
    if (OnBeforePrint) OnBeforePrint(object);
    if (auto* view = dynamic_cast<TpgdView*>(object)) RunScriptHandler(object, view->OnBeforePrint());
    else if (auto* band = dynamic_cast<TpgdBand*>(object)) RunScriptHandler(object, band->OnBeforePrint());
}

void TpgdReport::NotifyAfterPrint(TpgdReportComponent* object) {
    if (OnAfterPrint) OnAfterPrint(object);
    if (auto* view = dynamic_cast<TpgdView*>(object)) RunScriptHandler(object, view->OnAfterPrint());
    else if (auto* band = dynamic_cast<TpgdBand*>(object)) RunScriptHandler(object, band->OnAfterPrint());
}

void TpgdReport::NotifyPreviewClick(TpgdView* view, TMouseButton button, TShiftState shift, bool& modified) {
    Variant params = VarArrayOf({ObjectToVariant(view), Variant(Integer(button)), Variant(Integer(shift)), Variant(modified)});
    RunScriptHandlerWithParams(view->OnPreviewClick(), params, true);
    modified = VarArrayGet(params, {3}).AsBoolean();
    if (OnClickObject) OnClickObject(view, button, shift, modified);
}
