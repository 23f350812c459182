// Patterns and number or date texts from any bytes: the Try routines never raise, Format and the
// pictures raise nothing but EConvertError, and parsed numbers survive a trip through their text.
#include <cmath>
#include <cstdlib>

#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

void CheckNumbers(const String& text) {
    Int64 integer = 0;
    if (TryStrToInt64(text, integer) && StrToInt64(IntToStr(integer)) != integer) std::abort();
    double value = 0;
    if (TryStrToFloat(text, value) && std::isfinite(value) &&
        StrToFloat(FloatToStrF(value, ffGeneral, 17, 0)) != value) {
        std::abort();
    }
    Currency money;
    if (TryStrToCurr(text, money) && StrToCurr(CurrToStr(money)) != money) std::abort();
    TDateTime when = 0;
    TryStrToDateTime(text, when);
}

void CheckPatterns(const String& pattern) {
    FormatFloat(pattern, -1234.5678);
    FormatCurr(pattern, Currency::FromRaw(-12345678));
    FormatDateTime(pattern, 39571.58761);
    try {
        Format(pattern, {42, "text", 2.5, Int64(-7), 'c', Currency::FromRaw(15000), 3});
    } catch (const EConvertError&) {
    }
    const char* quoted = pattern.c_str();
    AnsiExtractQuotedStr(quoted, '\'');
    StringReplace(pattern, "a", "bb", rfReplaceAll | rfIgnoreCase);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256) return 0;  // long runs of wide directives only cost time
    const String bytes(reinterpret_cast<const char*>(data), size);
    CheckNumbers(bytes);
    CheckPatterns(bytes);
    return 0;
}
