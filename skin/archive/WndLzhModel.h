// WndLzhModel.h - the parts of the LZH skin-archive coding that the decoder and the skin packer share: the
// adaptive Huffman tree over 314 symbols and the fixed prefix code for the upper 6 bits of a match offset.
// Reading and writing bits is left to the coder on each side.
#pragma once

#include <array>

#include "platform/rtl/System.h"

namespace lzh {

constexpr int kRingSize = 4096;                             // sliding window
constexpr int kMaxMatch = 60;                               // longest match
constexpr int kThreshold = 2;                               // a match carries more than this many bytes
constexpr int kSymbolCount = 256 - kThreshold + kMaxMatch;  // 314: literals, then match lengths 3..60
constexpr int kTableSize = 2 * kSymbolCount - 1;            // 627 tree nodes
constexpr int kRoot = kTableSize - 1;                       // 626
constexpr Word kMaxFreq = 0x8000;                           // the root's frequency that starts a rebuild
constexpr int kRingStart = kRingSize - kMaxMatch;           // 4036: spaces before it, writing starts here

// The adaptive code tree. Nodes are kept in ascending frequency order; a node's two children sit side by side
// at Son[node] and Son[node] + 1. A Son value of kTableSize + s or more names the leaf of symbol s.
struct THuffmanTree {
    std::array<Word, kTableSize + 1> Freq;                   // the last entry is a 0xFFFF sentinel
    std::array<SmallInt, kTableSize + kSymbolCount> Parent;  // node parents, then the leaves' parents
    std::array<SmallInt, kTableSize> Son;

    // Every leaf at frequency 1, internal nodes built pairwise from node 0 on.
    void Start();
    // Counts one more use of symbol and restores the order, rebuilding first when the root is full.
    void Update(int symbol);
    // The node that holds the leaf of symbol.
    int LeafNode(int symbol) const { return Parent[kTableSize + symbol]; }

private:
    void Rebuild();
    void Relink(int node, int son);
};

// Codes for the upper 6 bits of a 12-bit match offset. A decoder indexes by the next 8 input bits and gets the
// upper bits and the code's length; an encoder indexes by the upper bits and gets the code (top-aligned in a
// byte) and its length.
struct TPositionCodes {
    std::array<Byte, 256> DecodeUpper;
    std::array<Byte, 256> DecodeLength;
    std::array<Byte, 64> EncodeCode;
    std::array<Byte, 64> EncodeLength;
};
const TPositionCodes& PositionCodes();

}  // namespace lzh
