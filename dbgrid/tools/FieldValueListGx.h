// FieldValueListGx.h - the data-set side of the library's drop-downs: TDataLinkGx (a data link that
// reports every data event), TDatasetFieldValueListGx (the distinct texts of one field over a data set,
// read again on demand after the data set changed) and the routines that resolve ";"-separated field
// names. Portable.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/rtl/StringList.h"

using TDataLinkEventGx = TDelegate<void(TDataEvent Event, NativeInt Info)>;

class TDataLinkGx : public TDataLink {
    HX_CLASS(TDataLinkGx, TDataLink)
public:
    TDataLinkEventGx OnDataEvent;

protected:
    void ActiveChanged() override { Report(deUpdateState, 0); }
    void DataSetChanged() override { Report(deDataSetChange, 0); }
    void LayoutChanged() override { Report(deLayoutChange, 0); }
    void RecordChanged(TField* field) override { Report(deRecordChange, reinterpret_cast<NativeInt>(field)); }
    void DataSetScrolled(Integer distance) override { Report(deDataSetScroll, distance); }

private:
    void Report(TDataEvent event, NativeInt info) {
        if (OnDataEvent) OnDataEvent(event, info);
    }
};

// The sorted, distinct texts of a field; shared by whoever holds it (std::shared_ptr).
class TDatasetFieldValueListGx : public TObject {
    HX_CLASS(TDatasetFieldValueListGx, TObject)
public:
    TDatasetFieldValueListGx();
    ~TDatasetFieldValueListGx() override;

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    TDataSet* DataSet() const { return FDataSource->DataSet(); }
    void SetDataSet(TDataSet* value);
    // Read again first when the data set changed since the last read.
    TStrings* Values();

private:
    void DataEvent(TDataEvent event, NativeInt info);
    void Refresh();

    String FFieldName;
    std::unique_ptr<TDataSource> FDataSource;
    std::unique_ptr<TDataLinkGx> FDataLink;
    std::unique_ptr<TStringList> FValues;
    bool FObsolete = true;
};

class TComponent;
using TFieldsArrGx = std::vector<TField*>;

// The fields named in names (";"-separated); a missing one raises "Field '%s' not found" for component.
// Found fields are added to list when one is given.
void FieldsFromNames(std::vector<TField*>* list, TDataSet* dataSet, const TComponent* component, const String& names);
TFieldsArrGx FieldArrayFromNames(TDataSet* dataSet, const TComponent* component, const String& names);
// Null clears every named field; any other value goes through the data set's FieldValues.
void SetFieldValuesByNames(TDataSet* dataSet, const String& names, const Variant& value);
