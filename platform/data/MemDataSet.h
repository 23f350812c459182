// MemDataSet.h - TMemDataSet, a data set whose records live only in memory: made from FieldDefs (or
// from its persistent fields) by CreateDataSet, editable, with stable record ids as bookmarks and a
// switch for sequenced record numbers, and master/detail: with a MasterSource and MasterFields the set
// shows the records whose fields of the same names hold the master's current values. Loading records
// from elsewhere is left to descendants.
#pragma once

#include <memory>

#include "platform/data/DataSet.h"

class TMasterDataLink;

class TMemDataSet : public TDataSet {
    HX_CLASS(TMemDataSet, TDataSet)
public:
    explicit TMemDataSet(TComponent* owner);
    ~TMemDataSet() override;
    static void Describe(TClassInfoBuilder& builder);

    // Opens empty. Without FieldDefs the definitions come from the persistent data fields.
    void CreateDataSet();
    // Drops every record and stays open.
    void EmptyDataSet();
    bool IsSequenced() const override { return FSequenced; }
    void SetSequenced(bool sequenced) { FSequenced = sequenced; }

    // Raises EDatabaseError "Circular datalinks are not allowed" for a source linked to this set.
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* source);
    // ";"-separated names of the master's key fields; the detail fields carry the same names.
    const String& MasterFields() const { return FMasterFields; }
    void SetMasterFields(const String& names);
    TDataSource* GetDataSource() const override { return MasterSource(); }

protected:
    void InternalOpen() override;
    std::function<bool(const TRecordValues&)> RangeTest() const override;
    void InitNewRecord(TRecordValues& values) override;
    // The records a descendant has ready for opening, in column order.
    virtual void LoadRecords() {}
    // True while CreateDataSet opens the set.
    bool Creating() const { return FCreating; }

private:
    friend class TMasterDataLink;
    void MasterChanged();
    // The master's key values with the columns they go to; empty without an active master.
    std::vector<std::pair<size_t, TDbValue>> MasterKeys() const;

    bool FSequenced = true;
    std::unique_ptr<TMasterDataLink> FMasterLink;
    String FMasterFields;
    bool FCreating = false;
};
