// RichEdit.cpp - TRichEdit and its character formats over the rich-edit library's window class. Text
// crosses as a stream (EM_STREAMIN/EM_STREAMOUT): rich text as the library writes it, plain text in code
// page 936 whatever the system's own code page.
#include "platform/ui/RichEdit.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/rtl/CodePage.h"
#include "platform/ui/RtfText.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TTextAttributes)
HX_COMPONENT_IMPL(TRichEdit)

namespace {

// The memo's lines, loading and saving through the rich edit's streams.
class TRichEditStrings : public TStrings {
    HX_CLASS(TRichEditStrings, TStrings)
public:
    TRichEditStrings(TRichEdit* richEdit, TStrings* memoLines) : FRichEdit(richEdit), FMemoLines(memoLines) {}

    Integer Count() const override { return FMemoLines->Count(); }
    String Get(Integer index) const override { return FMemoLines->Get(index); }
    void Put(Integer index, const String& text) override { FMemoLines->Put(index, text); }
    void Insert(Integer index, const String& text) override { FMemoLines->Insert(index, text); }
    void Delete(Integer index) override { FMemoLines->Delete(index); }
    void Clear() override { FMemoLines->Clear(); }
    String Text() const override { return FMemoLines->Text(); }
    void SetText(const String& text) override { FMemoLines->SetText(text); }
    void LoadFromStream(TStream* stream) override { FRichEdit->LoadFromStream(stream, FRichEdit->PlainText()); }
    void SaveToStream(TStream* stream) const override { FRichEdit->SaveToStream(stream, FRichEdit->PlainText()); }

protected:
    void SetUpdateState(bool updating) override {
        if (updating)
            FMemoLines->BeginUpdate();
        else
            FMemoLines->EndUpdate();
    }

private:
    TRichEdit* FRichEdit;  // owns this object
    TStrings* FMemoLines;  // the memo's view of the window; owned by the memo
};

HX_CLASS_IMPL(TRichEditStrings)

// The stream a transfer reads or writes, and what went wrong inside the library's callback: a failure
// must not unwind through the library's frames, so it is carried out and raised afterwards.
struct TTransfer {
    TStream* Stream;
    std::exception_ptr Failure;
};

DWORD CALLBACK ReadForWindow(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* transfer = reinterpret_cast<TTransfer*>(cookie);
    try {
        *done = transfer->Stream->Read(buffer, count);
        return 0;
    } catch (...) {
        transfer->Failure = std::current_exception();
        *done = 0;
        return 1;
    }
}

// What is left of the stream, read as the library would read it: until a read gives nothing.
String ReadToEnd(TStream* stream) {
    String text;
    char buffer[4096];
    for (Integer got; (got = stream->Read(buffer, Integer(sizeof buffer))) > 0;)
        text.append(buffer, size_t(got));
    return text;
}

DWORD CALLBACK WriteFromWindow(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* transfer = reinterpret_cast<TTransfer*>(cookie);
    try {
        transfer->Stream->WriteBuffer(buffer, count);
        *done = count;
        return 0;
    } catch (...) {
        transfer->Failure = std::current_exception();
        *done = 0;
        return 1;
    }
}

WPARAM StreamFormat(bool plainText) { return plainText ? SF_TEXT | SF_USECODEPAGE | (936u << 16) : SF_RTF; }

constexpr DWORD kStyleMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
constexpr std::pair<TFontStyle, DWORD> kEffects[] = {{fsBold, CFE_BOLD},
                                                     {fsItalic, CFE_ITALIC},
                                                     {fsUnderline, CFE_UNDERLINE},
                                                     {fsStrikeOut, CFE_STRIKEOUT}};

// The bytes of one of the library's positions at byte i of text: a line break, a double-byte character or a
// byte.
size_t PositionBytes(const String& text, size_t i) {
    if (text.compare(i, 2, "\r\n") == 0) return 2;
    if (i + 1 < text.size() && IsLeadByte(static_cast<Byte>(text[i]))) return 2;
    return 1;
}

Integer PositionToByteOffset(const String& text, LONG position) {
    if (position < 0) return -1;
    size_t i = 0;
    for (LONG p = 0; p < position && i < text.size(); ++p)
        i += PositionBytes(text, i);
    return static_cast<Integer>(i);
}

LONG ByteOffsetToPosition(const String& text, Integer offset) {
    if (offset < 0) return -1;
    LONG position = 0;
    for (size_t i = 0; i < size_t(offset) && i < text.size(); i += PositionBytes(text, i))
        ++position;
    return position;
}

CHARFORMAT2W EmptyFormat(DWORD mask) {
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = mask;
    return format;
}

}  // namespace

