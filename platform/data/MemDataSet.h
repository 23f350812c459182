// MemDataSet.h - TMemDataSet, a data set whose records live only in memory: made from FieldDefs (or
// from its persistent fields) by CreateDataSet, editable, with stable record ids as bookmarks and a
// switch for sequenced record numbers. Loading records from elsewhere is left to descendants.
#pragma once

#include "platform/data/DataSet.h"

class TMemDataSet : public TDataSet {
    HX_CLASS(TMemDataSet, TDataSet)
public:
    explicit TMemDataSet(TComponent* owner) : TDataSet(owner) {}

    // Opens empty. Without FieldDefs the definitions come from the persistent data fields.
    void CreateDataSet();
    // Drops every record and stays open.
    void EmptyDataSet();
    bool IsSequenced() const override { return FSequenced; }
    void SetSequenced(bool sequenced) { FSequenced = sequenced; }

protected:
    void InternalOpen() override;
    // The records a descendant has ready for opening, in column order.
    virtual void LoadRecords() {}
    // True while CreateDataSet opens the set.
    bool Creating() const { return FCreating; }

private:
    bool FSequenced = true;
    bool FCreating = false;
};
