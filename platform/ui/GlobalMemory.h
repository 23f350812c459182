// GlobalMemory.h - movable global memory blocks, the currency of the clipboard and of OLE data objects:
// making one from bytes, reading one back, and a scoped lock.
#pragma once

#include <string>

#include "platform/ui/Win32.h"

// A new movable block holding a copy of data; EOutOfMemory when the system has none to give.
HGLOBAL GlobalCopyOf(const void* data, size_t size);
// Every byte of a block (a null or discarded block gives none).
std::string GlobalBytes(HGLOBAL block);

// Locks a block for the life of the object.
class TGlobalLock {
public:
    explicit TGlobalLock(HGLOBAL block) : FBlock(block), FData(block ? GlobalLock(block) : nullptr) {}
    ~TGlobalLock() {
        if (FData) GlobalUnlock(FBlock);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;

    // Null when the block could not be locked.
    void* Data() const { return FData; }
    size_t Size() const { return FData ? GlobalSize(FBlock) : 0; }

private:
    HGLOBAL FBlock;
    void* FData;
};
