// Dialogs.cpp - the common dialogs over comdlg32, message boxes over the message-box service, and the
// message dialog and the input box as in-memory dialog templates. The system calls run inside the modal and
// message-box services, which a test replaces.
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/ButtonTexts.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/ModalResult.h"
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

// --- dialogs built in memory

namespace {

constexpr WORD StaticClass = 0x0082, EditClass = 0x0081, ButtonClass = 0x0080;

// A dialog template built in memory: words, aligned to double words per item, as DialogBoxIndirect wants.
// Texts are set at WM_INITDIALOG.
class TDialogTemplate {
public:
    TDialogTemplate(const std::wstring& font, WORD pointSize, short cx, short cy, WORD items) {
        DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        PutDword(style);
        PutDword(0);
        Put(items);
        Put(0), Put(0), Put(WORD(cx)), Put(WORD(cy));
        Put(0), Put(0), Put(0);  // no menu, default class, no title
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

// Runs a template's dialog modally over owner; answers what it ended with.
Integer RunDialog(const TDialogTemplate& dialog, HWND owner, DLGPROC procedure, LPARAM data) {
    INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Data(), owner, procedure, data);
    // A box that never appeared must not pass for a cancel.
    if (result == -1) throw EOutOfResources("Out of system resources");
    return Integer(result);
}

}  // namespace

// --- message boxes and message dialogs

void SetApplicationTitle(const String& title) { ApplicationTitleText() = title; }

String ApplicationTitle() {
    if (!ApplicationTitleText().empty()) return ApplicationTitleText();
    return ChangeFileExt(ExtractFileName(Services().ProgramFileName()), "");
}

Integer MessageBox(const String& text, const String& caption, UINT flags) {
    return Services().MessageBox(TMessageBoxRequest{GetActiveWindow(), text, caption, flags});
}

namespace {

struct TDialogButton {
    const TResourceString* Caption;
    TModalResult Result;
};

// Per TMsgDlgBtn, in the order the buttons stand.
constexpr std::array<TDialogButton, 11> DialogButtons{{{&SYesButton, mrYes},
                                                       {&SNoButton, mrNo},
                                                       {&SOKButton, mrOk},
                                                       {&SCancelButton, mrCancel},
                                                       {&SAbortButton, mrAbort},
                                                       {&SRetryButton, mrRetry},
                                                       {&SIgnoreButton, mrIgnore},
                                                       {&SAllButton, mrAll},
                                                       {&SNoToAllButton, mrNoToAll},
                                                       {&SYesToAllButton, mrYesToAll},
                                                       {&SHelpButton, mrNone}}};

// A button's command is its modal result; Help has none, and the system's IDHELP is mrNoToAll's number.
constexpr WORD HelpCommand = 100;
constexpr WORD IconId = 101, MessageId = 102;

WORD CommandOf(TMsgDlgBtn button) { return button == mbHelp ? HelpCommand : WORD(DialogButtons[button].Result); }

// What one message dialog shows and how its keys answer.
struct TMessageDialog {
    String Text;
    String Caption;
    TMsgDlgType Type = mtCustom;
    std::vector<TMsgDlgBtn> Buttons;
    TMsgDlgBtn DefaultButton = mbOK;
    TModalResult CancelResult = mrNone;  // mrNone: Escape and the close box do nothing
    Integer HelpContext = 0;
};

TMessageDialog MakeMessageDialog(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, Integer helpContext) {
    static constexpr std::array<const TResourceString*, 4> Captions{&SMsgDlgWarning, &SMsgDlgError, &SMsgDlgInformation,
                                                                    &SMsgDlgConfirm};
    // A dialog needs a button that closes it.
    if ((buttons & ~MsgDlgButton(mbHelp)) == 0) buttons |= MsgDlgButton(mbOK);
    TMessageDialog dialog;
    dialog.Text = text;
    dialog.Caption = type == mtCustom ? ApplicationTitle() : LoadResString(*Captions[type]);
    dialog.Type = type;
    dialog.HelpContext = helpContext;
    for (size_t i = 0; i < DialogButtons.size(); ++i)
        if (buttons & MsgDlgButton(TMsgDlgBtn(i))) dialog.Buttons.push_back(TMsgDlgBtn(i));
    auto has = [&](TMsgDlgBtn button) { return (buttons & MsgDlgButton(button)) != 0; };
    dialog.DefaultButton = has(mbOK) ? mbOK : has(mbYes) ? mbYes : has(mbRetry) ? mbRetry : dialog.Buttons.front();
    dialog.CancelResult = has(mbCancel) ? mrCancel : has(mbNo) ? mrNo : has(mbOK) ? mrOk : mrNone;
    return dialog;
}

// The size a text takes in the dialog's font: wrapped within maxWidth, or on one line.
SIZE MeasureDialogText(HWND dialog, const String& text, Integer maxWidth, UINT format) {
    const std::wstring wide = ToWin(text);
    HDC dc = GetDC(dialog);
    TScopeExit release([&] { ReleaseDC(dialog, dc); });
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    TScopeExit restore([&] { SelectObject(dc, old); });
    RECT rect{0, 0, maxWidth, 0};
    DrawTextW(dc, wide.c_str(), int(wide.size()), &rect, DT_CALCRECT | format);
    return SIZE{rect.right, rect.bottom};
}

// The icon and the text side by side, the buttons centred in a row below, the whole centred on the owner's
// monitor. Margins and the smallest button are measured in dialog units of the dialog's font.
void LayOutMessageDialog(HWND dialog, const TMessageDialog& message) {
    RECT units{8, 4, 50, 14};
    MapDialogRect(dialog, &units);
    const Integer margin = units.left, gap = units.top, buttonHeight = units.bottom;
    const Integer icon = message.Type == mtCustom ? 0 : GetSystemMetrics(SM_CXICON);
    const Integer textLeft = icon ? 2 * margin + icon : margin;
    const SIZE text = MeasureDialogText(dialog, message.Text, GetSystemMetrics(SM_CXSCREEN) / 2,
                                        DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    Integer buttonWidth = units.right;
    for (TMsgDlgBtn button : message.Buttons)
        buttonWidth = std::max<Integer>(
            buttonWidth,
            MeasureDialogText(dialog, LoadResString(*DialogButtons[button].Caption), 0, DT_SINGLELINE).cx + 2 * margin);
    const Integer count = Integer(message.Buttons.size());
    const Integer rowWidth = count * buttonWidth + (count - 1) * gap;
    const Integer width = std::max<Integer>(textLeft + text.cx + margin, rowWidth + 2 * margin);
    const Integer buttonTop = 2 * margin + std::max<Integer>(icon, text.cy);
    if (icon) MoveWindow(GetDlgItem(dialog, IconId), margin, margin, icon, icon, FALSE);
    MoveWindow(GetDlgItem(dialog, MessageId), textLeft, margin, text.cx, text.cy, FALSE);
    Integer left = (width - rowWidth) / 2;
    for (TMsgDlgBtn button : message.Buttons) {
        MoveWindow(GetDlgItem(dialog, CommandOf(button)), left, buttonTop, buttonWidth, buttonHeight, FALSE);
        left += buttonWidth + gap;
    }
    RECT frame{0, 0, width, buttonTop + buttonHeight + margin};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongW(dialog, GWL_EXSTYLE)));
    RECT owner{};
    if (HWND ownerWindow = GetWindow(dialog, GW_OWNER)) GetWindowRect(ownerWindow, &owner);
    const RECT area = Services().WorkArea(POINT{(owner.left + owner.right) / 2, (owner.top + owner.bottom) / 2});
    const Integer frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (area.left + area.right - frameWidth) / 2, (area.top + area.bottom - frameHeight) / 2,
                 frameWidth, frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FillMessageDialog(HWND dialog, const TMessageDialog& message) {
    static const std::array<LPCWSTR, 4> Icons{IDI_WARNING, IDI_ERROR, IDI_INFORMATION, IDI_QUESTION};
    SetWindowTextW(dialog, ToWin(message.Caption).c_str());
    SetDlgItemTextW(dialog, MessageId, ToWin(message.Text).c_str());
    if (message.Type != mtCustom)
        SendDlgItemMessageW(dialog, IconId, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, Icons[message.Type])), 0);
    for (TMsgDlgBtn button : message.Buttons)
        SetDlgItemTextW(dialog, CommandOf(button), ToWin(LoadResString(*DialogButtons[button].Caption)).c_str());
    if (message.CancelResult == mrNone)
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    LayOutMessageDialog(dialog, message);
    SendMessageW(dialog, DM_SETDEFID, CommandOf(message.DefaultButton), 0);
    SetFocus(GetDlgItem(dialog, CommandOf(message.DefaultButton)));
}

