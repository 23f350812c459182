// OleVariant.h - the class library's Variant across the OLE boundary: VARIANT, BSTR and SAFEARRAY values
// converted both ways, dispatch interfaces held in variants, and late-bound calls on a variant that holds
// an automation object. The calls themselves are ComObj's DispatchInvoke.
#pragma once

#include <optional>
#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/ui/ComObj.h"

// Fills out (which must be empty or initialised) with value. 8-bit text becomes OLE text; arrays become
// safe arrays of the same bounds; references become references to a copy the caller must write back
// (see OleInvoke). EVariantError for a value that has no OLE form.
void VariantToOle(const Variant& value, VARIANT& out);
// The Variant of an OLE value; a reference gives the value it points at. EVariantError "Invalid variant
// type" for kinds the class library has no form for.
Variant OleToVariant(const VARIANT& value);

// A variant holding the interface (it keeps a reference while any copy lives), and the interface back
// (EVariantError when the variant holds no dispatch interface).
Variant VarFromDispatch(IDispatch* object);
TComPtr<IDispatch> VarToDispatch(const Variant& value);

struct TNamedArg {
    String Name;
    Variant Value;
};

// Calls member of the automation object in object. Positional arguments first to last; a by-reference
// argument (Variant::ByRef) receives what the object writes into it.
Variant OleInvoke(const Variant& object,
                  const String& member,
                  TInvokeKind kind,
                  const std::vector<Variant>& args,
                  const std::vector<TNamedArg>& named = {});

// The usual shapes: a property read (with indexes), a property write (value after the indexes), a method
// inside an expression (its result), and a method called as a statement.
Variant OleGet(const Variant& object, const String& name, const std::vector<Variant>& indexes = {});
void OleSet(const Variant& object, const String& name, const Variant& value, const std::vector<Variant>& indexes = {});
Variant OleFunction(const Variant& object,
                    const String& name,
                    const std::vector<Variant>& args = {},
                    const std::vector<TNamedArg>& named = {});
void OleProcedure(const Variant& object,
                  const String& name,
                  const std::vector<Variant>& args = {},
                  const std::vector<TNamedArg>& named = {});

// A property read and written on many objects of one kind, such as the cells of a sheet: its id is asked of
// the first object and reused for the others, so each later call reaches its object once instead of twice.
// The objects must give the name the same id, as objects of one class do.
class TOleMember {
public:
    explicit TOleMember(String name) : FName(std::move(name)) {}

    Variant Get(const Variant& object, const std::vector<Variant>& indexes = {});
    void Set(const Variant& object, const Variant& value, const std::vector<Variant>& indexes = {});

private:
    Variant Invoke(const Variant& object, TInvokeKind kind, const std::vector<Variant>& args);

    String FName;
    std::optional<DISPID> FId;
};
