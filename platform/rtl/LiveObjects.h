// LiveObjects.h - the table that lets 32-bit values stand for objects (script values, variants holding
// interfaces). Each object gets an id that is never reused, so an id kept after its object went away is
// recognised as stale instead of reaching freed memory. What the objects are is left to the callers.
#pragma once

#include "platform/rtl/System.h"

using TLiveObjectId = Cardinal;  // 0 stands for no object

// How the table keeps a counted object (an interface) alive while variants hold its id; null for objects
// whose owner ends them and calls LiveObjectForget.
struct TLiveObjectLifetime {
    void (*AddRef)(void* object);
    void (*Release)(void* object);
};

// The id of object, registering it on first sight; 0 for a null object. With a lifetime the table takes
// one reference now and gives it back when the last holder releases the id, so hand the id to a holder
// (Variant::FromInterface) right away.
TLiveObjectId LiveObjectRegister(void* object, const TLiveObjectLifetime* lifetime = nullptr);
// The id of an object of the class library; the object makes its id stale itself when it is destroyed,
// so a script or variant still holding the id finds no object instead of freed memory.
TLiveObjectId LiveObjectRegister(TObject* object);
// The object behind an id; null for 0 and for stale ids.
void* LiveObjectFind(TLiveObjectId id);
// The same for ids registered as objects of the class library; null for any other id (an interface's).
TObject* LiveClassObjectFind(TLiveObjectId id);
// The object is ending: its id becomes stale.
void LiveObjectForget(void* object);

// Holders of an id (variants) count themselves in and out; unknown or stale ids are ignored.
void LiveObjectHold(TLiveObjectId id);
void LiveObjectRelease(TLiveObjectId id);
