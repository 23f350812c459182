// ComObj.cpp - OLE start-up, GUID text, OLE errors and late-bound calls through IDispatch.
#include "platform/ui/ComObj.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_RESOURCESTRING(SNoMethod, "Method '%s' not supported by automation object")
HX_RESOURCESTRING(SOleError, "OLE error %.8X")

namespace {

bool gOleStarted = false;

// Takes the text of a BSTR and frees it.
String TakeBstr(BSTR& text) {
    String result = FromWin(text, text ? SysStringLen(text) : 0);
    SysFreeString(text);
    text = nullptr;
    return result;
}

[[noreturn]] void RaiseUnknownName(const String& member, HRESULT code) {
    throw EOleSysError(Format(LoadResString(SNoMethod), {member}), Integer(code));
}

[[noreturn]] void RaiseObjectException(EXCEPINFO& info) {
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    const HRESULT code = info.scode ? info.scode : HRESULT(info.wCode);
    String description = TakeBstr(info.bstrDescription);
    String source = TakeBstr(info.bstrSource);
    String helpFile = TakeBstr(info.bstrHelpFile);
    if (description.empty()) description = OleErrorMessage(code);
    throw EOleException(description, Integer(code), source, helpFile, Integer(info.dwHelpContext));
}

// Arranges the arguments as Invoke wants them: named ones first (the written value of a property write
// leading, named DISPID_PROPERTYPUT), then the positional ones last to first.
struct TInvokeArguments {
    std::vector<VARIANTARG> Values;
    std::vector<DISPID> NamedIds;

    TInvokeArguments(std::vector<VARIANT>& args, const std::vector<DISPID>& argIds, bool put) {
        size_t positional = args.size() - argIds.size();
        if (put && positional > 0) {
            --positional;
            Values.push_back(args[positional]);
            NamedIds.push_back(DISPID_PROPERTYPUT);
        }
        for (size_t i = 0; i < argIds.size(); ++i) {
            Values.push_back(args[args.size() - argIds.size() + i]);
            NamedIds.push_back(argIds[i]);
        }
        for (size_t i = positional; i > 0; --i)
            Values.push_back(args[i - 1]);
    }
    DISPPARAMS Params() {
        return DISPPARAMS{Values.data(), NamedIds.data(), UINT(Values.size()), UINT(NamedIds.size())};
    }
};

// The ids of the member (first) and of the named arguments' names.
std::vector<DISPID> IdsOf(IDispatch* object, const String& member, const std::vector<String>& names) {
    std::vector<std::wstring> wideNames{ToWin(member)};
    for (const String& name : names)
        wideNames.push_back(ToWin(name));
    std::vector<LPOLESTR> namePointers;
    for (std::wstring& name : wideNames)
        namePointers.push_back(name.data());
    std::vector<DISPID> ids(wideNames.size());
    const HRESULT hr =
        object->GetIDsOfNames(IID_NULL, namePointers.data(), UINT(ids.size()), LOCALE_USER_DEFAULT, ids.data());
    if (hr == DISP_E_UNKNOWNNAME) RaiseUnknownName(member, hr);
    OleCheck(hr);
    return ids;
}

// ids: the member's, then those of the named arguments (the last of args).
void InvokeIds(IDispatch* object,
               const std::vector<DISPID>& ids,
               TInvokeKind kind,
               std::vector<VARIANT>& args,
               VARIANT* result) {
    const bool put = kind == ikPropertyPut;
    TInvokeArguments arguments(args, std::vector<DISPID>(ids.begin() + 1, ids.end()), put);
    DISPPARAMS params = arguments.Params();
    if (result) VariantClear(result);
    EXCEPINFO info{};
    UINT argumentError = 0;
    const HRESULT hr = object->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, kind, &params, put ? nullptr : result,
                                      &info, &argumentError);
    if (hr == DISP_E_EXCEPTION) RaiseObjectException(info);
    OleCheck(hr);
}

}  // namespace

void StartOle() { gOleStarted = SUCCEEDED(OleInitialize(nullptr)); }

void FinishOle() {
    if (gOleStarted) OleUninitialize();
    gOleStarted = false;
}

String GUIDToString(const GUID& guid) {
    wchar_t text[40];
    const int length = StringFromGUID2(guid, text, 40);
    return FromWin(text, length > 0 ? size_t(length - 1) : 0);
}

GUID StringToOleGUID(const String& text) {
    GUID guid{};
    std::wstring wide = ToWin(text);
    OleCheck(IIDFromString(wide.c_str(), &guid));
    return guid;
}

CLSID ProgIDToClassID(const String& progId) {
    CLSID classId{};
    OleCheck(CLSIDFromProgID(ToWin(progId).c_str(), &classId));
    return classId;
}

String OleErrorMessage(HRESULT code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() <= L' ' || text.back() == L'.'))
        text.pop_back();
    return text.empty() ? Format(LoadResString(SOleError), {Cardinal(code)}) : FromWin(text.data(), text.size());
}

HRESULT OleCheck(HRESULT result) {
    if (FAILED(result)) throw EOleSysError(OleErrorMessage(result), Integer(result));
    return result;
}

TComPtr<IDispatch> CreateOleObject(const String& progId) { return Services().CreateOleObject(progId); }

void DispatchInvoke(IDispatch* object,
                    const String& member,
                    TInvokeKind kind,
                    std::vector<VARIANT>& args,
                    const std::vector<String>& names,
                    VARIANT* result) {
    if (!object) OleCheck(E_POINTER);
    InvokeIds(object, IdsOf(object, member, names), kind, args, result);
}

DISPID DispatchId(IDispatch* object, const String& member) {
    if (!object) OleCheck(E_POINTER);
    return IdsOf(object, member, {})[0];
}

void DispatchInvokeId(IDispatch* object, DISPID member, TInvokeKind kind, std::vector<VARIANT>& args, VARIANT* result) {
    if (!object) OleCheck(E_POINTER);
    InvokeIds(object, {member}, kind, args, result);
}
