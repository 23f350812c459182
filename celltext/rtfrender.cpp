// rtfrender.cpp - a minimal text host for the windowless text services: a fixed client rectangle, a
// transparent background, rich multi-line text and no caret, scroll bars, timers or input.
#include "celltext/rtfrender.h"

#include <textserv.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// {8D33F740-CF58-11CE-A89D-00AA006CADC5}
const IID kTextServicesId = {0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};

// What the services lay text out on: a device like the screen's, made once. Fetching the screen's own for
// every layout, as a host usually does, costs far more than the layout of a short document under Wine.
struct TMeasureDevice {
    TMeasureDevice() {
        HDC screen = GetDC(nullptr);
        DC = CreateCompatibleDC(screen);
        Bitmap = CreateCompatibleBitmap(screen, 1, 1);
        ReleaseDC(nullptr, screen);
        Previous = SelectObject(DC, Bitmap);
    }
    ~TMeasureDevice() {
        SelectObject(DC, Previous);
        DeleteObject(Bitmap);
        DeleteDC(DC);
    }
    TMeasureDevice(const TMeasureDevice&) = delete;
    TMeasureDevice& operator=(const TMeasureDevice&) = delete;

    HDC DC;
    HBITMAP Bitmap;
    HGDIOBJ Previous;
};

class TDrawHost : public ITextHost {
public:
    TDrawHost(bool wordWrap, HDC measureDC) : FWordWrap(wordWrap), FMeasureDC(measureDC) {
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
    // The host is a member of the drawer that owns the services and outlives them.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HDC TxGetDC() override { return FMeasureDC; }
    INT TxReleaseDC(HDC) override { return 1; }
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

    bool WordWrap() const { return FWordWrap; }
    void SetClientRect(const RECT& rect) { FRect = rect; }
    const CHARFORMATW& CharFormat() const { return FCharFormat; }

private:
    RECT FRect{};
    const bool FWordWrap;
    HDC FMeasureDC;  // the thread's, shared by its hosts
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
    // A reference of our own, never given back: the drawers' services live until their threads end, after the
    // rich-edit control's unit has freed its reference.
    HMODULE library = LoadLibraryW(L"riched20.dll");
    return library ? reinterpret_cast<TCreateTextServices>(GetProcAddress(library, "CreateTextServices")) : nullptr;
}

// A text services object that keeps the document it read last, ready to be drawn again anywhere.
class TRtfDrawer {
public:
    TRtfDrawer(bool wordWrap, HDC measureDC) : FHost(wordWrap, measureDC) {}
    ~TRtfDrawer() {
        if (FServices) FServices->Release();
    }
    TRtfDrawer(const TRtfDrawer&) = delete;
    TRtfDrawer& operator=(const TRtfDrawer&) = delete;

    bool WordWrap() const { return FHost.WordWrap(); }
    bool Holds(const String& rtf, COLORREF textColor) const {
        return FLoaded && FTextColor == textColor && FDocument == rtf;
    }

    bool Draw(HDC dc, const RECT& rect, const String& rtf, COLORREF textColor) {
        if (!FServices && !CreateServices()) return false;
        if (!Holds(rtf, textColor)) {
            FLoaded = Load(rtf, textColor);
            if (!FLoaded) return false;
            FDocument = rtf;
            FTextColor = textColor;
        }
        FHost.SetClientRect(rect);
        FServices->OnTxInPlaceActivate(&rect);
        const RECTL bounds{rect.left, rect.top, rect.right, rect.bottom};
        const HRESULT drawn = FServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr,
                                                nullptr, nullptr, 0, TXTVIEW_ACTIVE);
        FServices->OnTxInPlaceDeactivate();
        return SUCCEEDED(drawn);
    }

private:
    bool CreateServices() {
        static const TCreateTextServices create = CreateServicesEntry();
        IUnknown* unknown = nullptr;
        if (!create || FAILED(create(nullptr, &FHost, &unknown))) return false;
        const HRESULT found = unknown->QueryInterface(kTextServicesId, reinterpret_cast<void**>(&FServices));
        unknown->Release();
        if (FAILED(found)) FServices = nullptr;
        return FServices != nullptr;
    }

    // Replaces the document, starting from the host's character format as a new object would; a document
    // nothing could be read from is not drawn, so no earlier one shows in its place.
    bool Load(const String& rtf, COLORREF textColor) {
        LRESULT ignored = 0;
        FServices->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT,
                                 reinterpret_cast<LPARAM>(&FHost.CharFormat()), &ignored);
        TStreamSource source{&rtf, 0};
        EDITSTREAM stream{};
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
        stream.pfnCallback = &ReadChunk;
        LRESULT read = 0;
        FServices->TxSendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream), &read);
        if (read > 0 && stream.dwError == 0 && textColor != CLR_INVALID) Recolour(textColor);
        return read > 0;
    }

    void Recolour(COLORREF textColor) {
        LRESULT ignored = 0;
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR;
        format.crTextColor = textColor;
        FServices->TxSendMessage(EM_SETSEL, 0, -1, &ignored);
        FServices->TxSendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format), &ignored);
        FServices->TxSendMessage(EM_SETSEL, 0, 0, &ignored);
    }

    TDrawHost FHost;
    ITextServices* FServices = nullptr;
    bool FLoaded = false;
    String FDocument;
    COLORREF FTextColor = CLR_INVALID;
};

// The documents a thread drew last, each kept read in a services object of its own: a grid draws the same
// unit words in row after row, and reading a document costs more than laying it out and drawing it; making
// an object costs more still.
class TRtfDrawers {
public:
    bool Draw(HDC dc, const RECT& rect, const String& rtf, bool wordWrap, COLORREF textColor) {
        return Pick(rtf, wordWrap, textColor).Draw(dc, rect, rtf, textColor);
    }

private:
    static constexpr size_t kKept = 32;

    struct TKept {
        std::unique_ptr<TRtfDrawer> Drawer;
        uint64_t LastUse;
    };

    TRtfDrawer& Pick(const String& rtf, bool wordWrap, COLORREF textColor) {
        ++FClock;
        auto found = std::find_if(FKept.begin(), FKept.end(), [&](const TKept& kept) {
            return kept.Drawer->WordWrap() == wordWrap && kept.Drawer->Holds(rtf, textColor);
        });
        if (found == FKept.end() && FKept.size() < kKept) {
            FKept.push_back({std::make_unique<TRtfDrawer>(wordWrap, FMeasure.DC), 0});
            found = FKept.end() - 1;
        }
        if (found == FKept.end()) {
            found = std::min_element(FKept.begin(), FKept.end(),
                                     [](const TKept& a, const TKept& b) { return a.LastUse < b.LastUse; });
            if (found->Drawer->WordWrap() != wordWrap)
                found->Drawer = std::make_unique<TRtfDrawer>(wordWrap, FMeasure.DC);
        }
        found->LastUse = FClock;
        return *found->Drawer;
    }

    TMeasureDevice FMeasure;  // before the drawers, whose hosts lay text out on it
    std::vector<TKept> FKept;
    uint64_t FClock = 0;
};

}  // namespace

bool DrawRtfWindowless(HDC dc, const RECT& rect, const String& rtf, bool wordWrap, COLORREF textColor) {
    thread_local TRtfDrawers drawers;
    return drawers.Draw(dc, rect, rtf, wordWrap, textColor);
}
