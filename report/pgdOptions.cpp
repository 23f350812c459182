// pgdOptions.cpp - report options and styles.
#include "report/pgdOptions.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"

HX_CLASS_IMPL_DESCRIBED(TpgdEngineOptions)
HX_CLASS_IMPL_DESCRIBED(TpgdPrintOptions)
HX_CLASS_IMPL_DESCRIBED(TpgdPreviewOptions)
HX_CLASS_IMPL_DESCRIBED(TpgdReportOptions)
HX_CLASS_IMPL_DESCRIBED(TpgdStyleItem)
HX_CLASS_IMPL(TpgdStyles)

// --- engine options ---

void TpgdEngineOptions::Describe(TClassInfoBuilder& b) {
    using O = TpgdEngineOptions;
    b.Property("ConvertNulls", &O::ConvertNulls, &O::SetConvertNulls).Default(true);
    b.Property("DoublePass", &O::DoublePass, &O::SetDoublePass).Default(false);
    b.Property("MaxMemSize", &O::MaxMemSize, &O::SetMaxMemSize).Default(10);
    b.Property("PrintIfEmpty", &O::PrintIfEmpty, &O::SetPrintIfEmpty).Default(true);
    b.Property("SilentMode", &O::SilentMode, &O::SetSilentMode).Default(false);
    b.Property("NewSilentMode", &O::NewSilentMode, &O::SetNewSilentMode).Default(simMessageBoxes);
    b.Property("TempDir", &O::TempDir, &O::SetTempDir);
    b.Property("UseFileCache", &O::UseFileCache, &O::SetUseFileCache).Default(false);
}

void TpgdEngineOptions::Assign(TPersistent* source) {
    auto* o = dynamic_cast<TpgdEngineOptions*>(source);
    if (!o) return;
    FConvertNulls = o->FConvertNulls;
    FDoublePass = o->FDoublePass;
    FMaxMemSize = o->FMaxMemSize;
    FPrintIfEmpty = o->FPrintIfEmpty;
    FNewSilentMode = o->FNewSilentMode;
    FTempDir = o->FTempDir;
    FUseFileCache = o->FUseFileCache;
}

void TpgdEngineOptions::Clear() {
    FConvertNulls = true;
    FDoublePass = false;
}

// --- print options ---

void TpgdPrintOptions::Describe(TClassInfoBuilder& b) {
    using O = TpgdPrintOptions;
    b.Property("Copies", &O::Copies, &O::SetCopies).Default(1);
    b.Property("Collate", &O::Collate, &O::SetCollate).Default(true);
    b.Property("PageNumbers", &O::PageNumbers, &O::SetPageNumbers);
    b.Property("Printer", &O::Printer, &O::SetPrinter);
    b.Property("PrintMode", &O::PrintMode, &O::SetPrintMode).Default(pmDefault);
    b.Property("PrintOnSheet", &O::PrintOnSheet, &O::SetPrintOnSheet).Default(0);
    b.Property("PrintPages", &O::PrintPages, &O::SetPrintPages).Default(ppAll);
    b.Property("Reverse", &O::Reverse, &O::SetReverse).Default(false);
    b.Property("ShowDialog", &O::ShowDialog, &O::SetShowDialog).Default(true);
}

void TpgdPrintOptions::Clear() {
    FCopies = 1;
    FCollate = true;
    FPageNumbers.clear();
    FPrinter = GetResources()->GetResourceString("prDefault");
    FPrintMode = pmDefault;
    FPrintOnSheet = 0;
    FPrintPages = ppAll;
    FReverse = false;
    FShowDialog = true;
}

void TpgdPrintOptions::Assign(TPersistent* source) {
    auto* o = dynamic_cast<TpgdPrintOptions*>(source);
    if (!o) return;
    FCopies = o->FCopies;
    FCollate = o->FCollate;
    FPageNumbers = o->FPageNumbers;
    FPrinter = o->FPrinter;
    FPrintMode = o->FPrintMode;
    FPrintOnSheet = o->FPrintOnSheet;
    FPrintPages = o->FPrintPages;
    FReverse = o->FReverse;
    FShowDialog = o->FShowDialog;
}

