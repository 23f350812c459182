// TestDataSets.h - small in-memory data sets the library's tests share.
#pragma once

#include <initializer_list>
#include <memory>

#include "platform/data/MemDataSet.h"

// Rows of (ID, Name, Value): null values are written as Null.
struct TTestRow {
    Integer Id;
    const char* Name;  // null: a null field
    Variant Value;
};

// A data set with ID (integer), Name (string 20) and Value (float), opened and filled.
std::unique_ptr<TMemDataSet> MakeTestDataSet(std::initializer_list<TTestRow> rows);
// Appends and posts one row.
void AppendTestRow(TDataSet& set, const TTestRow& row);
// Makes the set a list of lookup codes: (Code integer, Text string 10) holding (1, "code1") to (3, "code3").
void MakeCodeList(TMemDataSet& codes);
