// DataSet.h - TDataSet: the state machine, events, cursor, editing, bookmarks, filtering, Locate and
// Lookup over records kept in memory; descendants fill the records when the set opens (InternalOpen).
// Data sources and links (DataSource.h) hear every data event. The states and their moves:
//
//              Open                     Edit                      Post / Cancel
//   dsInactive -----> dsBrowse <---------------------> dsEdit
//        ^              |  ^     Insert / Append
//        |   Close      |  +---------------------------> dsInsert
//        +--------------+         Post / Cancel / Delete
//
//   Close from any state goes to dsInactive (pending edits are dropped). Moving, filtering, Locate and
//   Delete first leave dsEdit / dsInsert through CheckBrowseMode (post when modified, else cancel).
//   dsFilter and dsCalcFields are passing states while OnFilterRecord or OnCalcFields runs; they send
//   no state event.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/data/RecordBytes.h"

class TDataSource;
class TStrings;

enum TDataSetState {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening
};
HX_ENUM_INFO(TDataSetState,
             dsInactive,
             dsBrowse,
             dsEdit,
             dsInsert,
             dsSetKey,
             dsCalcFields,
             dsFilter,
             dsNewValue,
             dsOldValue,
             dsCurValue,
             dsBlockRead,
             dsInternalCalc,
             dsOpening)

// Info: deFieldChange and deFocusControl carry the field, deDataSetScroll the distance moved.
enum TDataEvent {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    dePropertyChange,
    deFieldListChange,
    deFocusControl,
    deParentScroll,
    deConnectChange,
    deReconcileError,
    deDisabledStateChange
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
HX_ENUM_INFO(TFilterOption, foCaseInsensitive, foNoPartialCompare)
using TLocateOptions = Cardinal;  // bit (1 << option)
using TFilterOptions = Cardinal;

// A bookmark is the record's id: stable while the set is open, never reused, 0 for none.
using TBookmark = Int64;
using TRecordValues = std::vector<TDbValue>;

using TDataSetNotifyEvent = TDelegate<void(TDataSet* DataSet)>;
using TFilterRecordEvent = TDelegate<void(TDataSet* DataSet, bool& Accept)>;

class TDataSet : public TComponent {
    HX_CLASS(TDataSet, TComponent)
public:
    explicit TDataSet(TComponent* owner);
    ~TDataSet() override;
    static void Describe(TClassInfoBuilder& builder);

    // ---- opening
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return FState; }
    void CheckActive() const;
    void CheckInactive() const;
    void Loaded() override;

    // ---- fields
    TFieldDefs& FieldDefs() { return FFieldDefs; }
    const TFieldDefs& FieldDefs() const { return FFieldDefs; }
    const TFields& Fields() const { return FFields; }
    Integer FieldCount() const { return FFields.Count(); }
    TField* FieldByName(const String& name) const { return FFields.FieldByName(name); }
    TField* FindField(const String& name) const { return FFields.FindField(name); }
    // The fields of a ";"-separated name list; raises for an unknown name.
    std::vector<TField*> GetFieldList(const String& names) const;
    void GetFieldNames(TStrings* list) const;
    // True when the fields were made from FieldDefs on opening (no persistent fields).
    bool DefaultFields() const { return FDefaultFields; }

