// LsgUniControls.cpp - the interceptor and the wide controls. The interceptor is found from the window
// through a window property named after a per-process atom; it lives from the window's creation to its
// WM_DESTROY, and a new one is made for every new window.
#include "celltext/editors/LsgUniControls.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/ui/Forms.h"

HX_COMPONENT_IMPL(TWideCaptionHolder)
HX_COMPONENT_IMPL(TCustomUNIEdit)
HX_COMPONENT_IMPL(TLsgUniEdit)
HX_COMPONENT_IMPL(TLsgUniCustomMemo)
HX_COMPONENT_IMPL(TLsgUniMemo)
HX_COMPONENT_IMPL(TLsgUniEditBtn)
HX_CLASS_IMPL(TComboBoxStrings)
HX_COMPONENT_IMPL(TCustomUNIComboBox)
HX_COMPONENT_IMPL(TLSGUniCustomCombo)
HX_COMPONENT_IMPL(TLSGUniComboBox)

namespace {

constexpr BYTE kOemCharset = 255;

struct TWinControlTrap {
    TWinControl* Control;
    HWND Handle;
    WNDPROC PreviousWndProc;  // the class library's procedure
    WNDPROC ClassWndProc;     // the system class's own procedure
    WideChar KeptChar = 0;    // a character above U+00FF passing through as 255
};

ATOM gTrapAtom = 0;

const wchar_t* TrapProperty() { return reinterpret_cast<const wchar_t*>(static_cast<ULONG_PTR>(gTrapAtom)); }

TWinControlTrap* FindTrap(HWND wnd) {
    return gTrapAtom && wnd ? static_cast<TWinControlTrap*>(GetPropW(wnd, TrapProperty())) : nullptr;
}

TWinControlTrap* FindTrap(TWinControl* control) {
    return control->HandleAllocated() ? FindTrap(control->Handle()) : nullptr;
}

const wchar_t* WinText(const WideString& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

// The text of a window as the system class keeps it.
WideString WindowText(HWND wnd) {
    const int length = GetWindowTextLengthW(wnd);
    std::wstring text(size_t(length) + 1, L'\0');
    const int copied = GetWindowTextW(wnd, text.data(), length + 1);
    return WideString(text.begin(), text.begin() + copied);
}

void ReleaseTrap(TWinControlTrap* trap) {
    RemovePropW(trap->Handle, TrapProperty());
    SetWindowLongPtrW(trap->Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(trap->PreviousWndProc));
    delete trap;
}

LRESULT CALLBACK TrapWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControlTrap* trap = FindTrap(wnd);
    if (!trap) return DefWindowProcW(wnd, msg, wParam, lParam);
    switch (msg) {
        case WM_DESTROY: {
            if (!trap->Control->InState(csDestroying)) FindCaptionHolder(trap->Control, u"")->Caption = WindowText(wnd);
            const WNDPROC previous = trap->PreviousWndProc;
            ReleaseTrap(trap);
            return CallWindowProcW(previous, wnd, msg, wParam, lParam);
        }
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            // Straight to the system class: the class library would pass the text through code page 936.
            return CallWindowProcW(trap->ClassWndProc, wnd, msg, wParam, lParam);
        case WM_CHAR: {
            trap->KeptChar = wParam > 0xFF ? WideChar(wParam) : 0;
            TMessage message = MakeMessage(WM_CHAR, wParam > 0xFF ? 0xFF : wParam, lParam);
            trap->Control->MainWndProc(message);
            return message.Result;
        }
        default:
            break;
    }
    TMessage message = MakeMessage(msg, wParam, lParam);
    if (HandleImeResult(wnd, message)) return 0;
    return CallWindowProcW(trap->PreviousWndProc, wnd, msg, wParam, lParam);
}

}  // namespace

// --- unit

void StartLsgUniUnit() {
    if (gTrapAtom) return;
    const String name = Format("WinControlTrap.UnicodeClass.%d", {Integer(GetCurrentProcessId())});
    gTrapAtom = GlobalAddAtomW(WinText(AnsiToWide(name)));
}

