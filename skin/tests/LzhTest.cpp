#include "skin/archive/WndLzh.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "skin/tests/SkinTestBytes.h"
#include "tools/skinpack/LzhEncoder.h"

namespace {

struct TDecoded {
    bool Complete;
    TSkinBytes Output;
};

// Reads stream from position on.
TLZH::TReadProc StreamReader(const TSkinBytes& stream, size_t position) {
    return [&stream, position](void* buffer, Integer count, Integer& actual) mutable {
        actual = Integer(std::min<size_t>(size_t(count), stream.size() - position));
        if (actual > 0) std::memcpy(buffer, stream.data() + position, size_t(actual));
        position += size_t(actual);
    };
}

// Decodes a bare bit stream (no size field).
TDecoded DecodeStream(const TSkinBytes& stream, Integer size) {
    TDecoded result{false, {}};
    TLZH::TReadProc reader = StreamReader(stream, 0);
    auto writer = [&](const void* buffer, Integer count, Integer& actual) {
        auto bytes = static_cast<const Byte*>(buffer);
        result.Output.insert(result.Output.end(), bytes, bytes + count);
        actual = count;
    };
    TLZH lzh;
    result.Complete = lzh.Decode(size, writer, reader);
    return result;
}

// Checks the sibling property the coder relies on: frequencies ascend with the node number, each internal
// node's frequency is the sum of its children's, parent and child links agree, and every symbol has a leaf.
void ExpectWellFormed(const lzh::THuffmanTree& tree) {
    std::vector<int> leaves(lzh::kSymbolCount, 0);
    for (int node = 0; node < lzh::kTableSize; ++node) {
        if (node > 0) {
            ASSERT_LE(tree.Freq[node - 1], tree.Freq[node]) << "node " << node;
        }
        int son = tree.Son[node];
        if (son >= lzh::kTableSize) {
            ASSERT_EQ(tree.Parent[son], node);
            ++leaves[son - lzh::kTableSize];
            continue;
        }
        ASSERT_EQ(tree.Parent[son], node);
        ASSERT_EQ(tree.Parent[son + 1], node);
        ASSERT_EQ(tree.Freq[node], tree.Freq[son] + tree.Freq[son + 1]) << "node " << node;
    }
    for (int count : leaves)
        ASSERT_EQ(count, 1);
    EXPECT_EQ(tree.Parent[lzh::kRoot], 0);
}

}  // namespace

TEST(LzhModel, TreeStaysOrderedThroughUpdatesAndRebuilds) {
    lzh::THuffmanTree tree;
    tree.Start();
    ExpectWellFormed(tree);
    EXPECT_EQ(tree.Freq[lzh::kRoot], lzh::kSymbolCount);

    // A skewed source drives the root to 0x8000 more than once, so the tree is rebuilt on the way.
    std::mt19937 random(7);
    std::geometric_distribution<int> skewed(0.05);
    int rebuilds = 0;
    for (int n = 0; n < 100000; ++n) {
        Word before = tree.Freq[lzh::kRoot];
        tree.Update(skewed(random) % lzh::kSymbolCount);
        if (tree.Freq[lzh::kRoot] <= before) ++rebuilds;
        if (n % 9973 == 0) ExpectWellFormed(tree);
    }
    ExpectWellFormed(tree);
    EXPECT_GE(rebuilds, 2);
    EXPECT_LE(tree.Freq[lzh::kRoot], lzh::kMaxFreq);
}

TEST(LzhModel, RebuildHalvesLeafFrequenciesRoundingUp) {
    lzh::THuffmanTree tree;
    tree.Start();
    // 0x8000 - 314 uses of symbol 65 bring the root to 0x8000; the next update rebuilds first.
    for (int n = 0; n < lzh::kMaxFreq - lzh::kSymbolCount; ++n)
        tree.Update(65);
    ASSERT_EQ(tree.Freq[lzh::kRoot], lzh::kMaxFreq);
    tree.Update(66);
    ExpectWellFormed(tree);
    // Leaf 65 had 32455 (-> 16228), leaf 66 had 1 (-> 1, then +1); the other 312 leaves 1 each.
    EXPECT_EQ(tree.Freq[tree.LeafNode(65)], 16228);
    EXPECT_EQ(tree.Freq[tree.LeafNode(66)], 2);
    EXPECT_EQ(tree.Freq[lzh::kRoot], 16228 + 2 + 312);
}

TEST(LzhModel, OffsetCodeFollowsTheLengthRule) {
    const lzh::TPositionCodes& codes = lzh::PositionCodes();
    struct Row {
        int upper, code, length;
    };
    // Code lengths 3 (upper 0), 4 (1-3), 5 (4-11), 6 (12-23), 7 (24-47), 8 (48-63), handed out in order.
    const Row rows[] = {{0, 0x00, 3},  {1, 0x20, 4},  {3, 0x40, 4},  {4, 0x50, 5},  {11, 0x88, 5}, {12, 0x90, 6},
                        {23, 0xBC, 6}, {24, 0xC0, 7}, {47, 0xEE, 7}, {48, 0xF0, 8}, {63, 0xFF, 8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.upper);
        EXPECT_EQ(codes.EncodeCode[row.upper], row.code);
        EXPECT_EQ(codes.EncodeLength[row.upper], row.length);
    }
    // Every byte value starts exactly one code, and the decoder's view agrees with the encoder's.
    for (int b = 0; b < 256; ++b) {
        int upper = codes.DecodeUpper[b];
        int length = codes.DecodeLength[b];
        ASSERT_EQ(codes.EncodeLength[upper], length);
        ASSERT_EQ(b >> (8 - length), codes.EncodeCode[upper] >> (8 - length)) << b;
    }
}

