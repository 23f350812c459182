// DataSet.cpp - the data set's state machine and event order, the visible-record view (filter), the
// cursor, editing through an edit buffer, calculated and lookup values, and searching.
#include "platform/data/DataSet.h"

#include <algorithm>
#include <memory>

#include "platform/data/DataSource.h"
#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

HX_CLASS_IMPL_DESCRIBED(TDataSet)

namespace {

// Sets a passing state (and the record fields read) for the length of a scope, without events.
class TTempState {
public:
    TTempState(TDataSetState& state, TDataSetState temp, const TRecordValues*& record, const TRecordValues* values)
        : FState(state), FOldState(state), FRecord(record), FOldRecord(record) {
        FState = temp;
        FRecord = values;
    }
    ~TTempState() {
        FState = FOldState;
        FRecord = FOldRecord;
    }

private:
    TDataSetState& FState;
    TDataSetState FOldState;
    const TRecordValues*& FRecord;
    const TRecordValues* FOldRecord;
};

// One key value per key field: the elements of an array, else the value itself.
TRecordValues KeysOf(const Variant& keyValues) {
    TRecordValues keys;
    if (!VarIsArray(keyValues)) return {ValueOfVariant(keyValues)};
    const Variant array = VarDeref(keyValues);
    for (const Variant& element : array.RawArray()->Elements())
        keys.push_back(ValueOfVariant(element));
    return keys;
}

Variant VariantOfFields(const std::vector<TField*>& fields, const TRecordValues& values) {
    if (values.empty()) return Null;
    if (fields.size() == 1) return VariantOfValue(fields[0]->DataType(), values[0]);
    std::vector<Variant> elements;
    for (size_t i = 0; i < fields.size(); ++i)
        elements.push_back(VariantOfValue(fields[i]->DataType(), values[i]));
    return VarArrayOf(elements);
}

// Whether AddRecord can keep the value as it is.
bool ValueFitsStorage(TFieldStorage storage, const TDbValue& value) {
    switch (storage) {
        case fsInteger:
            return std::holds_alternative<Int64>(value) || std::holds_alternative<TDbNull>(value);
        case fsFloat:
            return std::holds_alternative<Double>(value) || std::holds_alternative<TDbNull>(value);
        case fsText:
            return std::holds_alternative<String>(value) || std::holds_alternative<TDbNull>(value);
        case fsBytes:
            return std::holds_alternative<TDbBlob>(value) || std::holds_alternative<TDbNull>(value);
        default:
            return true;
    }
}

bool IsEditState(TDataSetState state) { return state == dsEdit || state == dsInsert; }

String TextOfValue(const TDbValue& value) {
    if (const auto* text = std::get_if<String>(&value)) return *text;
    if (const auto* bytes = std::get_if<TDbBlob>(&value)) return bytes->Bytes;
    if (const auto* number = std::get_if<Int64>(&value)) return IntToStr(*number);
    if (const auto* real = std::get_if<Double>(&value)) return FloatToStr(*real);
    return String();
}

}  // namespace

TDbValue ValueForType(TFieldType type, const TDbValue& value) {
    if (std::holds_alternative<TDbNull>(value)) return value;
    switch (StorageOf(type)) {
        case fsInteger:
            if (const auto* real = std::get_if<Double>(&value)) return Round(*real);
            if (const auto* text = std::get_if<String>(&value)) return StrToInt64(*text);
            return value;
        case fsFloat:
            if (const auto* number = std::get_if<Int64>(&value)) return double(*number);
            if (const auto* text = std::get_if<String>(&value)) return StrToFloat(*text);
            return value;
        case fsText:
            return TextOfValue(value);
        case fsBytes:
            return TDbBlob{TextOfValue(value)};
        default:
            return value;
    }
}

// ---- life and opening

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) { FFields.FDataSet = this; }

TDataSet::~TDataSet() {
    // Without events: handlers may belong to objects already gone.
    FState = dsInactive;
    DestroyDefaultFields();
    for (TField* field : FFields.FItems)
        field->FDataSet = nullptr;
    while (!FDataSources.empty())
        FDataSources.back()->SetDataSet(nullptr);
}

