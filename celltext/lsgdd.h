// lsgdd.h - OLE drag and drop for the string grid: a drop target that recognises plain text, rich text,
// dropped files, URLs, a dragged grid column, a block of grid cells and the exact texts of a block of cells
// (celltext/TransferText.h) and hands each to an overridable operation; a drop source; the data object a drag
// carries with its format enumerator; a reader of any data object's formats; and the two routines that start
// a drag of text (and cells) or of a column. The grid derives its own target and source and overrides the
// operations. Rich text is offered and accepted only while the module's switch (SetOleDropRTF) is on. 8-bit
// texts are code page 936.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Win32.h"

// FormatsPresent bits of the drop target.
enum : Cardinal {
    dfText = 0x01,
    dfFiles = 0x02,
    dfColumn = 0x04,
    dfRichText = 0x08,
    dfURL = 0x10,
    dfCells = 0x20,
    dfCellTexts = 0x40,
};

// The named formats, registered by the format reader: 0 until then.
struct TDragFormats {
    UINT RichText = 0;   // "Rich Text Format"
    UINT Column = 0;     // "Grid Column"
    UINT Cells = 0;      // "TLxStringGrid Cells"
    UINT URL = 0;        // "UniformResourceLocator"
    UINT CellTexts = 0;  // "TLxStringGrid Texts": a counted block of the exact form of a block's text
};
const TDragFormats& DragFormats();
void RegisterDragFormats();

void SetOleDropRTF(bool on);
bool OleDropRTF();

// Ctrl held: copy; else move when allowed, otherwise copy.
DWORD ChooseEffect(DWORD keyState, DWORD allowedEffects);

// What a drop hook carried out, as the effects the drop may answer: DROPEFFECT_NONE when it took nothing,
// DROPEFFECT_COPY when it took the data only in part (its source must keep it), kDropTakenWhole when it
// took all of it.
constexpr DWORD kDropTakenWhole = DROPEFFECT_COPY | DROPEFFECT_MOVE;

// A COM object of one interface whose references are counted; freed with the last one. Starts at 0.
template <class I>
class TComInterfaced : public I {
public:
    virtual ~TComInterfaced() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid != IID_IUnknown && iid != __uuidof(I)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<I*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefCount; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG count = --FRefCount;
        if (count == 0) delete this;
        return count;
    }

private:
    ULONG FRefCount = 0;
};

// Reads the formats of one data object; "Cannot get the format enumerator" when the object gives no
// enumerator.
class TEnumFormats {
public:
    explicit TEnumFormats(IDataObject* dataObject);
    ~TEnumFormats();
    TEnumFormats(const TEnumFormats&) = delete;
    TEnumFormats& operator=(const TEnumFormats&) = delete;

    // Steps from the first format to one of that id; it becomes the current record.
    bool FindFormat(UINT format);
    // The current record's data when it comes in global memory: "" / null / -1 / an empty list otherwise.
    String ReadText(UINT format);
    // A new stream of the bytes after a 32-bit byte count; the caller frees it.
    TMemoryStream* ReadStream(UINT format);
    // The bytes after a 32-bit byte count; false when the block is absent or its count is wrong.
    bool ReadCounted(UINT format, String& bytes);
    Integer ReadInteger(UINT format);
    // The names of a file drop, 8-bit; true when there is at least one.
    bool ReadFileList(TStrings* files);

    bool HasText() { return FindFormat(CF_TEXT); }
    bool HasFiles() { return FindFormat(CF_HDROP); }
    bool HasRichText() { return FindFormat(DragFormats().RichText); }
    bool HasColumn() { return FindFormat(DragFormats().Column); }
    bool HasCells() { return FindFormat(DragFormats().Cells); }
    bool HasURL() { return FindFormat(DragFormats().URL); }
    bool HasCellTexts() { return FindFormat(DragFormats().CellTexts); }
    String Text() { return ReadText(CF_TEXT); }
    String RichText() { return ReadText(DragFormats().RichText); }
    Integer Column() { return ReadInteger(DragFormats().Column); }
    TMemoryStream* Cells() { return ReadStream(DragFormats().Cells); }
    bool ReadCellTexts(String& texts) { return ReadCounted(DragFormats().CellTexts, texts); }

private:
    // The current record's global block, locked for the reader; false when there is none.
    template <class Reader>
    bool ReadBlock(UINT format, Reader&& reader);

    IDataObject* FDataObject;
    IEnumFORMATETC* FEnumerator = nullptr;
    FORMATETC FCurrent{};
};

