// OleVariant.cpp - conversion between Variant and VARIANT (with safe arrays), dispatch interfaces in
// variants, and late-bound calls with Variant arguments.
#include "platform/ui/OleVariant.h"

#include <functional>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/VarArrays.h"

HX_RESOURCESTRING(SVarBadType, "Invalid variant type")

namespace {

// Variants hold interfaces through the live-object table, which keeps one COM reference for them.
const TLiveObjectLifetime kComLifetime{
    [](void* object) { static_cast<IUnknown*>(object)->AddRef(); },
    [](void* object) { static_cast<IUnknown*>(object)->Release(); },
};

[[noreturn]] void RaiseBadType() { throw EVariantError(LoadResString(SVarBadType)); }

// The OLE type of a variant type; VT_BSTR for both kinds of text.
VARTYPE OleTypeOf(TVarType type) {
    switch (type) {
        case varString:
            return VT_BSTR;
        case varOleStr:
            return VT_BSTR;
        case varEmpty:
        case varNull:
        case varSmallint:
        case varInteger:
        case varSingle:
        case varDouble:
        case varCurrency:
        case varDate:
        case varDispatch:
        case varError:
        case varBoolean:
        case varVariant:
        case varUnknown:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varUInt64:
            return VARTYPE(type);
        default:
            RaiseBadType();
    }
}

// The variant type of an OLE element type.
TVarType VarTypeOf(VARTYPE type) {
    switch (type) {
        case VT_BSTR:
            return varOleStr;
        case VT_INT:
            return varInteger;
        case VT_UINT:
            return varLongWord;
        case VT_DECIMAL:
            return varDouble;
        default:
            OleTypeOf(TVarType(type));
            return TVarType(type);  // raises for types we cannot hold
    }
}

BSTR AllocBstr(const WideString& text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
}

IUnknown* InterfaceOf(const Variant& value) { return static_cast<IUnknown*>(LiveObjectFind(value.AsInterface())); }

// Calls visit with every index tuple of the bounds (first index fastest), as a vector of LONGs.
template <class F>
void ForEachIndex(const std::vector<std::pair<LONG, LONG>>& bounds, F visit) {
    for (const auto& [low, high] : bounds)
        if (high < low) return;
    std::vector<LONG> index;
    for (const auto& bound : bounds)
        index.push_back(bound.first);
    for (;;) {
        visit(index);
        size_t dim = 0;
        while (dim < bounds.size() && ++index[dim] > bounds[dim].second)
            index[dim] = bounds[dim].first, ++dim;
        if (dim == bounds.size()) return;
    }
}

// Where SafeArrayPutElement finds an element of an OLE value: the pointer itself for text and interfaces.
void* ElementData(VARIANT& element) {
    switch (element.vt) {
        case VT_BSTR:
            return element.bstrVal;
        case VT_DISPATCH:
            return element.pdispVal;
        case VT_UNKNOWN:
            return element.punkVal;
        case VT_VARIANT:
            return nullptr;
        default:
            return &element.llVal;
    }
}

SAFEARRAY* ArrayToOle(const TVarArray& array) {
    const VARTYPE elementType = OleTypeOf(array.ElementType());
    std::vector<SAFEARRAYBOUND> bounds;
    std::vector<std::pair<LONG, LONG>> limits;
    for (Integer dim = 1; dim <= array.DimCount(); ++dim) {
        const Integer low = array.LowBound(dim), high = array.HighBound(dim);
        bounds.push_back({ULONG(high - low + 1), low});
        limits.push_back({low, high});
    }
    SAFEARRAY* result = SafeArrayCreate(elementType, UINT(bounds.size()), bounds.data());
    if (!result) OleCheck(E_OUTOFMEMORY);
    try {
        ForEachIndex(limits, [&](std::vector<LONG>& index) {
            VARIANT element;
            VariantInit(&element);
            VariantToOle(array.Get(std::vector<Integer>(index.begin(), index.end())), element);
            if (elementType != VT_VARIANT) OleCheck(VariantChangeType(&element, &element, 0, elementType));
            const HRESULT put =
                SafeArrayPutElement(result, index.data(), elementType == VT_VARIANT ? &element : ElementData(element));
            VariantClear(&element);
            OleCheck(put);
        });
    } catch (...) {
        SafeArrayDestroy(result);
        throw;
    }
    return result;
}

Variant ArrayFromOle(SAFEARRAY* array, VARTYPE elementType) {
    const UINT dims = SafeArrayGetDim(array);
    if (dims < 1 || dims > 3) RaiseBadType();
    std::vector<Integer> bounds;
    std::vector<std::pair<LONG, LONG>> limits;
    for (UINT dim = 1; dim <= dims; ++dim) {
        LONG low = 0, high = -1;
        SafeArrayGetLBound(array, dim, &low);
        SafeArrayGetUBound(array, dim, &high);
        bounds.insert(bounds.end(), {Integer(low), Integer(high)});
        limits.push_back({low, high});
    }
    Variant result = VarArrayCreate(bounds, VarTypeOf(elementType));
    ForEachIndex(limits, [&](std::vector<LONG>& index) {
        VARIANT element;
        VariantInit(&element);
        void* data = elementType == VT_VARIANT ? static_cast<void*>(&element) : &element.llVal;
        const HRESULT got = SafeArrayGetElement(array, index.data(), data);
        if (elementType != VT_VARIANT && SUCCEEDED(got)) element.vt = elementType;
        OleCheck(got);
        Variant value = OleToVariant(element);
        VariantClear(&element);
        VarArrayPut(result, value, std::vector<Integer>(index.begin(), index.end()));
    });
    return result;
}

void ScalarToOle(const Variant& value, VARIANT& out) {
    out.vt = OleTypeOf(value.VType());
    switch (value.VType()) {
        case varEmpty:
        case varNull:
            return;
        case varString:
        case varOleStr:
            out.bstrVal = AllocBstr(value.AsWideString());
            return;
        case varBoolean:
            out.boolVal = value.RawInt() ? VARIANT_TRUE : VARIANT_FALSE;
            return;
        case varSingle:
            out.fltVal = value.RawSingle();
            return;
        case varDouble:
        case varDate:
            out.dblVal = value.RawDouble();
            return;
        case varCurrency:
            out.cyVal.int64 = value.RawInt();
            return;
        case varError:
            out.scode = SCODE(value.RawInt());
            return;
        case varUInt64:
            out.ullVal = value.RawUInt();
            return;
        case varDispatch:
        case varUnknown:
            out.punkVal = InterfaceOf(value);
            if (out.punkVal) out.punkVal->AddRef();
            return;
        default:
            out.llVal = value.RawInt();
            return;  // the integers, each in its own width
    }
}

Variant ScalarFromOle(const VARIANT& value) {
    switch (value.vt) {
        case VT_EMPTY:
            return Variant();
        case VT_NULL:
            return Null;
        case VT_I1:
            return Variant(ShortInt(value.cVal));
        case VT_UI1:
            return Variant(Byte(value.bVal));
        case VT_I2:
            return Variant(SmallInt(value.iVal));
        case VT_UI2:
            return Variant(Word(value.uiVal));
        case VT_I4:
            return Variant(Integer(value.lVal));
        case VT_INT:
            return Variant(Integer(value.intVal));
        case VT_UI4:
            return Variant(Cardinal(value.ulVal));
        case VT_UINT:
            return Variant(Cardinal(value.uintVal));
        case VT_I8:
            return Variant(Int64(value.llVal));
        case VT_UI8:
            return Variant(UInt64(value.ullVal));
        case VT_R4:
            return Variant(Single(value.fltVal));
        case VT_R8:
            return Variant(Double(value.dblVal));
        case VT_CY:
            return Variant(Currency::FromRaw(value.cyVal.int64));
        case VT_DATE:
            return Variant::FromDate(value.date);
        case VT_BOOL:
            return Variant(value.boolVal != VARIANT_FALSE);
        case VT_ERROR:
            return Variant::FromError(Integer(value.scode));
        case VT_BSTR:
            return Variant(WideString(reinterpret_cast<const char16_t*>(value.bstrVal),
                                      value.bstrVal ? SysStringLen(value.bstrVal) : 0));
        case VT_DISPATCH:
            return VarFromDispatch(value.pdispVal);
        case VT_UNKNOWN:
            return Variant::FromInterface(varUnknown, LiveObjectRegister(value.punkVal, &kComLifetime));
        case VT_DECIMAL: {
            VARIANT number;
            VariantInit(&number);
            OleCheck(VariantChangeType(&number, const_cast<VARIANT*>(&value), 0, VT_R8));
            return Variant(Double(number.dblVal));
        }
        default:
            RaiseBadType();
    }
}

// A by-reference argument travels as a reference to a VARIANT of its own, written back after the call.
struct TCallArguments {
    std::vector<VARIANT> Values;
    std::vector<VARIANT> Targets;  // sized once: Values point into it
    std::vector<const Variant*> References;

