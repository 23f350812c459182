// DataSource.cpp - event passing from data sets to sources and links, and the links' record windows.
#include "platform/data/DataSource.h"

#include <algorithm>

#include "platform/data/DbConsts.h"
#include "platform/rtl/ScopeExit.h"

HX_COMPONENT_IMPL(TDataSource)
HX_CLASS_IMPL(TDataLink)

// ---- TDataSource

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    // The links stay behind without a source: inactive, and told nothing (their owners may be going too).
    for (TDataLink* link : FDataLinks) {
        link->FDataSource = nullptr;
        link->FActive = link->FEditing = false;
    }
}

void TDataSource::Describe(TClassInfoBuilder& b) {
    b.Property("AutoEdit", &TDataSource::FAutoEdit, &TDataSource::SetAutoEdit).Default(true);
    b.Property("DataSet", &TDataSource::FDataSet, &TDataSource::SetDataSet);
    b.Property("Enabled", &TDataSource::FEnabled, &TDataSource::SetEnabled).Default(true);
    b.Property("OnDataChange", &TDataSource::OnDataChange, &TDataSource::OnDataChange);
    b.Property("OnStateChange", &TDataSource::OnStateChange, &TDataSource::OnStateChange);
    b.Property("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::OnUpdateData);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == FDataSet) return;
    if (IsLinkedTo(dataSet)) DatabaseError(SCircularDataLink, {}, this);
    WriteLinksBeforeLeaving();
    if (FDataSet) {
        auto& sources = FDataSet->FDataSources;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
        FDataSet->RemoveFreeNotification(this);
        // Links let go of the old set before they meet the new one, even when both are open.
        FDataSet = nullptr;
        UpdateState();
    }
    FDataSet = dataSet;
    if (FDataSet) {
        FDataSet->FDataSources.push_back(this);
        FDataSet->FreeNotification(this);
    }
    UpdateState();
}

void TDataSource::SetEnabled(bool enabled) {
    if (!enabled) WriteLinksBeforeLeaving();
    FEnabled = enabled;
    UpdateState();
}

// What the links hold for the record being edited goes into it before they lose the record; a value the
// record refuses raises here and leaves the source as it was.
void TDataSource::WriteLinksBeforeLeaving() {
    if (FState == dsEdit || FState == dsInsert) NotifyLinks(deUpdateRecord, 0);
}

void TDataSource::Edit() {
    if (FAutoEdit && FState == dsBrowse) FDataSet->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* dataSet) const {
    for (; dataSet; dataSet = dataSet->GetDataSource()->DataSet()) {
        if (!dataSet->GetDataSource()) return false;
        if (dataSet->GetDataSource() == this) return true;
    }
    return false;
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) SetDataSet(nullptr);
}

void TDataSource::UpdateState() {
    const TDataSetState state = FEnabled && FDataSet ? FDataSet->State() : dsInactive;
    if (state == FState) return;
    FState = state;
    NotifyLinks(deUpdateState, 0);
    if (OnStateChange) OnStateChange(this);
}

void TDataSource::NotifyLinks(TDataEvent event, NativeInt info) {
    // A hook may detach a link; walk a copy.
    const std::vector<TDataLink*> links = FDataLinks;
    for (TDataLink* link : links)
        if (std::find(FDataLinks.begin(), FDataLinks.end(), link) != FDataLinks.end()) link->DataEvent(event, info);
}

void TDataSource::DataEvent(TDataEvent event, NativeInt info) {
    if (event == deUpdateState) return UpdateState();
    if (FState == dsInactive) return;
    NotifyLinks(event, info);
    switch (event) {
        case deFieldChange:
            if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
            break;
        case deRecordChange:
        case deDataSetChange:
        case deDataSetScroll:
        case deLayoutChange:
            if (OnDataChange) OnDataChange(this, nullptr);
            break;
        case deUpdateRecord:
            if (OnUpdateData) OnUpdateData(this);
            break;
        default:
            break;
    }
}

// ---- TDataLink

TDataLink::~TDataLink() {
    // Hooks of the derived class are gone by now: leave without telling them.
    if (!FDataSource) return;
    auto& links = FDataSource->FDataLinks;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

void TDataLink::SetDataSource(TDataSource* dataSource) {
    if (dataSource == FDataSource || FDataSourceFixed) return;
    if (FDataSource) {
        auto& links = FDataSource->FDataLinks;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    FDataSource = dataSource;
    if (FDataSource) FDataSource->FDataLinks.push_back(this);
    UpdateState();
}

void TDataLink::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    UpdateState();
}

void TDataLink::UpdateState() {
    const TDataSetState state = FDataSource ? FDataSource->State() : dsInactive;
    const bool active = state != dsInactive;
    if (active != FActive) {
        FActive = active;
        if (FActive) UpdateRange();
        ActiveChanged();
    }
    const bool editing = (state == dsEdit || state == dsInsert || state == dsSetKey) && !FReadOnly;
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

void TDataLink::SetBufferCount(Integer count) {
    FBufferCount = std::max(count, 1);
    if (FActive) UpdateRange();
}

Integer TDataLink::UpdateRange() {
    TDataSet* dataSet = DataSet();
    const Integer count = dataSet->RecordCount();
    const Integer current = std::max(dataSet->CurrentIndex(), 0);
    const Integer old = FFirst;
    FFirst = std::clamp(FFirst, std::max(current - FBufferCount + 1, 0), current);
    // Keep the window full when records are there to fill it.
    FFirst = std::max(std::min(FFirst, count - FBufferCount), 0);
    return FFirst - old;
}

Integer TDataLink::RecordCount() const {
    if (!FActive) return 0;
    return std::clamp(DataSet()->RecordCount() - FFirst, 0, FBufferCount);
}

Integer TDataLink::ActiveRecord() const {
    if (!FActive) return 0;
    const TDataSet* dataSet = DataSet();
    const Integer read = dataSet->ReadIndex() >= 0 ? dataSet->ReadIndex() : dataSet->CurrentIndex();
    return std::max(read - FFirst, 0);
}

void TDataLink::SetActiveRecord(Integer index) {
    if (FActive && index >= 0 && index < RecordCount()) DataSet()->SetReadIndex(FFirst + index);
}

bool TDataLink::Edit() {
    if (!FReadOnly && FDataSource) FDataSource->Edit();
    return FEditing;
}

void TDataLink::UpdateRecord() {
    FUpdating = true;
    TScopeExit restore([&] { FUpdating = false; });
    UpdateData();
}

Integer TDataLink::MoveBy(Integer distance) { return DataSet()->MoveBy(distance); }

void TDataLink::DataEvent(TDataEvent event, NativeInt info) {
    if (event == deUpdateState) return UpdateState();
    if (!FActive) return;
    switch (event) {
        case deFieldChange:
        case deRecordChange:
            if (!FUpdating) RecordChanged(reinterpret_cast<TField*>(info));
            break;
        case deDataSetChange:
            UpdateRange();
            DataSetChanged();
            break;
        case deDataSetScroll:
            DataSetScrolled(UpdateRange());
            break;
        case deLayoutChange:
            UpdateRange();
            LayoutChanged();
            break;
        case deUpdateRecord:
            UpdateRecord();
            break;
        case deCheckBrowseMode:
            CheckBrowseMode();
            break;
        case deFocusControl:
            FocusControl(reinterpret_cast<TField**>(info));
            break;
        default:
            break;
    }
}
