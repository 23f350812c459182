// pgdPages.cpp - report, dialog and data pages, and the subreport.
#include "report/pgdPages.h"

#include <cmath>

#include "platform/rtl/FloatText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/ControlMessages.h"
#include "report/pgdBands.h"
#include "report/pgdDataSets.h"
#include "report/pgdPaperSizes.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "script/sq_itools.h"

HX_CLASS_IMPL_DESCRIBED(TpgdPage)
HX_COMPONENT_IMPL(TpgdReportPage)
HX_CLASS_IMPL(TpgdDialogForm)
HX_COMPONENT_IMPL(TpgdDialogPage)
HX_COMPONENT_IMPL(TpgdDataPage)
HX_COMPONENT_IMPL(TpgdSubreport)

std::function<TpgdPrinterPaper()>& CurrentPrinterPaper() {
    static std::function<TpgdPrinterPaper()> hook;
    return hook;
}

void TpgdPage::Describe(TClassInfoBuilder& b) {
    b.Property("Font", &TpgdPage::Font, &TpgdPage::SetFont).Stored(&TpgdPage::IsFontStored);
    b.Property("Visible", &TpgdPage::Visible, &TpgdPage::SetVisible).Default(true);
}

// --- report page ---

TpgdReportPage::TpgdReportPage(TComponent* owner)
    : TpgdPage(owner),
      FBackground(new TpgdPictureView(nullptr)),
      FColumnPositions(new TStringList),
      FHGuides(new TStringList),
      FVGuides(new TStringList),
      FHorizontalDataBands(new TList),
      FVerticalDataBands(new TList) {
    FBackground->SetColor(clNone);
    FBackground->SetKeepAspectRatio(false);
    SetPaperSize(9);
}

TpgdReportPage::~TpgdReportPage() {
    delete FBackground;
    delete FColumnPositions;
    delete FHGuides;
    delete FVGuides;
    delete FHorizontalDataBands;
    delete FVerticalDataBands;
}

void TpgdReportPage::Describe(TClassInfoBuilder& b) {
    using P = TpgdReportPage;
    b.Property("Orientation", &P::Orientation, &P::SetOrientation).Default(poPortrait);
    b.Property("PaperWidth", &P::PaperWidth, &P::SetPaperWidth);
    b.Property("PaperHeight", &P::PaperHeight, &P::SetPaperHeight);
    b.Property("PaperSize", &P::PaperSize, &P::SetPaperSize);
    b.Property("LeftMargin", &P::LeftMargin, &P::SetLeftMargin);
    b.Property("RightMargin", &P::RightMargin, &P::SetRightMargin);
    b.Property("TopMargin", &P::TopMargin, &P::SetTopMargin);
    b.Property("BottomMargin", &P::BottomMargin, &P::SetBottomMargin);
    b.Property("MirrorMargins", &P::MirrorMargins, &P::SetMirrorMargins).Default(false);
    b.Property("Columns", &P::Columns, &P::SetColumns).Default(0);
    b.Property("ColumnWidth", &P::ColumnWidth, &P::SetColumnWidth);
    b.Property("ColumnPositions", &P::ColumnPositions, &P::SetColumnPositions);
    b.Property("Bin", &P::Bin, &P::SetBin).Default(7);
    b.Property("BinOtherPages", &P::BinOtherPages, &P::SetBinOtherPages).Default(7);
    b.Property("BackPicture", &P::BackPicture, &P::SetBackPicture).Stored(&P::IsBackPictureStored);
    b.Property("Color", &P::Color, &P::SetColor).Default(clNone);
    b.Property("DataSet", &P::DataSet, &P::SetDataSet);
    b.Property("DataSetName", &P::DataSetName, &P::SetDataSetName);
    b.Property("Duplex", &P::Duplex, &P::SetDuplex).Default(dmNone);
    b.Property("Frame", &P::Frame, &P::SetFrame);
    b.Property("EndlessHeight", &P::EndlessHeight, &P::SetEndlessHeight).Default(false);
    b.Property("EndlessWidth", &P::EndlessWidth, &P::SetEndlessWidth).Default(false);
    b.Property("LargeDesignHeight", &P::LargeDesignHeight, &P::SetLargeDesignHeight).Default(false);
    b.Property("OutlineText", &P::OutlineText, &P::SetOutlineText);
    b.Property("PrintIfEmpty", &P::PrintIfEmpty, &P::SetPrintIfEmpty).Default(true);
    b.Property("PrintOnPreviousPage", &P::PrintOnPreviousPage, &P::SetPrintOnPreviousPage).Default(false);
    b.Property("ResetPageNumbers", &P::ResetPageNumbers, &P::SetResetPageNumbers).Default(false);
    b.Property("TitleBeforeHeader", &P::TitleBeforeHeader, &P::SetTitleBeforeHeader).Default(true);
    b.Property("HGuides", &P::HGuides, &P::SetHGuides);
    b.Property("VGuides", &P::VGuides, &P::SetVGuides);
    b.Property("OnAfterPrint", &P::OnAfterPrint, &P::SetOnAfterPrint);
    b.Property("OnBeforePrint", &P::OnBeforePrint, &P::SetOnBeforePrint);
    b.Property("OnManualBuild", &P::OnManualBuild, &P::SetOnManualBuild);
}

