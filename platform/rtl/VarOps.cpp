// VarOps.cpp - the variant operators. Operands are first sorted into a small number model (integer,
// currency, float, date); integers are computed in 128 bits and then given the narrowest fitting kind.
#include "platform/rtl/VarOps.h"

#include <cmath>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarConsts.h"

namespace {

using Int128 = __int128;

[[noreturn]] void ArithmeticOverflow() { throw EVariantError(LoadResString(SVarOverflow)); }

bool IsText(TVarType type) { return type == varString || type == varOleStr; }

bool IsOpaque(TVarType type) {
    return (type & varArray) || type == varDispatch || type == varUnknown || type == varError;
}

bool IsWide(TVarType type) { return type == varInt64 || type == varUInt64; }

enum TNumberKind { nkInteger, nkCurrency, nkFloat, nkDate };

struct TNumber {
    TNumberKind Kind = nkInteger;
    Int128 Int = 0;  // the integer, or the currency's ten-thousandths
    double Float = 0;
    bool Wide = false;      // 64-bit operand: results stay 64-bit
    bool Unsigned = false;  // UInt64 operand: results may use the unsigned range
    bool Single = false;

    double AsFloat() const {
        if (Kind == nkInteger) return double(Int);
        if (Kind == nkCurrency) return double(Int) / Currency::kScale;
        return Float;
    }
};

TNumber NumberOf(const Variant& v) {
    TNumber n;
    TVarType type = v.VType();
    switch (type) {
        case varEmpty:
            break;
        case varBoolean:
            n.Int = v.RawInt() ? -1 : 0;
            break;
        case varUInt64:
            n.Int = v.RawUInt();
            n.Wide = n.Unsigned = true;
            break;
        case varCurrency:
            n.Kind = nkCurrency;
            n.Int = v.RawInt();
            break;
        case varSingle:
            n.Kind = nkFloat;
            n.Float = v.RawSingle();
            n.Single = true;
            break;
        case varDouble:
            n.Kind = nkFloat;
            n.Float = v.RawDouble();
            break;
        case varDate:
            n.Kind = nkDate;
            n.Float = v.RawDouble();
            break;
        case varString:
        case varOleStr:
            n.Kind = nkFloat;
            n.Float = v.AsDouble();
            break;
        default:
            n.Int = v.RawInt();
            n.Wide = IsWide(type);
    }
    return n;
}

// The integer an operand of div, mod, shifts and bitwise logic stands for.
TNumber IntegerOf(const Variant& v) {
    TNumber n;
    n.Wide = IsWide(v.VType());
    n.Unsigned = v.VType() == varUInt64;
    n.Int = n.Unsigned ? Int128(v.RawUInt()) : Int128(v.AsInt64());
    return n;
}

Variant FitInteger(Int128 value, bool wide, bool allowUnsigned) {
    if (!wide && value >= INT32_MIN && value <= INT32_MAX) return static_cast<Integer>(value);
    if (allowUnsigned && value >= 0 && value <= Int128(UINT64_MAX)) return static_cast<UInt64>(value);
    if (value >= INT64_MIN && value <= INT64_MAX) return static_cast<Int64>(value);
    ArithmeticOverflow();
}

Variant FitCurrency(Int128 raw) {
    if (raw < INT64_MIN || raw > INT64_MAX) ArithmeticOverflow();
    return Currency::FromRaw(static_cast<Int64>(raw));
}

// a * b / scale with ties to even, for currency times currency.
Int128 ScaleDown(Int128 product) {
    Int128 units = product / Currency::kScale;
    Int128 rest = product % Currency::kScale;
    Int128 twice = 2 * (rest < 0 ? -rest : rest);
    bool up = twice > Currency::kScale || (twice == Currency::kScale && units % 2 != 0);
    return up ? units + (product < 0 ? -1 : 1) : units;
}

enum TArith { aAdd, aSub, aMul };

Int128 Apply(TArith op, Int128 a, Int128 b) {
    Int128 result;
    bool overflow = op == aAdd   ? __builtin_add_overflow(a, b, &result)
                    : op == aSub ? __builtin_sub_overflow(a, b, &result)
                                 : __builtin_mul_overflow(a, b, &result);
    if (overflow) ArithmeticOverflow();
    return result;
}

double Apply(TArith op, double a, double b) { return op == aAdd ? a + b : op == aSub ? a - b : a * b; }

Variant FloatResult(TArith op, const TNumber& x, const TNumber& y) {
    double r = Apply(op, x.AsFloat(), y.AsFloat());
    if (x.Kind == nkDate || y.Kind == nkDate) {
        bool dateResult = op == aAdd || (op == aSub && !(x.Kind == nkDate && y.Kind == nkDate));
        return dateResult ? Variant::FromDate(r) : Variant(r);
    }
    if (x.Single && y.Single) return static_cast<Single>(r);
    return r;
}

Variant CurrencyResult(TArith op, const TNumber& x, const TNumber& y) {
    Int128 a = x.Int;
    Int128 b = y.Int;
    if (op == aMul) {
        if (x.Kind == nkCurrency && y.Kind == nkCurrency) return FitCurrency(ScaleDown(Apply(aMul, a, b)));
        return FitCurrency(Apply(aMul, a, b));
    }
    if (x.Kind == nkInteger) a *= Currency::kScale;
    if (y.Kind == nkInteger) b *= Currency::kScale;
    return FitCurrency(Apply(op, a, b));
}

bool NullIn(const Variant& a, const Variant& b) { return a.VType() == varNull || b.VType() == varNull; }

void CheckOperands(const Variant& a, const Variant& b) {
    if (IsOpaque(a.VType()) || IsOpaque(b.VType())) VarInvalidOp();
}

Variant Concatenate(const Variant& a, const Variant& b) {
    bool narrow = a.VType() != varOleStr && b.VType() != varOleStr;
    if (narrow) return a.AsString() + b.AsString();
    return a.AsWideString() + b.AsWideString();
}

bool JoinsText(const Variant& a, const Variant& b) {
    TVarType ta = a.VType();
    TVarType tb = b.VType();
    return (IsText(ta) && (IsText(tb) || tb == varEmpty)) || (ta == varEmpty && IsText(tb));
}

Variant Arithmetic(TArith op, const Variant& left, const Variant& right) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    CheckOperands(a, b);
    if (NullIn(a, b)) return Null;
    if (op == aAdd && JoinsText(a, b)) return Concatenate(a, b);
    TNumber x = NumberOf(a);
    TNumber y = NumberOf(b);
    if (x.Kind >= nkFloat || y.Kind >= nkFloat) return FloatResult(op, x, y);
    if (x.Kind == nkCurrency || y.Kind == nkCurrency) return CurrencyResult(op, x, y);
    return FitInteger(Apply(op, x.Int, y.Int), x.Wide || y.Wide, x.Unsigned || y.Unsigned);
}

