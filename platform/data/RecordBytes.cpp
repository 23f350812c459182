// RecordBytes.cpp - writing and reading tagged values.
#include "platform/data/RecordBytes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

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
// Largest blocks kept for the next arena once their records are gone: memory given back to the system is
// paged in afresh when touched again, which under Wine costs about as much as reading the rows from the
// engine, and a large result is loaded again and again (each export, each print). Enough for a result of
// 100,000 records.
constexpr size_t kSpareBlocks = 16;

bool IsLargestBlock(const String& block) {
    return block.capacity() >= kLargestBlock && block.capacity() < 2 * kLargestBlock;
}

class TSpareBlocks {
public:
    std::unique_ptr<String> Take() {
        std::lock_guard lock(FLock);
        if (FBlocks.empty()) return nullptr;
        std::unique_ptr<String> block = std::move(FBlocks.back());
        FBlocks.pop_back();
        return block;
    }
    // Keeps a largest block while there is room; others are freed.
    void Give(std::unique_ptr<String> block) {
        if (!IsLargestBlock(*block)) return;
        block->clear();
        std::lock_guard lock(FLock);
        if (FBlocks.size() < kSpareBlocks) FBlocks.push_back(std::move(block));
    }

private:
    std::mutex FLock;
    std::vector<std::unique_ptr<String>> FBlocks;
};

// Never destroyed: arenas of static objects may end after it would have.
TSpareBlocks& SpareBlocks() {
    static auto* spares = new TSpareBlocks;
    return *spares;
}

// Writers of a value into room already made for it (ValueSize bytes), answering where the value ends.
char* WriteLittleEndian(char* at, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        *at++ = char(value >> (8 * i));
    return at;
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

char* WriteNumber(char* at, const TNumberForm& form) {
    *at++ = char(form.Tag);
    return WriteLittleEndian(at, form.Bits, form.Width);
}

char* WriteTagged(char* at, TTag shortTag, TTag longTag, std::string_view text) {
    const bool isShort = text.size() <= UINT8_MAX;
    *at++ = char(isShort ? shortTag : longTag);
    at = WriteLittleEndian(at, text.size(), isShort ? 1 : 4);
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* WriteValue(char* at, const TDbValue& value) {
    if (const auto* number = std::get_if<Int64>(&value)) return WriteNumber(at, IntegerForm(*number));
    if (const auto* real = std::get_if<Double>(&value)) return WriteNumber(at, FloatForm(*real));
    if (const auto* text = std::get_if<String>(&value)) return WriteTagged(at, tagShortText, tagText, *text);
    if (const auto* bytes = std::get_if<TDbBlob>(&value)) return WriteTagged(at, tagShortBytes, tagBytes, bytes->Bytes);
    *at++ = char(tagNull);
    return at;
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

void PutU32(String& out, uint32_t value) {
    char bytes[4];
    WriteLittleEndian(bytes, value, 4);
    out.append(bytes, 4);
}

void PutText(String& out, std::string_view text) {
    PutU32(out, uint32_t(text.size()));
    out += text;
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
    const size_t start = out.size();
    out.resize(start + PackedSize(values));
    char* at = out.data() + start;
    for (const TDbValue& value : values)
        at = WriteValue(at, value);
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

std::vector<std::string_view> TByteArena::Filled() const {
    std::vector<std::string_view> filled;
    for (const std::unique_ptr<String>& block : FBlocks)
        filled.emplace_back(*block);
    return filled;
}

std::vector<String> TByteArena::TakeBlocks() {
    std::vector<String> blocks;
    for (std::unique_ptr<String>& block : FBlocks)
        blocks.push_back(std::move(*block));
    FBlocks.clear();
    return blocks;
}

std::string_view TByteArena::Adopt(String block) {
    FBlocks.push_back(std::make_unique<String>(std::move(block)));
    return *FBlocks.back();
}

void TByteArena::Clear() {
    for (std::unique_ptr<String>& block : FBlocks)
        SpareBlocks().Give(std::move(block));
    FBlocks.clear();
}

String& TByteArena::Room(size_t size) {
    if (FBlocks.empty() || FBlocks.back()->capacity() - FBlocks.back()->size() < size) {
        const size_t next = FBlocks.empty() ? kFirstBlock : std::min(FBlocks.back()->capacity() * 2, kLargestBlock);
        std::unique_ptr<String> spare = next == kLargestBlock && size <= kLargestBlock ? SpareBlocks().Take() : nullptr;
        FBlocks.push_back(spare ? std::move(spare) : std::make_unique<String>());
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