// Help leaves the dialog open: the owner hears WM_HELP with the help context, as from a system box.
void AskOwnerForHelp(HWND dialog, const TMessageDialog& message) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (!owner) return;
    HELPINFO info{};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = HelpCommand;
    info.hItemHandle = GetDlgItem(dialog, HelpCommand);
    info.dwContextId = DWORD_PTR(message.HelpContext);
    GetCursorPos(&info.MousePos);
    SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Escape and the close box arrive as IDCANCEL and press the cancel button; any other command is a button's.
TModalResult ResultOfCommand(const TMessageDialog& message, WORD command) {
    if (command == IDCANCEL) return message.CancelResult;
    for (TMsgDlgBtn button : message.Buttons)
        if (button != mbHelp && CommandOf(button) == command) return DialogButtons[button].Result;
    return mrNone;
}

INT_PTR CALLBACK MessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        FillMessageDialog(dialog, *reinterpret_cast<const TMessageDialog*>(lParam));
        return FALSE;  // the default button has the focus already
    }
    // The close box answers at once, as the cancel button would.
    const bool closing = message == WM_CLOSE;
    if (!closing && (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)) return FALSE;
    const auto& shown = *reinterpret_cast<const TMessageDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    const WORD command = closing ? WORD(IDCANCEL) : LOWORD(wParam);
    if (command == HelpCommand) {
        AskOwnerForHelp(dialog, shown);
    } else if (const TModalResult result = ResultOfCommand(shown, command); result != mrNone) {
        EndDialog(dialog, result);
    }
    return TRUE;
}

