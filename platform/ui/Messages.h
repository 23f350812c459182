// Messages.h - the message record every window procedure of the class library hands to its objects, and
// the method type that receives it. The message numbers of the controls live with the controls.
#pragma once

#include <cstdint>

#include "platform/rtl/Delegate.h"
#include "platform/rtl/System.h"

// WParam, LParam and Result are pointer-sized, as the system's are.
struct TMessage {
    Cardinal Msg;
    uintptr_t WParam;
    intptr_t LParam;
    intptr_t Result;
};

using TWndMethod = TDelegate<void(TMessage&)>;

