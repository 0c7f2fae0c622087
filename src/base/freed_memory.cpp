#include "base/freed_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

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

#if defined(__GLIBC__)
#define ZQD_SHELVES_BLOCKS 1
// Small blocks freed on a thread while it shelves wait on a shelf of their size for the next block of that size that
// the thread asks for. A page change frees tens of thousands of them, and the allocator's own freeing of each cost the
// next opening more than most openings cost in all; taken from a shelf, the new page's blocks are the old page's, as
// they would be from the allocator. The allocator gets the rest back once idle, with `ReturnFreedMemory`.
class Shelf {
public:
    ~Shelf() {
        shelf = nullptr;
        Empty();
    }

    bool keeping = false;

    void* Take(size_t asked) {
        const size_t size = SizeFor(asked);
        if (size >= kSizes || !first_[size]) return nullptr;
        void* block = first_[size];
        first_[size] = *static_cast<void**>(block);
        bytes_ -= size * kStep;
        return block;
    }
    bool Keep(void* block) {
        const size_t size = (malloc_usable_size(block) + kOwnBytes) / kStep;
        if (!keeping || size < kLeast || size >= kSizes || bytes_ + size * kStep > kMostBytes) return false;
        *static_cast<void**>(block) = first_[size];
        first_[size] = block;
        bytes_ += size * kStep;
        return true;
    }
    void Empty() {
        for (void*& block : first_) {
            while (block) std::free(std::exchange(block, *static_cast<void**>(block)));
        }
        bytes_ = 0;
    }

    // This thread's, once it has shelved.
    static constinit thread_local Shelf* shelf;

private:
    // The allocator's blocks come in steps of 16 bytes, 8 of each its own and 32 the least; so every block on a shelf
    // has room for any request that the shelf serves. A freed block holds the next one on its shelf.
    static constexpr size_t kStep = 16;
    static constexpr size_t kOwnBytes = 8;
    static constexpr size_t kLeast = 2;
    // Blocks up to 512 bytes.
    static constexpr size_t kSizes = 33;
    // Held back from the allocator at most.
    static constexpr size_t kMostBytes = 16 << 20;

    static size_t SizeFor(size_t asked) { return std::max(kLeast, (asked + kOwnBytes + kStep - 1) / kStep); }

    void* first_[kSizes] = {};
    size_t bytes_ = 0;
};

constinit thread_local Shelf* Shelf::shelf = nullptr;
#endif

}  // namespace

ShelvedFreeing::ShelvedFreeing() {
#if defined(ZQD_SHELVES_BLOCKS)
    thread_local Shelf own;
    Shelf::shelf = &own;
    own.keeping = true;
#endif
}

void ShelvedFreeing::End() {
#if defined(ZQD_SHELVES_BLOCKS)
    if (Shelf::shelf) Shelf::shelf->keeping = false;
#endif
}

void ReturnFreedMemory() {
#if defined(ZQD_SHELVES_BLOCKS)
    if (Shelf::shelf) Shelf::shelf->Empty();
#endif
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

void* AllocateBlock(size_t bytes) {
#if defined(ZQD_SHELVES_BLOCKS)
    if (Shelf* shelf = Shelf::shelf) {
        if (void* block = shelf->Take(bytes)) return block;
    }
#endif
    while (true) {
        if (void* block = std::malloc(bytes ? bytes : 1)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void FreeBlock(void* block) noexcept {
    if (!block) return;
#if defined(ZQD_SHELVES_BLOCKS)
    if (Shelf* shelf = Shelf::shelf; shelf && shelf->Keep(block)) return;
#endif
    std::free(block);
}

}  // namespace zqd

// The sanitizer's allocator must see every block come and go, to tell a block used after it was freed.
#if defined(ZQD_SHELVES_BLOCKS) && !defined(ZQD_OWN_ALLOCATOR)
// Weak, so that a program that counts its blocks can put its own in their place and call the two above.
[[gnu::weak]] void* operator new(size_t bytes) {
    return zqd::AllocateBlock(bytes);
}
[[gnu::weak]] void operator delete(void* block) noexcept {
    zqd::FreeBlock(block);
}
[[gnu::weak]] void operator delete(void* block, size_t) noexcept {
    zqd::FreeBlock(block);
}
#endif
