// Variant.h - the tagged value of the class library: empty, Null, integers of every width, floats,
// currency, dates, 8-bit text (code page 936) kept apart from OLE text (UTF-16), Boolean, error codes,
// interfaces held by live-object id, references to typed storage, and arrays (VarArrays.h). This unit
// stores values and converts them; arithmetic and comparisons live in VarOps.h.
#pragma once

#include <new>
#include <utility>
#include <variant>  // units that take variant values apart with std::get expect it here

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LiveObjects.h"

using TVarType = Word;

constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varArray = 0x2000;
constexpr TVarType varByRef = 0x4000;

class TVarArray;  // VarArrays.h

// Keeps an array by value: copying a variant copies its elements.
class TVarArrayBox {
public:
    explicit TVarArrayBox(TVarArray* array) : FArray(array) {}
    TVarArrayBox(const TVarArrayBox& other);
    TVarArrayBox(TVarArrayBox&& other) noexcept : FArray(other.FArray) { other.FArray = nullptr; }
    TVarArrayBox& operator=(TVarArrayBox other) noexcept {
        std::swap(FArray, other.FArray);
        return *this;
    }
    ~TVarArrayBox();
    TVarArray* Get() const { return FArray; }

private:
    TVarArray* FArray;
};

class Variant {
public:
    constexpr Variant() noexcept {}
    enum class TNullTag { Null };
    constexpr explicit Variant(TNullTag) noexcept : FType(varNull) {}
    Variant(bool value) : FType(varBoolean) { FData.I = value; }
    Variant(ShortInt value) : FType(varShortInt) { FData.I = value; }
    Variant(Byte value) : FType(varByte) { FData.I = value; }
    Variant(SmallInt value) : FType(varSmallint) { FData.I = value; }
    Variant(Word value) : FType(varWord) { FData.I = value; }
    Variant(Integer value) : FType(varInteger) { FData.I = value; }
    Variant(Cardinal value) : FType(varLongWord) { FData.I = value; }
    Variant(Int64 value) : FType(varInt64) { FData.I = value; }
    Variant(UInt64 value) : FType(varUInt64) { FData.U = value; }
    Variant(Single value) : FType(varSingle) { FData.S = value; }
    Variant(Double value) : FType(varDouble) { FData.D = value; }
    Variant(Currency value) : FType(varCurrency) { FData.I = value.Raw; }
    Variant(String value) : FType(varString), FHeld(THeld::Text) { new (&FHeap.Text) String(std::move(value)); }
    Variant(const char* value) : Variant(String(value)) {}
    Variant(WideString value) : FType(varOleStr), FHeld(THeld::WideText) {
        new (&FHeap.WideText) WideString(std::move(value));
    }
    Variant(const char16_t* value) : Variant(WideString(value)) {}
    // Other pointers would become Boolean values; objects go through the live-object table instead.
    Variant(const void*) = delete;

    static Variant FromDate(TDateTime value);
    static Variant FromError(Integer code);
    // kind: varDispatch or varUnknown. The variant counts itself as a holder of id.
    static Variant FromInterface(TVarType kind, TLiveObjectId id);
    // A reference to storage of the given type (Integer* for varInteger, Variant* for varVariant, ...).
    // Reading goes through to the target; Assign through VarRefAssign writes it. The target must outlive
    // the variant.
    static Variant ByRef(TVarType type, void* target);
    // Takes ownership of array (VarArrays.h builds them).
    static Variant FromArray(TVarArray* array);

    // Copies, moves, assignments and ends of plain values stay inline (see THeld).
    Variant(const Variant& other) : FType(other.FType), FData(other.FData) {
        if (other.FHeld != THeld::None) CopyHeld(other);
    }
    Variant(Variant&& other) noexcept : FType(other.FType), FData(other.FData) {
        if (other.FHeld != THeld::None) TakeHeld(other);
        other.FType = varEmpty;
    }
    Variant& operator=(const Variant& other) {
        if (IsPlain() && other.IsPlain()) return AssignPlain(other);
        if (this != &other) AssignHeld(Variant(other));
        return *this;
    }
    [[gnu::always_inline]] Variant& operator=(Variant&& other) noexcept {
        if (this == &other) return *this;
        if (IsPlain() && other.IsPlain()) {
            AssignPlain(other);
            other.FType = varEmpty;
        } else {
            AssignHeld(std::move(other));
        }
        return *this;
    }
    ~Variant() {
        if (FHeld != THeld::None) EndHeld();
    }

