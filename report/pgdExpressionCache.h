// pgdExpressionCache.h - compiled expressions of a report: each distinct expression text (letter case
// ignored) becomes one small function of a script of its own, compiled once per run and called directly
// afterwards. Names of the report's script (and of a running procedure) are seen through it.
#pragma once

#include "platform/rtl/StringList.h"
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
    Integer Count() const { return FExpressions->Count(); }

private:
    String FunctionText(const String& name, const String& expression) const;

    TStringList* FExpressions;  // sorted without case; objects are the compiled functions
    TsqScript* FScript;
    TsqScript* FMainScript;
};
