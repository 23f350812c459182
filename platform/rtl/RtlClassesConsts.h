// RtlClassesConsts.h - the messages of the type information, registry, core classes and streams, as
// translatable resource strings, and the small formatter that fills them in.
#pragma once


#include "platform/rtl/ResourceString.h"

HX_RESOURCESTRING(SClassNotFound, "Class %s not found")
HX_RESOURCESTRING(SDuplicateClass, "A class named %s already exists")
HX_RESOURCESTRING(SNoConstructor, "Class %s cannot be created by name")
HX_RESOURCESTRING(SAssignError, "Cannot assign a %s to a %s")
HX_RESOURCESTRING(SUnknownProperty, "Property %s does not exist")
HX_RESOURCESTRING(SReadOnlyProperty, "Property %s is read-only")
HX_RESOURCESTRING(SInvalidPropertyType, "Invalid property type: %s")
HX_RESOURCESTRING(SInvalidPropertyElement, "Invalid property element: %s")
HX_RESOURCESTRING(SInvalidPropertyValue, "Invalid property value")
HX_RESOURCESTRING(SInvalidGUID, "'%s' is not a valid GUID value")
HX_RESOURCESTRING(SListIndexError, "List index out of bounds (%d)")
HX_RESOURCESTRING(SListCapacityError, "List capacity out of bounds (%d)")
HX_RESOURCESTRING(SListCountError, "List count out of bounds (%d)")
HX_RESOURCESTRING(SDuplicateString, "String list does not allow duplicates")
HX_RESOURCESTRING(SSortedListError, "Operation not allowed on sorted string list")
HX_RESOURCESTRING(SInvalidName, "'%s' is not a valid component name")
HX_RESOURCESTRING(SDuplicateName, "A component named %s already exists")
HX_RESOURCESTRING(SReadError, "Stream read error")
HX_RESOURCESTRING(SWriteError, "Stream write error")
HX_RESOURCESTRING(SMemoryStreamError, "Out of memory while expanding memory stream")
HX_RESOURCESTRING(SFCreateError, "Cannot create file \"%s\". %s")
HX_RESOURCESTRING(SFOpenError, "Cannot open file \"%s\". %s")
HX_RESOURCESTRING(SInvalidItemClass, "Invalid item class for this collection")

