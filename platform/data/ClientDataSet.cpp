// ClientDataSet.cpp - making a packet of a data set's rows and opening a client data set on one.
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataPacket.h"
#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"
#include "platform/rtl/VarArrays.h"

HX_COMPONENT_IMPL(TDataSetProvider)
HX_COMPONENT_IMPL(TClientDataSet)

namespace {

std::vector<TFieldDef> FieldDefsOf(const TDataSet* dataSet) {
    std::vector<TFieldDef> fields;
    for (Integer i = 0; i < dataSet->FieldCount(); ++i) {
        const TField* field = dataSet->Fields()[i];
        fields.push_back({field->FieldName(), field->DataType(), field->Size(), field->Required()});
    }
    return fields;
}

// The packet of the fields' definitions and the visible rows, walked without the controls seeing it. A set in browse
// state whose fields are its columns hands its rows over as they are kept, when no scroll handler would
// hear the walk.
String PacketOf(TDataSet* dataSet) {
    std::vector<TFieldDef> fields = FieldDefsOf(dataSet);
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

// The packet of a set opened for it alone and closed right after: the blocks its records were packed into
// travel as they are when they hold exactly its rows, so a large result is not copied. A set with a
// BeforeClose handler keeps them: a handler that raises would leave it open on blocks gone with the packet.
Variant PacketTakenFrom(TDataSet* dataSet) {
    std::vector<String> blocks;
    if (dataSet->State() != dsBrowse || dataSet->BeforeClose || !dataSet->TakeRecordBlocks(blocks) || blocks.empty())
        return PacketOf(dataSet);
    return DataPacketOfRuns(DataPacketHead(FieldDefsOf(dataSet), size_t(dataSet->RecordCount()), 0), std::move(blocks));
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
    Variant packet;
    try {
        packet = PacketTakenFrom(FDataSet);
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
    auto held = std::make_shared<Variant>(std::move(packet));
    const std::vector<std::string_view> parts = PacketParts(*held);
    if (parts.empty()) DatabaseError(SInvalidDataPacket, {}, this);
    const TDataPacketLayout read = ReadDataPacketLayout(parts);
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
    std::vector<std::string_view> parts = PacketParts(*FPacket);
    if (FPacket->VType() != varString) {
        // The set holds the packet's only copy (SetData takes it by value), so its runs of rows become the
        // arena's blocks as they are: their room serves the next result once these records are gone.
        std::vector<Variant>& runs = FPacket->RawArray()->Elements();
        for (size_t i = 1; i < runs.size(); ++i)
            parts[i] = Arena().Adopt(std::move(const_cast<String&>(runs[i].RawString())));
    }
    ReserveRecords(FPacketRows.Count);
    ForEachPacketRow(parts, FPacketRows, [this](std::string_view row) { AddPackedRecord(row); });
    KeepBlock(std::move(FPacket));  // its first part, which parts[0] lies in
}

void TClientDataSet::InternalClose() {
    TMemDataSet::InternalClose();
    FHasPacket = false;
}
