// sq_idisp.cpp - the automation member: gathers its arguments and hands the call to the invoker.
#include "script/sq_idisp.h"

#include "platform/rtl/Exceptions.h"

HX_CLASS_IMPL(TsqOLEHelper)

TsqOleInvoker& OleInvoker() {
    static TsqOleInvoker invoker;
    return invoker;
}

void TsqOLEHelper::SetArgumentCount(Integer count) {
    while (GetCount() < count)
        Add(new TsqParamItem("", sqVariant, "", false, false));
}

std::vector<Variant> TsqOLEHelper::ParamValues() const {
    std::vector<Variant> values;
    values.reserve(size_t(GetCount()) + 1);
    for (Integer i = 0; i < GetCount(); ++i)
        values.push_back(GetParam(i)->GetValue());
    return values;
}

Variant TsqOLEHelper::GetValue() {
    std::vector<Variant> args = ParamValues();
    Variant result;
    Invoke(args, WantsResult ? &result : nullptr, WantsResult ? ockMethodOrGet : ockMethod);
    return result;
}

void TsqOLEHelper::SetValue(const Variant& value) {
    std::vector<Variant> args = ParamValues();
    args.push_back(value);
    Invoke(args, nullptr, ockPropertyPut);
}

void TsqOLEHelper::Invoke(std::vector<Variant>& args, Variant* result, TsqOleCallKind kind) {
    if (!OleInvoker()) throw EOleError("No automation objects in this program");
    if (result) *result = Variant();
    OleInvoker()(InstanceValue, Name, kind, args, result);
}
