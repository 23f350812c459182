// sq_variant.cpp - conversions, arithmetic and comparison of the stand-in Variant.
#include "script/sq_variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace sq {

namespace {

[[noreturn]] void ConvertError(const Variant& value, const char* target) {
    throw EVariantError("Could not convert variant of type (" + value.KindName() + ") into type (" + target + ")");
}

// Text as a number: an integer when it reads as one, else a float; false when it is neither.
bool ParseNumber(const String& text, Variant& number) {
    String s = Trim(text);
    if (s.empty()) return false;
    char* end = nullptr;
    long long i = std::strtoll(s.c_str(), &end, 10);
    if (*end == '\0' && s.find_first_of(".eE") == String::npos) {
        number = i >= INT32_MIN && i <= INT32_MAX ? Variant(Integer(i)) : Variant(Int64(i));
        return true;
    }
    double d = std::strtod(s.c_str(), &end);
    if (*end != '\0') return false;
    number = d;
    return true;
}

// The operand as a number for arithmetic: text is parsed, Boolean is -1 or 0, empty is 0.
Variant Numeric(const Variant& value) {
    switch (value.Kind()) {
    case TVarKind::Empty: return Integer(0);
    case TVarKind::Boolean: return Integer(value.AsBoolean() ? -1 : 0);
    case TVarKind::String: {
        Variant number;
        if (!ParseNumber(value.AsString(), number)) ConvertError(value, "Double");
        return number;
    }
    case TVarKind::Array: ConvertError(value, "Double");
    default: return value;
    }
}

Variant IntResult(Int64 value, bool wide) {
    if (!wide && value >= INT32_MIN && value <= INT32_MAX) return Integer(value);
    return value;
}

Variant IntegerOp(Int64 a, TVarOp op, Int64 b, bool wide) {
    switch (op) {
    case TVarOp::Add: return IntResult(Int64(uint64_t(a) + uint64_t(b)), wide);
    case TVarOp::Subtract: return IntResult(Int64(uint64_t(a) - uint64_t(b)), wide);
    case TVarOp::Multiply: return IntResult(Int64(uint64_t(a) * uint64_t(b)), wide);
    case TVarOp::IntDivide:
    case TVarOp::Modulus:
        if (b == 0) throw EIntError("Division by zero");
        if (b == -1) return IntResult(op == TVarOp::Modulus ? 0 : Int64(0 - uint64_t(a)), wide);
        return IntResult(op == TVarOp::Modulus ? a % b : a / b, wide);
    case TVarOp::And: return IntResult(a & b, wide);
    case TVarOp::Or: return IntResult(a | b, wide);
    case TVarOp::Xor: return IntResult(a ^ b, wide);
    case TVarOp::Shl: return IntResult(Int64(uint64_t(a) << (b & 63)), wide);
    case TVarOp::Shr: return IntResult(Int64(uint64_t(a) >> (b & 63)), wide);
    default: return Variant();
    }
}

String FloatText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    String text = buffer;
    size_t e = text.find('E');
    if (e != String::npos) {  // E+020 style exponents read as E+20
        size_t digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
        if (text[e + 1] == '+') text.erase(e + 1, 1);
    }
    return text;
}

}  // namespace

Variant Variant::Null() {
    Variant v;
    v.FKind = TVarKind::Null;
    return v;
}

Variant Variant::CreateArray(const std::vector<std::pair<Integer, Integer>>& bounds) {
    Variant v;
    v.FKind = TVarKind::Array;
    v.FArray = std::make_shared<TArray>();
    v.FArray->Bounds = bounds;
    // A script can ask for any bounds; a size no host could hold is refused rather than attempted.
    const Int64 kMaxElements = Int64(1) << 24;
    Int64 count = 1;
    for (auto [low, high] : bounds) {
        count *= std::max<Int64>(0, Int64(high) - low + 1);
        if (count > kMaxElements) throw EOutOfMemory("Out of memory");
    }
    v.FArray->Items.resize(size_t(count));
    return v;
}

bool Variant::IsNumeric() const {
    return FKind == TVarKind::Integer || FKind == TVarKind::Int64 || FKind == TVarKind::Double;
}

String Variant::KindName() const {
    static const char* const names[] = {"Empty", "Null", "Boolean", "Integer", "Int64", "Double", "String", "Array"};
    return names[int(FKind)];
}

bool Variant::AsBoolean() const {
    switch (FKind) {
    case TVarKind::Empty: return false;
    case TVarKind::Boolean:
    case TVarKind::Integer:
    case TVarKind::Int64: return FInt != 0;
    case TVarKind::Double: return FDouble != 0;
    case TVarKind::String:
        if (SameText(FString, "True")) return true;
        if (SameText(FString, "False")) return false;
        return Numeric(*this).AsBoolean();
    default: ConvertError(*this, "Boolean");
    }
}

Int64 Variant::AsInt64() const {
    switch (FKind) {
    case TVarKind::Empty: return 0;
    case TVarKind::Boolean: return FInt ? -1 : 0;
    case TVarKind::Integer:
    case TVarKind::Int64: return FInt;
    case TVarKind::Double:
        if (!(std::fabs(FDouble) < 9.2e18)) ConvertError(*this, "Int64");
        return Int64(std::nearbyint(FDouble));  // halves to even, as the class library rounds
    case TVarKind::String: return Numeric(*this).AsInt64();
    default: ConvertError(*this, "Int64");
    }
}

