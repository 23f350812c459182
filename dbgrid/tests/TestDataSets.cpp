// TestDataSets.cpp - the shared test data sets.
#include "dbgrid/tests/TestDataSets.h"

#include <string>

std::unique_ptr<TMemDataSet> MakeTestDataSet(std::initializer_list<TTestRow> rows) {
    auto set = std::make_unique<TMemDataSet>(nullptr);
    set->FieldDefs().Add("ID", ftInteger);
    set->FieldDefs().Add("Name", ftString, 20);
    set->FieldDefs().Add("Value", ftFloat);
    set->CreateDataSet();
    for (const TTestRow& row : rows)
        AppendTestRow(*set, row);
    set->First();
    return set;
}

void AppendTestRow(TDataSet& set, const TTestRow& row) {
    set.Append();
    set.FieldByName("ID")->SetAsInteger(row.Id);
    if (row.Name) set.FieldByName("Name")->SetAsString(row.Name);
    set.FieldByName("Value")->SetValue(row.Value);
    set.Post();
}

void MakeCodeList(TMemDataSet& codes) {
    codes.FieldDefs().Add("Code", ftInteger);
    codes.FieldDefs().Add("Text", ftString, 10);
    codes.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        codes.Append();
        codes.FieldByName("Code")->SetAsInteger(i);
        codes.FieldByName("Text")->SetAsString("code" + std::to_string(i));
        codes.Post();
    }
}
