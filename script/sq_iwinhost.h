// sq_iwinhost.h - the script engine's Windows start-up: installs the hooks through which the portable
// core reaches the user interface (the message box, automation objects and late-bound member calls) and
// registers the Windows binding modules (dialogs, graphics, forms) in the binding-module order.
#pragma once

#include "platform/rtl/Variant.h"
#include "platform/ui/UnitList.h"
#include "script/sq_idisp.h"

// Appends the script engine's Windows units to a start-up list, after the class library's own.
void AddScriptUnits(TUnitList& units);

// Calls a member of the automation object in object through its dispatch interface; failures raise
// "OLE error XXXXXXXX: member: system text" with the object's source and description when it gave them.
void InvokeAutomationMember(const Variant& object,
                            const String& member,
                            TsqOleCallKind kind,
                            std::vector<Variant>& args,
                            Variant* result);
