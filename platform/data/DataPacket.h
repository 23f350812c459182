// DataPacket.h - the data packet a provider hands to a client data set: field definitions and rows,
// written as one byte string of our own layout so it can travel inside a Variant as an immutable value.
// Reading checks every length against the bytes present. Making and taking packets is left to the
// provider and the client data set.
#pragma once

#include <string_view>
#include <vector>

#include "platform/data/DataSet.h"

struct TDataPacket {
    std::vector<TFieldDef> Fields;
    // Per row its values in field order, as PackRecord (RecordBytes.h) makes them: a data set keeps its
    // records so, and rows pass between the two without being taken apart.
    std::vector<String> Rows;
};

// A packet read where it lies: the rows are views into the packet's bytes.
struct TDataPacketView {
    std::vector<TFieldDef> Fields;
    std::vector<std::string_view> Rows;
};

// Each row must hold one value per field.
String WriteDataPacket(const std::vector<TFieldDef>& fields, const std::vector<std::string_view>& rows);
String WriteDataPacket(const TDataPacket& packet);
// Raise EDatabaseError "Invalid data packet" for bytes that are not a whole, consistent packet.
TDataPacketView ReadDataPacketView(std::string_view bytes);
TDataPacket ReadDataPacket(const String& bytes);
