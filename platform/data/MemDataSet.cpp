// MemDataSet.cpp - creating the in-memory set and emptying it.
#include "platform/data/MemDataSet.h"

#include "platform/data/DbConsts.h"

HX_COMPONENT_IMPL(TMemDataSet)

void TMemDataSet::CreateDataSet() {
    CheckInactive();
    if (FieldDefs().Count() == 0)
        for (Integer i = 0; i < Fields().Count(); ++i) {
            const TField* field = Fields()[i];
            if (field->FieldKind() == fkData)
                FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
        }
    FCreating = true;
    try {
        Open();
    } catch (...) {
        FCreating = false;
        throw;
    }
    FCreating = false;
}

void TMemDataSet::InternalOpen() {
    if (FieldDefs().Count() == 0) DatabaseError(SNoFieldDefs, {}, this);
    LoadRecords();
}

void TMemDataSet::EmptyDataSet() {
    CheckBrowseMode();
    InternalClose();
    RefreshView();
    First();
}