    // ---- navigation
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Answers the distance moved; an end sets Bof or Eof.
    Integer MoveBy(Integer distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const;
    // From 1 while sequenced; -1 otherwise. Like the bookmark, it is the record the fields read (a link's
    // active record). Setting moves there.
    Integer RecNo() const;
    void SetRecNo(Integer recNo);
    // Records passing the filter; 0 when closed.
    Integer RecordCount() const { return Active() ? Integer(FView.size()) : 0; }
    virtual bool IsSequenced() const { return true; }

    // ---- bookmarks
    // The current record's, or the one the fields read while a link sets its active record; 0 when there
    // is none or while a new record is being inserted.
    TBookmark Bookmark() const;
    void SetBookmark(TBookmark bookmark) { GotoBookmark(bookmark); }
    TBookmark GetBookmark() const { return Bookmark(); }
    // Raises EDatabaseError "Record not found" for a bookmark of no visible record.
    void GotoBookmark(TBookmark bookmark);
    void FreeBookmark(TBookmark) {}
    bool BookmarkValid(TBookmark bookmark) const { return ViewIndexOf(bookmark) >= 0; }
    // -1, 0 or 1 by record order; a null bookmark sorts first.
    Integer CompareBookmarks(TBookmark a, TBookmark b) const;

    // ---- editing
    void Edit();
    void Insert() { BeginInsert(false); }
    void Append() { BeginInsert(true); }
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    void UpdateRecord();
    void ClearFields();
    bool Modified() const { return FModified; }
    virtual bool CanModify() const { return true; }

    // ---- controls and links
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    // Tells every data source (and so every link); suppressed while controls are disabled, except deUpdateRecord.
    void DataEvent(TDataEvent event, NativeInt info);
    // Whether following the source's data set and its master sources leads back to this set.
    bool IsLinkedTo(const TDataSource* dataSource) const;
    // The master source of a detail set; null for others.
    virtual TDataSource* GetDataSource() const { return nullptr; }
    // The largest buffer count any link asks for (at least 1).
    Integer BufferCount() const;

    // ---- filtering and searching
    const String& Filter() const { return FFilter; }
    // Kept for whoever compares it; records are filtered by OnFilterRecord.
    void SetFilter(const String& filter);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions options) { FFilterOptions = options; }
    const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
    void SetOnFilterRecord(const TFilterRecordEvent& handler);
    // Moves to the first record whose key fields match; answers whether one was found. Several key
    // fields take a variant array of as many values.
    bool Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options = 0);
    // The result field's value in the first matching record (an array for several fields), without
    // moving; Null when none matches.
    Variant Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields);
    // The named fields' values (";"-separated; an array for several); writing needs edit or insert.
    Variant FieldValues(const String& fieldNames) const;
    void SetFieldValues(const String& fieldNames, const Variant& values);

    // ---- for fields and links
    // The value the field reads, held by the set until it reads another record or a record changes.
    const TDbValue& GetFieldData(const TField* field) const;
    void SetFieldData(TField* field, const TDbValue& value);
    // Position of the current record in the visible order; -1 when there is none.
    Integer CurrentIndex() const { return FCurrent; }
    // For providers: each visible record packed as PackRecord (RecordBytes.h) makes it, handed to each in
    // order, when the fields are the columns in order; false, and nothing handed, when they are not. The
    // views hold while the set stays open and unchanged.
    bool VisibleRecordBytes(const std::function<void(std::string_view record)>& each) const;
    // For a provider that closes the set right after: the blocks of the set's arena, taken from it, when
    // they hold exactly the visible records in order and the fields are the columns in order; false, and
    // nothing taken, otherwise. The set's records lie in the blocks, so it must be closed before they end.
    bool TakeRecordBlocks(std::vector<String>& blocks);
    // Makes fields read the visible record at index (a link painting its window); -1 restores the current.
    void SetReadIndex(Integer index);
    Integer ReadIndex() const { return FRead; }

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;

protected:
    // A record's values packed into one byte run (RecordBytes.h): in the set's arena, in a block the set
    // keeps, or, for a record posted, in the set's own bytes of that record.
    struct TStoredRecord {
        TBookmark Id;
        std::string_view Bytes;
    };

    // Fill FieldDefs (unless given) and the records; called with the fields not yet made.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() { ClearRecords(); }
    // The test whether a record belongs to the set's current range (a detail set's master key), made
    // once per refresh and applied before the filter; empty when every record does.
    virtual std::function<bool(const TRecordValues&)> RangeTest() const { return {}; }
    // Fills a new record's values before OnNewRecord runs.
    virtual void InitNewRecord(TRecordValues& values) {}
    // Adds a record in column order (FieldDefs order); values are converted to the columns' types.
    void AddRecord(const TRecordValues& values);
    // Adds a record packed as PackRecord makes it, one value per field definition, whose bytes lie in the
    // set's arena or in a block given to KeepBlock. Values of another kind than their columns' are
    // converted as AddRecord converts them once the set has opened.
    void AddPackedRecord(std::string_view bytes) { FRecords.push_back({FNextId++, bytes}); }
    // Where records are packed (TByteArena::Pack) for AddPackedRecord.
    TByteArena& Arena() { return FArena; }
    // Keeps block alive until the set closes: records added from it point into it.
    void KeepBlock(std::shared_ptr<const void> block) { FBlocks.push_back(std::move(block)); }
    // Room for as many records more, when their number is known before they are added.
    void ReserveRecords(size_t count) { FRecords.reserve(FRecords.size() + count); }
    // Re-reads which records pass the filter and keeps the current one where it can.
    void RefreshView();

