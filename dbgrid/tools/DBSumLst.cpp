// DBSumLst.cpp - aggregates kept current through the data set's events.
#include "dbgrid/tools/DBSumLst.h"

#include "dbgrid/tools/GridValues.h"
#include "dbgrid/tools/GridletNRV.h"
#include "dbgrid/tools/RecordWalkGx.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL_DESCRIBED(TDBSum)
HX_CLASS_IMPL(TDBSumCollection)
HX_CLASS_IMPL(TDBSumListProducer)

namespace {

// The field's value scaled, 0 for null.
Int64 ScaledValueOf(const TField* field) { return field->IsNull() ? 0 : ToScaled(field->AsFloat()); }

// The aggregated field; null for a name the data set lacks, whose aggregate then stays 0: a footer over a
// missing field must not make every edit of the data set fail.
const TField* FieldOf(const TDBSum* sum, const TDataSet* dataSet) { return dataSet->FindField(sum->FieldName()); }

// A count counts the record when it has no field or the field holds a value.
bool RecordCounts(const TDBSum* sum, const TDataSet* dataSet) {
    if (sum->FieldName().empty()) return true;
    const TField* field = FieldOf(sum, dataSet);
    return field && !field->IsNull();
}

Int64 AverageOf(Int64 sum, Integer count) { return count == 0 ? 0 : Round(double(sum) / double(count)); }

}  // namespace

// ---- TDBSum

void TDBSum::Describe(TClassInfoBuilder& b) {
    b.Property("FieldName", &TDBSum::FieldName, &TDBSum::SetFieldName);
    b.Property("GroupOperation", &TDBSum::GroupOperation, &TDBSum::SetGroupOperation).Default(goSum);
}

void TDBSum::SetFieldName(const String& value) {
    if (value == FFieldName) return;
    FFieldName = value;
    Changed(false);
}

void TDBSum::SetGroupOperation(TGroupOperation value) {
    if (value == FGroupOperation) return;
    FGroupOperation = value;
    Changed(false);
}

void TDBSum::Assign(TPersistent* source) {
    if (!source || !source->Is<TDBSum>()) return TCollectionItem::Assign(source);
    auto* other = static_cast<TDBSum*>(source);
    SetGroupOperation(other->FGroupOperation);
    SetFieldName(other->FFieldName);
    FOldValue = other->FOldValue;
    FValue = other->FValue;
}

// ---- TDBSumCollection

TDBSumCollection::TDBSumCollection(TDBSumListProducer* producer)
    : TCollection(TDBSum::StaticClass(), &NewCollectionItem<TDBSum>), FProducer(producer) {}

TDBSum* TDBSumCollection::FindSum(TGroupOperation operation, const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Sum(i)->GroupOperation() == operation && AnsiSameText(Sum(i)->FieldName(), name)) return Sum(i);
    return nullptr;
}

TPersistent* TDBSumCollection::GetOwner() const { return FProducer; }

void TDBSumCollection::Update(TCollectionItem*) { FProducer->AggregatesChanged(); }

// ---- TDBSumListProducer: settings and life

TDBSumListProducer::TDBSumListProducer(TComponent* owner) : FOwner(owner), FSumCollection(new TDBSumCollection(this)) {}

TDBSumListProducer::~TDBSumListProducer() {
    try {
        StopProducing(false);
    } catch (...) {
    }
    delete FSumCollection;
}

void TDBSumListProducer::Assign(TPersistent* source) {
    if (!source || !source->Is<TDBSumListProducer>()) return TPersistent::Assign(source);
    auto* other = static_cast<TDBSumListProducer*>(source);
    SetActive(other->FActive);
    AttachDataSet(other->FDataSet);
    SetExternalRecalc(other->FExternalRecalc);
    FSumCollection->Assign(other->FSumCollection);
    SumListChanged = other->SumListChanged;
    SetVirtualRecords(other->FVirtualRecords);
    OnAfterRecalcAll = other->OnAfterRecalcAll;
    OnRecalcAll = other->OnRecalcAll;
}

