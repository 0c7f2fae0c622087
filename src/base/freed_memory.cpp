#include "base/freed_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zqd {

namespace {

// Smaller blocks come and go often; mapping each of them would cost more than it gives back.
constexpr int kLargeBlockBytes = 4 << 20;

// Sized from the openings of every page and popup with the sample data: the most that one of them grew the heap by
// was 2.5 MB (the quick selection; the card book 1.8 MB, the battle 1.4 MB). With 2 MB kept the quick selection still
// took about 160 page faults, with 3 MB about 20. It must stay under the large blocks' bound, or it would be mapped on
// its own and go back as soon as it is freed.
constexpr size_t kReserveBytes = 3 << 20;
static_assert(kReserveBytes < kLargeBlockBytes);

// A block freed at the top of the heap gives the top back to the system once it is this large. The allocator's own
// bound starts at 128 KB and is only raised, to twice the size of a block mapped on its own, as such
// blocks are freed before `MapLargeBlocks`; it would then give the reserve back as it is freed, wherever it was taken
// from the top. Fixed at twice the large blocks' bound, as the allocator would have raised it to.
constexpr int kTopTrimBytes = 2 * kLargeBlockBytes;
static_assert(kReserveBytes < kTopTrimBytes);

// The address sanitizer brings an allocator of its own, whose freed blocks wait before they are used again: a reserve
// there would only be in the way.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQD_OWN_ALLOCATOR 1
#endif
#endif
#if defined(ZQD_OWN_ALLOCATOR)
constexpr size_t kKeptBytes = 0;
#else
constexpr size_t kKeptBytes = kReserveBytes;
#endif

#if defined(__GLIBC__)
// Gives each whole page of the block its memory now, so that writing to it later takes no page fault.
void Touch(void* block, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(block);
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t end = (begin + bytes) & ~(page - 1);
    if (end <= first) return;
#if defined(MADV_POPULATE_WRITE)
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
#endif
    // Older systems know no such advice.
    for (uintptr_t at = first; at < end; at += page) *reinterpret_cast<volatile char*>(at) = 0;
}
#endif

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(kKeptBytes);
    if (kKeptBytes == 0) return;
    // Taken from the top of the heap, or from a free stretch inside it as large, and freed again, it stays in the heap
    // for the next opening to grow into.
    void* reserve = std::malloc(kKeptBytes);
    if (!reserve) return;
    Touch(reserve, kKeptBytes);
    std::free(reserve);
#endif
}

void MapLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kTopTrimBytes);
#endif
}

}  // namespace zqd
