#include "platform/rtl/VarOps.h"

#include <gtest/gtest.h>

#include "platform/rtl/VarArrays.h"

namespace {

enum TOp { opAdd, opSub, opMul, opDiv, opIntDiv, opMod, opAnd, opOr, opXor, opShl, opShr };

Variant Apply(TOp op, const Variant& a, const Variant& b) {
    switch (op) {
        case opAdd:
            return a + b;
        case opSub:
            return a - b;
        case opMul:
            return a * b;
        case opDiv:
            return a / b;
        case opIntDiv:
            return VarIntDiv(a, b);
        case opMod:
            return a % b;
        case opAnd:
            return a & b;
        case opOr:
            return a | b;
        case opXor:
            return a ^ b;
        case opShl:
            return a << b;
        default:
            return a >> b;
    }
}

const char* const kOpNames[] = {"+", "-", "*", "/", "div", "mod", "and", "or", "xor", "shl", "shr"};

String DescribeOperand(const Variant& v) {
    try {
        return VarTypeAsText(v.VType()) + " " + VarToStr(v);
    } catch (const EVariantError&) {
        return VarTypeAsText(v.VType());
    }
}

TEST(VarOps, BinaryOperatorTable) {
    const Currency oneAndHalf = Currency::FromRaw(15000);
    struct Row {
        Variant A;
        TOp Op;
        Variant B;
        TVarType Type;
        const char* Text;
    } rows[] = {
        {1, opAdd, 2, varInteger, "3"},
        {SmallInt(1), opAdd, Byte(2), varInteger, "3"},
        {INT32_MAX, opAdd, 1, varInt64, "2147483648"},
        {INT32_MIN, opMul, -1, varInt64, "2147483648"},
        {Int64(1), opAdd, 1, varInt64, "2"},
        {UInt64(UINT64_MAX - 1), opAdd, 1, varUInt64, "18446744073709551615"},
        {UInt64(1), opSub, 2, varInt64, "-1"},
        {1, opAdd, 1.5, varDouble, "2.5"},
        {1.5f, opAdd, 1.5f, varSingle, "3"},
        {true, opAdd, 1, varInteger, "0"},
        {Variant(), opAdd, 5, varInteger, "5"},
        {Null, opAdd, 5, varNull, ""},
        {5, opMul, Null, varNull, ""},
        {Null, opAnd, true, varNull, ""},
        // Text joins text; beside a number it is read as a number.
        {"ab", opAdd, "cd", varString, "abcd"},
        {"ab", opAdd, u"cd", varOleStr, "abcd"},
        {u"ab", opAdd, Variant(), varOleStr, "ab"},
        {"2", opAdd, 3, varDouble, "5"},
        {"2", opMul, "3", varDouble, "6"},
        {"1.5", opSub, 1, varDouble, "0.5"},
        {oneAndHalf, opAdd, 1, varCurrency, "2.5"},
        {oneAndHalf, opMul, oneAndHalf, varCurrency, "2.25"},
        {Currency::FromRaw(5), opMul, Currency::FromRaw(5000), varCurrency, "0.0002"},
        {Currency::FromRaw(15), opMul, Currency::FromRaw(5000), varCurrency, "0.0008"},
        {oneAndHalf, opAdd, 0.25, varDouble, "1.75"},
        {Variant::FromDate(46000), opAdd, 1, varDate, "2025-12-10"},
        {Variant::FromDate(46001), opSub, Variant::FromDate(46000), varDouble, "1"},
        {Variant::FromDate(46000.5), opSub, 0.5, varDate, "2025-12-9"},
        {7, opDiv, 2, varDouble, "3.5"},
        {oneAndHalf, opDiv, oneAndHalf, varDouble, "1"},
        {7, opIntDiv, 2, varInteger, "3"},
        {-7, opIntDiv, 2, varInteger, "-3"},
        {-7, opMod, 2, varInteger, "-1"},
        {7.6, opIntDiv, 2, varInteger, "4"},
        {Int64(INT64_MIN), opMod, -1, varInt64, "0"},
        {true, opAnd, false, varBoolean, "False"},
        {true, opOr, "false", varBoolean, "True"},
        {true, opXor, true, varBoolean, "False"},
        {12, opAnd, 10, varInteger, "8"},
        {12, opOr, 3, varInteger, "15"},
        {true, opAnd, 6, varInteger, "6"},
        {1, opShl, 31, varInteger, "-2147483648"},
        {1, opShl, 33, varInteger, "2"},
        {-1, opShr, 28, varInteger, "15"},
        {Int64(1), opShl, 40, varInt64, "1099511627776"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(DescribeOperand(row.A) + " " + kOpNames[row.Op] + " " + DescribeOperand(row.B));
        Variant result = Apply(row.Op, row.A, row.B);
        EXPECT_EQ(VarTypeAsText(result.VType()), VarTypeAsText(row.Type));
        EXPECT_EQ(VarToStr(result), row.Text);
    }
}

TEST(VarOps, Errors) {
    struct Row {
        Variant A;
        TOp Op;
        Variant B;
        const char* Message;
    } rows[] = {
        {"abc", opAdd, 1, "Could not convert variant of type (String) into type (Double)"},
        {1, opSub, "", "Could not convert variant of type (String) into type (Double)"},
        {VarArrayOf({1}), opAdd, 1, "Invalid variant operation"},
        {Variant::FromError(1), opMul, 1, "Invalid variant operation"},
        {Int64(INT64_MAX), opAdd, 1, "Variant overflow"},
        {UInt64(UINT64_MAX), opMul, UInt64(UINT64_MAX), "Variant overflow"},
        {Int64(INT64_MIN), opIntDiv, -1, "Variant overflow"},
        {Currency::FromRaw(INT64_MAX), opAdd, 1, "Variant overflow"},
        {1, opDiv, 0, "Floating point division by zero"},
        {1, opDiv, Variant(), "Floating point division by zero"},
        {1, opIntDiv, 0, "Division by zero"},
        {1, opMod, 0.2, "Division by zero"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(DescribeOperand(row.A) + " " + kOpNames[row.Op] + " " + DescribeOperand(row.B));
        try {
            Apply(row.Op, row.A, row.B);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
    }
    EXPECT_THROW(Variant(1) / Variant(0), EMathError);
    EXPECT_THROW(VarIntDiv(1, 0), EIntError);
    EXPECT_THROW(Variant("x") + Variant(1), EVariantError);
}

TEST(VarOps, UnaryOperators) {
    struct Row {
        Variant Result;
        TVarType Type;
        const char* Text;
    } rows[] = {
        {-Variant(5), varInteger, "-5"},
        {-Variant(INT32_MIN), varInt64, "2147483648"},
        {-Variant(UInt64(5)), varInt64, "-5"},
        {-Variant(1.5f), varSingle, "-1.5"},
        {-Variant("2.5"), varDouble, "-2.5"},
        {-Variant(Currency::FromRaw(10000)), varCurrency, "-1"},
        {-Null, varNull, ""},
        {~Variant(true), varBoolean, "False"},
        {~Variant("False"), varBoolean, "True"},
        {~Variant(0), varInteger, "-1"},
        {~Variant(UInt64(0)), varUInt64, "18446744073709551615"},
        {~Null, varNull, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(VarTypeAsText(row.Result.VType()), VarTypeAsText(row.Type));
        EXPECT_EQ(VarToStr(row.Result), row.Text);
    }
    EXPECT_THROW(-Variant(Int64(INT64_MIN)), EVariantError);
    EXPECT_THROW(-Variant(Currency::FromRaw(INT64_MIN)), EVariantError);
}

TEST(VarOps, ComparisonTable) {
    struct Row {
        Variant A;
        Variant B;
        int Order;
    } rows[] = {
        {1, 2, -1},
        {2, 2.0, 0},
        {Int64(-1), UInt64(UINT64_MAX), -1},
        {Currency::FromRaw(15000), 1, 1},
        {Currency::FromRaw(10000), 1.0, 0},
        {Variant::FromDate(46000), 46000.5, -1},
        {"a", "b", -1},
        {"abc", u"abc", 0},
        {u"B", u"a", -1},
        {"10", 9, 1},
        {"1.0", 1, 0},
        {"true", true, 0},
        {false, true, -1},
        {"2025-12-09", Variant::FromDate(46000), 0},
        {Variant(), 0, 0},
        {Variant(), "", 0},
        {Variant(), 1, -1},
        {Null, Null, 0},
        {Null, -5, -1},
        {"x", Null, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(DescribeOperand(row.A) + " vs " + DescribeOperand(row.B));
        EXPECT_EQ(row.A == row.B, row.Order == 0);
        EXPECT_EQ(row.A != row.B, row.Order != 0);
        EXPECT_EQ(row.A < row.B, row.Order < 0);
        EXPECT_EQ(row.A <= row.B, row.Order <= 0);
        EXPECT_EQ(row.A > row.B, row.Order > 0);
        EXPECT_EQ(row.A >= row.B, row.Order >= 0);
        EXPECT_EQ(row.B<row.A, row.Order> 0);
    }
}

TEST(VarOps, ValuesThatCannotBeComparedRaise) {
    EXPECT_THROW((void)(Variant("abc") < Variant(1)), EVariantError);
    EXPECT_THROW((void)(Variant("abc") == Variant(true)), EVariantError);
    EXPECT_THROW((void)(VarArrayOf({1}) == VarArrayOf({1})), EVariantError);
    EXPECT_THROW((void)(Variant::FromError(1) == Variant(1)), EVariantError);
}

TEST(VarOps, CompareValueAndSameValue) {
    struct Row {
        Variant A;
        Variant B;
        TVariantRelationship Relation;
    } rows[] = {
        {Variant(), Variant(), vrEqual}, {Null, Null, vrEqual}, {Variant(), Null, vrNotEqual},
        {Variant(), 0, vrNotEqual},      {Null, 0, vrNotEqual}, {1, 2, vrLessThan},
        {"b", "a", vrGreaterThan},       {"1", 1, vrEqual},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(DescribeOperand(row.A) + " vs " + DescribeOperand(row.B));
        EXPECT_EQ(VarCompareValue(row.A, row.B), row.Relation);
        EXPECT_EQ(VarSameValue(row.A, row.B), row.Relation == vrEqual);
    }
}

TEST(VarOps, OperandsAreReadThroughReferences) {
    Integer number = 4;
    Variant target(u"x");
    Variant byNumber = Variant::ByRef(varInteger, &number);
    Variant byVariant = Variant::ByRef(varVariant, &target);
    EXPECT_EQ(VarToStr(byNumber * Variant(2)), "8");
    EXPECT_EQ((byVariant + Variant("y")).VType(), varOleStr);
    EXPECT_TRUE(byNumber == Variant(4));
}

}  // namespace
