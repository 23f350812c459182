// The filter-row expression parser: operators and operands by column type, lists, Null, relations,
// every error text, and the data-set features registry's nearest-ancestor rule.
#include <gtest/gtest.h>

#include <climits>

#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/GridValues.h"
#include "dbgrid/tools/DbUtilsGx.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

namespace {

String OperandText(const Variant& operand) {
    if (VarIsNull(operand)) return "Null";
    if (!VarIsArray(operand)) return VarToStr(operand);
    String text;
    for (const Variant& element : VariantElements(operand))
        text += (text.empty() ? "" : "|") + (VarIsNull(element) ? String("Null") : VarToStr(element));
    return "[" + text + "]";
}

String Describe(const TSTFilterExpressionGx& e) {
    String text = IntToStr(Integer(e.Operator1)) + " " + OperandText(e.Operand1);
    if (e.Relation != fopNone)
        text += " " + IntToStr(Integer(e.Relation)) + " " + IntToStr(Integer(e.Operator2)) + " " + OperandText(e.Operand2);
    return text;
}

String Parse(const String& text, TSTExpressionTypeGx type) {
    TSTFilterExpressionGx expression;
    expression.ExpressionType = type;
    ParseFilterExpression(text, expression);
    return Describe(expression);
}

TEST(FilterParserTest, ComparisonsByColumnType) {
    struct TCase {
        const char* Text;
        TSTExpressionTypeGx Type;
        const char* Expected;
    } const cases[] = {
        {"abc", fetTextGx, "7 abc"},
        {"5", fetNumberGx, "1 5"},
        {"1,2,3", fetTextGx, "9 [1|2|3]"},
        {"= null", fetTextGx, "11 Null"},
        {"=Null", fetNumberGx, "11 Null"},
        {"<> null", fetTextGx, "12 Null"},
        {">= 10 and <= 20", fetNumberGx, "5 10 13 6 20"},
        {"> 1 | < 0", fetNumberGx, "3 1 14 4 0"},
        {"not like 'a%'", fetTextGx, "8 a%"},
        {"!~ x", fetTextGx, "8 x"},
        {"!= 3", fetNumberGx, "2 3"},
        {"in (a, 'b c')", fetTextGx, "9 [a|b c]"},
        {"not in (1,2)", fetNumberGx, "10 [1|2]"},
        {"abc def", fetTextGx, "7 abc def"},
        {"  x  ", fetOtherGx, "1 x"},
        {"", fetTextGx, "0 Null"},
        {"1,", fetTextGx, "9 [1|Null]"},
        {"= 5 and", fetNumberGx, "1 5 13 0 Null"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Expected, Parse(c.Text, c.Type));
    }
}

TEST(FilterParserTest, DatesConvertByTheLocale) {
    TSTFilterExpressionGx expression;
    expression.ExpressionType = fetDateTimeGx;
    ParseFilterExpression("> 2024-05-06", expression);
    EXPECT_EQ(varDate, VarType(expression.Operand1));
}

TEST(FilterParserTest, CommaDecimalSeparatorKeepsNumbersWhole) {
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = ',';
    TFormatSettingsScope scope(settings);
    TSTFilterExpressionGx expression;
    expression.ExpressionType = fetNumberGx;
    ParseFilterExpression("1,5", expression);
    EXPECT_EQ(fopEqual, expression.Operator1);
    EXPECT_DOUBLE_EQ(1.5, expression.Operand1.AsDouble());
    ParseFilterExpression("in (1,5)", expression);
    EXPECT_EQ(fopIn, expression.Operator1);
    EXPECT_EQ(2, VarArrayHighBound(expression.Operand1, 1) + 1);
}

TEST(FilterParserTest, ErrorsNameTheExpression) {
    struct TCase {
        const char* Text;
        TResourceString Message;
    } const cases[] = {
        {"'abc", SQuoteIsAbsentGx},
        {"in 1,2", SLeftBracketExpectedGx},
        {"in (1,2", SRightBracketExpectedGx},
        {")", SErrorInExpressionGx},
        {"> null", SUnexpectedBeforeNullGx},
        {"= <", SUnexpectedAfterOperatorGx},
        {"= 5 = 6", SUnexpectedAndOrGx},
        {"= 5 )", SIncorrectExpressionGx},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TSTFilterExpressionGx expression;
        expression.ExpressionType = fetTextGx;
        try {
            ParseFilterExpression(c.Text, expression);
            ADD_FAILURE() << "no error";
        } catch (const EDbGridErrorGx& error) {
            EXPECT_EQ(LoadResString(c.Message) + Trim(c.Text), error.Message());
        }
    }
}

TEST(FilterParserTest, UnconvertibleNumberRaisesTheConversionError) {
    TSTFilterExpressionGx expression;
    expression.ExpressionType = fetNumberGx;
    EXPECT_THROW(ParseFilterExpression("= 5 x", expression), EConvertError);
    EXPECT_EQ(fopEqual, expression.Operator1);  // what was parsed stays
}

TEST(FilterParserTest, OperatorTexts) {
    EXPECT_EQ("<>", STFilterOperatorText(fopNotEqual));
    EXPECT_EQ("!In", STFilterOperatorText(fopNotIn));
    EXPECT_EQ("Null", STFilterOperatorText(fopNotNull));
    EXPECT_EQ("OR", STFilterOperatorText(fopOr));
}

class TDerivedSet : public TMemDataSet {
    HX_CLASS(TDerivedSet, TMemDataSet)
public:
    using TMemDataSet::TMemDataSet;
};
class TTwiceDerivedSet : public TDerivedSet {
    HX_CLASS(TTwiceDerivedSet, TDerivedSet)
public:
    using TDerivedSet::TDerivedSet;
};
HX_CLASS_IMPL(TDerivedSet)
HX_CLASS_IMPL(TTwiceDerivedSet)

TEST(DataSetFeaturesTest, NearestRegisteredAncestorWins) {
    auto* far = new TDataSetFeaturesGx(TMemDataSet::StaticClass());
    RegisterDataSetFeatures(far);
    TTwiceDerivedSet set(nullptr);
    EXPECT_EQ(far, DataSetFeaturesFor(&set));
    auto* near = new TDataSetFeaturesGx(TDerivedSet::StaticClass());
    RegisterDataSetFeatures(near);
    EXPECT_EQ(near, DataSetFeaturesFor(&set));
    EXPECT_EQ(far, DataSetFeaturesForClass(TMemDataSet::StaticClass()));
    EXPECT_EQ(2, ClassDistanceByName(TTwiceDerivedSet::StaticClass(), "tmemdataset"));
    EXPECT_EQ(INT_MAX, ClassDistanceByName(TMemDataSet::StaticClass(), "TDerivedSet"));
    DisposeFeatureRegistry();
    EXPECT_EQ(nullptr, DataSetFeaturesFor(&set));
}

}  // namespace