Integer Variant::AsInteger() const {
    Int64 value = AsInt64();
    if (FKind != TVarKind::Int64 && (value < INT32_MIN || value > INT32_MAX)) ConvertError(*this, "Integer");
    return Integer(value);
}

double Variant::AsDouble() const {
    switch (FKind) {
    case TVarKind::Double: return FDouble;
    case TVarKind::Null:
    case TVarKind::Array: ConvertError(*this, "Double");
    case TVarKind::String: return Numeric(*this).AsDouble();
    default: return double(AsInt64());
    }
}

String Variant::AsString() const {
    switch (FKind) {
    case TVarKind::Empty: return "";
    case TVarKind::Boolean: return FInt ? "True" : "False";
    case TVarKind::Integer:
    case TVarKind::Int64: return std::to_string(FInt);
    case TVarKind::Double: return FloatText(FDouble);
    case TVarKind::String: return FString;
    default: ConvertError(*this, "String");
    }
}

Integer Variant::DimCount() const {
    if (FKind != TVarKind::Array) throw EVariantError("Invalid variant type");
    return Integer(FArray->Bounds.size());
}

Integer Variant::LowBound(Integer dim) const {
    if (dim < 1 || dim > DimCount()) throw EVariantError("Variant array bounds error");
    return FArray->Bounds[size_t(dim - 1)].first;
}

Integer Variant::HighBound(Integer dim) const {
    if (dim < 1 || dim > DimCount()) throw EVariantError("Variant array bounds error");
    return FArray->Bounds[size_t(dim - 1)].second;
}

size_t Variant::Offset(const std::vector<Integer>& indexes) const {
    if (Integer(indexes.size()) != DimCount()) throw EVariantError("Variant array bounds error");
    size_t offset = 0;
    for (size_t d = 0; d < indexes.size(); ++d) {
        auto [low, high] = FArray->Bounds[d];
        if (indexes[d] < low || indexes[d] > high) throw EVariantError("Variant array index out of bounds");
        offset = offset * size_t(high - low + 1) + size_t(indexes[d] - low);
    }
    return offset;
}

Variant& Variant::Element(const std::vector<Integer>& indexes) {
    size_t offset = Offset(indexes);
    if (FArray.use_count() > 1) FArray = std::make_shared<TArray>(*FArray);  // arrays are values
    return FArray->Items[offset];
}

const Variant& Variant::Element(const std::vector<Integer>& indexes) const { return FArray->Items[Offset(indexes)]; }

Variant VarOperate(const Variant& left, TVarOp op, const Variant& right) {
    if (left.IsNull() || right.IsNull()) return Variant::Null();
    bool logical = op == TVarOp::And || op == TVarOp::Or || op == TVarOp::Xor;
    if (logical && left.Kind() == TVarKind::Boolean && right.Kind() == TVarKind::Boolean) {
        bool a = left.AsBoolean(), b = right.AsBoolean();
        return op == TVarOp::And ? a && b : op == TVarOp::Or ? a || b : a != b;
    }
    if (op == TVarOp::Add && left.IsString() && right.IsString()) return left.AsString() + right.AsString();
    Variant a = Numeric(left), b = Numeric(right);
    bool integral = op == TVarOp::IntDivide || op == TVarOp::Modulus || logical || op == TVarOp::Shl ||
                    op == TVarOp::Shr;
    bool floating = a.Kind() == TVarKind::Double || b.Kind() == TVarKind::Double;
    if (op == TVarOp::Divide || (floating && !integral)) {
        double x = a.AsDouble(), y = b.AsDouble();
        switch (op) {
        case TVarOp::Add: return x + y;
        case TVarOp::Subtract: return x - y;
        case TVarOp::Multiply: return x * y;
        default:
            if (y == 0) throw EMathError("Floating point division by zero");
            return x / y;
        }
    }
    bool wide = a.Kind() == TVarKind::Int64 || b.Kind() == TVarKind::Int64;
    return IntegerOp(a.AsInt64(), op, b.AsInt64(), wide);
}

Variant VarNegate(const Variant& value) {
    if (value.IsNull()) return value;
    Variant n = Numeric(value);
    if (n.Kind() == TVarKind::Double) return -n.AsDouble();
    return IntResult(Int64(0 - uint64_t(n.AsInt64())), n.Kind() == TVarKind::Int64);
}

Variant VarNot(const Variant& value) {
    if (value.IsNull()) return value;
    if (value.Kind() == TVarKind::Boolean) return !value.AsBoolean();
    Variant n = Numeric(value);
    return IntResult(~n.AsInt64(), n.Kind() == TVarKind::Int64);
}

int VarCompare(const Variant& left, const Variant& right) {
    if (left.IsNull() || right.IsNull()) return left.IsNull() == right.IsNull() ? 0 : left.IsNull() ? -1 : 1;
    if (left.IsString() && right.IsString()) {
        int c = left.AsString().compare(right.AsString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (left.Kind() == TVarKind::Boolean && right.Kind() == TVarKind::Boolean)
        return int(left.AsBoolean()) - int(right.AsBoolean());
    Variant a = Numeric(left), b = Numeric(right);
    if (a.Kind() == TVarKind::Double || b.Kind() == TVarKind::Double) {
        double x = a.AsDouble(), y = b.AsDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    Int64 x = a.AsInt64(), y = b.AsInt64();
    return x < y ? -1 : x > y ? 1 : 0;
}

bool VarEquals(const Variant& left, const Variant& right) { return VarCompare(left, right) == 0; }

}  // namespace sq
