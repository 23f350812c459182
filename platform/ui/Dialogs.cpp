// Dialogs.cpp - the common dialogs over comdlg32, message boxes over the message-box service and the input
// box as an in-memory dialog template. The system calls run inside the modal service, which a test replaces.
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TCommonDialog)
HX_COMPONENT_IMPL(TOpenDialog)
HX_COMPONENT_IMPL(TSaveDialog)
HX_COMPONENT_IMPL(TColorDialog)
HX_COMPONENT_IMPL(TFontDialog)
HX_COMPONENT_IMPL(TPrintDialog)
HX_COMPONENT_IMPL(TPrinterSetupDialog)
HX_CLASS_IMPL(TInputQueryDialog)

HX_RESOURCESTRING(SMsgDlgWarning, "Warning")
HX_RESOURCESTRING(SMsgDlgError, "Error")
HX_RESOURCESTRING(SMsgDlgInformation, "Information")
HX_RESOURCESTRING(SMsgDlgConfirm, "Confirm")
HX_RESOURCESTRING(SMsgDlgOK, "OK")
HX_RESOURCESTRING(SMsgDlgCancel, "Cancel")

namespace {

// Room for many names with ofAllowMultiSelect: the directory plus every file name, each nul-ended.
constexpr DWORD FileBufferLength = 32768;

String& ApplicationTitleText() {
    static String title;
    return title;
}

// Copies text into a fixed buffer, cut to fit and always nul-ended.
void CopyToBuffer(const std::wstring& text, std::vector<wchar_t>& buffer) {
    size_t length = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    buffer[length] = L'\0';
}

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

// --- TCommonDialog

bool TCommonDialog::RunModal(const std::function<bool()>& show) {
    if (OnShow) OnShow(this);
    Integer result = IDCANCEL;
    try {
        result = Services().ExecuteModal(this, [&] { return show() ? IDOK : IDCANCEL; });
    } catch (...) {
        if (OnClose) OnClose(this);
        throw;
    }
    if (OnClose) OnClose(this);
    return result == IDOK;
}

// --- file dialogs

DWORD OpenOptionFlags(TOpenOptions options) {
    // clang-format off
    static constexpr std::array<DWORD, 20> Flags{
        OFN_READONLY, OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY, OFN_NOCHANGEDIR, OFN_SHOWHELP, OFN_NOVALIDATE,
        OFN_ALLOWMULTISELECT, OFN_EXTENSIONDIFFERENT, OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST, OFN_CREATEPROMPT,
        OFN_SHAREAWARE, OFN_NOREADONLYRETURN, OFN_NOTESTFILECREATE, OFN_NONETWORKBUTTON, OFN_NOLONGNAMES,
        0 /* ofOldStyleDialog: no explorer flag */, OFN_NODEREFERENCELINKS, OFN_ENABLEINCLUDENOTIFY,
        OFN_ENABLESIZING};
    // clang-format on
    DWORD flags = options & OpenOption(ofOldStyleDialog) ? 0 : OFN_EXPLORER;
    for (size_t i = 0; i < Flags.size(); ++i)
        if (options & (TOpenOptions{1} << i)) flags |= Flags[i];
    return flags;
}

std::wstring WinFilter(const String& filter) {
    std::wstring result = ToWin(filter);
    std::replace(result.begin(), result.end(), L'|', L'\0');
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

TOpenDialog::TOpenDialog(TComponent* owner)
    : TCommonDialog(owner),
      FFiles(std::make_unique<TStringList>()),
      FOptions(OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing)) {}

bool TOpenDialog::Execute() {
    std::wstring filter = WinFilter(FFilter), initialDir = ToWin(FInitialDir), title = ToWin(FTitle),
                 defaultExt = ToWin(FDefaultExt);
    std::vector<wchar_t> file(FileBufferLength);
    CopyToBuffer(ToWin(FFileName), file);
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = GetActiveWindow();
    request.lpstrFilter = FFilter.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = DWORD(std::max(FFilterIndex, 0));
    request.lpstrFile = file.data();
    request.nMaxFile = FileBufferLength;
    request.lpstrInitialDir = OrNull(initialDir);
    request.lpstrTitle = OrNull(title);
    request.lpstrDefExt = OrNull(defaultExt);
    request.Flags = OpenOptionFlags(FOptions);
    FRequest = &request;
    bool confirmed = false;
    {
        TScopeExit restore([&] { FRequest = nullptr; });
        confirmed = RunModal([&] { return ShowSystemDialog(request); });
    }
    if (confirmed) ReadResult(request);
    return confirmed;
}

bool TOpenDialog::ShowSystemDialog(OPENFILENAMEW& request) { return GetOpenFileNameW(&request) != FALSE; }

bool TSaveDialog::ShowSystemDialog(OPENFILENAMEW& request) { return GetSaveFileNameW(&request) != FALSE; }

void TOpenDialog::ReadResult(const OPENFILENAMEW& request) {
    // One name: the full path. Several: the folder, then each name, each nul-ended, then an empty one.
    std::vector<std::wstring> parts;
    for (const wchar_t* part = request.lpstrFile; *part; part += wcslen(part) + 1)
        parts.emplace_back(part);
    FFiles->Clear();
    if (parts.size() == 1) {
        FFiles->Add(FromWin(parts[0].c_str(), parts[0].size()));
    } else if (parts.size() > 1) {
        // A drive root comes back as "C:\", any other folder without its delimiter.
        std::wstring folder = parts[0].back() == L'\\' ? parts[0] : parts[0] + L'\\';
        for (size_t i = 1; i < parts.size(); ++i) {
            std::wstring path = folder + parts[i];
            FFiles->Add(FromWin(path.c_str(), path.size()));
        }
    }
    FFileName = FFiles->Count() > 0 ? FFiles->Strings(0) : String();
    FFilterIndex = Integer(request.nFilterIndex);
    FOptions &= ~(OpenOption(ofReadOnly) | OpenOption(ofExtensionDifferent));
    if (request.Flags & OFN_READONLY) FOptions |= OpenOption(ofReadOnly);
    if (request.Flags & OFN_EXTENSIONDIFFERENT) FOptions |= OpenOption(ofExtensionDifferent);
}

void TOpenDialog::Describe(TClassInfoBuilder& builder) {
    builder.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
    builder.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
    builder.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
    builder.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
    builder.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
    builder.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
        .SetOf<TOpenOption>()
        .Default(OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing));
    builder.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
    builder.Property("OnClose", &TOpenDialog::OnClose, &TOpenDialog::OnClose);
    builder.Property("OnShow", &TOpenDialog::OnShow, &TOpenDialog::OnShow);
}

