#include "base/freed_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define ZQD_SEES_FREED_BLOCKS 1
#endif
#endif

namespace zqd {
namespace {

// Only the sanitizer's allocator tells whether it has a block back.
void ExpectHandedBack([[maybe_unused]] void* block, [[maybe_unused]] bool handed_back) {
#if defined(ZQD_SEES_FREED_BLOCKS)
    EXPECT_EQ(__asan_address_is_poisoned(block) != 0, handed_back);
#endif
}

TEST(FreedBlocks, ServeOnlyRequestsThatTheyHoldAndGoBackOnceIdleOrWithTheirThread) {
    // Each size lies at or next to a step of the allocator's blocks.
    constexpr size_t kSizes[] = {0, 1, 8, 16, 24, 25, 40, 41, 100, 488, 496, 497, 504, 505, 512, 520, 4096};
    void* left_on_shelf = nullptr;
    std::thread([&] {
        ShelvedFreeing shelving;
        std::vector<void*> blocks;
        for (int round = 0; round < 3; ++round) {
            // Freed in one order, asked for again in another, so that a block of one size would serve another.
            for (size_t i = 0; i < std::size(kSizes); ++i) {
                const size_t size = kSizes[round % 2 ? std::size(kSizes) - 1 - i : i];
                for (int copy = 0; copy < 8; ++copy) {
                    blocks.push_back(AllocateBlock(size));
                    std::memset(blocks.back(), 0x5a, size);
                }
            }
            for (void* block : blocks) FreeBlock(block);
            blocks.clear();
        }

        void* kept = AllocateBlock(40);
        FreeBlock(kept);
        ExpectHandedBack(kept, false);
        EXPECT_EQ(AllocateBlock(40), kept);
        FreeBlock(kept);
        ReturnFreedMemory();
        ExpectHandedBack(kept, true);

        void* late = AllocateBlock(40);
        shelving.End();
        FreeBlock(late);
        ExpectHandedBack(late, true);

        ShelvedFreeing again;
        left_on_shelf = AllocateBlock(100);
        FreeBlock(left_on_shelf);
        ExpectHandedBack(left_on_shelf, false);
    }).join();
    ExpectHandedBack(left_on_shelf, true);
}

}  // namespace
}  // namespace zqd
