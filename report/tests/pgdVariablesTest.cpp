#include "report/pgdVariables.h"

#include <gtest/gtest.h>

namespace {

TEST(PgdVariables, NamesCompareWithoutCaseAndTheFirstMatchWins) {
    TpgdVariables variables;
    EXPECT_TRUE(VarIsNull(variables.Variables("anything")));
    EXPECT_EQ(variables.Count(), 0);
    variables.SetVariables("Total", Variant(Integer(1)));
    variables.SetVariables("TOTAL", Variant(Integer(2)));
    EXPECT_EQ(variables.Count(), 1);
    EXPECT_EQ(variables.Variables("total").AsInteger(), 2);
    TpgdVariable* duplicate = variables.Add();
    duplicate->SetName("total");
    duplicate->SetValue(Variant(Integer(3)));
    EXPECT_EQ(variables.IndexOfVariable("Total"), 0);
    EXPECT_EQ(variables.Variables("Total").AsInteger(), 2);
    EXPECT_TRUE(VarIsNull(variables.Add()->Value()));
}

TEST(PgdVariables, ArrayIndexedByTheTextOfAVariant) {
    TpgdArray array;
    array.SetVariables(Variant(Integer(5)), Variant(String("five")));
    EXPECT_EQ(array.Variables(Variant(String("5"))).AsString(), "five");
    EXPECT_EQ(array.IndexOfVariable(Variant(5.0)), 0);
    EXPECT_TRUE(VarIsNull(array.Variables(Variant(Integer(6)))));
}

TEST(PgdVariables, AssignCopiesNameAndValue) {
    TpgdVariables a, b;
    a.SetVariables("x", Variant(1.5));
    b.Assign(&a);
    EXPECT_EQ(b.Variables("X").AsDouble(), 1.5);
    EXPECT_NE(pgdGlobalVariables(), nullptr);
}

}  // namespace