// --- TColorDialog

TColorDialog::TColorDialog(TComponent* owner) : TCommonDialog(owner), FCustomColors(std::make_unique<TStringList>()) {}

bool TColorDialog::Execute() {
    static constexpr std::array<DWORD, 5> Flags{CC_FULLOPEN, CC_PREVENTFULLOPEN, CC_SHOWHELP, CC_SOLIDCOLOR,
                                                CC_ANYCOLOR};
    std::array<COLORREF, 16> custom;
    custom.fill(0xFFFFFF);
    for (size_t i = 0; i < custom.size(); ++i) {
        String value = FCustomColors->Values("Color" + String(1, char('A' + i)));
        if (!value.empty()) custom[i] = COLORREF(std::strtoul(value.c_str(), nullptr, 16));
    }
    CHOOSECOLORW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = GetActiveWindow();
    request.rgbResult = ColorToRGB(FColor);
    request.lpCustColors = custom.data();
    request.Flags = CC_RGBINIT;
    for (size_t i = 0; i < Flags.size(); ++i)
        if (FOptions & (Cardinal{1} << i)) request.Flags |= Flags[i];
    FRequest = &request;
    bool confirmed = false;
    {
        TScopeExit restore([&] { FRequest = nullptr; });
        confirmed = RunModal([&] { return ChooseColorW(&request) != FALSE; });
    }
    if (!confirmed) return false;
    FColor = TColor(request.rgbResult);
    FCustomColors->Clear();
    for (size_t i = 0; i < custom.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof(hex), "%.6X", unsigned(custom[i] & 0xFFFFFF));
        FCustomColors->Add("Color" + String(1, char('A' + i)) + "=" + hex);
    }
    return true;
}

