// DbGridConsts.h - the data-aware grid library's messages as translatable resource strings, in one
// place so a catalogue can translate them all.
#pragma once

#include "platform/rtl/ResourceString.h"

// Filter-row expressions.
HX_RESOURCESTRING(SQuoteIsAbsentGx, "Quote is absent: ")
HX_RESOURCESTRING(SLeftBracketExpectedGx, "'(' expected: ")
HX_RESOURCESTRING(SRightBracketExpectedGx, "')' expected: ")
HX_RESOURCESTRING(SErrorInExpressionGx, "Error in expression: ")
HX_RESOURCESTRING(SUnexpectedBeforeNullGx, "Unexpected expression before Null: ")
HX_RESOURCESTRING(SUnexpectedAfterOperatorGx, "Unexpected expression after operator: ")
HX_RESOURCESTRING(SUnexpectedAndOrGx, "Unexpected AND or OR: ")
HX_RESOURCESTRING(SIncorrectExpressionGx, "Incorrect expression: ")
// Keywords of filter expressions as the filter row shows them ("" for LIKE: no translated form).
HX_RESOURCESTRING(SNotKeywordGx, "Not")
HX_RESOURCESTRING(SAndKeywordGx, "AND")
HX_RESOURCESTRING(SOrKeywordGx, "OR")
HX_RESOURCESTRING(SLikeKeywordGx, "")
HX_RESOURCESTRING(SInKeywordGx, "In")
HX_RESOURCESTRING(SNullKeywordGx, "Null")

// Data import.
HX_RESOURCESTRING(SInvalidTextFormatGx, "Invalid text format")
HX_RESOURCESTRING(SInvalidGridDataFormatGx, "Invalid NRVDBIF format")
HX_RESOURCESTRING(SErrorDuringInsertGx, "Error during insert value:")
HX_RESOURCESTRING(SIgnoreErrorGx, "Ignore error?")
HX_RESOURCESTRING(SDeleteRecordQuestionGx, "Delete record?")
HX_RESOURCESTRING(SDeleteMultipleRecordsQuestionGx, "Delete all selected records?")
HX_RESOURCESTRING(SClearSelectedCellsGx, "Clear selected cells?")
HX_RESOURCESTRING(SDeleteAllRecordsQuestionGx, "Delete all records?")

// Find dialog.
HX_RESOURCESTRING(STextNotFoundGx, "String \"%s\" not found.")
HX_RESOURCESTRING(SAllColumnsGx, "<All>")

// Grid and its parts.
HX_RESOURCESTRING(SNodeNotInTreeGx, "Node not in Tree")
HX_RESOURCESTRING(SToNotInLevelGx, "ATo not in level")
HX_RESOURCESTRING(STooManyColumnsGx, "Grid requested to display more than %d columns")
HX_RESOURCESTRING(SDataSetClosedGx, "Cannot perform this operation on a closed dataset")
HX_RESOURCESTRING(SCellSelectedErrorGx, "Error in function TDBGridGxSelectionRect.CellSelected")
HX_RESOURCESTRING(SRectAccessorErrorGx, "Error in TDBGridGxSelectionRect.%s")
HX_RESOURCESTRING(SCellTypeErrorGx, "Algorithm error in TCustomDBGridGx.GetCellType")
HX_RESOURCESTRING(SScrollBarAttachedGx, "Possible %s already attached to the other control.")
HX_RESOURCESTRING(SCursorResourceErrorGx, "Cannot load cursor resource")
HX_RESOURCESTRING(SHolderInterfaceGx, "InplaceEditHolder have to support IInplaceEditHolderGx interface")
HX_RESOURCESTRING(SLookupFieldDefinedGx, "Property already defined by lookup field")
HX_RESOURCESTRING(SNotAllowedInCtrlGridGx, "Operation not allowed in a DBCtrlGrid")

// Filter-row list items.
HX_RESOURCESTRING(SFilterEmptyGx, "(Empty)")
HX_RESOURCESTRING(SFilterNotEmptyGx, "(Not empty)")
HX_RESOURCESTRING(SFilterAllGx, "(All)")
HX_RESOURCESTRING(SFilterClearGx, "(Clear filter)")
HX_RESOURCESTRING(SFilterSortAscendingGx, "(Order by ascending)")
HX_RESOURCESTRING(SFilterSortDescendingGx, "(Order by descending)")

#include "platform/rtl/Exceptions.h"

// The library's general failure.
HX_DECLARE_EXCEPTION(EDbGridErrorGx, Exception)
