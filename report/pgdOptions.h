// pgdOptions.h - the four option objects of a report (engine, print, preview, report) with their defaults,
// Clear and Assign, and the collection of named text styles. Plain persistent objects: the building
// engine, the prepared pages, the preview and the printing code read them.
#pragma once

#include "platform/rtl/Collections.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Graphic.h"
#include "report/pgdView.h"

class TpgdReport;

enum TpgdSilentMode { simMessageBoxes, simSilent, simReThrow };
HX_ENUM_INFO(TpgdSilentMode, simMessageBoxes, simSilent, simReThrow)
enum TpgdPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
HX_ENUM_INFO(TpgdPrintMode, pmDefault, pmSplit, pmJoin, pmScale)
enum TpgdPrintPages { ppAll, ppOdd, ppEven };
HX_ENUM_INFO(TpgdPrintPages, ppAll, ppOdd, ppEven)
enum TpgdPreviewButton {
    pbPrint,
    pbLoad,
    pbSave,
    pbExport,
    pbZoom,
    pbFind,
    pbOutline,
    pbPageSetup,
    pbTools,
    pbEdit,
    pbNavigator,
    pbExportQuick,
    pbNoClose,
    pbNoFullScreen,
    pbNoEmail
};
HX_ENUM_INFO(TpgdPreviewButton, pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbOutline, pbPageSetup, pbTools,
             pbEdit, pbNavigator, pbExportQuick, pbNoClose, pbNoFullScreen, pbNoEmail)
using TpgdPreviewButtons = Cardinal;  // bit per TpgdPreviewButton
constexpr TpgdPreviewButtons kDefaultPreviewButtons = (1u << (pbExportQuick + 1)) - 1;
enum TpgdZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
HX_ENUM_INFO(TpgdZoomMode, zmDefault, zmWholePage, zmPageWidth, zmManyPages)

class TpgdEngineOptions : public TPersistent {
    HX_CLASS(TpgdEngineOptions, TPersistent)
public:
    TpgdEngineOptions() = default;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    // ConvertNulls on, DoublePass off; the rest keep their values.
    void Clear();

    bool ConvertNulls() const { return FConvertNulls; }
    void SetConvertNulls(bool value) { FConvertNulls = value; }
    bool DoublePass() const { return FDoublePass; }
    void SetDoublePass(bool value) { FDoublePass = value; }
    Integer MaxMemSize() const { return FMaxMemSize; }
    void SetMaxMemSize(Integer value) { FMaxMemSize = value; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool value) { FPrintIfEmpty = value; }
    // True exactly when NewSilentMode is simSilent; writing chooses simSilent or simMessageBoxes.
    bool SilentMode() const { return FNewSilentMode == simSilent; }
    void SetSilentMode(bool value) { FNewSilentMode = value ? simSilent : simMessageBoxes; }
    TpgdSilentMode NewSilentMode() const { return FNewSilentMode; }
    void SetNewSilentMode(TpgdSilentMode value) { FNewSilentMode = value; }
    const String& TempDir() const { return FTempDir; }
    void SetTempDir(const String& value) { FTempDir = value; }
    bool UseFileCache() const { return FUseFileCache; }
    void SetUseFileCache(bool value) { FUseFileCache = value; }

    bool ReloadAfterRun = true;
    bool ThreadSafeMode = false;

private:
    bool FConvertNulls = true;
    bool FDoublePass = false;
    Integer FMaxMemSize = 10;
    bool FPrintIfEmpty = true;
    TpgdSilentMode FNewSilentMode = simMessageBoxes;
    String FTempDir;
    bool FUseFileCache = false;
};

class TpgdPrintOptions : public TPersistent {
    HX_CLASS(TpgdPrintOptions, TPersistent)
public:
    TpgdPrintOptions() { Clear(); }
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    void Clear();

    Integer Copies() const { return FCopies; }
    void SetCopies(Integer value) { FCopies = value; }
    bool Collate() const { return FCollate; }
    void SetCollate(bool value) { FCollate = value; }
    const String& PageNumbers() const { return FPageNumbers; }
    void SetPageNumbers(const String& value) { FPageNumbers = value; }
    const String& Printer() const { return FPrinter; }
    void SetPrinter(const String& value) { FPrinter = value; }
    TpgdPrintMode PrintMode() const { return FPrintMode; }
    void SetPrintMode(TpgdPrintMode value) { FPrintMode = value; }
    Integer PrintOnSheet() const { return FPrintOnSheet; }
    void SetPrintOnSheet(Integer value) { FPrintOnSheet = value; }
    TpgdPrintPages PrintPages() const { return FPrintPages; }
    void SetPrintPages(TpgdPrintPages value) { FPrintPages = value; }
    bool Reverse() const { return FReverse; }
    void SetReverse(bool value) { FReverse = value; }
    bool ShowDialog() const { return FShowDialog; }
    void SetShowDialog(bool value) { FShowDialog = value; }

private:
    Integer FCopies;
    bool FCollate;
    String FPageNumbers;
    String FPrinter;
    TpgdPrintMode FPrintMode;
    Integer FPrintOnSheet;
    TpgdPrintPages FPrintPages;
    bool FReverse;
    bool FShowDialog;
};

class TpgdPreviewOptions : public TPersistent {
    HX_CLASS(TpgdPreviewOptions, TPersistent)
public:
    TpgdPreviewOptions() = default;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    // The outline, thumbnail and cache settings back to their defaults.
    void Clear();

