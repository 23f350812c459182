// DataPacket.cpp - the packet layout: "HXDP", a version byte, the field count and per field its name,
// type, size and required flag, then the row count and per row one tagged value per field (RecordBytes.h).
// Counts are 32-bit little-endian; a field name carries a 32-bit length.
#include "platform/data/DataPacket.h"

#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"

namespace {

constexpr char kMagic[] = "HXDP";
constexpr Byte kVersion = 1;

// Steps over the rows, handing each to each when there is one, and answers where they end.
size_t WalkRows(std::string_view bytes, const TDataPacketRows& rows, const std::function<void(std::string_view)>* each) {
    TByteReader reader(bytes, rows.Start);
    for (uint32_t r = 0; r < rows.Count; ++r) {
        const size_t start = reader.Position();
        for (size_t i = 0; i < rows.FieldCount; ++i)
            reader.SkipValue();
        if (each) (*each)(bytes.substr(start, reader.Position() - start));
    }
    return reader.Position();
}

}  // namespace

String DataPacketHead(const std::vector<TFieldDef>& fields, size_t rowCount, size_t rowBytes) {
    String out(kMagic);
    out += char(kVersion);
    PutU32(out, uint32_t(fields.size()));
    for (const TFieldDef& def : fields) {
        PutText(out, def.Name);
        out += char(def.DataType);
        PutU32(out, uint32_t(def.Size));
        out += char(def.Required);
    }
    out.reserve(out.size() + 4 + rowBytes);
    PutU32(out, uint32_t(rowCount));
    return out;
}

String WriteDataPacket(const std::vector<TFieldDef>& fields, const std::vector<std::string_view>& rows) {
    size_t rowBytes = 0;
    for (const std::string_view row : rows)
        rowBytes += row.size();
    String out = DataPacketHead(fields, rows.size(), rowBytes);
    for (const std::string_view row : rows)
        out += row;
    return out;
}

String WriteDataPacket(const TDataPacket& packet) {
    return WriteDataPacket(packet.Fields, std::vector<std::string_view>(packet.Rows.begin(), packet.Rows.end()));
}

TDataPacketLayout ReadDataPacketLayout(std::string_view bytes) {
    TByteReader reader(bytes);
    if (std::string_view(reader.Take(4), 4) != kMagic || reader.U8() != kVersion) DatabaseError(SInvalidDataPacket);
    TDataPacketLayout packet;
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
    packet.Rows = {reader.Position(), rowCount, fieldCount};
    if (WalkRows(bytes, packet.Rows, nullptr) != bytes.size()) DatabaseError(SInvalidDataPacket);
    return packet;
}

TDataPacket ReadDataPacket(const String& bytes) {
    TDataPacketLayout layout = ReadDataPacketLayout(bytes);
    TDataPacket packet{std::move(layout.Fields), {}};
    packet.Rows.reserve(layout.Rows.Count);
    ForEachPacketRow(bytes, layout.Rows, [&packet](std::string_view row) { packet.Rows.emplace_back(row); });
    return packet;
}

void ForEachPacketRow(std::string_view bytes,
                      const TDataPacketRows& rows,
                      const std::function<void(std::string_view row)>& each) {
    WalkRows(bytes, rows, &each);
}