bool TDBSumListProducer::OwnerNotReady() const {
    if (!FOwner) return false;
    return FOwner->InState(csLoading) || (FOwner->InState(csDesigning) && !FDesignTimeWork);
}

void TDBSumListProducer::SetActive(bool value) {
    if (value == FActive) return;
    if (value)
        StartProducing(true);
    else
        StopProducing(true);
}

void TDBSumListProducer::SetExternalRecalc(bool value) {
    if (value == FExternalRecalc) return;
    FExternalRecalc = value;
    RecalculateAll();
}

void TDBSumListProducer::SetVirtualRecords(bool value) {
    if (value == FVirtualRecords) return;
    FVirtualRecords = value;
    if (value) RecalculateAll();
}

void TDBSumListProducer::StartProducing(bool recalculate) {
    FActive = true;
    if (OwnerNotReady()) return;
    HookDataSetEvents();
    if (recalculate) RecalculateAll();
}

void TDBSumListProducer::StopProducing(bool clear) {
    FActive = false;
    if (OwnerNotReady()) return;
    RestoreDataSetEvents();
    if (clear) ZeroSums();
}

void TDBSumListProducer::AttachDataSet(TDataSet* value) {
    if (value && value == FDataSet && value->InState(csDestroying)) {
        RestoreDataSetEvents();
        FDataSet = nullptr;
        return;
    }
    if (value == FDataSet) return;
    if (OwnerNotReady()) {
        FDataSet = value;
        return;
    }
    const bool wasActive = FActive;
    StopProducing(true);
    FDataSet = value;
    if (wasActive) StartProducing(true);
}

void TDBSumListProducer::OwnerLoaded() {
    if (FDataSet && FActive) StartProducing(true);
}

void TDBSumListProducer::AggregatesChanged() {
    if (FOwner && (FOwner->InState(csLoading) || FOwner->InState(csDestroying))) return;
    RecalculateAll();
}

// ---- hooking

void TDBSumListProducer::HookDataSetEvents() {
    if (!FDataSet || FEventsHooked) return;
    FMasterDataSet = DataSourceOfProperty(FDataSet, GetPropInfo(FDataSet->ClassType(), "MasterSource"));
    FSaved.AfterEdit = FDataSet->AfterEdit;
    FSaved.AfterInsert = FDataSet->AfterInsert;
    FSaved.AfterOpen = FDataSet->AfterOpen;
    FSaved.AfterPost = FDataSet->AfterPost;
    FSaved.AfterScroll = FDataSet->AfterScroll;
    FSaved.BeforeDelete = FDataSet->BeforeDelete;
    FSaved.AfterClose = FDataSet->AfterClose;
    FSaved.AfterCancel = FDataSet->AfterCancel;
    FDataSet->AfterEdit = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterEditHook>(this);
    FDataSet->AfterInsert = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterInsertHook>(this);
    FDataSet->AfterOpen = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterOpenHook>(this);
    FDataSet->AfterPost = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterPostHook>(this);
    FDataSet->AfterScroll = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterScrollHook>(this);
    FDataSet->BeforeDelete = TDataSetNotifyEvent::Of<&TDBSumListProducer::BeforeDeleteHook>(this);
    FDataSet->AfterClose = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterCloseHook>(this);
    FDataSet->AfterCancel = TDataSetNotifyEvent::Of<&TDBSumListProducer::AfterCancelHook>(this);
    if (FMasterDataSet) {
        FSaved.MasterAfterScroll = FMasterDataSet->AfterScroll;
        FMasterDataSet->AfterScroll = TDataSetNotifyEvent::Of<&TDBSumListProducer::MasterAfterScrollHook>(this);
    }
    FEventsHooked = true;
}