bool TpgdReportPage::IsBackPictureStored() const {
    TGraphic* graphic = FBackground->Picture()->Graphic();
    return graphic && !graphic->Empty();
}

String TpgdReportPage::GetKindCaption() const { return GetResources()->GetResourceString("obRepPage"); }

void TpgdReportPage::UpdateDimensions() {
    SetWidth(RoundHalfEven(FPaperWidth * pg01cm));
    SetHeight(RoundHalfEven(FPaperHeight * pg01cm));
}

void TpgdReportPage::SetPaperWidth(Extended value) {
    FPaperWidth = Round8(value);
    FPaperSize = kCustomPaperSize;
    UpdateDimensions();
}

void TpgdReportPage::SetPaperHeight(Extended value) {
    FPaperHeight = Round8(value);
    FPaperSize = kCustomPaperSize;
    UpdateDimensions();
}

void TpgdReportPage::SetPaperSize(Integer value) {
    FPaperSize = value;
    if (value >= kCustomPaperSize) return;
    Extended width, height;
    if (FindPaperDimensions(value, width, height)) {
        if (FOrientation == poLandscape) std::swap(width, height);
        FPaperWidth = width;
        FPaperHeight = height;
    }
    UpdateDimensions();
}

void TpgdReportPage::StorePaper(Extended width, Extended height) {
    FPaperWidth = Round8(width);
    FPaperHeight = Round8(height);
    UpdateDimensions();
}

void TpgdReportPage::SetOrientation(TPrinterOrientation value) {
    if (value != FOrientation) {
        std::swap(FPaperWidth, FPaperHeight);
        const Extended left = FMargins[0], right = FMargins[1], top = FMargins[2], bottom = FMargins[3];
        if (value == poLandscape) {
            FMargins[0] = top, FMargins[1] = bottom, FMargins[2] = right, FMargins[3] = left;
        } else {
            FMargins[0] = bottom, FMargins[1] = top, FMargins[2] = left, FMargins[3] = right;
        }
        UpdateDimensions();
    }
    FOrientation = value;
}

void TpgdReportPage::SetColumns(Integer value) {
    FColumns = value;
    FColumnPositions->Clear();
    if (value <= 0) return;
    FColumnWidth = (FPaperWidth - FMargins[0] - FMargins[1]) / value;
    for (Integer i = 0; i < value; ++i) FColumnPositions->Add(FloatToStr(double(i * FColumnWidth)));
}

void TpgdReportPage::SetDefaultsFromPrinter() {
    for (Extended& margin : FMargins) margin = 10;
    const TpgdPrinterPaper paper = CurrentPrinterPaper() ? CurrentPrinterPaper()() : TpgdPrinterPaper{};
    FPaperSize = paper.PaperSize;
    FPaperWidth = paper.PaperWidth;
    FPaperHeight = paper.PaperHeight;
    FOrientation = paper.Orientation;
    UpdateDimensions();
}

void TpgdReportPage::SetDataSet(TpgdDataSet* value) {
    FDataSet = value;
    FDataSetName = value ? value->UserName() : String();
}