enum TIntOp { ioDiv, ioMod, ioAnd, ioOr, ioXor };

Variant IntegerOperation(TIntOp op, const Variant& left, const Variant& right) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    CheckOperands(a, b);
    if (NullIn(a, b)) return Null;
    TNumber x = IntegerOf(a);
    TNumber y = IntegerOf(b);
    if ((op == ioDiv || op == ioMod) && y.Int == 0) throw EIntError(LoadResString(SDivByZero));
    Int128 r = op == ioDiv   ? x.Int / y.Int
               : op == ioMod ? x.Int % y.Int
               : op == ioAnd ? (x.Int & y.Int)
               : op == ioOr  ? (x.Int | y.Int)
                             : (x.Int ^ y.Int);
    return FitInteger(r, x.Wide || y.Wide, x.Unsigned || y.Unsigned);
}

// A Boolean, or text that reads as one.
bool AsLogical(const Variant& v, bool& value) {
    if (v.VType() == varBoolean) {
        value = v.RawInt() != 0;
        return true;
    }
    if (!IsText(v.VType())) return false;
    String text = Trim(v.AsString());
    if (!SameText(text, "True") && !SameText(text, "False")) return false;
    value = SameText(text, "True");
    return true;
}

Variant Logic(TIntOp op, const Variant& left, const Variant& right) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    bool x;
    bool y;
    if (AsLogical(a, x) && AsLogical(b, y)) return op == ioAnd ? (x && y) : op == ioOr ? (x || y) : (x != y);
    return IntegerOperation(op, a, b);
}

Variant Shift(const Variant& left, const Variant& right, bool toLeft) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    CheckOperands(a, b);
    if (NullIn(a, b)) return Null;
    TNumber x = IntegerOf(a);
    Integer count = b.AsInteger();
    if (x.Wide) {
        UInt64 bits = static_cast<UInt64>(x.Int);
        bits = toLeft ? bits << (count & 63) : bits >> (count & 63);
        return x.Unsigned ? Variant(bits) : Variant(static_cast<Int64>(bits));
    }
    Cardinal bits = static_cast<Cardinal>(x.Int);
    bits = toLeft ? bits << (count & 31) : bits >> (count & 31);
    return static_cast<Integer>(bits);
}

// ---- comparison ----

