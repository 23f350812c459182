// EditorEventsGx.h - event types the library's list editors share with the grid's columns.
#pragma once

#include "platform/rtl/Delegate.h"

// A text that is no item of the list is being posted; RecheckInList starts false.
using TNotInListEventGx = TDelegate<void(TObject* Sender, const String& NewText, bool& RecheckInList)>;
// A drop-down list closed, its value taken or not.
using TCloseUpEventGx = TDelegate<void(TObject* Sender, bool Accept)>;
// A drop-down list is closing; the handler may change whether its value is taken.
using TCloseUpHookGx = TDelegate<void(TObject* Sender, bool& Accept)>;
