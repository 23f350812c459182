// DbUtilsGx.cpp - the filter-expression lexer and parser, and the data-set features registry.
#include "dbgrid/tools/DbUtilsGx.h"

#include <climits>

#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

HX_CLASS_IMPL(TDataSetFeaturesGx)
HX_CLASS_IMPL(EDbGridErrorGx)

String STFilterOperatorText(TSTFilterOperatorGx op) {
    static const char* const symbols[] = {"", "=", "<>", ">", "<", ">=", "<=", "~", "!~", nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, ""};
    switch (op) {
        case fopIn:
            return LoadResString(SInKeywordGx);
        case fopNotIn:
            return "!" + LoadResString(SInKeywordGx);
        case fopNull:
        case fopNotNull:
            return LoadResString(SNullKeywordGx);
        case fopAnd:
            return LoadResString(SAndKeywordGx);
        case fopOr:
            return LoadResString(SOrKeywordGx);
        default:
            return op <= fopValue ? symbols[op] : "";
    }
}

bool IsNumericFieldTypeGx(Integer fieldType) {
    switch (fieldType) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case Db::ftCurrency:
        case ftBCD:
        case ftFMTBcd:
            return true;
        default:
            return false;
    }
}

bool IsDateFieldTypeGx(Integer fieldType) {
    return fieldType == Db::ftDate || fieldType == Db::ftTime || fieldType == Db::ftDateTime || fieldType == ftTimeStamp;
}

TSTExpressionTypeGx ExpressionTypeOfField(Integer fieldType) {
    if (IsNumericFieldTypeGx(fieldType)) return fetNumberGx;
    if (IsDateFieldTypeGx(fieldType)) return fetDateTimeGx;
    switch (TFieldType(fieldType)) {
        case ftString:
        case ftMemo:
        case ftFmtMemo:
        case ftFixedChar:
        case ftWideString:
        case ftGuid:
            return fetTextGx;
        case ftAutoInc:
        case ftLargeint:
            return fetNumberGx;
        case ftBoolean:
            return fetBooleanGx;
        default:
            return fetOtherGx;
    }
}

void ResetFilterExpression(TSTFilterExpressionGx& expression) {
    expression.Operator1 = expression.Operator2 = expression.Relation = fopNone;
    expression.Operand1 = expression.Operand2 = Null;
}

namespace {

bool IsBlank(char c) { return c == ' '; }

bool IsWordDelimiter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u > 127) return false;
    if (u < 32) return true;
    switch (c) {
        case ' ': case '!': case '"': case '&': case '\'': case '(': case ')': case '+': case ',':
        case '-': case '.': case '<': case '=': case '>': case '|': case '~':
            return true;
        default:
            return false;
    }
}

bool IsKeyword(const String& word, const char* english, const TResourceString& translated) {
    if (word == english) return true;
    const String text = LoadResString(translated);
    return !text.empty() && word == AnsiUpperCase(text);
}

enum TKeywordGx { kwNone, kwNot, kwAnd, kwOr, kwLike, kwIn, kwNull };

TKeywordGx KeywordOf(const String& upperWord) {
    if (IsKeyword(upperWord, "NOT", SNotKeywordGx)) return kwNot;
    if (IsKeyword(upperWord, "AND", SAndKeywordGx)) return kwAnd;
    if (IsKeyword(upperWord, "OR", SOrKeywordGx)) return kwOr;
    if (IsKeyword(upperWord, "LIKE", SLikeKeywordGx)) return kwLike;
    if (IsKeyword(upperWord, "IN", SInKeywordGx)) return kwIn;
    if (IsKeyword(upperWord, "NULL", SNullKeywordGx)) return kwNull;
    return kwNone;
}

// Reads lexemes and values from the expression; positions count from 0.
class TFilterParser {
public:
    TFilterParser(const String& text, TSTFilterExpressionGx& expression)
        : FText(text), FExpression(expression), FDefaultListsAllowed(ListsAllowedFor(expression.ExpressionType)) {
        FListsAllowed = FDefaultListsAllowed;
    }