// --- TTextAttributes

TTextAttributes::TTextAttributes(TRichEdit* richEdit, TAttributeType type) : FRichEdit(richEdit), FType(type) {}

CHARFORMAT2W TTextAttributes::Get() const {
    CHARFORMAT2W format = EmptyFormat(0);
    const WPARAM which = FType == atSelected ? SCF_SELECTION : SCF_DEFAULT;
    SendMessageW(FRichEdit->Handle(), EM_GETCHARFORMAT, which, reinterpret_cast<LPARAM>(&format));
    return format;
}

void TTextAttributes::Set(CHARFORMAT2W format) {
    if (!FRichEdit->HandleAllocated()) return;
    const WPARAM which = FType == atSelected ? SCF_SELECTION : SCF_DEFAULT;
    SendMessageW(FRichEdit->Handle(), EM_SETCHARFORMAT, which, reinterpret_cast<LPARAM>(&format));
}

String TTextAttributes::Name() const {
    if (!FRichEdit->HandleAllocated()) return FRichEdit->Font()->Name();
    return FromWin(Get().szFaceName);
}

void TTextAttributes::SetName(const String& value) {
    if (!FRichEdit->HandleAllocated() && FType == atDefaultText) FRichEdit->Font()->SetName(value);
    CHARFORMAT2W format = EmptyFormat(CFM_FACE);
    const std::wstring name = ToWin(value).substr(0, LF_FACESIZE - 1);
    name.copy(format.szFaceName, name.size());
    Set(format);
}

Integer TTextAttributes::Size() const {
    if (!FRichEdit->HandleAllocated()) return FRichEdit->Font()->Size();
    return Get().yHeight / 20;  // twips
}

void TTextAttributes::SetSize(Integer value) {
    if (!FRichEdit->HandleAllocated() && FType == atDefaultText) FRichEdit->Font()->SetSize(value);
    CHARFORMAT2W format = EmptyFormat(CFM_SIZE);
    format.yHeight = value * 20;
    Set(format);
}

TFontStyles TTextAttributes::Style() const {
    if (!FRichEdit->HandleAllocated()) return FRichEdit->Font()->Style();
    const DWORD effects = Get().dwEffects;
    TFontStyles style = 0;
    for (const auto& [fontStyle, effect] : kEffects)
        if (effects & effect) style |= FontStyle(fontStyle);
    return style;
}

void TTextAttributes::SetStyle(TFontStyles value) {
    if (!FRichEdit->HandleAllocated() && FType == atDefaultText) FRichEdit->Font()->SetStyle(value);
    CHARFORMAT2W format = EmptyFormat(kStyleMask);
    for (const auto& [fontStyle, effect] : kEffects)
        if (value & FontStyle(fontStyle)) format.dwEffects |= effect;
    Set(format);
}

// The window's own text colour stands for clWindowText, so it follows the system's colours.
TColor TTextAttributes::Color() const {
    if (!FRichEdit->HandleAllocated()) return FRichEdit->Font()->Color();
    const CHARFORMAT2W format = Get();
    return format.dwEffects & CFE_AUTOCOLOR ? clWindowText : TColor(format.crTextColor);
}

void TTextAttributes::SetColor(TColor value) {
    if (!FRichEdit->HandleAllocated() && FType == atDefaultText) FRichEdit->Font()->SetColor(value);
    CHARFORMAT2W format = EmptyFormat(CFM_COLOR);
    if (value == clWindowText)
        format.dwEffects = CFE_AUTOCOLOR;
    else
        format.crTextColor = static_cast<COLORREF>(ColorToRGB(value));
    Set(format);
}

void TTextAttributes::Assign(TPersistent* source) {
    if (auto* font = dynamic_cast<TFont*>(source)) {
        SetName(font->Name());
        SetSize(font->Size());
        SetStyle(font->Style());
        SetColor(font->Color());
        return;
    }
    if (auto* attributes = dynamic_cast<TTextAttributes*>(source)) {
        SetName(attributes->Name());
        SetSize(attributes->Size());
        SetStyle(attributes->Style());
        SetColor(attributes->Color());
        return;
    }
    TPersistent::Assign(source);
}

// --- TRichEdit

const TMessageMap& TRichEdit::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomMemo::StaticMessageMap(),
        {HX_ON(CN_NOTIFY, TRichEdit, CNNotify), HX_ON(CM_COLORCHANGED, TRichEdit, CMColorChanged)}};
    return map;
}