void TDBSumListProducer::RestoreDataSetEvents() {
    if (!FEventsHooked) return;
    if (FDataSet) {
        FDataSet->AfterEdit = FSaved.AfterEdit;
        FDataSet->AfterInsert = FSaved.AfterInsert;
        FDataSet->AfterOpen = FSaved.AfterOpen;
        FDataSet->AfterPost = FSaved.AfterPost;
        FDataSet->AfterScroll = FSaved.AfterScroll;
        FDataSet->BeforeDelete = FSaved.BeforeDelete;
        FDataSet->AfterClose = FSaved.AfterClose;
        FDataSet->AfterCancel = FSaved.AfterCancel;
    }
    if (FMasterDataSet) FMasterDataSet->AfterScroll = FSaved.MasterAfterScroll;
    FSaved = TSavedHandlers{};
    FMasterDataSet = nullptr;
    FEventsHooked = false;
    FVirtualRecordList.clear();
}

// ---- recalculation

void TDBSumListProducer::NotifyChanged() {
    if (SumListChanged) SumListChanged(this);
}

void TDBSumListProducer::ZeroSums() {
    for (Integer i = 0; i < FSumCollection->Count(); ++i) {
        TDBSum* sum = FSumCollection->Sum(i);
        sum->FValue = sum->FOldValue = sum->FAvgSum = 0;
        sum->FNotNullCount = 0;
    }
    NotifyChanged();
}

bool TDBSumListProducer::VirtualMode() const {
    return FDataSet && !FDataSet->IsSequenced() && FVirtualRecords && FActive;
}

void TDBSumListProducer::AddRecordValues(TDBSum* sum) {
    if (!sum->TakesPart()) return;
    if (sum->FGroupOperation == goCount) {
        if (RecordCounts(sum, FDataSet)) sum->FValue += kScaledOne;
        return;
    }
    const TField* field = FieldOf(sum, FDataSet);
    if (!field || field->IsNull()) return;
    if (sum->FGroupOperation == goSum) {
        sum->FValue = AddScaled(sum->FValue, field->AsFloat());
        return;
    }
    ++sum->FNotNullCount;
    sum->FAvgSum = AddScaled(sum->FAvgSum, field->AsFloat());
}

void TDBSumListProducer::RecalculateAll() {
    if (FOwner && FOwner->InState(csDesigning) && !FDesignTimeWork) return;
    if ((FOwner && FOwner->InState(csLoading)) || !FActive || !FDataSet || !FDataSet->Active() || !FEventsHooked)
        return;
    ZeroSums();
    FSearchIndex = -1;
    TScopeExit finish{[this] {
        FFiltered = FDataSet->Filtered();
        FFilterText = FDataSet->Filter();
        FChanging = false;
        NotifyChanged();
    }};
    if (OnRecalcAll) OnRecalcAll(this);
    if (FExternalRecalc) return;
    bool needsWalk = !FDataSet->IsSequenced() && FVirtualRecords;
    for (Integer i = 0; i < FSumCollection->Count(); ++i)
        needsWalk = needsWalk || FSumCollection->Sum(i)->TakesPart();
    if (!needsWalk) return;
    const bool keepBookmarks = !FDataSet->IsSequenced() && FVirtualRecords;
    FVirtualRecordList.clear();
    FChanging = true;
    ForEachRecordGx(FDataSet, [&] {
        for (Integer i = 0; i < FSumCollection->Count(); ++i)
            AddRecordValues(FSumCollection->Sum(i));
        if (keepBookmarks) FVirtualRecordList.push_back(FDataSet->Bookmark());
    });
    for (Integer i = 0; i < FSumCollection->Count(); ++i) {
        TDBSum* sum = FSumCollection->Sum(i);
        if (sum->FGroupOperation == goAvg) sum->FValue = AverageOf(sum->FAvgSum, sum->FNotNullCount);
    }
    if (OnAfterRecalcAll) OnAfterRecalcAll(this);
}

// ---- the hooks

