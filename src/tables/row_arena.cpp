#include "tables/row_arena.h"

#include <cstdint>
#include <new>

namespace zqd::VRL {

void* RowArena::Allocate(size_t size, size_t alignment) {
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) throw std::bad_alloc();
    // A large row gets a block of its own, so that the current one is not cut short.
    if (size > kBlockSize / 4) return blocks_.emplace_back(new std::byte[size]).get();

    // Alignments are powers of two, so the bytes to the next multiple are found without a division.
    const size_t skip = (0 - reinterpret_cast<uintptr_t>(next_)) & (alignment - 1);
    if (left_ < size + skip) {
        next_ = blocks_.emplace_back(new std::byte[kBlockSize]).get();
        left_ = kBlockSize;
    } else {
        next_ += skip;
        left_ -= skip;
    }
    void* memory = next_;
    next_ += size;
    left_ -= size;
    return memory;
}

}  // namespace zqd::VRL
