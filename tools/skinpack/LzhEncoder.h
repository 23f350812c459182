// LzhEncoder.h - writes the LZH bit streams that the skin archive decoder (TLZH) reads: literals and matches
// coded with the shared adaptive tree and offset code, and a packer that finds the matches. The archive
// directory around the stream is SkinPacker's.
#pragma once

#include "skin/archive/WndLzhModel.h"
#include "skin/archive/WndSkinReader.h"

class TLzhEncoder {
public:
    TLzhEncoder();

    void PutLiteral(Byte b);
    // A copy of length (3..60) bytes starting offset + 1 bytes back in the ring (offset 0..4095).
    void PutMatch(int length, int offset);
    // The bit stream so far, its last byte padded with zero bits.
    TSkinBytes Finish();

private:
    void PutSymbol(int symbol);
    void PutBits(uint32_t code, int length);

    lzh::THuffmanTree FTree;
    TSkinBytes FOutput;
    uint32_t FBitBuffer = 0;  // pending bits, top-aligned
    int FBitCount = 0;
};

// A packed stream: the Integer size of data, then data coded with greedy longest matches.
TSkinBytes LzhPack(const Byte* data, size_t size);
