// An automation object of the tests' own: it records how each call arrived (flags, arguments in the order
// Invoke got them, named argument ids, whether a result was asked for) and answers a few members:
//   Subtract(a, b) = a - b;  Caption (read/write text);  Item(i) (write-only);  Close(SaveChanges);
//   Fail (raises an exception with source and description);  Increment(by-reference x) adds 1 to x.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/Win32.h"

class TTestDispatch : public IDispatch {
public:
    enum : DISPID { idSubtract = 1, idCaption, idItem, idClose, idFail, idIncrement, idSaveChanges = 100 };
    struct TCall {
        DISPID Member;
        WORD Flags;
        std::vector<std::wstring> Args;  // as Invoke received them, each as text
        std::vector<DISPID> Named;
        bool WantedResult;
    };
    std::vector<TCall> Calls;
    std::wstring Caption = L"Sheet1";
    std::map<int, std::wstring> Items;
    ULONG References = 1;
    int NameLookups = 0;  // calls of GetIDsOfNames

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDispatch) return *object = nullptr, E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
    ULONG STDMETHODCALLTYPE Release() override { return --References; }  // lives on the test's stack
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        static const std::map<std::wstring, DISPID> known{{L"subtract", idSubtract},
                                                          {L"caption", idCaption},
                                                          {L"item", idItem},
                                                          {L"close", idClose},
                                                          {L"fail", idFail},
                                                          {L"increment", idIncrement},
                                                          {L"savechanges", idSaveChanges}};
        ++NameLookups;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            std::wstring name(names[i]);
            for (wchar_t& c : name)
                c = towlower(c);
            auto found = known.find(name);
            ids[i] = found == known.end() ? DISPID_UNKNOWN : found->second;
            if (found == known.end()) result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID member,
                                     REFIID,
                                     LCID,
                                     WORD flags,
                                     DISPPARAMS* params,
                                     VARIANT* result,
                                     EXCEPINFO* info,
                                     UINT*) override {
        TCall call{member, flags, {}, {}, result != nullptr};
        for (UINT i = 0; i < params->cArgs; ++i)
            call.Args.push_back(Text(params->rgvarg[i]));
        call.Named.assign(params->rgdispidNamedArgs, params->rgdispidNamedArgs + params->cNamedArgs);
        Calls.push_back(call);
        switch (member) {
            case idSubtract:
                return Subtract(*params, result);
            case idCaption:
                return CaptionCall(flags, *params, result);
            case idItem:
                Items[std::stoi(Text(params->rgvarg[1]))] = Text(params->rgvarg[0]);
                return S_OK;
            case idClose:
                return S_OK;
            case idIncrement:
                return Increment(*params);
            case idFail:
                info->bstrSource = SysAllocString(L"TestServer");
                info->bstrDescription = SysAllocString(L"\u5de5\u4f5c\u7c3f\u5df2\u9501\u5b9a");  // workbook locked
                info->scode = E_FAIL;
                return DISP_E_EXCEPTION;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

    static std::wstring Text(const VARIANT& value) {
        VARIANT text;
        VariantInit(&text);
        if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR))) return L"?";
        std::wstring result(text.bstrVal, SysStringLen(text.bstrVal));
        VariantClear(&text);
        return result;
    }

private:
    HRESULT Increment(const DISPPARAMS& params) {
        if (params.cArgs != 1 || params.rgvarg[0].vt != (VT_BYREF | VT_VARIANT)) return DISP_E_TYPEMISMATCH;
        VARIANT* target = params.rgvarg[0].pvarVal;
        const LONG value = std::stol(Text(*target));
        VariantClear(target);
        target->vt = VT_I4;
        target->lVal = value + 1;
        return S_OK;
    }
    HRESULT Subtract(const DISPPARAMS& params, VARIANT* result) {
        if (params.cArgs != 2) return DISP_E_BADPARAMCOUNT;
        if (result) {
            result->vt = VT_I4;
            result->lVal = std::stoi(Text(params.rgvarg[1])) - std::stoi(Text(params.rgvarg[0]));
        }
        return S_OK;
    }
    HRESULT CaptionCall(WORD flags, const DISPPARAMS& params, VARIANT* result) {
        if (flags & DISPATCH_PROPERTYPUT) {
            if (params.cNamedArgs != 1 || params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTFOUND;
            Caption = Text(params.rgvarg[0]);
            return S_OK;
        }
        if (!result) return S_OK;
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(Caption.c_str());
        return S_OK;
    }
};
