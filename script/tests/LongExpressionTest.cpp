// Long flat chains of operators (a + b + c ...): the tree such a chain makes is as deep as the chain is
// long, and every walk over it (the type check, the search for a missing operand, evaluation by numbers and
// by Variants, freeing) goes by loops. Chains of every operator kind build, run and free at lengths far
// beyond what a walk by recursion survives, through the expression's own calls and through each language.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/VarOps.h"
#include "script/sq_iexpression.h"
#include "script/tests/ScriptFixture.h"

namespace {

constexpr int kChainTerms = 100000;

// An operator and the operand after it.
struct TStep {
    const char* Operator;
    Variant Operand;
};

class LongExpressionTest : public ScriptFixture {
protected:
    // count operators after what the expression holds, the steps in turn; each operator at a position of its
    // own ("1:1" the first), so that a refusal says which.
    static void AddSteps(TsqExpression& expression, const std::vector<TStep>& steps, int count) {
        for (int i = 1; i <= count; ++i) {
            const TStep& step = steps[size_t(i - 1) % steps.size()];
            expression.SourcePos = "1:" + std::to_string(i);
            expression.AddOperator(step.Operator);
            expression.AddConstant(step.Operand);
        }
    }
    // A chain of that many terms: first, then the steps.
    std::unique_ptr<TsqExpression> Chain(const Variant& first, const std::vector<TStep>& steps, int terms) {
        auto expression = std::make_unique<TsqExpression>(&script);
        expression->AddConstant(first);
        AddSteps(*expression, steps, terms - 1);
        return expression;
    }
};

// Every binary operator in chains of 100,000 terms, the operators of one priority taken in turn: adding ones
// whose sum leaves 32 bits (the numbers' way gives up, the Variants' takes over), multiplying ones, the
// comparisons of truth values, OR and AND of truth values (the right operand evaluated only when the left one
// does not decide), texts joined.
struct TChainCase {
    const char* Name;
    Variant First;
    std::vector<TStep> Steps;
    int Terms;
    Variant Value;
};

const int kAddingRounds = (kChainTerms - 1) / 4;  // + 3 - 1 or 0 xor 0: 2 a round
const TChainCase kChainCases[] = {
    {"Adding",
     Integer(2147483600),
     {{"+", Integer(3)}, {"-", Integer(1)}, {"or", Integer(0)}, {"xor", Integer(0)}},
     1 + kAddingRounds * 4,
     Int64(2147483600) + 2 * kAddingRounds},
    {"Multiplying",
     Integer(7),
     {{"/", Integer(1)},
      {"*", Integer(3)},
      {"div", Integer(3)},
      {"mod", Integer(8)},
      {"and", Integer(7)},
      {"shl", Integer(1)},
      {"shr", Integer(1)}},
     1 + (kChainTerms - 1) / 7 * 7,
     Integer(7)},
    {"ComparingTruthValues", true, {{"=", true}, {"<>", false}}, kChainTerms, true},
    {"OrAndAndOfTruthValues", false, {{"or", false}, {"and", true}}, kChainTerms, false},
    // Joined step by step, a text that grew with the chain would cost its square: empty texts stay linear.
    {"JoiningTexts", String("a"), {{"+", String()}, {"strcat", String()}}, kChainTerms, String("a")},
};

class ChainOfOperators : public LongExpressionTest, public ::testing::WithParamInterface<TChainCase> {};

TEST_P(ChainOfOperators, BuildsRunsAndFrees) {
    const TChainCase& c = GetParam();
    std::unique_ptr<TsqExpression> chain = Chain(c.First, c.Steps, c.Terms);
    ASSERT_EQ(chain->Finish(), "");
    EXPECT_EQ(chain->MissingOperandPos(), "");
    const Variant value = chain->GetValue();
    EXPECT_EQ(VarType(value), VarType(c.Value));
    EXPECT_TRUE(value == c.Value) << value.AsString();
}

INSTANTIATE_TEST_SUITE_P(EveryOperator,
                         ChainOfOperators,
                         ::testing::ValuesIn(kChainCases),
                         [](const ::testing::TestParamInfo<TChainCase>& info) { return info.param.Name; });

// An ordering comparison, IN and IS refuse the truth value a chain's first operator gives: at its second. A
// chain whose first operator lacks its operand is found so, deep down, and never runs.
TEST_F(LongExpressionTest, LongChainsRefusedWhereShortOnesAre) {
    const std::vector<TStep> orderings{{"<", Integer(1)},  {">", Integer(1)},  {"<=", Integer(1)},
                                       {">=", Integer(1)}, {"in", Integer(1)}, {"is", Integer(1)}};
    EXPECT_EQ(Chain(Integer(1), orderings, kChainTerms)->Finish(), "1:2");
    TsqExpression open(&script);
    open.SourcePos = "1:0";
    open.AddOperator("not");
    AddSteps(open, {{"+", Integer(1)}}, kChainTerms);
    open.Finish();
    EXPECT_EQ(open.MissingOperandPos(), "1:0");
}

// A condition over a long chain of numbers, and a long chain as a right operand.
TEST_F(LongExpressionTest, LongChainsAsConditionsAndRightOperands) {
    std::unique_ptr<TsqExpression> sum = Chain(Integer(0), {{"+", Integer(1)}}, kChainTerms);
    sum->AddOperator("=");
    sum->AddConstant(Integer(kChainTerms - 1));
    ASSERT_EQ(sum->Finish(), "");
    EXPECT_TRUE(sum->Holds());

    TsqExpression compared(&script);
    compared.AddConstant(Integer(kChainTerms - 1));
    compared.AddOperator("=");
    compared.AddOperator("(");
    compared.AddConstant(Integer(0));
    AddSteps(compared, {{"+", Integer(1)}}, kChainTerms - 1);
    compared.AddOperator(")");
    ASSERT_EQ(compared.Finish(), "");
    EXPECT_TRUE(compared.Holds());
}

// Programs in each language whose expressions are long flat chains, parsed, built, run and freed as a user's
// program is. One expression holds every binary operator of its language: a run of multiplying operators at
// the foot of a run of adding ones at the foot of a run of comparisons, one chain down the left operands; one
// is a sum of numbers assigned to an integer; one chains the orderings, which the type check refuses where a
// short chain of the same form is refused.
struct TLanguageChains {
    const char* Name;
    const char* Id;                                                     // the name as a test's
    std::vector<const char*> Multiplying, Adding, Comparing, Ordering;  // each operator with its operand
    const char* Equal;
    const char* Program;  // %1 the chain of every operator, %2 the sum assigned to x, both printed
};

const TLanguageChains kLanguages[] = {
    {"PascalScript",
     "PascalScript",
     {" / 1", " * 3", " div 3", " mod 8", " and 7", " shl 1", " shr 1"},
     {" + 3", " - 1", " or 0", " xor 0"},
     {" <> False", " = True"},
     {" < 1", " > 1", " <= 1", " >= 1", " in 1", " is 1"},
     " = ",
     "var x: Integer; begin Print(%1); x := %2; Print(x) end."},
    {"C++Script",
     "CppScript",
     {" / 1", " * 3", " div 3", " % 8", " && 7", " << 1", " >> 1"},
     {" + 3", " - 1", " || 0", " ^ 0"},
     {" != false", " == true"},
     {" < 1", " > 1", " <= 1", " >= 1", " in 1", " is 1"},
     " == ",
     "int x;\r\n{ Print(%1); x = %2; Print(x); }"},
    {"BasicScript",
     "BasicScript",
     {" / 1", " * 3", " \\ 3", " Mod 8", " And 7"},
     {" + 3", " - 1", " Or 0", " Xor 0"},
     {" <> False", " = True"},
     {" < 1", " > 1", " <= 1", " >= 1", " In 1", " Is 1"},
     " = ",
     "Print(%1)\r\nx = %2\r\nPrint(x)\r\n"},
    {"JScript",
     "JScript",
     {" / 1", " * 3", " div 3", " % 8", " && 7", " << 1", " >> 1"},
     {" + 3", " - 1", " || 0", " ^ 0"},
     {" != false", " == true"},
     {" < 1", " > 1", " <= 1", " >= 1", " in 1", " is 1"},
     " == ",
     "var x; Print(%1); x = %2; Print(x);"},
};

class LongChainsInALanguage : public ScriptFixture, public ::testing::WithParamInterface<TLanguageChains> {
protected:
    // Each chain's terms. Parsing costs far more than the walks: twice the length that once ended the
    // program under Wine, kept short of the expressions' own tests for the sanitizers' time.
    static constexpr int kTerms = 10000;

