// ClientDataSet.cpp - making a packet of a data set's rows and opening a client data set on one.
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataPacket.h"
#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"

HX_COMPONENT_IMPL(TDataSetProvider)
HX_COMPONENT_IMPL(TClientDataSet)

namespace {

// The packet of the fields' definitions and the visible rows, walked without the controls seeing it. A set in browse
// state whose fields are its columns hands its rows over as they are kept, when no scroll handler would
// hear the walk.
String PacketOf(TDataSet* dataSet) {
    std::vector<TFieldDef> fields;
    for (Integer i = 0; i < dataSet->FieldCount(); ++i) {
        const TField* field = dataSet->Fields()[i];
        fields.push_back({field->FieldName(), field->DataType(), field->Size(), field->Required()});
    }
    size_t rowCount = 0, rowBytes = 0;
    const auto measure = [&](std::string_view row) {
        ++rowCount;
        rowBytes += row.size();
    };
    if (dataSet->State() == dsBrowse && !dataSet->BeforeScroll && !dataSet->AfterScroll &&
        dataSet->VisibleRecordBytes(measure)) {
        String packet = DataPacketHead(fields, rowCount, rowBytes);
        dataSet->VisibleRecordBytes([&packet](std::string_view row) { packet += row; });
        return packet;
    }
    TDataPacket packet{std::move(fields), {}};
    dataSet->DisableControls();
    const TBookmark current = dataSet->Bookmark();
    try {
        TRecordValues row;
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            row.clear();
            for (Integer i = 0; i < dataSet->FieldCount(); ++i)
                row.push_back(dataSet->Fields()[i]->Data());
            packet.Rows.push_back(PackRecord(row));
        }
        if (current) dataSet->GotoBookmark(current);
    } catch (...) {
        dataSet->EnableControls();
        throw;
    }
    dataSet->EnableControls();
    return WriteDataPacket(packet);
}

}  // namespace

// ---- TDataSetProvider

TDataSetProvider::~TDataSetProvider() { SetDataSet(nullptr); }

void TDataSetProvider::Describe(TClassInfoBuilder& b) {
    b.Property("DataSet", &TDataSetProvider::FDataSet, &TDataSetProvider::SetDataSet);
}

void TDataSetProvider::SetDataSet(TDataSet* dataSet) {
    if (FDataSet) FDataSet->RemoveFreeNotification(this);
    FDataSet = dataSet;
    if (FDataSet) FDataSet->FreeNotification(this);
}

void TDataSetProvider::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

Variant TDataSetProvider::Data() {
    if (!FDataSet) DatabaseError(SMissingDataSet, {}, this);
    if (FDataSet->Active()) return PacketOf(FDataSet);
    FDataSet->Open();
    String packet;
    try {
        packet = PacketOf(FDataSet);
    } catch (...) {
        FDataSet->Close();
        throw;
    }
    FDataSet->Close();
    return packet;
}

// ---- TClientDataSet

Variant TClientDataSet::Data() const {
    if (!Active()) return Null;
    return PacketOf(const_cast<TClientDataSet*>(this));
}

void TClientDataSet::SetData(Variant packet) {
    if (VarIsNull(packet) || VarIsEmpty(packet)) return Close();
    if (packet.VType() != varString) DatabaseError(SInvalidDataPacket, {}, this);
    auto held = std::make_shared<const Variant>(std::move(packet));
    const TDataPacketLayout read = ReadDataPacketLayout(held->RawString());
    Close();
    FieldDefs().Clear();
    for (const TFieldDef& def : read.Fields)
        FieldDefs().Add(def.Name, def.DataType, def.Size, def.Required);
    FPacket = std::move(held);
    FPacketRows = read.Rows;
    FHasPacket = true;
    Open();
}

void TClientDataSet::InternalOpen() {
    if (!FHasPacket && !Creating()) DatabaseError(SMissingDataPacket, {}, this);
    TMemDataSet::InternalOpen();
}

void TClientDataSet::LoadRecords() {
    if (!FPacket) return;
    ReserveRecords(FPacketRows.Count);
    ForEachPacketRow(FPacket->RawString(), FPacketRows, [this](std::string_view row) { AddPackedRecord(row); });
    KeepBlock(std::move(FPacket));
}

void TClientDataSet::InternalClose() {
    TMemDataSet::InternalClose();
    FHasPacket = false;
}
