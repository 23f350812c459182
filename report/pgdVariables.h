// pgdVariables.h - named values that templates and scripts read by name: a report's variables (saved
// with the template as "Variables"), one process-wide set of global variables, and a variant-indexed
// array that scripts can create. Names compare without case (locale-aware); the first match wins.
#pragma once

#include "platform/rtl/Collections.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

class TpgdVariable : public TCollectionItem {
    HX_CLASS(TpgdVariable, TCollectionItem)
public:
    explicit TpgdVariable(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Name() const { return FName; }
    void SetName(const String& name) { FName = name; }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value) { FValue = value; }

private:
    String FName;
    Variant FValue = Null;
};

// The lookups both variable collections share.
class TpgdCustomVariables : public TCollection {
    HX_CLASS(TpgdCustomVariables, TCollection)
public:
    TpgdCustomVariables();
    TpgdVariable* Add() { return static_cast<TpgdVariable*>(TCollection::Add()); }
    TpgdVariable* GetVariableItem(Integer index) const { return static_cast<TpgdVariable*>(Items(index)); }

protected:
    Integer IndexOfName(const String& name) const;
    Variant ValueOfName(const String& name) const;
    void SetValueOfName(const String& name, const Variant& value);
};

class TpgdVariables : public TpgdCustomVariables {
    HX_CLASS(TpgdVariables, TpgdCustomVariables)
public:
    TpgdVariables() = default;
    // -1 when no variable has the name.
    Integer IndexOfVariable(const String& name) const { return IndexOfName(name); }
    // Null when there is none (nothing is added).
    Variant Variables(const String& name) const { return ValueOfName(name); }
    // The first variable of that name gets the value; a missing one is appended.
    void SetVariables(const String& name, const Variant& value) { SetValueOfName(name, value); }
};

// Indexed by a variant: the index's text is matched against the names.
class TpgdArray : public TpgdCustomVariables {
    HX_CLASS(TpgdArray, TpgdCustomVariables)
public:
    TpgdArray() = default;
    Integer IndexOfVariable(const Variant& index) const { return IndexOfName(VarToStr(index)); }
    Variant Variables(const Variant& index) const { return ValueOfName(VarToStr(index)); }
    void SetVariables(const Variant& index, const Variant& value) { SetValueOfName(VarToStr(index), value); }
};

// The global variables every report sees: made by the unit's start step (or on first use), freed by its
// finish step.
TpgdVariables* pgdGlobalVariables();
void StartVariablesUnit();
void FinishVariablesUnit();
