// LxInherited.h - the "inherited" call of a message handler: the handling the classes below Base give a
// message (the nearest handler in Base's map, else the default handler).
#pragma once

#include "platform/ui/Controls.h"

template <class Base>
void InheritedMessage(TControl* self, TMessage& message) {
    if (TMessageHandler handler = Base::StaticMessageMap().Find(message.Msg))
        handler(self, message);
    else
        self->DefaultHandler(&message);
}