// The edited record's values before the edit, so a post can take them out again.
void TDBSumListProducer::AfterEditHook(TDataSet* dataSet) {
    if (FActive)
        for (Integer i = 0; i < FSumCollection->Count(); ++i) {
            TDBSum* sum = FSumCollection->Sum(i);
            if (!sum->TakesPart()) continue;
            if (sum->FGroupOperation == goCount) {
                sum->FOldValue = RecordCounts(sum, FDataSet) ? kScaledOne : 0;
                continue;
            }
            const TField* field = FieldOf(sum, FDataSet);
            sum->FOldValue = field ? ScaledValueOf(field) : 0;
            sum->FOldVariant = field ? field->Value() : Variant(Null);
        }
    Call(FSaved.AfterEdit, dataSet);
}

void TDBSumListProducer::AfterInsertHook(TDataSet* dataSet) {
    if (FActive) {
        for (Integer i = 0; i < FSumCollection->Count(); ++i) {
            TDBSum* sum = FSumCollection->Sum(i);
            if (!sum->TakesPart()) continue;
            sum->FOldVariant = Null;
            sum->FOldValue = 0;
            if (sum->FGroupOperation == goCount && !sum->FFieldName.empty() && RecordCounts(sum, FDataSet))
                sum->FOldValue = kScaledOne;
        }
        if (VirtualMode()) {
            if (FDataSet->Bookmark() != 0)
                FVirtualRecordList.push_back(FDataSet->Bookmark());
            else
                FTriedInsert = true;
        }
    }
    Call(FSaved.AfterInsert, dataSet);
}

void TDBSumListProducer::AfterPostHook(TDataSet* dataSet) {
    if (FActive) {
        for (Integer i = 0; i < FSumCollection->Count(); ++i) {
            TDBSum* sum = FSumCollection->Sum(i);
            if (!sum->TakesPart()) continue;
            if (sum->FGroupOperation == goCount) {
                sum->FValue += (RecordCounts(sum, FDataSet) ? kScaledOne : 0) - sum->FOldValue;
                continue;
            }
            const TField* field = FieldOf(sum, FDataSet);
            if (!field) continue;
            const Int64 old = sum->FOldValue;
            if (sum->FGroupOperation == goSum) {
                sum->FValue = field->IsNull() ? sum->FValue - old : AddScaled(sum->FValue - old, field->AsFloat());
                continue;
            }
            const bool wasNull = VarIsNull(sum->FOldVariant);
            if (field->IsNull()) {
                if (!wasNull) --sum->FNotNullCount;
                sum->FAvgSum -= old;
            } else {
                if (wasNull) ++sum->FNotNullCount;
                sum->FAvgSum = AddScaled(sum->FAvgSum - old, field->AsFloat());
            }
            sum->FValue = AverageOf(sum->FAvgSum, sum->FNotNullCount);
        }
        if (FTriedInsert) InsertTriedBookmark();
        NotifyChanged();
    }
    Call(FSaved.AfterPost, dataSet);
}

// The posted record's bookmark goes before the first listed record that comes after it, searched from
// the last hit towards it.
void TDBSumListProducer::InsertTriedBookmark() {
    FTriedInsert = false;
    const TBookmark bookmark = FDataSet->Bookmark();
    const Integer count = Integer(FVirtualRecordList.size());
    Integer index = FSearchIndex < 0 || FSearchIndex >= count ? 0 : FSearchIndex;
    auto after = [&](Integer i) { return CompareDataSetBookmarks(FDataSet, FVirtualRecordList[size_t(i)], bookmark) > 0; };
    if (index < count && after(index)) {
        while (index > 0 && after(index - 1))
            --index;
    } else {
        while (index < count && !after(index))
            ++index;
    }
    FVirtualRecordList.insert(FVirtualRecordList.begin() + index, bookmark);
}