void TDataSet::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
    b.Property("Filter", &TDataSet::FFilter, &TDataSet::SetFilter);
    b.Property("Filtered", &TDataSet::FFiltered, &TDataSet::SetFiltered).Default(false);
    b.Property("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::BeforeOpen);
    b.Property("AfterOpen", &TDataSet::AfterOpen, &TDataSet::AfterOpen);
    b.Property("BeforeClose", &TDataSet::BeforeClose, &TDataSet::BeforeClose);
    b.Property("AfterClose", &TDataSet::AfterClose, &TDataSet::AfterClose);
    b.Property("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::BeforeInsert);
    b.Property("AfterInsert", &TDataSet::AfterInsert, &TDataSet::AfterInsert);
    b.Property("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::BeforeEdit);
    b.Property("AfterEdit", &TDataSet::AfterEdit, &TDataSet::AfterEdit);
    b.Property("BeforePost", &TDataSet::BeforePost, &TDataSet::BeforePost);
    b.Property("AfterPost", &TDataSet::AfterPost, &TDataSet::AfterPost);
    b.Property("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::BeforeCancel);
    b.Property("AfterCancel", &TDataSet::AfterCancel, &TDataSet::AfterCancel);
    b.Property("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::BeforeDelete);
    b.Property("AfterDelete", &TDataSet::AfterDelete, &TDataSet::AfterDelete);
    b.Property("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::BeforeScroll);
    b.Property("AfterScroll", &TDataSet::AfterScroll, &TDataSet::AfterScroll);
    b.Property("OnCalcFields", &TDataSet::OnCalcFields, &TDataSet::OnCalcFields);
    b.Property("OnFilterRecord", &TDataSet::FOnFilterRecord, &TDataSet::SetOnFilterRecord);
    b.Property("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::OnNewRecord);
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(SDataSetClosed, {}, this);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(SDataSetOpen, {}, this);
}

void TDataSet::Loaded() {
    TComponent::Loaded();
    if (FStreamedActive) SetActive(true);
}

void TDataSet::SetActive(bool active) {
    if (InState(csLoading)) {
        FStreamedActive = active;
        return;
    }
    if (active == Active()) return;
    if (!active) {
        // A set that is being destroyed closes without its handlers, whose owners may be gone.
        const bool destroying = InState(csDestroying);
        if (!destroying) Notify(BeforeClose);
        SetState(dsInactive);
        FEditBuffer.clear();
        InternalClose();
        ClearRecords();
        FView.clear();
        FCurrent = FRead = -1;
        DestroyDefaultFields();
        if (!destroying) Notify(AfterClose);
        return;
    }
    Notify(BeforeOpen);
    try {
        ClearRecords();
        InternalOpen();
        FitRecordsToFields();
        if (FFields.Count() == 0) CreateFields();
        BindFields();
    } catch (...) {
        ClearRecords();
        DestroyDefaultFields();
        throw;
    }
    ++FGeneration;
    FView.clear();
    FBof = true;
    FState = dsBrowse;  // filters read records in browse state
    RefreshView();
    FCurrent = FView.empty() ? -1 : 0;
    FEof = FView.empty();
    FState = dsInactive;
    SetState(dsBrowse);
    Notify(AfterOpen);
    if (!IsEmpty()) Notify(AfterScroll);
}

std::string_view TDataSet::PackFitted(const TRecordValues& values) {
    const size_t count = size_t(FFieldDefs.Count());
    bool fits = values.size() == count;
    for (size_t i = 0; fits && i < count; ++i)
        fits = ValueFitsStorage(StorageOf(FFieldDefs.Items(Integer(i)).DataType), values[i]);
    if (fits) return FArena.Pack(values);
    TRecordValues converted(count);
    for (size_t i = 0; i < count && i < values.size(); ++i)
        converted[i] = ValueForType(FFieldDefs.Items(Integer(i)).DataType, values[i]);
    return FArena.Pack(converted);
}

void TDataSet::AddRecord(const TRecordValues& values) { FRecords.push_back({FNextId++, PackFitted(values)}); }

void TDataSet::FitRecordsToFields() {
    std::vector<TFieldStorage> storage;
    for (Integer i = 0; i < FFieldDefs.Count(); ++i)
        storage.push_back(StorageOf(FFieldDefs.Items(i).DataType));
    TRecordValues values;
    for (TStoredRecord& record : FRecords)
        if (!RecordFitsStorage(record.Bytes, storage)) {
            UnpackRecord(record.Bytes, values);
            record.Bytes = PackFitted(values);
        }
}

void TDataSet::ClearRecords() {
    FRecords.clear();
    FOwnBytes.clear();
    FArena.Clear();
    FBlocks.clear();
}

void TDataSet::StoreOwnBytes(TStoredRecord& record, String bytes) {
    String& own = FOwnBytes[record.Id];
    own = std::move(bytes);
    record.Bytes = own;
}

// ---- fields

void TDataSet::AddField(TField* field) {
    field->FDataSet = this;
    FFields.FItems.push_back(field);
    FFields.Changed();
}

void TDataSet::RemoveField(TField* field) {
    auto& items = FFields.FItems;
    items.erase(std::remove(items.begin(), items.end(), field), items.end());
    FFields.Changed();
    field->FDataSet = nullptr;
}

void TDataSet::MoveField(TField* field, Integer index) {
    auto& items = FFields.FItems;
    const Integer from = FFields.IndexOf(field);
    if (from < 0) return;
    index = std::clamp(index, 0, FFields.Count() - 1);
    items.erase(items.begin() + from);
    items.insert(items.begin() + index, field);
    FFields.Changed();
    DataEvent(deFieldListChange, 0);
    DataEvent(deDataSetChange, 0);
}

// A definition whose field cannot be made fails the open; the fields made before it are default fields,
// so the failed open frees them and the next open makes its own.
void TDataSet::CreateFields() {
    if (FFieldDefs.Count() == 0) DatabaseError(SNoFieldDefs, {}, this);
    FDefaultFields = true;
    for (Integer i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef& def = FFieldDefs.Items(i);
        std::unique_ptr<TField> field(CreateFieldOfType(def.DataType, nullptr));
        field->SetFieldName(def.Name);
        field->SetRequired(def.Required);
        if (StorageOf(def.DataType) == fsText && def.Size > 0) field->SetSize(def.Size);
        AddField(field.release());
    }
}

// Data fields find their column by name; calculated and lookup fields get a slot of the calculated values.
void TDataSet::BindFields() {
    FCalcFieldCount = 0;
    for (TField* field : FFields.FItems) {
        field->FFieldNo = 0;
        if (field->FieldKind() != fkData) {
            field->FValueIndex = FCalcFieldCount++;
            continue;
        }
        const Integer column = FFieldDefs.IndexOf(field->FieldName());
        if (column < 0) DatabaseError(SFieldNotFound, {field->FieldName()}, this);
        field->FFieldNo = column + 1;
        field->FValueIndex = column;
    }
}

void TDataSet::DestroyDefaultFields() {
    if (!FDefaultFields) return;
    FDefaultFields = false;
    const std::vector<TField*> fields = FFields.FItems;
    FFields.FItems.clear();
    FFields.Changed();
    for (TField* field : fields) {
        field->FDataSet = nullptr;
        delete field;
    }
}

std::vector<TField*> TDataSet::GetFieldList(const String& names) const {
    std::vector<TField*> fields;
    size_t start = 0;
    while (start <= names.size()) {
        const size_t end = std::min(names.find(';', start), names.size());
        const String name = Trim(names.substr(start, end - start));
        if (!name.empty()) fields.push_back(FieldByName(name));
        start = end + 1;
    }
    return fields;
}

void TDataSet::GetFieldNames(TStrings* list) const {
    list->Clear();
    if (FFields.Count() > 0) {
        for (const TField* field : FFields.FItems)
            list->Add(field->FieldName());
        return;
    }
    for (Integer i = 0; i < FFieldDefs.Count(); ++i)
        list->Add(FFieldDefs.Items(i).Name);
}

// ---- values

const TRecordValues* TDataSet::ActiveValues() const {
    if (FTempRecord) return FTempRecord;
    const Integer index = FRead >= 0 ? FRead : FCurrent;
    if (IsEditState(FState) && index == FCurrent) return &FEditBuffer;
    if (index < 0 || index >= Integer(FView.size())) return nullptr;
    return &StoredValues(FView[size_t(index)]);
}

const TRecordValues& TDataSet::StoredValues(Integer store) const {
    const TStoredRecord& record = FRecords[size_t(store)];
    if (record.Id == FReadId && FReadGeneration == FGeneration) return FReadBuffer;
    UnpackRecord(record.Bytes, FReadBuffer);
    FReadId = record.Id;
    FReadGeneration = FGeneration;
    FCalcFor = nullptr;  // the buffer holds another record now
    return FReadBuffer;
}

// Calculated and lookup values of the record fields read, made again whenever a record changed.
const TRecordValues& TDataSet::CalcValues() const {
    const TRecordValues* values = ActiveValues();
    if (FState == dsCalcFields || (values == FCalcFor && FCalcGeneration == FGeneration)) return FCalcBuffer;
    auto* self = const_cast<TDataSet*>(this);
    FCalcBuffer.assign(size_t(FCalcFieldCount), TDbNull{});
    FCalcFor = values;
    FCalcGeneration = FGeneration;
    if (!values) return FCalcBuffer;
    TTempState temp(self->FState, dsCalcFields, self->FTempRecord, values);
    for (TField* field : FFields.FItems) {
        // A closed lookup set leaves the value null rather than failing every read.
        const TDataSet* lookup = field->LookupDataSet();
        if (field->FieldKind() != fkLookup || !lookup || !lookup->Active()) continue;
        TRecordValues keys;
        for (const TField* key : GetFieldList(field->KeyFields()))
            keys.push_back(key->Data());
        TRecordValues found =
            field->LookupDataSet()->LookupValues(field->LookupKeyFields(), keys, field->LookupResultField());
        if (!found.empty()) FCalcBuffer[size_t(field->FValueIndex)] = found[0];
    }
    if (OnCalcFields) OnCalcFields(self);
    return FCalcBuffer;
}

const TDbValue& TDataSet::GetFieldData(const TField* field) const {
    static const TDbValue kNull;
    if (field->FValueIndex < 0 || !Active()) return kNull;
    if (field->FieldKind() != fkData) return CalcValues().at(size_t(field->FValueIndex));
    const TRecordValues* values = ActiveValues();
    return values ? values->at(size_t(field->FValueIndex)) : kNull;
}

void TDataSet::SetFieldData(TField* field, const TDbValue& value) {
    if (field->FieldKind() != fkData && FState == dsCalcFields) {
        FCalcBuffer.at(size_t(field->FValueIndex)) = ValueForType(field->DataType(), value);
        return;
    }
    if (!IsEditState(FState)) DatabaseError(SNotEditing, {}, this);
    if (field->ReadOnly() || field->FieldKind() != fkData) DatabaseError(SFieldReadOnly, {field->DisplayName()});
    TDbValue& slot = FEditBuffer.at(size_t(field->FValueIndex));
    TDbValue old = slot;
    slot = ValueForType(field->DataType(), value);
    ++FGeneration;
    if (field->OnValidate) {
        try {
            field->OnValidate(field);
        } catch (...) {
            slot = std::move(old);
            throw;
        }
    }
    FModified = true;
    DataEvent(deFieldChange, reinterpret_cast<NativeInt>(field));
    if (field->OnChange) field->OnChange(field);
}

// ---- the view and the cursor

bool TDataSet::FieldsAreColumns() const {
    if (FFields.Count() != FFieldDefs.Count()) return false;
    for (Integer i = 0; i < FFields.Count(); ++i)
        if (FFields[i]->FieldKind() != fkData || FFields[i]->FValueIndex != i) return false;
    return true;
}

bool TDataSet::VisibleRecordBytes(const std::function<void(std::string_view record)>& each) const {
    if (!FieldsAreColumns()) return false;
    for (const Integer store : FView)
        each(FRecords[size_t(store)].Bytes);
    return true;
}

bool TDataSet::TakeRecordBlocks(std::vector<String>& blocks) {
    if (!FieldsAreColumns() || FView.size() != FRecords.size() || !FOwnBytes.empty() || !FBlocks.empty())
        return false;
    size_t next = 0;
    for (const std::string_view block : FArena.Filled())
        for (size_t at = 0; at < block.size(); at += FRecords[next++].Bytes.size())
            if (next == FRecords.size() || FRecords[next].Bytes.data() != block.data() + at) return false;
    if (next != FRecords.size()) return false;
    blocks = FArena.TakeBlocks();
    return true;
}

bool TDataSet::AcceptRecord(const TRecordValues& values) {
    if (!FFiltered || !FOnFilterRecord) return true;
    TTempState temp(FState, dsFilter, FTempRecord, &values);
    bool accept = true;
    FOnFilterRecord(this, accept);
    return accept;
}

void TDataSet::RefreshView() {
    const TBookmark current = Bookmark();
    FView.clear();
    FView.reserve(FRecords.size());
    const auto inRange = RangeTest();
    const bool testing = inRange || (FFiltered && FOnFilterRecord);
    TRecordValues values;
    for (size_t i = 0; i < FRecords.size(); ++i) {
        if (testing) UnpackRecord(FRecords[i].Bytes, values);
        if (!testing || ((!inRange || inRange(values)) && AcceptRecord(values))) FView.push_back(Integer(i));
    }
    const Integer found = ViewIndexOf(current);
    FCurrent = found >= 0 ? found : std::min(FCurrent, Integer(FView.size()) - 1);
    if (FCurrent < 0 && !FView.empty()) FCurrent = 0;
    FRead = -1;
    ++FGeneration;
}

Integer TDataSet::StoreIndexOf(TBookmark bookmark) const {
    for (size_t i = 0; i < FRecords.size(); ++i)
        if (FRecords[i].Id == bookmark) return Integer(i);
    return -1;
}

Integer TDataSet::ViewIndexOf(TBookmark bookmark) const {
    const Integer store = StoreIndexOf(bookmark);
    if (store < 0) return -1;
    const auto found = std::lower_bound(FView.begin(), FView.end(), store);
    return found != FView.end() && *found == store ? Integer(found - FView.begin()) : -1;
}

void TDataSet::MoveTo(Integer index, TDataEvent event) {
    FCurrent = index;
    FRead = -1;
    DataEvent(event, 0);
}

void TDataSet::First() {
    CheckBrowseMode();
    Notify(BeforeScroll);
    FBof = true;
    FEof = FView.empty();
    MoveTo(FView.empty() ? -1 : 0, deDataSetChange);
    Notify(AfterScroll);
}

void TDataSet::Last() {
    CheckBrowseMode();
    Notify(BeforeScroll);
    FEof = true;
    FBof = FView.empty();
    MoveTo(Integer(FView.size()) - 1, deDataSetChange);
    Notify(AfterScroll);
}

Integer TDataSet::MoveBy(Integer distance) {
    CheckBrowseMode();
    Notify(BeforeScroll);
    Integer moved = 0;
    if ((distance > 0 && !FEof) || (distance < 0 && !FBof)) {
        FBof = FEof = false;
        Int64 target = Int64(FCurrent) + distance;
        if (target >= Int64(FView.size())) {
            target = Int64(FView.size()) - 1;
            FEof = true;
        }
        if (target < 0) {
            target = FView.empty() ? -1 : 0;
            FBof = true;
        }
        moved = Integer(target) - FCurrent;
        FCurrent = Integer(target);
        FRead = -1;
        if (moved != 0) DataEvent(deDataSetScroll, moved);
    }
    Notify(AfterScroll);
    return moved;
}

bool TDataSet::IsEmpty() const { return !Active() || (FView.empty() && FState != dsInsert); }

Integer TDataSet::RecNo() const {
    if (!Active() || !IsSequenced()) return -1;
    if (FRead >= 0) return FRead + 1;
    return FState == dsInsert ? -1 : FCurrent + 1;
}

void TDataSet::SetRecNo(Integer recNo) {
    CheckBrowseMode();
    if (!IsSequenced() || recNo < 1 || recNo > Integer(FView.size()) || recNo == FCurrent + 1) return;
    Notify(BeforeScroll);
    FBof = FEof = false;
    MoveTo(recNo - 1, deDataSetChange);
    Notify(AfterScroll);
}

// A record being inserted has no bookmark until it is posted. A link painting its window reads the
// bookmark of the record its fields read.
TBookmark TDataSet::Bookmark() const {
    const Integer index = FRead >= 0 ? FRead : FState == dsInsert ? -1 : FCurrent;
    if (index < 0 || index >= Integer(FView.size())) return 0;
    return FRecords[size_t(FView[size_t(index)])].Id;
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    CheckBrowseMode();
    const Integer index = ViewIndexOf(bookmark);
    if (index < 0) DatabaseError(SRecordNotFound, {}, this);
    Notify(BeforeScroll);
    FBof = FEof = false;
    MoveTo(index, deDataSetChange);
    Notify(AfterScroll);
}

Integer TDataSet::CompareBookmarks(TBookmark a, TBookmark b) const {
    const Integer left = a ? StoreIndexOf(a) : -1;
    const Integer right = b ? StoreIndexOf(b) : -1;
    return left < right ? -1 : left > right ? 1 : 0;
}

void TDataSet::SetReadIndex(Integer index) { FRead = index == FCurrent ? -1 : index; }

// ---- editing

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(SDataSetReadOnly, {}, this);
}

void TDataSet::SetState(TDataSetState state) {
    if (state == FState) return;
    FState = state;
    FModified = false;
    DataEvent(deUpdateState, 0);
}

void TDataSet::Edit() {
    CheckActive();
    if (IsEditState(FState)) return;
    if (FView.empty()) return Insert();
    CheckBrowseMode();
    CheckCanModify();
    Notify(BeforeEdit);
    FEditBuffer = StoredValues(FView[size_t(FCurrent)]);
    FRead = -1;
    SetState(dsEdit);
    DataEvent(deRecordChange, 0);
    Notify(AfterEdit);
}

void TDataSet::BeginInsert(bool append) {
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    Notify(BeforeInsert);
    Notify(BeforeScroll);
    FEditBuffer.assign(size_t(FFieldDefs.Count()), TDbNull{});
    InitNewRecord(FEditBuffer);
    FAppending = append || FView.empty();
    if (append) FCurrent = Integer(FView.size()) - 1;
    FRead = -1;
    ++FGeneration;
    SetState(dsInsert);
    try {
        if (OnNewRecord) OnNewRecord(this);
    } catch (...) {
        Cancel();
        throw;
    }
    FModified = false;
    if (append) FEof = true;
    DataEvent(deDataSetChange, 0);
    Notify(AfterInsert);
    Notify(AfterScroll);
}

void TDataSet::CheckRequiredFields() const {
    for (const TField* field : FFields.FItems)
        if (field->Required() && !field->ReadOnly() && field->FieldKind() == fkData && field->IsNull())
            DatabaseError(SFieldRequired, {field->DisplayName()});
}

void TDataSet::Post() {
    UpdateRecord();
    DataEvent(deCheckBrowseMode, 0);
    Notify(BeforePost);
    CheckRequiredFields();
    Integer store;
    if (FState == dsEdit) {
        store = FView[size_t(FCurrent)];
        StoreOwnBytes(FRecords[size_t(store)], PackRecord(FEditBuffer));
        FView.erase(FView.begin() + FCurrent);
    } else {
        store = FAppending ? Integer(FRecords.size()) : FView[size_t(FCurrent)];
        FRecords.insert(FRecords.begin() + store, TStoredRecord{FNextId++, {}});
        StoreOwnBytes(FRecords[size_t(store)], PackRecord(FEditBuffer));
        for (Integer& index : FView)
            index += index >= store ? 1 : 0;
    }
    FEditBuffer.clear();
    // The view is right again before anyone hears of the state.
    FState = dsBrowse;
    FModified = false;
    ViewAdd(store);
    FBof = FEof = false;
    ++FGeneration;
    DataEvent(deUpdateState, 0);
    DataEvent(deDataSetChange, 0);
    Notify(AfterPost);
}

// Puts a changed or new record back into the view when it still passes, and makes it current; a record
// that no longer passes leaves its place to the next one.
void TDataSet::ViewAdd(Integer store) {
    const auto place = std::lower_bound(FView.begin(), FView.end(), store);
    const Integer index = Integer(place - FView.begin());
    const auto inRange = RangeTest();
    TRecordValues values;
    UnpackRecord(FRecords[size_t(store)].Bytes, values);
    if ((!inRange || inRange(values)) && AcceptRecord(values)) FView.insert(place, store);
    FCurrent = std::min(index, Integer(FView.size()) - 1);
    FRead = -1;
}

void TDataSet::Cancel() {
    if (!IsEditState(FState)) return;
    DataEvent(deCheckBrowseMode, 0);
    Notify(BeforeCancel);
    FEditBuffer.clear();
    ++FGeneration;
    SetState(dsBrowse);
    FBof = FView.empty() || FCurrent == 0;
    FEof = FView.empty();
    DataEvent(deDataSetChange, 0);
    Notify(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    if (FState == dsInsert) return Cancel();
    if (FView.empty()) DatabaseError(SDataSetEmpty, {}, this);
    CheckCanModify();
    DataEvent(deCheckBrowseMode, 0);
    Notify(BeforeDelete);
    Notify(BeforeScroll);
    const Integer store = FView[size_t(FCurrent)];
    FOwnBytes.erase(FRecords[size_t(store)].Id);
    FRecords.erase(FRecords.begin() + store);
    FView.erase(FView.begin() + FCurrent);
    for (Integer& index : FView)
        index -= index > store ? 1 : 0;
    FEditBuffer.clear();
    const bool editing = FState != dsBrowse;
    FState = dsBrowse;
    FModified = false;
    FCurrent = std::min(FCurrent, Integer(FView.size()) - 1);
    FRead = -1;
    FBof = FView.empty() || FCurrent == 0;
    FEof = FView.empty();
    ++FGeneration;
    if (editing) DataEvent(deUpdateState, 0);
    DataEvent(deDataSetChange, 0);
    Notify(AfterDelete);
    Notify(AfterScroll);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode, 0);
    if (!IsEditState(FState)) return;
    UpdateRecord();
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::UpdateRecord() {
    if (!IsEditState(FState)) DatabaseError(SNotEditing, {}, this);
    DataEvent(deUpdateRecord, 0);
}

void TDataSet::ClearFields() {
    if (!IsEditState(FState)) DatabaseError(SNotEditing, {}, this);
    DataEvent(deCheckBrowseMode, 0);
    FEditBuffer.assign(FEditBuffer.size(), TDbNull{});
    ++FGeneration;
    DataEvent(deRecordChange, 0);
}

// ---- controls

void TDataSet::DisableControls() {
    if (FDisableCount++ == 0) FDisableState = FState;
}

void TDataSet::EnableControls() {
    if (FDisableCount == 0 || --FDisableCount > 0) return;
    if (FDisableState != FState) DataEvent(deUpdateState, 0);
    if (FDisableState != dsInactive && FState != dsInactive) DataEvent(deDataSetChange, 0);
}

// Disabled controls hear nothing until they are enabled again, except the request for their values: a record
// posted meanwhile (by a walk that leaves it) must not go without what they hold.
void TDataSet::DataEvent(TDataEvent event, NativeInt info) {
    if (FDisableCount > 0 && event != deUpdateRecord) return;
    const std::vector<TDataSource*> sources = FDataSources;
    for (TDataSource* source : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
            source->DataEvent(event, info);
}

bool TDataSet::IsLinkedTo(const TDataSource* dataSource) const {
    for (; dataSource && dataSource->DataSet(); dataSource = dataSource->DataSet()->GetDataSource())
        if (dataSource->DataSet() == this) return true;
    return false;
}

Integer TDataSet::BufferCount() const {
    Integer count = 1;
    for (const TDataSource* source : FDataSources)
        for (const TDataLink* link : source->DataLinks())
            count = std::max(count, link->BufferCount());
    return count;
}

// ---- filtering and searching

void TDataSet::SetFilter(const String& filter) {
    FFilter = filter;
    if (FFiltered) SetFiltered(true);
}

void TDataSet::SetFiltered(bool filtered) {
    FFiltered = filtered;
    if (!Active()) return;
    CheckBrowseMode();
    RefreshView();
    First();
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& handler) {
    FOnFilterRecord = handler;
    if (FFiltered) SetFiltered(true);
}

bool TDataSet::Matches(const TRecordValues& values,
                       const std::vector<TField*>& fields,
                       const TRecordValues& keys,
                       TLocateOptions options) {
    TTempState temp(FState, FState, FTempRecord, &values);
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField* field = fields[i];
        const TDbValue value = field->Data();
        const bool keyNull = std::holds_alternative<TDbNull>(keys[i]);
        if (keyNull || std::holds_alternative<TDbNull>(value)) {
            if (keyNull != std::holds_alternative<TDbNull>(value)) return false;
            continue;
        }
        if (StorageOf(field->DataType()) != fsText) {
            if (ValueForType(field->DataType(), keys[i]) != value) return false;
            continue;
        }
        String text = std::get<String>(value);
        String key = TextOfValue(keys[i]);
        if (options & (1u << loPartialKey)) text = text.substr(0, key.size());
        if (options & (1u << loCaseInsensitive) ? !AnsiSameText(text, key) : text != key) return false;
    }
    return true;
}

Integer TDataSet::FindMatch(const String& keyFields,
                            const TRecordValues& keyValues,
                            TLocateOptions options,
                            std::vector<TField*>& fields) {
    CheckActive();
    fields = GetFieldList(keyFields);
    if (fields.size() != keyValues.size()) DatabaseError(SFieldCountMismatch, {}, this);
    TRecordValues values;
    for (size_t i = 0; i < FView.size(); ++i) {
        UnpackRecord(FRecords[size_t(FView[i])].Bytes, values);
        if (Matches(values, fields, keyValues, options)) return Integer(i);
    }
    return -1;
}

bool TDataSet::Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options) {
    CheckBrowseMode();
    std::vector<TField*> fields;
    const Integer found = FindMatch(keyFields, KeysOf(keyValues), options, fields);
    if (found < 0) return false;
    Notify(BeforeScroll);
    FBof = FEof = false;
    MoveTo(found, deDataSetChange);
    Notify(AfterScroll);
    return true;
}

Variant TDataSet::Lookup(const String& keyFields, const Variant& keyValues, const String& resultFields) {
    return VariantOfFields(GetFieldList(resultFields), LookupValues(keyFields, KeysOf(keyValues), resultFields));
}

Variant TDataSet::FieldValues(const String& fieldNames) const {
    const std::vector<TField*> fields = GetFieldList(fieldNames);
    TRecordValues values;
    for (const TField* field : fields)
        values.push_back(field->Data());
    return VariantOfFields(fields, values);
}

void TDataSet::SetFieldValues(const String& fieldNames, const Variant& values) {
    const std::vector<TField*> fields = GetFieldList(fieldNames);
    const TRecordValues given = fields.size() == 1 ? TRecordValues{ValueOfVariant(values)} : KeysOf(values);
    if (given.size() != fields.size()) DatabaseError(SFieldCountMismatch, {}, this);
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetData(given[i]);
}

TRecordValues TDataSet::LookupValues(const String& keyFields,
                                     const TRecordValues& keyValues,
                                     const String& resultFields) {
    std::vector<TField*> fields;
    const Integer found = FindMatch(keyFields, keyValues, 0, fields);
    if (found < 0) return {};
    const std::vector<TField*> results = GetFieldList(resultFields);
    TRecordValues record;
    UnpackRecord(FRecords[size_t(FView[size_t(found)])].Bytes, record);
    TTempState temp(FState, FState, FTempRecord, &record);
    TRecordValues values;
    for (const TField* field : results)
        values.push_back(field->Data());
    return values;
}