class TLSGDropTarget : public TComInterfaced<IDropTarget> {
public:
    TLSGDropTarget() = default;

    bool CanDrop() const { return FCanDrop; }
    Cardinal FormatsPresent() const { return FFormatsPresent; }
    bool AcceptText = true;
    bool AcceptFiles = true;
    bool AcceptCols = false;
    bool AcceptURLs = true;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;

protected:
    // The point is the mouse's screen position. Each answers what it carried out (kDropTakenWhole and its
    // parts); the drop answers move only when what was taken was taken whole. The base takes nothing.
    virtual DWORD TextDropped(POINT, const String&) { return DROPEFFECT_NONE; }
    // The stream is the target's for the call only.
    virtual DWORD CellsDropped(POINT, TMemoryStream*) { return DROPEFFECT_NONE; }
    virtual DWORD ColumnDropped(POINT, Integer) { return DROPEFFECT_NONE; }
    virtual DWORD RichTextDropped(POINT, const String&) { return DROPEFFECT_NONE; }
    // The exact form of a block's text (celltext/TransferText.h).
    virtual DWORD CellTextsDropped(POINT, const String&) { return DROPEFFECT_NONE; }
    virtual DWORD FilesDropped(POINT, TStrings*) { return DROPEFFECT_NONE; }
    virtual DWORD URLDropped(POINT, const String&) { return DROPEFFECT_NONE; }
    // May refuse the drop at this point by clearing allow.
    virtual void DragMouseMove(POINT, bool& allow, Cardinal formatsPresent) {}
    virtual void DragEntered() {}
    virtual void DragLeft() {}

private:
    // The effects of all the hooks the drop called.
    DWORD ReadDrop(IDataObject* dataObject, POINT point);
    // Ctrl, the allowed effects and the offered formats decide: files are read where they lie, so a drag
    // that brings files is never a move (its source would delete them).
    DWORD Effect(DWORD keyState, DWORD allowedEffects) const;

    bool FCanDrop = false;
    Cardinal FFormatsPresent = 0;
};

class TLSGDropSource : public TComInterfaced<IDropSource> {
public:
    TLSGDropSource() = default;

    // The last feedback had no effect.
    bool NotAccepted() const { return FNotAccepted; }

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

protected:
    virtual void DragFinished() {}
    virtual void EffectChanged(DWORD) {}
    virtual void DragQueried() {}

private:
    bool FNotAccepted = false;
};

class TSourceDataObject : public TComInterfaced<IDataObject> {
public:
    // cellStream may be null; it is not owned and must outlive the object's use. The rich text is offered only
    // when there is some; the exact texts of the cells only when given.
    TSourceDataObject(const String& plainText,
                      const String& richText,
                      Integer columnIndex,
                      TMemoryStream* cellStream,
                      std::optional<String> cellTexts = std::nullopt);

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** enumerator) override;

private:
    // The block of a format this object gives, as bytes; false when it gives none.
    bool BlockFor(const FORMATETC& format, std::string& bytes) const;
    // The formats listed: the two plain texts always, the others when this object gives them.
    std::vector<UINT> ListedFormats() const;
    bool OffersRichText() const { return !FRichText.empty() && OleDropRTF(); }

    String FPlainText;
    String FRichText;
    Integer FColumnIndex;
    TMemoryStream* FCellStream;
    std::optional<String> FCellTexts;
};

class TSourceEnumFormatEtc : public TComInterfaced<IEnumFORMATETC> {
public:
    explicit TSourceEnumFormatEtc(std::vector<UINT> formats, ULONG position = 0);

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** enumerator) override;

private:
    std::vector<UINT> FFormats;
    ULONG FPosition;
};

// DoDragDrop of a data object with the texts and the cells; DRAGDROP_S_CANCEL when the source's last
// feedback found no taker, else DoDragDrop's result. The caller keeps a reference on the source (the drag
// adds and releases its own). A move is reported as the copy it was unless the target read a form that
// carries every cell of the drag as it is (cellTexts, when given, is their exact form): the source then
// empties no cell the target did not get whole.
HRESULT StartTextDragDrop(TLSGDropSource* source,
                          const String& plainText,
                          const String& richText,
                          const std::optional<String>& cellTexts,
                          TMemoryStream* cellStream,
                          DWORD allowedEffects,
                          DWORD& effect);
HRESULT StartColumnDragDrop(TLSGDropSource* source, Integer columnIndex, DWORD allowedEffects, DWORD& effect);

// The unit's steps: the switch off and the formats unregistered at start.
void StartLsgddUnit();
