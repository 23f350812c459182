// DispatchObject.cpp - argument unpacking (DISPPARAMS holds them last first, a property write's value under
// the named id DISPID_PROPERTYPUT) and the translation of C++ failures into automation errors.
#include "tools/xlsserver/DispatchObject.h"

#include <cwctype>
#include <exception>

namespace {

bool SameName(const wchar_t* a, const wchar_t* b) {
    for (; *a && *b; ++a, ++b)
        if (std::towlower(*a) != std::towlower(*b)) return false;
    return *a == *b;
}

std::wstring WideOf(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

void Describe(EXCEPINFO* exception, const std::wstring& description) {
    if (!exception) return;
    *exception = EXCEPINFO{};
    exception->bstrSource = SysAllocString(L"xlsserver");
    exception->bstrDescription = SysAllocString(description.c_str());
    exception->scode = DISP_E_EXCEPTION;
}

}  // namespace

TDispatchCall::TDispatchCall(WORD flags, DISPPARAMS* params) : FFlags(flags) {
    UINT positional = params->cArgs;
    if (IsPut()) {
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || params->cArgs < 1)
            throw EDispatchFault{DISP_E_PARAMNOTOPTIONAL, {}};
        FNewValue = &params->rgvarg[0];
        --positional;
    } else if (params->cNamedArgs != 0) {
        throw EDispatchFault{DISP_E_NONAMEDARGS, {}};
    }
    for (UINT i = 0; i < positional; ++i)
        FArgs.push_back(&params->rgvarg[params->cArgs - 1 - i]);
}

const VARIANT& TDispatchCall::Arg(size_t i) const {
    if (!Has(i)) throw EDispatchFault{DISP_E_PARAMNOTOPTIONAL, {}};
    return *FArgs[i];
}

bool TDispatchCall::Has(size_t i) const {
    if (i >= FArgs.size()) return false;
    const VARIANT& value = *FArgs[i];
    return !(value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND);
}

VARIANT TDispatchCall::Converted(const VARIANT& value, VARTYPE type) {
    VARIANT out;
    VariantInit(&out);
    if (FAILED(VariantChangeType(&out, const_cast<VARIANT*>(&value), 0, type)))
        throw EDispatchFault{DISP_E_TYPEMISMATCH, {}};
    return out;
}

long TDispatchCall::Long(size_t i) const { return Converted(Arg(i), VT_I4).lVal; }

bool TDispatchCall::Bool(size_t i) const { return Converted(Arg(i), VT_BOOL).boolVal != VARIANT_FALSE; }

std::wstring TDispatchCall::Text(size_t i) const {
    VARIANT text = Converted(Arg(i), VT_BSTR);
    std::wstring result(text.bstrVal, SysStringLen(text.bstrVal));
    VariantClear(&text);
    return result;
}

HRESULT TDispatchObject::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG TDispatchObject::Release() {
    const ULONG left = --FReferences;
    if (left == 0) delete this;
    return left;
}

HRESULT TDispatchObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

// Only the member name resolves; no member takes named arguments.
HRESULT TDispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    NoteClientCall();
    if (!names || !ids || count == 0) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    const std::vector<const wchar_t*>& members = Members();
    for (size_t m = 0; m < members.size(); ++m)
        if (SameName(names[0], members[m])) ids[0] = DISPID(m + 1);
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
}

HRESULT TDispatchObject::Invoke(DISPID id,
                                REFIID,
                                LCID,
                                WORD flags,
                                DISPPARAMS* params,
                                VARIANT* result,
                                EXCEPINFO* exception,
                                UINT* argumentError) {
    NoteClientCall();
    if (id < 1 || size_t(id) > Members().size()) return DISP_E_MEMBERNOTFOUND;
    if (!params) return E_INVALIDARG;
    if (result) VariantInit(result);
    try {
        Call(id, TDispatchCall(flags, params), result);
        return S_OK;
    } catch (const EDispatchFault& fault) {
        if (fault.Code == DISP_E_EXCEPTION) Describe(exception, fault.Description);
        return fault.Code;
    } catch (const std::exception& error) {
        Describe(exception, WideOf(error.what()));
        return DISP_E_EXCEPTION;
    }
}

void TDispatchObject::NotSupported() { throw EDispatchFault{DISP_E_MEMBERNOTFOUND, {}}; }

void TDispatchObject::ReturnObject(VARIANT* result, const TComPtr<IDispatch>& object) {
    if (!result) return;
    result->vt = VT_DISPATCH;
    result->pdispVal = object.Get();
    object->AddRef();
}
