// pgdDataSets.cpp - datasets, the report's dataset collection and the global dataset list.
#include "report/pgdDataSets.h"

#include "platform/rtl/SysUtils.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"

HX_COMPONENT_IMPL(TpgdDataSet)
HX_COMPONENT_IMPL(TpgdUserDataSet)
HX_CLASS_IMPL_DESCRIBED(TpgdCustomDBDataSet)
HX_CLASS_IMPL(TpgdCustomDatabase)
HX_CLASS_IMPL_DESCRIBED(TpgdDataSetItem)
HX_CLASS_IMPL(TpgdReportDataSets)
HX_CLASS_IMPL(TpgdGlobalDataSetList)

namespace {

TpgdGlobalDataSetList* gDataSets = nullptr;

// Locks the global list for the life of the object.
class TGlobalListLock {
public:
    TGlobalListLock() { GlobalDataSets()->LockGlobalDataSets(); }
    ~TGlobalListLock() { GlobalDataSets()->UnlockGlobalDataSets(); }
    TGlobalListLock(const TGlobalListLock&) = delete;
    TGlobalListLock& operator=(const TGlobalListLock&) = delete;
};

}  // namespace

TpgdGlobalDataSetList* GlobalDataSets() {
    if (!gDataSets) gDataSets = new TpgdGlobalDataSetList;
    return gDataSets;
}

// --- TpgdDataSet ---

TpgdDataSet::TpgdDataSet(TComponent* owner) : TpgdDialogComponent(owner) {
    TGlobalListLock lock;
    GlobalDataSets()->Add(this);
}

TpgdDataSet::~TpgdDataSet() {
    TGlobalListLock lock;
    GlobalDataSets()->Remove(this);
}

void TpgdDataSet::Describe(TClassInfoBuilder& b) {
    b.Property("Enabled", &TpgdDataSet::Enabled, &TpgdDataSet::SetEnabled).Default(true);
    b.Property("RangeBegin", &TpgdDataSet::RangeBegin, &TpgdDataSet::SetRangeBegin).Default(rbFirst);
    b.Property("RangeEnd", &TpgdDataSet::RangeEnd, &TpgdDataSet::SetRangeEnd).Default(reLast);
    b.Property("RangeEndCount", &TpgdDataSet::RangeEndCount, &TpgdDataSet::SetRangeEndCount).Default(0);
    b.Property("UserName", &TpgdDataSet::UserName, &TpgdDataSet::SetUserName);
    b.Property("OnCheckEOF", &TpgdDataSet::OnCheckEOF, &TpgdDataSet::OnCheckEOF);
    b.Property("OnFirst", &TpgdDataSet::OnFirst, &TpgdDataSet::OnFirst);
    b.Property("OnNext", &TpgdDataSet::OnNext, &TpgdDataSet::OnNext);
    b.Property("OnPrior", &TpgdDataSet::OnPrior, &TpgdDataSet::OnPrior);
}

void TpgdDataSet::SetUserName(const String& value) {
    if (Trim(value).empty()) throw Exception(GetResources()->GetResourceString("prInvProp"));
    FUserName = value;
}

void TpgdDataSet::SetName(const String& name) {
    const String old = Name();
    TpgdDialogComponent::SetName(name);
    if (!name.empty() && Name() == name && (FUserName.empty() || FUserName == old)) SetUserName(name);
}

void TpgdDataSet::Open() {
    if (OnOpen) OnOpen(this);
}

void TpgdDataSet::Close() {
    if (OnClose) OnClose(this);
}

void TpgdDataSet::First() {
    FRecNo = 0;
    FEndReached = false;
    if (OnFirst) OnFirst(this);
}

void TpgdDataSet::Next() {
    FEndReached = false;
    ++FRecNo;
    if (FRangeEnd == reCount && FRecNo >= FRangeEndCount) {
        FRecNo = FRangeEndCount - 1;
        FEndReached = true;
        return;
    }
    if (OnNext) OnNext(this);
}

void TpgdDataSet::Prior() {
    --FRecNo;
    if (OnPrior) OnPrior(this);
}

bool TpgdDataSet::Eof() {
    bool eof = FRangeEnd == reCount && (FRecNo >= FRangeEndCount || FEndReached);
    if (OnCheckEOF) OnCheckEOF(this, eof);
    return eof;
}

Integer TpgdDataSet::RecordCount() {
    return FRangeBegin == rbFirst && FRangeEnd == reCount ? FRangeEndCount : 0;
}

bool TpgdDataSet::HasField(const String& name) {
    TStringList fields;
    GetFieldList(&fields);
    return fields.IndexOf(name) >= 0;
}

// --- TpgdUserDataSet ---

TpgdUserDataSet::TpgdUserDataSet(TComponent* owner) : TpgdDataSet(owner), FFields(new TStringList) {}

TpgdUserDataSet::~TpgdUserDataSet() { delete FFields; }

void TpgdUserDataSet::Describe(TClassInfoBuilder& b) {
    b.Property("Fields", &TpgdUserDataSet::Fields, &TpgdUserDataSet::SetFields);
    b.Property("OnGetValue", &TpgdUserDataSet::OnGetValue, &TpgdUserDataSet::OnGetValue);
}