void TDBSumListProducer::BeforeDeleteHook(TDataSet* dataSet) {
    Call(FSaved.BeforeDelete, dataSet);
    if (!FActive) return;
    for (Integer i = 0; i < FSumCollection->Count(); ++i) {
        TDBSum* sum = FSumCollection->Sum(i);
        if (!sum->TakesPart()) continue;
        if (sum->FGroupOperation == goCount) {
            if (RecordCounts(sum, FDataSet)) sum->FValue -= kScaledOne;
            continue;
        }
        const TField* field = FieldOf(sum, FDataSet);
        if (!field) continue;
        const double value = field->IsNull() ? 0 : field->AsFloat();
        if (sum->FGroupOperation == goSum) {
            sum->FValue = AddScaled(sum->FValue, -value);
            continue;
        }
        sum->FAvgSum = AddScaled(sum->FAvgSum, -value);
        if (!field->IsNull()) --sum->FNotNullCount;
        sum->FValue = AverageOf(sum->FAvgSum, sum->FNotNullCount);
    }
    if (VirtualMode()) {
        const Integer index = VirtualRecordIndex(FDataSet->Bookmark());
        if (index >= 0) FVirtualRecordList.erase(FVirtualRecordList.begin() + index);
    }
    NotifyChanged();
}

void TDBSumListProducer::AfterOpenHook(TDataSet* dataSet) {
    RecalculateAll();
    Call(FSaved.AfterOpen, dataSet);
}

void TDBSumListProducer::AfterScrollHook(TDataSet* dataSet) {
    Call(FSaved.AfterScroll, dataSet);
    if (!FActive || FChanging) return;
    if (FDataSet->Filtered() != FFiltered || (FDataSet->Filtered() && FDataSet->Filter() != FFilterText))
        RecalculateAll();
}

void TDBSumListProducer::MasterAfterScrollHook(TDataSet* dataSet) {
    Call(FSaved.MasterAfterScroll, dataSet);
    if (FActive && !FChanging) RecalculateAll();
}

void TDBSumListProducer::AfterCloseHook(TDataSet* dataSet) {
    if (FActive) {
        ZeroSums();
        FChanging = false;
    }
    FVirtualRecordList.clear();
    Call(FSaved.AfterClose, dataSet);
}

void TDBSumListProducer::AfterCancelHook(TDataSet* dataSet) {
    Call(FSaved.AfterCancel, dataSet);
    FTriedInsert = false;
}

// ---- virtual records

Integer TDBSumListProducer::VirtualRecordIndex(TBookmark bookmark) {
    const Integer count = Integer(FVirtualRecordList.size());
    if (count == 0) return -1;
    Integer index = FSearchIndex < 0 || FSearchIndex >= count ? 0 : FSearchIndex;
    const Integer order = CompareDataSetBookmarks(FDataSet, FVirtualRecordList[size_t(index)], bookmark);
    const Integer step = order > 0 ? -1 : 1;
    for (; index >= 0 && index < count; index += step)
        if (CompareDataSetBookmarks(FDataSet, FVirtualRecordList[size_t(index)], bookmark) == 0) {
            FSearchIndex = index;
            return index;
        }
    return -1;
}

Integer TDBSumListProducer::RecordNumber() {
    if (!VirtualMode()) return FDataSet ? FDataSet->RecNo() : 0;
    return VirtualRecordIndex(FDataSet->Bookmark()) + 1;
}

void TDBSumListProducer::MoveToRecordNumber(Integer number) {
    if (!FDataSet) return;
    if (!VirtualMode()) return FDataSet->SetRecNo(number);
    if (number >= 1 && number <= Integer(FVirtualRecordList.size()))
        FDataSet->GotoBookmark(FVirtualRecordList[size_t(number - 1)]);
}

Integer TDBSumListProducer::DataSetRecordCount() {
    if (!FDataSet) return 0;
    return VirtualMode() ? Integer(FVirtualRecordList.size()) : FDataSet->RecordCount();
}

bool TDBSumListProducer::DataSetIsSequenced() {
    if (!FDataSet) return false;
    if (FDataSet->IsSequenced()) return true;
    if (!FVirtualRecords || !FActive) return false;
    return !FVirtualRecordList.empty() || (FDataSet->Bof() && FDataSet->Eof());
}
