// DataPacket.cpp - the packet layout: "HXDP", a version byte, the field count and per field its name,
// type, size and required flag, then the row count and per row one tagged value per field. Numbers are
// little-endian; texts and bytes carry a 32-bit length.
#include "platform/data/DataPacket.h"

#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"

namespace {

constexpr char kMagic[] = "HXDP";
constexpr Byte kVersion = 1;

}  // namespace

String WriteDataPacket(const TDataPacket& packet) {
    String out(kMagic);
    out += char(kVersion);
    PutU32(out, uint32_t(packet.Fields.size()));
    for (const TFieldDef& def : packet.Fields) {
        PutText(out, def.Name);
        out += char(def.DataType);
        PutU32(out, uint32_t(def.Size));
        out += char(def.Required);
    }
    size_t rowBytes = 0;
    for (const String& row : packet.Rows)
        rowBytes += row.size();
    out.reserve(out.size() + 4 + rowBytes);
    PutU32(out, uint32_t(packet.Rows.size()));
    for (const String& row : packet.Rows)
        out += row;
    return out;
}

TDataPacket ReadDataPacket(const String& bytes) {
    TByteReader reader(bytes);
    if (String(reader.Take(4), 4) != kMagic || reader.U8() != kVersion) DatabaseError(SInvalidDataPacket);
    TDataPacket packet;
    TFieldDefs names;  // rejects duplicate names
    const uint32_t fieldCount = reader.Count(10);
    for (uint32_t i = 0; i < fieldCount; ++i) {
        TFieldDef def;
        def.Name = reader.Text();
        const Byte type = reader.U8();
        if (type > ftFMTBcd) DatabaseError(SInvalidDataPacket);
        def.DataType = TFieldType(type);
        def.Size = Integer(reader.U32());
        def.Required = reader.U8() != 0;
        if (def.Name.empty() || names.IndexOf(def.Name) >= 0) DatabaseError(SInvalidDataPacket);
        names.Add(def.Name, def.DataType);
        packet.Fields.push_back(def);
    }
    const uint32_t rowCount = reader.Count(fieldCount);
    if (fieldCount == 0 && rowCount > 0) DatabaseError(SInvalidDataPacket);
    packet.Rows.reserve(rowCount);
    for (uint32_t r = 0; r < rowCount; ++r) {
        const size_t start = reader.Position();
        for (uint32_t i = 0; i < fieldCount; ++i)
            reader.SkipValue();
        packet.Rows.push_back(bytes.substr(start, reader.Position() - start));
    }
    if (!reader.AtEnd()) DatabaseError(SInvalidDataPacket);
    return packet;
}
