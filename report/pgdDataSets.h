// pgdDataSets.h - the datasets a report reads its records through: a cursor (First, Next, Prior, Eof,
// RecNo) and named fields. TpgdDataSet counts records without any data source; TpgdUserDataSet answers
// field values through an event (how the host feeds a report from its own lists); the database bases have
// no concrete class here. Every dataset of the process is in one global list under its own lock, so a
// report finds datasets on other forms by their user name. TpgdReportDataSets names those a template uses.
#pragma once

#include "platform/rtl/Collections.h"
#include "platform/rtl/SyncObjs.h"
#include "report/pgdComponent.h"

class TpgdReport;

enum TpgdRangeBegin { rbFirst, rbCurrent };
HX_ENUM_INFO(TpgdRangeBegin, rbFirst, rbCurrent)
enum TpgdRangeEnd { reLast, reCurrent, reCount };
HX_ENUM_INFO(TpgdRangeEnd, reLast, reCurrent, reCount)
enum TpgdFieldType { fftNumeric, fftString, fftBoolean };
HX_ENUM_INFO(TpgdFieldType, fftNumeric, fftString, fftBoolean)

using TpgdCheckEOFEvent = TDelegate<void(TObject* Sender, bool& Eof)>;
using TpgdGetValueEvent = TDelegate<void(const String& VarName, Variant& Value)>;

class TpgdDataSet : public TpgdDialogComponent {
    HX_CLASS(TpgdDataSet, TpgdDialogComponent)
public:
    explicit TpgdDataSet(TComponent* owner);
    ~TpgdDataSet() override;
    static void Describe(TClassInfoBuilder& builder);

    virtual WideString GetDisplayText(const String& index) { return WideString(); }
    virtual Integer GetDisplayWidth(const String& index) { return 10; }
    virtual TpgdFieldType GetFieldType(const String& index) { return fftNumeric; }
    virtual Variant GetValue(const String& index) { return Null; }
    virtual void SetUserName(const String& value);
    virtual void Initialize() {}
    virtual void Finalize() {}
    virtual void Open();
    virtual void Close();
    virtual void First();
    virtual void Next();
    virtual void Prior();
    virtual bool Eof();
    virtual Integer FieldsCount() { return 0; }
    virtual bool IsBlobField(const String& name) { return false; }
    virtual Integer RecordCount();
    virtual void AssignBlobTo(const String& name, TObject* object) {}
    virtual void GetFieldList(TStrings* list) { list->Clear(); }
    bool HasField(const String& name);

    // Keeps the user name following the name while the two were equal.
    void SetName(const String& name) override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TpgdRangeBegin RangeBegin() const { return FRangeBegin; }
    void SetRangeBegin(TpgdRangeBegin value) { FRangeBegin = value; }
    TpgdRangeEnd RangeEnd() const { return FRangeEnd; }
    void SetRangeEnd(TpgdRangeEnd value) { FRangeEnd = value; }
    Integer RangeEndCount() const { return FRangeEndCount; }
    void SetRangeEndCount(Integer value) { FRangeEndCount = value; }
    // The name the report's expressions use; the object's name until set otherwise.
    const String& UserName() const { return FUserName; }
    Integer RecNo() const { return FRecNo; }
    void SetRecNo(Integer value) { FRecNo = value; }
    TpgdReport* Report() const { return FReport; }
    void SetReport(TpgdReport* value) { FReport = value; }
    bool OpenDataSource() const { return FOpenDataSource; }
    void SetOpenDataSource(bool value) { FOpenDataSource = value; }

    TpgdCheckEOFEvent OnCheckEOF;
    TNotifyEvent OnFirst;
    TNotifyEvent OnNext;
    TNotifyEvent OnPrior;
    TNotifyEvent OnOpen;
    TNotifyEvent OnClose;

private:
    bool FEnabled = true;
    TpgdRangeBegin FRangeBegin = rbFirst;
    TpgdRangeEnd FRangeEnd = reLast;
    Integer FRangeEndCount = 0;
    String FUserName;
    Integer FRecNo = 0;
    bool FEndReached = false;
    TpgdReport* FReport = nullptr;
    bool FOpenDataSource = true;
};

