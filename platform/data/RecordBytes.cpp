// RecordBytes.cpp - writing and reading tagged values.
#include "platform/data/RecordBytes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/data/DbConsts.h"

namespace {

// A value's tag tells its kind and how many bytes follow: numbers and lengths take the fewest bytes that
// hold them, so a record of small numbers and short texts stays close to its values' own size.
enum TTag : Byte {
    tagNull,
    tagInteger,    // 8 bytes
    tagFloat,      // 8 bytes
    tagText,       // 32-bit length
    tagBytes,      // 32-bit length
    tagInteger1,   // 1 byte, signed
    tagInteger2,   // 2 bytes, signed
    tagInteger4,   // 4 bytes, signed
    tagFloatZero,  // +0.0, no bytes
    tagFloat4,     // a single float that widens back to the very double
    tagShortText,  // 8-bit length
    tagShortBytes  // 8-bit length
};

// An arena's first block is small, for the many sets of a few records; later ones double up to the largest.
constexpr size_t kFirstBlock = 4096;
constexpr size_t kLargestBlock = 1 << 20;

void PutLittleEndian(String& out, uint64_t value, int width) {
    char bytes[8];
    for (int i = 0; i < width; ++i)
        bytes[i] = char(value >> (8 * i));
    out.append(bytes, size_t(width));
}

struct TNumberForm {
    TTag Tag;
    int Width;
    uint64_t Bits;
};

TNumberForm IntegerForm(Int64 number) {
    if (number >= INT8_MIN && number <= INT8_MAX) return {tagInteger1, 1, uint64_t(number)};
    if (number >= INT16_MIN && number <= INT16_MAX) return {tagInteger2, 2, uint64_t(number)};
    if (number >= INT32_MIN && number <= INT32_MAX) return {tagInteger4, 4, uint64_t(number)};
    return {tagInteger, 8, uint64_t(number)};
}

TNumberForm FloatForm(Double real) {
    uint64_t bits;
    std::memcpy(&bits, &real, sizeof bits);
    if (bits == 0) return {tagFloatZero, 0, 0};
    if (std::fabs(real) <= FLT_MAX) {
        const float single = float(real);
        const Double widened = single;
        uint32_t singleBits;
        std::memcpy(&singleBits, &single, sizeof singleBits);
        if (std::memcmp(&widened, &real, sizeof real) == 0) return {tagFloat4, 4, singleBits};
    }
    return {tagFloat, 8, bits};
}

size_t LengthSize(size_t size) { return size <= UINT8_MAX ? 1 : 4; }

// The bytes a value takes, so a record's room is sized once.
size_t ValueSize(const TDbValue& value) {
    if (const auto* number = std::get_if<Int64>(&value)) return 1 + size_t(IntegerForm(*number).Width);
    if (const auto* real = std::get_if<Double>(&value)) return 1 + size_t(FloatForm(*real).Width);
    if (const auto* text = std::get_if<String>(&value)) return 1 + LengthSize(text->size()) + text->size();
    if (const auto* bytes = std::get_if<TDbBlob>(&value)) return 1 + LengthSize(bytes->Bytes.size()) + bytes->Bytes.size();
    return 1;
}

void PutNumber(String& out, const TNumberForm& form) {
    out += char(form.Tag);
    PutLittleEndian(out, form.Bits, form.Width);
}

void PutTagged(String& out, TTag shortTag, TTag longTag, std::string_view text) {
    if (text.size() <= UINT8_MAX) {
        out += char(shortTag);
        out += char(text.size());
    } else {
        out += char(longTag);
        PutU32(out, uint32_t(text.size()));
    }
    out += text;
}

TFieldStorage StorageOfTag(Byte tag) {
    switch (tag) {
        case tagInteger:
        case tagInteger1:
        case tagInteger2:
        case tagInteger4:
            return fsInteger;
        case tagFloat:
        case tagFloatZero:
        case tagFloat4:
            return fsFloat;
        case tagText:
        case tagShortText:
            return fsText;
        case tagBytes:
        case tagShortBytes:
            return fsBytes;
        default:
            return fsNone;
    }
}

Int64 SignExtended(uint64_t bits, int width) {
    const int shift = 64 - 8 * width;
    return Int64(bits << shift) >> shift;
}

}  // namespace

void PutU32(String& out, uint32_t value) { PutLittleEndian(out, value, 4); }

void PutText(String& out, std::string_view text) {
    PutU32(out, uint32_t(text.size()));
    out += text;
}

void PutValue(String& out, const TDbValue& value) {
    if (const auto* number = std::get_if<Int64>(&value))
        PutNumber(out, IntegerForm(*number));
    else if (const auto* real = std::get_if<Double>(&value))
        PutNumber(out, FloatForm(*real));
    else if (const auto* text = std::get_if<String>(&value))
        PutTagged(out, tagShortText, tagText, *text);
    else if (const auto* bytes = std::get_if<TDbBlob>(&value))
        PutTagged(out, tagShortBytes, tagBytes, bytes->Bytes);
    else
        out += char(tagNull);
}

