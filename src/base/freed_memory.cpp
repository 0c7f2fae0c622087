#include "base/freed_memory.h"

#include <algorithm>
#include <array>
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
// was 2.4 MB (the quick selection). Taken where their blocks are taken from, 2.5 MB left none of them but the first
// after the sign-in, which comes before any hand-back, with more than a few page faults, and 2 MB about 180 in all.
constexpr size_t kReserveBytes = 5 << 19;

// A block freed at the top of the heap gives the top back to the system once it is this large. The allocator's own
// bound starts at 128 KB and is only raised, to twice the size of a block mapped on its own, as such
// blocks are freed before `MapLargeBlocks`; it would then give the reserve back as it is freed, wherever it was taken
// from the top. Fixed at twice the large blocks' bound, as the allocator would have raised it to. The reserve must stay
// under it, or the last of its pieces freed at the top would give it back.
constexpr int kTopTrimBytes = 2 * kLargeBlockBytes;
static_assert(kReserveBytes < kTopTrimBytes);

// A frame drawn in software has the graphics driver take some tens of megabytes in small blocks for its commands, and
// free them at the frame's end. Where they lay at the top of the heap, the top went back to the system then, and the
// next frame wrote every page of it anew, each a page fault: the tile screen's frame took 10 to 12 ms of the client's
// thread instead of 3 to 4. This much of the top stays when a freed block gives the top back; the hand-back after a
// page change gives all of it back.
constexpr int kTopPadBytes = 64 << 20;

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
// The reserve is taken in pieces of this size, a block's header with them, as the openings' own blocks are: from the
// smallest free stretches inside the heap that hold one, whose pages the hand-back would give back to the system, and
// then from the top. A stretch that holds a whole page holds a piece; a smaller one keeps its pages.
constexpr size_t kPieceBytes = 2048 - sizeof(size_t);
constexpr size_t kPieces = kKeptBytes / 2048;

size_t PageBytes() {
    static const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

// Gives every page under the pieces, which lie side by side, their memory now, so that writing to them later takes no
// page fault. Only their own bytes are written; the advice changes nothing in the pages that they share with other
// blocks.
void Touch(char* const* pieces, size_t count) {
    const uintptr_t page = PageBytes();
#if defined(MADV_POPULATE_WRITE)
    const uintptr_t first = reinterpret_cast<uintptr_t>(pieces[0]) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(pieces[count - 1]) + kPieceBytes + page - 1) & ~(page - 1);
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
#endif
    // Older systems know no such advice.
    for (size_t i = 0; i < count; ++i) {
        for (size_t at = 0; at < kPieceBytes; at += page) reinterpret_cast<volatile char*>(pieces[i])[at] = 0;
        reinterpret_cast<volatile char*>(pieces[i])[kPieceBytes - 1] = 0;
    }
}
#endif

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    if (kKeptBytes == 0) {
        malloc_trim(0);
        return;
    }
    // The top of the heap alone would be taken only after every free stretch inside it that the next opening's blocks
    // fit in, each page of which would be a page fault once given back. The reserve is taken first, so that the pages
    // that it holds are not given back only to be written again; given memory where they have none and freed after the
    // hand-back, the pieces join the stretches that they were taken from, which the next opening then grows into.
    std::array<char*, kPieces> pieces;
    size_t taken = 0;
    while (taken < kPieces) {
        pieces[taken] = static_cast<char*>(std::malloc(kPieceBytes));
        if (!pieces[taken]) break;
        ++taken;
    }
    malloc_trim(0);
    std::sort(pieces.begin(), pieces.begin() + taken);
    // Pieces less than a page apart are given their memory together.
    for (size_t from = 0, to = 1; from < taken; from = to++) {
        while (to < taken && static_cast<size_t>(pieces[to] - pieces[to - 1]) < kPieceBytes + PageBytes()) ++to;
        Touch(&pieces[from], to - from);
    }
    for (size_t i = 0; i < taken; ++i) std::free(pieces[i]);
#endif
}

void MapLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kTopTrimBytes);
    mallopt(M_TOP_PAD, kTopPadBytes);
#endif
}

}  // namespace zqd
