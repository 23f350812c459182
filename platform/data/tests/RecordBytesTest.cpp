#include "platform/data/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace {

// Equal as stored: doubles by their bits, so -0.0, NaN payloads and denormals must come back as they went.
bool SameValue(const TDbValue& a, const TDbValue& b) {
    const auto* x = std::get_if<Double>(&a);
    const auto* y = std::get_if<Double>(&b);
    if (x && y) return std::memcmp(x, y, sizeof(Double)) == 0;
    return a == b;
}

// Every number form at and past its edges, and texts and blobs on both sides of the short length.
TEST(RecordBytesTest, EveryValueComesBackExactly) {
    const TDbValue values[] = {TDbNull{},
                               Int64(0),
                               Int64(127),
                               Int64(-128),
                               Int64(128),
                               Int64(-129),
                               Int64(32767),
                               Int64(-32768),
                               Int64(32768),
                               Int64(INT32_MAX),
                               Int64(INT32_MIN),
                               Int64(Int64(INT32_MAX) + 1),
                               Int64(INT64_MIN),
                               Int64(INT64_MAX),
                               0.0,
                               -0.0,
                               1.5,
                               1.24000000953674,  // a single widened: kept in four bytes
                               0.1,
                               1e300,
                               -1e-310,  // denormal
                               Double(FLT_MAX),
                               Double(FLT_MAX) * 2,
                               std::numeric_limits<Double>::infinity(),
                               -std::numeric_limits<Double>::infinity(),
                               std::numeric_limits<Double>::quiet_NaN(),
                               std::numeric_limits<Double>::denorm_min(),
                               String(),
                               String("接地"),
                               String(255, 'a'),
                               String(256, 'b'),
                               String(70000, 'c'),
                               TDbBlob{},
                               TDbBlob{std::string("\0\xFF", 2)},
                               TDbBlob{std::string(300, '\0')}};
    const std::vector<TDbValue> record(std::begin(values), std::end(values));
    const String bytes = PackRecord(record);
    EXPECT_EQ(bytes.size(), PackedSize(record));
    std::vector<TDbValue> read;
    UnpackRecord(bytes, read);
    ASSERT_EQ(read.size(), record.size());
    for (size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameValue(read[i], record[i]));
        const String alone = PackRecord({record[i]});
        TByteReader one(alone);
        EXPECT_TRUE(SameValue(one.Value(), record[i]));
        EXPECT_TRUE(one.AtEnd());
    }
}

// The read buffer is refilled record after record: values of another kind, fewer values, and texts
// shorter or longer than the ones they replace.
TEST(RecordBytesTest, UnpackingIntoAUsedBufferLeavesNothingOfTheOldRecord) {
    std::vector<TDbValue> buffer;
    UnpackRecord(PackRecord({String(40, 'x'), Int64(1), String("short"), 2.5}), buffer);
    UnpackRecord(PackRecord({Int64(7), String(30, 'y'), String("a")}), buffer);
    EXPECT_EQ(buffer, (std::vector<TDbValue>{Int64(7), String(30, 'y'), String("a")}));
    UnpackRecord(PackRecord({}), buffer);
    EXPECT_TRUE(buffer.empty());
}

// A record cut inside a value, or with an unknown tag, raises rather than reading past its bytes.
TEST(RecordBytesTest, DamagedRecordsRaise) {
    const std::vector<TDbValue> record{Int64(100000), String("abc"), 0.1, TDbBlob{"xy"}};
    const String good = PackRecord(record);
    std::vector<size_t> ends;  // where a value ends: a cut there is a shorter, whole record
    for (size_t i = 1; i <= record.size(); ++i)
        ends.push_back(PackedSize({record.begin(), record.begin() + Integer(i)}));
    for (size_t size = 1; size < good.size(); ++size) {
        if (std::find(ends.begin(), ends.end(), size) != ends.end()) continue;
        SCOPED_TRACE(size);
        std::vector<TDbValue> values;
        EXPECT_THROW(UnpackRecord(std::string_view(good).substr(0, size), values), EDatabaseError);
    }
    std::vector<TDbValue> values;
    EXPECT_THROW(UnpackRecord(String(1, char(200)), values), EDatabaseError);
}

// Records packed into an arena stay where they were put while later ones fill new blocks.
TEST(RecordBytesTest, ArenaViewsOutliveLaterRecords) {
    TByteArena arena;
    std::vector<std::string_view> views;
    for (int i = 0; i < 5000; ++i)
        views.push_back(arena.Pack({Int64(i), String(size_t(i % 300), 'z')}));
    std::vector<TDbValue> values;
    for (int i = 0; i < 5000; ++i) {
        UnpackRecord(views[size_t(i)], values);
        ASSERT_EQ(values, (std::vector<TDbValue>{Int64(i), String(size_t(i % 300), 'z')}));
    }
}

// The largest blocks an arena leaves behind, when it ends or is cleared, are filled by the next: their records
// read back as they were packed, nothing of the earlier ones in them.
TEST(RecordBytesTest, ArenaBlocksLeftBehindHoldOnlyTheNextRecords) {
    const auto record = [](int i, char fill) {
        return std::vector<TDbValue>{Int64(i), String(size_t(i % 300), fill)};
    };
    constexpr int kRecords = 20000;  // some 3 MiB: several blocks of the largest size
    {
        TByteArena ended;
        for (int i = 0; i < kRecords; ++i)
            ended.Pack(record(i, 'a'));
    }
    TByteArena arena;
    for (const char fill : {'b', 'c'}) {
        std::vector<std::string_view> views;
        for (int i = 0; i < kRecords; ++i)
            views.push_back(arena.Pack(record(i, fill)));
        std::vector<TDbValue> values;
        for (int i = 0; i < kRecords; ++i) {
            UnpackRecord(views[size_t(i)], values);
            ASSERT_EQ(values, record(i, fill));
        }
        arena.Clear();
    }
}

}  // namespace