void FinishLsgUniUnit() {
    if (gTrapAtom) GlobalDeleteAtom(gTrapAtom);
    gTrapAtom = 0;
}

// --- wide text

TWideCaptionHolder* FindCaptionHolder(TWinControl* control, const WideString& text) {
    for (Integer i = 0; i < control->ComponentCount(); ++i)
        if (auto* holder = dynamic_cast<TWideCaptionHolder*>(control->Components(i))) return holder;
    auto* holder = new TWideCaptionHolder(control);
    holder->Caption = text;
    return holder;
}

WideString GetWideText(TWinControl* control) {
    if (control->HandleAllocated()) return WindowText(control->Handle());
    return FindCaptionHolder(control, AnsiToWide(control->Text()))->Caption;
}

void SetWideText(TWinControl* control, const WideString& text) {
    if (control->HandleAllocated()) {
        if (WindowText(control->Handle()) == text) return;
        SetWindowTextW(control->Handle(), WinText(text));
        control->Perform(CM_TEXTCHANGED);
        return;
    }
    control->SetText(WideToAnsi(text));
    FindCaptionHolder(control, text)->Caption = text;
}

void InstallTrap(TWinControl* control, const wchar_t* className) {
    HWND wnd = control->Handle();
    if (!IsWindowUnicode(wnd) || FindTrap(wnd)) return;
    WNDCLASSW systemClass{};
    GetClassInfoW(nullptr, className, &systemClass);
    auto* trap =
        new TWinControlTrap{control, wnd, nullptr, systemClass.lpfnWndProc ? systemClass.lpfnWndProc : DefWindowProcW};
    SetPropW(wnd, TrapProperty(), trap);
    trap->PreviousWndProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrapWindowProc)));
}

void RemoveTrap(TWinControl* control) {
    if (TWinControlTrap* trap = FindTrap(control)) ReleaseTrap(trap);
}

void CreateWideWindow(TWinControl* control, const wchar_t* className) {
    InstallTrap(control, className);
    SetWideText(control, FindCaptionHolder(control, AnsiToWide(control->Text()))->Caption);
}

WideChar RestoreWideChar(TWinControl* control, const TMessage& message) {
    TWinControlTrap* trap = FindTrap(control);
    const WideChar kept = trap ? std::exchange(trap->KeptChar, WideChar(0)) : WideChar(0);
    return kept && message.WParam == 0xFF ? kept : WideChar(message.WParam);
}

bool HandleImeResult(HWND wnd, const TMessage& message) {
    if (message.Msg != WM_IME_COMPOSITION || !(message.LParam & GCS_RESULTSTR)) return false;
    HIMC context = ImmGetContext(wnd);
    if (!context) return false;
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    std::wstring text(size_t(bytes > 0 ? bytes : 0) / sizeof(wchar_t), L'\0');
    if (!text.empty()) ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), DWORD(bytes));
    ImmReleaseContext(wnd, context);
    for (wchar_t c : text)
        SendMessageW(wnd, WM_CHAR, c, 1);
    return true;
}

namespace {

// A trapped window's WM_CHAR at the end of the control's handling: the system class gets the real character.
bool DeliverWideChar(TWinControl* control, WNDPROC classProc, TMessage& message) {
    if (message.Msg != WM_CHAR || !FindTrap(control)) return false;
    const WideChar c = RestoreWideChar(control, message);
    message.Result = CallWindowProcW(classProc, control->Handle(), WM_CHAR, c, message.LParam);
    return true;
}

WNDPROC SystemClassProc(const wchar_t* className) {
    WNDCLASSW systemClass{};
    GetClassInfoW(nullptr, className, &systemClass);
    return systemClass.lpfnWndProc;
}

}  // namespace

// --- TCustomUNIEdit

TCustomUNIEdit::TCustomUNIEdit(TComponent* owner) : TCustomEdit(owner) { Font()->SetCharset(kOemCharset); }

void TCustomUNIEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    CreateWideWindow(this, L"EDIT");
}

void TCustomUNIEdit::DefaultHandler(void* message) {
    static const WNDPROC editProc = SystemClassProc(L"EDIT");
    if (!DeliverWideChar(this, editProc, *static_cast<TMessage*>(message))) TCustomEdit::DefaultHandler(message);
}

void TLsgUniEdit::Describe(TClassInfoBuilder& b) {
    b.Property("Text", &TCustomUNIEdit::Text, &TCustomUNIEdit::SetText);
}

// --- memo

const TMessageMap& TLsgUniCustomMemo::StaticMessageMap() {
    static const TMessageMap map{&TCustomUNIEdit::StaticMessageMap(),
                                 {HX_ON(WM_GETDLGCODE, TLsgUniCustomMemo, WMGetDlgCode)}};
    return map;
}

void TLsgUniCustomMemo::Describe(TClassInfoBuilder& b) {
    b.Property("ScrollBars", &TLsgUniCustomMemo::ScrollBars, &TLsgUniCustomMemo::SetScrollBars).Default(ssNone);
    b.Property("WordWrap", &TLsgUniCustomMemo::WordWrap, &TLsgUniCustomMemo::SetWordWrap).Default(1);
}

void TLsgUniCustomMemo::SetScrollBars(TScrollStyle value) {
    if (FScrollBars == value) return;
    FScrollBars = value;
    RecreateWnd();
}

void TLsgUniCustomMemo::SetWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    RecreateWnd();
}

void TLsgUniCustomMemo::CreateParams(TCreateParams& params) {
    TCustomUNIEdit::CreateParams(params);
    static constexpr DWORD kScrollBars[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
    params.Style |= ES_MULTILINE | kScrollBars[FScrollBars];
    if (FWordWrap) params.Style &= ~DWORD(ES_AUTOHSCROLL);
}

void TLsgUniCustomMemo::WMGetDlgCode(TMessage& message) {
    DefaultHandler(&message);
    message.Result &= ~LRESULT(DLGC_WANTTAB | DLGC_WANTALLKEYS);
}

TLsgUniMemo::TLsgUniMemo(TComponent* owner) : TLsgUniCustomMemo(owner) {
    SetBounds(Left(), Top(), 200, 100);
    SetAutoSize(false);
}

// --- TLsgUniEditBtn

void TLsgUniEditBtn::Describe(TClassInfoBuilder& b) {
    b.Property("Text", &TCustomUNIEdit::Text, &TCustomUNIEdit::SetText);
    DescribeButton<TLsgUniEditBtn>(b);
}

// --- TComboBoxStrings

TComboBoxStrings::TComboBoxStrings(TCustomUNIComboBox* comboBox) : FComboBox(comboBox) {
    SetLanguage(GetUserDefaultLCID());
}

bool TComboBoxStrings::InWindow() const { return FComboBox->HandleAllocated() && IsWindowUnicode(FComboBox->Handle()); }

TStrings* TComboBoxStrings::AnsiItems() const { return FComboBox->AnsiItems(); }

Integer TComboBoxStrings::Checked(LRESULT index) const {
    if (index < 0) throw EOutOfResources("Unable to insert a line");
    return Integer(index);
}

WideString TComboBoxStrings::Get(Integer index) const {
    if (!InWindow()) return AnsiToWide(AnsiItems()->Get(index));
    HWND wnd = FComboBox->Handle();
    const LRESULT length = SendMessageW(wnd, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length == CB_ERR) return WideString();
    std::wstring text(size_t(length) + 1, L'\0');
    if (SendMessageW(wnd, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data())) == CB_ERR)
        return WideString();
    return WideString(text.begin(), text.begin() + long(wcslen(text.c_str())));
}

Integer TComboBoxStrings::GetCount() const { return AnsiItems()->Count(); }
TObject* TComboBoxStrings::GetObject(Integer index) const { return AnsiItems()->GetObject(index); }
void TComboBoxStrings::PutObject(Integer index, TObject* object) { AnsiItems()->PutObject(index, object); }
void TComboBoxStrings::Delete(Integer index) { AnsiItems()->Delete(index); }

