// DbUtilsGx.h - two services of the data-aware grid. The filter-expression parser turns what a user types
// into a filter-row cell into up to two comparisons joined by AND or OR, with operands converted to the
// column's kind of value. The data-set features registry maps data-set classes to the objects through
// which the grid's data service sorts, filters and moves records; the nearest ancestor's entry serves.
// Portable.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Variant.h"

class TDataSet;
class TCustomDBGridGx;

enum TSTFilterOperatorGx : Byte {
    fopNone,
    fopEqual,
    fopNotEqual,
    fopGreater,
    fopLess,
    fopGreaterOrEqual,
    fopLessOrEqual,
    fopLike,
    fopNotLike,
    fopIn,
    fopNotIn,
    fopNull,
    fopNotNull,
    fopAnd,
    fopOr,
    fopValue
};

// The kind of a column's values, set by the caller before parsing.
enum TSTExpressionTypeGx : Byte { fetOtherGx, fetTextGx, fetNumberGx, fetDateTimeGx, fetBooleanGx };

struct TSTFilterExpressionGx {
    TSTExpressionTypeGx ExpressionType = fetOtherGx;
    TSTFilterOperatorGx Operator1 = fopNone;
    Variant Operand1 = Null;  // a value, or a variant array for In and Not In
    TSTFilterOperatorGx Relation = fopNone;  // fopNone, fopAnd or fopOr
    TSTFilterOperatorGx Operator2 = fopNone;
    Variant Operand2 = Null;
};

// The text under which the filter row shows an operator ("=", "<>", "In", "Null", ...).
String STFilterOperatorText(TSTFilterOperatorGx op);

// Small, plain and unsigned integers, floats, currency and both decimal kinds (not auto-increment or
// 64-bit integers).
bool IsNumericFieldTypeGx(Integer fieldType);
// Dates, times, date-times and time stamps.
bool IsDateFieldTypeGx(Integer fieldType);

// The expression type of a field type: texts, numbers, dates and times, Booleans, other.
TSTExpressionTypeGx ExpressionTypeOfField(Integer fieldType);

// Clears both comparisons and the relation; keeps the expression type.
void ResetFilterExpression(TSTFilterExpressionGx& expression);
// Parses text into expression (cleared first). Errors raise EDbGridErrorGx with the message followed by
// the trimmed text; the expression then holds what was parsed up to the error. A value that does not
// convert to the column's kind raises the conversion error.
void ParseFilterExpression(const String& text, TSTFilterExpressionGx& expression);

// What the grid's data service asks of a data-set class.
class TDataSetFeaturesGx : public TObject {
    HX_CLASS(TDataSetFeaturesGx, TObject)
public:
    explicit TDataSetFeaturesGx(TClass dataSetClass) : FDataSetClass(dataSetClass) {}
    TClass DataSetClass() const { return FDataSetClass; }
    virtual Integer MoveRecords(TCustomDBGridGx* grid, const std::vector<Int64>& bookmarks, Integer toRecNo,
                                Integer treeLevel, bool checkOnly) {
        return 0;
    }
    virtual Integer ApplySorting(TCustomDBGridGx* grid, TDataSet* dataSet, bool isReopen) { return 0; }
    virtual Integer ApplyFilter(TCustomDBGridGx* grid, TDataSet* dataSet, bool isReopen) { return 0; }

private:
    TClass FDataSetClass;
};

// Takes ownership.
void RegisterDataSetFeatures(TDataSetFeaturesGx* features);
TDataSetFeaturesGx* DataSetFeaturesFor(const TDataSet* dataSet);
// Among the registered objects for cls or an ancestor, the nearest; the first registered on a tie.
TDataSetFeaturesGx* DataSetFeaturesForClass(TClass cls);
// Steps from cls up its ancestors to the first class named className (without case); the largest
// integer when none is.
Integer ClassDistanceByName(TClass cls, const String& className);
// Unit end: frees every registered object.
void DisposeFeatureRegistry();
