// RecordBytes.cpp - writing and reading tagged values.
#include "platform/data/RecordBytes.h"

#include <cstring>

#include "platform/data/DbConsts.h"

namespace {

enum TTag : Byte { tagNull, tagInteger, tagFloat, tagText, tagBytes };

void PutU64(String& out, uint64_t value) {
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(value >> (8 * i));
    out.append(bytes, 8);
}

// The bytes a value takes, so a record's string is sized once.
size_t ValueSize(const TDbValue& value) {
    if (const auto* text = std::get_if<String>(&value)) return 5 + text->size();
    if (const auto* bytes = std::get_if<TDbBlob>(&value)) return 5 + bytes->Bytes.size();
    return std::holds_alternative<TDbNull>(value) ? 1 : 9;
}

}  // namespace

void PutU32(String& out, uint32_t value) {
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    out.append(bytes, 4);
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

const char* TByteReader::Take(size_t count) {
    if (count > FBytes.size() - FPos) DatabaseError(SInvalidDataPacket);
    const char* at = FBytes.data() + FPos;
    FPos += count;
    return at;
}

uint64_t TByteReader::U64() {
    const auto* p = reinterpret_cast<const unsigned char*>(Take(8));
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

uint32_t TByteReader::U32() {
    const auto* p = reinterpret_cast<const unsigned char*>(Take(4));
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

String TByteReader::Text() {
    const uint32_t size = U32();
    return String(Take(size), size);
}

uint32_t TByteReader::Count(size_t minimum) {
    const uint32_t count = U32();
    if (minimum > 0 && count > (FBytes.size() - FPos) / minimum) DatabaseError(SInvalidDataPacket);
    return count;
}

TDbValue TByteReader::Value() {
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

void TByteReader::SkipValue() {
    switch (U8()) {
        case tagNull:
            return;
        case tagInteger:
        case tagFloat:
            Take(8);
            return;
        case tagText:
        case tagBytes:
            Take(U32());
            return;
        default:
            DatabaseError(SInvalidDataPacket);
    }
}

String PackRecord(const std::vector<TDbValue>& values) {
    size_t size = 0;
    for (const TDbValue& value : values)
        size += ValueSize(value);
    String bytes;
    bytes.reserve(size);
    for (const TDbValue& value : values)
        PutValue(bytes, value);
    return bytes;
}

void UnpackRecord(const String& bytes, std::vector<TDbValue>& values) {
    values.clear();
    TByteReader reader(bytes);
    while (!reader.AtEnd())
        values.push_back(reader.Value());
}

bool RecordFitsStorage(const String& bytes, const std::vector<TFieldStorage>& storage) {
    static constexpr TTag kTagOf[] = {tagNull, tagInteger, tagFloat, tagText, tagBytes};  // by TFieldStorage
    TByteReader reader(bytes);
    for (const TFieldStorage kind : storage) {
        if (reader.AtEnd()) return false;
        const Byte tag = Byte(bytes[reader.Position()]);
        if (tag != tagNull && kind != fsNone && tag != kTagOf[kind]) return false;
        reader.SkipValue();
    }
    return reader.AtEnd();
}
