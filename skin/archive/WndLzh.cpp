// WndLzh.cpp - the LZH decoder: bit input, symbol and offset decoding, and the ring copy.
#include "skin/archive/WndLzh.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/rtl/ResourceString.h"

HX_CLASS_IMPL(ElzhException)
HX_CLASS_IMPL(TLZH)

namespace {
constexpr TResourceString SLzhNoMemory{"skin", "LZH : Cannot get memory for dictionary tables"};
}

bool TLZH::Decode(Integer size, const TWriteProc& writer, const TReadProc& reader) {
    std::unique_ptr<TTables> tables;
    try {
        tables = std::make_unique<TTables>();
    } catch (const std::bad_alloc&) {
        throw ElzhException(LoadResString(SLzhNoMemory));
    }
    FTables = tables.get();
    FReader = &reader;
    FWriter = &writer;
    Reset();

    bool complete = true;
    for (Integer count = 0; complete && count < size;) {
        int symbol = DecodeChar();
        if (symbol < 256) {
            if (FInputBits < 0) break;
            complete = Put(Byte(symbol));
            ++count;
            continue;
        }
        int start = FRingIndex - DecodePosition() - 1;
        if (FInputBits < 0) break;
        // A match is cut at the declared size, so a crafted stream cannot make the output longer.
        int length = std::min<Integer>(symbol - 255 + lzh::kThreshold, size - count);
        complete = CopyMatch(start, length);
        count += length;
    }
    complete = Flush() && complete;
    FTables = nullptr;
    return complete && FInputBits >= 0;
}

void TLZH::Reset() {
    FBitBuffer = 0;
    FBitCount = 0;
    FInputBits = 0;
    FTables->Tree.Start();
    std::fill(FTables->Ring, FTables->Ring + lzh::kRingStart, Byte(' '));
    std::fill(FTables->Ring + lzh::kRingStart, FTables->Ring + lzh::kRingSize, Byte(0));
    FRingIndex = lzh::kRingStart;
    FInputLength = FInputPosition = FOutputLength = 0;
}

// Copies byte by byte, so a source that overlaps the bytes being written repeats them.
bool TLZH::CopyMatch(int start, int length) {
    for (int k = 0; k < length; ++k) {
        if (!Put(FTables->Ring[(start + k) & (lzh::kRingSize - 1)])) return false;
    }
    return true;
}

// Keeps at least 9 bits buffered; past the end of the input the missing bytes count as zero bits, which the
// caller notices through FInputBits going negative.
void TLZH::FillBits() {
    while (FBitCount <= 8) {
        Byte b = 0;
        if (NextInputByte(b)) FInputBits += 8;
        FBitBuffer = Word(FBitBuffer | (b << (8 - FBitCount)));
        FBitCount = Byte(FBitCount + 8);
    }
}

// False at the end of the input.
bool TLZH::NextInputByte(Byte& b) {
    if (FInputPosition == FInputLength) {
        FInputPosition = 0;
        FInputLength = 0;
        (*FReader)(FTables->Input, kBlockSize, FInputLength);
        FInputLength = std::clamp<Integer>(FInputLength, 0, kBlockSize);
        if (FInputLength == 0) return false;
    }
    b = FTables->Input[FInputPosition++];
    return true;
}

int TLZH::GetBit() {
    FillBits();
    int bit = FBitBuffer >> 15;
    FBitBuffer = Word(FBitBuffer << 1);
    --FBitCount;
    --FInputBits;
    return bit;
}

int TLZH::GetByte() {
    FillBits();
    int byte = FBitBuffer >> 8;
    FBitBuffer = Word(FBitBuffer << 8);
    FBitCount = Byte(FBitCount - 8);
    FInputBits -= 8;
    return byte;
}

int TLZH::DecodeChar() {
    lzh::THuffmanTree& tree = FTables->Tree;
    int node = tree.Son[lzh::kRoot];
    while (node < lzh::kTableSize)
        node = tree.Son[node + GetBit()];
    int symbol = node - lzh::kTableSize;
    tree.Update(symbol);
    return symbol;
}

int TLZH::DecodePosition() {
    const lzh::TPositionCodes& codes = lzh::PositionCodes();
    int i = GetByte();
    int upper = codes.DecodeUpper[i];
    for (int extra = codes.DecodeLength[i] - 2; extra > 0; --extra)
        i = (i << 1) | GetBit();
    return (upper << 6) | (i & 0x3F);
}

bool TLZH::Put(Byte b) {
    FTables->Ring[FRingIndex] = b;
    FRingIndex = (FRingIndex + 1) & (lzh::kRingSize - 1);
    FTables->Output[FOutputLength++] = b;
    return FOutputLength < kBlockSize || Flush();
}

// Hands the decoded bytes of the output block to the writer; false when it takes fewer.
bool TLZH::Flush() {
    if (FOutputLength == 0) return true;
    Integer actual = 0;
    (*FWriter)(FTables->Output, FOutputLength, actual);
    const bool whole = actual == FOutputLength;
    FOutputLength = 0;
    return whole;
}
