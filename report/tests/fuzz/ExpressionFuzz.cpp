// Any text as the expression of a report memo, in the script language the first byte chooses: it compiles
// and gives a value, or an error text; nothing crashes, hangs or leaks. The names of the system functions
// are seen through the report's script, as in a report.
#include <cstddef>
#include <cstdint>

#include "report/pgdExpressionCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kLanguages[] = {"PascalScript", "C++Script", "BasicScript", "JScript"};
    static TsqScript* const report = [] {
        auto* script = new TsqScript(nullptr);
        script->CreateModuleInstances();
        return script;
    }();
    TpgdExpressionCache cache(report);
    cache.ScriptLanguage = kLanguages[data[0] % 4];
    String error;
    Variant result;
    cache.Calc(String(reinterpret_cast<const char*>(data + 1), size - 1), error, result, report);
    return 0;
}