    void Parse();

private:
    static bool ListsAllowedFor(TSTExpressionTypeGx type) {
        return !(type == fetNumberGx && FormatSettings().DecimalSeparator == ',');
    }
    [[noreturn]] void Fail(const TResourceString& message) const {
        throw EDbGridErrorGx(LoadResString(message) + FText);
    }
    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek(size_t at) const { return at < FText.size() ? FText[at] : '\0'; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(FText[FPos]))
            ++FPos;
    }
    size_t WordEnd(size_t from) const {
        while (from < FText.size() && !IsWordDelimiter(FText[from]))
            ++from;
        return from;
    }

    TSTFilterOperatorGx Lexeme();
    TSTFilterOperatorGx SymbolLexeme();
    TSTFilterOperatorGx KeywordLexeme(TKeywordGx keyword);
    TSTFilterOperatorGx ValueLexeme();
    bool OperatorFollows(size_t at) const;
    Variant ReadValue();
    Variant ReadValues();
    void ReadComparison(TSTFilterOperatorGx first, TSTFilterOperatorGx& op, Variant& operand, bool closeBracket);
    void ConvertOperand(TSTFilterOperatorGx op, Variant& operand) const;

    const String FText;
    TSTFilterExpressionGx& FExpression;
    const bool FDefaultListsAllowed;
    bool FListsAllowed;
    size_t FPos = 0;
    Variant FValue = Null;  // the values of the last fopValue lexeme
    bool FValueIsList = false;
};

TSTFilterOperatorGx TFilterParser::Lexeme() {
    SkipBlanks();
    if (AtEnd()) {
        FValue = Null;
        return fopNone;
    }
    const TSTFilterOperatorGx symbol = SymbolLexeme();
    if (symbol != fopValue) {
        SkipBlanks();
        return symbol;
    }
    if (FText[FPos] == '\'') return ValueLexeme();
    const size_t end = WordEnd(FPos);
    const TKeywordGx keyword = KeywordOf(AnsiUpperCase(FText.substr(FPos, end - FPos)));
    if (keyword == kwNone) return ValueLexeme();
    FPos = end;
    SkipBlanks();
    return KeywordLexeme(keyword);
}

// Symbols; fopValue when the position holds none. "!" alone is NOT, "(" means nothing.
TSTFilterOperatorGx TFilterParser::SymbolLexeme() {
    const char c = FText[FPos];
    const char next = Peek(FPos + 1);
    auto take = [&](size_t count, TSTFilterOperatorGx op) {
        FPos += count;
        return op;
    };
    switch (c) {
        case '!':
            if (next == '=') return take(2, fopNotEqual);
            ++FPos;
            SkipBlanks();
            return KeywordLexeme(kwNot);
        case '&':
            return take(1, fopAnd);
        case '|':
            return take(1, fopOr);
        case '~':
            return take(1, fopLike);
        case '(':
            return take(1, fopNone);
        case '<':
            if (next == '=') return take(2, fopLessOrEqual);
            if (next == '>') return take(2, fopNotEqual);
            return take(1, fopLess);
        case '=':
            return take(1, fopEqual);
        case '>':
            if (next == '=') return take(2, fopGreaterOrEqual);
            return take(1, fopGreater);
        default:
            return fopValue;
    }
}

TSTFilterOperatorGx TFilterParser::KeywordLexeme(TKeywordGx keyword) {
    switch (keyword) {
        case kwNot:
            switch (Lexeme()) {
                case fopLike:
                    return fopNotLike;
                case fopIn:
                    return fopNotIn;
                case fopNull:
                    return fopNotNull;
                default:
                    return fopNone;
            }
        case kwIn:
            SkipBlanks();
            if (Peek(FPos) != '(') Fail(SLeftBracketExpectedGx);
            ++FPos;
            return fopIn;
        case kwAnd:
            return fopAnd;
        case kwOr:
            return fopOr;
        case kwLike:
            return fopLike;
        case kwNull:
            return fopNull;
        default:
            return fopNone;
    }
}

