// DispatchObject.h - the late-bound side every automation object of the server shares: reference counting,
// member names looked up without regard to case, the arguments of a call unpacked and converted, and
// failures turned into the error codes and exception information clients expect. What each member does is
// the derived object's (XlsObjects).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/ui/ComPtr.h"
#include "platform/ui/Win32.h"

// Objects alive and class factory locks: the server process ends when the last goes (XlsServer).
void AddServerUser();
void ReleaseServerUser();
// A client called in: only such calls keep a server whose client has gone silent alive (XlsServer).
void NoteClientCall();

// A failure of a member: DISP_E_EXCEPTION carries Description to the client; other codes go back as they are.
struct EDispatchFault {
    HRESULT Code;
    std::wstring Description;
};

// One call of a member: how it was called and its arguments, positional ones first to last.
class TDispatchCall {
public:
    TDispatchCall(WORD flags, DISPPARAMS* params);

    bool IsPut() const { return (FFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
    size_t Count() const { return FArgs.size(); }
    // Whether argument i was given (a missing optional one arrives as "parameter not found").
    bool Has(size_t i) const;
    long Long(size_t i) const;
    bool Bool(size_t i) const;
    std::wstring Text(size_t i) const;
    // The value of a property write.
    const VARIANT& NewValue() const { return *FNewValue; }

    // The value converted to the type; EDispatchFault DISP_E_TYPEMISMATCH when it has no such form.
    static VARIANT Converted(const VARIANT& value, VARTYPE type);

private:
    const VARIANT& Arg(size_t i) const;

    WORD FFlags;
    std::vector<const VARIANT*> FArgs;
    const VARIANT* FNewValue = nullptr;
};

class TDispatchObject : public IDispatch {
public:
    TDispatchObject() { AddServerUser(); }
    virtual ~TDispatchObject() { ReleaseServerUser(); }
    TDispatchObject(const TDispatchObject&) = delete;
    TDispatchObject& operator=(const TDispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id,
                                     REFIID,
                                     LCID,
                                     WORD flags,
                                     DISPPARAMS* params,
                                     VARIANT* result,
                                     EXCEPINFO* exception,
                                     UINT* argumentError) override;

protected:
    // The member names; a member's id is its index + 1.
    virtual const std::vector<const wchar_t*>& Members() const = 0;
    // Runs member id (one of Members()); result may be null. Raises EDispatchFault.
    virtual void Call(DISPID id, const TDispatchCall& call, VARIANT* result) = 0;

    // For property writes on members that have none, and reads of ones that cannot be read.
    [[noreturn]] static void NotSupported();
    // Stores the object in result (when one is wanted) with a reference of its own.
    static void ReturnObject(VARIANT* result, const TComPtr<IDispatch>& object);

private:
    std::atomic<ULONG> FReferences{0};  // a new object belongs to the first TComPtr that holds it
};