// --- preview options ---

void TpgdPreviewOptions::Describe(TClassInfoBuilder& b) {
    using O = TpgdPreviewOptions;
    b.Property("AllowEdit", &O::AllowEdit, &O::SetAllowEdit).Default(true);
    b.Property("Buttons", &O::Buttons, &O::SetButtons).SetOf<TpgdPreviewButton>().Default(kDefaultPreviewButtons);
    b.Property("DoubleBuffered", &O::DoubleBuffered, &O::SetDoubleBuffered).Default(true);
    b.Property("Maximized", &O::Maximized, &O::SetMaximized).Default(true);
    b.Property("MDIChild", &O::MDIChild, &O::SetMDIChild).Default(false);
    b.Property("Modal", &O::Modal, &O::SetModal).Default(true);
    b.Property("OutlineExpand", &O::OutlineExpand, &O::SetOutlineExpand).Default(true);
    b.Property("OutlineVisible", &O::OutlineVisible, &O::SetOutlineVisible).Default(false);
    b.Property("OutlineWidth", &O::OutlineWidth, &O::SetOutlineWidth).Default(120);
    b.Property("PagesInCache", &O::PagesInCache, &O::SetPagesInCache).Default(50);
    b.Property("ThumbnailVisible", &O::ThumbnailVisible, &O::SetThumbnailVisible).Default(false);
    b.Property("ShowCaptions", &O::ShowCaptions, &O::SetShowCaptions).Default(false);
    b.Property("Zoom", &O::Zoom, &O::SetZoom);
    b.Property("ZoomMode", &O::ZoomMode, &O::SetZoomMode).Default(zmDefault);
}

void TpgdPreviewOptions::Assign(TPersistent* source) {
    auto* o = dynamic_cast<TpgdPreviewOptions*>(source);
    if (!o) return;
    FAllowEdit = o->FAllowEdit;
    FButtons = o->FButtons;
    FDoubleBuffered = o->FDoubleBuffered;
    FMaximized = o->FMaximized;
    FMDIChild = o->FMDIChild;
    FModal = o->FModal;
    FOutlineExpand = o->FOutlineExpand;
    FOutlineVisible = o->FOutlineVisible;
    FOutlineWidth = o->FOutlineWidth;
    FPagesInCache = o->FPagesInCache;
    FThumbnailVisible = o->FThumbnailVisible;
    FShowCaptions = o->FShowCaptions;
    FZoom = o->FZoom;
    FZoomMode = o->FZoomMode;
}

void TpgdPreviewOptions::Clear() {
    FOutlineExpand = true;
    FOutlineVisible = false;
    FOutlineWidth = 120;
    FPagesInCache = 50;
    FThumbnailVisible = false;
}

// --- report options ---

TpgdReportOptions::TpgdReportOptions(TpgdReport* report)
    : FReport(report), FDescription(new TStringList), FPicture(new TPicture) {
    Clear();
}

TpgdReportOptions::~TpgdReportOptions() {
    delete FDescription;
    delete FPicture;
}