String TpgdReportPage::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TpgdReportPage::SetDataSetName(const String& value) {
    FDataSetName = value;
    FDataSet = DataSetByUserName(FDataSet, value, GetReport());
}

void TpgdReportPage::Notification(TComponent* component, TOperation operation) {
    TpgdPage::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

TpgdComponent* TpgdReportPage::FindBand(TClass bandClass) const {
    for (Integer i = 0; i < ObjectCount(); ++i)
        if (ObjectAt(i)->InheritsFrom(bandClass)) return ObjectAt(i);
    return nullptr;
}

void TpgdReportPage::ArrangeAlignedChildren() {
    const Extended printableWidth = (FPaperWidth - FMargins[0] - FMargins[1]) * pg01cm;
    const Extended printableHeight = (FPaperHeight - FMargins[2] - FMargins[3]) * pg01cm;
    SetWidth(printableWidth);
    SetHeight(printableHeight);
    TpgdPage::ArrangeAlignedChildren();
    for (Integer i = 0; i < ObjectCount(); ++i) {
        auto* band = dynamic_cast<TpgdBand*>(ObjectAt(i));
        if (!band) continue;
        if (band->Vertical())
            band->SetHeight(printableHeight - band->Top());
        else
            band->SetWidth(Width() - band->Left());
        band->ArrangeAlignedChildren();
    }
    UpdateDimensions();
}

void TpgdReportPage::PaintBackground(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    FBackground->SetWidth((FPaperWidth - FMargins[0] - FMargins[1]) * pg01cm);
    FBackground->SetHeight((FPaperHeight - FMargins[2] - FMargins[3]) * pg01cm);
    FBackground->Draw(canvas, scaleX, scaleY, offsetX + FMargins[0] * pg01cm * scaleX,
                      offsetY + FMargins[2] * pg01cm * scaleY);
}

// --- dialog page ---

TpgdDialogForm::TpgdDialogForm(TComponent* page) : TForm(nullptr) {
    ThreadSafe = page && page->Tag() == 318;
    SetCaption(" ");
    SetClientWidth(115);
    SetClientHeight(59);
    SetKeyPreview(true);
    OnCloseQuery = TCloseQueryEvent::Of<&TpgdDialogForm::FormCloseQuery>(this);
}

TpgdDialogPage::TpgdDialogPage(TComponent* owner) : TpgdPage(owner) {
    const NativeInt oldTag = Tag();
    TpgdReport* report = GetReport();
    SetTag(report && report->EngineOptions()->ThreadSafeMode ? 318 : 0);
    FForm = new TpgdDialogForm(this);
    SetTag(oldTag);
    FForm->SetKeyPreview(true);
    FForm->SetShowHint(true);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    FForm->SetColor(FColor);
}

TpgdDialogPage::~TpgdDialogPage() {
    SerializationLock()->Enter();
    TScopeExit leave([] { SerializationLock()->Leave(); });
    Clear();
    delete FForm;
}

void TpgdDialogPage::Describe(TClassInfoBuilder& b) {
    using P = TpgdDialogPage;
    b.Property("BorderStyle", &P::BorderStyle, &P::SetBorderStyle).Default(bsSizeable);
    b.Property("Caption", &P::Caption, &P::SetCaption);
    b.Property("Color", &P::Color, &P::SetColor).Default(clBtnFace);
    b.Property("Height", &P::Height, &TpgdComponent::SetHeight);
    b.Property("Left", &P::Left, &TpgdComponent::SetLeft);
    b.Property("Position", &P::Position, &P::SetPosition).Default(poScreenCenter);
    b.Property("Top", &P::Top, &TpgdComponent::SetTop);
    b.Property("Width", &P::Width, &TpgdComponent::SetWidth);
    b.Property("WindowState", &P::WindowState, &P::SetWindowState).Default(wsNormal);
    b.Property("OnActivate", &P::OnActivate, &P::OnActivate);
    b.Property("OnClick", &P::OnClick, &P::OnClick);
    b.Property("OnCloseQuery", &P::OnCloseQuery, &P::OnCloseQuery);
    b.Property("OnDeactivate", &P::OnDeactivate, &P::OnDeactivate);
    b.Property("OnHide", &P::OnHide, &P::OnHide);
    b.Property("OnKeyDown", &P::OnKeyDown, &P::OnKeyDown);
    b.Property("OnKeyPress", &P::OnKeyPress, &P::OnKeyPress);
    b.Property("OnKeyUp", &P::OnKeyUp, &P::OnKeyUp);
    b.Property("OnShow", &P::OnShow, &P::OnShow);
    b.Property("OnResize", &P::OnResize, &P::OnResize);
}

String TpgdDialogPage::GetKindCaption() const { return GetResources()->GetResourceString("obDlgPage"); }

void TpgdDialogPage::SetLeft(Extended value) {
    TpgdPage::SetLeft(value);
    FForm->SetLeft(RoundHalfEven(value));
}

void TpgdDialogPage::SetTop(Extended value) {
    TpgdPage::SetTop(value);
    FForm->SetTop(RoundHalfEven(value));
}

void TpgdDialogPage::SetWidth(Extended value) {
    TpgdPage::SetWidth(value);
    FForm->SetWidth(RoundHalfEven(value));
}

void TpgdDialogPage::SetHeight(Extended value) {
    TpgdPage::SetHeight(value);
    FForm->SetHeight(RoundHalfEven(value));
}

void TpgdDialogPage::SetCaption(const String& value) {
    FCaption = value;
    FForm->SetCaption(value);
}

void TpgdDialogPage::SetColor(TColor value) {
    FColor = value;
    FForm->SetColor(value);
}

void TpgdDialogPage::ApplyFontToChildren() {
    TpgdPage::ApplyFontToChildren();
    if (FForm) FForm->Font()->Assign(Font());
}

void TpgdDialogPage::HookEvents() {
    if (FForm->Visible()) FForm->Hide();
    FForm->SetPosition(FPosition);
    FForm->SetWindowState(FWindowState);
    FForm->OnActivate = TNotifyEvent::Of<&TpgdDialogPage::FormActivate>(this);
    FForm->OnClick = TNotifyEvent::Of<&TpgdDialogPage::FormClick>(this);
    FForm->OnCloseQuery = TCloseQueryEvent::Of<&TpgdDialogPage::FormCloseQuery>(this);
    FForm->OnDeactivate = TNotifyEvent::Of<&TpgdDialogPage::FormDeactivate>(this);
    FForm->OnHide = TNotifyEvent::Of<&TpgdDialogPage::FormHide>(this);
    FForm->OnKeyDown = TKeyEvent::Of<&TpgdDialogPage::FormKeyDown>(this);
    FForm->OnKeyPress = TKeyPressEvent::Of<&TpgdDialogPage::FormKeyPress>(this);
    FForm->OnKeyUp = TKeyEvent::Of<&TpgdDialogPage::FormKeyUp>(this);
    FForm->OnShow = TNotifyEvent::Of<&TpgdDialogPage::FormShow>(this);
    FForm->OnResize = TNotifyEvent::Of<&TpgdDialogPage::FormResize>(this);
}

Integer TpgdDialogPage::ShowModal() {
    HookEvents();
    FForm->SetBorderStyle(FBorderStyle);
    FForm->SetFormStyle(fsNormal);
    FForm->OnModify = TNotifyEvent::Of<&TpgdDialogPage::FormModify>(this);
    TScopeExit stayOnTop([this] { FForm->SetFormStyle(fsStayOnTop); });
    return FForm->ShowModal();
}

void TpgdDialogPage::FormModify(TObject*) {
    TpgdPage::SetLeft(FForm->Left());
    TpgdPage::SetTop(FForm->Top());
    TpgdPage::SetWidth(FForm->Width());
    TpgdPage::SetHeight(FForm->Height());
}

void TpgdDialogPage::RunNotify(const String& procedure) {
    if (TpgdReport* report = GetReport()) report->RunScriptHandler(this, procedure, true);
}

void TpgdDialogPage::FormActivate(TObject*) {
    FormModify(FForm);
    RunNotify(OnActivate);
}

void TpgdDialogPage::FormClick(TObject*) { RunNotify(OnClick); }
void TpgdDialogPage::FormDeactivate(TObject*) { RunNotify(OnDeactivate); }
void TpgdDialogPage::FormHide(TObject*) { RunNotify(OnHide); }
void TpgdDialogPage::FormResize(TObject*) { RunNotify(OnResize); }

void TpgdDialogPage::FormShow(TObject*) {
    FForm->Perform(0xB007, 0, reinterpret_cast<intptr_t>(FForm->ActiveControl()));
    RunNotify(OnShow);
}

void TpgdDialogPage::FormCloseQuery(TObject*, bool& canClose) {
    TpgdReport* report = GetReport();
    if (!report) return;
    Variant params = VarArrayOf({ObjectToVariant(this), Variant(canClose)});
    report->RunScriptHandlerWithParams(OnCloseQuery, params, true);
    canClose = VarArrayGet(params, {1}).AsBoolean();
}

void TpgdDialogPage::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    TpgdReport* report = GetReport();
    if (!report) return;
    Variant params = VarArrayOf({ObjectToVariant(this), Variant(SmallInt(key)), Variant(Byte(shift))});
    report->RunScriptHandlerWithParams(OnKeyDown, params, true);
    key = Word(VarArrayGet(params, {1}).AsInteger());
}

