// sq_imodule.h - what every binding module's callbacks share: one table of members per class selected
// by the upper-case member name, the checked instance, argument readers and property accessors built from
// small functions. The modules themselves (sq_i...rtti) hold the tables.
#pragma once

#include <map>

#include "platform/rtl/Exceptions.h"
#include "script/sq_iinterpreter.h"

namespace sq_imodule {

using TMember = Variant (*)(TObject* instance, TsqMethodHelper* call);
using TMembers = std::map<String, TMember>;

// The callback of a member table; a name of no entry answers 0.
inline TsqModuleCallback Dispatcher(const TMembers& members) {
    return [&members](TObject* instance, TClass, const String& name, TsqMethodHelper* call) {
        auto member = members.find(name);
        return member == members.end() ? Variant(Integer(0)) : member->second(instance, call);
    };
}

// The instance as T; a stale value or one of another class arrives as null or fails here.
template <class T>
T* Self(TObject* instance) {
    if (!instance || !instance->InheritsFrom(T::StaticClass()))
        throw Exception(FormatMessage(SObjectRequired, T::StaticClass()->Name));
    return static_cast<T*>(instance);
}

template <class T>
T* ObjectArg(TsqMethodHelper* call, Integer index, bool allowNil = false) {
    return CheckedObject<T>(call->GetParamValue(index), allowNil);
}
inline String TextArg(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index).AsString(); }
inline Integer IntArg(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index).AsInteger(); }
inline bool BoolArg(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index).AsBoolean(); }
// The result of a member that returns nothing.
inline Variant Done() { return Integer(0); }

template <size_t N>
void RegisterMethods(TsqClassVariable* cls, const char* const (&decls)[N], const TMembers& members) {
    for (const char* decl : decls)
        cls->RegisterMethod(decl, Dispatcher(members));
}

// The methods every string list answers: the basic classes' TStrings and the report's wide string lists.
inline const char* const kStringListDecls[] = {"function Add(const S: string): Integer",
                                               "function AddObject(const S: string; AObject: TObject): Integer",
                                               "procedure Clear",
                                               "procedure Delete(Index: Integer)",
                                               "function IndexOf(const S: string): Integer",
                                               "procedure Insert(Index: Integer; const S: string)",
                                               "procedure LoadFromFile(const FileName: string)",
                                               "procedure LoadFromStream(Stream: TStream)",
                                               "procedure SaveToFile(const FileName: string)",
                                               "procedure SaveToStream(Stream: TStream)"};

template <class T>
TsqPropertyGetter Getter(Variant (*read)(T*)) {
    return [read](TObject* instance, TClass, const String&) { return read(Self<T>(instance)); };
}

template <class T>
TsqPropertySetter Setter(void (*write)(T*, const Variant&)) {
    return [write](TObject* instance, TClass, const String&, const Variant& value) { write(Self<T>(instance), value); };
}

// An enumeration (values 0, 1, 2 ...) or a set of flags (values 1, 2, 4 ...) with its comma-separated names.
struct TEnumDecl {
    bool IsSet;
    const char* Type;
    const char* Names;
};

template <size_t N>
void DeclareEnumerations(TsqScript* script, const TEnumDecl (&enumerations)[N]) {
    for (const TEnumDecl& e : enumerations) {
        if (e.IsSet)
            script->DeclareEnumerationSet(e.Type, e.Names);
        else
            script->DeclareEnumeration(e.Type, e.Names);
    }
}

// Start and finish steps of a module unit: a second start, or a finish without a start, does nothing.
template <TsqRTTIModuleClass Module>
struct TModuleUnit {
    static inline bool Started = false;
    static void Start() {
        if (Started) return;
        Started = true;
        RegisterBindingModule(Module);
    }
    static void Finish() {
        if (!Started) return;
        Started = false;
        UnregisterBindingModule(Module);
    }
};

}  // namespace sq_imodule