void TColorDialog::Describe(TClassInfoBuilder& builder) {
    builder.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor).Default(clBlack);
    builder.Property("Options", &TColorDialog::Options, &TColorDialog::SetOptions)
        .SetOf<TColorDialogOption>()
        .Default(0);
    builder.Property("OnClose", &TColorDialog::OnClose, &TColorDialog::OnClose);
    builder.Property("OnShow", &TColorDialog::OnShow, &TColorDialog::OnShow);
}

// --- TFontDialog

TFontDialog::TFontDialog(TComponent* owner)
    : TCommonDialog(owner), FFont(new TFont()), FOptions(TFontDialogOptions{1} << fdEffects) {}

TFontDialog::~TFontDialog() { delete FFont; }

void TFontDialog::SetFont(TFont* value) { FFont->Assign(value); }

bool TFontDialog::Execute() {
    static constexpr std::array<DWORD, 16> Flags{CF_ANSIONLY,       CF_TTONLY,     CF_EFFECTS,       CF_FIXEDPITCHONLY,
                                                 CF_FORCEFONTEXIST, CF_NOFACESEL,  CF_NOOEMFONTS,    CF_NOSIMULATIONS,
                                                 CF_NOSIZESEL,      CF_NOSTYLESEL, CF_NOVECTORFONTS, CF_SHOWHELP,
                                                 CF_WYSIWYG,        CF_LIMITSIZE,  CF_SCALABLEONLY,  CF_APPLY};
    static constexpr std::array<DWORD, 3> Devices{CF_SCREENFONTS, CF_PRINTERFONTS, CF_BOTH};
    LOGFONTW font{};
    GetObjectW(FFont->Handle(), sizeof(font), &font);
    CHOOSEFONTW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = GetActiveWindow();
    request.lpLogFont = &font;
    request.rgbColors = ColorToRGB(FFont->Color());
    request.Flags = CF_INITTOLOGFONTSTRUCT | Devices[FDevice];
    for (size_t i = 0; i < Flags.size(); ++i)
        if (FOptions & (Cardinal{1} << i)) request.Flags |= Flags[i];
    request.nSizeMin = FMinFontSize;
    request.nSizeMax = FMaxFontSize;
    FRequest = &request;
    bool confirmed = false;
    {
        TScopeExit restore([&] { FRequest = nullptr; });
        confirmed = RunModal([&] { return ChooseFontW(&request) != FALSE; });
    }
    if (!confirmed) return false;
    FFont->SetHandle(CreateFontIndirectW(&font));
    if (FOptions & (Cardinal{1} << fdEffects)) FFont->SetColor(TColor(request.rgbColors));
    return true;
}

void TFontDialog::Describe(TClassInfoBuilder& builder) {
    builder.Property("Device", &TFontDialog::Device, &TFontDialog::SetDevice).Default(fdScreen);
    builder.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
    builder.Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
    builder.Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize).Default(0);
    builder.Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions)
        .SetOf<TFontDialogOption>()
        .Default(TFontDialogOptions{1} << fdEffects);
    builder.Property("OnClose", &TFontDialog::OnClose, &TFontDialog::OnClose);
    builder.Property("OnShow", &TFontDialog::OnShow, &TFontDialog::OnShow);
}

// --- TPrintDialog

DWORD TPrintDialog::RequestFlags() const {
    static constexpr std::array<DWORD, 6> Flags{PD_PRINTTOFILE, 0, 0, 0, PD_SHOWHELP, PD_DISABLEPRINTTOFILE};
    static constexpr std::array<DWORD, 3> Ranges{PD_ALLPAGES, PD_SELECTION, PD_PAGENUMS};
    DWORD flags = Ranges[FPrintRange];
    for (size_t i = 0; i < Flags.size(); ++i)
        if (FOptions & (Cardinal{1} << i)) flags |= Flags[i];
    if (!(FOptions & (Cardinal{1} << poPageNums))) flags |= PD_NOPAGENUMS;
    if (!(FOptions & (Cardinal{1} << poSelection))) flags |= PD_NOSELECTION;
    if (!(FOptions & (Cardinal{1} << poWarning))) flags |= PD_NOWARNING;
    if (FPrintToFile) flags |= PD_PRINTTOFILE;
    if (FCollate) flags |= PD_COLLATE;
    return flags;
}