void TpgdDialogPage::FormKeyUp(TObject*, Word& key, TShiftState shift) {
    TpgdReport* report = GetReport();
    if (!report) return;
    Variant params = VarArrayOf({ObjectToVariant(this), Variant(SmallInt(key)), Variant(Byte(shift))});
    report->RunScriptHandlerWithParams(OnKeyUp, params, true);
    key = Word(VarArrayGet(params, {1}).AsInteger());
}

void TpgdDialogPage::FormKeyPress(TObject*, char& key) {
    TpgdReport* report = GetReport();
    if (!report) return;
    Variant params = VarArrayOf({ObjectToVariant(this), Variant(String(1, key))});
    report->RunScriptHandlerWithParams(OnKeyPress, params, true);
    const String text = VarArrayGet(params, {1}).AsString();
    key = text.empty() ? '\0' : text[0];
}

// --- data page ---

TpgdDataPage::TpgdDataPage(TComponent* owner) : TpgdPage(owner) {
    SetWidth(1000);
    SetHeight(1000);
}

void TpgdDataPage::Describe(TClassInfoBuilder& b) {
    b.Property("Height", &TpgdDataPage::Height, &TpgdDataPage::SetHeight);
    b.Property("Left", &TpgdDataPage::Left, &TpgdDataPage::SetLeft);
    b.Property("Top", &TpgdDataPage::Top, &TpgdDataPage::SetTop);
    b.Property("Width", &TpgdDataPage::Width, &TpgdDataPage::SetWidth);
}