void TRichEdit::Describe(TClassInfoBuilder& b) {
    b.Property("Lines", &TRichEdit::Lines, &TRichEdit::SetLines);
    b.Property("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText).Default(0);
    b.Property("OnResizeRequest", &TRichEdit::OnResizeRequest, &TRichEdit::OnResizeRequest);
    b.Property("OnSelectionChange", &TRichEdit::OnSelectionChange, &TRichEdit::OnSelectionChange);
}

TRichEdit::TRichEdit(TComponent* owner)
    : TCustomMemo(owner),
      FLines(std::make_unique<TRichEditStrings>(this, TCustomMemo::Lines())),
      FSelAttributes(std::make_unique<TTextAttributes>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes>(this, atDefaultText)) {}

TRichEdit::~TRichEdit() = default;

void TRichEdit::CreateParams(TCreateParams& params) {
    TCustomMemo::CreateParams(params);
    NeedRichEditLibrary();
    CreateSubClass(params, kRichEditClass);
}

void TRichEdit::CreateWnd() {
    TCustomMemo::CreateWnd();
    Perform(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_REQUESTRESIZE);
    // The edit limit of the base is the plain edit's; the rich edit takes its own.
    Perform(EM_EXLIMITTEXT, 0, FMaxLength > 0 ? FMaxLength : 0x7FFFFFF0);
    Perform(EM_SETBKGNDCOLOR, 0, static_cast<intptr_t>(ColorToRGB(Color())));
    Perform(EM_SETTARGETDEVICE, 0, WordWrap() ? 0 : 1);
}

// After the window has its font: setting the font formats the whole text anew.
void TRichEdit::CreateHandle() {
    TCustomMemo::CreateHandle();
    if (!FHasSavedText) return;
    FHasSavedText = false;
    TStringStream saved(FSavedText);
    FSavedText.clear();
    LoadFromStream(&saved, false);
}

// A window made again gets the formatted text back, not only the plain text the base keeps.
void TRichEdit::DestroyWnd() {
    if (!InState(csDestroying)) {
        TStringStream saved;
        SaveToStream(&saved, false);
        FSavedText = saved.DataString();
        FHasSavedText = true;
    }
    TCustomMemo::DestroyWnd();
}

void TRichEdit::GetSel(Integer& start, Integer& finish) {
    CHARRANGE range{};
    Perform(EM_EXGETSEL, 0, reinterpret_cast<intptr_t>(&range));
    const String text = Text();
    start = PositionToByteOffset(text, range.cpMin);
    finish = PositionToByteOffset(text, range.cpMax);
}

void TRichEdit::SetSel(Integer start, Integer finish) {
    const String text = Text();
    CHARRANGE range{ByteOffsetToPosition(text, start), ByteOffsetToPosition(text, finish)};
    Perform(EM_EXSETSEL, 0, reinterpret_cast<intptr_t>(&range));
}

Integer RichTextDepth(const String& rtf) {
    Integer depth = 0, deepest = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i;  // an escaped brace or backslash, or the first letter of a word
        else if (rtf[i] == '{')
            deepest = std::max(deepest, ++depth);
        else if (rtf[i] == '}')
            --depth;
    }
    return deepest;
}