bool TPrintDialog::Execute() {
    PRINTDLGW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = GetActiveWindow();
    request.Flags = RequestFlags();
    request.nFromPage = WORD(FFromPage);
    request.nToPage = WORD(FToPage);
    request.nMinPage = WORD(FMinPage);
    request.nMaxPage = WORD(FMaxPage);
    request.nCopies = WORD(std::max(FCopies, 1));
    bool confirmed = RunModal([&] { return PrintDlgW(&request) != FALSE; });
    if (request.hDevMode) GlobalFree(request.hDevMode);
    if (request.hDevNames) GlobalFree(request.hDevNames);
    if (!confirmed || (request.Flags & PD_PRINTSETUP)) return confirmed;
    FFromPage = request.nFromPage;
    FToPage = request.nToPage;
    FCopies = request.nCopies;
    FCollate = (request.Flags & PD_COLLATE) != 0;
    FPrintToFile = (request.Flags & PD_PRINTTOFILE) != 0;
    FPrintRange = request.Flags & PD_SELECTION ? prSelection : request.Flags & PD_PAGENUMS ? prPageNums : prAllPages;
    return true;
}

void TPrintDialog::Describe(TClassInfoBuilder& builder) {
    builder.Property("Collate", &TPrintDialog::Collate, &TPrintDialog::SetCollate).Default(false);
    builder.Property("Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies).Default(0);
    builder.Property("FromPage", &TPrintDialog::FromPage, &TPrintDialog::SetFromPage).Default(0);
    builder.Property("MaxPage", &TPrintDialog::MaxPage, &TPrintDialog::SetMaxPage).Default(0);
    builder.Property("MinPage", &TPrintDialog::MinPage, &TPrintDialog::SetMinPage).Default(0);
    builder.Property("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions)
        .SetOf<TPrintDialogOption>()
        .Default(0);
    builder.Property("PrintRange", &TPrintDialog::PrintRange, &TPrintDialog::SetPrintRange).Default(prAllPages);
    builder.Property("PrintToFile", &TPrintDialog::PrintToFile, &TPrintDialog::SetPrintToFile).Default(false);
    builder.Property("ToPage", &TPrintDialog::ToPage, &TPrintDialog::SetToPage).Default(0);
}

// --- message boxes

void SetApplicationTitle(const String& title) { ApplicationTitleText() = title; }

String ApplicationTitle() {
    if (!ApplicationTitleText().empty()) return ApplicationTitleText();
    return ChangeFileExt(ExtractFileName(Services().ProgramFileName()), "");
}

Integer MessageBox(const String& text, const String& caption, UINT flags) {
    return Services().MessageBox(TMessageBoxRequest{GetActiveWindow(), text, caption, flags});
}

namespace {

// The system box that shows the asked buttons: the smallest standard set holding them all.
UINT MessageBoxButtons(TMsgDlgButtons buttons) {
    auto has = [&](TMsgDlgBtn button) { return (buttons & MsgDlgButton(button)) != 0; };
    if (has(mbAbort) || has(mbIgnore)) return MB_ABORTRETRYIGNORE;
    if (has(mbRetry)) return MB_RETRYCANCEL;
    if (has(mbYes) || has(mbNo) || has(mbYesToAll) || has(mbNoToAll) || has(mbAll))
        return has(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
    return has(mbCancel) ? MB_OKCANCEL : MB_OK;
}

}  // namespace

Integer MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, Integer) {
    static constexpr std::array<UINT, 5> Icons{MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
    static constexpr std::array<const TResourceString*, 4> Captions{&SMsgDlgWarning, &SMsgDlgError, &SMsgDlgInformation,
                                                                    &SMsgDlgConfirm};
    String caption = type == mtCustom ? ApplicationTitle() : LoadResString(*Captions[type]);
    UINT flags = Icons[type] | MessageBoxButtons(buttons);
    if (buttons & MsgDlgButton(mbHelp)) flags |= MB_HELP;
    return MessageBox(text, caption, flags);
}

void ShowMessage(const String& text) { MessageBox(text, ApplicationTitle(), MB_OK); }

// --- the input box

namespace {

constexpr WORD PromptId = 100;
constexpr WORD EditId = 101;

// A dialog template built in memory: words, aligned to double words per item, as DialogBoxIndirect wants.
class TDialogTemplate {
public:
    TDialogTemplate(const std::wstring& font, WORD pointSize, short cx, short cy, WORD items) {
        DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        PutDword(style);
        PutDword(0);
        Put(items);
        Put(0), Put(0), Put(WORD(cx)), Put(WORD(cy));
        Put(0), Put(0), Put(0);  // no menu, default class, no title (set at WM_INITDIALOG)
        Put(pointSize);
        PutText(font);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD windowClass) {
        while (FWords.size() % 2)
            Put(0);
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        Put(WORD(x)), Put(WORD(y)), Put(WORD(cx)), Put(WORD(cy)), Put(id);
        Put(0xFFFF), Put(windowClass);
        Put(0);  // no text here either
        Put(0);  // no creation data
    }
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

private:
    void Put(WORD word) { FWords.push_back(word); }
    void PutDword(DWORD value) { Put(LOWORD(value)), Put(HIWORD(value)); }
    void PutText(const std::wstring& text) {
        for (wchar_t c : text)
            Put(WORD(c));
        Put(0);
    }
    std::vector<WORD> FWords;
};

INT_PTR CALLBACK InputQueryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* query = reinterpret_cast<TInputQueryDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, ToWin(query->Caption).c_str());
        SetDlgItemTextW(dialog, PromptId, ToWin(query->Prompt).c_str());
        SetDlgItemTextW(dialog, EditId, ToWin(query->Value).c_str());
        SetDlgItemTextW(dialog, IDOK, ToWin(LoadResString(SMsgDlgOK)).c_str());
        SetDlgItemTextW(dialog, IDCANCEL, ToWin(LoadResString(SMsgDlgCancel)).c_str());
        SendDlgItemMessageW(dialog, EditId, EM_SETSEL, 0, -1);
        return TRUE;
    }
    if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        auto* query = reinterpret_cast<TInputQueryDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
        HWND edit = GetDlgItem(dialog, EditId);
        std::wstring text(size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
        query->Value = FromWin(text.c_str(), text.size());
    }
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
}

Integer ShowInputQuery(TInputQueryDialog& query) {
    constexpr WORD Static = 0x0082, Edit = 0x0081, Button = 0x0080;
    TDialogTemplate dialog(L"MS Shell Dlg", 8, 180, 63, 4);
    dialog.Item(SS_LEFT | SS_NOPREFIX, 8, 8, 164, 10, PromptId, Static);
    dialog.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 20, 164, 12, EditId, Edit);
    dialog.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 41, 50, 14, IDOK, Button);
    dialog.Item(BS_PUSHBUTTON | WS_TABSTOP, 122, 41, 50, 14, IDCANCEL, Button);
    INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Data(), GetActiveWindow(),
                                             InputQueryProc, reinterpret_cast<LPARAM>(&query));
    // A box that never appeared must not pass for a cancel.
    if (result == -1) throw EOutOfResources("Out of system resources");
    return Integer(result);
}

}  // namespace

bool InputQuery(const String& caption, const String& prompt, String& value) {
    TInputQueryDialog query;
    query.Caption = caption;
    query.Prompt = prompt;
    query.Value = value;
    if (Services().ExecuteModal(&query, [&] { return ShowInputQuery(query); }) != IDOK) return false;
    value = query.Value;
    return true;
}

String InputBox(const String& caption, const String& prompt, const String& defaultValue) {
    String value = defaultValue;
    InputQuery(caption, prompt, value);
    return value;
}
