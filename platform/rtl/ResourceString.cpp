// ResourceString.cpp - the resource-string lookup and its hook.
#include "platform/rtl/ResourceString.h"

namespace {
TLoadResStringHook gLoadResStringHook = nullptr;  // installed by the translation runtime
}

String LoadResString(const TResourceString& resource) {
    return gLoadResStringHook ? gLoadResStringHook(resource.Domain, resource.Text) : String(resource.Text);
}

void SetLoadResStringHook(TLoadResStringHook hook) { gLoadResStringHook = hook; }