    // The steps in turn, count of them.
    static String Steps(const std::vector<const char*>& steps, int count) {
        String text;
        for (int i = 0; i < count; ++i)
            text += steps[size_t(i) % steps.size()];
        return text;
    }
    // The language's program with these chains.
    static String Program(const String& everyOperator, const String& sum) {
        String text = GetParam().Program;
        text.replace(text.find("%1"), 2, everyOperator);
        return text.replace(text.find("%2"), 2, sum);
    }
};

TEST_P(LongChainsInALanguage, BuildRunAndFree) {
    const TLanguageChains& language = GetParam();
    // 7, then a third of the terms multiplying (/ 1 * 3 div 3 mod 8 and 7 shl 1 shr 1 keep 7), a third adding
    // (+ 3 - 1 or 0 xor 0 add 2 a round), the sum compared with its value and the rest comparing truths.
    const int multiplying = kTerms / 3 / int(language.Multiplying.size()) * int(language.Multiplying.size());
    const int adding = kTerms / 3 / int(language.Adding.size()) * int(language.Adding.size());
    const String everyOperator = "7" + Steps(language.Multiplying, multiplying) + Steps(language.Adding, adding) +
                                 language.Equal + std::to_string(7 + adding / int(language.Adding.size()) * 2) +
                                 Steps(language.Comparing, kTerms - multiplying - adding - 2);
    const int additions = kTerms - 1;  // + 3 - 1 ...
    const String sum = std::to_string((additions + 1) / 2 * 3 - additions / 2);
    EXPECT_EQ(Run(Program(everyOperator, "0" + Steps({" + 3", " - 1"}, additions)), language.Name),
              "True\n" + sum + "\n");

    ASSERT_FALSE(Compile(Program("1" + Steps(language.Ordering, 2), "0"), language.Name));
    const String shortChainRefused = script.LastErrorPos;
    EXPECT_FALSE(Compile(Program("1" + Steps(language.Ordering, kTerms - 1), "0"), language.Name));
    EXPECT_EQ(script.LastErrorText, "Incompatible types");
    EXPECT_EQ(script.LastErrorPos, shortChainRefused);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage,
                         LongChainsInALanguage,
                         ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<TLanguageChains>& info) { return info.param.Id; });

