// pgdVariables.cpp - report, global and array variables.
#include "report/pgdVariables.h"

#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL_DESCRIBED(TpgdVariable)
HX_CLASS_IMPL(TpgdCustomVariables)
HX_CLASS_IMPL(TpgdVariables)
HX_CLASS_IMPL(TpgdArray)

namespace {

TpgdVariables* gGlobalVariables = nullptr;

}  // namespace

void TpgdVariable::Describe(TClassInfoBuilder& b) {
    b.Property("Name", &TpgdVariable::Name, &TpgdVariable::SetName);
    b.Property("Value", &TpgdVariable::Value, &TpgdVariable::SetValue);
}

void TpgdVariable::Assign(TPersistent* source) {
    if (auto* variable = dynamic_cast<TpgdVariable*>(source)) {
        FName = variable->FName;
        FValue = variable->FValue;
        return;
    }
    TCollectionItem::Assign(source);
}

TpgdCustomVariables::TpgdCustomVariables()
    : TCollection(TpgdVariable::StaticClass(), &NewCollectionItem<TpgdVariable>) {}

Integer TpgdCustomVariables::IndexOfName(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (AnsiSameText(GetVariableItem(i)->Name(), name)) return i;
    return -1;
}

Variant TpgdCustomVariables::ValueOfName(const String& name) const {
    const Integer index = IndexOfName(name);
    return index < 0 ? Null : GetVariableItem(index)->Value();
}

void TpgdCustomVariables::SetValueOfName(const String& name, const Variant& value) {
    const Integer index = IndexOfName(name);
    TpgdVariable* variable = index < 0 ? Add() : GetVariableItem(index);
    if (index < 0) variable->SetName(name);
    variable->SetValue(value);
}

TpgdVariables* pgdGlobalVariables() {
    if (!gGlobalVariables) gGlobalVariables = new TpgdVariables;
    return gGlobalVariables;
}

void StartVariablesUnit() { pgdGlobalVariables(); }

void FinishVariablesUnit() { FreeAndNil(gGlobalVariables); }