namespace {

// The characters the library crashes on under Wine, drawing them or laying them out in its window: some combining
// marks of Hebrew, Arabic and Lao, in DejaVu Sans (named, or picked for a font of the Hebrew or Arabic set). Found by
// drawing every character from U+0300 to U+2FFF and U+FB00 to U+FEFF through the text services and in a rich edit's
// window, alone and after a Latin, Hebrew or Arabic letter, in several faces and character sets. The other faces
// tried did not crash, but the face the library picks depends on the fonts installed: any font counts.
constexpr std::pair<char16_t, char16_t> kCrashingCharacters[] = {
    {0x05B0, 0x05B9}, {0x05BB, 0x05BB}, {0x05BD, 0x05BD}, {0x05BF, 0x05BF}, {0x05C7, 0x05C7},
    {0x0615, 0x0615}, {0x064B, 0x0655}, {0x0657, 0x0657}, {0x065A, 0x065A}, {0x0670, 0x0670},
    {0x0EB8, 0x0EB9}, {0x0EC8, 0x0ECD}, {0xFB1E, 0xFB1E}};

// Bytes of a code page as the library reads them: what is not valid in the page becomes a replacement character.
std::optional<WideString> DecodeAsTheLibrary(const String& bytes, Integer codePage) {
    const UINT page = codePage == 0 ? CP_ACP : UINT(codePage);
    const int length = MultiByteToWideChar(page, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    WideString text(size_t(length), u'\0');
    MultiByteToWideChar(page, 0, bytes.data(), int(bytes.size()), reinterpret_cast<LPWSTR>(text.data()), length);
    return text;
}

bool IsRichText(std::string_view text) { return text.rfind("{\\rtf", 0) == 0 || text.rfind("{urtf", 0) == 0; }

bool AnyCrashes(std::u16string_view text) { return std::any_of(text.begin(), text.end(), CharacterCrashesLibrary); }

// Bytes the library reads as rich text when they are some, else as text in the code page.
bool BytesCrashLibrary(const String& bytes, Integer codePage) {
    if (IsRichText(bytes)) return RichTextCrashesLibrary(bytes);
    const std::optional<WideString> text = DecodeAsTheLibrary(bytes, codePage);
    return text && AnyCrashes(*text);
}

// A string of UTF-16 the library reads as rich text when it is some (its characters in the system's code page,
// and any of them as it stands), else as text.
bool WideTextCrashesLibrary(std::u16string_view text) {
    if (AnyCrashes(text)) return true;
    if (text.rfind(u"{\\rtf", 0) != 0 && text.rfind(u"{urtf", 0) != 0) return false;
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    String bytes(size_t(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), bytes.data(), length, nullptr, nullptr);
    return RichTextCrashesLibrary(bytes);
}

std::u16string_view WideArgument(intptr_t text) {
    return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text)) : std::u16string_view();
}

// The text the library would paste: the clipboard's rich text and its Unicode text. A clipboard that cannot be
// opened gives the library nothing either.
bool ClipboardCrashesLibrary(HWND owner) {
    static const UINT richText = RegisterClipboardFormatW(L"Rich Text Format");
    if (!OpenClipboard(owner)) return false;
    bool crashes = false;
    if (HANDLE data = GetClipboardData(richText)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            const size_t size = GlobalSize(data);
            crashes = RichTextCrashesLibrary(String(bytes, strnlen(bytes, size)));
            GlobalUnlock(data);
        }
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
            const std::u16string_view held(text, GlobalSize(data) / 2);
            crashes = crashes || AnyCrashes(held.substr(0, held.find(u'\0')));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return crashes;
}

// The bytes a stream gives the library, read through its callback until it gives none or fails.
struct TStreamedBytes {
    String Bytes;
    DWORD Error = 0;
};

TStreamedBytes ReadStream(EDITSTREAM& stream) {
    TStreamedBytes read;
    BYTE buffer[4096];
    for (LONG got = 0;; read.Bytes.append(reinterpret_cast<const char*>(buffer), size_t(got))) {
        got = 0;
        read.Error = stream.pfnCallback(stream.dwCookie, buffer, LONG(sizeof buffer), &got);
        if (read.Error != 0 || got <= 0) break;
    }
    return read;
}

struct TMemorySource {
    const String* Bytes;
    size_t At;
};

DWORD CALLBACK ReadMemory(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* source = reinterpret_cast<TMemorySource*>(cookie);
    const size_t take = std::min(size_t(count), source->Bytes->size() - source->At);
    std::copy_n(source->Bytes->data() + source->At, take, buffer);
    source->At += take;
    *done = LONG(take);
    return 0;
}

// What a stream of the format holds, as the library reads it.
bool StreamCrashesLibrary(const String& bytes, WPARAM format) {
    if (format & SF_UNICODE)
        return WideTextCrashesLibrary(
            std::u16string_view(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2));
    return BytesCrashLibrary(bytes, format & SF_USECODEPAGE ? Integer(HIWORD(format)) : 0);
}

bool IsPasteKey(WPARAM key) { return key == 'V' && GetKeyState(VK_CONTROL) < 0; }

}  // namespace

