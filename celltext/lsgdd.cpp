// lsgdd.cpp - the drop target, drop source, data object, format enumerator and format reader. Every data
// block travels in movable global memory.
#include "celltext/lsgdd.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "celltext/TransferText.h"
#include "platform/rtl/CodePage.h"
#include "platform/ui/ComPtr.h"
#include "platform/ui/GlobalMemory.h"

namespace {

TDragFormats gFormats;
bool gOleDropRTF = false;

FORMATETC FormatRecord(UINT format) {
    return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

void AppendInteger(std::string& bytes, Integer value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

POINT ToPoint(POINTL point) { return POINT{point.x, point.y}; }

// Whether a drag's plain text stands for more than one cell.
bool TextHoldsSeveralCells(const String& text) { return ReadTransferText(text, tfPlain).HoldsSeveralCells(); }

// The head of a file drop (the shell's DROPFILES): where the names start and whether they are UTF-16.
struct TDropFilesHeader {
    DWORD Files;
    POINT Point;
    BOOL NonClient;
    BOOL Wide;
};

}  // namespace

const TDragFormats& DragFormats() { return gFormats; }

void RegisterDragFormats() {
    gFormats.RichText = RegisterClipboardFormatA("Rich Text Format");
    gFormats.Column = RegisterClipboardFormatA("Grid Column");
    gFormats.Cells = RegisterClipboardFormatA("TLxStringGrid Cells");
    gFormats.URL = RegisterClipboardFormatA("UniformResourceLocator");
    gFormats.CellTexts = RegisterClipboardFormatA(kCellTextsFormatName);
}

void SetOleDropRTF(bool on) { gOleDropRTF = on; }
bool OleDropRTF() { return gOleDropRTF; }

void StartLsgddUnit() {
    gOleDropRTF = false;
    gFormats = TDragFormats{};
}

DWORD ChooseEffect(DWORD keyState, DWORD allowedEffects) {
    if (keyState & MK_CONTROL) return DROPEFFECT_COPY;
    return (allowedEffects & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

// --- TEnumFormats

TEnumFormats::TEnumFormats(IDataObject* dataObject) : FDataObject(dataObject) {
    // Registering needs no open clipboard; a name always maps to the same identifier.
    RegisterDragFormats();
    if (FAILED(dataObject->EnumFormatEtc(DATADIR_GET, &FEnumerator)) || !FEnumerator)
        throw Exception("Cannot get the format enumerator");
}

TEnumFormats::~TEnumFormats() {
    if (FEnumerator) FEnumerator->Release();
}

bool TEnumFormats::FindFormat(UINT format) {
    if (!format) return false;
    FEnumerator->Reset();
    FORMATETC record{};
    ULONG fetched = 0;
    while (FEnumerator->Next(1, &record, &fetched) == S_OK && fetched == 1) {
        if (record.ptd) CoTaskMemFree(record.ptd);
        record.ptd = nullptr;
        if (record.cfFormat == format) {
            FCurrent = record;
            return true;
        }
    }
    return false;
}

template <class Reader>
bool TEnumFormats::ReadBlock(UINT format, Reader&& reader) {
    if (!FindFormat(format) || !(FCurrent.tymed & TYMED_HGLOBAL)) return false;
    FORMATETC request = FCurrent;
    request.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium{};
    if (FAILED(FDataObject->GetData(&request, &medium))) return false;
    bool done = false;
    if (medium.tymed == TYMED_HGLOBAL) {
        TGlobalLock lock(medium.hGlobal);
        if (lock.Data()) done = reader(static_cast<const Byte*>(lock.Data()), lock.Size());
    }
    ReleaseStgMedium(&medium);
    return done;
}

String TEnumFormats::ReadText(UINT format) {
    String text;
    ReadBlock(format, [&](const Byte* data, size_t size) {
        const auto* begin = reinterpret_cast<const char*>(data);
        text.assign(begin, strnlen(begin, size));
        return true;
    });
    return text;
}

TMemoryStream* TEnumFormats::ReadStream(UINT format) {
    String bytes;
    if (!ReadCounted(format, bytes)) return nullptr;
    auto* stream = new TMemoryStream;
    if (!bytes.empty()) stream->WriteBuffer(bytes.data(), Integer(bytes.size()));
    stream->SetPosition(0);
    return stream;
}

bool TEnumFormats::ReadCounted(UINT format, String& bytes) {
    return ReadBlock(format, [&](const Byte* data, size_t size) { return ReadCountedBlock(data, size, bytes); });
}

Integer TEnumFormats::ReadInteger(UINT format) {
    Integer value = -1;
    ReadBlock(format, [&](const Byte* data, size_t size) {
        if (size < sizeof value) return false;
        std::memcpy(&value, data, sizeof value);
        return true;
    });
    return value;
}

bool TEnumFormats::ReadFileList(TStrings* files) {
    files->Clear();
    ReadBlock(CF_HDROP, [&](const Byte* data, size_t size) {
        TDropFilesHeader header{};
        if (size < sizeof header) return false;
        std::memcpy(&header, data, sizeof header);
        size_t at = header.Files;
        while (at < size) {
            String name;
            if (header.Wide) {
                WideString wide;
                for (; at + 1 < size; at += 2) {
                    const WideChar c = WideChar(data[at] | (data[at + 1] << 8));
                    if (!c) break;
                    wide += c;
                }
                at += 2;
                name = WideToAnsi(wide);
            } else {
                const auto* begin = reinterpret_cast<const char*>(data + at);
                name.assign(begin, strnlen(begin, size - at));
                at += name.size() + 1;
            }
            if (name.empty()) break;
            files->Add(name);
        }
        return true;
    });
    return files->Count() > 0;
}

// --- TLSGDropTarget

HRESULT TLSGDropTarget::DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) {
    FCanDrop = false;
    FFormatsPresent = 0;
    try {
        TEnumFormats formats(dataObject);
        const std::pair<bool, Cardinal> found[] = {
            {formats.HasText(), dfText},          {formats.HasFiles(), dfFiles}, {formats.HasColumn(), dfColumn},
            {formats.HasRichText(), dfRichText},  {formats.HasURL(), dfURL},     {formats.HasCells(), dfCells},
            {formats.HasCellTexts(), dfCellTexts}};
        for (const auto& [present, bit] : found)
            if (present) FFormatsPresent |= bit;
    } catch (const Exception&) {
        FFormatsPresent = 0;
    }
    const Cardinal f = FFormatsPresent;
    FCanDrop = ((f & (dfText | dfCellTexts)) && AcceptText) || ((f & dfFiles) && AcceptFiles) ||
               ((f & dfRichText) && gOleDropRTF && AcceptText) || ((f & dfColumn) && AcceptCols) ||
               ((f & dfURL) && AcceptURLs) || (f & dfCells);
    DragEntered();
    // The cursor shows this answer until the mouse moves: it is the one a move at the point would get.
    if (effect) DragOver(keyState, point, effect);
    return S_OK;
}

HRESULT TLSGDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = FCanDrop ? Effect(keyState, *effect) : DROPEFFECT_NONE;
    bool allow = *effect != DROPEFFECT_NONE;
    DragMouseMove(ToPoint(point), allow, FFormatsPresent);
    if (!allow) *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TLSGDropTarget::DragLeave() {
    DragLeft();
    return S_OK;
}

// The source hears move only when the hooks took what it dropped whole, copy when they took a part.
HRESULT TLSGDropTarget::Drop(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) {
    DWORD taken = DROPEFFECT_NONE;
    if (FCanDrop) try {
            taken = ReadDrop(dataObject, ToPoint(point));
        } catch (const Exception&) {
            taken = DROPEFFECT_NONE;
        }
    if (!effect) return S_OK;
    const DWORD allowed = *effect & taken;
    *effect = allowed != DROPEFFECT_NONE ? Effect(keyState, allowed) : DROPEFFECT_NONE;
    return S_OK;
}

// Of the forms of the cells, the first one there that holds something is read: the cell stream, rich text,
// the exact texts, the plain text.
DWORD TLSGDropTarget::ReadDrop(IDataObject* dataObject, POINT point) {
    TEnumFormats formats(dataObject);
    if (formats.HasColumn()) return ColumnDropped(point, formats.Column());
    DWORD taken = DROPEFFECT_NONE;
    String rich, exact;
    if (formats.HasCells()) {
        std::unique_ptr<TMemoryStream> cells(formats.Cells());
        if (cells) taken |= CellsDropped(point, cells.get());
    } else if (gOleDropRTF && !(rich = formats.RichText()).empty()) {
        DWORD richTaken = RichTextDropped(point, rich);
        // The rich text is one cell's: where the drag's text holds more cells, the rest stay with the source.
        if (formats.HasText() && TextHoldsSeveralCells(formats.Text())) richTaken &= ~DWORD(DROPEFFECT_MOVE);
        taken |= richTaken;
    } else if (formats.ReadCellTexts(exact)) {
        taken |= CellTextsDropped(point, exact);
    } else if (formats.HasText()) {
        taken |= TextDropped(point, formats.Text());
    }
    if (formats.HasFiles()) {
        TStringList files;
        formats.ReadFileList(&files);
        taken |= FilesDropped(point, &files);
    }
    if (formats.HasURL()) taken |= URLDropped(point, formats.Text());
    return taken;
}

DWORD TLSGDropTarget::Effect(DWORD keyState, DWORD allowedEffects) const {
    if (FFormatsPresent & dfFiles) return allowedEffects & DROPEFFECT_COPY;
    return ChooseEffect(keyState, allowedEffects);
}

// --- TLSGDropSource

HRESULT TLSGDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    HRESULT result = S_OK;
    if (escapePressed) {
        DragFinished();
        result = DRAGDROP_S_CANCEL;
    } else if (!(keyState & MK_LBUTTON)) {
        result = DRAGDROP_S_DROP;
        DragFinished();
    }
    DragQueried();
    return result;
}

HRESULT TLSGDropSource::GiveFeedback(DWORD effect) {
    FNotAccepted = effect == DROPEFFECT_NONE;
    EffectChanged(effect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// --- TSourceDataObject

TSourceDataObject::TSourceDataObject(const String& plainText,
                                     const String& richText,
                                     Integer columnIndex,
                                     TMemoryStream* cellStream,
                                     std::optional<String> cellTexts)
    : FPlainText(plainText),
      FRichText(richText),
      FColumnIndex(columnIndex),
      FCellStream(cellStream),
      FCellTexts(std::move(cellTexts)) {}

bool TSourceDataObject::BlockFor(const FORMATETC& format, std::string& bytes) const {
    if (format.dwAspect != DVASPECT_CONTENT || !(format.tymed & TYMED_HGLOBAL)) return false;
    const UINT id = format.cfFormat;
    if (id == CF_TEXT && !FPlainText.empty()) {
        bytes.assign(FPlainText.c_str(), FPlainText.size() + 1);
    } else if (id == CF_UNICODETEXT && !FPlainText.empty()) {
        const WideString wide = AnsiToWide(FPlainText);
        bytes.assign(2 * FPlainText.size() + 2, '\0');
        std::memcpy(bytes.data(), wide.data(), wide.size() * 2);
    } else if (id == gFormats.RichText && id && OffersRichText()) {
        bytes.assign(FRichText.c_str(), FRichText.size() + 1);
    } else if (id == gFormats.CellTexts && id && FCellTexts) {
        bytes = CountedBlock(*FCellTexts);
    } else if (id == gFormats.Cells && id && FCellStream) {
        const auto size = Integer(FCellStream->Size());
        bytes.clear();
        AppendInteger(bytes, size);
        bytes.append(static_cast<const char*>(FCellStream->Memory()), size_t(size));
    } else if (id == gFormats.Column && id && FColumnIndex != -1) {
        bytes.clear();
        AppendInteger(bytes, FColumnIndex);
    } else {
        return false;
    }
    return true;
}

HRESULT TSourceDataObject::QueryGetData(FORMATETC* format) {
    std::string bytes;
    return format && BlockFor(*format, bytes) ? S_OK : DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    std::string bytes;
    if (!format || !BlockFor(*format, bytes)) return DV_E_FORMATETC;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, bytes.size());
    if (!block) return DV_E_FORMATETC;
    {
        TGlobalLock lock(block);
        if (!lock.Data()) {
            GlobalFree(block);
            return DV_E_FORMATETC;
        }
        std::memcpy(lock.Data(), bytes.data(), bytes.size());
    }
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT TSourceDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out) out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) {
    if (!enumerator) return E_INVALIDARG;
    *enumerator = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    *enumerator = new TSourceEnumFormatEtc(ListedFormats());
    (*enumerator)->AddRef();
    return S_OK;
}

std::vector<UINT> TSourceDataObject::ListedFormats() const {
    RegisterDragFormats();
    std::vector<UINT> formats{CF_TEXT, CF_UNICODETEXT};
    const std::pair<bool, UINT> others[] = {{OffersRichText(), gFormats.RichText},
                                            {FColumnIndex != -1, gFormats.Column},
                                            {FCellStream != nullptr, gFormats.Cells},
                                            {FCellTexts.has_value(), gFormats.CellTexts}};
    for (const auto& [offered, format] : others)
        if (offered) formats.push_back(format);
    return formats;
}

HRESULT TSourceDataObject::EnumDAdvise(IEnumSTATDATA** enumerator) {
    if (enumerator) *enumerator = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

// --- TSourceEnumFormatEtc

TSourceEnumFormatEtc::TSourceEnumFormatEtc(std::vector<UINT> formats, ULONG position)
    : FFormats(std::move(formats)), FPosition(position) {}

HRESULT TSourceEnumFormatEtc::Next(ULONG count, FORMATETC* formats, ULONG* fetched) {
    ULONG copied = 0;
    while (copied < count && FPosition < FFormats.size())
        formats[copied++] = FormatRecord(FFormats[FPosition++]);
    if (fetched) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(ULONG count) {
    if (FPosition + count > FFormats.size()) {
        FPosition = ULONG(FFormats.size());
        return S_FALSE;
    }
    FPosition += count;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset() {
    FPosition = 0;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(IEnumFORMATETC** enumerator) {
    if (!enumerator) return E_INVALIDARG;
    *enumerator = new TSourceEnumFormatEtc(FFormats, FPosition);
    (*enumerator)->AddRef();
    return S_OK;
}

// --- starting a drag

namespace {

HRESULT RunDrag(TLSGDropSource* source, IDataObject* dataObject, DWORD allowedEffects, DWORD& effect) {
    TComPtr<IDataObject> data(dataObject);
    TComPtr<IDropSource> keep(source);  // a source the caller made without a reference lives through the drag
    const HRESULT result = DoDragDrop(data.Get(), source, allowedEffects, &effect);
    return source->NotAccepted() ? DRAGDROP_S_CANCEL : result;
}

// The data of a drag of text, which notes the forms the target read: a move stands only when one of them
// carries every cell as it is. The rich text is one cell's; the plain text leaves NULs out and writes a
// cell's line breaks one way; the Unicode text holds no byte that is no character of code page 936.
class TTextDragData : public TSourceDataObject {
public:
    TTextDragData(const String& plainText,
                  const String& richText,
                  const std::optional<String>& cellTexts,
                  TMemoryStream* cellStream)
        : TSourceDataObject(plainText, richText, -1, cellStream, cellTexts),
          FPlainWhole(!cellTexts || PlainTextCarries(plainText, *cellTexts)),
          FUnicodeWhole(FPlainWhole && WideToAnsi(AnsiToWide(plainText)) == plainText),
          FOneCell(!TextHoldsSeveralCells(plainText)) {}
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        const HRESULT result = TSourceDataObject::GetData(format, medium);
        if (SUCCEEDED(result)) FRead.insert(format->cfFormat);
        return result;
    }
    bool WholeRead() const {
        return std::any_of(FRead.begin(), FRead.end(), [this](UINT format) { return Carries(format); });
    }

private:
    bool Carries(UINT format) const {
        if (format == CF_TEXT) return FPlainWhole;
        if (format == CF_UNICODETEXT) return FUnicodeWhole;
        if (format == gFormats.RichText) return FOneCell;
        return format == gFormats.Cells || format == gFormats.CellTexts;
    }

    const bool FPlainWhole;
    const bool FUnicodeWhole;
    const bool FOneCell;
    std::set<UINT> FRead;
};

}  // namespace

HRESULT StartTextDragDrop(TLSGDropSource* source,
                          const String& plainText,
                          const String& richText,
                          const std::optional<String>& cellTexts,
                          TMemoryStream* cellStream,
                          DWORD allowedEffects,
                          DWORD& effect) {
    RegisterDragFormats();
    TComPtr<TTextDragData> data(new TTextDragData(plainText, richText, cellTexts, cellStream));
    const HRESULT result = RunDrag(source, data.Get(), allowedEffects, effect);
    if (effect == DROPEFFECT_MOVE && !data->WholeRead()) effect = DROPEFFECT_COPY;
    return result;
}

HRESULT StartColumnDragDrop(TLSGDropSource* source, Integer columnIndex, DWORD allowedEffects, DWORD& effect) {
    RegisterDragFormats();
    return RunDrag(source, new TSourceDataObject("", "", columnIndex, nullptr), allowedEffects, effect);
}
