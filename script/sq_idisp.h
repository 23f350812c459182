// sq_idisp.h - members of automation objects reached by late binding: each part of a designator after a
// value holding a dispatch interface is a TsqOLEHelper that calls the member by name. The call itself
// goes through an installable invoker, which the Windows start-up installs (sq_iwinhost); without one a
// call fails as a script error.
#pragma once

#include <functional>
#include <vector>

#include "script/sq_itools.h"

// How a member is called; the values are the automation dispatch flags.
enum TsqOleCallKind : Word { ockMethod = 1, ockMethodOrGet = 3, ockPropertyPut = 4 };

// Calls member of the automation object held in object. args are the positional arguments first to last
// (a property put has the assigned value last); result is null when no result is wanted.
using TsqOleInvoker = std::function<void(const Variant& object,
                                         const String& member,
                                         TsqOleCallKind kind,
                                         std::vector<Variant>& args,
                                         Variant* result)>;
TsqOleInvoker& OleInvoker();

class TsqOLEHelper : public TsqCustomHelper {
    HX_CLASS(TsqOLEHelper, TsqCustomHelper)
public:
    explicit TsqOLEHelper(const String& name) : TsqCustomHelper(name, "", sqVariant) {}
    // One Variant parameter per written argument.
    void SetArgumentCount(Integer count);
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
    void Invoke(std::vector<Variant>& args, Variant* result, TsqOleCallKind kind);

private:
    std::vector<Variant> ParamValues() const;
};
