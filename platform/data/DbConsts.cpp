// DbConsts.cpp - the raise helper of the data-set messages.
#include "platform/data/DbConsts.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"

void DatabaseError(const TResourceString& message, std::initializer_list<String> args, const TComponent* component) {
    const std::vector<TVarRec> values(args.begin(), args.end());
    String text = Format(LoadResString(message), values);
    if (component && !component->Name().empty()) text = component->Name() + ": " + text;
    throw EDatabaseError(text);
}
