// DBSumLst.h - running sums, averages and counts of the fields of one data set. TDBSumListProducer
// replaces eight of the data set's event handlers (and the master's AfterScroll) with its own, each
// chaining to the one it replaced: it walks the data set when it opens, when its filter changes or when
// the master scrolls, and between those it corrects every aggregate by the difference one edit, insert,
// post or delete makes. Values are 64-bit integers scaled by 10 000, each addition rounding half to even.
// An aggregate over a field the data set lacks stays 0 and never raises.
// Optionally it keeps the data set's bookmarks in record order ("virtual records"), which gives record
// numbers and a record count to data sets that have none.
//
//   inactive --Active := true, owner ready: hook, recalculate--> active (hooked)
//   inactive --Active := true, owner loading or designed--> active (unhooked) --OwnerLoaded--> active (hooked)
//   active --Active := false: restore handlers, zero the sums--> inactive          [SetActive]
#pragma once

#include <vector>

#include "platform/data/DataSet.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"

class TDBSumListProducer;

enum TGroupOperation { goSum, goAvg, goCount };
HX_ENUM_INFO(TGroupOperation, goSum, goAvg, goCount)

class TDBSum : public TCollectionItem {
    HX_CLASS(TDBSum, TCollectionItem)
public:
    explicit TDBSum(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    TGroupOperation GroupOperation() const { return FGroupOperation; }
    void SetGroupOperation(TGroupOperation value);
    // The aggregate, scaled by 10 000.
    Int64 SumValue() const { return FValue; }
    void SetSumValue(Int64 value) { FValue = value; }
    // Counts always take part; sums and averages only with a field name.
    bool TakesPart() const { return FGroupOperation == goCount || !FFieldName.empty(); }

private:
    friend class TDBSumListProducer;
    String FFieldName;
    TGroupOperation FGroupOperation = goSum;
    Int64 FOldValue = 0;         // the edited record's value before the edit, scaled
    Integer FNotNullCount = 0;   // records whose field is not null (averages)
    Int64 FAvgSum = 0;           // the sum behind an average, scaled
    Variant FOldVariant = Null;  // the edited record's value before the edit; Null for a new record
    Int64 FValue = 0;
};

class TDBSumCollection : public TCollection {
    HX_CLASS(TDBSumCollection, TCollection)
public:
    explicit TDBSumCollection(TDBSumListProducer* producer);
    TDBSum* Sum(Integer index) const { return static_cast<TDBSum*>(Items(index)); }
    TDBSum* Add() { return static_cast<TDBSum*>(TCollection::Add()); }
    // The first aggregate of the operation whose field name equals name (without case), or null.
    TDBSum* FindSum(TGroupOperation operation, const String& name) const;
    TPersistent* GetOwner() const override;

protected:
    void Update(TCollectionItem* item) override;

private:
    TDBSumListProducer* FProducer;
};

class TDBSumListProducer : public TPersistent {
    HX_CLASS(TDBSumListProducer, TPersistent)
public:
    explicit TDBSumListProducer(TComponent* owner);
    // Deactivates without zeroing the sums.
    ~TDBSumListProducer() override;
    void Assign(TPersistent* source) override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    bool ExternalRecalc() const { return FExternalRecalc; }
    void SetExternalRecalc(bool value);
    bool VirtualRecords() const { return FVirtualRecords; }
    void SetVirtualRecords(bool value);
    // Work while the owner is designed (off by default).
    bool DesignTimeWork() const { return FDesignTimeWork; }
    void SetDesignTimeWork(bool value) { FDesignTimeWork = value; }
    TDBSumCollection* SumCollection() const { return FSumCollection; }
    void SetSumCollection(TDBSumCollection* value) { FSumCollection->Assign(value); }
    TDataSet* DataSet() const { return FDataSet; }
    // A data set that is being destroyed is let go with its handlers restored.
    void AttachDataSet(TDataSet* value);
    TComponent* Owner() const { return FOwner; }
    bool EventsHooked() const { return FEventsHooked; }
    const std::vector<TBookmark>& VirtualRecordList() const { return FVirtualRecordList; }

    // The owner finished loading.
    void OwnerLoaded();
    // An aggregate changed.
    void AggregatesChanged();

    virtual Integer RecordNumber();
    // Index of bookmark in the virtual records, searched from the last hit; -1 when absent.
    virtual Integer VirtualRecordIndex(TBookmark bookmark);
    virtual void MoveToRecordNumber(Integer number);
    virtual bool DataSetIsSequenced();
    virtual Integer DataSetRecordCount();
    virtual void ZeroSums();
    virtual void RecalculateAll();

    TNotifyEvent OnAfterRecalcAll;
    TNotifyEvent OnRecalcAll;
    TNotifyEvent SumListChanged;

protected:
    virtual void AfterCancelHook(TDataSet* dataSet);
    virtual void AfterCloseHook(TDataSet* dataSet);
    virtual void AfterEditHook(TDataSet* dataSet);
    virtual void AfterInsertHook(TDataSet* dataSet);
    virtual void AfterOpenHook(TDataSet* dataSet);
    virtual void AfterPostHook(TDataSet* dataSet);
    virtual void AfterScrollHook(TDataSet* dataSet);
    virtual void BeforeDeleteHook(TDataSet* dataSet);
    virtual void MasterAfterScrollHook(TDataSet* dataSet);
    virtual void RestoreDataSetEvents();
    virtual void HookDataSetEvents();
    void SetEventsHooked(bool value) { FEventsHooked = value; }
    // Owner loading, or designed while design-time work is off.
    bool OwnerNotReady() const;

private:
    struct TSavedHandlers {
        TDataSetNotifyEvent AfterCancel, AfterClose, AfterEdit, AfterInsert, AfterOpen, AfterPost, AfterScroll,
            BeforeDelete, MasterAfterScroll;
    };
    void StartProducing(bool recalculate);
    void StopProducing(bool clear);
    bool VirtualMode() const;
    void NotifyChanged();
    void AddRecordValues(TDBSum* sum);
    void InsertTriedBookmark();
    static void Call(const TDataSetNotifyEvent& handler, TDataSet* dataSet) {
        if (handler) handler(dataSet);
    }

    bool FVirtualRecords = false;
    bool FChanging = false;
    bool FActive = true;
    TDataSet* FDataSet = nullptr;  // not owned
    bool FDesignTimeWork = false;
    bool FEventsHooked = false;
    bool FExternalRecalc = false;
    String FFilterText;
    bool FFiltered = false;
    TDataSet* FMasterDataSet = nullptr;  // not owned
    Integer FSearchIndex = -1;
    TComponent* FOwner;
    TDBSumCollection* FSumCollection;  // owned
    bool FTriedInsert = false;
    std::vector<TBookmark> FVirtualRecordList;
    TSavedHandlers FSaved;
};
