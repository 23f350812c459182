// BlocksDataObject.h - an OLE data object of fixed blocks in global memory, as another program's drag or
// clipboard would bring, for tests of drop targets and format readers. Its references are counted; it is
// freed with the last one.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/GlobalMemory.h"

class TBlocksDataObject : public IDataObject {
public:
    // The block of each format, as bytes.
    std::map<UINT, std::string> Blocks;
    // EnumFormatEtc fails, as from a source that lists nothing.
    bool NoEnumerator = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDataObject) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefCount; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG count = --FRefCount;
        if (count == 0) delete this;
        return count;
    }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        auto it = Blocks.find(format->cfFormat);
        if (it == Blocks.end() || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
        *medium = STGMEDIUM{};
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = GlobalCopyOf(it->second.data(), it->second.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return Blocks.count(format->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** enumerator) override {
        *enumerator = nullptr;
        if (NoEnumerator) return E_FAIL;
        std::vector<FORMATETC> formats;
        for (const auto& [id, bytes] : Blocks)
            formats.push_back(FORMATETC{CLIPFORMAT(id), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        *enumerator = new TEnumerator(std::move(formats));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    virtual ~TBlocksDataObject() = default;

    // Lists the formats once from the first; made with one reference for the caller.
    class TEnumerator : public IEnumFORMATETC {
    public:
        explicit TEnumerator(std::vector<FORMATETC> formats) : FFormats(std::move(formats)) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
            if (iid != IID_IUnknown && iid != IID_IEnumFORMATETC) {
                *object = nullptr;
                return E_NOINTERFACE;
            }
            *object = this;
            AddRef();
            return S_OK;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefCount; }
        ULONG STDMETHODCALLTYPE Release() override {
            const ULONG count = --FRefCount;
            if (count == 0) delete this;
            return count;
        }
        HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
            ULONG copied = 0;
            for (; copied < count && FPosition < FFormats.size(); ++copied, ++FPosition)
                formats[copied] = FFormats[FPosition];
            if (fetched) *fetched = copied;
            return copied == count ? S_OK : S_FALSE;
        }
        HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE Reset() override {
            FPosition = 0;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC**) override { return E_NOTIMPL; }

    private:
        virtual ~TEnumerator() = default;
        std::vector<FORMATETC> FFormats;
        size_t FPosition = 0;
        ULONG FRefCount = 1;
    };

    ULONG FRefCount = 0;
};
