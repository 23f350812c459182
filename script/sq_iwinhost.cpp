// sq_iwinhost.cpp - the hooks' Windows side and the start and finish steps of the Windows units.
#include "script/sq_iwinhost.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/ui/ComObj.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OleVariant.h"
#include "platform/ui/WinText.h"
#include "script/sq_idialogsrtti.h"
#include "script/sq_iformsrtti.h"
#include "script/sq_igraphicsrtti.h"
#include "script/sq_isysrtti.h"

namespace {

// The VARIANTs Invoke takes, last argument first, cleared when the call is over.
class TArgumentBuffer {
public:
    explicit TArgumentBuffer(const std::vector<Variant>& args) : FValues(args.size()) {
        for (VARIANT& value : FValues)
            VariantInit(&value);
        for (size_t i = 0; i < args.size(); ++i)
            VariantToOle(args[i], FValues[args.size() - 1 - i]);
    }
    ~TArgumentBuffer() {
        for (VARIANT& value : FValues)
            VariantClear(&value);
    }
    TArgumentBuffer(const TArgumentBuffer&) = delete;
    TArgumentBuffer& operator=(const TArgumentBuffer&) = delete;
    VARIANT* Data() { return FValues.empty() ? nullptr : FValues.data(); }
    UINT Count() const { return UINT(FValues.size()); }

private:
    std::vector<VARIANT> FValues;
};

String TakeText(BSTR& text) {
    String result = text ? FromWin(text, SysStringLen(text)) : String();
    SysFreeString(text);
    text = nullptr;
    return result;
}

[[noreturn]] void RaiseInvokeError(HRESULT code, const String& member, EXCEPINFO& info) {
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    String message = Format("OLE error %.8X: %s: %s", {Cardinal(code), member, OleErrorMessage(code)});
    String source = TakeText(info.bstrSource);
    String description = TakeText(info.bstrDescription);
    String helpFile = TakeText(info.bstrHelpFile);
    if (!source.empty()) message += "\r\nSource        ::  " + source;
    if (!description.empty()) message += "\r\nDescription ::  " + description;
    if (!helpFile.empty()) message += "\r\nHelp File     ::  " + helpFile;
    throw EOleError(message);
}

void InstallHooks() {
    SysServices().ShowMessage = [](const String& text) { ShowMessage(text); };
    SysServices().CreateOleObject = [](const String& progId) { return VarFromDispatch(CreateOleObject(progId).Get()); };
    OleInvoker() = InvokeAutomationMember;
}

void RemoveHooks() {
    SysServices().ShowMessage = nullptr;
    SysServices().CreateOleObject = nullptr;
    OleInvoker() = nullptr;
}

}  // namespace

void InvokeAutomationMember(const Variant& object,
                            const String& member,
                            TsqOleCallKind kind,
                            std::vector<Variant>& args,
                            Variant* result) {
    TComPtr<IDispatch> dispatch = VarToDispatch(object);
    if (!dispatch) OleCheck(E_POINTER);  // a dispatch value holding no object
    std::wstring name = ToWin(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    // A name the object does not know shows as the failure of the call itself.
    dispatch->GetIDsOfNames(IID_NULL, names, 1, GetThreadLocale(), &id);
    TArgumentBuffer buffer(args);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{buffer.Data(), kind == ockPropertyPut ? &putId : nullptr, buffer.Count(),
                      kind == ockPropertyPut ? 1u : 0u};
    VARIANT answer;
    VariantInit(&answer);
    EXCEPINFO info{};
    HRESULT code = dispatch->Invoke(id, IID_NULL, 0, WORD(kind), &params, result ? &answer : nullptr, &info, nullptr);
    if (code != S_OK) {
        VariantClear(&answer);
        RaiseInvokeError(code, member, info);
    }
    if (result) {
        try {
            *result = OleToVariant(answer);
        } catch (...) {
            VariantClear(&answer);
            throw;
        }
    }
    VariantClear(&answer);
}

void AddScriptUnits(TUnitList& units) {
    units.Add("sq_iwinhost", InstallHooks, RemoveHooks);
    units.Add("sq_idialogsrtti", sq_idialogsrtti::StartUnit, sq_idialogsrtti::FinishUnit);
    units.Add("sq_igraphicsrtti", sq_igraphicsrtti::StartUnit, sq_igraphicsrtti::FinishUnit);
    units.Add("sq_iformsrtti", sq_iformsrtti::StartUnit, sq_iformsrtti::FinishUnit);
}
