// DbConsts.h - the messages of the data-set classes as translatable resource strings, and the raise
// helper that puts the failing component's name in front ("dsData: Field 'x' not found").
#pragma once

#include <initializer_list>

#include "platform/rtl/ResourceString.h"

class TComponent;

HX_RESOURCESTRING(SFieldNotFound, "Field '%s' not found")
HX_RESOURCESTRING(SFieldRequired, "Field '%s' must have a value")
HX_RESOURCESTRING(SFieldReadOnly, "Field '%s' cannot be modified")
HX_RESOURCESTRING(SFieldAccessError, "Cannot access field '%s' as type %s")
HX_RESOURCESTRING(SFieldRangeError, "%s is not a valid value for field '%s'. The allowed range is %s to %s")
HX_RESOURCESTRING(SInvalidBoolValue, "'%s' is not a valid boolean value for field '%s'")
HX_RESOURCESTRING(SDuplicateFieldName, "Duplicate field name '%s'")
HX_RESOURCESTRING(SNotEditing, "Dataset not in edit or insert mode")
HX_RESOURCESTRING(SDataSetClosed, "Cannot perform this operation on a closed dataset")
HX_RESOURCESTRING(SDataSetOpen, "Cannot perform this operation on an open dataset")
HX_RESOURCESTRING(SDataSetEmpty, "Cannot perform this operation on an empty dataset")
HX_RESOURCESTRING(SDataSetReadOnly, "Cannot modify a read-only dataset")
HX_RESOURCESTRING(SRecordNotFound, "Record not found")
HX_RESOURCESTRING(SFieldCountMismatch, "The number of values does not match the number of fields")
HX_RESOURCESTRING(SCircularDataLink, "Circular datalinks are not allowed")
HX_RESOURCESTRING(SNoFieldDefs, "No fields defined.  Cannot create dataset")
HX_RESOURCESTRING(SMissingDataSet, "Missing DataSet property")
HX_RESOURCESTRING(SMissingDataPacket, "Missing data provider or data packet")
HX_RESOURCESTRING(SInvalidDataPacket, "Invalid data packet")
HX_RESOURCESTRING(SMissingConnection, "Missing Connection or ConnectionString")
HX_RESOURCESTRING(SNoResultSet, "CommandText does not return a result set")

// Raises EDatabaseError with the text, %s filled in order, prefixed by the component's name when it has one.
[[noreturn]] void DatabaseError(const TResourceString& message,
                                std::initializer_list<String> args = {},
                                const TComponent* component = nullptr);
