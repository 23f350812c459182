// Edit.cpp - TCustomEdit over the system EDIT class, and TCustomMemo with its Lines view (TMemoStrings):
// lines are read from the text, and changed through the window's selection when there is one, so the
// caret and the scroll position stay where they are.
#include "platform/ui/Edit.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomEdit)
HX_COMPONENT_IMPL(TEdit)
HX_COMPONENT_IMPL(TCustomMemo)
HX_COMPONENT_IMPL(TMemo)

const TMessageMap& TCustomEdit::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(WM_SETTEXT, TCustomEdit, WMSetText), HX_ON(CN_COMMAND, TCustomEdit, CNCommand),
         HX_ON(CN_CTLCOLOREDIT, TCustomEdit, CNCtlColor), HX_ON(CN_CTLCOLORSTATIC, TCustomEdit, CNCtlColor),
         HX_ON(CM_FONTCHANGED, TCustomEdit, CMFontChanged)}};
    return map;
}

void TCustomEdit::Describe(TClassInfoBuilder& b) {
    b.Property("Text", &TControl::Text, &TControl::SetText);
    b.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
    b.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(0);
    b.Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).Default(0);
    b.Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
    b.Property("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert).Default(0);
    b.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(1);
    b.Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(1);
    b.Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(1);
    b.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
    b.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    FWidth = 121;
    FHeight = 21;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    FControlStyle = Bit(csClickEvents) | Bit(csSetCaption) | Bit(csDoubleClicks) | Bit(csFixedHeight);
}

TCustomEdit::~TCustomEdit() = default;

// --- window

void TCustomEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"EDIT");
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    if (FPasswordChar) params.Style |= ES_PASSWORD;
    if (FReadOnly) params.Style |= ES_READONLY;
    if (FCharCase == ecUpperCase) params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) params.Style |= ES_LOWERCASE;
    if (FOEMConvert) params.Style |= ES_OEMCONVERT;
    if (!FHideSelection) params.Style |= ES_NOHIDESEL;
}

void TCustomEdit::CreateWnd() {
    TWinControl::CreateWnd();
    SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    SendMessageW(FHandle, EM_SETMODIFY, FModified, 0);
    FAccepted = GetTextValue();
    const std::wstring password = ToWin(String(1, FPasswordChar));
    if (FPasswordChar && !password.empty()) SendMessageW(FHandle, EM_SETPASSWORDCHAR, password[0], 0);
    AdjustHeight();
}

void TCustomEdit::DestroyWnd() {
    FModified = Modified();
    TWinControl::DestroyWnd();
}

void TCustomEdit::AdjustHeight() {
    if (!FAutoSize || FBorderStyle != bsSingle || InState(csLoading)) return;
    SetHeight(FontHeight(Font()) + GetSystemMetrics(SM_CYBORDER) * 8);
}

void TCustomEdit::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

// --- properties

void TCustomEdit::SetMaxLength(Integer value) {
    FMaxLength = value;
    if (FHandle) SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    if (FHandle) SendMessageW(FHandle, EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetPasswordChar(char value) {
    if (FPasswordChar == value) return;
    FPasswordChar = value;
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (FCharCase == value) return;
    FCharCase = value;
    RecreateWnd();
}

void TCustomEdit::SetOEMConvert(bool value) {
    if (FOEMConvert == value) return;
    FOEMConvert = value;
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value) {
    if (FHideSelection == value) return;
    FHideSelection = value;
    RecreateWnd();
}

void TCustomEdit::SetAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    if (FHandle) AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    RecreateWnd();
}

bool TCustomEdit::Modified() const { return FHandle ? SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0 : FModified; }

void TCustomEdit::SetModified(bool value) {
    FModified = value;
    if (FHandle) SendMessageW(FHandle, EM_SETMODIFY, value, 0);
}

bool TCustomEdit::CanUndo() { return SendMessageW(Handle(), EM_CANUNDO, 0, 0) != 0; }

// --- selection and commands

void TCustomEdit::GetSel(Integer& start, Integer& finish) {
    DWORD wideStart = 0, wideFinish = 0;
    SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&wideStart), reinterpret_cast<LPARAM>(&wideFinish));
    const String text = Text();
    start = WideToByteOffset(text, static_cast<Integer>(wideStart));
    finish = WideToByteOffset(text, static_cast<Integer>(wideFinish));
}

