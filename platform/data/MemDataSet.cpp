// MemDataSet.cpp - creating the in-memory set and emptying it, and following a master set.
#include "platform/data/MemDataSet.h"

#include "platform/data/DataSource.h"
#include "platform/data/DbConsts.h"
#include "platform/rtl/ScopeExit.h"

HX_COMPONENT_IMPL(TMemDataSet)

// Hears the master's moves and changes and has the detail set show the matching records again.
class TMasterDataLink : public TDataLink {
public:
    explicit TMasterDataLink(TMemDataSet& detail) : FDetail(detail) {}

protected:
    void ActiveChanged() override { FDetail.MasterChanged(); }
    void DataSetChanged() override { FDetail.MasterChanged(); }
    void DataSetScrolled(Integer) override { FDetail.MasterChanged(); }
    // Only a change of a key field moves the range; other fields leave it.
    void RecordChanged(TField* field) override {
        if (!field) return FDetail.MasterChanged();
        for (const TField* key : DataSet()->GetFieldList(FDetail.MasterFields()))
            if (key == field) return FDetail.MasterChanged();
    }

private:
    TMemDataSet& FDetail;
};

TMemDataSet::TMemDataSet(TComponent* owner) : TDataSet(owner), FMasterLink(new TMasterDataLink(*this)) {}

TMemDataSet::~TMemDataSet() = default;

void TMemDataSet::Describe(TClassInfoBuilder& b) {
    b.Property("MasterFields", &TMemDataSet::FMasterFields, &TMemDataSet::SetMasterFields);
    b.Property("MasterSource", &TMemDataSet::MasterSource, &TMemDataSet::SetMasterSource);
}

TDataSource* TMemDataSet::MasterSource() const { return FMasterLink->DataSource(); }

void TMemDataSet::SetMasterSource(TDataSource* source) {
    if (source && IsLinkedTo(source)) DatabaseError(SCircularDataLink, {}, this);
    FMasterLink->SetDataSource(source);
    MasterChanged();
}

void TMemDataSet::SetMasterFields(const String& names) {
    FMasterFields = names;
    MasterChanged();
}

void TMemDataSet::MasterChanged() {
    if (!Active()) return;
    CheckBrowseMode();
    RefreshView();
    First();
}

std::vector<std::pair<size_t, TDbValue>> TMemDataSet::MasterKeys() const {
    std::vector<std::pair<size_t, TDbValue>> keys;
    if (!FMasterLink->Active() || FMasterFields.empty()) return keys;
    for (const TField* master : FMasterLink->DataSet()->GetFieldList(FMasterFields)) {
        const Integer column = FieldDefs().IndexOf(master->FieldName());
        if (column < 0) DatabaseError(SFieldNotFound, {master->FieldName()}, this);
        keys.emplace_back(size_t(column), ValueForType(FieldDefs().Items(column).DataType, master->Data()));
    }
    return keys;
}

std::function<bool(const TRecordValues&)> TMemDataSet::RangeTest() const {
    auto keys = MasterKeys();
    if (keys.empty()) return {};
    return [keys = std::move(keys)](const TRecordValues& values) {
        for (const auto& [column, value] : keys)
            if (values[column] != value) return false;
        return true;
    };
}

void TMemDataSet::InitNewRecord(TRecordValues& values) {
    for (const auto& [column, value] : MasterKeys())
        values[column] = value;
}

void TMemDataSet::CreateDataSet() {
    CheckInactive();
    if (FieldDefs().Count() == 0)
        for (Integer i = 0; i < Fields().Count(); ++i) {
            const TField* field = Fields()[i];
            if (field->FieldKind() == fkData)
                FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), field->Required());
        }
    FCreating = true;
    TScopeExit restore([&] { FCreating = false; });
    Open();
}

void TMemDataSet::InternalOpen() {
    if (FieldDefs().Count() == 0) DatabaseError(SNoFieldDefs, {}, this);
    LoadRecords();
}

void TMemDataSet::EmptyDataSet() {
    CheckBrowseMode();
    InternalClose();
    RefreshView();
    First();
}