    explicit TCallArguments(const std::vector<const Variant*>& args)
        : Values(args.size()), Targets(args.size()), References(args.size()) {
        for (VARIANT& value : Values)
            VariantInit(&value);
        for (VARIANT& target : Targets)
            VariantInit(&target);
        for (size_t i = 0; i < args.size(); ++i)
            Set(i, *args[i]);
    }
    ~TCallArguments() {
        for (VARIANT& value : Values)
            VariantClear(&value);
        for (VARIANT& target : Targets)
            VariantClear(&target);
    }
    TCallArguments(const TCallArguments&) = delete;
    TCallArguments& operator=(const TCallArguments&) = delete;

    void Set(size_t i, const Variant& arg) {
        if (!VarIsByRef(arg)) return VariantToOle(arg, Values[i]);
        VariantToOle(VarDeref(arg), Targets[i]);
        Values[i].vt = VT_BYREF | VT_VARIANT;
        Values[i].pvarVal = &Targets[i];
        References[i] = &arg;
    }
    void WriteBack() {
        for (size_t i = 0; i < References.size(); ++i)
            if (References[i]) VarRefAssign(*References[i], OleToVariant(Targets[i]));
    }
};

// Converts the arguments, makes the call and writes by-reference arguments back; answers the call's result.
Variant CallConverted(const Variant& object,
                      const std::vector<const Variant*>& args,
                      TInvokeKind kind,
                      const std::function<void(IDispatch*, std::vector<VARIANT>&, VARIANT*)>& call) {
    TComPtr<IDispatch> target = VarToDispatch(object);
    TCallArguments arguments(args);
    VARIANT result;
    VariantInit(&result);
    call(target.Get(), arguments.Values, kind == ikMethod ? nullptr : &result);
    arguments.WriteBack();
    Variant value = OleToVariant(result);
    VariantClear(&result);
    return value;
}

}  // namespace