bool CharacterCrashesLibrary(char16_t c) {
    return std::any_of(std::begin(kCrashingCharacters), std::end(kCrashingCharacters),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool RichTextMayHold(const String& rtf, const std::function<bool(char16_t)>& picks) {
    return RtfTextMayHold(rtf, DecodeAsTheLibrary, picks);
}

bool RichTextCrashesLibrary(const String& rtf) {
    return RichTextDepth(rtf) > kRichTextDepthLimit || RichTextMayHold(rtf, CharacterCrashesLibrary);
}

// Every way text reaches the library's window: set, replaced, streamed in, pasted, typed.
bool TRichEdit::CrashesLibrary(const TMessage& message) {
    switch (message.Msg) {
        case WM_SETTEXT:  // objects see its text in code page 936
            return message.LParam && BytesCrashLibrary(reinterpret_cast<const char*>(message.LParam), kCodePageGbk);
        case EM_REPLACESEL:
            return WideTextCrashesLibrary(WideArgument(message.LParam));
        case EM_SETTEXTEX: {
            const auto* settings = reinterpret_cast<const SETTEXTEX*>(message.WParam);
            if (!settings || !message.LParam) return false;
            if (settings->codepage == 1200) return WideTextCrashesLibrary(WideArgument(message.LParam));
            return BytesCrashLibrary(reinterpret_cast<const char*>(message.LParam), Integer(settings->codepage));
        }
        case WM_PASTE:
        case EM_PASTESPECIAL:
            return ClipboardCrashesLibrary(Handle());
        case WM_KEYDOWN:
            return IsPasteKey(message.WParam) && ClipboardCrashesLibrary(Handle());
        case WM_IME_CHAR:
        case WM_UNICHAR:
            return message.WParam <= 0xFFFF && CharacterCrashesLibrary(char16_t(message.WParam));
        default:
            return false;
    }
}

// A stream handed to the window is read first and judged; the library reads what was read, or nothing.
void TRichEdit::StreamInGuarded(TMessage& message) {
    auto* stream = reinterpret_cast<EDITSTREAM*>(message.LParam);
    const TStreamedBytes read = ReadStream(*stream);
    message.Result = 0;
    stream->dwError = read.Error;
    if (read.Error != 0) return;
    if (StreamCrashesLibrary(read.Bytes, message.WParam)) {
        stream->dwError = DWORD(ERROR_INVALID_DATA);
        return;
    }
    TMemorySource source{&read.Bytes, 0};
    EDITSTREAM fromMemory{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadMemory};
    const intptr_t given = message.LParam;
    message.LParam = reinterpret_cast<intptr_t>(&fromMemory);
    TCustomMemo::WndProc(message);
    message.LParam = given;
    stream->dwError = fromMemory.dwError;
}

void TRichEdit::WndProc(TMessage& message) {
    if (message.Msg == EM_STREAMIN && message.LParam) {
        StreamInGuarded(message);
        return;
    }
    if (CrashesLibrary(message)) {
        message.Result = 0;
        return;
    }
    TCustomMemo::WndProc(message);
}

void TRichEdit::LoadFromStream(TStream* stream, bool plainText) {
    if (plainText) {
        StreamIn(stream, plainText);
        return;
    }
    TStringStream rest(ReadToEnd(stream));
    if (RichTextCrashesLibrary(rest.DataString())) throw EReadError("Rich text the rich edit library crashes on");
    StreamIn(&rest, plainText);
}

void TRichEdit::StreamIn(TStream* stream, bool plainText) {
    TTransfer transfer{stream, nullptr};
    EDITSTREAM edit{reinterpret_cast<DWORD_PTR>(&transfer), 0, &ReadForWindow};
    Perform(EM_STREAMIN, StreamFormat(plainText), reinterpret_cast<intptr_t>(&edit));
    if (transfer.Failure) std::rethrow_exception(transfer.Failure);
    if (edit.dwError) throw EReadError("Error reading the rich edit's text from a stream");
}

void TRichEdit::SaveToStream(TStream* stream, bool plainText) {
    TTransfer transfer{stream, nullptr};
    EDITSTREAM edit{reinterpret_cast<DWORD_PTR>(&transfer), 0, &WriteFromWindow};
    Perform(EM_STREAMOUT, StreamFormat(plainText), reinterpret_cast<intptr_t>(&edit));
    if (transfer.Failure) std::rethrow_exception(transfer.Failure);
    if (edit.dwError) throw EWriteError("Error writing the rich edit's text to a stream");
}

void TRichEdit::SelectionChange() {
    if (OnSelectionChange) OnSelectionChange(this);
}

void TRichEdit::RequestSize(const RECT& rect) {
    if (OnResizeRequest) OnResizeRequest(this, rect);
}

void TRichEdit::CNNotify(TMessage& message) {
    switch (MsgNotify(message)->code) {
        case EN_SELCHANGE:
            SelectionChange();
            return;
        case EN_REQUESTRESIZE:
            RequestSize(MsgNotify<REQRESIZE>(message)->rc);
            return;
        default:
            return;
    }
}

void TRichEdit::CMColorChanged(TMessage& message) {
    TCustomMemo::CMColorChanged(message);
    if (HandleAllocated()) Perform(EM_SETBKGNDCOLOR, 0, static_cast<intptr_t>(ColorToRGB(Color())));
}
