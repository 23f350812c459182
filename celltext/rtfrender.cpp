// rtfrender.cpp - a minimal text host for the windowless text services: a fixed client rectangle, a
// transparent background, rich multi-line text and no caret, scroll bars, timers or input.
#include "celltext/rtfrender.h"

#include <textserv.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "celltext/DeviceCopies.h"
#include "celltext/DrawingStates.h"
#include "celltext/RecyclingMap.h"
#include "celltext/RtfRunDraw.h"
#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/RichEdit.h"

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
        FCharFormat.yHeight = kRtfDefaultHalfPoints * 10;  // twips; what the simple documents' reader takes too
        FCharFormat.crTextColor = SystemColor(COLOR_WINDOWTEXT);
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
    COLORREF TxGetSysColor(int index) override { return SystemColor(index); }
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

private:
    RECT FRect{};
    const bool FWordWrap;
    HDC FMeasureDC;  // the set's, shared by its hosts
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
    // A reference of our own, never given back: the drawers' services live as long as the program, after the
    // rich-edit control's unit has freed its reference.
    HMODULE library = LoadLibraryW(L"riched20.dll");
    if (!library) return nullptr;
    return reinterpret_cast<TCreateTextServices>(reinterpret_cast<void*>(GetProcAddress(library, "CreateTextServices")));
}

// What a drawn copy holds for: its size, the solid colour under it, the pixel depth of its device.
struct TCopyKey {
    SIZE Size;
    COLORREF Background;
    int Bits;
    bool operator==(const TCopyKey& o) const {
        return Size.cx == o.Size.cx && Size.cy == o.Size.cy && Background == o.Background && Bits == o.Bits;
    }
};

// A document drawn over a solid background on a bitmap like the device's, copied where it is drawn again: the
// text is blended with what lies under it, so the copy holds only for that background colour. It is made when
// the same key is asked for a second time, so a document drawn only once costs no more than drawing it.
class TDrawnCopy {
public:
    TDrawnCopy() = default;
    ~TDrawnCopy() { Free(); }
    TDrawnCopy(const TDrawnCopy&) = delete;
    TDrawnCopy& operator=(const TDrawnCopy&) = delete;

    bool Holds(const TCopyKey& key) const { return FBitmap && FKey == key; }
    // True when key was asked for last time too; remembers it for the next.
    bool AskedBefore(const TCopyKey& key) {
        const bool again = FAsked && FAskedKey == key;
        FAsked = true;
        FAskedKey = key;
        return again;
    }
    // Paints the background and draws through draw onto a new bitmap; nothing is kept if drawing fails.
    template <typename TDraw>
    bool Make(HDC dc, const TCopyKey& key, const TDraw& draw) {
        Free();
        FDC = CreateCompatibleDC(dc);
        FBitmap = FDC ? CreateCompatibleBitmap(dc, key.Size.cx, key.Size.cy) : nullptr;
        if (!FBitmap) {
            Free();
            return false;
        }
        FPrevious = SelectObject(FDC, FBitmap);
        const RECT area{0, 0, key.Size.cx, key.Size.cy};
        HBRUSH fill = CreateSolidBrush(key.Background);
        FillRect(FDC, &area, fill);
        DeleteObject(fill);
        if (!draw(FDC, area)) {
            Free();
            return false;
        }
        FKey = key;
        return true;
    }
    bool CopyTo(HDC dc, POINT at) const {
        return BitBlt(dc, at.x, at.y, FKey.Size.cx, FKey.Size.cy, FDC, 0, 0, SRCCOPY);
    }
    // Drops the copy and what was asked for, as when the document changes.
    void Forget() {
        Free();
        FAsked = false;
    }

private:
    void Free() {
        if (FDC && FBitmap) SelectObject(FDC, FPrevious);
        if (FBitmap) DeleteObject(FBitmap);
        if (FDC) DeleteDC(FDC);
        FDC = nullptr;
        FBitmap = nullptr;
    }

    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FPrevious = nullptr;
    TCopyKey FKey{};
    bool FAsked = false;
    TCopyKey FAskedKey{};
};

// A text services object that keeps the document it read, ready to be drawn again anywhere. Each document is
// read into a new object: one keeps some of what the documents read before set, and one that refused a document
// keeps the one before it.
class TRtfDrawer {
public:
    TRtfDrawer(bool wordWrap, HDC measureDC) : FHost(wordWrap, measureDC) {}
    ~TRtfDrawer() { ReleaseServices(); }
    TRtfDrawer(const TRtfDrawer&) = delete;
    TRtfDrawer& operator=(const TRtfDrawer&) = delete;

    bool WordWrap() const { return FHost.WordWrap(); }
    bool Holds(const String& rtf, COLORREF textColor) const {
        return FLoaded && FTextColor == textColor && FDocument == rtf;
    }

