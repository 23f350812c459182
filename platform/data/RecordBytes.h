// RecordBytes.h - values as bytes: per value a tag, then a number in as few little-endian bytes as hold it
// exactly, or the length and the bytes of a text or blob. Data packets travel in it and data sets keep
// their records in it, one byte run per record, which holds a record in about its values' own size.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/DbBackEnd.h"
#include "platform/data/FieldDefs.h"

void PutU32(String& out, uint32_t value);
void PutText(String& out, std::string_view text);

// Reads what PutU32, PutText and PackRecord wrote; raises EDatabaseError "Invalid data packet" when the bytes end too early or
// hold an unknown tag. The bytes must outlive the reader.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes, size_t from = 0) : FBytes(bytes), FPos(from) {}

    const char* Take(size_t count);
    uint64_t U64() { return LittleEndian(8); }
    uint32_t U32() { return uint32_t(LittleEndian(4)); }
    Byte U8() { return Byte(*Take(1)); }
    // A text with a 32-bit length, as PutText writes it.
    std::string_view Text();
    // A count of items each at least minimum bytes long cannot exceed what is left.
    uint32_t Count(size_t minimum);
    TDbValue Value();
    // Reads the next value into value; a text goes into the room the value's text already has.
    void ValueInto(TDbValue& value);
    // Steps over one value without making it.
    void SkipValue();
    bool AtEnd() const { return FPos == FBytes.size(); }
    size_t Position() const { return FPos; }

private:
    uint64_t LittleEndian(int width);
    std::string_view TaggedText(Byte tag);

    std::string_view FBytes;
    size_t FPos;
};

// One record's values as one byte run, and back (the values in column order).
size_t PackedSize(const std::vector<TDbValue>& values);
void AppendPacked(String& out, const std::vector<TDbValue>& values);
String PackRecord(const std::vector<TDbValue>& values);
// Refills values, keeping the room of the texts they held.
void UnpackRecord(std::string_view bytes, std::vector<TDbValue>& values);
// Whether the record holds one value per storage kind, each null or of that kind (fsNone takes any).
bool RecordFitsStorage(std::string_view bytes, const std::vector<TFieldStorage>& storage);

// Packed records kept many to a block, so that loading a large result makes one allocation per block
// rather than one per record. Blocks never move or grow once written, so the views Append answers stay
// valid until Clear. The largest blocks of an arena cleared or ended are kept, up to a bound, for the next
// arena to fill.
class TByteArena {
public:
    TByteArena() = default;
    TByteArena(const TByteArena&) = delete;
    TByteArena& operator=(const TByteArena&) = delete;
    ~TByteArena() { Clear(); }

    // Packs the values at the end of the last block, as PackRecord would, and answers where they lie.
    std::string_view Pack(const std::vector<TDbValue>& values);
    void Clear();
    // The filled part of each block, in the order they were filled.
    std::vector<std::string_view> Filled() const;
    // Hands the blocks over and leaves the arena empty; their bytes stay where they are, so views into
    // them hold while the strings live.
    std::vector<String> TakeBlocks();
    // Takes a block filled elsewhere as the last one and answers where its bytes now lie: views into them
    // hold until Clear, which keeps its room for the next arena as it keeps the arena's own.
    std::string_view Adopt(String block);

private:
    String& Room(size_t size);

    std::vector<std::unique_ptr<String>> FBlocks;
};
