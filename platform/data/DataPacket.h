// DataPacket.h - the data packet a provider hands to a client data set: field definitions and rows,
// written as one byte string of our own layout so it can travel inside a Variant as an immutable value.
// Reading checks every length against the bytes present. Making and taking packets is left to the
// provider and the client data set.
#pragma once

#include <vector>

#include "platform/data/DataSet.h"

struct TDataPacket {
    std::vector<TFieldDef> Fields;
    std::vector<TRecordValues> Rows;  // one value per field, in field order
};

String WriteDataPacket(const TDataPacket& packet);
// Raises EDatabaseError "Invalid data packet" for bytes that are not a whole, consistent packet.
TDataPacket ReadDataPacket(const String& bytes);
