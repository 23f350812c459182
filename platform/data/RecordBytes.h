// RecordBytes.h - values as bytes: per value a tag, then 8 little-endian bytes for a number, or a 32-bit
// length and the bytes of a text or blob. Data packets travel in it and data sets keep their records in
// it, one byte string per record, which holds a record in little more than its values' own size.
#pragma once

#include <vector>

#include "platform/data/DbBackEnd.h"
#include "platform/data/FieldDefs.h"

void PutU32(String& out, uint32_t value);
void PutText(String& out, const String& text);
void PutValue(String& out, const TDbValue& value);

// Reads what Put... wrote; raises EDatabaseError "Invalid data packet" when the bytes end too early or
// hold an unknown tag.
class TByteReader {
public:
    explicit TByteReader(const String& bytes, size_t from = 0) : FBytes(bytes), FPos(from) {}

    const char* Take(size_t count);
    uint64_t U64();
    uint32_t U32();
    Byte U8() { return Byte(*Take(1)); }
    String Text();
    // A count of items each at least minimum bytes long cannot exceed what is left.
    uint32_t Count(size_t minimum);
    TDbValue Value();
    // Steps over one value without making it.
    void SkipValue();
    bool AtEnd() const { return FPos == FBytes.size(); }
    size_t Position() const { return FPos; }

private:
    const String& FBytes;
    size_t FPos;
};

// One record's values as one byte string, and back (the values in column order).
String PackRecord(const std::vector<TDbValue>& values);
void UnpackRecord(const String& bytes, std::vector<TDbValue>& values);
// Whether the record holds one value per storage kind, each null or of that kind (fsNone takes any).
bool RecordFitsStorage(const String& bytes, const std::vector<TFieldStorage>& storage);
