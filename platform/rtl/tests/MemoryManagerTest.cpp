// Tests of the memory manager through operator new and delete, as every container reaches it: blocks of every
// small size aligned, whole and pooled, a block given back handed out again, larger blocks from the heap,
// refused sizes, the observer, and threads that allocate and free each other's blocks.
#include "platform/rtl/MemoryManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32

namespace {

bool Aligned(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % 16 == 0; }

TEST(MemoryManager, BlocksOfEverySmallSizeAreAlignedWholeAndPooled) {
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    for (std::size_t size = 0; size <= kLargestSmallBlock; ++size) {
        blocks.emplace_back(new unsigned char[size ? size : 1]);
        std::memset(blocks.back().get(), int(size), size);
        EXPECT_TRUE(Aligned(blocks.back().get())) << size;
        EXPECT_TRUE(IsPooledBlock(blocks.back().get())) << size;
    }
    // Nothing written into one block reached another.
    for (std::size_t size = 1; size <= kLargestSmallBlock; ++size)
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(blocks[size][i], static_cast<unsigned char>(size)) << size << " at " << i;
}

TEST(MemoryManager, LargerBlocksComeFromTheHeap) {
    const std::unique_ptr<char[]> large(new char[kLargestSmallBlock + 1]);
    EXPECT_FALSE(IsPooledBlock(large.get()));
    EXPECT_TRUE(Aligned(large.get()));
    const std::string text(100000, 'x');  // a container's large buffer goes back through delete alike
    EXPECT_EQ(text.back(), 'x');
}

TEST(MemoryManager, ABlockGivenBackIsHandedOutAgainForItsSize) {
    void* first = ::operator new(40);
    ::operator delete(first);
    void* again = ::operator new(48);  // the same pool of 48-byte blocks
    EXPECT_EQ(again, first);
    ::operator delete(again, std::size_t(48));
}

TEST(MemoryManager, RefusedSizesThrowOrAnswerNull) {
    const std::size_t absurd = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_THROW(::operator delete(::operator new(absurd)), std::bad_alloc);
    EXPECT_EQ(::operator new(absurd, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](absurd, std::nothrow), nullptr);
}

std::vector<std::size_t> gObserved;

void Observe(std::size_t size) { gObserved.push_back(size); }

TEST(MemoryManager, TheObserverSeesEverySizeAskedForWhileSet) {
    gObserved.reserve(8);  // its own growth is not observed while it records
    const TAllocationObserver before = SetAllocationObserver(&Observe);
    delete[] new char[3];
    delete new std::uint64_t(7);
    EXPECT_EQ(SetAllocationObserver(before), &Observe);
    delete[] new char[5];
    EXPECT_EQ(gObserved, (std::vector<std::size_t>{3, 8}));
}

// Each thread frees the blocks the next one made, while making its own: every block survives whole, and none is
// handed out twice.
TEST(MemoryManager, ThreadsAllocatingAndFreeingEachOthersBlocks) {
    constexpr int kThreads = 4;
    constexpr int kBlocks = 20000;
    std::vector<std::vector<std::uint32_t*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kBlocks; ++i) {
                const std::size_t words = 1 + (i * 7 + t) % 60;
                auto* block = new std::uint32_t[words];
                for (std::size_t w = 0; w < words; ++w)
                    block[w] = std::uint32_t(t << 24 | i);
                made[t].push_back(block);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::uint32_t*> distinct;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kBlocks; ++i) {
            const std::size_t words = 1 + (i * 7 + t) % 60;
            for (std::size_t w = 0; w < words; ++w)
                ASSERT_EQ(made[t][i][w], std::uint32_t(t << 24 | i));
            distinct.insert(made[t][i]);
        }
    EXPECT_EQ(distinct.size(), std::size_t(kThreads * kBlocks));
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (std::uint32_t* block : made[(t + 1) % kThreads])
                delete[] block;
            for (int i = 0; i < kBlocks; ++i)  // and makes more from what the others give back
                delete[] new std::uint32_t[1 + i % 60];
        });
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

#endif