Variant TpgdUserDataSet::GetValue(const String& index) {
    Variant value = Null;
    if (OnGetValue) OnGetValue(index, value);
    return value;
}

WideString TpgdUserDataSet::GetDisplayText(const String& index) {
    if (!OnGetValue) return WideString();
    Variant value = Null;
    OnGetValue(index, value);
    return VarToWideStr(value);
}

// --- database bases ---

TpgdCustomDBDataSet::TpgdCustomDBDataSet(TComponent* owner)
    : TpgdDataSet(owner), FFields(new TStringList), FFieldAliases(new TStringList) {
    FFields->SetSorted(true);
}

TpgdCustomDBDataSet::~TpgdCustomDBDataSet() {
    delete FFields;
    delete FFieldAliases;
}

void TpgdCustomDBDataSet::Describe(TClassInfoBuilder& b) {
    b.Property("CloseDataSource", &TpgdCustomDBDataSet::CloseDataSource, &TpgdCustomDBDataSet::SetCloseDataSource)
        .Default(false);
    b.Property("FieldAliases", &TpgdCustomDBDataSet::FieldAliases, &TpgdCustomDBDataSet::SetFieldAliases);
    b.Property("OpenDataSource", &TpgdCustomDBDataSet::OpenDataSource, &TpgdCustomDBDataSet::SetOpenDataSource)
        .Default(true);
    b.Property("OnClose", &TpgdCustomDBDataSet::OnClose, &TpgdCustomDBDataSet::OnClose);
    b.Property("OnOpen", &TpgdCustomDBDataSet::OnOpen, &TpgdCustomDBDataSet::OnOpen);
}

Integer TpgdCustomDBDataSet::FieldsCount() {
    TStringList fields;
    GetFieldList(&fields);
    return fields.Count();
}

// --- the report's datasets ---

void TpgdDataSetItem::Describe(TClassInfoBuilder& b) {
    b.Property("DataSet", &TpgdDataSetItem::DataSet, &TpgdDataSetItem::SetDataSet);
    b.Property("DataSetName", &TpgdDataSetItem::DataSetName, &TpgdDataSetItem::SetDataSetName);
}

void TpgdDataSetItem::Assign(TPersistent* source) {
    if (auto* item = dynamic_cast<TpgdDataSetItem*>(source)) {
        FDataSet = item->FDataSet;
        FDataSetName = item->FDataSetName;
        return;
    }
    TCollectionItem::Assign(source);
}

void TpgdDataSetItem::SetDataSet(TpgdDataSet* value) {
    FDataSet = value;
    // A dataset on another form tells the report when it goes.
    auto* datasets = dynamic_cast<TpgdReportDataSets*>(Collection());
    if (value && datasets && datasets->Report()) value->FreeNotification(datasets->Report());
    FDataSetName = value ? value->UserName() : String();
}

String TpgdDataSetItem::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TpgdDataSetItem::SetDataSetName(const String& value) {
    FDataSetName = value;
    auto* datasets = dynamic_cast<TpgdReportDataSets*>(Collection());
    FDataSet = DataSetByUserName(FDataSet, value, datasets ? datasets->Report() : nullptr);
    if (FDataSet && datasets && datasets->Report()) FDataSet->FreeNotification(datasets->Report());
}

TpgdReportDataSets::TpgdReportDataSets(TpgdReport* report)
    : TCollection(TpgdDataSetItem::StaticClass(), &NewCollectionItem<TpgdDataSetItem>), FReport(report) {}

TpgdDataSetItem* TpgdReportDataSets::Find(const TpgdDataSet* dataSet) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->DataSet() == dataSet) return Items(i);
    return nullptr;
}

TpgdDataSetItem* TpgdReportDataSets::Find(const String& name) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->DataSet() && AnsiSameText(Items(i)->DataSet()->UserName(), name)) return Items(i);
    return nullptr;
}

void TpgdReportDataSets::BeginReport() {
    for (Integer i = 0; i < Count(); ++i) {
        if (TpgdDataSet* dataSet = Items(i)->DataSet()) {
            dataSet->SetReport(FReport);
            dataSet->Initialize();
        }
    }
}

void TpgdReportDataSets::EndReport() {
    for (Integer i = 0; i < Count(); ++i)
        if (TpgdDataSet* dataSet = Items(i)->DataSet()) dataSet->Finalize();
}

TpgdDataSet* DataSetByUserName(TpgdDataSet* current, const String& name, TpgdComponent* owner) {
    if (name.empty()) return nullptr;
    if (!owner) return current;
    const bool ownerIsReport = owner->Is<TpgdReport>();
    TGlobalListLock lock;
    TpgdGlobalDataSetList* list = GlobalDataSets();
    for (Integer i = 0; i < list->Count(); ++i) {
        auto* dataSet = static_cast<TpgdDataSet*>(list->Items(i));
        if (!AnsiSameText(dataSet->UserName(), name)) continue;
        // Another report's datasets are its own.
        if (ownerIsReport && dataSet->Owner() != owner && dataSet->Owner() && dataSet->Owner()->Is<TpgdReport>())
            continue;
        return dataSet;
    }
    return current;
}
