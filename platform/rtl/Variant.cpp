// Variant.cpp - storage, copying and the conversions of Variant. Text is read and written by the
// number and date units with the format settings in force; Boolean text is "True"/"False".
#include "platform/rtl/Variant.h"

#include <cfloat>
#include <cmath>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarConsts.h"

namespace {

using Int128 = __int128;

[[noreturn]] void Overflow() { throw EVariantError(LoadResString(SVarOverflow)); }

bool IsInterface(TVarType type) { return type == varDispatch || type == varUnknown; }

// "True" / "False" in any case; false when the text is neither.
bool TextToBool(const String& text, bool& value) {
    String trimmed = Trim(text);
    if (SameText(trimmed, "True")) {
        value = true;
        return true;
    }
    if (SameText(trimmed, "False")) {
        value = false;
        return true;
    }
    return false;
}

double RoundHalfEven(double value) { return std::nearbyint(value); }

// Ten-thousandths to units, ties to even, in integers so large amounts keep every digit.
Int64 CurrencyToInteger(Int64 raw) {
    Int64 units = raw / Currency::kScale;
    Int64 rest = raw % Currency::kScale;
    Int64 twice = 2 * (rest < 0 ? -rest : rest);
    bool up = twice > Currency::kScale || (twice == Currency::kScale && units % 2 != 0);
    return up ? units + (raw < 0 ? -1 : 1) : units;
}

// Integers of every width in 128 bits, so every source fits and the target's range is one test.
Int128 IntegerOf(const Variant& v, TVarType target) {
    switch (v.VType()) {
        case varEmpty:
            return 0;
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
            return v.RawInt();
        case varUInt64:
            return v.RawUInt();
        case varBoolean:
            return v.RawInt() ? -1 : 0;
        case varCurrency:
            return CurrencyToInteger(v.RawInt());
        case varSingle:
        case varDouble:
        case varDate: {
            double d = v.VType() == varSingle ? double(v.RawSingle()) : v.RawDouble();
            if (!std::isfinite(d) || std::fabs(d) >= 1.9e19) Overflow();
            return static_cast<Int128>(RoundHalfEven(d));
        }
        case varString:
        case varOleStr: {
            String text = v.AsString();
            Int64 i;
            double d;
            bool b;
            if (TryStrToInt64(text, i)) return i;
            if (TryStrToFloat(text, d)) return IntegerOf(Variant(d), target);
            if (TextToBool(text, b)) return b ? -1 : 0;
            break;
        }
    }
    VarCastError(v.VType(), target);
}

Int128 IntegerIn(const Variant& v, TVarType target, Int128 low, Int128 high) {
    Int128 value = IntegerOf(v, target);
    if (value < low || value > high) Overflow();
    return value;
}

double FloatOf(const Variant& v, TVarType target) {
    switch (v.VType()) {
        case varSingle:
            return v.RawSingle();
        case varDouble:
        case varDate:
            return v.RawDouble();
        case varCurrency:
            return double(v.RawInt()) / Currency::kScale;
        case varUInt64:
            return double(v.RawUInt());
        case varString:
        case varOleStr: {
            String text = v.AsString();
            double d;
            bool b;
            if (target == varDate && TryStrToDateTime(text, d)) return d;
            if (TryStrToFloat(text, d)) return d;
            if (TextToBool(text, b)) return b ? -1 : 0;
            VarCastError(v.VType(), target);
        }
        default:
            return double(IntegerOf(v, target));
    }
}

String CurrencyText(Int64 raw) { return CurrToStr(Currency::FromRaw(raw)); }

String UnsignedText(UInt64 value) { return std::to_string(value); }

}  // namespace

// ---- storage ----

TVarArrayBox::TVarArrayBox(const TVarArrayBox& other) : FArray(new TVarArray(*other.FArray)) {}

TVarArrayBox::~TVarArrayBox() { delete FArray; }

Variant Variant::FromDate(TDateTime value) {
    Variant v(TKindTag{}, varDate);
    v.FData.D = value;
    return v;
}

Variant Variant::FromError(Integer code) {
    Variant v(TKindTag{}, varError);
    v.FData.I = code;
    return v;
}

Variant Variant::FromInterface(TVarType kind, TLiveObjectId id) {
    if (!IsInterface(kind)) throw EVariantError(LoadResString(SVarBadType));
    Variant v(TKindTag{}, kind);
    v.FData.I = id;
    LiveObjectHold(id);
    v.FHeld = THeld::Interface;
    return v;
}

