// DataPacket.h - the data packet a provider hands to a client data set: field definitions and rows,
// written as one byte string of our own layout (or as its head and runs of rows) so it can travel inside
// a Variant as an immutable value. Reading checks every length against the bytes present. Making and taking packets is left to the
// provider and the client data set.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/rtl/Variant.h"

struct TDataPacket {
    std::vector<TFieldDef> Fields;
    // Per row its values in field order, as PackRecord (RecordBytes.h) makes them: a data set keeps its
    // records so, and rows pass between the two without being taken apart.
    std::vector<String> Rows;
};

// Where a packet's rows lie: from Start in its first part on, Count rows of FieldCount values each.
struct TDataPacketRows {
    size_t Start = 0;
    uint32_t Count = 0;
    size_t FieldCount = 0;
};

struct TDataPacketLayout {
    std::vector<TFieldDef> Fields;
    TDataPacketRows Rows;
};

// The packet's bytes before its rows, for rowCount rows of rowBytes bytes in all, with room for the rows,
// which the caller appends in order.
String DataPacketHead(const std::vector<TFieldDef>& fields, size_t rowCount, size_t rowBytes);
// Each row must hold one value per field.
String WriteDataPacket(const std::vector<TFieldDef>& fields, const std::vector<std::string_view>& rows);
String WriteDataPacket(const TDataPacket& packet);
// A packet may also travel as a variant array of byte strings: the head as DataPacketHead writes it for
// no rows of its own, then runs of whole rows. A data set's blocks of records travel so without a copy.
Variant DataPacketOfRuns(String head, std::vector<String> runs);
// The byte strings of a packet: its one string, or the head and the runs; empty for a value that is
// neither.
std::vector<std::string_view> PacketParts(const Variant& packet);
// Raise EDatabaseError "Invalid data packet" for bytes that are not a whole, consistent packet: every row
// is walked, so the rows of a packet that passes can be read without checks.
TDataPacketLayout ReadDataPacketLayout(const std::vector<std::string_view>& parts);
TDataPacket ReadDataPacket(const String& bytes);
// Hands each row of the packet's parts to each, in order, as a view into them.
void ForEachPacketRow(const std::vector<std::string_view>& parts,
                      const TDataPacketRows& rows,
                      const std::function<void(std::string_view row)>& each);
