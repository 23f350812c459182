// kvMessageUtils.h - calling the inherited handling of a message from a handler of the library's controls.
#pragma once

#include "platform/ui/ControlMessages.h"

// Runs the handler the ancestor's message map has for the message, or else the default handling.
inline void InheritedMessage(const TMessageMap& ancestorMap, TObject* self, TMessage& message) {
    if (TMessageHandler handler = ancestorMap.Find(message.Msg))
        handler(self, message);
    else
        self->DefaultHandler(&message);
}
