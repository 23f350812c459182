// The metafile structure check on a small hand-built file: the whole file passes, and each way a record
// can point outside itself, or a file can end wrongly, is refused.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/EmfRecords.h"

namespace {

class TEmfBuilder {
public:
    std::vector<Byte> Bytes;
    void Put(Cardinal value) {
        for (int i = 0; i < 4; ++i)
            Bytes.push_back(Byte(value >> (8 * i)));
    }
    void Record(Cardinal type, const std::vector<Cardinal>& fields) {
        Put(type);
        Put(Cardinal(8 + fields.size() * 4));
        for (Cardinal field : fields)
            Put(field);
    }
    void Set(size_t offset, Cardinal value) {
        for (int i = 0; i < 4; ++i)
            Bytes[offset + i] = Byte(value >> (8 * i));
    }
};

// Offsets of the records of the sample file.
constexpr size_t kPen = 88, kPolyline = 116, kText = 160, kBkColor = 260, kEof = 272;

TEmfBuilder Sample() {
    TEmfBuilder emf;
    std::vector<Cardinal> header(20, 0);
    header[8] = 0x464D4520;  // signature at 40
    header[9] = 0x10000;
    header[12] = 2;     // handle slots (a WORD at 56)
    header[16] = 1024;  // the reference device: pixels at 72, millimetres at 80
    header[17] = 768;
    header[18] = 320;
    header[19] = 240;
    emf.Record(1, header);                         // 88 bytes
    emf.Record(38, {1, 0, 1, 0, 0});               // create pen in slot 1
    emf.Record(4, {0, 0, 10, 10, 2, 0, 0, 5, 5});  // polyline of two points
    std::vector<Cardinal> text(20, 0);
    text[9] = 2;                                  // nChars at 44
    text[10] = 88;                                // offString at 48
    text[16] = 92;                                // offDx at 72
    text.insert(text.end(), {0x00410041, 7, 7});  // "AA", then two widths
    emf.Record(84, text);
    emf.Record(25, {0xFFFFFF});  // background colour
    emf.Record(14, {0, 16, 20});
    emf.Set(48, Cardinal(emf.Bytes.size()));
    return emf;
}

TEST(EmfRecords, AcceptsAWholeFileAndRefusesRecordsThatReachOutside) {
    const TEmfBuilder sound = Sample();
    ASSERT_TRUE(EnhMetafileRecordsHold(sound.Bytes.data(), sound.Bytes.size()));
    const struct {
        const char* Name;
        std::function<void(TEmfBuilder&)> Damage;
    } rows[] = {
        {"pen slot beyond the table", [](TEmfBuilder& e) { e.Set(kPen + 8, 2); }},
        {"stock flag on a created pen", [](TEmfBuilder& e) { e.Set(kPen + 8, 0x80000001); }},
        {"point count past the record", [](TEmfBuilder& e) { e.Set(kPolyline + 24, 3); }},
        {"huge point count", [](TEmfBuilder& e) { e.Set(kPolyline + 24, 0x40000000); }},
        {"text longer than its record", [](TEmfBuilder& e) { e.Set(kText + 44, 0x3C000002); }},
        {"widths outside", [](TEmfBuilder& e) { e.Set(kText + 72, 96); }},
        {"record too short for its type", [](TEmfBuilder& e) { e.Set(kBkColor, 76); }},
        {"record size not in dwords", [](TEmfBuilder& e) { e.Set(kBkColor + 4, 10); }},
        {"record size past the end", [](TEmfBuilder& e) { e.Set(kBkColor + 4, 400); }},
        {"second header", [](TEmfBuilder& e) { e.Set(kBkColor, 1); }},
        {"no end record", [](TEmfBuilder& e) { e.Set(kEof, 25); }},
        {"file size in the header wrong", [](TEmfBuilder& e) { e.Set(48, 100); }},
        {"wrong signature", [](TEmfBuilder& e) { e.Set(40, 0); }},
        {"reference device of negative size", [](TEmfBuilder& e) { e.Set(80, 0x95000140); }},
        {"cut short", [](TEmfBuilder& e) { e.Bytes.resize(kEof + 8); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TEmfBuilder emf = Sample();
        row.Damage(emf);
        EXPECT_FALSE(EnhMetafileRecordsHold(emf.Bytes.data(), emf.Bytes.size()));
    }
}

}  // namespace
