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
    // writer takes less than it is given. Raises ElzhException when the tables cannot be allocated.
    bool Decode(Integer size, const TWriteProc& writer, const TReadProc& reader);

private:
    struct TTables {
        Byte Ring[lzh::kRingSize];
        lzh::THuffmanTree Tree;
    };

    void Reset();
    void FillBits();
    int GetBit();
    int GetByte();
    int DecodeChar();
    int DecodePosition();
    bool CopyMatch(int start, int length);
    bool Put(Byte b);

    const TReadProc* FReader = nullptr;   // borrowed for the length of Decode
    const TWriteProc* FWriter = nullptr;  // borrowed for the length of Decode
    TTables* FTables = nullptr;           // owned by Decode's frame
    Word FBitBuffer = 0;
    Byte FBitCount = 0;
    Int64 FInputBits = 0;  // bits read from the input and not yet used; negative once padding was used
    Integer FRingIndex = 0;
};
