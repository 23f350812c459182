// Any text in any column type either parses into operators of the table and operands of the column's
// kind, or raises the library's or the conversion error.
#include <cstdlib>

#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/DbUtilsGx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    TSTFilterExpressionGx expression;
    expression.ExpressionType = TSTExpressionTypeGx(data[0] % 5);
    try {
        ParseFilterExpression(String(reinterpret_cast<const char*>(data) + 1, size - 1), expression);
    } catch (const EDbGridErrorGx&) {
        return 0;
    } catch (const EConvertError&) {
        return 0;
    }
    if (expression.Operator1 > fopValue || expression.Operator2 > fopValue) std::abort();
    if (expression.Relation != fopNone && expression.Relation != fopAnd && expression.Relation != fopOr) std::abort();
    return 0;
}