void TpgdReportOptions::Describe(TClassInfoBuilder& b) {
    using O = TpgdReportOptions;
    b.Property("Author", &O::Author, &O::SetAuthor);
    b.Property("Compressed", &O::Compressed, &O::SetCompressed).Default(false);
    b.Property("ConnectionName", &O::ConnectionName, &O::SetConnectionName);
    b.Property("CreateDate", &O::CreateDate, &O::SetCreateDate).Float(ftDateTime);
    b.Property("Description", &O::Description, &O::SetDescription);
    b.Property("InitString", &O::InitString, &O::SetInitString);
    b.Property("Name", &O::Name, &O::SetName);
    b.Property("LastChange", &O::LastChange, &O::SetLastChange).Float(ftDateTime);
    b.Property("Password", &O::Password, &O::SetPassword);
    b.Property("Picture", &O::Picture, &O::SetPicture);
    b.Property("VersionBuild", &O::VersionBuild, &O::SetVersionBuild);
    b.Property("VersionMajor", &O::VersionMajor, &O::SetVersionMajor);
    b.Property("VersionMinor", &O::VersionMinor, &O::SetVersionMinor);
    b.Property("VersionRelease", &O::VersionRelease, &O::SetVersionRelease);
}

void TpgdReportOptions::Clear() {
    FAuthor.clear();
    FCompressed = false;
    FConnectionName.clear();
    FCreateDate = Now();
    FDescription->Clear();
    FInitString.clear();
    FName.clear();
    FLastChange = Now();
    FPassword.clear();
    FPicture->SetGraphic(nullptr);
    for (String& part : FVersion) part.clear();
    PreviousPassword.clear();
}

void TpgdReportOptions::Assign(TPersistent* source) {
    auto* o = dynamic_cast<TpgdReportOptions*>(source);
    if (!o) return;
    FAuthor = o->FAuthor;
    FCompressed = o->FCompressed;
    FConnectionName = o->FConnectionName;
    FCreateDate = o->FCreateDate;
    FDescription->Assign(o->FDescription);
    FInitString = o->FInitString;
    FName = o->FName;
    FLastChange = o->FLastChange;
    FPassword = o->FPassword;
    FPicture->Assign(o->FPicture);
    for (int i = 0; i < 4; ++i) FVersion[i] = o->FVersion[i];
}

bool TpgdReportOptions::CheckPassword() {
    if (FPassword.empty() || FPassword == PreviousPassword) return true;
    String typed;
    if (!ReportHooks().AskPassword || !ReportHooks().AskPassword(typed)) return false;
    if (typed != FPassword) return false;
    PreviousPassword = FPassword;
    return true;
}

// --- styles ---

TpgdStyleItem::TpgdStyleItem(TCollection* collection)
    : TCollectionItem(collection), FFont(new TFont), FFrame(new TpgdFrame) {
    FFont->SetName("Arial");
    FFont->SetSize(10);
    FFont->SetCharset(DEFAULT_CHARSET);
}

TpgdStyleItem::~TpgdStyleItem() {
    delete FFont;
    delete FFrame;
}

void TpgdStyleItem::Describe(TClassInfoBuilder& b) {
    b.Property("Name", &TpgdStyleItem::Name, &TpgdStyleItem::SetName);
    b.Property("Color", &TpgdStyleItem::Color, &TpgdStyleItem::SetColor);
    b.Property("Font", &TpgdStyleItem::Font, &TpgdStyleItem::SetFont);
    b.Property("Frame", &TpgdStyleItem::Frame, &TpgdStyleItem::SetFrame);
}

void TpgdStyleItem::SetName(const String& value) {
    if (auto* styles = dynamic_cast<TpgdStyles*>(Collection())) {
        TpgdStyleItem* other = styles->Find(value);
        if (other && other != this) throw Exception("Duplicate name");
    }
    FName = value;
}

void TpgdStyleItem::Assign(TPersistent* source) {
    auto* item = dynamic_cast<TpgdStyleItem*>(source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    FName = item->FName;
    FColor = item->FColor;
    FFont->Assign(item->FFont);
    FFrame->Assign(item->FFrame);
}

TpgdStyles::TpgdStyles(TpgdReport* report)
    : TCollection(TpgdStyleItem::StaticClass(), &NewCollectionItem<TpgdStyleItem>), FReport(report) {}

TpgdStyleItem* TpgdStyles::Find(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (AnsiSameText(Items(i)->Name(), name)) return Items(i);
    return nullptr;
}