TSTFilterOperatorGx TFilterParser::ValueLexeme() {
    FValue = ReadValues();
    return VarIsNull(FValue) ? fopNone : fopValue;
}

// Whether, after blanks from at, an operator (codes 1 to 14) stands; looks without moving and without
// raising.
bool TFilterParser::OperatorFollows(size_t at) const {
    while (at < FText.size() && IsBlank(FText[at]))
        ++at;
    if (at >= FText.size()) return false;
    switch (FText[at]) {
        case '&': case '|': case '~': case '<': case '=': case '>':
            return true;
        case '!': {
            if (Peek(at + 1) == '=') return true;
            size_t next = at + 1;
            while (next < FText.size() && IsBlank(FText[next]))
                ++next;
            const TKeywordGx after = KeywordOf(AnsiUpperCase(FText.substr(next, WordEnd(next) - next)));
            return Peek(next) == '~' || after == kwLike || after == kwIn || after == kwNull;
        }
        default:
            break;
    }
    const TKeywordGx keyword = KeywordOf(AnsiUpperCase(FText.substr(at, WordEnd(at) - at)));
    if (keyword == kwIn) {
        size_t next = WordEnd(at);
        while (next < FText.size() && IsBlank(FText[next]))
            ++next;
        return Peek(next) == '(';
    }
    if (keyword != kwNot) return keyword != kwNone;
    size_t next = WordEnd(at);
    while (next < FText.size() && IsBlank(FText[next]))
        ++next;
    const TKeywordGx after = KeywordOf(AnsiUpperCase(FText.substr(next, WordEnd(next) - next)));
    return Peek(next) == '~' || after == kwLike || after == kwIn || after == kwNull;
}

Variant TFilterParser::ReadValue() {
    SkipBlanks();
    if (AtEnd()) return Null;
    if (FText[FPos] == '\'') {
        const size_t close = FText.find('\'', FPos + 1);
        if (close == String::npos) Fail(SQuoteIsAbsentGx);
        const String value = FText.substr(FPos + 1, close - FPos - 1);
        FPos = close + 1;
        return value;
    }
    const size_t start = FPos;
    size_t end = FPos;
    while (end < FText.size()) {
        const char c = FText[end];
        if (c == '(' || c == ')' || (c == ',' && FListsAllowed)) break;
        if (IsBlank(c) && OperatorFollows(end)) break;
        ++end;
    }
    FPos = end;
    const String value = TrimRight(FText.substr(start, end - start));
    if (value.empty()) return Null;
    return value;
}

Variant TFilterParser::ReadValues() {
    std::vector<Variant> values{ReadValue()};
    while (FListsAllowed && !VarIsNull(values.back())) {
        SkipBlanks();
        if (Peek(FPos) != ',') break;
        ++FPos;
        values.push_back(ReadValue());
    }
    FValueIsList = values.size() > 1;
    return FValueIsList ? VarArrayOf(values) : values.front();
}

// One comparison whose first lexeme was read already.
void TFilterParser::ReadComparison(TSTFilterOperatorGx first, TSTFilterOperatorGx& op, Variant& operand,
                                   bool closeBracket) {
    if (first == fopValue) {
        op = FValueIsList ? fopIn : FExpression.ExpressionType == fetTextGx ? fopLike : fopEqual;
        operand = FValue;
        return;
    }
    if (first == fopNone) Fail(SErrorInExpressionGx);
    op = first;
    const bool list = first == fopIn || first == fopNotIn;
    FListsAllowed = list || FDefaultListsAllowed;
    const TSTFilterOperatorGx next = Lexeme();
    FListsAllowed = FDefaultListsAllowed;
    if (next == fopNull) {
        if (first == fopEqual)
            op = fopNull;
        else if (first == fopNotEqual)
            op = fopNotNull;
        else
            Fail(SUnexpectedBeforeNullGx);
        return;
    }
    if (next != fopValue) Fail(SUnexpectedAfterOperatorGx);
    operand = FValue;
    if (!list || !closeBracket) return;
    SkipBlanks();
    if (Peek(FPos) != ')') Fail(SRightBracketExpectedGx);
    ++FPos;
}