String TpgdDataPage::GetKindCaption() const { return GetResources()->GetResourceString("obDataPage"); }

// --- subreport ---

TpgdSubreport::TpgdSubreport(TComponent* owner) : TpgdView(owner) {
    FObjectStyle &= ~osShownInPrepared;
    Frame()->SetTyp(kAllFrameTypes);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetColor(TColor(0xC0C0C0));
}

TpgdSubreport::~TpgdSubreport() {
    if (FPage) FPage->SubReport = nullptr;
}

void TpgdSubreport::Describe(TClassInfoBuilder& b) {
    b.Property("Page", &TpgdSubreport::Page, &TpgdSubreport::SetPage);
    b.Property("PrintOnParent", &TpgdSubreport::PrintOnParent, &TpgdSubreport::SetPrintOnParent).Default(false);
}

String TpgdSubreport::GetKindCaption() const { return GetResources()->GetResourceString("obSubRep"); }

void TpgdSubreport::SetPage(TpgdReportPage* value) {
    if (FPage && FPage->SubReport == this) FPage->SubReport = nullptr;
    FPage = value;
    if (value) value->SubReport = this;
}

void TpgdSubreport::Notification(TComponent* component, TOperation operation) {
    TpgdView::Notification(component, operation);
    if (operation == opRemove && component == FPage) FPage = nullptr;
}

void TpgdSubreport::Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    TpgdView::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(X + 2, Y + 2, Name());
}
