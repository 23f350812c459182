// ClientDataSet.h - TDataSetProvider, which turns a data set's rows into a data packet, and
// TClientDataSet, an in-memory data set that takes such a packet as its Data. The packet is carried
// in a Variant as an 8-bit string of bytes, or, from a set the provider opened for it alone, as an array
// of such strings: the head and the set's blocks of rows (DataPacket.h).
#pragma once

#include "platform/data/DataPacket.h"
#include "platform/data/MemDataSet.h"

class TDataSetProvider : public TComponent {
    HX_CLASS(TDataSetProvider, TComponent)
public:
    explicit TDataSetProvider(TComponent* owner) : TComponent(owner) {}
    ~TDataSetProvider() override;
    static void Describe(TClassInfoBuilder& builder);

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    // Every visible row of the data set with its fields' definitions. A closed set is opened for the
    // reading and closed again (its blocks of rows may travel in the packet as they are); an open one
    // keeps its current record. Raises EDatabaseError
    // "Missing DataSet property" without a set.
    Variant Data();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FDataSet = nullptr;
};

class TClientDataSet : public TMemDataSet {
    HX_CLASS(TClientDataSet, TMemDataSet)
public:
    explicit TClientDataSet(TComponent* owner) : TMemDataSet(owner) {}

    // The current rows as a packet; Null while closed.
    Variant Data() const;
    // Replaces the rows and the field definitions with the packet's and opens the set. An invalid
    // packet raises EDatabaseError and leaves the set as it was; Null closes the set. The set keeps the
    // packet's bytes as its records: a packet moved in is not copied.
    void SetData(Variant packet);
    // Opening without a packet needs CreateDataSet; Open alone raises "Missing data provider or data packet".

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void LoadRecords() override;

private:
    std::shared_ptr<Variant> FPacket;  // the packet, until the set opens on its rows
    TDataPacketRows FPacketRows;       // where they lie
    bool FHasPacket = false;
};
