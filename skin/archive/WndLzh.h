// WndLzh.h - the LZH decoder of packed skin archives (LZSS over a 4096-byte ring with an adaptive Huffman code)
// and its exception class. The archive layout around the bit stream is WndSkinReader's; the encoder lives in
// the skin packer.
#pragma once

#include <functional>

#include "platform/rtl/Exceptions.h"
#include "skin/archive/WndLzhModel.h"

HX_DECLARE_EXCEPTION(ElzhException, Exception)

class TLZH : public TObject {
    HX_CLASS(TLZH, TObject)
public:
    // Reads up to count bytes into buffer and sets actual to the number read (0 at the end of the input).
    using TReadProc = std::function<void(void* buffer, Integer count, Integer& actual)>;
    // Writes count bytes from buffer and sets actual to the number written.
    using TWriteProc = std::function<void(const void* buffer, Integer count, Integer& actual)>;

    // Decodes until size bytes have been written (nothing for a size of 0 or less). Returns false, with what
    // was decoded so far already written, when the input ends before the bits the output needs or the
    // writer takes less than it is given. Input is read and output written in blocks of up to kBlockSize
    // bytes. Raises ElzhException when the tables cannot be allocated.
    bool Decode(Integer size, const TWriteProc& writer, const TReadProc& reader);

    static constexpr Integer kBlockSize = 16384;

private:
    struct TTables {
        Byte Ring[lzh::kRingSize];
        lzh::THuffmanTree Tree;
        Byte Input[kBlockSize];
        Byte Output[kBlockSize];
    };

    void Reset();
    bool NextInputByte(Byte& b);
    void FillBits();
    int GetBit();
    int GetByte();
    int DecodeChar();
    int DecodePosition();
    bool CopyMatch(int start, int length);
    bool Put(Byte b);
    bool Flush();

    const TReadProc* FReader = nullptr;   // borrowed for the length of Decode
    const TWriteProc* FWriter = nullptr;  // borrowed for the length of Decode
    TTables* FTables = nullptr;           // owned by Decode's frame
    Word FBitBuffer = 0;
    Byte FBitCount = 0;
    Int64 FInputBits = 0;  // bits read from the input and not yet used; negative once padding was used
    Integer FRingIndex = 0;
    Integer FInputLength = 0;    // bytes in the input block
    Integer FInputPosition = 0;  // the next of them to use
    Integer FOutputLength = 0;   // decoded bytes in the output block, not yet written
};
