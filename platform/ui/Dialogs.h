// Dialogs.h - the common file, colour, font and print dialogs, message boxes, message dialogs and the input
// box. Every one is shown through the services registry (ExecuteModal, MessageBox), so a test answers it; the
// dialog being shown is the window the service receives, and a file dialog's system request can be read while
// it is shown.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Win32.h"

class TFont;

class TCommonDialog : public TComponent {
    HX_CLASS(TCommonDialog, TComponent)
public:
    explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}

    // Shows the dialog and waits; answers whether the user confirmed.
    virtual bool Execute() = 0;

    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // Runs show (the system dialog) through the modal service, between OnShow and OnClose.
    bool RunModal(const std::function<bool()>& show);
};

// clang-format off
enum TOpenOption {
    ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
    ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
    ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
    ofEnableIncludeNotify, ofEnableSizing
};
HX_ENUM_INFO(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
             ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware,
             ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog,
             ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing)
// clang-format on
using TOpenOptions = Cardinal;  // bit (1 << option) per TOpenOption
constexpr TOpenOptions OpenOption(TOpenOption option) { return TOpenOptions{1} << option; }

enum TFileEditStyle { fsEdit, fsComboBox };
HX_ENUM_INFO(TFileEditStyle, fsEdit, fsComboBox)

class TOpenDialog : public TCommonDialog {
    HX_CLASS(TOpenDialog, TCommonDialog)
public:
    explicit TOpenDialog(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    bool Execute() override;
    // The request handed to the system while the dialog is shown; null otherwise. A modal service answering
    // for the user writes the chosen names into lpstrFile as the system would.
    OPENFILENAMEW* Request() const { return FRequest; }

    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value) { FFileName = value; }
    // Every chosen file with its full path (several with ofAllowMultiSelect).
    TStrings* Files() const { return FFiles.get(); }
    // "Description|pattern|Description|pattern"; a pattern may list several masks separated by ";".
    const String& Filter() const { return FFilter; }
    void SetFilter(const String& value) { FFilter = value; }
    // 1-based.
    Integer FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(Integer value) { FFilterIndex = value; }
    const String& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& value) { FDefaultExt = value; }
    const String& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const String& value) { FInitialDir = value; }
    const String& Title() const { return FTitle; }
    void SetTitle(const String& value) { FTitle = value; }
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions value) { FOptions = value; }

protected:
    // The system dialog itself: the open or the save variant.
    virtual bool ShowSystemDialog(OPENFILENAMEW& request);

private:
    void ReadResult(const OPENFILENAMEW& request);

    String FFileName;
    std::unique_ptr<TStringList> FFiles;
    String FFilter;
    Integer FFilterIndex = 1;
    String FDefaultExt;
    String FInitialDir;
    String FTitle;
    TOpenOptions FOptions;
    OPENFILENAMEW* FRequest = nullptr;
};

// Asks for a file to write: no existing file is required unless the options say so.
class TSaveDialog : public TOpenDialog {
    HX_CLASS(TSaveDialog, TOpenDialog)
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}
    static void Describe(TClassInfoBuilder& builder) {}

protected:
    bool ShowSystemDialog(OPENFILENAMEW& request) override;
};

// The request a system dialog gets for options: the OFN_* flags (explorer style unless ofOldStyleDialog).
DWORD OpenOptionFlags(TOpenOptions options);
// "a|b|c|d" as the system wants it: "a\0b\0c\0d\0\0" (split after conversion, so a double-byte character
// whose trail byte is "|" stays whole).
std::wstring WinFilter(const String& filter);

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
HX_ENUM_INFO(TColorDialogOption, cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor)
using TColorDialogOptions = Cardinal;

class TColorDialog : public TCommonDialog {
    HX_CLASS(TColorDialog, TCommonDialog)
public:
    explicit TColorDialog(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    bool Execute() override;
    CHOOSECOLORW* Request() const { return FRequest; }

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    // "ColorA=RRGGBB" ... "ColorP=RRGGBB" (hexadecimal, blue in the high byte as the system keeps it).
    TStrings* CustomColors() const { return FCustomColors.get(); }
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions value) { FOptions = value; }

private:
    TColor FColor = clBlack;
    std::unique_ptr<TStringList> FCustomColors;
    TColorDialogOptions FOptions = 0;
    CHOOSECOLORW* FRequest = nullptr;
};

// clang-format off
enum TFontDialogOption {
    fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,
    fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize,
    fdScalableOnly, fdApplyButton
};
HX_ENUM_INFO(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist,
             fdNoFaceSel, fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
             fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton)
// clang-format on
using TFontDialogOptions = Cardinal;

enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };
HX_ENUM_INFO(TFontDialogDevice, fdScreen, fdPrinter, fdBoth)

class TFontDialog : public TCommonDialog {
    HX_CLASS(TFontDialog, TCommonDialog)
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;
    static void Describe(TClassInfoBuilder& builder);

    bool Execute() override;
    CHOOSEFONTW* Request() const { return FRequest; }

