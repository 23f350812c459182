// sq_variant.h - PRIVATE STAND-IN for the class library's Variant, holding only what the script engine
// uses: Null and empty, Boolean, 32- and 64-bit integers, Double, 8-bit text and arrays of Variants with
// up to three dimensions, with the Variant arithmetic, comparison and conversion rules. To be replaced by
// platform/rtl's Variant when that lands; nothing outside script/ may include it.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/System.h"

namespace sq {

enum class TVarKind : Byte { Empty, Null, Boolean, Integer, Int64, Double, String, Array };

class Variant {
public:
    Variant() = default;  // empty (unassigned)
    Variant(bool value) : FKind(TVarKind::Boolean), FInt(value) {}
    Variant(Integer value) : FKind(TVarKind::Integer), FInt(value) {}
    Variant(Int64 value) : FKind(TVarKind::Int64), FInt(value) {}
    Variant(double value) : FKind(TVarKind::Double), FDouble(value) {}
    Variant(const String& value) : FKind(TVarKind::String), FString(value) {}
    Variant(const char* value) : FKind(TVarKind::String), FString(value) {}
    static Variant Null();
    // A Variant array with the given (low, high) bounds per dimension; its elements start empty.
    static Variant CreateArray(const std::vector<std::pair<Integer, Integer>>& bounds);

    TVarKind Kind() const { return FKind; }
    bool IsNull() const { return FKind == TVarKind::Null; }
    bool IsEmpty() const { return FKind == TVarKind::Empty; }
    bool IsArray() const { return FKind == TVarKind::Array; }
    bool IsString() const { return FKind == TVarKind::String; }
    bool IsNumeric() const;

    bool AsBoolean() const;
    Integer AsInteger() const;
    Int64 AsInt64() const;
    double AsDouble() const;
    String AsString() const;
    String KindName() const;

    Integer DimCount() const;
    Integer LowBound(Integer dim) const;   // dimensions count from 1
    Integer HighBound(Integer dim) const;
    // The element at the indexes (one per dimension); raises EVariantError outside the bounds.
    Variant& Element(const std::vector<Integer>& indexes);
    const Variant& Element(const std::vector<Integer>& indexes) const;

private:
    struct TArray {
        std::vector<std::pair<Integer, Integer>> Bounds;
        std::vector<Variant> Items;
    };
    size_t Offset(const std::vector<Integer>& indexes) const;

    TVarKind FKind = TVarKind::Empty;
    Int64 FInt = 0;
    double FDouble = 0;
    String FString;
    std::shared_ptr<TArray> FArray;  // copied on write: see Element
};

// Operators with the Variant rules: Null propagates through arithmetic; text joins under + when both
// sides are text, otherwise it converts to a number.
enum class TVarOp { Add, Subtract, Multiply, Divide, IntDivide, Modulus, And, Or, Xor, Shl, Shr };
Variant VarOperate(const Variant& left, TVarOp op, const Variant& right);
Variant VarNegate(const Variant& value);
Variant VarNot(const Variant& value);
// -1, 0 or 1; Null equals only Null and sorts first.
int VarCompare(const Variant& left, const Variant& right);
bool VarEquals(const Variant& left, const Variant& right);

}  // namespace sq
