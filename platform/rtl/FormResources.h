// FormResources.h - reading a form or data module from the resource compiled for its class. Finding
// the resource is a hook the Windows layer fills (an RCDATA resource named after the class); an
// inherited class reads its ancestors' resources first, and Loaded runs once after all of them.
#pragma once

#include <string>

#include "platform/rtl/Component.h"

// Answers the bytes of the form resource named after a class, or false when there is none.
using TFormResourceLookup = bool (*)(const String& className, std::string& bytes);
// Installs the lookup (null removes it); set during start-up, before other threads run.
void SetFormResourceLookup(TFormResourceLookup lookup);

// Reads into instance the resources of its class and of its ancestors below rootAncestor, base
// classes first; false when none of them has one. Read errors raise EReadError.
bool InitInheritedComponent(TComponent* instance, TClass rootAncestor);
