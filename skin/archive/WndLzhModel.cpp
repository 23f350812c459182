// WndLzhModel.cpp - the shared adaptive Huffman tree and the offset prefix code of the LZH coding.
#include "skin/archive/WndLzhModel.h"

#include <algorithm>

namespace lzh {

void THuffmanTree::Start() {
    for (int s = 0; s < kSymbolCount; ++s) {
        Freq[s] = 1;
        Son[s] = SmallInt(s + kTableSize);
        Parent[s + kTableSize] = SmallInt(s);
    }
    for (int i = 0, j = kSymbolCount; j <= kRoot; i += 2, ++j) {
        Freq[j] = Word(Freq[i] + Freq[i + 1]);
        Son[j] = SmallInt(i);
        Parent[i] = Parent[i + 1] = SmallInt(j);
    }
    Freq[kTableSize] = 0xFFFF;
    Parent[kRoot] = 0;
}

// Points the children of son (a node pair, or a leaf) at node.
void THuffmanTree::Relink(int node, int son) {
    Parent[son] = SmallInt(node);
    if (son < kTableSize) Parent[son + 1] = SmallInt(node);
}

void THuffmanTree::Update(int symbol) {
    if (Freq[kRoot] == kMaxFreq) Rebuild();
    int c = LeafNode(symbol);
    do {
        Word k = ++Freq[c];
        if (k > Freq[c + 1]) {
            // Swap c with the last node of a lower frequency, so the order stays ascending.
            int l = c + 1;
            while (k > Freq[l + 1])
                ++l;
            Freq[c] = Freq[l];
            Freq[l] = k;
            int i = Son[c];
            Relink(l, i);
            int j = Son[l];
            Son[l] = SmallInt(i);
            Relink(c, j);
            Son[c] = SmallInt(j);
            c = l;
        }
        c = Parent[c];
    } while (c != 0);
}

void THuffmanTree::Rebuild() {
    // Leaves to the front in their order, frequencies halved rounding up.
    int j = 0;
    for (int i = 0; i < kTableSize; ++i) {
        if (Son[i] < kTableSize) continue;
        Freq[j] = Word((Freq[i] + 1) / 2);
        Son[j] = Son[i];
        ++j;
    }
    // Pair them up again, inserting each new node after the last entry not above its frequency.
    for (int i = 0, node = kSymbolCount; node < kTableSize; i += 2, ++node) {
        Word f = Word(Freq[i] + Freq[i + 1]);
        int k = node - 1;
        while (f < Freq[k])
            --k;
        ++k;
        std::copy_backward(Freq.begin() + k, Freq.begin() + node, Freq.begin() + node + 1);
        std::copy_backward(Son.begin() + k, Son.begin() + node, Son.begin() + node + 1);
        Freq[k] = f;
        Son[k] = SmallInt(i);
    }
    for (int i = 0; i < kTableSize; ++i)
        Relink(i, Son[i]);
}

namespace {

// The offset prefix code is canonical: upper value 0 has a 3-bit code, 1-3 have 4 bits, 4-11 have 5 bits,
// 12-23 have 6, 24-47 have 7 and 48-63 have 8; codes are handed out in ascending order of upper value.
TPositionCodes BuildPositionCodes() {
    struct Run {
        int count, length;
    };
    const Run runs[] = {{1, 3}, {3, 4}, {8, 5}, {12, 6}, {24, 7}, {16, 8}};
    TPositionCodes codes{};
    int upper = 0, next = 0;  // next: the code's first byte value, as if it were followed by zero bits
    for (const Run& run : runs) {
        for (int n = 0; n < run.count; ++n, ++upper) {
            codes.EncodeCode[upper] = Byte(next);
            codes.EncodeLength[upper] = Byte(run.length);
            int span = 256 >> run.length;  // byte values that begin with this code
            for (int b = next; b < next + span; ++b) {
                codes.DecodeUpper[b] = Byte(upper);
                codes.DecodeLength[b] = Byte(run.length);
            }
            next += span;
        }
    }
    return codes;
}

}  // namespace

const TPositionCodes& PositionCodes() {
    static const TPositionCodes codes = BuildPositionCodes();
    return codes;
}

}  // namespace lzh