Variant Variant::ByRef(TVarType type, void* target) {
    if (!target || (type & ~varTypeMask) != 0 || type == varEmpty || type == varNull)
        throw EVariantError(LoadResString(SVarBadType));
    Variant v(TKindTag{}, static_cast<TVarType>(type | varByRef));
    v.FData.Ref = target;
    return v;
}

Variant Variant::FromArray(TVarArray* array) {
    Variant v(TKindTag{}, static_cast<TVarType>(varArray | array->ElementType()));
    new (&v.FHeap.Array) TVarArrayBox(array);
    v.FHeld = THeld::Array;
    return v;
}

void Variant::CopyHeld(const Variant& other) {
    switch (other.FHeld) {
    case THeld::Text: new (&FHeap.Text) String(other.FHeap.Text); break;
    case THeld::WideText: new (&FHeap.WideText) WideString(other.FHeap.WideText); break;
    case THeld::Array: new (&FHeap.Array) TVarArrayBox(other.FHeap.Array); break;
    case THeld::Interface: LiveObjectHold(static_cast<TLiveObjectId>(FData.I)); break;
    case THeld::None: break;
    }
    FHeld = other.FHeld;
}

void Variant::TakeHeld(Variant& other) noexcept {
    const THeld kind = other.FHeld;
    switch (kind) {
    case THeld::Text: new (&FHeap.Text) String(std::move(other.FHeap.Text)); break;
    case THeld::WideText: new (&FHeap.WideText) WideString(std::move(other.FHeap.WideText)); break;
    case THeld::Array: new (&FHeap.Array) TVarArrayBox(std::move(other.FHeap.Array)); break;
    case THeld::Interface:
    case THeld::None: break;
    }
    if (kind == THeld::Interface)
        other.FHeld = THeld::None;  // the hold passes over as it is
    else
        other.EndHeld();  // the moved-from text or array
    FHeld = kind;
}

void Variant::EndHeld() noexcept {
    switch (FHeld) {
    case THeld::Text: FHeap.Text.~String(); break;
    case THeld::WideText: FHeap.WideText.~WideString(); break;
    case THeld::Array: FHeap.Array.~TVarArrayBox(); break;
    case THeld::Interface: LiveObjectRelease(static_cast<TLiveObjectId>(FData.I)); break;
    case THeld::None: break;
    }
    FHeld = THeld::None;
}

void Variant::CheckHeld(THeld kind) const {
    if (FHeld != kind) VarInvalidOp();
}

void Variant::AssignHeld(Variant&& other) noexcept {
    // Ending the old value may end the object the new one came from, so take the new one first.
    Variant incoming(std::move(other));
    EndHeld();
    FType = incoming.FType;
    FData = incoming.FData;
    TakeHeld(incoming);
    incoming.FType = varEmpty;
}

// ---- conversions ----

Integer Variant::AsInteger() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    return static_cast<Integer>(IntegerIn(v, varInteger, INT32_MIN, INT32_MAX));
}

Int64 Variant::AsInt64() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    return static_cast<Int64>(IntegerIn(v, varInt64, INT64_MIN, INT64_MAX));
}

UInt64 Variant::AsUInt64() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    return static_cast<UInt64>(IntegerIn(v, varUInt64, 0, UINT64_MAX));
}

double Variant::AsDouble() const {
    Variant scratch;
    return FloatOf(VarResolve(*this, scratch), varDouble);
}

TDateTime Variant::AsDate() const {
    Variant scratch;
    return FloatOf(VarResolve(*this, scratch), varDate);
}

Currency Variant::AsCurrency() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    switch (v.FType) {
        case varCurrency:
            return Currency::FromRaw(v.FData.I);
        case varString:
        case varOleStr: {
            Currency c;
            if (TryStrToCurr(v.AsString(), c)) return c;
            break;
        }
        case varSingle:
        case varDouble:
        case varDate:
            break;
        default:
            return Currency::FromRaw(static_cast<Int64>(
                IntegerIn(v, varCurrency, INT64_MIN / Currency::kScale, INT64_MAX / Currency::kScale) *
                Currency::kScale));
    }
    double d = FloatOf(v, varCurrency);
    if (!std::isfinite(d) || std::fabs(d * Currency::kScale) >= 9.2233720368547758e18) Overflow();
    return Currency::FromDouble(d);
}

bool Variant::AsBoolean() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    switch (v.FType) {
        case varBoolean:
            return v.FData.I != 0;
        case varSingle:
        case varDouble:
        case varDate:
            return FloatOf(v, varBoolean) != 0;
        case varString:
        case varOleStr: {
            bool b;
            if (TextToBool(v.AsString(), b)) return b;
            return FloatOf(v, varBoolean) != 0;
        }
        default:
            return IntegerOf(v, varBoolean) != 0;
    }
}

