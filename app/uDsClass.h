// uDsClass.h - the base of the table objects: a client data set that every query result of the table is
// loaded into, and the key generator over the IDProvide table. Statements run through the data module DM.
#pragma once

#include <memory>

#include "platform/data/ClientDataSet.h"
#include "platform/rtl/System.h"

struct TLandingTestInfoRecord;

class TdsClass : public TObject {
    HX_CLASS(TdsClass, TObject)
public:
    // owner is kept and never used (the main window passes its window handle).
    explicit TdsClass(NativeInt owner);
    ~TdsClass() override;

    NativeInt Owner;
    std::unique_ptr<TClientDataSet> DataSet;
    String KeyField;
    String CurrentID;  // the key of the row last inserted, "-1" after a delete
    String TableName;

    // Operations that change data answer TRUE ON FAILURE and then set errorText. The base does nothing.
    virtual bool Delete(const String& key, String& errorText);
    virtual bool Insert(const TLandingTestInfoRecord& record, String& errorText);
    // Moves DataSet to its first row.
    virtual void Refresh();

    // The next key for (TableName, KeyField): 1 when IDProvide has no row for them yet, else the last
    // key plus one, which is written back. Raises Exception "获取编号过程中出现错误.\r\n" + the cause.
    Integer GetNewID();
};