bool Multiplying(const String& op) { return op == "*" || op == "/" || op == "div" || op == "mod"; }

Variant Operate(const String& op, const Variant& left, const Variant& right) {
    if (op == "+") return left + right;
    if (op == "-") return left - right;
    if (op == "*") return left * right;
    if (op == "/") return left / right;
    if (op == "div") return VarIntDiv(left, right);
    return left % right;
}

// The value of a sum of products by the general Variant operators, one step after another in the order the
// expression takes them; or the error they raise, as text.
Variant VariantFold(const Variant& first, const std::vector<std::pair<String, Variant>>& steps) {
    try {
        Variant sum, product = first;
        String adding;  // the operator that adds the product being made to the sum; none before the first
        for (const auto& [op, operand] : steps) {
            if (Multiplying(op)) {
                product = Operate(op, product, operand);
                continue;
            }
            sum = adding.empty() ? product : Operate(adding, sum, product);
            adding = op;
            product = operand;
        }
        return adding.empty() ? product : Operate(adding, sum, product);
    } catch (const Exception& error) {
        return String("error: ") + error.Message();
    }
}

// The expression's value, or the error it raises, as VariantFold gives them.
Variant ValueOrError(TsqExpression& expression) {
    try {
        return expression.GetValue();
    } catch (const Exception& error) {
        return String("error: ") + error.Message();
    }
}

// Same value and type; doubles to the bit.
void ExpectSame(const Variant& value, const Variant& expected) {
    ASSERT_EQ(VarType(value), VarType(expected)) << value.AsString() << " " << expected.AsString();
    const double a = value.RawDouble(), b = expected.RawDouble();
    if (VarType(value) == varDouble)
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << value.AsString() << " " << expected.AsString();
    else
        EXPECT_EQ(value.AsString(), expected.AsString());
}

// A long chain of numbers computes by a loop of its own rather than by each operator's number operation: on
// generated chains of integers (whose products may leave 32 bits and take the Variants' way from there, or
// 64 bits and raise) and of doubles, it gives what the general Variant operators give step by step, and so
// does the same chain run by Variants (an "xor 0" on top, which is no number operator).
TEST_F(LongExpressionTest, NumberChainsMatchTheVariantOperators) {
    std::mt19937 random(20250107);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char* const kIntegerOperators[] = {"+", "-", "*", "div", "mod"};
    static const char* const kFloatOperators[] = {"+", "-", "*", "/"};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool floats = round % 2 == 1;
        auto operand = [&]() -> Variant {
            const int value = pick(1, 50) * (pick(0, 1) ? 1 : -1);  // never 0: a divisor
            return floats ? Variant(value / 4.0) : Variant(Integer(value));
        };
        const Variant first = operand();
        std::vector<std::pair<String, Variant>> steps;
        for (int i = pick(20, 400); i > 1; --i)
            steps.emplace_back(floats ? kFloatOperators[pick(0, 3)] : kIntegerOperators[pick(0, 4)], operand());
        const Variant expected = VariantFold(first, steps);
        for (bool byVariants : {false, true}) {
            if (byVariants && floats) continue;  // xor takes doubles as integers
            TsqExpression chain(&script);
            chain.AddConstant(first);
            for (const auto& [op, value] : steps) {
                chain.AddOperator(op);
                chain.AddConstant(value);
            }
            if (byVariants) {
                chain.AddOperator("xor");
                chain.AddConstant(Integer(0));
            }
            ASSERT_EQ(chain.Finish(), "");
            SCOPED_TRACE(byVariants ? "by Variants" : "by numbers");
            ExpectSame(ValueOrError(chain), expected);
        }
    }
}

}  // namespace