void TFilterParser::Parse() {
    if (FText.empty()) return;
    ReadComparison(Lexeme(), FExpression.Operator1, FExpression.Operand1, true);
    const TSTFilterOperatorGx relation = Lexeme();
    if (relation == fopNone) {
        if (!AtEnd()) Fail(SIncorrectExpressionGx);
    } else {
        if (relation != fopAnd && relation != fopOr) Fail(SUnexpectedAndOrGx);
        FExpression.Relation = relation;
        const TSTFilterOperatorGx second = Lexeme();
        if (second == fopNone && !AtEnd()) Fail(SIncorrectExpressionGx);
        if (second != fopNone) ReadComparison(second, FExpression.Operator2, FExpression.Operand2, false);
    }
    ConvertOperand(FExpression.Operator1, FExpression.Operand1);
    ConvertOperand(FExpression.Operator2, FExpression.Operand2);
}

void TFilterParser::ConvertOperand(TSTFilterOperatorGx op, Variant& operand) const {
    if (op == fopNone || op == fopNull || op == fopNotNull) {
        operand = Null;
        return;
    }
    if (op > fopNotIn) return;
    auto convert = [this](const Variant& value) -> Variant {
        if (FExpression.ExpressionType == fetNumberGx) return StrToFloat(VarToStr(value));
        if (FExpression.ExpressionType == fetDateTimeGx) return Variant::FromDate(StrToDateTime(VarToStr(value)));
        return value;
    };
    if (!VarIsArray(operand)) {
        operand = convert(operand);
        return;
    }
    std::vector<Variant> values;
    for (const Variant& element : VariantElements(operand))
        values.push_back(convert(element));
    operand = VarArrayOf(values);
}

}  // namespace

void ParseFilterExpression(const String& text, TSTFilterExpressionGx& expression) {
    ResetFilterExpression(expression);
    TFilterParser(Trim(text), expression).Parse();
}

// ---- data-set features

namespace {

std::vector<std::unique_ptr<TDataSetFeaturesGx>>& FeatureRegistry() {
    static std::vector<std::unique_ptr<TDataSetFeaturesGx>> registry;
    return registry;
}

}  // namespace

void RegisterDataSetFeatures(TDataSetFeaturesGx* features) { FeatureRegistry().emplace_back(features); }

Integer ClassDistanceByName(TClass cls, const String& className) {
    Integer distance = 0;
    for (; cls; cls = cls->Parent, ++distance)
        if (SameText(cls->Name, className)) return distance;
    return INT_MAX;
}

TDataSetFeaturesGx* DataSetFeaturesForClass(TClass cls) {
    TDataSetFeaturesGx* best = nullptr;
    Integer bestDistance = INT_MAX;
    for (const auto& features : FeatureRegistry()) {
        if (!cls || !cls->InheritsFrom(features->DataSetClass())) continue;
        const Integer distance = ClassDistanceByName(cls, features->DataSetClass()->Name);
        if (distance < bestDistance) {
            best = features.get();
            bestDistance = distance;
        }
    }
    return best;
}

TDataSetFeaturesGx* DataSetFeaturesFor(const TDataSet* dataSet) {
    return dataSet ? DataSetFeaturesForClass(dataSet->ClassType()) : nullptr;
}

void DisposeFeatureRegistry() { FeatureRegistry().clear(); }
