// pgdExpressionCache.h - compiled expressions of a report: each distinct expression text (exactly as
// written: 'a' + 'b' and 'A' + 'B' differ) becomes one small function of a script of its own, compiled
// once per run and called directly afterwards. Names of the report's script (and of a running procedure)
// are seen through it.
#pragma once

#include <map>

#include "script/sq_iinterpreter.h"

class TpgdExpressionCache : public TObject {
    HX_CLASS(TpgdExpressionCache, TObject)
public:
    explicit TpgdExpressionCache(TsqScript* mainScript);
    ~TpgdExpressionCache() override;

    void Clear();
    // The value of expression evaluated with script as the scope; errorText is set (and the result Null)
    // when it does not compile or fails while running.
    void Calc(const String& expression, String& errorText, Variant& result, TsqScript* script);

    String ScriptLanguage = "PascalScript";
    TsqScript* Script() const { return FScript; }
    Integer Count() const { return Integer(FExpressions.size()); }

private:
    String FunctionText(const String& name, const String& expression) const;

    std::map<String, TsqCustomVariable*> FExpressions;  // the compiled function of each text (owned by FScript)
    TsqScript* FScript;
    TsqScript* FMainScript;
};