String Variant::AsString() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    switch (v.FType) {
        case varEmpty:
            return "";
        case varString:
            return v.RawString();
        case varOleStr:
            return WideToAnsi(v.RawWideString());
        case varBoolean:
            return v.FData.I ? "True" : "False";
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
            return IntToStr(v.FData.I);
        case varUInt64:
            return UnsignedText(v.FData.U);
        case varSingle:
            return FloatToStr(v.FData.S);
        case varDouble:
            return FloatToStr(v.FData.D);
        case varCurrency:
            return CurrencyText(v.FData.I);
        case varDate:
            return DateTimeToStr(v.FData.D);
        default:
            VarCastError(v.FType, varString);
    }
}

WideString Variant::AsWideString() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    if (v.FType == varOleStr) return v.RawWideString();
    if (v.FType == varNull || IsInterface(v.FType) || v.FType == varError || (v.FType & varArray))
        VarCastError(v.FType, varOleStr);
    return AnsiToWide(v.AsString());
}

TLiveObjectId Variant::AsInterface() const {
    Variant vScratch;
    const Variant& v = VarResolve(*this, vScratch);
    if (v.FType == varEmpty) return 0;
    if (!IsInterface(v.FType)) VarCastError(v.FType, varDispatch);
    TLiveObjectId id = static_cast<TLiveObjectId>(v.FData.I);
    if (id != 0 && !LiveObjectFind(id)) throw EVariantError(LoadResString(SVarStaleObject));
    return id;
}

// ---- tests and free conversions ----

namespace {

// The type of the value itself, through references.
TVarType ValueType(const Variant& v) {
    Variant scratch;
    return VarResolve(v, scratch).VType();
}

}  // namespace

bool VarIsEmpty(const Variant& v) { return ValueType(v) == varEmpty; }
bool VarIsNull(const Variant& v) { return ValueType(v) == varNull; }
bool VarIsArray(const Variant& v) { return (ValueType(v) & varArray) != 0; }
bool VarIsByRef(const Variant& v) { return (v.VType() & varByRef) != 0; }

const Variant& VarResolve(const Variant& v, Variant& scratch) {
    if (!VarIsByRef(v)) return v;
    scratch = VarDeref(v);
    return scratch;
}

Variant VarDeref(const Variant& v) {
    if (!VarIsByRef(v)) return v;
    void* p = v.RawRef();
    switch (v.VType() & varTypeMask) {
        case varSmallint:
            return *static_cast<SmallInt*>(p);
        case varInteger:
            return *static_cast<Integer*>(p);
        case varSingle:
            return *static_cast<Single*>(p);
        case varDouble:
            return *static_cast<double*>(p);
        case varCurrency:
            return *static_cast<Currency*>(p);
        case varDate:
            return Variant::FromDate(*static_cast<TDateTime*>(p));
        case varOleStr:
            return *static_cast<WideString*>(p);
        case varDispatch:
            return Variant::FromInterface(varDispatch, *static_cast<TLiveObjectId*>(p));
        case varError:
            return Variant::FromError(*static_cast<Integer*>(p));
        case varBoolean:
            return *static_cast<bool*>(p);
        case varVariant:
            return VarDeref(*static_cast<Variant*>(p));
        case varUnknown:
            return Variant::FromInterface(varUnknown, *static_cast<TLiveObjectId*>(p));
        case varShortInt:
            return *static_cast<ShortInt*>(p);
        case varByte:
            return *static_cast<Byte*>(p);
        case varWord:
            return *static_cast<Word*>(p);
        case varLongWord:
            return *static_cast<Cardinal*>(p);
        case varInt64:
            return *static_cast<Int64*>(p);
        case varUInt64:
            return *static_cast<UInt64*>(p);
        case varString:
            return *static_cast<String*>(p);
        default:
            throw EVariantError(LoadResString(SVarBadType));
    }
}

