// DataPacket.h - the data packet a provider hands to a client data set: field definitions and rows,
// written as one byte string of our own layout so it can travel inside a Variant as an immutable value.
// Reading checks every length against the bytes present. Making and taking packets is left to the
// provider and the client data set.
#pragma once

#include <vector>

#include "platform/data/DataSet.h"

struct TDataPacket {
    std::vector<TFieldDef> Fields;
    // Per row its values in field order, as PackRecord (RecordBytes.h) makes them: a data set keeps its
    // records so, and rows pass between the two without being taken apart.
    std::vector<String> Rows;
};

// Each row must hold one value per field.
String WriteDataPacket(const TDataPacket& packet);
// Raises EDatabaseError "Invalid data packet" for bytes that are not a whole, consistent packet.
TDataPacket ReadDataPacket(const String& bytes);