const char* TByteReader::Take(size_t count) {
    if (count > FBytes.size() - FPos) DatabaseError(SInvalidDataPacket);
    const char* at = FBytes.data() + FPos;
    FPos += count;
    return at;
}

uint64_t TByteReader::LittleEndian(int width) {
    const auto* p = reinterpret_cast<const unsigned char*>(Take(size_t(width)));
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

std::string_view TByteReader::Text() {
    const uint32_t size = U32();
    return {Take(size), size};
}

uint32_t TByteReader::Count(size_t minimum) {
    const uint32_t count = U32();
    if (minimum > 0 && count > (FBytes.size() - FPos) / minimum) DatabaseError(SInvalidDataPacket);
    return count;
}

std::string_view TByteReader::TaggedText(Byte tag) {
    const uint32_t size = tag == tagShortText || tag == tagShortBytes ? U8() : U32();
    return {Take(size), size};
}

TDbValue TByteReader::Value() {
    TDbValue value;
    ValueInto(value);
    return value;
}

void TByteReader::ValueInto(TDbValue& value) {
    const Byte tag = U8();
    switch (tag) {
        case tagNull:
            value = TDbNull{};
            return;
        case tagInteger:
            value = Int64(U64());
            return;
        case tagInteger1:
        case tagInteger2:
        case tagInteger4: {
            const int width = tag == tagInteger1 ? 1 : tag == tagInteger2 ? 2 : 4;
            value = SignExtended(LittleEndian(width), width);
            return;
        }
        case tagFloat:
        case tagFloatZero:
        case tagFloat4: {
            Double real = 0;
            if (tag == tagFloat) {
                const uint64_t bits = U64();
                std::memcpy(&real, &bits, sizeof real);
            } else if (tag == tagFloat4) {
                const auto bits = uint32_t(LittleEndian(4));
                float single;
                std::memcpy(&single, &bits, sizeof single);
                real = single;
            }
            value = real;
            return;
        }
        case tagText:
        case tagShortText: {
            const std::string_view text = TaggedText(tag);
            if (auto* held = std::get_if<String>(&value))
                held->assign(text);
            else
                value.emplace<String>(text);
            return;
        }
        case tagBytes:
        case tagShortBytes:
            value = TDbBlob{String(TaggedText(tag))};
            return;
        default:
            DatabaseError(SInvalidDataPacket);
    }
}

void TByteReader::SkipValue() {
    const Byte tag = U8();
    switch (tag) {
        case tagNull:
        case tagFloatZero:
            return;
        case tagInteger:
        case tagFloat:
            Take(8);
            return;
        case tagInteger1:
            Take(1);
            return;
        case tagInteger2:
            Take(2);
            return;
        case tagInteger4:
        case tagFloat4:
            Take(4);
            return;
        case tagText:
        case tagBytes:
        case tagShortText:
        case tagShortBytes:
            TaggedText(tag);
            return;
        default:
            DatabaseError(SInvalidDataPacket);
    }
}

size_t PackedSize(const std::vector<TDbValue>& values) {
    size_t size = 0;
    for (const TDbValue& value : values)
        size += ValueSize(value);
    return size;
}

void AppendPacked(String& out, const std::vector<TDbValue>& values) {
    for (const TDbValue& value : values)
        PutValue(out, value);
}

String PackRecord(const std::vector<TDbValue>& values) {
    String bytes;
    bytes.reserve(PackedSize(values));
    AppendPacked(bytes, values);
    return bytes;
}

void UnpackRecord(std::string_view bytes, std::vector<TDbValue>& values) {
    TByteReader reader(bytes);
    size_t count = 0;
    for (; !reader.AtEnd(); ++count) {
        if (count == values.size()) values.emplace_back();
        reader.ValueInto(values[count]);
    }
    values.resize(count);
}

bool RecordFitsStorage(std::string_view bytes, const std::vector<TFieldStorage>& storage) {
    TByteReader reader(bytes);
    for (const TFieldStorage kind : storage) {
        if (reader.AtEnd()) return false;
        const Byte tag = Byte(bytes[reader.Position()]);
        if (tag != tagNull && kind != fsNone && StorageOfTag(tag) != kind) return false;
        reader.SkipValue();
    }
    return reader.AtEnd();
}

String& TByteArena::Room(size_t size) {
    if (FBlocks.empty() || FBlocks.back()->capacity() - FBlocks.back()->size() < size) {
        const size_t next = FBlocks.empty() ? kFirstBlock : std::min(FBlocks.back()->capacity() * 2, kLargestBlock);
        FBlocks.push_back(std::make_unique<String>());
        FBlocks.back()->reserve(std::max(next, size));
    }
    return *FBlocks.back();
}

std::string_view TByteArena::Pack(const std::vector<TDbValue>& values) {
    const size_t size = PackedSize(values);
    String& block = Room(size);
    AppendPacked(block, values);
    return {block.data() + block.size() - size, size};
}
