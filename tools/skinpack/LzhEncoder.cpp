// LzhEncoder.cpp - the LZH encoder: Huffman coding of symbols through the shared tree, and greedy match search
// over hash chains in a window that starts with the decoder's pre-filled spaces.
#include "tools/skinpack/LzhEncoder.h"

#include <algorithm>

TLzhEncoder::TLzhEncoder() { FTree.Start(); }

void TLzhEncoder::PutBits(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) {
        FBitBuffer |= ((code >> i) & 1u) << (31 - FBitCount);
        if (++FBitCount < 8) continue;
        FOutput.push_back(Byte(FBitBuffer >> 24));
        FBitBuffer <<= 8;
        FBitCount -= 8;
    }
}

void TLzhEncoder::PutSymbol(int symbol) {
    // Walk from the leaf up, noting which child each node is; the decoder reads the bits root first.
    bool bits[lzh::kSymbolCount];
    int depth = 0;
    for (int node = FTree.LeafNode(symbol); node != lzh::kRoot; ++depth) {
        int parent = FTree.Parent[node];
        bits[depth] = node != FTree.Son[parent];
        node = parent;
    }
    while (depth > 0)
        PutBits(bits[--depth] ? 1 : 0, 1);
    FTree.Update(symbol);
}

void TLzhEncoder::PutLiteral(Byte b) { PutSymbol(b); }

void TLzhEncoder::PutMatch(int length, int offset) {
    PutSymbol(255 - lzh::kThreshold + length);
    const lzh::TPositionCodes& codes = lzh::PositionCodes();
    int upper = offset >> 6;
    PutBits(codes.EncodeCode[upper] >> (8 - codes.EncodeLength[upper]), codes.EncodeLength[upper]);
    PutBits(uint32_t(offset & 0x3F), 6);
}

TSkinBytes TLzhEncoder::Finish() {
    TSkinBytes result = FOutput;
    if (FBitCount > 0) result.push_back(Byte(FBitBuffer >> 24));
    return result;
}

namespace {

constexpr int kMaxDistance = lzh::kRingSize - 1;
constexpr int kMaxCandidates = 256;  // chain steps per position: enough for skins, bounded for odd input
constexpr int kHashSize = 1 << 15;

// The text as the decoder's ring sees it: kRingStart spaces, then the data.
class TWindow {
public:
    TWindow(const Byte* data, size_t size) : FText(lzh::kRingStart, Byte(' ')) {
        FText.insert(FText.end(), data, data + size);
        FHead.assign(kHashSize, -1);
        FPrevious.assign(FText.size(), -1);
    }

    size_t Size() const { return FText.size(); }
    Byte At(size_t p) const { return FText[p]; }

    void Insert(size_t p) {
        if (p + 3 > FText.size()) return;
        int h = Hash(p);
        FPrevious[p] = FHead[h];
        FHead[h] = int(p);
    }

    // The longest earlier match for position p: its length (0 when none reaches 3) and source.
    int FindMatch(size_t p, size_t& source) const {
        if (p + 3 > FText.size()) return 0;
        int limit = int(std::min<size_t>(lzh::kMaxMatch, FText.size() - p));
        int best = 0;
        int steps = kMaxCandidates;
        for (int s = FHead[Hash(p)]; s >= 0 && p - size_t(s) <= kMaxDistance && steps-- > 0; s = FPrevious[s]) {
            int length = 0;
            while (length < limit && FText[size_t(s) + length] == FText[p + length])
                ++length;
            if (length <= best) continue;
            best = length;
            source = size_t(s);
            if (best == limit) break;
        }
        return best > lzh::kThreshold ? best : 0;
    }

private:
    int Hash(size_t p) const { return ((FText[p] << 10) ^ (FText[p + 1] << 5) ^ FText[p + 2]) & (kHashSize - 1); }

    TSkinBytes FText;
    std::vector<int> FHead;
    std::vector<int> FPrevious;
};

}  // namespace

TSkinBytes LzhPack(const Byte* data, size_t size) {
    TWindow window(data, size);
    for (size_t p = 0; p < size_t(lzh::kRingStart); ++p)
        window.Insert(p);
    TLzhEncoder encoder;
    for (size_t p = lzh::kRingStart; p < window.Size();) {
        size_t source = 0;
        int length = window.FindMatch(p, source);
        if (length == 0) {
            encoder.PutLiteral(window.At(p));
            window.Insert(p++);
            continue;
        }
        encoder.PutMatch(length, int(p - source - 1));
        for (int k = 0; k < length; ++k)
            window.Insert(p++);
    }
    TSkinBytes packed(4);
    uint32_t declared = uint32_t(size);
    for (int i = 0; i < 4; ++i)
        packed[size_t(i)] = Byte(declared >> (8 * i));
    TSkinBytes stream = encoder.Finish();
    packed.insert(packed.end(), stream.begin(), stream.end());
    return packed;
}
