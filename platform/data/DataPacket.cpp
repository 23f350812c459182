// DataPacket.cpp - the packet layout: "HXDP", a version byte, the field count and per field its name,
// type, size and required flag, then the row count and per row one tagged value per field (RecordBytes.h).
// Counts are 32-bit little-endian; a field name carries a 32-bit length.
#include "platform/data/DataPacket.h"

#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"
#include "platform/rtl/VarArrays.h"

namespace {

constexpr char kMagic[] = "HXDP";
constexpr Byte kVersion = 1;

// Steps over the rows, handing each to each when there is one; raises when the parts do not end with the
// last row.
void WalkRows(const std::vector<std::string_view>& parts,
              const TDataPacketRows& rows,
              const std::function<void(std::string_view)>* each) {
    uint32_t walked = 0;
    for (size_t part = 0; part < parts.size(); ++part) {
        TByteReader reader(parts[part], part == 0 ? rows.Start : 0);
        while (!reader.AtEnd()) {
            if (walked == rows.Count) DatabaseError(SInvalidDataPacket);
            const size_t start = reader.Position();
            for (size_t i = 0; i < rows.FieldCount; ++i)
                reader.SkipValue();
            if (each) (*each)(parts[part].substr(start, reader.Position() - start));
            ++walked;
        }
    }
    if (walked != rows.Count) DatabaseError(SInvalidDataPacket);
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

Variant DataPacketOfRuns(String head, std::vector<String> runs) {
    auto* parts = new TVarArray(varVariant, {{0, Integer(runs.size() + 1)}});
    Variant packet = Variant::FromArray(parts);
    parts->Elements()[0] = Variant(std::move(head));
    for (size_t i = 0; i < runs.size(); ++i)
        parts->Elements()[i + 1] = Variant(std::move(runs[i]));
    return packet;
}

std::vector<std::string_view> PacketParts(const Variant& packet) {
    if (packet.VType() == varString) return {packet.RawString()};
    if (packet.VType() != (varArray | varVariant) || packet.RawArray()->DimCount() != 1) return {};
    std::vector<std::string_view> parts;
    for (const Variant& part : packet.RawArray()->Elements()) {
        if (part.VType() != varString) return {};
        parts.emplace_back(part.RawString());
    }
    return parts;
}

TDataPacketLayout ReadDataPacketLayout(const std::vector<std::string_view>& parts) {
    if (parts.empty()) DatabaseError(SInvalidDataPacket);
    TByteReader reader(parts[0]);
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
    // Each row takes a byte per field at least, in this part or the runs after it.
    const uint32_t rowCount = reader.U32();
    size_t rowBytes = parts[0].size() - reader.Position();
    for (size_t part = 1; part < parts.size(); ++part)
        rowBytes += parts[part].size();
    if ((fieldCount == 0 && rowCount > 0) || (fieldCount > 0 && rowCount > rowBytes / fieldCount))
        DatabaseError(SInvalidDataPacket);
    packet.Rows = {reader.Position(), rowCount, fieldCount};
    WalkRows(parts, packet.Rows, nullptr);
    return packet;
}

TDataPacket ReadDataPacket(const String& bytes) {
    const std::vector<std::string_view> parts{bytes};
    TDataPacketLayout layout = ReadDataPacketLayout(parts);
    TDataPacket packet{std::move(layout.Fields), {}};
    packet.Rows.reserve(layout.Rows.Count);
    ForEachPacketRow(parts, layout.Rows, [&packet](std::string_view row) { packet.Rows.emplace_back(row); });
    return packet;
}

void ForEachPacketRow(const std::vector<std::string_view>& parts,
                      const TDataPacketRows& rows,
                      const std::function<void(std::string_view row)>& each) {
    WalkRows(parts, rows, &each);
}