Integer Sign(Int128 value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

Integer CompareFloats(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

Integer CompareTexts(const Variant& a, const Variant& b) {
    if (a.VType() != varOleStr && b.VType() != varOleStr) return Sign(AnsiCompareStr(a.AsString(), b.AsString()));
    return Sign(a.AsWideString().compare(b.AsWideString()));
}

Integer CompareNumbers(const TNumber& x, const TNumber& y) {
    if (x.Kind >= nkFloat || y.Kind >= nkFloat) return CompareFloats(x.AsFloat(), y.AsFloat());
    Int128 a =
        x.Kind == nkCurrency || y.Kind == nkCurrency ? (x.Kind == nkInteger ? x.Int * Currency::kScale : x.Int) : x.Int;
    Int128 b =
        x.Kind == nkCurrency || y.Kind == nkCurrency ? (y.Kind == nkInteger ? y.Int * Currency::kScale : y.Int) : y.Int;
    return Sign(a - b);
}

// Text beside a non-text value is read in that value's terms.
Variant TextInTermsOf(const Variant& text, const Variant& other) {
    switch (other.VType()) {
        case varBoolean:
            return text.AsBoolean();
        case varDate:
            return Variant::FromDate(text.AsDate());
        case varEmpty:
            return text;
        default:
            return text.AsDouble();
    }
}

Integer CompareScalars(const Variant& a, const Variant& b) {
    if (a.VType() == varBoolean && b.VType() == varBoolean) return Integer(a.RawInt() != 0) - Integer(b.RawInt() != 0);
    return CompareNumbers(NumberOf(a), NumberOf(b));
}

Integer Compare(const Variant& left, const Variant& right) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    CheckOperands(a, b);
    if (a.VType() == varNull || b.VType() == varNull) return (a.VType() != varNull) - (b.VType() != varNull);
    bool textA = IsText(a.VType()) || (a.VType() == varEmpty && IsText(b.VType()));
    bool textB = IsText(b.VType()) || (b.VType() == varEmpty && IsText(a.VType()));
    if (textA && textB) return CompareTexts(a, b);
    if (textA) return CompareScalars(TextInTermsOf(a, b), b);
    if (textB) return CompareScalars(a, TextInTermsOf(b, a));
    return CompareScalars(a, b);
}

}  // namespace

Variant operator+(const Variant& a, const Variant& b) { return Arithmetic(aAdd, a, b); }
Variant operator-(const Variant& a, const Variant& b) { return Arithmetic(aSub, a, b); }
Variant operator*(const Variant& a, const Variant& b) { return Arithmetic(aMul, a, b); }

Variant operator/(const Variant& left, const Variant& right) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    CheckOperands(a, b);
    if (NullIn(a, b)) return Null;
    double divisor = NumberOf(b).AsFloat();
    if (divisor == 0) throw EMathError(LoadResString(SZeroDivide));
    return NumberOf(a).AsFloat() / divisor;
}

Variant VarIntDiv(const Variant& a, const Variant& b) { return IntegerOperation(ioDiv, a, b); }
Variant operator%(const Variant& a, const Variant& b) { return IntegerOperation(ioMod, a, b); }
Variant operator&(const Variant& a, const Variant& b) { return Logic(ioAnd, a, b); }
Variant operator|(const Variant& a, const Variant& b) { return Logic(ioOr, a, b); }
Variant operator^(const Variant& a, const Variant& b) { return Logic(ioXor, a, b); }

Variant operator~(const Variant& operand) {
    Variant aScratch;
    const Variant& a = VarResolve(operand, aScratch);
    if (IsOpaque(a.VType())) VarInvalidOp();
    if (a.VType() == varNull) return Null;
    bool value;
    if (AsLogical(a, value)) return !value;
    TNumber x = IntegerOf(a);
    if (x.Unsigned) return ~static_cast<UInt64>(x.Int);
    return FitInteger(~x.Int, x.Wide, false);
}

Variant operator<<(const Variant& a, const Variant& b) { return Shift(a, b, true); }
Variant operator>>(const Variant& a, const Variant& b) { return Shift(a, b, false); }

Variant operator-(const Variant& operand) {
    Variant aScratch;
    const Variant& a = VarResolve(operand, aScratch);
    if (IsOpaque(a.VType())) VarInvalidOp();
    if (a.VType() == varNull) return Null;
    TNumber x = NumberOf(a);
    switch (x.Kind) {
        case nkDate:
            return Variant::FromDate(-x.Float);
        case nkFloat:
            return x.Single ? Variant(static_cast<Single>(-x.Float)) : Variant(-x.Float);
        case nkCurrency:
            return FitCurrency(-x.Int);
        default:
            return FitInteger(-x.Int, x.Wide, false);
    }
}

bool operator==(const Variant& a, const Variant& b) { return Compare(a, b) == 0; }
bool operator!=(const Variant& a, const Variant& b) { return Compare(a, b) != 0; }
bool operator<(const Variant& a, const Variant& b) { return Compare(a, b) < 0; }
bool operator<=(const Variant& a, const Variant& b) { return Compare(a, b) <= 0; }
bool operator>(const Variant& a, const Variant& b) { return Compare(a, b) > 0; }
bool operator>=(const Variant& a, const Variant& b) { return Compare(a, b) >= 0; }

TVariantRelationship VarCompareValue(const Variant& left, const Variant& right) {
    Variant aScratch;
    const Variant& a = VarResolve(left, aScratch);
    Variant bScratch;
    const Variant& b = VarResolve(right, bScratch);
    bool specialA = a.VType() == varEmpty || a.VType() == varNull;
    bool specialB = b.VType() == varEmpty || b.VType() == varNull;
    if (specialA || specialB) return a.VType() == b.VType() ? vrEqual : vrNotEqual;
    Integer order = Compare(a, b);
    return order < 0 ? vrLessThan : order > 0 ? vrGreaterThan : vrEqual;
}

bool VarSameValue(const Variant& a, const Variant& b) { return VarCompareValue(a, b) == vrEqual; }
