// pgdExpressionCache.cpp - the report's compiled expressions.
#include "report/pgdExpressionCache.h"

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "report/pgdRes.h"

HX_CLASS_IMPL(TpgdExpressionCache)

TpgdExpressionCache::TpgdExpressionCache(TsqScript* mainScript)
    : FScript(new TsqScript(nullptr)), FMainScript(mainScript) {
    FScript->WideIdentChars = true;
}

TpgdExpressionCache::~TpgdExpressionCache() { delete FScript; }

void TpgdExpressionCache::Clear() {
    FExpressions.clear();
    FScript->Clear();
}

String TpgdExpressionCache::FunctionText(const String& name, const String& expression) const {
    if (SameText(ScriptLanguage, "C++Script")) return "Variant " + name + "() { return " + expression + "; } {}";
    if (SameText(ScriptLanguage, "BasicScript"))
        return "function " + name + "\r\nreturn " + expression + "\r\nend function";
    if (SameText(ScriptLanguage, "JScript")) return "function " + name + "() { return " + expression + "; }";
    return "function " + name + ": Variant; begin Result := " + expression + " end; begin end.";
}

void TpgdExpressionCache::Calc(const String& expression, String& errorText, Variant& result, TsqScript* script) {
    errorText.clear();
    result = Null;
    FScript->OuterScript = script;
    TsqCustomVariable* function = nullptr;
    auto known = FExpressions.find(expression);
    if (known != FExpressions.end()) {
        function = known->second;
    } else {
        const String name = "pg3f" + IntToStr(Count());
        FScript->SyntaxType = ScriptLanguage;
        FScript->Lines->SetText(FunctionText(name, expression));
        bool compiled = false;
        try {
            compiled = FScript->Compile();
        } catch (const Exception& e) {
            FScript->LastErrorText = e.Message();
        }
        function = compiled ? FScript->FindOwn(name) : nullptr;
        if (!function) {
            errorText = GetResources()->GetResourceString("clExprError") + " '" + expression + "': " + FScript->LastErrorText;
            // What the failed text declared goes, so the next attempt can use the name again.
            if (TsqCustomVariable* partial = FScript->FindOwn(name)) {
                FScript->DetachItem(partial);
                delete partial;
            }
            return;
        }
        FExpressions.emplace(expression, function);
    }
    const bool wasRunning = FMainScript->Running;
    FMainScript->Running = false;
    try {
        result = function->GetValue();
    } catch (const Exception& e) {
        errorText = e.Message();
        result = Null;
    }
    FMainScript->Running = wasRunning;
}
