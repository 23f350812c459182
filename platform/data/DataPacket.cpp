// DataPacket.cpp - the packet layout: "HXDP", a version byte, the field count and per field its name,
// type, size and required flag, then the row count and per row one tagged value per field (RecordBytes.h).
// Counts are 32-bit little-endian; a field name carries a 32-bit length.
#include "platform/data/DataPacket.h"

#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"

namespace {

constexpr char kMagic[] = "HXDP";
constexpr Byte kVersion = 1;

}  // namespace

String WriteDataPacket(const std::vector<TFieldDef>& fields, const std::vector<std::string_view>& rows) {
    String out(kMagic);
    out += char(kVersion);
    PutU32(out, uint32_t(fields.size()));
    for (const TFieldDef& def : fields) {
        PutText(out, def.Name);
        out += char(def.DataType);
        PutU32(out, uint32_t(def.Size));
        out += char(def.Required);
    }
    size_t rowBytes = 0;
    for (const std::string_view row : rows)
        rowBytes += row.size();
    out.reserve(out.size() + 4 + rowBytes);
    PutU32(out, uint32_t(rows.size()));
    for (const std::string_view row : rows)
        out += row;
    return out;
}

String WriteDataPacket(const TDataPacket& packet) {
    return WriteDataPacket(packet.Fields, std::vector<std::string_view>(packet.Rows.begin(), packet.Rows.end()));
}

TDataPacketView ReadDataPacketView(std::string_view bytes) {
    TByteReader reader(bytes);
    if (std::string_view(reader.Take(4), 4) != kMagic || reader.U8() != kVersion) DatabaseError(SInvalidDataPacket);
    TDataPacketView packet;
    TFieldDefs names;  // rejects duplicate names
    const uint32_t fieldCount = reader.Count(10);
    for (uint32_t i = 0; i < fieldCount; ++i) {
        TFieldDef def;
        def.Name = String(reader.Text());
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

TDataPacket ReadDataPacket(const String& bytes) {
    TDataPacketView view = ReadDataPacketView(bytes);
    return {std::move(view.Fields), std::vector<String>(view.Rows.begin(), view.Rows.end())};
}