void VariantToOle(const Variant& value, VARIANT& out) {
    VariantClear(&out);
    if (VarIsByRef(value)) return VariantToOle(VarDeref(value), out);
    if (!VarIsArray(value)) return ScalarToOle(value, out);
    const TVarArray& array = *value.RawArray();
    out.parray = ArrayToOle(array);
    out.vt = VT_ARRAY | OleTypeOf(array.ElementType());
}

Variant OleToVariant(const VARIANT& value) {
    if (value.vt == (VT_BYREF | VT_VARIANT)) return OleToVariant(*value.pvarVal);
    if (value.vt & VT_ARRAY) {
        SAFEARRAY* array = (value.vt & VT_BYREF) ? *value.pparray : value.parray;
        return ArrayFromOle(array, value.vt & VT_TYPEMASK);
    }
    if (value.vt & VT_BYREF) {
        VARIANT copy;
        VariantInit(&copy);
        OleCheck(VariantCopyInd(&copy, const_cast<VARIANT*>(&value)));
        Variant result = ScalarFromOle(copy);
        VariantClear(&copy);
        return result;
    }
    return ScalarFromOle(value);
}

Variant VarFromDispatch(IDispatch* object) {
    return Variant::FromInterface(varDispatch, LiveObjectRegister(object, &kComLifetime));
}

TComPtr<IDispatch> VarToDispatch(const Variant& value) {
    const Variant object = VarDeref(value);
    if (object.VType() != varDispatch) VarCastError(object.VType(), varDispatch);
    return TComPtr<IDispatch>(static_cast<IDispatch*>(LiveObjectFind(object.AsInterface())));
}

Variant OleInvoke(const Variant& object,
                  const String& member,
                  TInvokeKind kind,
                  const std::vector<Variant>& args,
                  const std::vector<TNamedArg>& named) {
    std::vector<const Variant*> all;
    std::vector<String> names;
    for (const Variant& arg : args)
        all.push_back(&arg);
    for (const TNamedArg& arg : named) {
        all.push_back(&arg.Value);
        names.push_back(arg.Name);
    }
    return CallConverted(object, all, kind, [&](IDispatch* target, std::vector<VARIANT>& values, VARIANT* result) {
        DispatchInvoke(target, member, kind, values, names, result);
    });
}

Variant OleGet(const Variant& object, const String& name, const std::vector<Variant>& indexes) {
    return OleInvoke(object, name, ikPropertyGet, indexes);
}

void OleSet(const Variant& object, const String& name, const Variant& value, const std::vector<Variant>& indexes) {
    std::vector<Variant> args(indexes);
    args.push_back(value);
    OleInvoke(object, name, ikPropertyPut, args);
}

Variant OleFunction(const Variant& object,
                    const String& name,
                    const std::vector<Variant>& args,
                    const std::vector<TNamedArg>& named) {
    return OleInvoke(object, name, ikMethodOrGet, args, named);
}

void OleProcedure(const Variant& object,
                  const String& name,
                  const std::vector<Variant>& args,
                  const std::vector<TNamedArg>& named) {
    OleInvoke(object, name, ikMethod, args, named);
}

Variant TOleMember::Get(const Variant& object, const std::vector<Variant>& indexes) {
    return Invoke(object, ikPropertyGet, indexes);
}

void TOleMember::Set(const Variant& object, const Variant& value, const std::vector<Variant>& indexes) {
    std::vector<Variant> args(indexes);
    args.push_back(value);
    Invoke(object, ikPropertyPut, args);
}

Variant TOleMember::Invoke(const Variant& object, TInvokeKind kind, const std::vector<Variant>& args) {
    std::vector<const Variant*> all;
    for (const Variant& arg : args)
        all.push_back(&arg);
    return CallConverted(object, all, kind, [&](IDispatch* target, std::vector<VARIANT>& values, VARIANT* result) {
        if (!FId) FId = DispatchId(target, FName);
        DispatchInvokeId(target, *FId, kind, values, result);
    });
}