Integer ShowMessageDialog(HWND owner, const TMessageDialog& message) {
    const bool hasIcon = message.Type != mtCustom;
    TDialogTemplate dialog(L"MS Shell Dlg", 8, 100, 50, WORD(message.Buttons.size() + (hasIcon ? 2 : 1)));
    if (hasIcon) dialog.Item(SS_ICON, 0, 0, 0, 0, IconId, StaticClass);
    dialog.Item(SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, MessageId, StaticClass);
    for (TMsgDlgBtn button : message.Buttons)
        dialog.Item((button == message.DefaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0, 0, 0, 0,
                    CommandOf(button), ButtonClass);
    return RunDialog(dialog, owner, MessageDialogProc, reinterpret_cast<LPARAM>(&message));
}

// The standard set nearest to the asked buttons, for whoever reads the request's flags.
UINT MessageBoxButtons(TMsgDlgButtons buttons) {
    auto has = [&](TMsgDlgBtn button) { return (buttons & MsgDlgButton(button)) != 0; };
    if (has(mbAbort) || has(mbIgnore)) return MB_ABORTRETRYIGNORE;
    if (has(mbRetry)) return MB_RETRYCANCEL;
    if (has(mbYes) || has(mbNo) || has(mbYesToAll) || has(mbNoToAll) || has(mbAll))
        return has(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
    return has(mbCancel) ? MB_OKCANCEL : MB_OK;
}

}  // namespace

Integer MessageDlg(const String& text, TMsgDlgType type, TMsgDlgButtons buttons, Integer helpContext) {
    static constexpr std::array<UINT, 5> Icons{MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
    const TMessageDialog dialog = MakeMessageDialog(text, type, buttons, helpContext);
    TMsgDlgButtons shown = 0;
    for (TMsgDlgBtn button : dialog.Buttons)
        shown |= MsgDlgButton(button);
    UINT flags = Icons[type] | MessageBoxButtons(shown);
    if (shown & MsgDlgButton(mbHelp)) flags |= MB_HELP;
    HWND owner = GetActiveWindow();
    TMessageBoxRequest request{owner, text, dialog.Caption, flags, shown};
    request.ShowDialog = [&dialog, owner] { return ShowMessageDialog(owner, dialog); };
    return Services().MessageBox(request);
}

void ShowMessage(const String& text) { MessageBox(text, ApplicationTitle(), MB_OK); }

// --- the input box

namespace {

constexpr WORD PromptId = 100;
constexpr WORD EditId = 101;

INT_PTR CALLBACK InputQueryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* query = reinterpret_cast<TInputQueryDialog*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, ToWin(query->Caption).c_str());
        SetDlgItemTextW(dialog, PromptId, ToWin(query->Prompt).c_str());
        SetDlgItemTextW(dialog, EditId, ToWin(query->Value).c_str());
        SetDlgItemTextW(dialog, IDOK, ToWin(LoadResString(SOKButton)).c_str());
        SetDlgItemTextW(dialog, IDCANCEL, ToWin(LoadResString(SCancelButton)).c_str());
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
    TDialogTemplate dialog(L"MS Shell Dlg", 8, 180, 63, 4);
    dialog.Item(SS_LEFT | SS_NOPREFIX, 8, 8, 164, 10, PromptId, StaticClass);
    dialog.Item(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 20, 164, 12, EditId, EditClass);
    dialog.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 68, 41, 50, 14, IDOK, ButtonClass);
    dialog.Item(BS_PUSHBUTTON | WS_TABSTOP, 122, 41, 50, 14, IDCANCEL, ButtonClass);
    return RunDialog(dialog, GetActiveWindow(), InputQueryProc, reinterpret_cast<LPARAM>(&query));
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
