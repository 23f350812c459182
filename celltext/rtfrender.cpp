// rtfrender.cpp - a minimal text host for the windowless text services: a fixed client rectangle, a
// transparent background, rich multi-line text and no caret, scroll bars, timers or input.
#include "celltext/rtfrender.h"

#include <textserv.h>

#include <algorithm>

namespace {

// {8D33F740-CF58-11CE-A89D-00AA006CADC5}
const IID kTextServicesId = {0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};

class TDrawHost : public ITextHost {
public:
    TDrawHost(const RECT& rect, bool wordWrap) : FRect(rect), FWordWrap(wordWrap) {
        FCharFormat.cbSize = sizeof(FCharFormat);
        FCharFormat.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_COLOR |
                             CFM_CHARSET | CFM_OFFSET;
        FCharFormat.yHeight = 180;
        FCharFormat.crTextColor = GetSysColor(COLOR_WINDOWTEXT);
        FCharFormat.bCharSet = DEFAULT_CHARSET;
        lstrcpyW(FCharFormat.szFaceName, L"Arial");
        FParaFormat.cbSize = sizeof(FParaFormat);
        FParaFormat.dwMask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
        FParaFormat.wAlignment = PFA_LEFT;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    // The host lives on its caller's stack and outlives the services.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HDC TxGetDC() override { return GetDC(nullptr); }
    INT TxReleaseDC(HDC dc) override { return ReleaseDC(nullptr, dc); }
    WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
    WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
    WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
    WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
    void TxInvalidateRect(LPCRECT, WINBOOL) override {}
    void TxViewChange(WINBOOL) override {}
    WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
    WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
    WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
    WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
    void TxKillTimer(UINT) override {}
    void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
    void TxSetCapture(WINBOOL) override {}
    void TxSetFocus() override {}
    void TxSetCursor(HCURSOR, WINBOOL) override {}
    WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
    WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
    HRESULT TxActivate(LONG*) override { return S_OK; }
    HRESULT TxDeactivate(LONG) override { return S_OK; }
    HRESULT TxGetClientRect(LPRECT rect) override {
        *rect = FRect;
        return S_OK;
    }
    HRESULT TxGetViewInset(LPRECT rect) override {
        *rect = RECT{};
        return S_OK;
    }
    HRESULT TxGetCharFormat(const CHARFORMATW** format) override {
        *format = &FCharFormat;
        return S_OK;
    }
    HRESULT TxGetParaFormat(const PARAFORMAT** format) override {
        *format = &FParaFormat;
        return S_OK;
    }
    COLORREF TxGetSysColor(int index) override { return GetSysColor(index); }
    HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override {
        *style = TXTBACK_TRANSPARENT;
        return S_OK;
    }
    HRESULT TxGetMaxLength(DWORD* length) override {
        *length = INFINITE;
        return S_OK;
    }
    HRESULT TxGetScrollBars(DWORD* bars) override {
        *bars = 0;
        return S_OK;
    }
    HRESULT TxGetPasswordChar(TCHAR* c) override {
        *c = 0;
        return S_FALSE;
    }
    HRESULT TxGetAcceleratorPos(LONG* position) override {
        *position = -1;
        return S_OK;
    }
    HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
    HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return S_OK; }
    HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return S_OK; }
    HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override {
        *bits = (TXTBIT_RICHTEXT | TXTBIT_MULTILINE | (FWordWrap ? TXTBIT_WORDWRAP : 0)) & mask;
        return S_OK;
    }
    HRESULT TxNotify(DWORD, void*) override { return S_OK; }
    HIMC TxImmGetContext() override { return nullptr; }
    void TxImmReleaseContext(HIMC) override {}
    HRESULT TxGetSelectionBarWidth(LONG* width) override {
        *width = 0;
        return S_OK;
    }

private:
    RECT FRect;
    bool FWordWrap;
    CHARFORMATW FCharFormat{};
    PARAFORMAT FParaFormat{};
};

struct TStreamSource {
    const String* Text;
    size_t Position;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    auto* source = reinterpret_cast<TStreamSource*>(cookie);
    const size_t count = std::min(source->Text->size() - source->Position, size_t(size));
    std::copy_n(source->Text->data() + source->Position, count, buffer);
    source->Position += count;
    *read = LONG(count);
    return 0;
}

using TCreateTextServices = HRESULT(WINAPI*)(IUnknown*, ITextHost*, IUnknown**);

TCreateTextServices CreateServicesEntry() {
    HMODULE library = GetModuleHandleW(L"riched20.dll");
    if (!library) library = LoadLibraryW(L"riched20.dll");  // kept for the process: the label needs it again
    return library ? reinterpret_cast<TCreateTextServices>(GetProcAddress(library, "CreateTextServices")) : nullptr;
}

}  // namespace

bool DrawRtfWindowless(HDC dc, const RECT& rect, const String& rtf, bool wordWrap) {
    static const TCreateTextServices create = CreateServicesEntry();
    if (!create) return false;
    TDrawHost host(rect, wordWrap);
    IUnknown* unknown = nullptr;
    if (FAILED(create(nullptr, &host, &unknown))) return false;
    ITextServices* services = nullptr;
    const HRESULT found = unknown->QueryInterface(kTextServicesId, reinterpret_cast<void**>(&services));
    unknown->Release();
    if (FAILED(found)) return false;
    TStreamSource source{&rtf, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadChunk;
    LRESULT read = 0;
    services->TxSendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream), &read);
    services->OnTxInPlaceActivate(&rect);
    const RECTL bounds{rect.left, rect.top, rect.right, rect.bottom};
    const HRESULT drawn =
        services->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr, nullptr, nullptr, 0,
                         TXTVIEW_ACTIVE);
    services->OnTxInPlaceDeactivate();
    services->Release();
    return read > 0 && SUCCEEDED(drawn);
}