private:
    friend class TField;
    friend class TDataSource;
    void AddField(TField* field);
    void RemoveField(TField* field);
    void MoveField(TField* field, Integer index);
    void CreateFields();
    void BindFields();
    void DestroyDefaultFields();
    void SetState(TDataSetState state);
    void BeginInsert(bool append);
    void MoveTo(Integer index, TDataEvent event);
    void ViewAdd(Integer store);
    void CheckCanModify() const;
    void CheckRequiredFields() const;
    // Converts the records whose values are of another kind than their columns'.
    void FitRecordsToFields();
    void ClearRecords();
    // The values packed, converted to the columns' types where they are of another kind.
    std::string_view PackFitted(const TRecordValues& values);
    // Gives a posted record bytes of its own.
    void StoreOwnBytes(TStoredRecord& record, String bytes);
    // Whether the fields are the data columns in order, so records are rows of the fields.
    bool FieldsAreColumns() const;
    bool AcceptRecord(const TRecordValues& values);
    bool Matches(const TRecordValues& values,
                 const std::vector<TField*>& fields,
                 const TRecordValues& keys,
                 TLocateOptions options);
    TRecordValues LookupValues(const String& keyFields, const TRecordValues& keyValues, const String& resultFields);
    Integer FindMatch(const String& keyFields,
                      const TRecordValues& keyValues,
                      TLocateOptions options,
                      std::vector<TField*>& fields);
    Integer ViewIndexOf(TBookmark bookmark) const;
    Integer StoreIndexOf(TBookmark bookmark) const;
    const TRecordValues* ActiveValues() const;
    // The values of the stored record, unpacked into the read buffer, which holds one record at a time.
    const TRecordValues& StoredValues(Integer store) const;
    const TRecordValues& CalcValues() const;
    void Notify(TDataSetNotifyEvent event) {
        if (event) event(this);
    }

    TDataSetState FState = dsInactive;
    TFieldDefs FFieldDefs;
    TFields FFields;
    bool FDefaultFields = false;
    Integer FCalcFieldCount = 0;
    std::vector<TDataSource*> FDataSources;

    std::vector<TStoredRecord> FRecords;
    TByteArena FArena;
    std::vector<std::shared_ptr<const void>> FBlocks;
    // The bytes of records posted, by id: a node keeps its place, so the record's view stays valid.
    std::unordered_map<TBookmark, String> FOwnBytes;
    TBookmark FNextId = 1;
    std::vector<Integer> FView;  // store indexes of the records that pass the filter, in store order
    Integer FCurrent = -1;
    Integer FRead = -1;  // the visible record fields read; -1: the current one
    bool FBof = true;
    bool FEof = true;

    TRecordValues FEditBuffer;
    mutable TRecordValues FReadBuffer;
    mutable TBookmark FReadId = 0;  // the record in the read buffer, as of FReadGeneration
    mutable Int64 FReadGeneration = -1;
    bool FAppending = false;
    bool FModified = false;
    // OnFilterRecord, OnCalcFields and searching make fields read this record.
    const TRecordValues* FTempRecord = nullptr;
    mutable TRecordValues FCalcBuffer;
    mutable const TRecordValues* FCalcFor = nullptr;
    mutable Int64 FCalcGeneration = -1;
    Int64 FGeneration = 0;  // counts changes of any record, so calculated values are made again

    Integer FDisableCount = 0;
    TDataSetState FDisableState = dsInactive;
    bool FStreamedActive = false;

    String FFilter;
    bool FFiltered = false;
    TFilterOptions FFilterOptions = 0;
    TFilterRecordEvent FOnFilterRecord;
};

// Converts a value to what a field of the type keeps: integers, doubles, texts or bytes. Raises
// EConvertError for a text that is not a number of a number type.
TDbValue ValueForType(TFieldType type, const TDbValue& value);