void VarRefAssign(const Variant& reference, const Variant& value) {
    if (!VarIsByRef(reference)) VarInvalidOp();
    void* p = reference.RawRef();
    TVarType type = reference.VType() & varTypeMask;
    if (type == varVariant) {
        *static_cast<Variant*>(p) = VarDeref(value);
        return;
    }
    Variant v = VarAsType(value, type);
    switch (type) {
        case varSmallint:
            *static_cast<SmallInt*>(p) = static_cast<SmallInt>(v.RawInt());
            break;
        case varInteger:
        case varError:
            *static_cast<Integer*>(p) = static_cast<Integer>(v.RawInt());
            break;
        case varSingle:
            *static_cast<Single*>(p) = v.RawSingle();
            break;
        case varDouble:
        case varDate:
            *static_cast<double*>(p) = v.RawDouble();
            break;
        case varCurrency:
            *static_cast<Currency*>(p) = Currency::FromRaw(v.RawInt());
            break;
        case varOleStr:
            *static_cast<WideString*>(p) = v.RawWideString();
            break;
        case varDispatch:
        case varUnknown:
            *static_cast<TLiveObjectId*>(p) = v.AsInterface();
            break;
        case varBoolean:
            *static_cast<bool*>(p) = v.RawInt() != 0;
            break;
        case varShortInt:
            *static_cast<ShortInt*>(p) = static_cast<ShortInt>(v.RawInt());
            break;
        case varByte:
            *static_cast<Byte*>(p) = static_cast<Byte>(v.RawInt());
            break;
        case varWord:
            *static_cast<Word*>(p) = static_cast<Word>(v.RawInt());
            break;
        case varLongWord:
            *static_cast<Cardinal*>(p) = static_cast<Cardinal>(v.RawInt());
            break;
        case varInt64:
            *static_cast<Int64*>(p) = v.RawInt();
            break;
        case varUInt64:
            *static_cast<UInt64*>(p) = v.RawUInt();
            break;
        case varString:
            *static_cast<String*>(p) = v.RawString();
            break;
        default:
            throw EVariantError(LoadResString(SVarBadType));
    }
}

String VarToStr(const Variant& v) { return VarIsNull(v) ? String() : v.AsString(); }

WideString VarToWideStr(const Variant& v) { return VarIsNull(v) ? WideString() : v.AsWideString(); }

Variant VarAsType(const Variant& source, TVarType type) {
    Variant vScratch;
    const Variant& v = VarResolve(source, vScratch);
    if (type == v.VType() || type == varVariant) return v;
    if ((v.VType() & varArray) != 0) VarCastError(v.VType(), type);
    switch (type) {
        case varEmpty:
            return Variant();
        case varNull:
            return Null;
        case varSmallint:
            return static_cast<SmallInt>(IntegerIn(v, type, INT16_MIN, INT16_MAX));
        case varInteger:
            return v.AsInteger();
        case varShortInt:
            return static_cast<ShortInt>(IntegerIn(v, type, INT8_MIN, INT8_MAX));
        case varByte:
            return static_cast<Byte>(IntegerIn(v, type, 0, UINT8_MAX));
        case varWord:
            return static_cast<Word>(IntegerIn(v, type, 0, UINT16_MAX));
        case varLongWord:
            return static_cast<Cardinal>(IntegerIn(v, type, 0, UINT32_MAX));
        case varInt64:
            return v.AsInt64();
        case varUInt64:
            return v.AsUInt64();
        case varSingle: {
            double d = FloatOf(v, type);
            if (std::isfinite(d) && std::fabs(d) > FLT_MAX) Overflow();
            return static_cast<Single>(d);
        }
        case varDouble:
            return v.AsDouble();
        case varCurrency:
            return v.AsCurrency();
        case varDate:
            return Variant::FromDate(v.AsDate());
        case varBoolean:
            return v.AsBoolean();
        case varString:
            return v.AsString();
        case varOleStr:
            return v.AsWideString();
        case varDispatch:
        case varUnknown:
            if (v.VType() == varEmpty || IsInterface(v.VType())) return Variant::FromInterface(type, v.AsInterface());
            VarCastError(v.VType(), type);
        default:
            VarCastError(v.VType(), type);
    }
}

String VarTypeAsText(TVarType type) {
    static const char* const kNames[] = {"Empty",    "Null",     "Smallint", "Integer",  "Single",   "Double",
                                         "Currency", "Date",     "OleStr",   "Dispatch", "Error",    "Boolean",
                                         "Variant",  "Unknown",  "Decimal",  "$000F",    "ShortInt", "Byte",
                                         "Word",     "LongWord", "Int64",    "UInt64"};
    TVarType base = type & varTypeMask;
    String name;
    if (base < sizeof(kNames) / sizeof(kNames[0]))
        name = kNames[base];
    else if (base == varString)
        name = "String";
    else
        name = "$" + IntToHex(Integer(base), 4);
    if (type & varArray) name = "Array " + name;
    if (type & varByRef) name = "Ref " + name;
    return name;
}

void VarCastError(TVarType from, TVarType to) {
    throw EVariantError(Format(LoadResString(SVarTypeCouldNotConvert), {VarTypeAsText(from), VarTypeAsText(to)}));
}

void VarInvalidOp() { throw EVariantError(LoadResString(SVarInvalidOp)); }