class TpgdUserDataSet : public TpgdDataSet {
    HX_CLASS(TpgdUserDataSet, TpgdDataSet)
public:
    explicit TpgdUserDataSet(TComponent* owner);
    ~TpgdUserDataSet() override;
    static void Describe(TClassInfoBuilder& builder);

    TStrings* Fields() const { return FFields; }
    void SetFields(TStrings* value) { FFields->Assign(value); }
    void GetFieldList(TStrings* list) override { list->Assign(FFields); }
    Integer FieldsCount() override { return FFields->Count(); }
    Variant GetValue(const String& index) override;
    WideString GetDisplayText(const String& index) override;

    TpgdGetValueEvent OnGetValue;

private:
    TStringList* FFields;
};

// The base of datasets over a database table; no concrete class exists in this system.
class TpgdCustomDBDataSet : public TpgdDataSet {
    HX_CLASS(TpgdCustomDBDataSet, TpgdDataSet)
public:
    explicit TpgdCustomDBDataSet(TComponent* owner);
    ~TpgdCustomDBDataSet() override;
    static void Describe(TClassInfoBuilder& builder);

    Integer FieldsCount() override;
    bool CloseDataSource() const { return FCloseDataSource; }
    void SetCloseDataSource(bool value) { FCloseDataSource = value; }
    TStrings* FieldAliases() const { return FFieldAliases; }
    void SetFieldAliases(TStrings* value) { FFieldAliases->Assign(value); }

private:
    TStringList* FFields;  // sorted, no duplicates
    TStringList* FFieldAliases;
    bool FCloseDataSource = false;
};

// The base of database connections; no concrete class exists in this system.
class TpgdCustomDatabase : public TpgdDialogComponent {
    HX_CLASS(TpgdCustomDatabase, TpgdDialogComponent)
public:
    explicit TpgdCustomDatabase(TComponent* owner) : TpgdDialogComponent(owner) {}
    static void Describe(TClassInfoBuilder& builder) {}
    virtual bool Connected() { return false; }
    virtual void SetConnected(bool) {}
    virtual String DatabaseName() { return String(); }
};

class TpgdDataSetItem : public TCollectionItem {
    HX_CLASS(TpgdDataSetItem, TCollectionItem)
public:
    explicit TpgdDataSetItem(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TpgdDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TpgdDataSet* value);
    String DataSetName() const;
    void SetDataSetName(const String& value);

private:
    TpgdDataSet* FDataSet = nullptr;
    String FDataSetName;
};

class TpgdReportDataSets : public TCollection {
    HX_CLASS(TpgdReportDataSets, TCollection)
public:
    explicit TpgdReportDataSets(TpgdReport* report);
    TpgdDataSetItem* Add() { return static_cast<TpgdDataSetItem*>(TCollection::Add()); }
    TpgdDataSetItem* Items(Integer index) const { return static_cast<TpgdDataSetItem*>(TCollection::Items(index)); }
    TpgdDataSetItem* Find(const TpgdDataSet* dataSet) const;
    TpgdDataSetItem* Find(const String& name) const;
    // Every dataset learns its report and is initialised; EndReport finalises them.
    void BeginReport();
    void EndReport();
    TpgdReport* Report() const { return FReport; }

private:
    TpgdReport* FReport;
};

// Every dataset of the process, guarded by its own lock.
class TpgdGlobalDataSetList : public TList {
    HX_CLASS(TpgdGlobalDataSetList, TList)
public:
    TpgdGlobalDataSetList() = default;
    void LockGlobalDataSets() { FLock.Enter(); }
    void UnlockGlobalDataSets() { FLock.Leave(); }

private:
    TCriticalSection FLock;
};

TpgdGlobalDataSetList* GlobalDataSets();

// The first dataset of the global list with that user name (without case): for a report as owner,
// datasets owned by another report are passed over. An empty name gives null; no match (or no owner)
// keeps current.
TpgdDataSet* DataSetByUserName(TpgdDataSet* current, const String& name, TpgdComponent* owner);
