// ComObj.h - OLE automation from the class library's side: OLE start-up on the UI thread, GUID text, errors
// as EOleSysError/EOleException, creating automation objects by program id (through the services, so tests
// answer with objects of their own) and late-bound calls through IDispatch by member name.
// The Variant form of these calls is OleVariant's.
#pragma once

#include <vector>

#include "platform/rtl/System.h"
#include "platform/ui/ComPtr.h"
#include "platform/ui/Win32.h"

// Start and finish steps: OleInitialize/OleUninitialize on the UI thread.
void StartOle();
void FinishOle();

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" in upper case, and back (EOleSysError for a bad text; the
// run-time's StringToGUID raises EConvertError and gives its own GUID type).
String GUIDToString(const GUID& guid);
GUID StringToOleGUID(const String& text);
// The class of a program id such as "Excel.Application" (EOleSysError when none is registered).
CLSID ProgIDToClassID(const String& progId);

// The system's text for an error code, without the trailing full stop; "OLE error XXXXXXXX" when it has none.
String OleErrorMessage(HRESULT code);
// Raises EOleSysError for a failure code; answers success codes.
HRESULT OleCheck(HRESULT result);

// A new automation object of the program id, made by the services' factory.
TComPtr<IDispatch> CreateOleObject(const String& progId);

// How a member is called: a method, a property read, either (a method call inside an expression),
// or a property write.
enum TInvokeKind : WORD {
    ikMethod = DISPATCH_METHOD,
    ikPropertyGet = DISPATCH_PROPERTYGET,
    ikMethodOrGet = DISPATCH_METHOD | DISPATCH_PROPERTYGET,
    ikPropertyPut = DISPATCH_PROPERTYPUT,
};

// Calls member on object. args hold the positional arguments first to last, then the named ones, whose
// names are in names (in the same order). A property write takes the new value as its last positional
// argument (after any indexes). result may be null when no result is wanted; it is cleared first. The
// arguments are not changed except by-reference ones, which the object may write through.
// EOleException when the object raises one (its description, source and code); EOleSysError for any
// other failure, an unknown member or argument name included.
void DispatchInvoke(IDispatch* object,
                    const String& member,
                    TInvokeKind kind,
                    std::vector<VARIANT>& args,
                    const std::vector<String>& names,
                    VARIANT* result);
// The id of member on object, and a call by that id with positional arguments only: for a member called on
// many objects of one kind, whose id need then be asked only once. Failures as DispatchInvoke's.
DISPID DispatchId(IDispatch* object, const String& member);
void DispatchInvokeId(IDispatch* object, DISPID member, TInvokeKind kind, std::vector<VARIANT>& args, VARIANT* result);
