// MemoryManager.h - the class library's memory manager on Windows: the global operator new and delete of every
// program that links the run-time core (elsewhere the C++ library's, which the sanitizers watch). Blocks of up
// to kLargestSmallBlock bytes come from pools of one size each, carved from 64 KiB slabs of an address range
// reserved once; larger blocks, and every block once the range is used up, come from the C run-time's heap. The
// system heap takes its lock and searches its free lists for every block, which in a large heap (a grid of
// millions of cell texts) makes the many short-lived blocks of a paint cost more than the paint's own work; a
// pool hands out the block of its size given back last. Freed small blocks stay in their pools for the next.
#pragma once

#include <cstddef>

#ifdef _WIN32

constexpr std::size_t kLargestSmallBlock = 256;

// Whether the block came from the pools.
bool IsPooledBlock(const void* block);

// Called with the size of every block asked of operator new while set (a test watching how much a routine
// asks for at once); answers the observer set before.
using TAllocationObserver = void (*)(std::size_t size);
TAllocationObserver SetAllocationObserver(TAllocationObserver observer);

#endif
