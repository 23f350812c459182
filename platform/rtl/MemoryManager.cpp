// MemoryManager.cpp - the global operator new and delete on Windows, with size pools for small blocks.
#include "platform/rtl/MemoryManager.h"

#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library's headers define it on MinGW
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<TAllocationObserver> gObserver{nullptr};

constexpr std::size_t kGranule = 16;  // every block is aligned to it, as the heap's are
constexpr std::size_t kPoolCount = kLargestSmallBlock / kGranule;
constexpr std::size_t kSlabSize = 64 * 1024;  // the system's allocation granularity
constexpr std::size_t kRangeSize = std::size_t(16) << 30;
constexpr std::size_t kSlabCount = kRangeSize / kSlabSize;

struct TFreeBlock {
    TFreeBlock* Next;
};

// One pool: the blocks given back, then the rest of its newest slab.
struct TPool {
    std::atomic_flag Lock = ATOMIC_FLAG_INIT;
    TFreeBlock* Free = nullptr;
    char* Next = nullptr;
    char* End = nullptr;
};

// A pool is held for a few instructions, and nearly always by the one thread that paints: a flag taken with
// one atomic exchange costs less than a system lock, and a thread that finds it taken gives way.
class TPoolLock {
public:
    explicit TPoolLock(TPool& pool) : FPool(pool) {
        while (FPool.Lock.test_and_set(std::memory_order_acquire))
            SwitchToThread();
    }
    ~TPoolLock() { FPool.Lock.clear(std::memory_order_release); }
    TPoolLock(const TPoolLock&) = delete;
    TPoolLock& operator=(const TPoolLock&) = delete;

private:
    TPool& FPool;
};

TPool gPools[kPoolCount];
std::atomic<char*> gRange{nullptr};
std::atomic<bool> gRangeRefused{false};
std::atomic<std::size_t> gSlabsTaken{0};
unsigned char gSlabPool[kSlabCount];  // the pool each slab taken serves

// The address range, reserved at the first small block; null when the system refuses it.
char* Range() {
    if (char* range = gRange.load(std::memory_order_acquire)) return range;
    if (gRangeRefused.load(std::memory_order_relaxed)) return nullptr;
    auto* reserved = static_cast<char*>(VirtualAlloc(nullptr, kRangeSize, MEM_RESERVE, PAGE_READWRITE));
    if (!reserved) {
        gRangeRefused.store(true, std::memory_order_relaxed);
        return nullptr;
    }
    char* first = nullptr;
    if (gRange.compare_exchange_strong(first, reserved, std::memory_order_acq_rel)) return reserved;
    VirtualFree(reserved, 0, MEM_RELEASE);  // another thread reserved it first
    return first;
}

// A new committed slab for the pool; false when the range is used up or the system refuses.
bool TakeSlab(TPool& pool, std::size_t poolIndex) {
    char* range = Range();
    if (!range) return false;
    const std::size_t slab = gSlabsTaken.fetch_add(1, std::memory_order_relaxed);
    if (slab >= kSlabCount) return false;
    char* base = range + slab * kSlabSize;
    if (!VirtualAlloc(base, kSlabSize, MEM_COMMIT, PAGE_READWRITE)) return false;
    gSlabPool[slab] = static_cast<unsigned char>(poolIndex);
    pool.Next = base;
    pool.End = base + kSlabSize;
    return true;
}

void* PooledBlock(std::size_t size) {
    const std::size_t poolIndex = size == 0 ? 0 : (size - 1) / kGranule;
    TPool& pool = gPools[poolIndex];
    TPoolLock lock(pool);
    if (TFreeBlock* block = pool.Free) {
        pool.Free = block->Next;
        return block;
    }
    const std::size_t blockSize = (poolIndex + 1) * kGranule;
    if (std::size_t(pool.End - pool.Next) < blockSize && !TakeSlab(pool, poolIndex)) return nullptr;
    void* block = pool.Next;
    pool.Next += blockSize;
    return block;
}

void* Allocate(std::size_t size) {
    if (size <= kLargestSmallBlock)
        if (void* block = PooledBlock(size)) return block;
    return std::malloc(size ? size : 1);
}

void Release(void* block) {
    if (!IsPooledBlock(block)) {
        std::free(block);
        return;
    }
    const std::size_t slab = std::size_t(static_cast<char*>(block) - gRange.load(std::memory_order_relaxed)) / kSlabSize;
    TPool& pool = gPools[gSlabPool[slab]];
    TPoolLock lock(pool);
    auto* freed = static_cast<TFreeBlock*>(block);
    freed->Next = pool.Free;
    pool.Free = freed;
}

}  // namespace

bool IsPooledBlock(const void* block) {
    const char* range = gRange.load(std::memory_order_acquire);
    const auto* address = static_cast<const char*>(block);
    return range && address >= range && address < range + kRangeSize;
}

TAllocationObserver SetAllocationObserver(TAllocationObserver observer) { return gObserver.exchange(observer); }

// Every other form goes through these two, so that every block goes back where it came from.
void* operator new(std::size_t size) {
    if (TAllocationObserver observer = gObserver.load(std::memory_order_relaxed)) observer(size);
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { Release(block); }

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return ::operator new(size, std::nothrow); }

void operator delete[](void* block) noexcept { ::operator delete(block); }

void operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }

void operator delete[](void* block, std::size_t) noexcept { ::operator delete(block); }

void operator delete(void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }

void operator delete[](void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }

#endif
