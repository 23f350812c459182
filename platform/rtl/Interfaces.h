// Interfaces.h - interface identities and lookup: the GUID type with its text form, the IInterface
// base (query, add and release references), a reference-counted implementation base and an
// owner-managed one without counting, and Supports. Real COM vtables are left to the OLE units.
#pragma once

#include "platform/rtl/System.h"

struct TGUID {
    Cardinal D1;
    Word D2;
    Word D3;
    Byte D4[8];

    bool operator==(const TGUID&) const = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hex, and back (EConvertError when malformed).
String GUIDToString(const TGUID& guid);
TGUID StringToGUID(const String& text);

// An interface derives virtually from IInterface, so an object has one of it however many interfaces it
// implements, and declares its identity as: static constexpr TGUID IID{...};
class IInterface {
public:
    static constexpr TGUID IID{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    // Stores the interface and adds a reference when the object has it.
    virtual bool QueryInterface(const TGUID& iid, void** object) = 0;
    virtual Integer _AddRef() = 0;
    virtual Integer _Release() = 0;

protected:
    ~IInterface() = default;
};

// Answers a query for any of the listed interfaces of self (IInterface included).
template <class... Interfaces, class Self>
bool QueryInterfaces(Self* self, const TGUID& iid, void** object) {
    void* found = nullptr;
    (void)((iid == Interfaces::IID && (found = static_cast<Interfaces*>(self))) || ...);
    if (!found && iid == IInterface::IID) found = static_cast<IInterface*>(self);
    if (!found) return false;
    self->_AddRef();
    *object = found;
    return true;
}

// Freed when the last reference is released. Starts with none.
class TInterfacedObject : public TObject, public virtual IInterface {
    HX_CLASS(TInterfacedObject, TObject)
public:
    bool QueryInterface(const TGUID& iid, void** object) override { return QueryInterfaces<>(this, iid, object); }
    Integer _AddRef() override { return ++FRefCount; }
    Integer _Release() override;
    Integer RefCount() const { return FRefCount; }

private:
    Integer FRefCount = 0;
};

// Lives as long as its owner keeps it: references are not counted.
class TNoRefCountObject : public TObject, public virtual IInterface {
    HX_CLASS(TNoRefCountObject, TObject)
public:
    bool QueryInterface(const TGUID& iid, void** object) override { return QueryInterfaces<>(this, iid, object); }
    Integer _AddRef() override { return -1; }
    Integer _Release() override { return -1; }
};

// True when instance implements the interface. With out, the interface is stored with a reference
// the caller releases.
bool Supports(TObject* instance, const TGUID& iid, void** out = nullptr);