    bool Draw(HDC dc, const RECT& rect, const String& rtf, COLORREF textColor, COLORREF background) {
        if (!Holds(rtf, textColor)) {
            FCopy.Forget();
            ReleaseServices();
            FLoaded = !RichTextCrashesLibrary(rtf) && CreateServices() && Load(rtf, textColor);
            if (!FLoaded) {
                ReleaseServices();
                return false;
            }
            FDocument = rtf;
            FTextColor = textColor;
        }
        const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
        if (background == CLR_INVALID || size.cx <= 0 || size.cy <= 0 || !TakesCopies(dc)) return DrawAt(dc, rect);
        const TCopyKey key{size, background, DeviceBits(dc)};
        auto draw = [this](HDC target, const RECT& area) { return DrawAt(target, area); };
        if (!FCopy.Holds(key) && !(FCopy.AskedBefore(key) && FCopy.Make(dc, key, draw))) return DrawAt(dc, rect);
        return FCopy.CopyTo(dc, POINT{rect.left, rect.top});
    }

private:
    // Lays the document out at the rectangle's size with its corner at the origin, the device's origin moved
    // there: a layout stays valid wherever the same size is drawn next (a new place would mean a new layout).
    // The services stay active between draws; activating them lays the document out again.
    bool DrawAt(HDC dc, const RECT& rect) {
        const RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
        if (!FActive || !EqualRect(&local, &FActiveRect)) {
            if (FActive) FServices->OnTxInPlaceDeactivate();
            FHost.SetClientRect(local);
            FActive = SUCCEEDED(FServices->OnTxInPlaceActivate(&local));
            FActiveRect = local;
        }
        POINT origin{};
        OffsetWindowOrgEx(dc, -rect.left, -rect.top, &origin);
        const RECTL bounds{local.left, local.top, local.right, local.bottom};
        const HRESULT drawn = FServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr,
                                                nullptr, nullptr, 0, TXTVIEW_ACTIVE);
        SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
        return SUCCEEDED(drawn);
    }

    void ReleaseServices() {
        if (FServices) FServices->Release();
        FServices = nullptr;
        FLoaded = false;
        FActive = false;
    }

    bool CreateServices() {
        static const TCreateTextServices create = CreateServicesEntry();
        IUnknown* unknown = nullptr;
        if (!create || FAILED(create(nullptr, &FHost, &unknown))) return false;
        const HRESULT found = unknown->QueryInterface(kTextServicesId, reinterpret_cast<void**>(&FServices));
        unknown->Release();
        if (FAILED(found)) FServices = nullptr;
        return FServices != nullptr;
    }

    // Reads the document into the new services; false when nothing could be read from it.
    bool Load(const String& rtf, COLORREF textColor) {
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
    bool FActive = false;
    RECT FActiveRect{};
    TDrawnCopy FCopy;
};

// The documents a set of drawing states drew last, each kept read in a services object of its own: a grid
// draws the same unit words in row after row, and reading a document costs more than laying it out and drawing
// it; making an object costs more still.
class TRtfDrawers {
public:
    bool Draw(HDC dc, const RECT& rect, const String& rtf, bool wordWrap, COLORREF textColor, COLORREF background) {
        return Pick(rtf, wordWrap, textColor).Draw(dc, rect, rtf, textColor, background);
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

// The documents a set of drawing states drew, laid out for drawing with GDI where they are simple; nothing for
// the others.
class TRtfLayouts {
public:
    const std::optional<TRtfLineLayout>& Get(const String& rtf) {
        const size_t hash = std::hash<String>{}(rtf);
        if (const TKept* kept = FLayouts.Find(hash, [&](const TKept& kept) { return kept.Rtf == rtf; }))
            return kept->Layout;
        std::optional<TRtfLineLayout> layout;
        if (const std::optional<TRtfDocument> document = ReadSimpleRtf(rtf, DecodeRtfBytes, &FHeads))
            layout = LayOutRtfLine(*document);
        return FLayouts
            .Add(hash,
                 [&](TKept& kept) {
                     kept.Rtf = rtf;
                     kept.Layout = std::move(layout);
                 })
            .Layout;
    }

private:
    struct TKept {
        String Rtf;
        std::optional<TRtfLineLayout> Layout;
    };
    // Room for a screen of cells to start with; more once a window shows more (see RecyclingMap.h).
    static constexpr size_t kStartKept = 256;
    static constexpr size_t kMaxKept = 4096;
    TRecyclingMap<TKept> FLayouts{kStartKept, kMaxKept};
    TRtfHeadCache FHeads;  // the cells' documents share their heads
};

}  // namespace

bool DrawRtfWindowless(HDC dc,
                       const RECT& rect,
                       const String& rtf,
                       bool wordWrap,
                       COLORREF textColor,
                       COLORREF background) {
    const TDrawingStatesScope held;
    const std::optional<TRtfLineLayout>& layout = DrawingState<TRtfLayouts>().Get(rtf);
    if (layout && layout->Draw(dc, rect, wordWrap, textColor, background)) return true;
    return DrawRtfThroughServices(dc, rect, rtf, wordWrap, textColor, background);
}

bool DrawRtfThroughServices(HDC dc,
                            const RECT& rect,
                            const String& rtf,
                            bool wordWrap,
                            COLORREF textColor,
                            COLORREF background) {
    const TDrawingStatesScope held;
    return DrawingState<TRtfDrawers>().Draw(dc, rect, rtf, wordWrap, textColor, background);
}