    TFont* Font() const { return FFont; }
    void SetFont(TFont* value);
    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice value) { FDevice = value; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions value) { FOptions = value; }
    // Sizes in points; both 0 means no limit (fdLimitSize also has to be set).
    Integer MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(Integer value) { FMinFontSize = value; }
    Integer MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(Integer value) { FMaxFontSize = value; }

private:
    TFont* FFont;
    TFontDialogDevice FDevice = fdScreen;
    TFontDialogOptions FOptions;
    Integer FMinFontSize = 0;
    Integer FMaxFontSize = 0;
    CHOOSEFONTW* FRequest = nullptr;
};

enum TPrintRange { prAllPages, prSelection, prPageNums };
HX_ENUM_INFO(TPrintRange, prAllPages, prSelection, prPageNums)
enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };
HX_ENUM_INFO(TPrintDialogOption, poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile)
using TPrintDialogOptions = Cardinal;

// Kept for scripts that name them; printing itself has its own dialog in the report engine.
class TPrintDialog : public TCommonDialog {
    HX_CLASS(TPrintDialog, TCommonDialog)
public:
    explicit TPrintDialog(TComponent* owner) : TCommonDialog(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    bool Execute() override;

    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions value) { FOptions = value; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange value) { FPrintRange = value; }
    Integer FromPage() const { return FFromPage; }
    void SetFromPage(Integer value) { FFromPage = value; }
    Integer ToPage() const { return FToPage; }
    void SetToPage(Integer value) { FToPage = value; }
    Integer MinPage() const { return FMinPage; }
    void SetMinPage(Integer value) { FMinPage = value; }
    Integer MaxPage() const { return FMaxPage; }
    void SetMaxPage(Integer value) { FMaxPage = value; }
    Integer Copies() const { return FCopies; }
    void SetCopies(Integer value) { FCopies = value; }
    bool Collate() const { return FCollate; }
    void SetCollate(bool value) { FCollate = value; }
    bool PrintToFile() const { return FPrintToFile; }
    void SetPrintToFile(bool value) { FPrintToFile = value; }

protected:
    // The PD_* flags this dialog asks for.
    virtual DWORD RequestFlags() const;

private:
    TPrintDialogOptions FOptions = 0;
    TPrintRange FPrintRange = prAllPages;
    Integer FFromPage = 0;
    Integer FToPage = 0;
    Integer FMinPage = 0;
    Integer FMaxPage = 0;
    Integer FCopies = 0;
    bool FCollate = false;
    bool FPrintToFile = false;
};

class TPrinterSetupDialog : public TPrintDialog {
    HX_CLASS(TPrinterSetupDialog, TPrintDialog)
public:
    explicit TPrinterSetupDialog(TComponent* owner) : TPrintDialog(owner) {}
    static void Describe(TClassInfoBuilder& builder) {}

protected:
    DWORD RequestFlags() const override { return PD_PRINTSETUP; }
};

// --- message boxes and the input box

// clang-format off
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
HX_ENUM_INFO(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
HX_ENUM_INFO(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
             mbHelp)
// clang-format on
using TMsgDlgButtons = Cardinal;  // bit (1 << button) per TMsgDlgBtn
constexpr TMsgDlgButtons MsgDlgButton(TMsgDlgBtn button) { return TMsgDlgButtons{1} << button; }

// A system message box over the active window; answers the button pressed (IDOK, IDYES, ...).
Integer MessageBox(const String& text, const String& caption, UINT flags);
// A dialog over the active window titled by type ("Warning", "Error", "Information", "Confirm"; the
// application's title for mtCustom) with the type's icon, the text and the asked buttons in the order Yes,
// No, OK, Cancel, Abort, Retry, Ignore, All, No to All, Yes to All, Help (OK as well when nothing but Help is
// asked). Answers the modal result of the button pressed (mrYes ... mrYesToAll). Enter presses the default
// button (OK, else Yes, else Retry, else the first); Escape and the close box press the cancel button
// (Cancel, else No, else OK) and do nothing without one. Help leaves the dialog open and sends the owner
// WM_HELP with the help context. Shown through the message-box service, so a test answers it.
Integer MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, Integer helpContext);
// The text with an OK button under the application's title.
void ShowMessage(const String& text);

// The question the input box puts: the modal service receives it as the window being shown, and an
// answering test sets Value.
class TInputQueryDialog : public TObject {
    HX_CLASS(TInputQueryDialog, TObject)
public:
    String Caption;
    String Prompt;
    String Value;
};

// Asks for one line of text; on OK value becomes the typed text and the answer is true, on Cancel value
// stays as it was.
bool InputQuery(const String& caption, const String& prompt, String& value);
// The typed text, or defaultValue when the user cancels.
String InputBox(const String& caption, const String& prompt, const String& defaultValue);

// The title of message boxes without one of their own; the application object sets it (defaults to the
// program's file name without its extension).
void SetApplicationTitle(const String& title);
String ApplicationTitle();
