// Clipbrd.cpp - TClipboard over the system clipboard, opened on a hidden window of its own.
#include "platform/ui/Clipbrd.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/GlobalMemory.h"
#include "platform/ui/UtilWindow.h"
#include "platform/ui/WinText.h"

HX_RESOURCESTRING(SCannotOpenClipboard, "Cannot open clipboard")
HX_RESOURCESTRING(SCannotRegisterFormat, "Cannot register clipboard format")
HX_RESOURCESTRING(SCannotSetData, "Cannot put data on the clipboard")

HX_CLASS_IMPL(TClipboard)

namespace {

TClipboard* gClipboard = nullptr;

// Keeps the clipboard open for a scope.
class TOpenScope {
public:
    explicit TOpenScope(TClipboard& clipboard) : FClipboard(clipboard) { FClipboard.Open(); }
    ~TOpenScope() { FClipboard.Close(); }
    TOpenScope(const TOpenScope&) = delete;
    TOpenScope& operator=(const TOpenScope&) = delete;

private:
    TClipboard& FClipboard;
};

// Another program may hold the clipboard for a moment; try a few times before giving up.
bool OpenWithRetries(HWND owner) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

UINT RegisterClipboardFormat(const String& name) {
    UINT format = RegisterClipboardFormatW(ToWin(name).c_str());
    if (!format) throw EOutOfResources(LoadResString(SCannotRegisterFormat));
    return format;
}

TClipboard::~TClipboard() {
    if (FOpenCount > 0) {
        FOpenCount = 1;
        Close();
    }
}

void TClipboard::Open() {
    if (FOpenCount > 0) {
        ++FOpenCount;
        return;
    }
    FWindow = AllocateHWnd(TWndMethod::Of<&TClipboard::WndProc>(this));
    if (!OpenWithRetries(FWindow)) {
        DeallocateHWnd(FWindow);
        FWindow = nullptr;
        throw EOutOfResources(LoadResString(SCannotOpenClipboard));
    }
    FOpenCount = 1;
    FEmptied = false;
}

void TClipboard::Close() {
    if (FOpenCount == 0 || --FOpenCount > 0) return;
    CloseClipboard();
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
}

void TClipboard::WndProc(TMessage& message) {
    message.Result = DefWindowProcW(FWindow, message.Msg, message.WParam, message.LParam);
}

void TClipboard::Clear() {
    TOpenScope open(*this);
    EmptyClipboard();
    FEmptied = true;
}

// The first write of an Open/Close pair replaces what the clipboard held.
void TClipboard::Adding() {
    if (FEmptied) return;
    EmptyClipboard();
    FEmptied = true;
}

bool TClipboard::HasFormat(UINT format) const { return IsClipboardFormatAvailable(format); }

HANDLE TClipboard::GetAsHandle(UINT format) {
    TOpenScope open(*this);
    return GetClipboardData(format);
}

void TClipboard::SetAsHandle(UINT format, HANDLE value) {
    TOpenScope open(*this);
    Adding();
    if (!SetClipboardData(format, value)) throw EOutOfResources(LoadResString(SCannotSetData));
}

void TClipboard::SetBuffer(UINT format, const void* data, size_t size) {
    HGLOBAL block = GlobalCopyOf(data, size);
    try {
        SetAsHandle(format, block);
    } catch (...) {
        GlobalFree(block);  // the clipboard did not take it
        throw;
    }
}

std::string TClipboard::GetBuffer(UINT format) {
    TOpenScope open(*this);
    return GlobalBytes(GetClipboardData(format));
}

String TClipboard::AsText() {
    TOpenScope open(*this);
    TGlobalLock lock(GetClipboardData(CF_UNICODETEXT));
    if (!lock.Data()) return String();
    // The block may be larger than its text; the text ends at the first nul.
    const auto* wide = static_cast<const wchar_t*>(lock.Data());
    return FromWin(wide, wcsnlen(wide, lock.Size() / sizeof(wchar_t)));
}

void TClipboard::SetAsText(const String& text) {
    const std::wstring wide = ToWin(text);
    SetBuffer(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

Integer TClipboard::GetTextBuf(char* buffer, Integer bufSize) {
    if (!buffer || bufSize <= 0) return 0;
    const String text = AsText();
    size_t count = std::min(text.size(), size_t(bufSize - 1));
    // Cutting after a lead byte would leave half a character.
    if (count > 0 && count < text.size() && ByteType(text, count) == mbLeadByte) --count;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return Integer(count);
}

TClipboard* Clipboard() {
    if (!gClipboard) gClipboard = new TClipboard;
    return gClipboard;
}

void FreeClipboard() { FreeAndNil(gClipboard); }
