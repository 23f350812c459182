// ControlListChange.h - CM_CONTROLLISTCHANGE, which a windowed control sends itself when a child arrives
// (WParam true, after it joined) or leaves (false, before it goes), the child in LParam: a parent that lays
// out its children itself (the tool bar) follows them through it.
#pragma once

#include "platform/ui/ControlMessages.h"

constexpr Cardinal CM_CONTROLLISTCHANGE = 0xB02C;
