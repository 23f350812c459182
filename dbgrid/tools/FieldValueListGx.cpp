// FieldValueListGx.cpp - the distinct values of a field and the field-name routines.
#include "dbgrid/tools/FieldValueListGx.h"

#include "dbgrid/tools/RecordWalkGx.h"
#include "platform/data/DbConsts.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(TDataLinkGx)
HX_CLASS_IMPL(TDatasetFieldValueListGx)

TDatasetFieldValueListGx::TDatasetFieldValueListGx()
    : FDataSource(std::make_unique<TDataSource>(nullptr)),
      FDataLink(std::make_unique<TDataLinkGx>()),
      FValues(std::make_unique<TStringList>()) {
    FValues->SetSorted(true);
    FValues->SetDuplicates(dupIgnore);
    FDataLink->SetDataSource(FDataSource.get());
    FDataLink->OnDataEvent = TDataLinkEventGx::Of<&TDatasetFieldValueListGx::DataEvent>(this);
}

TDatasetFieldValueListGx::~TDatasetFieldValueListGx() { FDataLink->OnDataEvent = {}; }

void TDatasetFieldValueListGx::SetFieldName(const String& value) {
    FFieldName = value;
    FObsolete = true;
}

void TDatasetFieldValueListGx::SetDataSet(TDataSet* value) {
    FDataSource->SetDataSet(value);
    FObsolete = true;
}

void TDatasetFieldValueListGx::DataEvent(TDataEvent event, NativeInt) {
    if (event == deDataSetChange || event == dePropertyChange || event == deFieldListChange || event == deUpdateState)
        FObsolete = true;
}

TStrings* TDatasetFieldValueListGx::Values() {
    if (FObsolete) Refresh();
    return FValues.get();
}

void TDatasetFieldValueListGx::Refresh() {
    FValues->Clear();
    TDataSet* dataSet = DataSet();
    TField* field = dataSet && dataSet->Active() ? dataSet->FindField(FFieldName) : nullptr;
    if (field) ForEachRecordGx(dataSet, [&] { FValues->Add(field->Text()); });
    FObsolete = false;
}

void FieldsFromNames(std::vector<TField*>* list, TDataSet* dataSet, const TComponent* component, const String& names) {
    size_t start = 0;
    while (start <= names.size()) {
        const size_t end = std::min(names.find(';', start), names.size());
        const String name = Trim(names.substr(start, end - start));
        start = end + 1;
        if (name.empty()) continue;
        TField* field = dataSet ? dataSet->FindField(name) : nullptr;
        if (!field) DatabaseError(SFieldNotFound, {name}, component);
        if (list) list->push_back(field);
    }
}

TFieldsArrGx FieldArrayFromNames(TDataSet* dataSet, const TComponent* component, const String& names) {
    TFieldsArrGx fields;
    FieldsFromNames(&fields, dataSet, component, names);
    return fields;
}

void SetFieldValuesByNames(TDataSet* dataSet, const String& names, const Variant& value) {
    if (!VarIsNull(value)) return dataSet->SetFieldValues(names, value);
    for (TField* field : FieldArrayFromNames(dataSet, dataSet, names))
        field->Clear();
}
