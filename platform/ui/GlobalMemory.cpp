// GlobalMemory.cpp - copying bytes into and out of global memory blocks.
#include "platform/ui/GlobalMemory.h"

#include <cstring>

#include "platform/rtl/Exceptions.h"

HGLOBAL GlobalCopyOf(const void* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);  // a block of size 0 cannot be locked
    if (!block) throw EOutOfMemory("Out of memory");
    TGlobalLock lock(block);
    if (size) std::memcpy(lock.Data(), data, size);
    return block;
}

std::string GlobalBytes(HGLOBAL block) {
    TGlobalLock lock(block);
    return lock.Data() ? std::string(static_cast<const char*>(lock.Data()), lock.Size()) : std::string();
}