void TCustomEdit::SetSel(Integer start, Integer finish) {
    const String text = Text();
    SendMessageW(Handle(), EM_SETSEL, ByteToWideOffset(text, start), ByteToWideOffset(text, finish));
}

Integer TCustomEdit::SelStart() {
    Integer start, finish;
    GetSel(start, finish);
    return start;
}

void TCustomEdit::SetSelStart(Integer value) { SetSel(value, value); }

Integer TCustomEdit::SelLength() {
    Integer start, finish;
    GetSel(start, finish);
    return finish - start;
}

void TCustomEdit::SetSelLength(Integer value) {
    const Integer start = SelStart();
    SetSel(start, start + value);
}

String TCustomEdit::SelText() {
    Integer start, finish;
    GetSel(start, finish);
    return Text().substr(static_cast<size_t>(start), static_cast<size_t>(finish - start));
}

void TCustomEdit::SetSelText(const String& value) {
    SendMessageW(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(ToWin(value).c_str()));
}

void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }
void TCustomEdit::Clear() { SetText(""); }
void TCustomEdit::ClearSelection() { SendMessageW(Handle(), WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { SendMessageW(Handle(), WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageW(Handle(), WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { SendMessageW(Handle(), WM_UNDO, 0, 0); }

// --- events

void TCustomEdit::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
    const bool multiLine = FHandle && (GetWindowLongW(FHandle, GWL_STYLE) & ES_MULTILINE);
    if (FAutoSelect && !HasState(csLButtonDown) && !multiLine) SelectAll();
    TWinControl::DoEnter();
}

// The system reports a program's change only for single-line windows with a window; the rest is
// reported here, so every change of the text reaches OnChange once.
void TCustomEdit::WMSetText(TMessage& message) {
    FChangeSeen = false;
    FProgramText = true;
    {
        TScopeExit restore([&] { FProgramText = false; });
        TControl::WMSetText(message);
    }
    FAccepted = Text();
    if (!FChangeSeen && !InState(csLoading)) Change();
}

void TCustomEdit::CNCommand(TMessage& message) {
    if (HIWORD(message.WParam) != EN_CHANGE || FRestoring) return;
    FChangeSeen = true;
    // A change that shortens an overlong text the program wrote is still accepted.
    const size_t size = Text().size();
    if (!FProgramText && FMaxLength > 0 && size > static_cast<size_t>(FMaxLength) && size > FAccepted.size()) {
        RejectOverlongChange();
        return;
    }
    if (!FProgramText) FAccepted = Text();
    Change();
}

void TCustomEdit::RejectOverlongChange() {
    DWORD caret = 0;
    SendMessageW(FHandle, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const auto grown = static_cast<Integer>(ToWin(Text()).size() - ToWin(FAccepted).size());
    FRestoring = true;
    TWinControl::SetTextValue(FAccepted);
    FRestoring = false;
    // The caret goes back to where the rejected input began.
    const Integer start = std::max(static_cast<Integer>(caret) - grown, 0);
    SendMessageW(FHandle, EM_SETSEL, start, start);
    MessageBeep(MB_OK);
}

void TCustomEdit::CNCtlColor(TMessage& message) { FColorBrush.Answer(this, message); }

void TCustomEdit::CMFontChanged(TMessage& message) {
    TWinControl::CMFontChanged(message);
    if (FHandle) AdjustHeight();
}

// --- TMemoStrings: the memo's lines

namespace {

// One line of a text: where it starts, its length, and where the next one starts (after the break).
struct TLineSpan {
    size_t Start, Length, Next;
};

// The lines as TStrings counts them: a break ends a line, and nothing after the last break is no line.
std::vector<TLineSpan> SplitLines(const String& text) {
    std::vector<TLineSpan> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == String::npos) {
            lines.push_back({start, text.size() - start, text.size()});
            break;
        }
        const size_t next = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        lines.push_back({start, end - start, next});
        start = next;
    }
    return lines;
}

class TMemoStrings : public TStrings {
    HX_CLASS(TMemoStrings, TStrings)
public:
    explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}

    Integer Count() const override { return static_cast<Integer>(SplitLines(FMemo->Text()).size()); }
    String Get(Integer index) const override {
        const String text = FMemo->Text();
        const auto lines = SplitLines(text);
        CheckIndex(index, static_cast<Integer>(lines.size()));
        return text.substr(lines[index].Start, lines[index].Length);
    }
    void Put(Integer index, const String& value) override {
        const String text = FMemo->Text();
        const auto lines = SplitLines(text);
        CheckIndex(index, static_cast<Integer>(lines.size()));
        Replace(text, lines[index].Start, lines[index].Start + lines[index].Length, value);
    }
    void Insert(Integer index, const String& value) override {
        const String text = FMemo->Text();
        const auto lines = SplitLines(text);
        CheckIndex(index, static_cast<Integer>(lines.size()) + 1);
        if (index < static_cast<Integer>(lines.size())) {
            Replace(text, lines[index].Start, lines[index].Start, value + "\r\n");
        } else if (text.empty() || text.back() == '\n' || text.back() == '\r') {
            Replace(text, text.size(), text.size(), value + "\r\n");
        } else {
            Replace(text, text.size(), text.size(), "\r\n" + value);
        }
    }
    void Delete(Integer index) override {
        const String text = FMemo->Text();
        const auto lines = SplitLines(text);
        CheckIndex(index, static_cast<Integer>(lines.size()));
        Replace(text, lines[index].Start, lines[index].Next, "");
    }
    void Clear() override { FMemo->Clear(); }
    String Text() const override { return FMemo->Text(); }
    void SetText(const String& text) override { FMemo->SetText(text); }

protected:
    void SetUpdateState(bool updating) override {
        if (!FMemo->HandleAllocated()) return;
        SendMessageW(FMemo->Handle(), WM_SETREDRAW, !updating, 0);
        if (!updating) FMemo->Invalidate();
    }

private:
    // Replaces bytes [start, finish) of text: through the window's selection when it has one.
    void Replace(const String& text, size_t start, size_t finish, const String& value) {
        if (!FMemo->HandleAllocated()) {
            FMemo->SetText(text.substr(0, start) + value + text.substr(finish));
            return;
        }
        const HWND wnd = FMemo->Handle();
        SendMessageW(wnd, EM_SETSEL, ByteToWideOffset(text, static_cast<Integer>(start)),
                     ByteToWideOffset(text, static_cast<Integer>(finish)));
        SendMessageW(wnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(ToWin(value).c_str()));
    }

    TCustomMemo* FMemo;
};

}  // namespace

HX_CLASS_IMPL(TMemoStrings)

// --- TCustomMemo

const TMessageMap& TCustomMemo::StaticMessageMap() {
    static const TMessageMap map{&TCustomEdit::StaticMessageMap(), {HX_ON(WM_GETDLGCODE, TCustomMemo, WMGetDlgCode)}};
    return map;
}

void TCustomMemo::Describe(TClassInfoBuilder& b) {
    b.Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
    b.Property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
    b.Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(1);
    b.Property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(1);
    b.Property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(0);
    b.Property("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(this)) {
    FWidth = 185;
    FHeight = 89;
    FAutoSize = false;
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& params) {
    TCustomEdit::CreateParams(params);
    static constexpr DWORD kAlign[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    static constexpr DWORD kScrollBars[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
    params.Style |= ES_MULTILINE | kAlign[FAlignment] | kScrollBars[FScrollBars];
    if (FWordWrap && !(params.Style & WS_HSCROLL)) params.Style &= ~ES_AUTOHSCROLL;
}

void TCustomMemo::WndProc(TMessage& message) {
    TCustomEdit::WndProc(message);
    if (IsUnusedWheel(message)) DefaultHandler(&message);
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    if (FScrollBars == value) return;
    FScrollBars = value;
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    RecreateWnd();
}

void TCustomMemo::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    RecreateWnd();
}

// The system's multi-line window wants every key; without WantTabs and WantReturns Tab and Enter stay the
// form's (next control, default button). The key asked about comes in WParam.
void TCustomMemo::WMGetDlgCode(TMessage& message) {
    DefaultHandler(&message);
    const auto key = static_cast<Word>(message.WParam);
    if (FWantTabs) {
        message.Result |= DLGC_WANTTAB;
    } else {
        message.Result &= ~DLGC_WANTTAB;
        if (key == VK_TAB) message.Result &= ~DLGC_WANTALLKEYS;
    }
    if (!FWantReturns && (key == VK_RETURN || key == 0)) message.Result &= ~DLGC_WANTALLKEYS;
}
