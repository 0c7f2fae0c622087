#include "base/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zqd {

namespace {

// Smaller blocks come and go often; mapping each of them would cost more than it gives back.
constexpr int kLargeBlockBytes = 4 << 20;

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MapLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace zqd