Integer TComboBoxStrings::Add(const WideString& text) {
    if (!InWindow()) return AnsiItems()->Add(WideToAnsi(text));
    return Checked(SendMessageW(FComboBox->Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WinText(text))));
}

void TComboBoxStrings::Insert(Integer index, const WideString& text) {
    if (!InWindow()) {
        AnsiItems()->Insert(index, WideToAnsi(text));
        return;
    }
    Checked(SendMessageW(FComboBox->Handle(), CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(WinText(text))));
}

void TComboBoxStrings::Clear() {
    const WideString text = FComboBox->Text();
    if (FComboBox->HandleAllocated())
        SendMessageW(FComboBox->Handle(), CB_RESETCONTENT, 0, 0);
    else
        AnsiItems()->Clear();
    FComboBox->SetText(text);
    FComboBox->Update();
}

void TComboBoxStrings::SetUpdateState(bool updating) {
    if (updating)
        AnsiItems()->BeginUpdate();
    else
        AnsiItems()->EndUpdate();
}

Integer TComboBoxStrings::IndexOf(const WideString& text) const {
    if (!InWindow()) return AnsiItems()->IndexOf(WideToAnsi(text));
    return Integer(
        SendMessageW(FComboBox->Handle(), CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(WinText(text))));
}

// --- TCustomUNIComboBox

const TMessageMap& TCustomUNIComboBox::StaticMessageMap() {
    static const TMessageMap map{&TCustomComboBox::StaticMessageMap(),
                                 {HX_ON(CN_COMMAND, TCustomUNIComboBox, CNCommand)}};
    return map;
}

TCustomUNIComboBox::TCustomUNIComboBox(TComponent* owner)
    : TCustomComboBox(owner), FItems(std::make_unique<TComboBoxStrings>(this)) {
    Font()->SetCharset(kOemCharset);
}

TCustomUNIComboBox::~TCustomUNIComboBox() = default;

void TCustomUNIComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    CreateWideWindow(this, L"COMBOBOX");
}

void TCustomUNIComboBox::DefaultHandler(void* message) {
    static const WNDPROC comboProc = SystemClassProc(L"COMBOBOX");
    if (!DeliverWideChar(this, comboProc, *static_cast<TMessage*>(message))) TCustomComboBox::DefaultHandler(message);
}

void TCustomUNIComboBox::EditWndProc(TMessage& message) {
    if (message.Msg != WM_CHAR) {
        if (!HandleImeResult(EditHandle(), message)) TCustomComboBox::EditWndProc(message);
        return;
    }
    const WideChar original = WideChar(message.WParam);
    TMessage m = MakeMessage(WM_CHAR, original > 0xFF ? 0xFF : original, message.LParam);
    CharHook(m);
    if (DoKeyPress(m)) return;
    WideChar c = MsgCharCode(m) == 0xFF && original > 0xFF ? original : WideChar(MsgCharCode(m));
    if ((c == VK_RETURN || c == VK_ESCAPE) && DroppedDown()) {
        SetDroppedDown(false);
        return;
    }
    message.WParam = c;
    DefaultEditProc(message);
}

void TCustomUNIComboBox::CNCommand(TMessage& message) {
    if (HIWORD(message.WParam) != CBN_SELCHANGE) {
        TCustomComboBox::CNCommand(message);
        return;
    }
    const Integer index = ItemIndex();
    if (index >= 0) SetText(FItems->Get(index));
    Click();
    Change();
}

// --- flat wide combo

void TLSGUniComboBox::Describe(TClassInfoBuilder& b) {
    b.Property("Text", &TCustomUNIComboBox::Text, &TCustomUNIComboBox::SetText);
    b.Property("Items", &TCustomUNIComboBox::Items, &TCustomUNIComboBox::SetItems);
    DescribeLook<TLSGUniComboBox>(b);
}