TEST(LzhDecode, HandCodedStreamsFromTheInitialTree) {
    struct Row {
        const char* name;
        TSkinBytes stream;
        Integer size;
        TSkinBytes expected;
    };
    // In the fresh tree symbol 0 has the code 110001100 and symbol 256 (a 3-byte match) 10001100; offset 0
    // is the 3-bit code 000 and six zero bits, pointing at the ring byte just before index 4036 (a space).
    const Row rows[] = {
        {"literal 0", {0xC6, 0x00}, 1, {0x00}},
        // Its first use swaps leaf 0 with the last leaf of frequency 1 (node 313), whose code is 11000101.
        {"literal 0 twice", {0xC6, 0x62, 0x80}, 2, {0x00, 0x00}},
        {"match from the pre-filled ring", {0x8C, 0x00, 0x00}, 3, Bytes("   ")},
        {"declared size 0", {0xC6, 0x00}, 0, {}},
        {"negative size", {0xC6, 0x00}, -5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TDecoded decoded = DecodeStream(row.stream, row.size);
        EXPECT_TRUE(decoded.Complete);
        EXPECT_EQ(decoded.Output, row.expected);
    }
}

TEST(LzhDecode, MatchWrappingPastTheRingEndReadsWhatWasJustWritten) {
    // 60 literals fill ring indices 4036-4095; the write index is back at 0. A 10-byte match from index 4090
    // (offset 5) copies the last six literals, then continues at index 0, which the copy itself just wrote.
    TLzhEncoder encoder;
    TSkinBytes expected;
    for (int i = 0; i < 60; ++i) {
        encoder.PutLiteral(Byte('A' + i));
        expected.push_back(Byte('A' + i));
    }
    encoder.PutMatch(10, 5);
    for (int i = 0; i < 10; ++i)
        expected.push_back(Byte('A' + 54 + i % 6));
    TDecoded decoded = DecodeStream(encoder.Finish(), 70);
    EXPECT_TRUE(decoded.Complete);
    EXPECT_EQ(decoded.Output, expected);
}

TEST(LzhDecode, MatchIsCutAtTheDeclaredSize) {
    TLzhEncoder encoder;
    encoder.PutMatch(60, 0);
    TDecoded decoded = DecodeStream(encoder.Finish(), 5);
    EXPECT_TRUE(decoded.Complete);
    EXPECT_EQ(decoded.Output, Bytes("     "));
}

TEST(LzhDecode, InputEndingEarlyIsReported) {
    TSkinBytes data(5000);
    std::mt19937 random(3);
    for (auto& b : data)
        b = Byte(random() % 7);
    TSkinBytes packed = LzhPack(data.data(), data.size());
    TSkinBytes stream(packed.begin() + 4, packed.end());
    ASSERT_TRUE(DecodeStream(stream, 5000).Complete);

    stream.resize(stream.size() - 1);
    TDecoded cut = DecodeStream(stream, 5000);
    EXPECT_FALSE(cut.Complete);
    EXPECT_LT(cut.Output.size(), 5000u);
    EXPECT_FALSE(DecodeStream({}, 1).Complete);
    // Zero bits would decode forever; asking for more than the stream holds stops at its end.
    EXPECT_FALSE(DecodeStream(TSkinBytes(packed.begin() + 4, packed.end()), 1 << 20).Complete);
}

TEST(LzhDecode, PackedDataRoundTrips) {
    std::mt19937 random(11);
    auto randomBytes = [&](size_t size, int alphabet) {
        TSkinBytes data(size);
        for (auto& b : data)
            b = Byte(random() % alphabet);
        return data;
    };
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "[Form]\r\nCaption=接地成组测试仪 " + std::to_string(i % 17) + "\r\n";
    TSkinBytes bitmapLike(200000);  // long runs of one colour with noise, like a skin bitmap
    for (size_t i = 0; i < bitmapLike.size(); ++i)
        bitmapLike[i] = Byte(i % 3 == 0 && random() % 50 == 0 ? random() : 0xFF);
    struct Row {
        const char* name;
        TSkinBytes data;
    };
    const Row rows[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"spaces only", TSkinBytes(5000, ' ')},
        {"random bytes", randomBytes(100000, 256)},
        {"small alphabet", randomBytes(100000, 4)},
        {"ini text", Bytes(text)},
        {"bitmap-like", bitmapLike},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSkinBytes packed = LzhPack(row.data.data(), row.data.size());
        TSkinBytes unpacked;
        ASSERT_TRUE(TSkinReader::Unpack(packed.data(), packed.size(), unpacked));
        EXPECT_TRUE(unpacked == row.data);
    }
}

TEST(LzhDecode, WriterTakingLessIsReported) {
    TSkinBytes data(3 * TLZH::kBlockSize, 'x');
    TSkinBytes packed = LzhPack(data.data(), data.size());
    size_t taken = 0;
    struct Row {
        const char* name;
        size_t limit;  // bytes the writer takes in all
    };
    const Row rows[] = {
        {"full at once", 0}, {"full within a block", 100}, {"full after two blocks", 2 * TLZH::kBlockSize}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        taken = 0;
        auto writer = [&](const void*, Integer count, Integer& actual) {
            actual = Integer(std::min<size_t>(size_t(count), row.limit - taken));
            taken += size_t(actual);
        };
        TLZH lzh;
        EXPECT_FALSE(lzh.Decode(Integer(data.size()), writer, StreamReader(packed, 4)));
        EXPECT_EQ(taken, row.limit);
    }
}
