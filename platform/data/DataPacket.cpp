// DataPacket.cpp - the packet layout: "HXDP", a version byte, the field count and per field its name,
// type, size and required flag, then the row count and per row one tagged value per field. Numbers are
// little-endian; texts and bytes carry a 32-bit length.
#include "platform/data/DataPacket.h"

#include <cstring>

#include "platform/data/DbConsts.h"

namespace {

constexpr char kMagic[] = "HXDP";
constexpr Byte kVersion = 1;
enum TTag : Byte { tagNull, tagInteger, tagFloat, tagText, tagBytes };

void PutU64(String& out, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += char(value >> (8 * i));
}
void PutU32(String& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += char(value >> (8 * i));
}
void PutText(String& out, const String& text) {
    PutU32(out, uint32_t(text.size()));
    out += text;
}

void PutValue(String& out, const TDbValue& value) {
    if (const auto* number = std::get_if<Int64>(&value)) {
        out += char(tagInteger);
        PutU64(out, uint64_t(*number));
    } else if (const auto* real = std::get_if<Double>(&value)) {
        uint64_t bits;
        std::memcpy(&bits, real, sizeof bits);
        out += char(tagFloat);
        PutU64(out, bits);
    } else if (const auto* text = std::get_if<String>(&value)) {
        out += char(tagText);
        PutText(out, *text);
    } else if (const auto* bytes = std::get_if<TDbBlob>(&value)) {
        out += char(tagBytes);
        PutText(out, bytes->Bytes);
    } else {
        out += char(tagNull);
    }
}

class TPacketReader {
public:
    explicit TPacketReader(const String& bytes) : FBytes(bytes) {}

    const char* Take(size_t count) {
        if (count > FBytes.size() - FPos) DatabaseError(SInvalidDataPacket);
        const char* at = FBytes.data() + FPos;
        FPos += count;
        return at;
    }
    uint64_t U64() {
        const auto* p = reinterpret_cast<const unsigned char*>(Take(8));
        uint64_t value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | p[i];
        return value;
    }
    uint32_t U32() {
        const auto* p = reinterpret_cast<const unsigned char*>(Take(4));
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    Byte U8() { return Byte(*Take(1)); }
    String Text() {
        const uint32_t size = U32();
        return String(Take(size), size);
    }
    // A count of items each at least minimum bytes long cannot exceed what is left.
    uint32_t Count(size_t minimum) {
        const uint32_t count = U32();
        if (minimum > 0 && count > (FBytes.size() - FPos) / minimum) DatabaseError(SInvalidDataPacket);
        return count;
    }
    TDbValue Value() {
        switch (U8()) {
            case tagNull:
                return TDbNull{};
            case tagInteger:
                return Int64(U64());
            case tagFloat: {
                const uint64_t bits = U64();
                double real;
                std::memcpy(&real, &bits, sizeof real);
                return real;
            }
            case tagText:
                return Text();
            case tagBytes:
                return TDbBlob{Text()};
            default:
                DatabaseError(SInvalidDataPacket);
        }
    }
    bool AtEnd() const { return FPos == FBytes.size(); }

private:
    const String& FBytes;
    size_t FPos = 0;
};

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
    PutU32(out, uint32_t(packet.Rows.size()));
    for (const TRecordValues& row : packet.Rows)
        for (size_t i = 0; i < packet.Fields.size(); ++i)
            PutValue(out, i < row.size() ? row[i] : TDbValue(TDbNull{}));
    return out;
}

TDataPacket ReadDataPacket(const String& bytes) {
    TPacketReader reader(bytes);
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
        TRecordValues& row = packet.Rows.emplace_back();
        for (uint32_t i = 0; i < fieldCount; ++i)
            row.push_back(reader.Value());
    }
    if (!reader.AtEnd()) DatabaseError(SInvalidDataPacket);
    return packet;
}