    TVarType VType() const { return FType; }

    // Conversions by the variant rules. Null (and anything else without a form in the target type)
    // raises EVariantError "Could not convert variant of type (%s) into type (%s)"; a value outside the
    // target's range raises EVariantError "Variant overflow". Text is read by the format settings in force.
    Integer AsInteger() const;
    Int64 AsInt64() const;
    UInt64 AsUInt64() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    TDateTime AsDate() const;
    bool AsBoolean() const;
    String AsString() const;
    WideString AsWideString() const;
    // The live-object id of a varDispatch / varUnknown value (and of Empty, 0).
    TLiveObjectId AsInterface() const;

    // Storage of the value itself, without conversion: meaningful only for the variant's own type.
    Int64 RawInt() const { return FData.I; }
    UInt64 RawUInt() const { return FData.U; }
    double RawDouble() const { return FData.D; }
    Single RawSingle() const { return FData.S; }
    void* RawRef() const { return FData.Ref; }
    // A variant of another type raises EVariantError "Invalid variant operation".
    const String& RawString() const {
        CheckHeld(THeld::Text);
        return FHeap.Text;
    }
    const WideString& RawWideString() const {
        CheckHeld(THeld::WideText);
        return FHeap.WideText;
    }
    TVarArray* RawArray() const {
        CheckHeld(THeld::Array);
        return FHeap.Array.Get();
    }

private:
    struct TKindTag {};
    constexpr Variant(TKindTag, TVarType type) noexcept : FType(type) {}

    // What a value holds beyond its bits: a text, an OLE text or an array (in FHeap), or a hold on a live
    // object. Plain values (numbers, Boolean, dates, references, empty, Null) hold nothing, so making,
    // copying, assigning and ending them looks at nothing but this kind: the interpreter does so by the
    // million.
    enum class THeld : Byte { None, Text, WideText, Array, Interface };
    union THeap {
        constexpr THeap() {}
        ~THeap() {}
        String Text;
        WideString WideText;
        TVarArrayBox Array;
    };
    bool IsPlain() const { return FHeld == THeld::None; }
    Variant& AssignPlain(const Variant& other) {
        FType = other.FType;
        FData = other.FData;
        return *this;
    }
    void AssignHeld(Variant&& other) noexcept;
    void CopyHeld(const Variant& other);     // after FType and FData are copied
    void TakeHeld(Variant& other) noexcept;  // other's held part becomes this one's; other keeps none
    void EndHeld() noexcept;
    void CheckHeld(THeld kind) const;

    TVarType FType = varEmpty;
    union {
        Int64 I;  // signed integers, Boolean (0/1), currency (ten-thousandths), error codes, interface ids
        UInt64 U;
        double D;  // double and date
        Single S;
        void* Ref;
    } FData{};
    THeld FHeld = THeld::None;
    THeap FHeap;
};

inline const Variant Unassigned;
// The value of nothing known.
inline const Variant Null{Variant::TNullTag::Null};

// The type, with varArray / varByRef flags.
inline TVarType VarType(const Variant& v) { return v.VType(); }
bool VarIsEmpty(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsArray(const Variant& v);
bool VarIsByRef(const Variant& v);
// The value a reference points at (a copy); other variants are returned as they are.
Variant VarDeref(const Variant& v);
// The same without copying a value that is no reference: v itself, or the value it points at held in scratch.
const Variant& VarResolve(const Variant& v, Variant& scratch);
// Writes value, converted to the reference's type, into the storage a by-reference variant points at.
void VarRefAssign(const Variant& reference, const Variant& value);

// Text of any value; Null gives "".
String VarToStr(const Variant& v);
WideString VarToWideStr(const Variant& v);
// The value converted to type (a plain type code; varVariant gives the value itself).
Variant VarAsType(const Variant& v, TVarType type);
// "Integer", "OleStr", "Array Variant", ... as the conversion errors name the types.
String VarTypeAsText(TVarType type);

// Raises the conversion error of the class library for a value of type from that cannot become type to.
[[noreturn]] void VarCastError(TVarType from, TVarType to);
// Raises EVariantError "Invalid variant operation".
[[noreturn]] void VarInvalidOp();
