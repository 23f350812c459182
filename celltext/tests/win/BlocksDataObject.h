// BlocksDataObject.h - an OLE data object of fixed blocks in global memory, as another program's drag would
// bring, for tests of drop targets and format readers (here and in the string grid's tests).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "celltext/lsgdd.h"
#include "platform/ui/GlobalMemory.h"

class TBlocksDataObject : public TComInterfaced<IDataObject> {
public:
    // The block of each format, as bytes.
    std::map<UINT, std::string> Blocks;
    // EnumFormatEtc fails, as from a source that lists nothing.
    bool NoEnumerator = false;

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
        std::vector<UINT> formats;
        for (const auto& [id, bytes] : Blocks)
            formats.push_back(id);
        *enumerator = new TEnumerator(std::move(formats));
        (*enumerator)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    // Lists the formats once from the first.
    class TEnumerator : public TComInterfaced<IEnumFORMATETC> {
    public:
        explicit TEnumerator(std::vector<UINT> formats) : FFormats(std::move(formats)) {}
        HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
            ULONG copied = 0;
            for (; copied < count && FPosition < FFormats.size(); ++copied, ++FPosition)
                formats[copied] =
                    FORMATETC{CLIPFORMAT(FFormats[FPosition]), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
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
        std::vector<UINT> FFormats;
        size_t FPosition = 0;
    };
};
