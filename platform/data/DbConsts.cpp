// DbConsts.cpp - the raise helper of the data-set messages.
#include "platform/data/DbConsts.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlClassesConsts.h"

void DatabaseError(const TResourceString& message, std::initializer_list<String> args, const TComponent* component) {
    String text = LoadResFmt(message, args);
    if (component && !component->Name().empty()) text = component->Name() + ": " + text;
    throw EDatabaseError(text);
}