    bool AllowEdit() const { return FAllowEdit; }
    void SetAllowEdit(bool value) { FAllowEdit = value; }
    TpgdPreviewButtons Buttons() const { return FButtons; }
    void SetButtons(TpgdPreviewButtons value) { FButtons = value; }
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }
    bool Maximized() const { return FMaximized; }
    void SetMaximized(bool value) { FMaximized = value; }
    bool MDIChild() const { return FMDIChild; }
    void SetMDIChild(bool value) { FMDIChild = value; }
    bool Modal() const { return FModal; }
    void SetModal(bool value) { FModal = value; }
    bool OutlineExpand() const { return FOutlineExpand; }
    void SetOutlineExpand(bool value) { FOutlineExpand = value; }
    bool OutlineVisible() const { return FOutlineVisible; }
    void SetOutlineVisible(bool value) { FOutlineVisible = value; }
    Integer OutlineWidth() const { return FOutlineWidth; }
    void SetOutlineWidth(Integer value) { FOutlineWidth = value; }
    Integer PagesInCache() const { return FPagesInCache; }
    void SetPagesInCache(Integer value) { FPagesInCache = value; }
    bool ThumbnailVisible() const { return FThumbnailVisible; }
    void SetThumbnailVisible(bool value) { FThumbnailVisible = value; }
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value) { FShowCaptions = value; }
    Extended Zoom() const { return FZoom; }
    void SetZoom(Extended value) { FZoom = value; }
    TpgdZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TpgdZoomMode value) { FZoomMode = value; }

private:
    bool FAllowEdit = true;
    TpgdPreviewButtons FButtons = kDefaultPreviewButtons;
    bool FDoubleBuffered = true;
    bool FMaximized = true;
    bool FMDIChild = false;
    bool FModal = true;
    bool FOutlineExpand = true;
    bool FOutlineVisible = false;
    Integer FOutlineWidth = 120;
    Integer FPagesInCache = 50;
    bool FThumbnailVisible = false;
    bool FShowCaptions = false;
    Extended FZoom = 1;
    TpgdZoomMode FZoomMode = zmDefault;
};

class TpgdReportOptions : public TPersistent {
    HX_CLASS(TpgdReportOptions, TPersistent)
public:
    explicit TpgdReportOptions(TpgdReport* report);
    ~TpgdReportOptions() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    void Clear();
    // True for no password or the one already entered; otherwise the password window asks for it.
    bool CheckPassword();

    const String& Author() const { return FAuthor; }
    void SetAuthor(const String& value) { FAuthor = value; }
    bool Compressed() const { return FCompressed; }
    void SetCompressed(bool value) { FCompressed = value; }
    const String& ConnectionName() const { return FConnectionName; }
    void SetConnectionName(const String& value) { FConnectionName = value; }
    TDateTime CreateDate() const { return FCreateDate; }
    void SetCreateDate(TDateTime value) { FCreateDate = value; }
    TStrings* Description() const { return FDescription; }
    void SetDescription(TStrings* value) { FDescription->Assign(value); }
    const String& InitString() const { return FInitString; }
    void SetInitString(const String& value) { FInitString = value; }
    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }
    TDateTime LastChange() const { return FLastChange; }
    void SetLastChange(TDateTime value) { FLastChange = value; }
    const String& Password() const { return FPassword; }
    void SetPassword(const String& value) { FPassword = value; }
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    const String& VersionBuild() const { return FVersion[0]; }
    void SetVersionBuild(const String& value) { FVersion[0] = value; }
    const String& VersionMajor() const { return FVersion[1]; }
    void SetVersionMajor(const String& value) { FVersion[1] = value; }
    const String& VersionMinor() const { return FVersion[2]; }
    void SetVersionMinor(const String& value) { FVersion[2] = value; }
    const String& VersionRelease() const { return FVersion[3]; }
    void SetVersionRelease(const String& value) { FVersion[3] = value; }

    String PreviousPassword;  // the password last entered or saved
    TpgdReport* Report() const { return FReport; }

private:
    TpgdReport* FReport;
    String FAuthor;
    bool FCompressed = false;
    String FConnectionName;
    TDateTime FCreateDate = 0;
    TStringList* FDescription;
    String FInitString;
    String FName;
    TDateTime FLastChange = 0;
    String FPassword;
    TPicture* FPicture;
    String FVersion[4];
};

class TpgdStyleItem : public TCollectionItem {
    HX_CLASS(TpgdStyleItem, TCollectionItem)
public:
    explicit TpgdStyleItem(TCollection* collection);
    ~TpgdStyleItem() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Name() const { return FName; }
    // "Duplicate name" when another style of the collection has it.
    void SetName(const String& value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TpgdFrame* Frame() const { return FFrame; }
    void SetFrame(TpgdFrame* value) { FFrame->Assign(value); }

private:
    String FName;
    TColor FColor = clNone;
    TFont* FFont;
    TpgdFrame* FFrame;
};

class TpgdStyles : public TCollection {
    HX_CLASS(TpgdStyles, TCollection)
public:
    explicit TpgdStyles(TpgdReport* report);
    TpgdStyleItem* Add() { return static_cast<TpgdStyleItem*>(TCollection::Add()); }
    TpgdStyleItem* Items(Integer index) const { return static_cast<TpgdStyleItem*>(TCollection::Items(index)); }
    // The first style of that name (without case, locale-aware), or null.
    TpgdStyleItem* Find(const String& name) const;
    TpgdReport* Report() const { return FReport; }

private:
    TpgdReport* FReport;
};
